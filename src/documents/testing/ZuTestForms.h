#pragma once
// ZuTestForms: small forms for the document store's tests: input elements
// of a kind and a one-page form that holds them.
//
//   auto form = ZuTestForms::formWithElements({ZuTestForms::input("Clip", 13)});

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"

namespace ZuTestForms {

inline std::shared_ptr<ZuDocumentElement> element(std::int32_t type, std::vector<std::shared_ptr<ZuDocumentProperty>> properties) {
  return std::make_shared<ZuDocumentElement>(type, 0, std::move(properties), std::nullopt,
                                             std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>{});
}

// An input of the kind answering `code`.
inline std::shared_ptr<ZuDocumentElement> input(std::string code, std::int32_t kind) {
  return element(ZuDocumentElement::kInputProperty,
                 {std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
                     .documentPropertyCode = code, .documentPropertyName = code, .documentPropertyType = kind})});
}

// The form "{A1}" in folder "{F1}" with one page of the elements.
inline std::shared_ptr<ZuDocument> formWithElements(std::vector<std::shared_ptr<ZuDocumentElement>> elements) {
  auto page = std::make_shared<ZuDocumentTopic>("Page", "", 0, "", std::move(elements),
                                                std::vector<std::shared_ptr<ZuDocumentLink>>{}, 0,
                                                std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>{});
  return std::make_shared<ZuDocument>("{A1}", "Visit", "{F1}", "", "Visit", "Form", 1,
                                      std::chrono::system_clock::time_point{},
                                      std::vector<std::shared_ptr<ZuDocumentTopic>>{page}, 2);
}

}  // namespace ZuTestForms
