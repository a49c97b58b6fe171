#pragma once
// ZuFolderDocumentObjectPropertyValue: one value of a record: a property
// code, its value as text (absent for a row of a list) and nested values
// (the rows of a list property, the cells of a row).
//
//   auto title = ZuFolderDocumentObjectPropertyValue::
//       documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue("Title", "Broken window");
//   title->setDocumentPropertyValue("Window fixed");
//
// Archived under "_documentPropertyCode", "_documentPropertyValue" and
// "_documentPropertyValues"; documents archive each value on its own.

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
        documentPropertyValues_(std::move(documentPropertyValues)) {}

  static std::shared_ptr<ZuFolderDocumentObjectPropertyValue>
  documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(std::string documentPropertyCode,
                                                                           std::optional<std::string> documentPropertyValue);
  static std::shared_ptr<ZuFolderDocumentObjectPropertyValue>
  documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValueDocumentPropertyValues(
      std::string documentPropertyCode, std::optional<std::string> documentPropertyValue, Values documentPropertyValues);

  const std::string& documentPropertyCode() const { return documentPropertyCode_; }
  void setDocumentPropertyCode(std::string code) { documentPropertyCode_ = std::move(code); }
  const std::optional<std::string>& documentPropertyValue() const { return documentPropertyValue_; }
  void setDocumentPropertyValue(std::optional<std::string> value) { documentPropertyValue_ = std::move(value); }
  const Values& documentPropertyValues() const { return documentPropertyValues_; }
  void setDocumentPropertyValues(Values values) { documentPropertyValues_ = std::move(values); }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolderDocumentObjectPropertyValue"; }
  // A missing or mistyped key reads as "", an absent value or no nested values.
  static std::shared_ptr<ZuFolderDocumentObjectPropertyValue> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string documentPropertyCode_;
  std::optional<std::string> documentPropertyValue_;
  Values documentPropertyValues_;
};
