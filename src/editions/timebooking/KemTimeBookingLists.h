#pragma once
// KemTimeBookingLists: the seven list operations that the Pendra and Astrel
// menu and the Quenta home share, each a new configuration built by the
// screen's own KemTimeBookingListConfigs (its placeholders and secondary
// colour).
//
//   class KemQuentaHomeViewController : public KemRowTileHomeViewController, public KemTimeBookingLists { ... };

#include <cstdint>

#include "editions/timebooking/KemTimeBookingListConfigs.h"

class KemTimeBookingLists {
 public:
  using Config = KemTimeBookingListConfigs::Config;

  // The tiles' types, one numbering for the menu and the home.
  enum Tile : std::int64_t {
    kTimeTile = 0,
    kCostTile = 1,
    kQuestionsTile = 3,
    kRelationsTile = 4,
    kSettingsTile = 5,
    kBookingOverviewTile = 6,
  };

  virtual ~KemTimeBookingLists() = default;

  Config getTimeBookingsConfig() const { return listConfigs().getTimeBookingsConfig(); }
  Config getTimeBookingLinesConfig() const { return listConfigs().getTimeBookingLinesConfig(); }
  Config getDeclarationBookingsConfig() const { return listConfigs().getDeclarationBookingsConfig(); }
  Config getDeclarationBookingLinesConfig() const { return listConfigs().getDeclarationBookingLinesConfig(); }
  Config getDeclarationBookingLineAttachmentsConfig() const {
    return listConfigs().getDeclarationBookingLineAttachmentsConfig();
  }
  Config getRelationsConfig() const { return listConfigs().getRelationsConfig(); }
  Config getRelationConfig() const { return listConfigs().getRelationConfig(); }

 protected:
  virtual KemTimeBookingListConfigs listConfigs() const = 0;
};
