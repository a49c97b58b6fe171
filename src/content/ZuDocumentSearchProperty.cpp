#include "content/ZuDocumentSearchProperty.h"

ZuDocumentSearchProperty::ZuDocumentSearchProperty(const std::string& searchProperty) {
  std::size_t colon = searchProperty.find(':');
  propertyCode_ = searchProperty.substr(0, colon);
  if (colon != std::string::npos) propertyValue_ = searchProperty.substr(colon + 1);
}
