/*
 * Shows settings documents below a row of filter entries. The base class drives the flow:
 * companyTabItems() supplies the entries, and didSelectTab() turns a picked one into a folder
 * document id and fills documentView_ with a new ZuDocumentViewer for it. loadView() has to create
 * documentView_ before that, since picks and layout passes use it without a null check. shownTab_
 * remembers the current entry so that a layout pass can build its viewer again without another
 * tap.
 */
#include "editions/workforce/screens/KemLumoSettingsViewController.h"

#include "app/ZuStatic.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "editions/workforce/KemLumoLibraryManager.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/ZuVapraSettings.h"

void KemLumoSettingsViewController::loadView() {
  KemLumoCompanyFilterViewController::loadView();
  view()->setBackgroundColor(UIColor::whiteColor());
  documentView_ = std::make_shared<UIView>();
  view()->addSubview(documentView_);
  // Otherwise UIKit would turn the view's frame into constraints of its own, which would conflict
  // with the four edges below.
  documentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  auto root = view();
  // Constraints can only be activated between views of one hierarchy, so documentView_ is added to
  // the root first. Its top hangs on the bottom of the filter background, so the area gives way
  // when the filter's height changes.
  NSLayoutConstraint::activateConstraints(
      {NSLayoutConstraint::constraintWithItem(documentView_, NSLayoutAttribute::Top,
                                              companyFilterBackgroundView().get(), NSLayoutAttribute::Bottom),
       NSLayoutConstraint::constraintWithItem(documentView_, NSLayoutAttribute::Left, root.get(),
                                              NSLayoutAttribute::Left),
       NSLayoutConstraint::constraintWithItem(documentView_, NSLayoutAttribute::Right, root.get(),
                                              NSLayoutAttribute::Right),
       NSLayoutConstraint::constraintWithItem(documentView_, NSLayoutAttribute::Bottom, root.get(),
                                              NSLayoutAttribute::Bottom)});
}

void KemLumoSettingsViewController::viewDidLoad() {
  KemLumoCompanyFilterViewController::viewDidLoad();
  setIsCompanyFilterViewVisible(true);
  // The filter reports its first entry while it is made: the general settings show.
  setCompanyFilterView();
}

void KemLumoSettingsViewController::viewWillAppear(bool animated) {
  // The controller can also be shown without a navigation controller, so the pointer is checked.
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(false, false);
  KemLumoCompanyFilterViewController::viewWillAppear(animated);
  navigationItem()->setTitle(ZuVapraSettings::localizedString("LumoTitleNavigationSettings"));
  hideNavigationBarBottomBorder();
  setCompanyFilterToggle();
  // The viewer is a subview and not a child controller, so the appearance call is passed on by
  // hand. It is null until a first entry has been picked.
  if (documentViewer_) documentViewer_->viewWillAppear();
}

void KemLumoSettingsViewController::viewDidLayoutSubviews() {
  KemLumoCompanyFilterViewController::viewDidLayoutSubviews();
  // The first pick comes before the screen has its size: the viewer lays the
  // document out at the size it is made with, so it is made again at the area's.
  const CGSize area = documentView_->bounds().size;
  if (documentViewer_ && shownTab_ && area.width > 0 &&
      (documentViewerSize_.width != area.width || documentViewerSize_.height != area.height)) {
    didSelectTab(*shownTab_);
  }
}

// Order matters here: the first entry is the one that shows on opening. Both settings entries have
// type 1, which tells didSelectTab() that their id is itself a folder document id. An id the
// library manager can't supply becomes an empty string, and the entry is still listed.
KemLumoCompanyFilter::Items KemLumoSettingsViewController::companyTabItems() const {
  KemLumoCompanyFilter::Items items = {
      KemLumoCompanyFilterTabItem::tabItemWithTabItemIdTabItemCodeTabItemNameTabItemType(
          KemLumoLibraryManager::getGeneralSettingsFolderDocumentId().value_or(""), "GeneralSettings",
          ZuVapraSettings::localizedString("LumoTitleDocumentGeneralSettings"), 1),
      KemLumoCompanyFilterTabItem::tabItemWithTabItemIdTabItemCodeTabItemNameTabItemType(
          KemLumoLibraryManager::getActivationSettingsFolderDocumentId().value_or(""), "ActivationSettings",
          ZuVapraSettings::localizedString("LumoTitleDocumentActivationSettings"), 1)};
  for (auto& company : placeholderCompanyTabItems()) items.push_back(company);
  return items;
}

void KemLumoSettingsViewController::didSelectTab(const KemLumoCompanyFilterTabItem& picked) {
  // A copy: the entry may be the one kept below, which is replaced.
  const KemLumoCompanyFilterTabItem item = picked;
  if (documentViewer_) {
    documentViewer_->reset();
    // The list is copied because removing a subview changes the parent's own list during the loop.
    const auto shown = documentView_->subviews();
    for (const auto& subview : shown) subview->removeFromSuperview();
  }
  shownTab_ = std::make_shared<KemLumoCompanyFilterTabItem>(item);
  // An entry of type 1 shows the document of its own id. With any other type the entry's id is
  // ignored and the organisation settings are used, so two such entries with ids 7 and 8 lead to
  // the same document.
  shownFolderDocumentId_ = item.tabItemType == 1
                               ? item.tabItemId
                               : KemLumoLibraryManager::getOrganisationSettingsFolderDocumentId().value_or("");
  ZuSystemLog::write("[KemLumoSettingsViewController] Showing tab " + item.tabItemName + " with FolderDocumentId " +
                     shownFolderDocumentId_);
  // The frame takes the area's size at this moment, which can still be zero on the first pick.
  // shared_from_this() needs a shared_ptr that already owns this controller, so a pick must not
  // happen in a constructor or on a stack object.
  documentViewer_ = ZuDocumentViewer::
      initWithFrameFolderDocumentIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
          {0, 0, documentView_->width(), documentView_->height()}, shownFolderDocumentId_, {}, true, true, false,
          shared_from_this(), ZuStatic::getDocumentViewerStyle());
  documentView_->addSubview(documentViewer_);
}
