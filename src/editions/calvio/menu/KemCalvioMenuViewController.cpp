#include "editions/calvio/menu/KemCalvioMenuViewController.h"

#include "editions/common/KemCalvioChatOverviewViewController.h"
#include "editions/calvio/menu/KemCalvioDashboardItemView.h"
#include "editions/dashboard/KemDashboardScreens.h"
#include "editions/common/ZuVamoVacancyTabBarController.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "settings/ZuVapraSettings.h"

namespace {

std::string applicationCode() { return ZuVapraSettings::bundleString("ApplicationCode").value_or(""); }

}  // namespace

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getDashboardItems() const {
  const std::string code = applicationCode();
  if (menuType_ == 1) return code == "KEMW" ? getConsultantDashboardItems() : getBasicConsultantDashboardItems();
  if (code == "VXB") return getTervoldDashboardItems();
  if (code == "QZM") return getPlimburyDashboardItems();
  if (code == "XQJF") return getDruvenhalDashboardItems();
  return getDefaultDashboardItems();
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getConsultantDashboardItems() {
  return dashboardItems(
      {{13, ZuVapraSettings::localizedString("SideMenuRowMyVacancyReplies"), "ic_work_216pixels", true},
       {14, ZuVapraSettings::localizedString("SideMenuRowAllReplies"), "ic_work_216pixels", true},
       {2, ZuVapraSettings::localizedString("SideMenuRowGatherings"), "ic_today_216pixels", true},
       {6, ZuVapraSettings::localizedString("Messages"), "ic_move_216pixels", true},
       {15, ZuVapraSettings::localizedString("SideMenuRowKnowledgeBase"), "baseline_menu_book_black_24pt"},
       {16, ZuVapraSettings::localizedString("SideMenuRowContactPersons"), "ic_supervisor_216pixels"},
       {17, ZuVapraSettings::localizedString("SideMenuRowFiles"), "baseline_folder_black_24pt"}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getBasicConsultantDashboardItems() {
  return dashboardItems({{13, ZuVapraSettings::localizedString("SideMenuRowMyVacancyReplies"), "ic_work_216pixels"},
                         {14, ZuVapraSettings::localizedString("SideMenuRowAllReplies"), "ic_work_216pixels"},
                         {2, ZuVapraSettings::localizedString("SideMenuRowGatherings"), "ic_today_216pixels", true},
                         {6, ZuVapraSettings::localizedString("Messages"), "ic_move_216pixels", true}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getDefaultDashboardItems() {
  return dashboardItems({{0, ZuVapraSettings::localizedString("SideMenuRowVacancies"), "ic_work_216pixels", true},
                         {1, getGatheringsDescription(), "ic_today_216pixels", true},
                         {3, ZuVapraSettings::localizedString("SideMenuRowTeams"), "ic_supervisor_216pixels"},
                         {5, ZuVapraSettings::localizedString("Messages"), "ic_move_216pixels", true},
                         {7, ZuVapraSettings::localizedString("SideMenuRowPayments"), "ic_euro_216pixels"},
                         {9, ZuVapraSettings::localizedString("SideMenuRowFAQ"), "ic_help_216pixels"},
                         {10, ZuVapraSettings::localizedString("SideMenuRowContact"), "ic_email_216pixels"}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getTervoldDashboardItems() {
  return dashboardItems({{0, ZuVapraSettings::localizedString("SideMenuRowVacancies"), "ic_work_216pixels", true},
                         {8, ZuVapraSettings::localizedString("SideMenuRowApplicationTips"), "icon-sollicitatietips"},
                         {1, getGatheringsDescription(), "ic_today_216pixels", true},
                         {3, ZuVapraSettings::localizedString("SideMenuRowTeams"), "ic_supervisor_216pixels"},
                         {5, ZuVapraSettings::localizedString("Messages"), "ic_move_216pixels", true},
                         {7, ZuVapraSettings::localizedString("SideMenuRowPayments"), "ic_euro_216pixels"},
                         {9, ZuVapraSettings::localizedString("SideMenuRowFAQ"), "ic_help_216pixels"},
                         {10, ZuVapraSettings::localizedString("SideMenuRowContact"), "ic_email_216pixels"}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getPlimburyDashboardItems() {
  return dashboardItems({{0, ZuVapraSettings::localizedString("SideMenuRowVacancies"), "ic_work_216pixels", true},
                         {1, getGatheringsDescription(), "ic_today_216pixels", true},
                         {5, ZuVapraSettings::localizedString("Messages"), "ic_move_216pixels", true},
                         {7, ZuVapraSettings::localizedString("SideMenuRowPayments"), "ic_euro_216pixels"},
                         {22, ZuVapraSettings::localizedString("SideMenuRowWorkAppointments"), "icon-work-obligations"},
                         {23, ZuVapraSettings::localizedString("SideMenuRowUsefulLinks"), "icon-useful-links"},
                         {9, ZuVapraSettings::localizedString("SideMenuRowFAQ"), "ic_help_216pixels"},
                         {10, ZuVapraSettings::localizedString("SideMenuRowContact"), "ic_email_216pixels"}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getDruvenhalDashboardItems() {
  return dashboardItems(
      {{0, ZuVapraSettings::localizedString("SideMenuRowOnTheWayToWork"), "ic_work_216pixels", true},
       {1, ZuVapraSettings::localizedString("SideMenuRowGatheringsAndEvents"), "ic_today_216pixels", true},
       {5, ZuVapraSettings::localizedString("Messages"), "ic_move_216pixels", true},
       {9, ZuVapraSettings::localizedString("SideMenuRowFAQ"), "ic_help_216pixels"},
       {4, ZuVapraSettings::localizedString("SideMenuRowServices"), "ic_supervisor_216pixels"},
       {8, ZuVapraSettings::localizedString("SideMenuRowApplicationTips"), "icon-sollicitatietips"},
       {10, ZuVapraSettings::localizedString("SideMenuRowContact"), "ic_email_216pixels"}});
}

void KemCalvioMenuViewController::viewDidLoad() {
  KemDashboardMenuViewController::viewDidLoad();
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(
      std::static_pointer_cast<KemCalvioMenuViewController>(shared_from_this()),
      &KemCalvioMenuViewController::onRefreshMenu, "refreshMenu");
}

void KemCalvioMenuViewController::onRefreshMenu(const NSNotification&) { updateUnreadCountBadges(); }

std::string KemCalvioMenuViewController::getGatheringsDescription() {
  return applicationCode() == "VXB" ? ZuVapraSettings::localizedString("SideMenuRowActivities")
                                    : ZuVapraSettings::localizedString("SideMenuRowGatherings");
}

std::shared_ptr<KemDashboardItemView> KemCalvioMenuViewController::makeDashboardItemView(
    const std::shared_ptr<KemDashboardItem>& item, KemDashboardTileView::OnSelected onSelected) const {
  return KemCalvioDashboardItemView::initWithFrameDashboardItemOnSelected(CGRect{}, item, std::move(onSelected));
}

void KemCalvioMenuViewController::openDashboardItem(const KemDashboardItem& item) {
  const std::string& title = item.dashboardItemTitle;
  switch (item.dashboardItemType) {
    case 0:
      return push(std::make_shared<ZuVamoVacancyTabBarController>());
    case 1:
      return openQueryByRuleWithViewTitleRuleCode(title, "QueryCalendar");
    case 2:
      return openQueryByRuleWithViewTitleRuleCode(title, "QueryPrivateCalendar");
    case 3:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Teams");
    case 4:
      return openFolderWithFolderTypeCode("Services");
    case 5:
      return openQueryByRuleWithViewTitleRuleCode(title, "QueryInbox");
    case 6:
      return openQueryByRuleWithViewTitleRuleCode(title, "QueryPrivateInbox");
    case 7:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Payments");
    case 8:
      return openFolderWithFolderTypeCode("ApplicationTips");
    case 9:
      return openFolderWithFolderTypeCode("FAQ");
    case 10:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Contact");
    case 11:
      return openUserPropertySheet();
    case 12:
      return openFolderWithFolderTypeCode("Tips");
    case 13:
      return openChatWithChatType(1);
    case 14:
      return openChatWithChatType(2);
    case 15:
      return openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
          "KnowledgeBase", "KnowledgeBase", "KnowledgeBaseProfessional", "KnowledgeBase",
          ZuVapraSettings::localizedString("Folders"), ZuVapraSettings::localizedString("Articles"));
    case 16:
      return openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
          "ContactPersons", std::nullopt, std::nullopt, "ContactPerson", std::nullopt, std::nullopt);
    case 17:
      return openFileSharingWithFolderTypeCode("FileSharing");
    case 22:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "WorkObligations");
    case 23:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Links");
    default:
      push(nullptr);
  }
}

void KemCalvioMenuViewController::openChatWithChatType(std::int32_t chatType) {
  auto chats = std::make_shared<KemCalvioChatOverviewViewController>();
  chats->setChatType(chatType);
  chats->setChatOverviewTitle(
      ZuVapraSettings::localizedString(chatType == 2 ? "SideMenuRowAllReplies" : "SideMenuRowMyVacancyReplies"));
  push(chats);
}

void KemCalvioMenuViewController::openQueryByRuleWithViewTitleRuleCode(const std::string& viewTitle,
                                                                       const std::string& ruleCode) {
  push(KemDashboardScreens::queryByRule(viewTitle, ruleCode));
}
