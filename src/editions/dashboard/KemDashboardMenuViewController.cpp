/*
 * Builds a menu of tiles below an optional header and turns a tap on a tile into a pushed screen.
 * loadView makes the bare views; viewDidLoad takes the selected organisation and has setupView
 * create the tiles and tie them together with constraints, while viewDidLayoutSubviews sizes the
 * areas around them. A tap runs through didSelectDashboardItem to openDashboardItem, and the open
 * helpers here end in push. hasSelectedDashboardItem_ lets one tap through at a time, until the
 * menu appears again or push finds it has nothing to show.
 */
#include "editions/dashboard/KemDashboardMenuViewController.h"

#include <algorithm>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuStatusBarStyle.h"
#include "app/ZuVariables.h"
#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "content/loading/ZuLokariLanguage.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/dashboard/KemDashboardScreens.h"
#include "files/screens/ZuSharingViewController.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Null and empty text count alike as not given, which the image lookup and the folder options
// below rely on.
bool given(const std::optional<std::string>& text) { return text && !text->empty(); }

// The language of documents meant for every language.
constexpr std::int32_t kAllLanguages = 99999;

}  // namespace

KemDashboardMenuViewController::Items KemDashboardMenuViewController::dashboardItems(
    std::initializer_list<DashboardTile> tiles) {
  Items items;
  for (const auto& tile : tiles) {
    // Each item gets a new GUID on every call, so the ids cannot be used to recognise a tile
    // between two calls. A tile with unread set goes through the longer factory, which switches on
    // image colouring and the unread indicator together; the others keep what the shorter factory
    // gives them.
    items.push_back(
        tile.unread
            ? KemDashboardItem::
                  dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemTypeShouldUpdateImageColorShowUnreadItemIndicator(
                      NSString::createGUID(), tile.title, tile.image, tile.type, true, true)
            : KemDashboardItem::dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemType(
                  NSString::createGUID(), tile.title, tile.image, tile.type));
  }
  return items;
}

void KemDashboardMenuViewController::loadView() {
  ZuViewController::loadView();
  auto root = view();
  headerBackgroundImageView_ = std::make_shared<UIImageView>();
  // Aspect fill covers the whole area and lets the picture run over its edges, so the view has to
  // clip it.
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
  // Goes in before the logo and so lies under it: the fade dims the picture but not the logo.
  headerBackgroundImageView_->addSubview(headerBackgroundOverlayView_);
  headerBackgroundImageView_->addSubview(headerLogoImageView_);
  root->addSubview(menuItemsScrollView_);
  menuItemsScrollView_->addSubview(menuItemsView_);
}

void KemDashboardMenuViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // Taken when the view loads and before the tiles are made; the helpers that open folders go by
  // this field.
  organisation_ = ZuVariables::getSelectedOrganisation();
  setupView();
}

void KemDashboardMenuViewController::setupHeader() {
  // A name without an image leaves the header view without a picture instead of failing.
  if (auto header = UIImage::imageNamed(ZuVapraSettings::getCalvioHeaderBackgroundImageName())) {
    headerBackgroundImageView_->setImage(header);
  }
  const auto logoName = ZuVapraSettings::getNavigationBarLogoImageName();
  if (auto logo = given(logoName) ? UIImage::imageNamed(*logoName) : nullptr) headerLogoImageView_->setImage(logo);
}

// The frame starts out empty because setupView gives the tile its place and size through
// constraints.
std::shared_ptr<KemDashboardItemView> KemDashboardMenuViewController::makeDashboardItemView(
    const std::shared_ptr<KemDashboardItem>& item, KemDashboardTileView::OnSelected onSelected) const {
  return KemDashboardItemView::initWithFrameDashboardItemOnSelected(CGRect{}, item, std::move(onSelected));
}

void KemDashboardMenuViewController::setupView() {
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  headerBackgroundOverlayView_->setBackgroundColor(KemColor::defaultOverlayFadeColor());
  setupHeader();

  // The controller keeps the tiles and each tile is handed this callback, so a strong pointer in
  // it could keep the menu alive in a circle. A tap that comes after the menu is gone does
  // nothing.
  std::weak_ptr<KemDashboardMenuViewController> weak =
      std::static_pointer_cast<KemDashboardMenuViewController>(shared_from_this());
  const auto items = getDashboardItems();
  // At least 1, since the column is found as a remainder of a division by this number.
  const std::size_t columns = std::max<std::size_t>(1, numberOfColumns());
  using Attribute = NSLayoutAttribute;
  auto* content = menuItemsView_.get();
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
  // Ties one edge or size to another plus a constant, always with factor 1. Distances run to the
  // right and down, so margins at the right and bottom edges are passed as negative numbers.
  auto pin = [&constraints](const std::shared_ptr<UIView>& view, Attribute attribute, UIView* to, Attribute toAttribute,
                            CGFloat constant) {
    constraints.push_back(NSLayoutConstraint::constraintWithItem(view, attribute, to, toAttribute, 1, constant));
  };
  // Each tile hangs on the one before it. With five items in two columns, tile 0 is pinned to the
  // top left; tile 1 follows on its right with the same width and ends at the content's right
  // edge, which settles the width of both. Tile 2 starts the next row below tile 1, with the same
  // width again, and so on to tile 4, which also closes the bottom.
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto tile = makeDashboardItemView(items[i], [weak](const std::shared_ptr<KemDashboardItem>& item) {
      if (auto self = weak.lock()) self->didSelectDashboardItem(item);
    });
    // Otherwise the tile's empty frame would be turned into constraints of its own, which conflict
    // with the ones made here.
    tile->setTranslatesAutoresizingMaskIntoConstraints(false);
    menuItemsView_->addSubview(tile);
    // The last entry is always the tile before this one, because each round appends its tile only
    // at the end.
    UIView* previous = i == 0 ? nullptr : dashboardViews_.back().get();
    const std::size_t column = i % columns;
    if (i == 0) {
      pin(tile, Attribute::Left, content, Attribute::Left, kMargin);
      pin(tile, Attribute::Top, content, Attribute::Top, kMargin);
      // A first row that no tile ends at the right still gives each tile its
      // column's width.
      if (items.size() < columns) {
        const auto count = static_cast<CGFloat>(columns);
        // A full row of n tiles has n + 1 margins, so each tile is 1/n of the content less (n +
        // 1)/n margins. With three columns, a content width of 375 and a margin of 15, say, that
        // is 125 - 20 = 105, and 3 * 105 + 4 * 15 gives 375 again.
        constraints.push_back(NSLayoutConstraint::constraintWithItem(tile, Attribute::Width, content, Attribute::Width,
                                                                     1 / count, -kMargin * (count + 1) / count));
      }
    } else if (column > 0) {
      pin(tile, Attribute::Left, previous, Attribute::Right, kMargin);
      pin(tile, Attribute::Width, previous, Attribute::Width, 0);
      pin(tile, Attribute::Top, previous, Attribute::Top, 0);
      // This closes the row: with equal widths and fixed margins between the tiles, pinning the
      // last one to the right edge leaves just one possible width.
      if (column + 1 == columns) pin(tile, Attribute::Right, content, Attribute::Right, -kMargin);
    } else {
      pin(tile, Attribute::Left, content, Attribute::Left, kMargin);
      // The previous tile is the last one of the row above. All tiles have the same height, so its
      // bottom is the bottom of that whole row.
      pin(tile, Attribute::Top, previous, Attribute::Bottom, kMargin);
      // A new row's tiles are as wide as the row above's.
      pin(tile, Attribute::Width, previous, Attribute::Width, 0);
    }
    constraints.push_back(NSLayoutConstraint::constraintWithItem(tile, Attribute::Height, nullptr,
                                                                 Attribute::NotAnAttribute, 1, kTileHeight));
    // Closes the chain of heights from top to bottom; viewDidLayoutSubviews has to give the
    // content view exactly this total height, or the two would contradict each other.
    if (i + 1 == items.size()) pin(tile, Attribute::Bottom, content, Attribute::Bottom, -kMargin);
    dashboardViews_.push_back(std::move(tile));
  }
  // Activated together after the loop, when each tile is in the view tree; a constraint between
  // views without a common ancestor cannot be activated.
  NSLayoutConstraint::activateConstraints(constraints);
}

void KemDashboardMenuViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  const CGRect bounds = view()->bounds();
  // Below the status bar, which the menu's hidden navigation bar leaves.
  const CGFloat top =
      std::max<CGFloat>(0, UINavigationController::kStatusBarHeight - view()->convertPointToView({0, 0}, nullptr).y);
  const CGFloat header = hasHeader() ? kHeaderHeight : 0;
  headerBackgroundImageView_->setHidden(header == 0);
  // The value of top is the part of the status bar that still covers this view: its whole height
  // if the view starts at the window's top edge, and 0 if it starts at or below the bar's lower
  // edge.
  headerBackgroundImageView_->setFrame({0, top, bounds.size.width, header});
  headerBackgroundOverlayView_->setFrame({0, 0, bounds.size.width, header});
  // The logo is 60 high and centred: a header of 200, for example, would put it from 70 to 130. It
  // keeps two margins free on either side.
  headerLogoImageView_->setFrame({kMargin * 2, header / 2 - 30, bounds.size.width - kMargin * 4, 60});
  menuItemsScrollView_->setFrame({0, top + header, bounds.size.width, bounds.size.height - top - header});
  // The content is as high as the rows of tiles and their margins.
  const std::size_t columns = std::max<std::size_t>(1, numberOfColumns());
  // Integer division rounded up, so that a row only partly filled counts in full: five tiles in
  // two columns give (5 + 1) / 2 = 3 rows.
  const auto rows = static_cast<CGFloat>((dashboardViews_.size() + columns - 1) / columns);
  // One margin on top and one below each row: three rows make three tile heights and four margins,
  // the same sum as the tiles' constraints.
  const CGFloat height = dashboardViews_.empty() ? 0 : kMargin + rows * (kTileHeight + kMargin);
  menuItemsView_->setFrame({0, 0, bounds.size.width, height});
  menuItemsScrollView_->setContentSize({bounds.size.width, height});
  // Places the tiles for the new width at once instead of in a later layout pass.
  menuItemsView_->layoutIfNeeded();
}

void KemDashboardMenuViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // The menu is coming back on screen, so tiles may be chosen again.
  hasSelectedDashboardItem_ = false;
  // On a return from another screen the unread counts may have changed, while the tiles themselves
  // are not made anew.
  if (hasViewAppeared()) updateUnreadCountBadges();
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(true, false);
  // The menu's light background lies under the clock, with no bar between.
  ZuStatusBarStyle::overLightScreen();
}

void KemDashboardMenuViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  // Undoes what viewWillAppear did, so that the pushed screen has its navigation bar and with it a
  // way back.
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(false, false);
  ZuStatusBarStyle::overBars();
}

void KemDashboardMenuViewController::updateUnreadCountBadges() {
  for (const auto& tile : dashboardViews_) tile->updateUnreadCount();
}

void KemDashboardMenuViewController::didSelectDashboardItem(const std::shared_ptr<KemDashboardItem>& item) {
  // A second tap while the first screen is still on its way is dropped; otherwise two screens
  // would be pushed on top of each other.
  if (hasSelectedDashboardItem_ || !item) return;
  // Set before the item is opened, because push may clear it again within that very call.
  hasSelectedDashboardItem_ = true;
  openDashboardItem(*item);
}

void KemDashboardMenuViewController::push(const std::shared_ptr<UIViewController>& screen) {
  auto navigation = navigationController();
  if (!screen || !navigation) {
    // With nothing pushed the menu does not leave the screen, so viewWillAppear will not clear the
    // flag. Without this line the tiles would stay dead after one failed opening.
    hasSelectedDashboardItem_ = false;
    return;
  }
  navigation->pushViewControllerAnimated(screen, true);
}

std::shared_ptr<UIViewController> KemDashboardMenuViewController::mainScene(const std::string& identifier) {
  return KemDashboardScreens::mainScene(identifier);
}

void KemDashboardMenuViewController::openFolderWithFolderTypeCode(const std::string& folderTypeCode) {
  // With all options absent, the list stays the way customFolder made it.
  openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
      folderTypeCode, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

void KemDashboardMenuViewController::
    openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
        const std::string& folderTypeCode, const std::optional<std::string>& filterDocumentTypeCode,
        const std::optional<std::string>& documentLabelsDocumentTypeCode,
        const std::optional<std::string>& documentTagsDocumentTypeCode,
        const std::optional<std::string>& folderSectionTitle, const std::optional<std::string>& documentSectionTitle) {
  auto folder = KemDashboardScreens::customFolder(organisation_.get(), folderTypeCode);
  // Pushing null shows nothing but frees the tiles for the next tap;
  // openFileSharingWithFolderTypeCode does the same for a missing folder.
  if (!folder) return push(nullptr);
  // These options are set before the push, so that the list has them when it first shows. An empty
  // text is skipped like an absent one and leaves the list's own value alone.
  if (given(documentTagsDocumentTypeCode)) folder->setDocumentTagsDocumentTypeCode(*documentTagsDocumentTypeCode);
  if (given(filterDocumentTypeCode)) folder->setFilterDocumentTypeCode(*filterDocumentTypeCode);
  if (given(documentLabelsDocumentTypeCode)) {
    folder->setDocumentLabelsDocumentTypeCode(*documentLabelsDocumentTypeCode);
  }
  if (given(folderSectionTitle)) folder->setFolderSectionTitle(*folderSectionTitle);
  if (given(documentSectionTitle)) folder->setDocumentSectionTitle(*documentSectionTitle);
  push(folder);
}

void KemDashboardMenuViewController::openFileSharingWithFolderTypeCode(const std::string& folderTypeCode) {
  // A missing organisation and an organisation without such a folder both end in the empty id,
  // which the next line handles.
  const std::string folderId = organisation_ ? organisation_->getCustomFolderIdWithFolderTypeCode(folderTypeCode) : "";
  if (folderId.empty()) return push(nullptr);
  auto sharing = std::make_shared<ZuSharingViewController>();
  sharing->setFolderDocumentObjectId(folderId);
  push(sharing);
}

void KemDashboardMenuViewController::openFolderDocumentWithFolderTypeCodeDocumentCode(const std::string& folderTypeCode,
                                                                                      const std::string& documentCode) {
  push(KemDashboardScreens::folderDocument(folderTypeCode, documentCode));
}

void KemDashboardMenuViewController::openUserPropertySheet() { push(KemDashboardScreens::userPropertySheet()); }

std::shared_ptr<UIViewController> KemDashboardMenuViewController::settingsScene() {
  // A scene that is missing or not a ZuViewController gives null here, and null is then returned.
  auto settings = std::dynamic_pointer_cast<ZuViewController>(mainScene("SBDefaultSettings"));
  if (settings) settings->setHideMenuButton(true);
  return settings;
}

// Narrows down in steps: folders of the wanted type, their documents of the wanted type, then the
// language. Returns "" when a step leaves nothing, so callers have to test for an empty id.
std::string KemDashboardMenuViewController::folderDocumentIdWithFolderTypeCodeDocumentTypeCode(
    const std::string& folderTypeCode, const std::string& documentTypeCode, bool allFolders) {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto folders = root ? root->getFolderDocumentManager() : nullptr;
  auto documents = root ? root->getDocumentManager() : nullptr;
  // Past this line root is not null either, since both managers come from it; the language lookup
  // below relies on that.
  if (!folders || !documents) return "";
  std::vector<std::string> folderIds;
  if (allFolders) {
    // Collects every folder with this type code, whereas the other branch takes just the single
    // one the manager answers with.
    for (const auto& folder : folders->getFolderInfosForFolderWithTypeCode(folderTypeCode)) {
      if (folder) folderIds.push_back(folder->folderId);
    }
  } else if (auto folder = folders->getFolderInfoForFolderWithTypeCode(folderTypeCode)) {
    folderIds.push_back(folder->folderId);
  }
  if (folderIds.empty()) return "";
  std::vector<std::shared_ptr<ZuDocument>> kept;
  const std::string wantedType = NSString::lowercaseString(documentTypeCode);
  for (const auto& document : documents->getDocumentsWithFolderIds(folderIds)) {
    // Both codes are compared in lower case, so "Vacancy" also finds a document of type "VACANCY".
    if (document && NSString::lowercaseString(document->documentTypeCode()) == wantedType) kept.push_back(document);
  }
  // A single candidate is returned whatever its language; language decides only between two or
  // more.
  if (kept.size() <= 1) return kept.empty() ? "" : kept.front()->folderDocumentId();
  auto languages = root->getLokariManager() ? root->getLokariManager()->getActiveLanguages()
                                            : ZuLokariManager::Languages{};
  // Only the first active language counts. With no languages, or a null first one, the search goes
  // straight for the documents meant for all.
  const std::int32_t language = languages.empty() || !languages.front() ? kAllLanguages : languages.front()->language();
  // Takes the first match in the order the document manager gave, so of two documents in one
  // language the earlier one wins.
  auto first = [&kept](std::int32_t wanted) -> std::string {
    for (const auto& document : kept) {
      if (document->documentLanguage() == wanted) return document->folderDocumentId();
    }
    return "";
  };
  const std::string id = first(language);
  // With candidates in languages 7 and 99999, an active 7 finds the first and an active 8 falls
  // back to the second. With candidates in 7 and 9 only, an active 8 finds nothing and the result
  // is "".
  return id.empty() ? first(kAllLanguages) : id;
}
