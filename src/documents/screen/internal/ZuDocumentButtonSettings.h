#pragma once
// ZuDocumentButtonSettings: what a button element's properties say, read in
// list order (a later property of the same code wins), with the defaults
// of a button that names nothing.
//
//   auto settings = ZuDocumentButtonSettings::settingsWithElement(*element);
//   if (settings.buttonAction < 0) return;   // no button
//   settings.topicCount;                      // -2 for "Count" and "-2"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

class ZuDocumentElement;

struct ZuDocumentButtonSettings {
  std::string name;
  // The action number; -1 draws no button.
  std::int32_t buttonAction = -1;
  std::string viewMode;
  // 0 no check, 1 the topic on screen, 2 every shown topic.
  std::int32_t validationMode = 2;
  // Decimal 0xRRGGBB colours, none when not given.
  std::optional<std::int32_t> backgroundColor;
  std::optional<std::int32_t> textColor;
  // 0 left, 1 centre, 2 right.
  std::int32_t textAlignment = 1;
  std::int32_t cornerRadius = 8;
  std::optional<Bytes> image;
  std::string imageHorizontalAlignment;
  std::optional<std::string> url;
  // Present (even empty) when the element names a rule.
  std::optional<std::string> ruleCode;
  std::optional<std::string> targetFolderDocumentId;
  std::optional<std::string> documentPropertyCode;
  std::optional<std::string> documentPropertyValue;
  // 1 information after the action, 2 confirmation before it.
  std::int32_t popupType = 0;
  std::string popupTitle;
  std::string popupDescription;
  // The topic step of a "Count" property code (its value as an integer),
  // else 0.
  std::int32_t topicCount = 0;

  static ZuDocumentButtonSettings settingsWithElement(const ZuDocumentElement& element);

  bool isFlatRow() const { return viewMode == "1"; }
  bool isImageButton() const { return viewMode == "2" || viewMode == "3"; }
};
