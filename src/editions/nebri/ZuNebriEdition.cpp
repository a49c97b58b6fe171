/*
 * Describes an edition rooted at ZuNebriWelcome, with a callback that registers the settings scene
 * and the segues leading from the welcome to the menu and from the side menu to the settings. The
 * storyboard is untouched until that callback runs, and the settings screen with its localized
 * title is made when the scene's factory is called. Neither lambda captures anything, so both can
 * outlive this function.
 */
#include "editions/nebri/ZuNebriEdition.h"

#include "editions/nebri/ZuNebriSettings.h"
#include "editions/nebri/ZuNebriWelcome.h"
#include "platform/uikit/UIStoryboard.h"
#include "settings/ZuVapraSettings.h"

ZuEdition ZuNebriEdition::edition() {
  auto nebri = ZuEdition::named<ZuNebriWelcome>("Nebri", "ZuNebriWelcome");
  nebri.addScenes = [](UIStoryboard& storyboard) {
    storyboard.addSceneWithIdentifier("ZuNebriSettings", [] {
      auto settings = std::make_shared<ZuNebriSettings>();
      settings->setTitle(ZuVapraSettings::localizedString("SideMenuRowSettings"));
      return settings;
    });
    storyboard.addSegue("ZuNebriWelcome", ZuNebriWelcome::kGoSegue, "ZuSlidingMenu", UIStoryboardSegueKind::Show);
    storyboard.addSegue("ZuSideMenu", "toSettingsNBX", "ZuNebriSettings", UIStoryboardSegueKind::SlidingTop);
  };
  return nebri;
}
