/*
 * Supplies the eight tiles of the Brisko menu and the list configurations behind the two tiles
 * that are its own, strip cards (1) and participants (6).
 */
#include "editions/training/KemBriskoMenuViewController.h"

#include "settings/ZuVapraSettings.h"

KemBriskoMenuViewController::Items KemBriskoMenuViewController::getDefaultDashboardItems() const {
  // The first value is the type by which a selected tile is told apart, so a tile can be moved but
  // not renumbered freely.
  return dashboardItems(
      {{0, ZuVapraSettings::localizedString("SideMenuRowTrainings"), "icon-training-presentation-white"},
       {1, ZuVapraSettings::localizedString("SideMenuRowStripCard"), "icon-stempel-white"},
       {2, ZuVapraSettings::localizedString("SideMenuRowCalendar"), "ic_today_216pixels"},
       {3, ZuVapraSettings::localizedString("SideMenuRowPhotos"), "baseline_image_black_24pt"},
       {4, ZuVapraSettings::localizedString("SideMenuRowContact"), "ic_email_216pixels"},
       {5, ZuVapraSettings::localizedString("SideMenuRowMessages"), "baseline_notifications_black_24pt"},
       {6, ZuVapraSettings::localizedString("SideMenuRowParticipants"), "ic_supervisor_216pixels"},
       {7, ZuVapraSettings::localizedString("SideMenuRowFAQ"), "ic_help_216pixels"}});
}

KemTrainingListConfigs::Config KemBriskoMenuViewController::getEditionTileConfig(std::int64_t type) const {
  // Any type but 1 gets the participants, so a further tile of the edition needs its own case
  // here.
  return type == 1 ? listConfigs().getStripCardsConfig() : listConfigs().getParticipantsConfig();
}
