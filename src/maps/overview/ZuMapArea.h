#pragma once
// ZuMapArea: the area whose places the map and its search ask for: the
// bundle's "MapArea" ("MinLatitude", "MinLongitude", "MaxLatitude",
// "MaxLongitude", read at single precision, a missing number as 0), else
// the Netherlands.
//
//   ZuMapArea::obtainLocationMessagesFromStore(store);   // the answer reaches the store's handlers

#include <memory>

#include "library/MapCoordinate.h"

class ZuLocationMessageManager;

struct ZuMapArea {
  static constexpr double kDefaultMinimumLatitude = 50.7;
  static constexpr double kDefaultMinimumLongitude = 2.8;
  static constexpr double kDefaultMaximumLatitude = 53.8;
  static constexpr double kDefaultMaximumLongitude = 7.5;

  static ZuMapArea fromBundle();
  // Asks the store for the places of the bundle's area; nothing without a store.
  static void obtainLocationMessagesFromStore(const std::shared_ptr<ZuLocationMessageManager>& store);

  MapCoordinate minimum;
  MapCoordinate maximum;
};
