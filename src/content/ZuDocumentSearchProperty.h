#pragma once
// ZuDocumentSearchProperty: one result-set property of a document query,
// read from its "code:value" text.
//
//   ZuDocumentSearchProperty property("documenttypeid:A1B2");
//   property.propertyCode();   // "documenttypeid"
//   property.propertyValue();  // "A1B2"

#include <string>

class ZuDocumentSearchProperty {
 public:
  // Splits at the first ":"; a text without one is all code and no value.
  explicit ZuDocumentSearchProperty(const std::string& searchProperty);

  const std::string& propertyCode() const { return propertyCode_; }
  const std::string& propertyValue() const { return propertyValue_; }

 private:
  std::string propertyCode_;
  std::string propertyValue_;
};
