/*
 * Builds a screen of two tabs, both of the same list class: the first reads the organisation's
 * vacancy folder, the second is handed the archived documents. The constructor takes the selected
 * organisation and builds the tabs at once, so an organisation set later has no effect on them
 * until setTabBarItems runs again. viewDidLoad makes the controller its own delegate, and through
 * that a tap on a tab changes the title and buttons of the navigation item. Each appearance gives
 * the second tab a new list from the archive.
 */
#include "editions/common/ZuVamoVacancyTabBarController.h"

#include <vector>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/ZuDocumentManager.h"
#include "editions/dashboard/KemEditionTabBarController.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr const char* kVacanciesTitle = "VamoVacancies";
constexpr const char* kFavouritesTitle = "VamoFavoriteVacancies";

// Gives null when there is no lokari yet, so each caller has to test the result before using it.
std::shared_ptr<ZuLokari> madeRoot() { return ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr; }

// A fresh copy of the archive, so that the list may change its own.
ZuOrganisationNews::Documents archivedDocuments() {
  auto lokari = madeRoot();
  auto documents = lokari ? lokari->getDocumentManager() : nullptr;
  return documents ? documents->getArchivedDocuments() : ZuOrganisationNews::Documents{};
}

}  // namespace

ZuVamoVacancyTabBarController::ZuVamoVacancyTabBarController() {
  // The lists begin below the navigation bar, not behind it.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  navigationItem()->setTitle(ZuVapraSettings::localizedString(kVacanciesTitle));
  tabBar()->setBarTintColor(KemColor::defaultItemBackgroundColor());
  tabBar()->setTintColor(KemColor::blackTextColor());
  tabBar()->setTranslucent(false);
  // The item foreground is the selected tabs' black in every edition, which
  // would hide the choice: the unselected tabs read in the editions' grey.
  tabBar()->setUnselectedItemTintColor(KemEditionTabBarController::unselectedItemColor());
  organisation_ = ZuVariables::getSelectedOrganisation();
  // Comes after organisation_ is set, because the folder id of the vacancies is looked up through
  // it.
  setTabBarItems();
}

void ZuVamoVacancyTabBarController::viewDidLoad() {
  UITabBarController::viewDidLoad();
  // shared_from_this needs a shared_ptr that already owns the controller, which does not exist
  // during construction, so the delegate is set here.
  setDelegate(std::static_pointer_cast<ZuVamoVacancyTabBarController>(shared_from_this()));
}

void ZuVamoVacancyTabBarController::setTabBarItems() {
  // Without an organisation the id stays empty, and the favourites then get no folder info further
  // down.
  const std::string folderId =
      organisation_ ? organisation_->getCustomFolderIdWithFolderTypeCode("Vacatures") : std::string();
  auto vacancies = std::make_shared<ZuOrganisationNews>(folderId, ZuVapraSettings::localizedString(kVacanciesTitle));
  if (ZuVapraSettings::hasVacancyTagFilter()) vacancies->setDocumentTagsDocumentTypeCode("Vacancy");
  vacancies->setDisableDocumentCache(true);

  const std::string favouritesTitle = ZuVapraSettings::localizedString(kFavouritesTitle);
  auto favourites = std::make_shared<ZuOrganisationNews>(std::string(), favouritesTitle);
  favourites->setTitle(favouritesTitle);
  favourites->setDocumentsOnly(true);
  favourites->setIsArchive(true);
  favourites->setNoItemsDescription(ZuVapraSettings::localizedString("VamoFavoriteVacanciesEmpty"));
  favourites->setDocuments(archivedDocuments());
  auto lokari = madeRoot();
  auto folders = lokari ? lokari->getFolderDocumentManager() : nullptr;
  if (folders && !folderId.empty()) favourites->setCurrentFolderInfo(folders->getFolderInfoForFolderWithId(folderId));

  // The order counts: index 0 is the vacancies and index 1 the favourites for the title and image
  // lookups and for viewWillAppear. The controllers go in before the loop, which labels the tab
  // bar's items in place.
  setViewControllers({vacancies, favourites});
  const auto& items = tabBar()->items();
  for (std::size_t index = 0; index < items.size(); ++index) {
    items[index]->title = getTabBarItemTitleWithIndex(index);
    items[index]->image = getTabBarItemImageWithIndex(index);
    items[index]->selectedImage = items[index]->image;
  }
  tabBar()->updateItems();
}

std::string ZuVamoVacancyTabBarController::getTabBarItemTitleWithIndex(std::size_t index) {
  if (index == 0) return ZuVapraSettings::localizedString(kVacanciesTitle);
  if (index == 1) return ZuVapraSettings::localizedString(kFavouritesTitle);
  return "";
}

std::shared_ptr<UIImage> ZuVamoVacancyTabBarController::getTabBarItemImageWithIndex(std::size_t index) {
  if (index == 0) return UIImage::imageNamed("tabbar-favoriet");
  if (index == 1) return UIImage::imageNamed("tabbar-vacature");
  return nullptr;
}

void ZuVamoVacancyTabBarController::viewWillAppear(bool animated) {
  UITabBarController::viewWillAppear(animated);
  // Index 1 is read next, which would be out of range with fewer than two tabs.
  if (viewControllers().size() < 2) return;
  auto favourites = std::dynamic_pointer_cast<ZuOrganisationNews>(viewControllers()[1]);
  if (!favourites) return;
  favourites->setDocuments(archivedDocuments());
  // A list not loaded yet reads its documents when it first shows.
  if (favourites->isViewLoaded()) favourites->viewWillAppear(true);
}

void ZuVamoVacancyTabBarController::tabBarControllerDidSelectViewController(
    UITabBarController&, const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  // The vacancies list titles only its navigation item: the tab's title
  // stands for it, so that the bar and the next screen's back button keep it.
  std::string title = screen->title().value_or("");
  // Back on the vacancies, for instance, the list's own title is empty, selectedIndex() is 0, and
  // the bar reads the localised "VamoVacancies".
  if (title.empty()) title = getTabBarItemTitleWithIndex(selectedIndex());
  navigationItem()->setTitle(title);
  // The tabs are told apart by their localised titles, so the two texts must differ. Only the
  // favourites go on: they drop the right-hand buttons the vacancies had put there, and their list
  // runs viewWillAppear again.
  if (title == ZuVapraSettings::localizedString(kVacanciesTitle)) return;
  navigationItem()->setRightBarButtonItems({});
  screen->viewWillAppear(true);
}
