#pragma once
// ZuDocumentMapUnit: a map element on a document page: the map's frame,
// 16:9 and as wide as the element may be, with the marker the shown
// record's values place (the element names the codes of its latitude and
// longitude) and the element's location description, its text commands
// replaced.
//
//   auto unit = ZuDocumentMapUnit::unitWithElementContextWidthPropertyValues(*element, *screen, 320, values);
//
// Main thread only.

#include <memory>
#include <vector>

#include "documents/screen/ZuDocumentElementUnit.h"

class ZuDocumentMapView;
class ZuFolderDocumentObjectPropertyValue;

class ZuDocumentMapUnit : public ZuDocumentElementUnit {
 public:
  using PropertyValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;

  static std::shared_ptr<ZuDocumentMapUnit> unitWithElementContextWidthPropertyValues(const ZuDocumentElement& element,
                                                                                      ZuDocumentUnitContext& context,
                                                                                      CGFloat width,
                                                                                      const PropertyValues& values);
  ZuDocumentMapUnit(const ZuDocumentElement& element, const std::shared_ptr<ZuDocumentMapView>& map);

  // Spaced as every unit that names no room of its own.
  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override {
    return ZuDocumentTopicSubview::spaceAfter(firstOfArea, next);
  }
};
