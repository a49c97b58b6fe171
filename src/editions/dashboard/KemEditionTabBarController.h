#pragma once
// KemEditionTabBarController: what the editions' root tab bars share: a tab
// bar that is its own delegate inside the navigation controller of the
// edition's storyboard, styled in the edition's colours, whose tabs take
// their titles and images by the class of their screens, and which titles
// that navigation bar for the chosen tab or hides it.
//
//   class KemSolvikRootTabBarController : public KemEditionTabBarController { ... };
//
// Main loop only.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITabBarControllerDelegate.h"

class UIColor;
class UIImage;

class KemEditionTabBarController : public UITabBarController, public UITabBarControllerDelegate {
 public:
  // The tab's title and image by its screen; "" and none for a screen of
  // no tab.
  virtual std::string getTabBarItemTitleWithIndexViewController(
      std::size_t index, const std::shared_ptr<UIViewController>& screen) const = 0;
  virtual std::shared_ptr<UIImage> getTabBarItemImageWithIndexViewControllerIsSelected(
      std::size_t index, const std::shared_ptr<UIViewController>& screen, bool isSelected) const = 0;
  // The badge settings' new-item colour, inverted or not.
  static std::shared_ptr<UIColor> getBadgeBackgroundColor();
  // The tint of the tabs not chosen: a grey whose titles read on the
  // white bar.
  static std::shared_ptr<UIColor> unselectedItemColor();

 protected:
  // Delegate, bar colours with that tint of the selected item, opaque bar,
  // no back button: the first steps once the view loads.
  void setUpTabBarWithSelectedTint(std::shared_ptr<UIColor> selectedTint);
  // Sets the screens as the tabs and gives each item its title, images and
  // badge colour.
  void setTabScreens(const std::vector<std::shared_ptr<UIViewController>>& screens);
  // Titles the navigation bar for the chosen tab and shows or hides it.
  void showNavigationBarWithTitle(const std::string& title, bool hidden);
  // The profile scene of the storyboard "Main" without its menu button,
  // saving the record on close; none when the storyboard lacks it.
  static std::shared_ptr<UIViewController> makeProfileScreen();
  template <typename Screen>
  static bool is(const std::shared_ptr<UIViewController>& screen) {
    return std::dynamic_pointer_cast<Screen>(screen) != nullptr;
  }
  // The unselected or the selected one of two named images.
  static std::shared_ptr<UIImage> image(const char* unselected, const char* selected, bool isSelected);
};
