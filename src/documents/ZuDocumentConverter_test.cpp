// The conversion of the server's document records into the model.
#include "documents/ZuDocumentConverter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "api/data/DocumentGenericDocumentClass.h"
#include "api/data/DocumentGenericDocumentTypeClass.h"
#include "api/data/DocumentGenericFolderDocumentVersionClass.h"
#include "content/ZuFolderDocumentVersion.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentType.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// Name and value go into the markup unescaped, so callers must keep characters such as < and & out
// of them.
std::string attribute(const std::string& name, const std::string& value) {
  return "<Attribute Name=\"" + name + "\">" + value + "</Attribute>";
}

// The list name must be the one the record class looks up, such as "Topics" or "Expressions", or
// the converter sees no items.
std::string list(const std::string& name, const std::string& items) {
  return "<ClassList Name=\"" + name + "\">" + items + "</ClassList>";
}

std::string item(const std::string& name, const std::string& fields) {
  return "<Class Name=\"" + name + "\">" + fields + "</Class>";
}

// A leaf rule with operator 0 and type 2; dump shows compare("A", "1") as (2:0 A=1).
std::string compare(const std::string& code, const std::string& value) {
  return item("Expressions", attribute("ExpressionOperator", "0") + attribute("ExpressionPropertyCode", code) +
                                 attribute("ExpressionPropertyValue", value) + attribute("ExpressionType", "2"));
}

// A document with every record kind; `extra` adds or replaces fields.
std::string documentXml(const std::string& extra = "") {
  // The group leaves out operator, code and value on purpose, so the defaults for rule nodes are
  // exercised, while its two children carry theirs.
  std::string group = item("DocumentElementVisibilityExpressions",
                           attribute("ExpressionType", "1") + list("Expressions", compare("A", "1") + compare("B", "2")));
  // This property omits completion mode, hint, label position, default value and display mode, and
  // the first test checks the fallback of each.
  std::string input = item(
      "Elements", attribute("DocumentElementType", "10") + attribute("DocumentElementLocation", "1") +
                      list("DocumentElementVisibilityExpressions", group) +
                      list("Properties", item("Properties", attribute("DocumentPropertyCode", "Kind") +
                                                                attribute("DocumentPropertyType", "2") +
                                                                attribute("DocumentPropertyName", "Kind") +
                                                                attribute("DocumentPropertyRequirementType", "1") +
                                                                attribute("DocumentPropertyValue", "v") +
                                                                attribute("DocumentPropertyRefreshRuleCode", "R"))));
  // The element record has no id field of its own; the id is expected to come from the value of
  // its "ElementId" property.
  std::string header = item("Elements", attribute("DocumentElementType", "0") +
                                            attribute("DocumentElementLocation", "0") +
                                            list("Properties", item("Properties", attribute("DocumentPropertyCode", "ElementId") +
                                                                                      attribute("DocumentPropertyType", "0") +
                                                                                      attribute("DocumentPropertyValue", "{E1}"))));
  // No document code or type code is given, which a link allows. Direction 3 is neither of the two
  // values a document keeps, so it shows that links are not normalised.
  std::string link = item("Links", attribute("DocumentLinkName", "More") + attribute("DocumentTypeDirection", "3") +
                                       attribute("FolderDocumentId", "{FD2}") + attribute("FolderId", "{F2}"));
  std::string page = item("Topics", attribute("DocumentTopicName", "Page") + attribute("DocumentTopicTypeCode", "Page") +
                                        attribute("DocumentTopicBackgroundDisplayMode", "1") +
                                        attribute("DocumentTopicLinksDisplayMode", "2") +
                                        list("DocumentTopicVisibilityExpressions", compare("Topic", "yes")) +
                                        list("Elements", header + input) + list("Links", link));
  // A topic without any lists must convert to empty collections and not raise. It also carries the
  // image id that the first topic lacks.
  std::string empty = item("Topics", attribute("DocumentTopicName", "Empty") +
                                         attribute("DocumentTopicTypeCode", "config") +
                                         attribute("DocumentTopicBackgroundDisplayMode", "0") +
                                         attribute("DocumentTopicBackgroundImageId", "{B1}") +
                                         attribute("DocumentTopicLinksDisplayMode", "0"));
  // The version number and the type direction are left out although both are required. Each test
  // supplies them through `extra` or a setter, and a conversion without them would raise.
  return "<Class Name=\"Documents\">" + attribute("FolderDocumentId", "{FD1}") + attribute("DocumentCode", "FORM") +
         attribute("DocumentName", "A form") + attribute("DocumentTypeCode", "Form") +
         attribute("DocumentVersionPublishTime", "2026/02/02 10:30:00:000") +
         attribute("DocumentTypeCompletionMode", "2") + attribute("DocumentTypeTopicHeaderViewMode", "1") +
         attribute("DocumentTypeLabelBackgroundColor", "255") + attribute("DocumentTypeMapMarkerCode", "Pin") + extra +
         list("Topics", page + empty) + "</Class>";
}

DocumentGenericDocumentClass recordOf(const std::string& xml) {
  return DocumentGenericDocumentClass(ZuClass::initFromXmlString(xml));
}

// Prints each node as (type:operator code=value), with its children inside the closing bracket, so
// one string comparison covers the values, order and nesting of a whole tree.
std::string dump(const ZuDocumentConverter::Expressions& nodes) {
  std::string text;
  for (const auto& node : nodes) {
    text += "(" + std::to_string(node->expressionType()) + ":" + std::to_string(node->expressionOperator()) + " " +
            node->expressionPropertyCode() + "=" + node->expressionPropertyValue() + dump(node->expressions()) + ")";
  }
  return text;
}

TEST(ZuDocumentConverterTest, EveryRecordKindKeepsWireOrderAndNullsTakeTheirDefaults) {
  auto document = ZuDocumentConverter::documentOf(recordOf(documentXml(attribute("DocumentVersionNumber", "7") +
                                                                       attribute("DocumentTypeDirection", "1"))),
                                                  "{F1}", "ORG");
  EXPECT_EQ(document->folderDocumentId(), "{FD1}");
  EXPECT_EQ(document->documentCode(), "FORM");
  EXPECT_EQ(document->documentFolderId(), "{F1}");
  EXPECT_EQ(document->documentOrganisationCode(), "ORG");
  EXPECT_EQ(document->documentName(), "A form");
  EXPECT_EQ(document->documentVersionNumber(), 7);
  EXPECT_TRUE(document->documentVersionPublishTime().has_value());
  EXPECT_EQ(document->documentTypeCompletionMode(), 2);
  EXPECT_EQ(document->documentTypeDirection(), 1);
  // The language and the label code are absent from the fixture, so these checks cover the null
  // path of a number and of a text.
  EXPECT_EQ(document->documentLanguage(), ZuDocument::kNoLanguage) << "no language";
  EXPECT_EQ(document->documentTypeLabelBackgroundColor(), "255");
  EXPECT_EQ(document->documentTypeLabelCode(), "") << "no label code";
  EXPECT_EQ(document->documentTypeTopicHeaderViewMode(), 1);
  EXPECT_EQ(document->documentTypeMapMarkerCode(), "Pin");
  EXPECT_FALSE(document->documentUserOpened());

  // Sizes are asserted, not just expected, because the indexing that follows would run out of
  // range on a shorter vector.
  ASSERT_EQ(document->documentTopics().size(), 2u);
  const auto& page = *document->documentTopics()[0];
  EXPECT_EQ(page.documentTopicName(), "Page");
  EXPECT_EQ(page.documentTopicBackgroundDisplayMode(), 1);
  EXPECT_EQ(page.documentTopicBackgroundImageId(), "") << "no image";
  EXPECT_EQ(page.documentLinkDisplayMode(), 2);
  EXPECT_EQ(dump(page.visibilityExpressions()), "(2:0 Topic=yes)");
  ASSERT_EQ(page.documentElements().size(), 2u);
  const auto& header = *page.documentElements()[0];
  EXPECT_EQ(header.documentElementType(), 0);
  EXPECT_EQ(header.documentElementId(), "{E1}");
  EXPECT_FALSE(header.documentElementData().has_value());
  const auto& input = *page.documentElements()[1];
  EXPECT_EQ(input.documentElementType(), 10);
  EXPECT_EQ(input.documentElementLocation(), 1);
  EXPECT_EQ(dump(input.visibilityExpressions()), "(1:999 =(2:0 A=1)(2:0 B=2))") << "a group without operator or code";
  ASSERT_EQ(input.documentProperties().size(), 1u);
  const auto& kind = *input.documentProperties()[0];
  EXPECT_EQ(kind.documentPropertyCode(), "Kind");
  // 3 and not 0, unlike the label position and display mode below, which fall back to 0.
  EXPECT_EQ(kind.documentPropertyCompletionMode(), 3) << "none given";
  EXPECT_EQ(kind.documentPropertyHint(), "");
  EXPECT_EQ(kind.documentPropertyLabelPosition(), 0);
  EXPECT_EQ(kind.documentPropertyName(), "Kind");
  EXPECT_EQ(kind.documentPropertyRequirementType(), 1);
  EXPECT_EQ(kind.documentPropertyType(), 2);
  EXPECT_EQ(kind.documentPropertyValue(), "v");
  EXPECT_EQ(kind.documentPropertyDefaultValue(), "");
  EXPECT_EQ(kind.documentPropertyDisplayMode(), 0);
  EXPECT_EQ(kind.documentPropertyRefreshRuleCode(), "R");
  ASSERT_EQ(page.documentLinks().size(), 1u);
  const auto& link = *page.documentLinks()[0];
  EXPECT_EQ(link.documentCode(), "");
  EXPECT_EQ(link.documentLinkName(), "More");
  EXPECT_EQ(link.documentTypeCode(), "");
  EXPECT_EQ(link.documentTypeDirection(), 3) << "a link keeps its direction";
  EXPECT_EQ(link.folderDocumentId(), "{FD2}");
  EXPECT_EQ(link.documentLinkFolderId(), "{F2}");

  const auto& empty = *document->documentTopics()[1];
  EXPECT_EQ(empty.documentTopicBackgroundImageId(), "{B1}");
  EXPECT_TRUE(empty.documentElements().empty());
  EXPECT_TRUE(empty.documentLinks().empty());
  EXPECT_TRUE(empty.visibilityExpressions().empty());

  auto codes = ZuDocumentConverter::availableVisibilityExpressionsOf(*document);
  std::string keys;
  for (const auto& [key, value] : codes) keys += "[" + key + "=" + value + "]";
  // The walk meets Topic first, but the map sorts its keys, and the empty code of the group comes
  // before the letters.
  EXPECT_EQ(keys, "[=][A=A][B=B][Topic=Topic]");
}

// Covers the three numeric conversions of documentOf together, with values at and beyond the
// 32-bit limit.
TEST(ZuDocumentConverterTest, DirectionsVersionsAndLabelColours) {
  struct Case {
    std::int32_t wireDirection;
    std::int64_t wireVersion;
    std::optional<std::int64_t> wireColor;
    std::int32_t direction;
    std::int32_t version;
    const char* color;
  };
  // 4294967297 is 2^32 + 1, so its low 32 bits are 1; 4294967295 has all 32 low bits set and reads
  // as -1, both as version and as colour. Directions 0 and 3 become 2. A null colour gives ""
  // while colour 0 gives "0".
  const Case cases[] = {
      {0, 3, 255, 2, 3, "255"},
      {1, 4294967297LL, std::nullopt, 1, 1, ""},
      {2, 4294967295LL, 4294967295LL, 2, -1, "-1"},
      {3, -1, 0, 2, -1, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wireDirection) + " " + std::to_string(c.wireVersion));
    auto record = recordOf(documentXml());
    record.setDocumentTypeDirection(c.wireDirection);
    record.setDocumentVersionNumber(c.wireVersion);
    if (c.wireColor) {
      record.setDocumentTypeLabelBackgroundColor(*c.wireColor);
    } else {
      // The fixture already holds colour 255, so the null case has to clear it; skipping the
      // setter would leave "255".
      record.resetDocumentTypeLabelBackgroundColor();
    }
    auto document = ZuDocumentConverter::documentOf(record, "", "");
    EXPECT_EQ(document->documentTypeDirection(), c.direction);
    EXPECT_EQ(document->documentVersionNumber(), c.version);
    EXPECT_EQ(document->documentTypeLabelBackgroundColor(), c.color);
  }
}

// The names cover required fields of the document, of a link, of a rule and of a property, so a
// failure at any of these depths must reach the caller of documentOf.
TEST(ZuDocumentConverterTest, ANullRequiredFieldFailsTheWholeRecord) {
  const char* const required[] = {"FolderDocumentId", "DocumentName", "DocumentVersionPublishTime",
                                  "DocumentTypeDirection", "DocumentLinkName", "ExpressionType",
                                  "DocumentPropertyType"};
  for (const char* name : required) {
    SCOPED_TRACE(name);
    // A fresh record for each name, since the nulling below changes the tree and would otherwise
    // carry over into the next round.
    auto record = recordOf(documentXml(attribute("DocumentVersionNumber", "1") +
                                       attribute("DocumentTypeDirection", "1")));
    // Null the first occurrence anywhere in the tree.
    std::function<bool(ZuClass&)> nullFirst = [&](ZuClass& element) {
      // A node's own fields are tried before its lists. FolderDocumentId and DocumentTypeDirection
      // occur on the link too, and this order makes the document's own field the one nulled.
      if (element.hasElement(name)) {
        // The attribute stays in place with no value, so this tests a null field, not a missing
        // one.
        element.attribute(name)->setValue(std::nullopt);
        return true;
      }
      for (const auto& child : element.elements()) {
        // Elements hold plain attributes as well as lists; the cast yields null for the former and
        // only lists are searched further.
        if (auto* list = dynamic_cast<ZuClassList*>(child.get())) {
          for (const auto& entry : list->items()) {
            if (nullFirst(*entry)) return true;
          }
        }
      }
      return false;
    };
    // Stops on a name found nowhere in the tree; without this, a misspelt name would show up as a
    // record that wrongly converted.
    ASSERT_TRUE(nullFirst(record.classRef()));
    try {
      ZuDocumentConverter::documentOf(record, "", "");
      // Reached only when nothing was thrown.
      ADD_FAILURE() << "converted";
    } catch (const ZuException& failure) {
      // The name is compared because another ZuException, raised for some other reason, would also
      // land in this handler.
      EXPECT_EQ(failure.name(), "ElementIsNull");
    }
  }
  auto noDate = recordOf(documentXml(attribute("DocumentVersionNumber", "1") + attribute("DocumentTypeDirection", "1")));
  // The field is present but its text cannot be parsed. Asking for no topics below leaves the date
  // as the field under test.
  noDate.attribute("DocumentVersionPublishTime")->setValue("not a date");
  EXPECT_THROW(ZuDocumentConverter::shortDocumentOf(noDate, false), ZuException);
}

TEST(ZuDocumentConverterTest, ShortDocumentsTypesAndVersions) {
  auto record = recordOf(documentXml(attribute("DocumentVersionNumber", "5") + attribute("DocumentTypeDirection", "1")));
  auto bare = ZuDocumentConverter::shortDocumentOf(record, false);
  EXPECT_EQ(bare->documentCode(), "FORM");
  // The record does hold {FD1}; the short form leaves it out.
  EXPECT_EQ(bare->folderDocumentId(), "");
  EXPECT_EQ(bare->documentVersionNumber(), 5);
  // The record says 1, but the short form does not read the direction, so the model's default of 2
  // shows.
  EXPECT_EQ(bare->documentTypeDirection(), 2);
  EXPECT_TRUE(bare->documentTopics().empty());
  EXPECT_EQ(ZuDocumentConverter::shortDocumentOf(record, true)->documentTopics().size(), 2u);

  std::string kept;
  // "MyAndroidForms" checks that the match ignores case and works inside a longer code; "Droid"
  // lacks the leading "an" and must stay.
  for (const char* code : {"Form", "android", "MyAndroidForms", "Droid"}) {
    DocumentGenericDocumentTypeClass type(std::make_shared<ZuClass>("DocumentTypes"));
    type.setDocumentTypeCode(std::string(code));
    type.setDocumentTypeName(std::string("name"));
    // A dropped type comes back as a null pointer, which makes the condition false.
    if (auto converted = ZuDocumentConverter::documentTypeOf(type)) kept += converted->documentTypeCode() + " ";
  }
  EXPECT_EQ(kept, "Form Droid ");

  DocumentGenericFolderDocumentVersionClass version(std::make_shared<ZuClass>("FolderDocumentVersions"));
  // The only required field of a version record, so it is set before the first conversion; version
  // and publish time stay null.
  version.setFolderDocumentId(std::string("{FD1}"));
  EXPECT_EQ(ZuDocumentConverter::versionOf(version)->documentVersionNumber(), 0) << "no version";
  // This is 6 - 2^32, so dropping the high bits leaves 6.
  version.setDocumentVersionNumber(-4294967290LL);
  EXPECT_EQ(ZuDocumentConverter::versionOf(version)->documentVersionNumber(), 6);
}

}  // namespace
