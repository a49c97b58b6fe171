// The Calvio edition's contact-person and knowledge-base rows: what they
// read of a document's output properties and of its "List" topic.

#include <gtest/gtest.h>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "editions/calvio/KemCalvioContactPersonTableViewCell.h"
#include "editions/calvio/KemCalvioKnowledgeBaseTableViewCell.h"
#include "platform/uikit/UILabel.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::shared_ptr<ZuDocumentElement> element(std::int32_t type, const Pairs& values) {
  ZuDocumentElement::Properties properties;
  for (const auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyValue = value}));
  }
  return std::make_shared<ZuDocumentElement>(type, 1, std::move(properties), std::nullopt,
                                             ZuDocumentTopic::Expressions{});
}

std::shared_ptr<ZuDocumentTopic> topic(const std::string& type, ZuDocumentTopic::Elements elements) {
  return std::make_shared<ZuDocumentTopic>(type, type, 0, "", std::move(elements), ZuDocumentTopic::Links{}, 0,
                                           ZuDocumentTopic::Expressions{});
}

std::shared_ptr<ZuDocument> document(const std::string& type, ZuDocument::Topics topics) {
  return std::make_shared<ZuDocument>("{D1}", "D1", "{F1}", "", "Preparing the interview", type, 1,
                                      std::chrono::system_clock::time_point{}, std::move(topics), 2);
}

class KemCalvioDocumentRowsTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
};

TEST_F(KemCalvioDocumentRowsTest, AContactPersonShowsItsThreeOutputPropertiesAndEmptyForAnAbsentOne) {
  auto row = std::make_shared<KemCalvioContactPersonTableViewCell>();
  row->setDocument(document(
      "ContactPerson",
      {topic("Page", {element(ZuDocumentElement::kConfiguration,
                              {{"ContactPersonName", "Sanne de Vries"}, {"ContactPersonLocation", "Main office"}})})}));
  EXPECT_EQ(row->contactPersonNameLabel()->text(), "Sanne de Vries");
  EXPECT_EQ(row->contactPersonDepartmentLabel()->text(), "");
  EXPECT_EQ(row->contactPersonLocation()->text(), "Main office");
}

TEST_F(KemCalvioDocumentRowsTest, AnArticleTakesTheLastTextOfItsFirstListTopicOnly) {
  struct Row {
    const char* name;
    ZuDocument::Topics topics;
    const char* description;
  };
  const Row rows[] = {
      {"no List topic", {topic("Page", {element(1, {{"Text", "Not read"}})})}, ""},
      {"two texts",
       {topic("List", {element(1, {{"Text", "First"}}), element(1, {{"Text", "Last"}})})}, "Last"},
      {"a second List topic",
       {topic("List", {element(1, {{"Text", "Of the first"}})}), topic("List", {element(1, {{"Text", "Not read"}})})},
       "Of the first"},
  };
  for (const Row& c : rows) {
    SCOPED_TRACE(c.name);
    auto row = std::make_shared<KemCalvioKnowledgeBaseTableViewCell>();
    row->setDocument(document("KnowledgeBase", c.topics));
    EXPECT_EQ(row->knowledgeBaseItemNameLabel()->text(), "Preparing the interview");
    EXPECT_EQ(row->knowledgeBaseItemDescriptionLabel()->text(), c.description);
  }
}

}  // namespace
