#include "editions/calvio/menu/KemCalvioMenuViewController.h"

#include <algorithm>
#include <initializer_list>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/content/ZuLokariQueryByRuleViewController.h"
#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/calvio/KemCalvioChatOverviewViewController.h"
#include "editions/calvio/menu/KemCalvioDashboardItemView.h"
#include "editions/vamo/ZuVamoVacancyTabBarController.h"
#include "files/screens/ZuSharingViewController.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIStoryboard.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

struct Tile {
  std::int64_t type;
  std::string titleKey;  // "" for the gatherings title
  const char* image;
  bool unread;
};

KemCalvioMenuViewController::Items makeTiles(std::initializer_list<Tile> tiles) {
  KemCalvioMenuViewController::Items items;
  for (const auto& tile : tiles) {
    const std::string title = tile.titleKey.empty() ? KemCalvioMenuViewController::getGatheringsDescription()
                                                    : ZuVapraSettings::localizedString(tile.titleKey);
    items.push_back(
        tile.unread
            ? KemDashboardItem::dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemTypeShouldUpdateImageColorShowUnreadItemIndicator(
                  NSString::createGUID(), title, tile.image, tile.type, true, true)
            : KemDashboardItem::dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemType(
                  NSString::createGUID(), title, tile.image, tile.type));
  }
  return items;
}

std::string applicationCode() { return ZuVapraSettings::bundleString("ApplicationCode").value_or(""); }

bool given(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

void KemCalvioMenuViewController::loadView() {
  ZuViewController::loadView();
  auto root = view();
  headerBackgroundImageView_ = std::make_shared<UIImageView>();
  headerBackgroundImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
  headerBackgroundImageView_->setClipsToBounds(true);
  headerBackgroundOverlayView_ = std::make_shared<UIView>();
  // A fade over the picture, which keeps the logo readable.
  headerBackgroundOverlayView_->setAlpha(0.3);
  headerLogoImageView_ = std::make_shared<UIImageView>();
  headerLogoImageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  menuItemsScrollView_ = std::make_shared<UIScrollView>();
  menuItemsView_ = std::make_shared<UIView>();
  // The overlay and the logo lie on the header image.
  root->addSubview(headerBackgroundImageView_);
  headerBackgroundImageView_->addSubview(headerBackgroundOverlayView_);
  headerBackgroundImageView_->addSubview(headerLogoImageView_);
  root->addSubview(menuItemsScrollView_);
  menuItemsScrollView_->addSubview(menuItemsView_);
}

void KemCalvioMenuViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  organisation_ = ZuVariables::getSelectedOrganisation();
  setupView();
}

void KemCalvioMenuViewController::setupView() {
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  headerBackgroundOverlayView_->setBackgroundColor(KemColor::defaultOverlayFadeColor());
  if (auto header = UIImage::imageNamed(ZuVapraSettings::getCalvioHeaderBackgroundImageName())) {
    headerBackgroundImageView_->setImage(header);
  }
  const auto logoName = ZuVapraSettings::getNavigationBarLogoImageName();
  if (auto logo = given(logoName) ? UIImage::imageNamed(*logoName) : nullptr) headerLogoImageView_->setImage(logo);

  std::weak_ptr<KemCalvioMenuViewController> weak =
      std::static_pointer_cast<KemCalvioMenuViewController>(shared_from_this());
  const auto items = getDashboardItems();
  using Attribute = NSLayoutAttribute;
  auto* content = menuItemsView_.get();
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
  auto pin = [&constraints](const std::shared_ptr<UIView>& view, Attribute attribute, UIView* to, Attribute toAttribute,
                            CGFloat constant) {
    constraints.push_back(NSLayoutConstraint::constraintWithItem(view, attribute, to, toAttribute, 1, constant));
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto tile = KemCalvioDashboardItemView::initWithFrameDashboardItemOnSelected(
        CGRect{}, items[i], [weak](const std::shared_ptr<KemDashboardItem>& item) {
          if (auto self = weak.lock()) self->didSelectDashboardItem(item);
        });
    tile->setTranslatesAutoresizingMaskIntoConstraints(false);
    menuItemsView_->addSubview(tile);
    UIView* previous = i == 0 ? nullptr : dashboardViews_.back().get();
    if (i == 0) {
      pin(tile, Attribute::Left, content, Attribute::Left, kMargin);
      pin(tile, Attribute::Top, content, Attribute::Top, kMargin);
    } else if (i % 2 == 1) {
      pin(tile, Attribute::Left, previous, Attribute::Right, kMargin);
      pin(tile, Attribute::Right, content, Attribute::Right, -kMargin);
      pin(tile, Attribute::Width, previous, Attribute::Width, 0);
      pin(tile, Attribute::Top, previous, Attribute::Top, 0);
    } else {
      pin(tile, Attribute::Left, content, Attribute::Left, kMargin);
      pin(tile, Attribute::Top, previous, Attribute::Bottom, kMargin);
      // Alone in the last row: the left column's width.
      if (i + 1 == items.size()) pin(tile, Attribute::Right, previous, Attribute::Left, -kMargin);
    }
    constraints.push_back(NSLayoutConstraint::constraintWithItem(tile, Attribute::Height, nullptr,
                                                                 Attribute::NotAnAttribute, 1, kTileHeight));
    if (i + 1 == items.size()) pin(tile, Attribute::Bottom, content, Attribute::Bottom, -kMargin);
    dashboardViews_.push_back(std::move(tile));
  }
  NSLayoutConstraint::activateConstraints(constraints);
}

void KemCalvioMenuViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  const CGRect bounds = view()->bounds();
  // Below the status bar, which the menu's hidden navigation bar leaves.
  const CGFloat top =
      std::max<CGFloat>(0, UINavigationController::kStatusBarHeight - view()->convertPointToView({0, 0}, nullptr).y);
  headerBackgroundImageView_->setFrame({0, top, bounds.size.width, kHeaderHeight});
  headerBackgroundOverlayView_->setFrame({0, 0, bounds.size.width, kHeaderHeight});
  headerLogoImageView_->setFrame({kMargin * 2, kHeaderHeight / 2 - 30, bounds.size.width - kMargin * 4, 60});
  menuItemsScrollView_->setFrame(
      {0, top + kHeaderHeight, bounds.size.width, bounds.size.height - top - kHeaderHeight});
  // The content is as high as the rows of tiles and their margins.
  const auto rows = static_cast<CGFloat>((dashboardViews_.size() + 1) / 2);
  const CGFloat height = dashboardViews_.empty() ? 0 : kMargin + rows * (kTileHeight + kMargin);
  menuItemsView_->setFrame({0, 0, bounds.size.width, height});
  menuItemsScrollView_->setContentSize({bounds.size.width, height});
  menuItemsView_->layoutIfNeeded();
}

void KemCalvioMenuViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  hasSelectedDashboardItem_ = false;
  if (hasViewAppeared()) updateUnreadCountBadges();
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(true, false);
}

void KemCalvioMenuViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(false, false);
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getDashboardItems() const {
  const std::string code = applicationCode();
  if (menuType_ == 1) return code == "KEMW" ? getConsultantDashboardItems() : getBasicConsultantDashboardItems();
  if (code == "VXB") return getTervoldDashboardItems();
  if (code == "QZM") return getPlimburyDashboardItems();
  if (code == "XQJF") return getDruvenhalDashboardItems();
  return getDefaultDashboardItems();
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getConsultantDashboardItems() {
  return makeTiles({{13, "SideMenuRowMyVacancyReplies", "ic_work_216pixels", true},
                    {14, "SideMenuRowAllReplies", "ic_work_216pixels", true},
                    {2, "SideMenuRowGatherings", "ic_today_216pixels", true},
                    {6, "Messages", "ic_move_216pixels", true},
                    {15, "SideMenuRowKnowledgeBase", "baseline_menu_book_black_24pt", false},
                    {16, "SideMenuRowContactPersons", "ic_supervisor_216pixels", false},
                    {17, "SideMenuRowFiles", "baseline_folder_black_24pt", false}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getBasicConsultantDashboardItems() {
  return makeTiles({{13, "SideMenuRowMyVacancyReplies", "ic_work_216pixels", false},
                    {14, "SideMenuRowAllReplies", "ic_work_216pixels", false},
                    {2, "SideMenuRowGatherings", "ic_today_216pixels", true},
                    {6, "Messages", "ic_move_216pixels", true}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getDefaultDashboardItems() {
  return makeTiles({{0, "SideMenuRowVacancies", "ic_work_216pixels", true},
                    {1, "", "ic_today_216pixels", true},
                    {3, "SideMenuRowTeams", "ic_supervisor_216pixels", false},
                    {5, "Messages", "ic_move_216pixels", true},
                    {7, "SideMenuRowPayments", "ic_euro_216pixels", false},
                    {9, "SideMenuRowFAQ", "ic_help_216pixels", false},
                    {10, "SideMenuRowContact", "ic_email_216pixels", false}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getTervoldDashboardItems() {
  return makeTiles({{0, "SideMenuRowVacancies", "ic_work_216pixels", true},
                    {8, "SideMenuRowApplicationTips", "icon-sollicitatietips", false},
                    {1, "", "ic_today_216pixels", true},
                    {3, "SideMenuRowTeams", "ic_supervisor_216pixels", false},
                    {5, "Messages", "ic_move_216pixels", true},
                    {7, "SideMenuRowPayments", "ic_euro_216pixels", false},
                    {9, "SideMenuRowFAQ", "ic_help_216pixels", false},
                    {10, "SideMenuRowContact", "ic_email_216pixels", false}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getPlimburyDashboardItems() {
  return makeTiles({{0, "SideMenuRowVacancies", "ic_work_216pixels", true},
                    {1, "", "ic_today_216pixels", true},
                    {5, "Messages", "ic_move_216pixels", true},
                    {7, "SideMenuRowPayments", "ic_euro_216pixels", false},
                    {22, "SideMenuRowWorkAppointments", "icon-work-obligations", false},
                    {23, "SideMenuRowUsefulLinks", "icon-useful-links", false},
                    {9, "SideMenuRowFAQ", "ic_help_216pixels", false},
                    {10, "SideMenuRowContact", "ic_email_216pixels", false}});
}

KemCalvioMenuViewController::Items KemCalvioMenuViewController::getDruvenhalDashboardItems() {
  return makeTiles({{0, "SideMenuRowOnTheWayToWork", "ic_work_216pixels", true},
                    {1, "SideMenuRowGatheringsAndEvents", "ic_today_216pixels", true},
                    {5, "Messages", "ic_move_216pixels", true},
                    {9, "SideMenuRowFAQ", "ic_help_216pixels", false},
                    {4, "SideMenuRowServices", "ic_supervisor_216pixels", false},
                    {8, "SideMenuRowApplicationTips", "icon-sollicitatietips", false},
                    {10, "SideMenuRowContact", "ic_email_216pixels", false}});
}

std::string KemCalvioMenuViewController::getGatheringsDescription() {
  return applicationCode() == "VXB" ? ZuVapraSettings::localizedString("SideMenuRowActivities")
                                    : ZuVapraSettings::localizedString("SideMenuRowGatherings");
}

void KemCalvioMenuViewController::updateUnreadCountBadges() {
  for (const auto& tile : dashboardViews_) tile->updateUnreadCount();
}

void KemCalvioMenuViewController::didSelectDashboardItem(const std::shared_ptr<KemDashboardItem>& item) {
  if (hasSelectedDashboardItem_ || !item) return;
  hasSelectedDashboardItem_ = true;
  const std::string& title = item->dashboardItemTitle;
  switch (item->dashboardItemType) {
    case 0: return push(std::make_shared<ZuVamoVacancyTabBarController>());
    case 1: return openQueryByRuleWithViewTitleRuleCode(title, "QueryCalendar");
    case 2: return openQueryByRuleWithViewTitleRuleCode(title, "QueryPrivateCalendar");
    case 3: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Teams");
    case 4: return openFolderWithFolderTypeCode("Services");
    case 5: return openQueryByRuleWithViewTitleRuleCode(title, "QueryInbox");
    case 6: return openQueryByRuleWithViewTitleRuleCode(title, "QueryPrivateInbox");
    case 7: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Payments");
    case 8: return openFolderWithFolderTypeCode("ApplicationTips");
    case 9: return openFolderWithFolderTypeCode("FAQ");
    case 10: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Contact");
    case 11: return openUserPropertySheet();
    case 12: return openFolderWithFolderTypeCode("Tips");
    case 13: return openChatWithChatType(1);
    case 14: return openChatWithChatType(2);
    case 15:
      return openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
          "KnowledgeBase", "KnowledgeBase", "KnowledgeBaseProfessional", "KnowledgeBase",
          ZuVapraSettings::localizedString("Folders"), ZuVapraSettings::localizedString("Articles"));
    case 16:
      return openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
          "ContactPersons", std::nullopt, std::nullopt, "ContactPerson", std::nullopt, std::nullopt);
    case 17: return openFileSharingWithFolderTypeCode("FileSharing");
    case 22: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "WorkObligations");
    case 23: return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Links");
    default: hasSelectedDashboardItem_ = false;
  }
}

void KemCalvioMenuViewController::push(const std::shared_ptr<UIViewController>& screen) {
  auto navigation = navigationController();
  if (!screen || !navigation) {
    hasSelectedDashboardItem_ = false;
    return;
  }
  navigation->pushViewControllerAnimated(screen, true);
}

std::shared_ptr<UIViewController> KemCalvioMenuViewController::mainScene(const std::string& identifier) {
  auto main = UIStoryboard::storyboardWithName("Main");
  if (!main) return nullptr;
  try {
    return main->instantiateViewControllerWithIdentifier(identifier);
  } catch (const ZuException&) {
    return nullptr;  // a build whose storyboard lacks the scene opens nothing
  }
}

void KemCalvioMenuViewController::openChatWithChatType(std::int32_t chatType) {
  auto chats = std::make_shared<KemCalvioChatOverviewViewController>();
  chats->setChatType(chatType);
  chats->setChatOverviewTitle(
      ZuVapraSettings::localizedString(chatType == 2 ? "SideMenuRowAllReplies" : "SideMenuRowMyVacancyReplies"));
  push(chats);
}

void KemCalvioMenuViewController::openFolderWithFolderTypeCode(const std::string& folderTypeCode) {
  openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
      folderTypeCode, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

void KemCalvioMenuViewController::
    openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
        const std::string& folderTypeCode, const std::optional<std::string>& filterDocumentTypeCode,
        const std::optional<std::string>& documentLabelsDocumentTypeCode,
        const std::optional<std::string>& documentTagsDocumentTypeCode,
        const std::optional<std::string>& folderSectionTitle, const std::optional<std::string>& documentSectionTitle) {
  const std::string folderId = organisation_ ? organisation_->getCustomFolderIdWithFolderTypeCode(folderTypeCode) : "";
  auto folder = folderId.empty() ? nullptr : std::dynamic_pointer_cast<ZuOrganisationNews>(mainScene("SBCustomFolder"));
  if (!folder) return push(nullptr);
  folder->setFolderId(folderId);
  folder->setHideMenuButton(true);
  if (given(documentTagsDocumentTypeCode)) folder->setDocumentTagsDocumentTypeCode(*documentTagsDocumentTypeCode);
  if (given(filterDocumentTypeCode)) folder->setFilterDocumentTypeCode(*filterDocumentTypeCode);
  if (given(documentLabelsDocumentTypeCode)) {
    folder->setDocumentLabelsDocumentTypeCode(*documentLabelsDocumentTypeCode);
  }
  if (given(folderSectionTitle)) folder->setFolderSectionTitle(*folderSectionTitle);
  if (given(documentSectionTitle)) folder->setDocumentSectionTitle(*documentSectionTitle);
  push(folder);
}

void KemCalvioMenuViewController::openFileSharingWithFolderTypeCode(const std::string& folderTypeCode) {
  const std::string folderId = organisation_ ? organisation_->getCustomFolderIdWithFolderTypeCode(folderTypeCode) : "";
  if (folderId.empty()) return push(nullptr);
  auto sharing = std::make_shared<ZuSharingViewController>();
  sharing->setFolderDocumentObjectId(folderId);
  push(sharing);
}

void KemCalvioMenuViewController::openQueryByRuleWithViewTitleRuleCode(const std::string& viewTitle,
                                                                       const std::string& ruleCode) {
  auto list = ruleCode.empty() ? nullptr
                               : std::dynamic_pointer_cast<ZuLokariQueryByRuleViewController>(mainScene("SBQueryByRule"));
  if (!list) return push(nullptr);
  list->setTitle(viewTitle);
  list->setRuleCode(ruleCode);
  list->setHideMenuButton(true);
  push(list);
}

void KemCalvioMenuViewController::openFolderDocumentWithFolderTypeCodeDocumentCode(const std::string& folderTypeCode,
                                                                                   const std::string& documentCode) {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto folders = root ? root->getFolderDocumentManager() : nullptr;
  auto documents = root ? root->getDocumentManager() : nullptr;
  auto folder = folders ? folders->getFolderInfoForFolderWithTypeCode(folderTypeCode) : nullptr;
  if (!folder || !documents) return push(nullptr);
  std::string folderDocumentId;
  for (const auto& document : documents->getDocumentsWithFolderId(folder->folderId)) {
    if (document && document->documentCode() == documentCode) {
      folderDocumentId = document->folderDocumentId();
      break;
    }
  }
  push(folderDocumentId.empty() ? nullptr : std::make_shared<ZuOrganisationDocument>(folderDocumentId));
}

void KemCalvioMenuViewController::openUserPropertySheet() {
  auto sheet = std::dynamic_pointer_cast<ZuUserPropertySheetViewController>(mainScene("SBUserPropertySheet"));
  if (sheet) {
    sheet->setHideMenuButton(true);
    sheet->setSaveObjectOnClose(true);
  }
  push(sheet);
}
