// Which topics and inputs of a document are visible: skipped topic kinds,
// topic rules, containers nesting, input lists.
#include "documents/internal/ZuDocumentVisibleContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using Rules = std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>;
using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;

// Visible when the insert property "Show" equals `value`.
Rules when(const std::string& value) {
  // A Compare node (type 2) with operator 0. The test sets "Show" to "yes", so when("yes") shows
  // its owner and when("no") hides it.
  return {std::make_shared<ZuDocumentVisibilityExpression>(0, "Show", value, 2, Rules{})};
}

// An input list carries its code as the value of a "ListCode" property, other elements as the
// property's own code. So element(23, "Parts") holds ListCode=Parts, while input("A") holds a
// property "A" without a value. Without a code there are no properties, as for the block and
// column markers.
std::shared_ptr<ZuDocumentElement> element(std::int32_t type, std::string code = "", Rules rules = {}) {
  std::vector<std::shared_ptr<ZuDocumentProperty>> properties;
  if (!code.empty()) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
        .documentPropertyCode = type == ZuDocumentElement::kInputListBegin ? "ListCode" : code,
        .documentPropertyValue = type == ZuDocumentElement::kInputListBegin ? code : ""}));
  }
  return std::make_shared<ZuDocumentElement>(type, 0, std::move(properties), std::nullopt, std::move(rules));
}

std::shared_ptr<ZuDocumentElement> input(std::string code, Rules rules = {}) {
  return element(ZuDocumentElement::kInputProperty, std::move(code), std::move(rules));
}

std::shared_ptr<ZuDocumentTopic> topic(std::string name, std::string type, Elements elements, Rules rules = {}) {
  return std::make_shared<ZuDocumentTopic>(std::move(name), std::move(type), 0, "", std::move(elements),
                                           std::vector<std::shared_ptr<ZuDocumentLink>>{}, 0, std::move(rules));
}

// "Topic: A B List[C]" per visible topic.
std::string describe(const ZuDocumentManager::VisibleContent& content) {
  std::string out;
  for (const auto& [topic, elements] : content) {
    // The separator goes before each topic but the first, so an empty result gives "" and no stray
    // bar.
    out += (out.empty() ? "" : " | ") + topic->documentTopicName() + ":";
    for (const auto& shown : elements) {
      if (shown->documentElementType() == ZuDocumentElement::kInputListBegin) {
        out += " " + shown->documentElementCode() + "[";
        // The items of a list stand only between its brackets; a list left without visible items
        // prints as "Parts[]".
        for (const auto& inList : shown->documentElements()) out += inList->getPropertyTypeCode();
        out += "]";
      } else {
        out += " " + shown->getPropertyTypeCode();
      }
    }
  }
  return out;
}

TEST(ZuDocumentVisibleContentTest, TopicsContainersAndLists) {
  ZuTaskEnvironment env;
  // In topic "One" type 18 opens a block and 19 closes it, while 15 and 16 do the same for a
  // column inside it. The block's rule fails, the column's holds. "Settings" and "Map" are left
  // out for their type, written "Config" and "map", and "Hidden" for its own rule.
  ZuDocument document("{A1}", "F", "{F1}", "", "F", "Form", 1, std::chrono::system_clock::time_point{},
                      {topic("Settings", "Config", {input("S")}), topic("Map", "map", {input("M")}),
                       topic("One", "",
                             {element(18, "", when("no")), input("A"), element(15, "", when("yes")), input("B"),
                              element(16), input("C"), element(19), input("D")}),
                       topic("Two", "", {input("E", when("yes")), input("F", when("no"))}, when("yes")),
                       topic("Three", "", {element(23, "Parts"), input("P", when("no")), element(24)}),
                       topic("Hidden", "", {input("H")}, when("no"))},
                      2);
  // One insert property is an array of its code and its value, here "Show" and "yes".
  const ZuDocumentVisibleContent::InsertProperties show{ZuValue::Array{std::string("Show"), std::string("yes")}};
  // Index -1 asks for all topics; the table below asks for one at a time.
  auto all = ZuDocumentVisibleContent::getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswersTopicIndex(
      document, show, {}, -1);
  EXPECT_EQ(describe(all), "One: B D | Two: E | Three: Parts[]")
      << "A hidden by its block; B in a visible column inside it; C hidden again once the column closes; a list "
         "without visible inputs is still one element";
  struct Case {
    std::int32_t index;
    const char* expected;
  };
  // "One" is index 0 although two topics stand before it, because those kinds are skipped in the
  // count. Index 3 would be "Hidden", whose rule fails, and 9 lies past the end; both give an
  // empty result and no error.
  for (const Case& row : {Case{0, "One: B D"}, Case{1, "Two: E"}, Case{3, ""}, Case{9, ""}}) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(
        describe(
            ZuDocumentVisibleContent::getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswersTopicIndex(
                document, show, {}, row.index)),
        row.expected)
        << "configuration and map topics are not counted";
  }
}

}  // namespace
