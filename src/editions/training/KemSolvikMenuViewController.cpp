/*
 * Supplies the eight tiles of the Solvik menu and the list configurations behind the two tiles
 * that are its own, the dog-walking service (1) and the dogs (6).
 */
#include "editions/training/KemSolvikMenuViewController.h"

#include "settings/ZuVapraSettings.h"

KemSolvikMenuViewController::Items KemSolvikMenuViewController::getDefaultDashboardItems() const {
  // Types 1 and 6 are the numbers getEditionTileConfig is written for; changing them here means
  // changing the choice there.
  return dashboardItems(
      {{0, ZuVapraSettings::localizedString("SideMenuRowTrainings"), "icon-solvik-whistle"},
       {1, ZuVapraSettings::localizedString("SideMenuRowDogWalkService"), "icon-solvik-dog-walking"},
       {2, ZuVapraSettings::localizedString("SideMenuRowCalendar"), "ic_today_216pixels"},
       {3, ZuVapraSettings::localizedString("SideMenuRowPhotos"), "baseline_image_black_24pt"},
       {4, ZuVapraSettings::localizedString("SideMenuRowContact"), "ic_email_216pixels"},
       {5, ZuVapraSettings::localizedString("SideMenuRowMessages"), "baseline_notifications_black_24pt"},
       {6, ZuVapraSettings::localizedString("SideMenuRowDogs"), "baseline_pets_black_24pt"},
       {7, ZuVapraSettings::localizedString("SideMenuRowFAQ"), "ic_help_216pixels"}});
}

KemTrainingListConfigs::Config KemSolvikMenuViewController::getEditionTileConfig(std::int64_t type) const {
  // Any type but 1 gets the dogs, so a further tile of the edition needs its own case here.
  return type == 1 ? listConfigs().getDogWalkingServiceConfig() : listConfigs().getDogsConfig();
}
