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
  return itemsOf({{"SideMenuRowVacancies", "ic_work_216pixels", 0, true},
                  {"SideMenuRowGatherings", "ic_today_216pixels", 1, true},
                  {"SideMenuRowTeams", "ic_supervisor_216pixels", 2, false},
                  {"Messages", "ic_move_216pixels", 4, true},
                  {"SideMenuRowPayments", "ic_euro_216pixels", 5, false},
                  {"SideMenuRowFAQ", "ic_help_216pixels", 7, false},
                  {"SideMenuRowContact", "ic_email_216pixels", 8, false},
                  {"SideMenuRowSettings", "ic_setting_216pixels", 9, false}});
}

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getDruvenhalDashboardItems() {
  return itemsOf({{"SideMenuRowVacancies", "ic_work_216pixels", 0, true},
                  {"SideMenuRowActivities", "ic_today_216pixels", 1, true},
                  {"Messages", "ic_move_216pixels", 4, true},
                  {"SideMenuRowFAQ", "ic_help_216pixels", 7, false},
                  {"SideMenuRowServices", "ic_supervisor_216pixels", 3, false},
                  {"SideMenuRowApplicationTips", "icon-sollicitatietips", 6, false},
                  {"SideMenuRowContact", "ic_email_216pixels", 8, false},
                  {"SideMenuRowSettings", "ic_setting_216pixels", 9, false}});
}

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getOrrinDashboardItems() {
  return itemsOf({{"SideMenuRowVacancies", "ic_work_216pixels", 0, true},
                  {"SideMenuRowApplicationTips", "iconen-hoofdmenu_0014_02.-tips", 6, false},
                  {"SideMenuRowVolunteerWork", "iconen-hoofdmenu_0014_02.-tips", 12, false},
                  {"SideMenuRowActivities", "ic_today_216pixels", 1, true},
                  {"Messages", "ic_move_216pixels", 4, true},
                  {"SideMenuRowFAQ", "ic_help_216pixels", 7, false},
                  {"SideMenuRowContact", "ic_email_216pixels", 8, false},
                  {"SideMenuRowSettings", "ic_setting_216pixels", 9, false}});
}

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getBrakmoDashboardItems() {
  return itemsOf({{"SideMenuRowVacancies", "iconen-hoofdmenu_0012_01.-vacatures", 0, true},
                  {"SideMenuRowTips", "iconen-hoofdmenu_0014_02.-tips", 10, false},
                  {"SideMenuRowTeams", "iconen-hoofdmenu_0000_03.-teams", 2, false},
                  {"Messages", "iconen-hoofdmenu_0002_04.-berichten", 4, true},
                  {"SideMenuRowPayments", "iconen-hoofdmenu_0004_05.-betalingen", 5, false},
                  {"SideMenuRowFAQ", "iconen-hoofdmenu_0006_06.-vragen", 7, false},
                  {"SideMenuRowContact", "iconen-hoofdmenu_0008_07.-contact", 8, false},
                  {"SideMenuRowSettings", "iconen-hoofdmenu_0010_08.-instellingen", 9, false}},
                 true);
}

ZuVamoHomeViewController::Items ZuVamoHomeViewController::getVeldaDashboardItems() {
  return itemsOf({{"SideMenuRowVacancies", "ic_work_216pixels", 0, true},
                  {"SideMenuRowApplicationTips", "iconen-hoofdmenu_0014_02.-tips", 6, false},
                  {"SideMenuRowCompanyPresentation", "icon-companies", 11, false},
                  {"SideMenuRowGatherings", "ic_today_216pixels", 1, true},
                  {"Messages", "ic_move_216pixels", 4, true},
                  {"SideMenuRowFAQ", "ic_help_216pixels", 7, false},
                  {"SideMenuRowContact", "ic_email_216pixels", 8, false},
                  {"SideMenuRowSettings", "ic_setting_216pixels", 9, false}});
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
    case 0: return push(std::make_shared<ZuVamoVacancyTabBarController>());
    case 1: return openQueryByRuleWithViewTitleRuleCode(title, "Bijeenkomsten");
    case 2: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Teams");
    case 3: return openFolderWithFolderTypeCode("Services");
    case 4: return openQueryByRuleWithViewTitleRuleCode(title, "QueryInbox");
    case 5: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Payments");
    case 6: return openFolderWithFolderTypeCode("ApplicationTips");
    case 7: return openFolderWithFolderTypeCode("FAQ");
    case 8: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Contact");
    case 9: return openUserPropertySheet();
    case 10: return openFolderWithFolderTypeCode("Tips");
    case 11: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "CompanyPresentations");
    case 12: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "VolunteerWork");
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
