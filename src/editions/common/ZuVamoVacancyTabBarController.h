#pragma once
// ZuVamoVacancyTabBarController: the organisation's vacancies in two tabs:
// all vacancies of its "Vacatures" custom folder (with a tag filter unless
// the bundle turns it off), and the user's favourites, which are the
// documents the user keeps in the document store's archive. The Calvio menu
// and the Vamo home push a new one; it reads the selected organisation
// itself, and the favourites again each time it comes on screen.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuVamoVacancyTabBarController>(), true);
//
// Main loop only.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITabBarControllerDelegate.h"

class UIImage;
class ZuOrganisation;

class ZuVamoVacancyTabBarController : public UITabBarController, public UITabBarControllerDelegate {
 public:
  ZuVamoVacancyTabBarController();

  const std::shared_ptr<ZuOrganisation>& organisation() const { return organisation_; }
  void setOrganisation(std::shared_ptr<ZuOrganisation> organisation) { organisation_ = std::move(organisation); }

  // Makes the two tabs and titles their items.
  void setTabBarItems();
  // "VamoVacancies", "VamoFavoriteVacancies" (localised); "" for another index.
  static std::string getTabBarItemTitleWithIndex(std::size_t index);
  // "tabbar-favoriet" for the vacancies, "tabbar-vacature" for the
  // favourites; none for another index.
  static std::shared_ptr<UIImage> getTabBarItemImageWithIndex(std::size_t index);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void tabBarControllerDidSelectViewController(UITabBarController& tabBarController,
                                               const std::shared_ptr<UIViewController>& screen) override;

 private:
  std::shared_ptr<ZuOrganisation> organisation_;
};
