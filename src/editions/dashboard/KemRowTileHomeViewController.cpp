/*
 * Shows a header above a scrolling column of tiles and opens one screen per tap. Loading picks the
 * organisation, then preloadData leads to setupView, which creates the views; their frames follow
 * in viewDidLayoutSubviews, while the tiles inside the content view are placed by constraints. A
 * tap takes the guard isTransitioningToDashboardItem_ and hands the item to the edition's
 * openDashboardItem. The show methods all end in push, which either opens a screen or releases the
 * guard.
 */
#include "editions/dashboard/KemRowTileHomeViewController.h"

#include "app/ZuVariables.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/dashboard/KemDashboardScreens.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScrollView.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

void KemRowTileHomeViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  navigationItem()->setHidesBackButton(true);
  navigationItem()->setLeftBarButtonItem(nullptr);
  defaultGrayColor_ = KemColor::darkGrayTextColor();
  dashboardViews_.clear();
  // Read before preloadData, so that an edition's override and the tiles it builds can already use
  // the organisation.
  organisation_ = ZuVariables::getSelectedOrganisation();
  preloadData();
}

// An override has to call setupView itself once its data is there; until then the home has no
// header and no tiles.
void KemRowTileHomeViewController::preloadData() { setupView(); }

void KemRowTileHomeViewController::setupView() {
  auto root = view();
  root->setBackgroundColor(KemColor::defaultBackgroundColor());
  containerView_ = std::make_shared<UIView>();
  root->addSubview(containerView_);

  headerView_ = std::make_shared<UIView>();
  headerView_->setBackgroundColor(KemColor::appBackgroundColor());
  containerView_->addSubview(headerView_);
  settingsButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  if (auto image = UIImage::imageNamed("instellingen-wit")) settingsButton_->setImageForState(image, UIControlStateNormal);
  // Insets of 15 on each side leave 22 of the button's 52 points for the image, while the whole
  // button still takes the tap.
  settingsButton_->setImageEdgeInsets({kMargin, kMargin, kMargin, kMargin});
  settingsButton_->setAccessibilityLabel(ZuVapraSettings::localizedString("Settings"));
  // shared_from_this requires that a shared_ptr already owns the controller when the view loads.
  settingsButton_->addTargetActionForControlEvents(
      std::static_pointer_cast<KemRowTileHomeViewController>(shared_from_this()),
      &KemRowTileHomeViewController::didPressSettingsButton, UIControlEventTouchUpInside);
  headerView_->addSubview(settingsButton_);
  logoImageView_ = std::make_shared<UIImageView>();
  logoImageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  if (auto logo = UIImage::imageNamed(logoImageName())) logoImageView_->setImage(logo);
  headerView_->addSubview(logoImageView_);

  // Half a tile above the header's bottom, so that the first tile overlaps it.
  scrollView_ = std::make_shared<UIScrollView>();
  // Added after the header, so it is drawn over it; in the other order the header would cover the
  // upper half of the first tile.
  containerView_->addSubview(scrollView_);
  contentView_ = std::make_shared<UIView>();
  scrollView_->addSubview(contentView_);

  // The controller owns the tiles and the tiles keep their callback, so a strong pointer in it
  // would keep the controller alive for good.
  std::weak_ptr<KemRowTileHomeViewController> weak =
      std::static_pointer_cast<KemRowTileHomeViewController>(shared_from_this());
  using Attribute = NSLayoutAttribute;
  auto* content = contentView_.get();
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
  // Only collects the constraint. They are activated together after the loop, when every tile is
  // in the content view, as constraints between views need a common ancestor.
  auto pin = [&constraints](const std::shared_ptr<UIView>& view, Attribute attribute, UIView* to, Attribute toAttribute,
                            CGFloat constant) {
    constraints.push_back(NSLayoutConstraint::constraintWithItem(view, attribute, to, toAttribute, 1, constant));
  };
  const auto items = getDashboardItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto tile = KemDashboardView::initWithFrameDashboardItemOnSelected(
        CGRect{}, items[i], [weak](const std::shared_ptr<KemDashboardItem>& item) {
          if (auto self = weak.lock()) self->didSelectDashboardItem(item);
        });
    // Otherwise the tile's empty initial frame would be turned into constraints that conflict with
    // the pins below.
    tile->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView_->addSubview(tile);
    pin(tile, Attribute::Left, content, Attribute::Left, kMargin);
    pin(tile, Attribute::Right, content, Attribute::Right, -kMargin);
    constraints.push_back(NSLayoutConstraint::constraintWithItem(tile, Attribute::Height, nullptr,
                                                                 Attribute::NotAnAttribute, 1, kTileHeight));
    const bool last = i + 1 == items.size();
    // Of three tiles the first gets corners 1, the middle one 0 and the last 2. A single tile is
    // handled as the first and gets 1.
    if (i == 0) {
      pin(tile, Attribute::Top, content, Attribute::Top, 0);
      tile->setRoundedCorners(1);
    } else {
      pin(tile, Attribute::Top, tileViews_.back().get(), Attribute::Bottom, 0);
      tile->setRoundedCorners(last ? 2 : 0);
    }
    // The margin below the block exists only from two tiles on, just as in the height computed by
    // viewDidLayoutSubviews; the two have to agree or the constraints conflict.
    if (last && items.size() > 1) pin(tile, Attribute::Bottom, content, Attribute::Bottom, -kMargin);
    dashboardViews_[items[i]->dashboardItemId] = tile;
    // Comes last in the loop, because the top pin above takes tileViews_.back() as the previous
    // tile.
    tileViews_.push_back(std::move(tile));
  }
  NSLayoutConstraint::activateConstraints(constraints);
  root->setNeedsLayout();
  root->layoutIfNeeded();
}

void KemRowTileHomeViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  // A layout pass can come before setupView, for instance while an override of preloadData is
  // still waiting; there is nothing to place yet.
  if (!containerView_) return;
  const CGRect bounds = view()->bounds();
  const CGFloat width = bounds.size.width;
  containerView_->setFrame(bounds);
  headerView_->setFrame({0, 0, width, kHeaderHeight});
  settingsButton_->setFrame({width - kSettingsButtonSize, kSettingsButtonTop, kSettingsButtonSize, kSettingsButtonSize});
  const CGSize logo = logoSize();
  logoImageView_->setFrame({(width - logo.width) / 2, logoTop(), logo.width, logo.height});
  // 220 - 52 / 2 = 194, so the first tile lies with 26 points on the header and 26 below it.
  const CGFloat scrollTop = kHeaderHeight - kTileHeight / 2;
  scrollView_->setFrame({0, scrollTop, width, bounds.size.height - scrollTop});
  // As high as the block of tiles and the margin below it; at least the
  // scroll view's height when the tiles are fewer.
  const CGFloat tiles = static_cast<CGFloat>(tileViews_.size()) * kTileHeight + (tileViews_.size() > 1 ? kMargin : 0);
  // Three tiles give 3 * 52 + 15 = 171, a single one 52.
  contentView_->setFrame({0, 0, width, tiles});
  scrollView_->setContentSize({width, tiles});
  // Lets the tiles take the new width in this same pass.
  contentView_->layoutIfNeeded();
}

void KemRowTileHomeViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // After a successful push this is where the guard is released, so the tiles react again once the
  // user comes back.
  isTransitioningToDashboardItem_ = false;
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(true, false);
}

void KemRowTileHomeViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  // The navigation bar is shared with the pushed screens, so it is restored for them when the home
  // goes.
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(false, false);
}

void KemRowTileHomeViewController::didSelectDashboardItem(const std::shared_ptr<KemDashboardItem>& item) {
  if (isTransitioningToDashboardItem_ || !item) return;
  // Set before the action runs, since push may clear it during that call; set afterwards, a tile
  // that opened nothing would block all the others.
  isTransitioningToDashboardItem_ = true;
  openDashboardItem(*item);
}

// On success the guard stays taken until viewWillAppear. Without a screen or a navigation
// controller the home never leaves, so it has to be released here.
void KemRowTileHomeViewController::push(const std::shared_ptr<UIViewController>& screen) {
  auto navigation = navigationController();
  if (!screen || !navigation) {
    isTransitioningToDashboardItem_ = false;
    return;
  }
  navigation->pushViewControllerAnimated(screen, true);
}

void KemRowTileHomeViewController::showSettings() { push(KemDashboardMenuViewController::settingsScene()); }

void KemRowTileHomeViewController::didPressSettingsButton() { showSettings(); }

void KemRowTileHomeViewController::showUserPropertySheet() {
  push(KemDashboardScreens::userPropertySheet());
}

void KemRowTileHomeViewController::showFolderDocumentWithFolderDocumentId(const std::string& folderDocumentId) {
  // An empty id becomes a null screen, so push releases the guard instead of opening a document
  // without an id.
  push(folderDocumentId.empty() ? nullptr : std::make_shared<ZuOrganisationDocument>(folderDocumentId));
}

void KemRowTileHomeViewController::showFolderWithFolderTypeCode(const std::string& folderTypeCode) {
  push(KemDashboardScreens::customFolder(organisation_.get(), folderTypeCode));
}

void KemRowTileHomeViewController::showFolderDocumentWithFolderTypeCodeDocumentTypeCode(
    const std::string& folderTypeCode, const std::string& documentTypeCode) {
  showFolderDocumentWithFolderDocumentId(KemDashboardMenuViewController::folderDocumentIdWithFolderTypeCodeDocumentTypeCode(
      folderTypeCode, documentTypeCode, looksInEveryFolderOfType()));
}
