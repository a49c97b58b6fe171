#pragma once
// ZuDocumentSearchProperty: one result-set property of a document query,
// read from its "code:value" text. Read-only; archived under
// "searchPropertyCode" and "searchPropertyValue".
//
//   ZuDocumentSearchProperty property("documenttypeid:A1B2");
//   property.searchPropertyCode();    // "documenttypeid"
//   property.searchPropertyValue();   // "A1B2"

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuDocumentSearchProperty : public NSCoding {
 public:
  // The parts before the first ":" and between it and the next; a text
  // without ":" (or none) leaves both null.
  explicit ZuDocumentSearchProperty(const std::optional<std::string>& searchProperty);

  const std::optional<std::string>& searchPropertyCode() const { return searchPropertyCode_; }
  const std::optional<std::string>& searchPropertyValue() const { return searchPropertyValue_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentSearchProperty"; }
  // A missing or mistyped key reads as null.
  static std::shared_ptr<ZuDocumentSearchProperty> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::optional<std::string> searchPropertyCode_;
  std::optional<std::string> searchPropertyValue_;
};
