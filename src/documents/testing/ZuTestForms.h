#pragma once
// ZuTestForms: small forms for the document store's tests: input elements
// of a kind and a one-page form that holds them.
//
//   auto form = ZuTestForms::formWithElements({ZuTestForms::input("Clip", 13)});

#include <chrono>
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

// An advertisement of the folder "{ADS}" whose topic of `topicType` holds a
// configuration element per "FrequencyWeight" text.
inline std::shared_ptr<ZuDocument> advertisement(std::string id, std::string code, std::string typeCode,
                                                 std::int32_t language, const std::string& topicType,
                                                 const std::vector<std::string>& weights) {
  ZuDocumentTopic::Elements elements;
  for (const std::string& weight : weights) {
    elements.push_back(element(ZuDocumentElement::kConfiguration,
                               {std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
                                   .documentPropertyCode = "FrequencyWeight", .documentPropertyValue = weight})}));
  }
  auto topic = std::make_shared<ZuDocumentTopic>("", topicType, 0, "", elements, ZuDocumentTopic::Links{}, 0,
                                                 ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>(std::move(id), std::move(code), "{ADS}", "", "", std::move(typeCode), 1,
                                      std::chrono::system_clock::time_point{}, ZuDocument::Topics{topic}, 0, 2,
                                      language, "", "", 0, "");
}

}  // namespace ZuTestForms
