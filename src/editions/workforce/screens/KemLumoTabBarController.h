#pragma once
// KemLumoTabBarController: the workforce edition's first screen, inside a
// navigation stack: five tabs (my schedule, general schedule, time
// registration, chat overview and the "more" menu), only the first with an
// image, on a black bar. Loading it takes the workforce data layer, whose
// first making starts the search for the settings documents.
//
//   auto shell = std::make_shared<KemLumoTabBarController>();
//   auto navigation = std::make_shared<UINavigationController>(shell);
//
// Main loop only.

#include <memory>

#include "platform/uikit/UITabBarController.h"

class KemLumoLibraryManager;

class KemLumoTabBarController : public UITabBarController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void setupView();
  void loadViewControllers();

  const std::shared_ptr<KemLumoLibraryManager>& libraryManager() const { return libraryManager_; }

 private:
  std::shared_ptr<KemLumoLibraryManager> libraryManager_;
};
