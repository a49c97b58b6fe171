/*
 * Walks a document's topics and their flat element lists once and collects what the current
 * answers and insert properties leave visible. Topics are filtered first by type, then by index,
 * then by their own rules. Inside a topic, elements of certain types open and close containers and
 * lists, so the loop carries that state from one element to the next. Rules are evaluated by
 * ZuExpressionAnd for topics and elements alike.
 */
#include "documents/internal/ZuDocumentVisibleContent.h"

#include <algorithm>
#include <string>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuExpressionAnd.h"
#include "runtime/NSString.h"

namespace {

// Closes the list that ZuDocumentElement::kInputListBegin opened.
constexpr std::int32_t kInputListEnd = 24;

// Each opening type is closed by the next number up, 13 by 14 or 30 by 31, so a new container type
// needs an entry here and in closesContainer.
bool opensContainer(std::int32_t type) {
  return type == 13 || type == 15 || type == 18 || type == 30 || type == 32 || type == 34;
}

bool closesContainer(std::int32_t type) {
  return type == 14 || type == 16 || type == 19 || type == 31 || type == 33 || type == 35;
}

// The type code is compared in lower case, so "List" and "LIST" are skipped as well.
bool isSkippedTopic(const ZuDocumentTopic& topic) {
  const std::string type = NSString::lowercaseString(topic.documentTopicTypeCode());
  return type == "list" || type == "map" || type == "config";
}

}  // namespace

bool ZuDocumentVisibleContent::isVisibleElementInputAnswersInsertProperties(const ZuDocumentElement& element,
                                                                            const Answers& answers,
                                                                            const InsertProperties& insertProperties) {
  if (element.visibilityExpressions().empty()) return true;
  return ZuExpressionAnd::expressionWithExpressionList(element.visibilityExpressions())
      ->executeWithInsertPropertiesDocumentElementInputAnswers(insertProperties, answers);
}

ZuDocumentVisibleContent::Content
ZuDocumentVisibleContent::getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswersTopicIndex(
    const ZuDocument& document, const InsertProperties& insertProperties, const Answers& answers,
    std::int32_t topicIndex) {
  Content content;
  std::int32_t number = -1;
  for (const auto& topic : document.documentTopics()) {
    if (!topic || isSkippedTopic(*topic)) continue;
    // Counted before the rules are checked, so a topic hidden by its rules still uses up its
    // number. With topics config, A (hidden), B, index 0 gives an empty result and index 1 gives
    // B.
    ++number;
    if (topicIndex >= 0 && number != topicIndex) continue;
    if (!topic->visibilityExpressions().empty() &&
        !ZuExpressionAnd::expressionWithExpressionList(topic->visibilityExpressions())
             ->executeWithInsertPropertiesDocumentElementInputAnswers(insertProperties, answers)) {
      continue;
    }
    ZuDocumentManager::VisibleTopic visible{topic, {}};
    std::vector<std::shared_ptr<ZuDocumentElement>> containers;
    bool hidden = false;
    std::shared_ptr<ZuDocumentElement> list;
    std::string listCode;
    std::vector<std::shared_ptr<ZuDocumentElement>> listItems;
    for (const auto& element : topic->documentElements()) {
      if (!element) continue;
      const std::int32_t type = element->documentElementType();
      if (opensContainer(type)) {
        containers.push_back(element);
        hidden = !isVisibleElementInputAnswersInsertProperties(*element, answers, insertProperties);
      } else if (closesContainer(type)) {
        // A closing element with nothing open is ignored, since pop_back on an empty vector is
        // undefined.
        if (containers.empty()) continue;
        containers.pop_back();
        hidden = !containers.empty() &&
                 !isVisibleElementInputAnswersInsertProperties(*containers.back(), answers, insertProperties);
      } else if (type == ZuDocumentElement::kInputListBegin) {
        list = element;
        listCode = element->getDocumentPropertyValueWithDocumentPropertyCode("ListCode");
        // Without this the inputs gathered for an earlier list of the topic would turn up in this
        // one.
        listItems.clear();
      } else if (type == kInputListEnd) {
        if (!list) continue;
        // The list joins the result at its end element, once its visible inputs are known. If none
        // are visible it is still added, with no elements.
        list->setDocumentElementCodeElements(listCode, listItems);
        visible.elements.push_back(list);
        // Sends the inputs that follow to the topic itself again, and makes a stray second end
        // element do nothing.
        list.reset();
      } else if (type == ZuDocumentElement::kInputProperty) {
        if (hidden || !isVisibleElementInputAnswersInsertProperties(*element, answers, insertProperties)) continue;
        (list ? listItems : visible.elements).push_back(element);
      }
    }
    // A visible topic is kept even when none of its inputs are.
    content.push_back(std::move(visible));
  }
  return content;
}
