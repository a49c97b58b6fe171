#include "content/ZuDocumentSearchProperty.h"

ZuDocumentSearchProperty::ZuDocumentSearchProperty(const std::string& searchProperty) {
  const std::size_t colon = searchProperty.find(':');
  if (colon == std::string::npos) return;
  propertyCode_ = searchProperty.substr(0, colon);
  const std::size_t next = searchProperty.find(':', colon + 1);
  propertyValue_ = searchProperty.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
}
