/*
 * Writes a document type's code and name to an archive under two keys and builds the object again
 * from the same keys.
 */
#include "documents/ZuDocumentType.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuDocumentType("ZuDocumentType", &ZuDocumentType::initWithCoder);

}  // namespace

ZuDocumentType::ZuDocumentType(std::string documentTypeCode, std::string documentTypeName)
    : documentTypeCode_(std::move(documentTypeCode)), documentTypeName_(std::move(documentTypeName)) {}

void ZuDocumentType::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(documentTypeCode_, "documentTypeCode");
  coder.encodeObjectForKey(documentTypeName_, "documentTypeName");
}

std::shared_ptr<ZuDocumentType> ZuDocumentType::initWithCoder(NSKeyedUnarchiver& coder) {
  // The typed read yields an optional, and value_or turns an absent one into "", so the
  // constructor gets two strings in either case.
  auto text = [&](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  return std::make_shared<ZuDocumentType>(text("documentTypeCode"), text("documentTypeName"));
}
