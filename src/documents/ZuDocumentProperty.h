#pragma once
// ZuDocumentProperty: one named property of a document element: a setting
// of the element or, on an input-property element, the input itself (its
// code is the answer's code, its value the input's XML settings text).
//
//   auto name = std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
//       .documentPropertyCode = "Name", .documentPropertyName = "Your name", .documentPropertyType = 5});
//   name->setDocumentPropertyDisplayMode(1);   // read-only

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuDocumentProperty : public NSCoding {
 public:
  // The fields in the order of the full initialiser.
  struct Fields {
    std::string documentPropertyCode{};
    // How a missing answer counts in a record's completion state; 3 does not count.
    std::int32_t documentPropertyCompletionMode = 0;
    std::string documentPropertyHint{};
    std::string documentPropertyInfoText{};
    std::string documentPropertyErrorText{};
    // 0 no label, 1 left of (tablet) or above the input, 2 above.
    std::int32_t documentPropertyLabelPosition = 0;
    std::string documentPropertyName{};
    // 1 mandatory, any other value optional.
    std::int32_t documentPropertyRequirementType = 0;
    // The input kind: 1 integer, 2 multiple select, 3 range, 4 float, 5
    // string, 6 text, 7 bool, 8 date and time, 9 date, 10 time, 11 image,
    // 12 file, 13 video.
    std::int32_t documentPropertyType = 0;
    std::string documentPropertyValue{};
    std::string documentPropertyDefaultValue{};
    // 0 editable, 1 read-only, 2 hidden, 3 read from the answer
    // "DocumentPropertyDisplayMode".
    std::int32_t documentPropertyDisplayMode = 0;
    std::string documentPropertyRefreshRuleCode{};
  };

  explicit ZuDocumentProperty(Fields fields) : fields_(std::move(fields)) {}
  ZuDocumentProperty(std::string documentPropertyCode, std::int32_t documentPropertyCompletionMode,
                     std::string documentPropertyHint, std::string documentPropertyInfoText,
                     std::string documentPropertyErrorText, std::int32_t documentPropertyLabelPosition,
                     std::string documentPropertyName, std::int32_t documentPropertyRequirementType,
                     std::int32_t documentPropertyType, std::string documentPropertyValue,
                     std::string documentPropertyDefaultValue, std::int32_t documentPropertyDisplayMode,
                     std::string documentPropertyRefreshRuleCode);

  const std::string& documentPropertyCode() const { return fields_.documentPropertyCode; }
  std::int32_t documentPropertyCompletionMode() const { return fields_.documentPropertyCompletionMode; }
  const std::string& documentPropertyHint() const { return fields_.documentPropertyHint; }
  const std::string& documentPropertyInfoText() const { return fields_.documentPropertyInfoText; }
  const std::string& documentPropertyErrorText() const { return fields_.documentPropertyErrorText; }
  std::int32_t documentPropertyLabelPosition() const { return fields_.documentPropertyLabelPosition; }
  const std::string& documentPropertyName() const { return fields_.documentPropertyName; }
  std::int32_t documentPropertyRequirementType() const { return fields_.documentPropertyRequirementType; }
  std::int32_t documentPropertyType() const { return fields_.documentPropertyType; }
  const std::string& documentPropertyValue() const { return fields_.documentPropertyValue; }
  const std::string& documentPropertyDefaultValue() const { return fields_.documentPropertyDefaultValue; }
  std::int32_t documentPropertyDisplayMode() const { return fields_.documentPropertyDisplayMode; }
  void setDocumentPropertyDisplayMode(std::int32_t mode) { fields_.documentPropertyDisplayMode = mode; }
  const std::string& documentPropertyRefreshRuleCode() const { return fields_.documentPropertyRefreshRuleCode; }

  // Clears code, hint, info text, error text, name, value, default value and
  // refresh rule code.
  void reset();

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentProperty"; }
  // A missing or mistyped key reads as "" or 0.
  static std::shared_ptr<ZuDocumentProperty> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Fields fields_;
};
