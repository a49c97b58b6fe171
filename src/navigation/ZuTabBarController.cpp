/*
 * Turns the configured tab items into screens in three stages that run one after another:
 * loadTabBarConfig looks up the documents of the document tabs, loadUserRecordsOfPropertySheets
 * adds the user's records, and loadViewControllers builds the tabs. The first two write the ids
 * they find into the shared item objects, where the last stage reads them. Afterwards the delegate
 * methods match a tapped screen to its item by position, so the list of available items has to
 * stay parallel to the list of screens.
 */
#include "navigation/ZuTabBarController.h"

#include <algorithm>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentCodeLookup.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UINavigationItem.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuUserDocumentObject.h"
#include "settings/ZuVapraSettings.h"
#include "settings/ZuVapraTabBar.h"
#include "ui/ZuSearchToggling.h"
#include "ui/ZuViewController.h"

void ZuTabBarController::viewDidLoad() {
  setDelegate(std::static_pointer_cast<ZuTabBarController>(shared_from_this()));
  // Read before the configuration is loaded, because folder ids are resolved through this member.
  // Without a selected organisation it is null and no folder is found.
  organisation_ = ZuVariables::getSelectedOrganisation();
  setupView();
  loadTabBarConfig();
}

CGSize ZuTabBarController::logoSizeForImageSize(CGSize imageSize) {
  // A height of zero or less would make the division below meaningless, so such a size is returned
  // as it is, like one that already fits.
  if (imageSize.height <= 0 || imageSize.height == kLogoHeight) return imageSize;
  // Width scales by the same factor as height: 100 by 44 becomes 100 * 22 / 44 = 50 by 22. Small
  // logos grow too, so 30 by 11 becomes 60 by 22.
  return {imageSize.width * kLogoHeight / imageSize.height, kLogoHeight};
}

void ZuTabBarController::setupView() {
  navigationItem()->setHidesBackButton(true);
  // No side menu leads to the account here: the bar's left side, which has
  // no back button, does.
  auto settings = std::make_shared<UIBarButtonItem>(ZuVapraSettings::localizedString("SideMenuRowSettings"),
                                                    UIBarButtonItemStyle::Plain);
  settings->setTargetAction(std::static_pointer_cast<ZuTabBarController>(shared_from_this()),
                            &ZuTabBarController::showSettings);
  navigationItem()->setLeftBarButtonItem(settings);
  tabBar()->setBarTintColor(UIColor::colorFromHex("f6f6f6"));
  tabBar()->setTintColor(UIColor::blackColor());
  tabBar()->updateItems();
  auto logoName = ZuVapraSettings::getNavigationBarLogoImageName();
  auto logo = logoName && !logoName->empty() ? UIImage::imageNamed(*logoName) : nullptr;
  // With no logo the title view stays unset, which is what lets showTitleOfSelectedTab write a
  // text title.
  if (!logo) return;
  const CGSize size = logoSizeForImageSize(logo->size());
  auto imageView = std::make_shared<UIImageView>(logo);
  imageView->setFrame({0, 0, size.width, size.height});
  auto titleView = std::make_shared<UIView>(CGRect{0, 0, size.width, size.height});
  titleView->addSubview(imageView);
  navigationItem()->setTitleView(titleView);
}

void ZuTabBarController::showSettings() {
  auto navigation = navigationController();
  // Outside a navigation stack there is nothing to push on, so the tap has no effect.
  if (!navigation) return;
  auto settings = std::dynamic_pointer_cast<ZuViewController>(
      UIStoryboard::instantiateViewControllerOfStoryboardWithNameIdentifier("Main", "SBDefaultSettings"));
  if (!settings) return;
  // Set before the push, so the screen already knows it when it appears.
  settings->setHideMenuButton(true);
  navigation->pushViewControllerAnimated(settings, true);
}

std::vector<std::string> ZuTabBarController::getFolderIdsWithFolderTypeCodes(
    const std::vector<std::string>& folderTypeCodes) const {
  std::vector<std::string> ids;
  if (!organisation_) return ids;
  for (const auto& code : folderTypeCodes) {
    // Codes without a folder id are left out, so the result can be shorter than the input and its
    // positions do not match the codes.
    if (auto id = organisation_->getCustomFolderIdWithFolderTypeCode(code); !id.empty()) ids.push_back(std::move(id));
  }
  return ids;
}

void ZuTabBarController::loadTabBarConfig() {
  vapraTabBar_ = ZuVapraSettings::getTabBar();
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto documents = root ? root->getDocumentManager() : nullptr;
  auto folders = root ? root->getFolderDocumentManager() : nullptr;
  std::vector<std::shared_ptr<ZuVapraTabBarItem>> documentItems;
  // Without a configuration the loop runs over an empty list, and the later stages end with no
  // tabs. The items are shared pointers, so ids written to them below are seen by
  // loadViewControllers.
  for (const auto& item : vapraTabBar_ ? vapraTabBar_->tabBarItems : std::vector<std::shared_ptr<ZuVapraTabBarItem>>{}) {
    if (item && item->action == 2) documentItems.push_back(item);
  }
  // Each document tab's document, fetched when the store does not hold it
  // yet (a folder whose documents no screen has shown), before the tabs.
  auto pending = std::make_shared<std::size_t>(documentItems.size());
  // Shared by the callbacks, like the counter, because they can run after this method has
  // returned.
  auto propertySheetIds = std::make_shared<std::vector<std::string>>();
  // The callbacks hold the controller weakly, so a pending lookup does not keep a closed tab bar
  // alive.
  std::weak_ptr<ZuTabBarController> weak = std::static_pointer_cast<ZuTabBarController>(shared_from_this());
  // With no lookup to wait for, no callback would ever start the next stage, so it is started
  // here.
  if (documentItems.empty()) return loadUserRecordsOfPropertySheets({});
  for (const auto& item : documentItems) {
    auto folderIds = getFolderIdsWithFolderTypeCodes({item->folderTypeCode.value_or("")});
    // The counter already holds the full number of lookups, so a callback that runs at once cannot
    // bring it to zero too early. With two document tabs it goes from 2 to 1 to 0, and only the
    // second answer moves on.
    ZuDocumentCodeLookup::findDocumentWithDocumentCodeFolderIdOnFound(
        documents, folders, item->documentCode.value_or(""), folderIds.empty() ? "" : folderIds.front(),
        [weak, item, pending, propertySheetIds](const std::shared_ptr<ZuDocument>& document) {
          auto self = weak.lock();
          if (!self) return;
          if (document) {
            item->folderDocumentId = document->folderDocumentId();
            if (document->documentTypeCode() == "UserPropertySheet") {
              propertySheetIds->push_back(document->folderDocumentId());
            }
          }
          // Counted down for a null document as well: a tab whose document is not found must not
          // hold back the others. This relies on one callback for each lookup.
          if (--*pending == 0) self->loadUserRecordsOfPropertySheets(*propertySheetIds);
        });
  }
}

void ZuTabBarController::loadUserRecordsOfPropertySheets(const std::vector<std::string>& propertySheetIds) {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto records = root ? root->getFolderDocumentObjectManager() : nullptr;
  // Without property sheets or a record manager the record stage is skipped, and the tabs are
  // built directly.
  if (propertySheetIds.empty() || !records) return loadViewControllers();
  std::weak_ptr<ZuTabBarController> weak = std::static_pointer_cast<ZuTabBarController>(shared_from_this());
  records->obtainUserDocumentObjectsWithFolderDocumentIdsOnObtainedUserDocumentObjects(
      propertySheetIds, [weak](const auto& userRecords, const auto& error) {
        auto self = weak.lock();
        if (!self) return;
        // An error only costs the records: the tabs are still built below, and the property sheets
        // open without one.
        if (!error && userRecords && self->vapraTabBar_) {
          for (const auto& record : *userRecords) {
            for (const auto& item : self->vapraTabBar_->tabBarItems) {
              // The inner loop does not stop at the first match, so two tabs on the same sheet
              // both get the record.
              if (record && item && item->folderDocumentId == record->folderDocumentId()) {
                item->folderDocumentObjectId = record->folderDocumentObjectId();
              }
            }
          }
        }
        self->loadViewControllers();
      });
}

void ZuTabBarController::loadViewControllers() {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  std::vector<std::shared_ptr<UIViewController>> screens;
  // Cleared here and refilled together with the screens, so that index i means the same tab in
  // both.
  availableTabBarItems_.clear();
  for (const auto& item : vapraTabBar_ ? vapraTabBar_->tabBarItems : std::vector<std::shared_ptr<ZuVapraTabBarItem>>{}) {
    if (!item) continue;
    const std::string title = ZuVapraSettings::localizedString(item->title.value_or(""));
    std::shared_ptr<UIViewController> screen;
    if (item->action == 0 || item->action == 1) {
      auto folderIds = getFolderIdsWithFolderTypeCodes(
          item->action == 0 ? item->folderTypeCodes : std::vector<std::string>{item->folderTypeCode.value_or("")});
      // Action 0 passes the whole list of folder ids, while action 1 below passes a single id.
      // Either one gets no screen when no folder was found.
      if (item->action == 0 && !folderIds.empty()) screen = std::make_shared<ZuOrganisationNews>(folderIds, title);
      if (item->action == 1 && !folderIds.empty()) {
        screen = std::make_shared<ZuOrganisationNews>(folderIds.front(), title);
      }
    } else if (item->action == 2 && item->folderDocumentId && !item->folderDocumentId->empty()) {
      auto style = ZuStatic::getDocumentViewerStyle();
      // Only an item that received a record in the second stage gets the record id and the grey
      // background.
      if (item->folderDocumentObjectId && !item->folderDocumentObjectId->empty()) {
        style->setFolderDocumentObjectId(*item->folderDocumentObjectId);
        style->setBackgroundColor(UIColor::colorFromHex("f4f4f4"));
      }
      screen = std::make_shared<ZuDocumentViewController>(*item->folderDocumentId, title, true, true, style,
                                                          root ? root->getDocumentManager() : nullptr);
    } else if (item->action == 3) {
      // An empty screen that only gives the search item a tab to tap; the delegate refuses to
      // select it.
      screen = std::make_shared<UIViewController>();
    }
    // Skips the item in both lists at once, which keeps them parallel. Unknown actions end up here
    // too.
    if (!screen) continue;
    availableTabBarItems_.push_back(item);
    screens.push_back(std::move(screen));
  }
  setViewControllers(std::move(screens));
  // Runs after the screens are set, since it labels the tab bar's items by position. Both sizes
  // bound the loop, so neither list is read past its end.
  for (std::size_t i = 0; i < availableTabBarItems_.size() && i < tabBar()->items().size(); ++i) {
    const auto& item = availableTabBarItems_[i];
    auto& tab = *tabBar()->items()[i];
    tab.title = ZuVapraSettings::localizedString(item->title.value_or(""));
    tab.image = item->icon;
    tab.selectedImage = item->icon;
  }
  tabBar()->updateItems();
  showTitleOfSelectedTab();
}

void ZuTabBarController::showTitleOfSelectedTab() {
  // A logo takes precedence over the text. The range check covers an empty tab bar, where index 0
  // has no item.
  if (navigationItem()->titleView() || selectedTabBarItemIndex_ >= availableTabBarItems_.size()) return;
  navigationItem()->setTitle(
      ZuVapraSettings::localizedString(availableTabBarItems_[selectedTabBarItemIndex_]->title.value_or("")));
}

bool ZuTabBarController::tabBarControllerShouldSelectViewController(UITabBarController&,
                                                                    const std::shared_ptr<UIViewController>& screen) {
  const auto& screens = viewControllers();
  auto it = std::find(screens.begin(), screens.end(), screen);
  const auto index = static_cast<std::size_t>(it - screens.begin());
  // A screen that is not among the tabs gives an index equal to the number of screens, which is
  // refused here before the item list is read.
  if (index >= availableTabBarItems_.size()) return false;
  if (availableTabBarItems_[index]->action == 3) {
    // The search goes to the tab on screen, not to the tapped one. If that screen cannot toggle a
    // search, the tap does nothing.
    auto current = selectedTabBarItemIndex_ < screens.size() ? screens[selectedTabBarItemIndex_] : nullptr;
    if (auto searchable = std::dynamic_pointer_cast<ZuSearchToggling>(current)) searchable->toggleSearch();
    return false;
  }
  // Reached only when the tab really changes, so a tap on search leaves the current screen's
  // right-hand buttons in place.
  navigationItem()->setRightBarButtonItems({});
  return true;
}

void ZuTabBarController::tabBarControllerDidSelectViewController(UITabBarController&,
                                                                 const std::shared_ptr<UIViewController>& screen) {
  const auto& screens = viewControllers();
  // Stored for the title and for finding the screen a later search tap applies to.
  selectedTabBarItemIndex_ = static_cast<std::size_t>(std::find(screens.begin(), screens.end(), screen) - screens.begin());
  showTitleOfSelectedTab();
}
