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
  // The parts before the first ":" and between it and the next; a text
  // without ":" leaves both empty.
  explicit ZuDocumentSearchProperty(const std::string& searchProperty);

  const std::string& propertyCode() const { return propertyCode_; }
  const std::string& propertyValue() const { return propertyValue_; }

 private:
  std::string propertyCode_;
  std::string propertyValue_;
};
