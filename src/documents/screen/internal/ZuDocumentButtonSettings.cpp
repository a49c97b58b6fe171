/*
 * Fills a button's settings from an element's properties in a single pass, with one field for each
 * known code. A field whose code never turns up keeps the default from the struct, and unknown
 * codes are passed over. The topic step depends on two properties, so it is worked out after the
 * pass.
 */
#include "documents/screen/internal/ZuDocumentButtonSettings.h"

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "platform/foundation/NSString.h"
#include "runtime/NSString.h"

ZuDocumentButtonSettings ZuDocumentButtonSettings::settingsWithElement(const ZuDocumentElement& element) {
  ZuDocumentButtonSettings settings;
  for (const auto& property : element.documentProperties()) {
    // The list holds pointers, and an empty one would be dereferenced on the next line.
    if (!property) continue;
    const std::string& code = property->documentPropertyCode();
    const std::string& value = property->documentPropertyValue();
    if (code == "Name") {
      settings.name = value;
    } else if (code == "Action") {
      // Text that does not start with a number reads as 0, so such an action becomes 0 and not the
      // -1 of a missing one.
      settings.buttonAction = NSString::intValue(value);
    } else if (code == "ViewMode") {
      settings.viewMode = value;
    } else if (code == "ValidationMode") {
      settings.validationMode = NSString::intValue(value);
    } else if (code == "BackgroundColor") {
      settings.backgroundColor = NSString::intValue(value);
    } else if (code == "TextColor") {
      settings.textColor = NSString::intValue(value);
    } else if (code == "TextAlignment") {
      settings.textAlignment = NSString::intValue(value);
    } else if (code == "CornerRadius") {
      settings.cornerRadius = NSString::intValue(value);
    } else if (code == "Image") {
      // An empty value leaves the field as it was, so a button without picture data has no image
      // rather than an empty one.
      if (!value.empty()) settings.image = NSString::hexToData(value);
    } else if (code == "ImageHorizontalAlignment") {
      settings.imageHorizontalAlignment = value;
    } else if (code == "Url") {
      settings.url = value;
    } else if (code == "RuleCode") {
      settings.ruleCode = value;
    } else if (code == "TargetFolderDocumentId") {
      settings.targetFolderDocumentId = value;
    } else if (code == "DocumentPropertyCode") {
      settings.documentPropertyCode = value;
    } else if (code == "DocumentPropertyValue") {
      settings.documentPropertyValue = value;
    } else if (code == "PopupType") {
      settings.popupType = NSString::intValue(value);
    } else if (code == "PopupTitle") {
      settings.popupTitle = value;
    } else if (code == "PopupDescription") {
      settings.popupDescription = value;
    }
  }
  // Has to wait for the end of the loop, because the code and its value can come in either order.
  // "Count" with "-2" gives -2; "Count" without a value property leaves 0.
  if (settings.documentPropertyCode == "Count" && settings.documentPropertyValue) {
    settings.topicCount = NSString::intValue(*settings.documentPropertyValue);
  }
  return settings;
}
