#pragma once
// ZuFolderDocumentObjectPropertyValue: one value of a record: a property
// code, its value as text (absent for a row of a list) and nested values
// (the rows of a list property, the cells of a row, or the records embedded
// under the code "FolderDocumentObjects").
//
//   auto title = ZuFolderDocumentObjectPropertyValue::
//       documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue("Title", "Broken window");
//   title->setDocumentPropertyValue("Window fixed");
//
// Archived under "_documentPropertyCode", "_documentPropertyValue" and
// "_documentPropertyValues"; documents archive each value on its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuFolderDocumentObjectPropertyValue : public NSCoding {
 public:
  using Values = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;

  ZuFolderDocumentObjectPropertyValue(std::string documentPropertyCode,
                                      std::optional<std::string> documentPropertyValue, Values documentPropertyValues = {})
      : documentPropertyCode_(std::move(documentPropertyCode)),
        documentPropertyValue_(std::move(documentPropertyValue)),
        documentPropertyValues_(std::move(documentPropertyValues)) {
    updateDocumentPropertyValueType();
  }

  static std::shared_ptr<ZuFolderDocumentObjectPropertyValue>
  documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(std::string documentPropertyCode,
                                                                           std::optional<std::string> documentPropertyValue);
  static std::shared_ptr<ZuFolderDocumentObjectPropertyValue>
  documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValueDocumentPropertyValues(
      std::string documentPropertyCode, std::optional<std::string> documentPropertyValue, Values documentPropertyValues);

  const std::string& documentPropertyCode() const { return documentPropertyCode_; }
  void setDocumentPropertyCode(std::string code) { documentPropertyCode_ = std::move(code); }
  const std::optional<std::string>& documentPropertyValue() const { return documentPropertyValue_; }
  // Recomputes the value type.
  void setDocumentPropertyValue(std::optional<std::string> value) {
    documentPropertyValue_ = std::move(value);
    updateDocumentPropertyValueType();
  }
  const Values& documentPropertyValues() const { return documentPropertyValues_; }
  // Leaves the value type as it is.
  void setDocumentPropertyValues(Values values) { documentPropertyValues_ = std::move(values); }

  // What the text is, for the local search: plain text, a long text (over
  // 1000 UTF-16 units) or a GUID in braces. Derived from the text, never archived.
  enum ValueType : std::int32_t { kPlainText = 0, kLongText = 1, kGuid = 2 };
  void updateDocumentPropertyValueType();
  ValueType documentPropertyValueType() const { return documentPropertyValueType_; }

  // Whether the plain text, or a nested value's, holds `searchText`, case
  // ignored. Long texts and GUIDs are never searched; an empty search text
  // is in no value.
  bool containsValue(const std::string& searchText) const;

  // A GUID in braces, hexadecimal digits in either case; one final line
  // break may follow the closing brace.
  static bool isGuid(const std::optional<std::string>& text);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolderDocumentObjectPropertyValue"; }
  // A missing or mistyped key reads as "", an absent value or no nested values.
  static std::shared_ptr<ZuFolderDocumentObjectPropertyValue> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string documentPropertyCode_;
  std::optional<std::string> documentPropertyValue_;
  Values documentPropertyValues_;
  ValueType documentPropertyValueType_ = kPlainText;
};
