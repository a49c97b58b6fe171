#pragma once
// KemOrganisationRootTabBarController: the first screen of the editions
// that open on their dashboard menu, the organisation's home document and
// the settings (Welmar, Merivo, Gorlo). The members differ in the menu,
// the tint of the selected items and the texts and image of the home and
// settings tabs; a tab's title and image go by its index.
//
//   class KemWelmarRootTabBarController final
//       : public KemOrganisationMenuRootTabBarController<KemWelmarMenuViewController> { ... };
//
// The tabs are built once, when the view loads. Main loop only.

#include <cstdint>
#include <memory>
#include <string>

#include "editions/dashboard/KemEditionTabBarController.h"

class KemOrganisationRootTabBarController : public KemEditionTabBarController {
 public:
  // What a member names.
  struct Member {
    std::shared_ptr<UIColor> (*selectedTint)();
    const char* homeTitleKey;      // the home tab's and its navigation title
    const char* homeImageName;     // selected or not
    const char* settingsTabKey;    // the settings tab's title
    const char* settingsTitleKey;  // the navigation title on the settings tab
  };

  void viewDidLoad() override;

  void setTabBarItems();
  // "" and none for an index of no tab.
  std::string getTabBarItemTitleWithIndex(std::int64_t index) const;
  std::shared_ptr<UIImage> getTabBarItemImageWithIndexIsSelected(std::int64_t index, bool isSelected) const;
  std::string getTabBarItemTitleWithIndexViewController(std::size_t index,
                                                        const std::shared_ptr<UIViewController>& screen) const override;
  std::shared_ptr<UIImage> getTabBarItemImageWithIndexViewControllerIsSelected(
      std::size_t index, const std::shared_ptr<UIViewController>& screen, bool isSelected) const override;

  void tabBarControllerDidSelectViewController(UITabBarController& tabBarController,
                                               const std::shared_ptr<UIViewController>& screen) override;

 protected:
  explicit KemOrganisationRootTabBarController(Member member) : member_(member) {}
  // The edition's menu, new, and whether a screen is one.
  virtual std::shared_ptr<UIViewController> makeMenu() const = 0;
  virtual bool isMenu(const std::shared_ptr<UIViewController>& screen) const = 0;

 private:
  Member member_;
};

// The member whose menu is a new screen of that class.
template <typename Menu>
class KemOrganisationMenuRootTabBarController : public KemOrganisationRootTabBarController {
 protected:
  using KemOrganisationRootTabBarController::KemOrganisationRootTabBarController;
  std::shared_ptr<UIViewController> makeMenu() const override { return std::make_shared<Menu>(); }
  bool isMenu(const std::shared_ptr<UIViewController>& screen) const override { return is<Menu>(screen); }
};
