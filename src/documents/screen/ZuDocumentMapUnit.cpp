/*
 * Gathers what a map view needs from the element and the shown record, then wraps that view in a
 * unit of the same size. The element supplies property codes, the record's values supply the
 * coordinates behind them, and the context translates the description.
 */
#include "documents/screen/ZuDocumentMapUnit.h"

#include <string>

#include "documents/ZuDocumentElement.h"
#include "documents/media/ZuDocumentMapView.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "platform/foundation/NSString.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"

std::shared_ptr<ZuDocumentMapUnit> ZuDocumentMapUnit::unitWithElementContextWidthPropertyValues(
    const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width, const PropertyValues& values) {
  const std::string latitudeCode =
      element.getDocumentPropertyValueWithDocumentPropertyCode("MarkerLatitudePropertyCode");
  const std::string longitudeCode =
      element.getDocumentPropertyValueWithDocumentPropertyCode("MarkerLongitudePropertyCode");
  double latitude = 0;
  double longitude = 0;
  // Both codes are needed; if either is empty the values are not searched and both coordinates
  // stay 0.
  if (!latitudeCode.empty() && !longitudeCode.empty()) {
    // The search does not stop at a match, so if a code occurs more than once the last value
    // counts.
    for (const auto& value : values) {
      if (!value) continue;
      if (value->documentPropertyCode() == latitudeCode) {
        latitude = NSString::doubleValue(value->documentPropertyValue().value_or(""));
      }
      if (value->documentPropertyCode() == longitudeCode) {
        longitude = NSString::doubleValue(value->documentPropertyValue().value_or(""));
      }
    }
  }
  std::string location = element.getDocumentPropertyValueWithDocumentPropertyCode("LocationDescription");
  if (!location.empty()) location = context.getTranslatedElementTextFromTextWithCommands(location);
  // A width of 320 gives a height of 320 * 9 / 16 = 180.
  auto map = ZuDocumentMapView::initWithFrameDocumentElementLocationDescriptionCustomLatitudeCustomLongitude(
      {0, 0, width, width * 9 / 16}, element, location, latitude, longitude);
  return std::make_shared<ZuDocumentMapUnit>(element, map);
}

// The map must not be null, because its size is read for the base class before the body runs.
ZuDocumentMapUnit::ZuDocumentMapUnit(const ZuDocumentElement& element, const std::shared_ptr<ZuDocumentMapView>& map)
    : ZuDocumentElementUnit(element, {0, 0, map->width(), map->height()}, element.visibilityExpressions()) {
  addSubview(map);
}
