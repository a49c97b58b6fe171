#include "editions/vamo/ZuVamoHomeViewController.h"

#include <cmath>

#include "app/ZuStatusBarStyle.h"
#include "app/ZuVariables.h"
#include "editions/dashboard/KemDashboardScreens.h"
#include "editions/vamo/ZuVamoDashboardItem.h"
#include "editions/vamo/ZuVamoDashboardView.h"
#include "editions/common/ZuVamoVacancyTabBarController.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kMargin = 15;
// A status bar this high or higher has the notch: the logo sits right under it.
constexpr CGFloat kNotchedStatusBar = 44;

struct Tile {
  const char* title;
  const char* image;
  std::int32_t type;
  bool count;
};

ZuVamoHomeViewController::Items itemsOf(std::initializer_list<Tile> tiles, bool large = false) {
  ZuVamoHomeViewController::Items items;
  for (const Tile& tile : tiles) {
    std::string title = ZuVapraSettings::localizedString(tile.title);
    if (large) {
      items.push_back(
          ZuVamoDashboardItem::dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemTypeShowUnreadCountScaleImageToSize(
              std::move(title), tile.image, tile.type, tile.count, true));
    } else if (tile.count) {
      items.push_back(ZuVamoDashboardItem::dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemTypeShowUnreadCount(
          std::move(title), tile.image, tile.type, true));
    } else {
      items.push_back(ZuVamoDashboardItem::dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemType(
          std::move(title), tile.image, tile.type));
    }
  }
  return items;
}

}  // namespace

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getDashboardItems() {
  const std::string code = ZuVapraSettings::bundleString("ApplicationCode").value_or("");
  if (code == "XQJF") return getDruvenhalDashboardItems();
  if (code == "KAZM") return getBrakmoDashboardItems();
  if (code == "JQV") return getVeldaDashboardItems();
  if (code == "WUDAN") return getOrrinDashboardItems();
  return getDefaultDashboardItems();
}

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getDefaultDashboardItems() {
  return itemsOf({{"SideMenuRowVacancies", "ic_work_216pixels", ZuVamoDashboardItem::kVacanciesTile, true},
                  {"SideMenuRowGatherings", "ic_today_216pixels", ZuVamoDashboardItem::kGatheringsTile, true},
                  {"SideMenuRowTeams", "ic_supervisor_216pixels", ZuVamoDashboardItem::kTeamsTile, false},
                  {"Messages", "ic_move_216pixels", ZuVamoDashboardItem::kMessagesTile, true},
                  {"SideMenuRowPayments", "ic_euro_216pixels", ZuVamoDashboardItem::kPaymentsTile, false},
                  {"SideMenuRowFAQ", "ic_help_216pixels", ZuVamoDashboardItem::kQuestionsTile, false},
                  {"SideMenuRowContact", "ic_email_216pixels", ZuVamoDashboardItem::kContactTile, false},
                  {"SideMenuRowSettings", "ic_setting_216pixels", ZuVamoDashboardItem::kSettingsTile, false}});
}

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getDruvenhalDashboardItems() {
  return itemsOf(
      {{"SideMenuRowVacancies", "ic_work_216pixels", ZuVamoDashboardItem::kVacanciesTile, true},
       {"SideMenuRowActivities", "ic_today_216pixels", ZuVamoDashboardItem::kGatheringsTile, true},
       {"Messages", "ic_move_216pixels", ZuVamoDashboardItem::kMessagesTile, true},
       {"SideMenuRowFAQ", "ic_help_216pixels", ZuVamoDashboardItem::kQuestionsTile, false},
       {"SideMenuRowServices", "ic_supervisor_216pixels", ZuVamoDashboardItem::kServicesTile, false},
       {"SideMenuRowApplicationTips", "icon-sollicitatietips", ZuVamoDashboardItem::kApplicationTipsTile, false},
       {"SideMenuRowContact", "ic_email_216pixels", ZuVamoDashboardItem::kContactTile, false},
       {"SideMenuRowSettings", "ic_setting_216pixels", ZuVamoDashboardItem::kSettingsTile, false}});
}

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getOrrinDashboardItems() {
  return itemsOf(
      {{"SideMenuRowVacancies", "ic_work_216pixels", ZuVamoDashboardItem::kVacanciesTile, true},
       {"SideMenuRowApplicationTips", "iconen-hoofdmenu_0014_02.-tips", ZuVamoDashboardItem::kApplicationTipsTile,
        false},
       {"SideMenuRowVolunteerWork", "iconen-hoofdmenu_0014_02.-tips", ZuVamoDashboardItem::kVolunteerWorkTile, false},
       {"SideMenuRowActivities", "ic_today_216pixels", ZuVamoDashboardItem::kGatheringsTile, true},
       {"Messages", "ic_move_216pixels", ZuVamoDashboardItem::kMessagesTile, true},
       {"SideMenuRowFAQ", "ic_help_216pixels", ZuVamoDashboardItem::kQuestionsTile, false},
       {"SideMenuRowContact", "ic_email_216pixels", ZuVamoDashboardItem::kContactTile, false},
       {"SideMenuRowSettings", "ic_setting_216pixels", ZuVamoDashboardItem::kSettingsTile, false}});
}

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getBrakmoDashboardItems() {
  return itemsOf(
      {{"SideMenuRowVacancies", "iconen-hoofdmenu_0012_01.-vacatures", ZuVamoDashboardItem::kVacanciesTile, true},
       {"SideMenuRowTips", "iconen-hoofdmenu_0014_02.-tips", ZuVamoDashboardItem::kTipsTile, false},
       {"SideMenuRowTeams", "iconen-hoofdmenu_0000_03.-teams", ZuVamoDashboardItem::kTeamsTile, false},
       {"Messages", "iconen-hoofdmenu_0002_04.-berichten", ZuVamoDashboardItem::kMessagesTile, true},
       {"SideMenuRowPayments", "iconen-hoofdmenu_0004_05.-betalingen", ZuVamoDashboardItem::kPaymentsTile, false},
       {"SideMenuRowFAQ", "iconen-hoofdmenu_0006_06.-vragen", ZuVamoDashboardItem::kQuestionsTile, false},
       {"SideMenuRowContact", "iconen-hoofdmenu_0008_07.-contact", ZuVamoDashboardItem::kContactTile, false},
       {"SideMenuRowSettings", "iconen-hoofdmenu_0010_08.-instellingen", ZuVamoDashboardItem::kSettingsTile, false}},
      true);
}

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getVeldaDashboardItems() {
  return itemsOf(
      {{"SideMenuRowVacancies", "ic_work_216pixels", ZuVamoDashboardItem::kVacanciesTile, true},
       {"SideMenuRowApplicationTips", "iconen-hoofdmenu_0014_02.-tips", ZuVamoDashboardItem::kApplicationTipsTile,
        false},
       {"SideMenuRowCompanyPresentation", "icon-companies", ZuVamoDashboardItem::kCompanyPresentationsTile, false},
       {"SideMenuRowGatherings", "ic_today_216pixels", ZuVamoDashboardItem::kGatheringsTile, true},
       {"Messages", "ic_move_216pixels", ZuVamoDashboardItem::kMessagesTile, true},
       {"SideMenuRowFAQ", "ic_help_216pixels", ZuVamoDashboardItem::kQuestionsTile, false},
       {"SideMenuRowContact", "ic_email_216pixels", ZuVamoDashboardItem::kContactTile, false},
       {"SideMenuRowSettings", "ic_setting_216pixels", ZuVamoDashboardItem::kSettingsTile, false}});
}

void ZuVamoHomeViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  navigationItem()->setHidesBackButton(true);
  navigationItem()->setLeftBarButtonItems({});
  organisation_ = ZuVariables::getSelectedOrganisation();
  setupView();
}

void ZuVamoHomeViewController::viewWillAppear(bool animated) {
  const bool appearedBefore = hasViewAppeared();
  ZuViewController::viewWillAppear(animated);
  if (appearedBefore) updateUnreadCountBadges();
  // The sign-in before took the dark clock; the bar's colour is back.
  ZuStatusBarStyle::overBars();
  auto navigation = navigationController();
  if (navigation && !ZuVapraSettings::getMenuHasNavigationBar()) navigation->setNavigationBarHiddenAnimated(true, false);
}

void ZuVamoHomeViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  auto navigation = navigationController();
  if (navigation && !ZuVapraSettings::getMenuHasNavigationBar()) navigation->setNavigationBarHiddenAnimated(false, false);
}

void ZuVamoHomeViewController::setupView() {
  const CGFloat statusBar = UIApplication::sharedApplication()->statusBarHeight();
  const auto logoName = ZuVapraSettings::getNavigationBarLogoImageName();
  CGFloat top = statusBar;
  CGFloat logoBand = 0;
  CGFloat firstRow = kMargin;
  if (ZuVapraSettings::getMenuHasNavigationBar()) {
    auto navigation = navigationController();
    if (navigation) navigation->setNavigationBarHiddenAnimated(false, false);
    if (logoName && !logoName->empty()) setNavigationBarImage(UIImage::imageNamed(*logoName));
    top = statusBar + (navigation ? navigation->navigationBar()->frame().height() : 0);
  } else {
    const bool notched = statusBar >= kNotchedStatusBar;
    logoView_ = std::make_shared<UIImageView>(
        CGRect{(UIScreen::mainScreen()->bounds().width() - 200) / 2, notched ? statusBar : statusBar + 15, 200, 66});
    if (logoName && !logoName->empty()) logoView_->setImageNamed(*logoName);
    view()->addSubview(logoView_);
    logoBand = notched ? 66 : 81;
    firstRow = notched ? statusBar + 81 : statusBar + 96;
  }
  view()->setBackgroundColor(KemColor::appMenuBackgroundColor());
  dashboardViews_.clear();
  const Items items = getDashboardItems();
  if (items.empty()) return;
  const CGFloat rows = std::ceil(static_cast<CGFloat>(items.size()) / 2);
  const CGFloat height = (view()->bounds().height() - top - logoBand - kMargin * (rows + 1)) / rows;
  const CGFloat width = (UIScreen::mainScreen()->bounds().width() - 45) / 2;
  std::weak_ptr<ZuVamoHomeViewController> weak = std::static_pointer_cast<ZuVamoHomeViewController>(shared_from_this());
  CGFloat y = firstRow;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CGFloat x = i % 2 == 0 ? kMargin : width + 30;
    auto tile = ZuVamoDashboardView::initWithFrameDashboardItemOnSelected(
        {x, y, width, height}, items[i], [weak](const std::shared_ptr<ZuVamoDashboardItem>& item) {
          auto self = weak.lock();
          if (self && item) self->openDashboardItem(*item);
        });
    view()->addSubview(tile);
    dashboardViews_.push_back(tile);
    if (i % 2 == 1) y += height + kMargin;
  }
}

void ZuVamoHomeViewController::updateUnreadCountBadges() {
  for (const auto& tile : dashboardViews_) tile->updateUnreadCount();
}

void ZuVamoHomeViewController::openDashboardItem(const ZuVamoDashboardItem& item) {
  const std::string& title = item.dashboardItemTitle();
  switch (item.dashboardItemType()) {
    case ZuVamoDashboardItem::kVacanciesTile:
      return push(std::make_shared<ZuVamoVacancyTabBarController>());
    case ZuVamoDashboardItem::kGatheringsTile:
      return openQueryByRuleWithViewTitleRuleCode(title, "Bijeenkomsten");
    case ZuVamoDashboardItem::kTeamsTile:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Teams");
    case ZuVamoDashboardItem::kServicesTile:
      return openFolderWithFolderTypeCode("Services");
    case ZuVamoDashboardItem::kMessagesTile:
      return openQueryByRuleWithViewTitleRuleCode(title, "QueryInbox");
    case ZuVamoDashboardItem::kPaymentsTile:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Payments");
    case ZuVamoDashboardItem::kApplicationTipsTile:
      return openFolderWithFolderTypeCode("ApplicationTips");
    case ZuVamoDashboardItem::kQuestionsTile:
      return openFolderWithFolderTypeCode("FAQ");
    case ZuVamoDashboardItem::kContactTile:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Contact");
    case ZuVamoDashboardItem::kSettingsTile:
      return openUserPropertySheet();
    case ZuVamoDashboardItem::kTipsTile:
      return openFolderWithFolderTypeCode("Tips");
    case ZuVamoDashboardItem::kCompanyPresentationsTile:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "CompanyPresentations");
    case ZuVamoDashboardItem::kVolunteerWorkTile:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "VolunteerWork");
    default: return;
  }
}

void ZuVamoHomeViewController::openFolderWithFolderTypeCode(const std::string& folderTypeCode) {
  push(KemDashboardScreens::customFolder(organisation_.get(), folderTypeCode));
}

void ZuVamoHomeViewController::openQueryByRuleWithViewTitleRuleCode(const std::string& viewTitle,
                                                                   const std::string& ruleCode) {
  push(KemDashboardScreens::queryByRule(viewTitle, ruleCode));
}

void ZuVamoHomeViewController::openFolderDocumentWithFolderTypeCodeDocumentCode(const std::string& folderTypeCode,
                                                                               const std::string& documentCode) {
  push(KemDashboardScreens::folderDocument(folderTypeCode, documentCode));
}

void ZuVamoHomeViewController::openUserPropertySheet() { push(KemDashboardScreens::userPropertySheet()); }

void ZuVamoHomeViewController::push(const std::shared_ptr<UIViewController>& screen) {
  auto navigation = navigationController();
  if (screen && navigation) navigation->pushViewControllerAnimated(screen, true);
}
