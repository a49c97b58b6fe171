// The document model: its archive format, damaged archives, and the
// operations on configuration values, record values and send failures.

#include "documents/ZuDocument.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "testing/ZuArchiveKeys.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using Set = std::set<std::string>;
using time_point = ZuDocument::time_point;
using PropertyValue = ZuFolderDocumentObjectPropertyValue;

// A whole number of seconds, matching the precision in which dump() prints dates.
const time_point kPublished = time_point(std::chrono::seconds(1'700'000'000));

// Names only the fields the tests vary; the others keep the defaults of Fields.
std::shared_ptr<ZuDocumentProperty> documentProperty(std::string code, std::string value, std::int32_t type = 0,
                                             std::string defaultValue = "") {
  return std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code),
                                                                         .documentPropertyType = type,
                                                                         .documentPropertyValue = std::move(value),
                                                                         .documentPropertyDefaultValue =
                                                                             std::move(defaultValue)});
}

// The element sits at location 1, without data and without rules.
std::shared_ptr<ZuDocumentElement> documentElement(std::int32_t type, ZuDocumentElement::Properties properties) {
  return std::make_shared<ZuDocumentElement>(type, 1, std::move(properties), std::nullopt,
                                             ZuDocumentElement::Expressions{});
}

// Only the type code and the elements matter to the tests, so the name is the same everywhere and
// links and rules are empty.
std::shared_ptr<ZuDocumentTopic> documentTopic(std::string typeCode, ZuDocumentTopic::Elements elements) {
  return std::make_shared<ZuDocumentTopic>("Topic", std::move(typeCode), 0, "", std::move(elements),
                                           ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
}

// The closing 2 is the direction, not the completion mode. The longer constructor used in
// fullDocument takes the completion mode at that place, while a document made here has completion
// mode 0.
std::shared_ptr<ZuDocument> documentWith(ZuDocument::Topics topics) {
  return std::make_shared<ZuDocument>("{FD1}", "Intake", "{F1}", "ORG", "Intake form", "Form", 3, kPublished,
                                      std::move(topics), 2);
}

// Gives null when the archive's root doesn't decode to a ZuDocument, so callers that go on to use
// the result assert it first.
std::shared_ptr<ZuDocument> roundTrip(const std::shared_ptr<ZuDocument>& document) {
  return NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(document))
      .objectOfClass<ZuDocument>();
}

// A full document: every field of every class holds something other than
// its default, and one element stands both in its topic and in an input list.
std::shared_ptr<ZuDocument> fullDocument() {
  // An And node over one Compare of "Age" with "18". The same object is given to the input and to
  // the page, so it is reachable by two paths.
  auto rule = std::make_shared<ZuDocumentVisibilityExpression>(
      0, "", "", 0,
      ZuDocumentVisibilityExpression::Expressions{
          std::make_shared<ZuDocumentVisibilityExpression>(5, "Age", "18", 2,
                                                           ZuDocumentVisibilityExpression::Expressions{})});
  // The property's thirteen arguments follow the order in which dump() prints them.
  auto input = std::make_shared<ZuDocumentElement>(
      10, 2,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>("Age", 1, "hint", "info", "error", 2, "Age",
                                                                         1, 1, "<Class/>", "30", 1, "Rule7")},
      Bytes{1, 2, 3}, ZuDocumentElement::Expressions{rule});
  // The data version and the loaded flag aren't constructor arguments, so they are set afterwards.
  input->setDocumentElementDataVersionNumber(4);
  input->setDocumentElementLoaded(true);
  auto list = documentElement(23, {documentProperty("ListCode", "Rows")});
  // Gives the list its code and its items in one call. The item is the input itself, not a copy,
  // which the round trip test relies on.
  list->setDocumentElementCodeElements("Rows", {input});
  // The list comes first and the input second; later tests reach them as elements 0 and 1.
  auto page = std::make_shared<ZuDocumentTopic>(
      "Start", "page", 3, "{IMG}", ZuDocumentTopic::Elements{list, input},
      ZuDocumentTopic::Links{std::make_shared<ZuDocumentLink>("FAQ", "Questions", "Info", 1, "{FD2}", "{F2}")}, 1,
      ZuDocumentTopic::Expressions{rule});
  page->setDocumentTopicBackgroundImageLoaded(true);
  // After the topics come completion mode 2, direction 1 and language 4, printed by dump() as "c2
  // d1 l4". They differ from each other, so a mix-up shows.
  auto document = std::make_shared<ZuDocument>("{FD1}", "Intake", "{F1}", "ORG", "Intake form", "Form", 3,
                                               kPublished, ZuDocument::Topics{page}, 2, 1, 4, "255", "New", 1, "Pin");
  document->setDocumentUserOpened(true);
  // Each date lies a different number of hours after the publish time, so two dates stored under
  // each other's key would show in the dump.
  document->setDocumentUserOpenedDate(kPublished + std::chrono::hours(1));
  document->setDocumentCreateDate(kPublished + std::chrono::hours(2));
  document->setDocumentVisibleFromDate(kPublished + std::chrono::hours(3));
  document->setDocumentIsAdvertisement(true);
  document->setDocumentIsExpired(true);
  document->setFolderDocumentObjectId("{R1}");
  // "Rows" has no text of its own but one nested value "1", also without text. This covers nesting
  // and absent texts together, printed as "Rows=null(1=null)".
  document->setFolderDocumentObjectPropertyValues(
      {std::make_shared<PropertyValue>("Age", "30"),
       std::make_shared<PropertyValue>("Rows", std::nullopt,
                                       PropertyValue::Values{std::make_shared<PropertyValue>("1", std::nullopt)})});
  document->setRuleCode("Save");
  document->setAnswerStoreIdentifier("{A1}");
  // The failure carries user info as well, since that is where the connection check looks for the
  // error code.
  document->setSendException(ZuException("CommunicationError", "offline", {{"NSError", "Code=-1009"}}));
  document->setHistoricDocumentId("{H1}");
  document->setFileSharingObjectId("{S1}");
  return document;
}

// Prints the type before the operator, the reverse of the constructor's order, and then the
// children by recursion. The Compare made from (5, "Age", "18", 2) reads "(2 5 Age 18)". Empty
// texts still leave their blanks, so an emptied node reads "(0 0  )".
std::string dump(const std::shared_ptr<ZuDocumentVisibilityExpression>& rule) {
  std::string out = "(" + std::to_string(rule->expressionType()) + " " + std::to_string(rule->expressionOperator()) +
                    " " + rule->expressionPropertyCode() + " " + rule->expressionPropertyValue();
  for (const auto& child : rule->expressions()) out += " " + dump(child);
  return out + ")";
}

// Bars keep empty texts visible and neighbouring fields apart. The property in fullDocument reads
// "Age|1|hint|info|error|2|Age|1|1|<Class/>|30|1|Rule7".
std::string dump(const std::shared_ptr<ZuDocumentProperty>& p) {
  return p->documentPropertyCode() + "|" + std::to_string(p->documentPropertyCompletionMode()) + "|" +
         p->documentPropertyHint() + "|" + p->documentPropertyInfoText() + "|" + p->documentPropertyErrorText() +
         "|" + std::to_string(p->documentPropertyLabelPosition()) + "|" + p->documentPropertyName() + "|" +
         std::to_string(p->documentPropertyRequirementType()) + "|" + std::to_string(p->documentPropertyType()) +
         "|" + p->documentPropertyValue() + "|" + p->documentPropertyDefaultValue() + "|" +
         std::to_string(p->documentPropertyDisplayMode()) + "|" + p->documentPropertyRefreshRuleCode();
}

// Data shows as its size, or "none" when absent, so empty data ("data=0") differs from no data.
// The bytes themselves aren't compared.
std::string dump(const std::shared_ptr<ZuDocumentElement>& e) {
  std::string out = e->documentElementId() + " " + std::to_string(e->documentElementType()) + " " +
                    std::to_string(e->documentElementLocation()) + " data=" +
                    (e->documentElementData() ? std::to_string(e->documentElementData()->size()) : "none") + " v" +
                    std::to_string(e->documentElementDataVersionNumber()) +
                    (e->documentElementLoaded() ? " loaded" : "") + " code=" + e->documentElementCode();
  for (const auto& p : e->documentProperties()) out += " [" + dump(p) + "]";
  for (const auto& r : e->visibilityExpressions()) out += " " + dump(r);
  // Items of a list appear by id only. They are printed in full where they stand in the topic, and
  // whether both are one object needs a check of its own.
  for (const auto& item : e->documentElements()) out += " {" + item->documentElementId() + "}";
  return out;
}

// Puts links and rules on the topic's own line and each element on a new, indented line, so a
// failed comparison points to the element that differs.
std::string dump(const std::shared_ptr<ZuDocumentTopic>& t) {
  std::string out = t->documentTopicId() + " " + t->documentTopicName() + " " + t->documentTopicTypeCode() + " " +
                    std::to_string(t->documentTopicBackgroundDisplayMode()) + " " +
                    t->documentTopicBackgroundImageId() + (t->documentTopicBackgroundImageLoaded() ? " loaded" : "") +
                    " links" + std::to_string(t->documentLinkDisplayMode());
  for (const auto& l : t->documentLinks()) {
    out += " <" + l->documentCode() + "|" + l->documentLinkName() + "|" + l->documentTypeCode() + "|" +
           std::to_string(l->documentTypeDirection()) + "|" + l->folderDocumentId() + "|" +
           l->documentLinkFolderId() + ">";
  }
  for (const auto& r : t->visibilityExpressions()) out += " " + dump(r);
  for (const auto& e : t->documentElements()) out += "\n  " + dump(e);
  return out;
}

// Seconds since the epoch, or "none" for an absent date. Fractions of a second are cut off and so
// don't take part in the comparison.
std::string dump(const std::optional<time_point>& date) {
  return date ? std::to_string(std::chrono::duration_cast<std::chrono::seconds>(date->time_since_epoch()).count())
              : "none";
}

// An absent text prints as "null" and an empty one as nothing, so "Name=null" and "Name=" are
// different results. Nested values follow in parentheses, by recursion.
std::string dump(const PropertyValue& value) {
  std::string out = value.documentPropertyCode() + "=" + value.documentPropertyValue().value_or("null");
  for (const auto& nested : value.documentPropertyValues()) out += "(" + dump(*nested) + ")";
  return out;
}

// Texts stand bare between blanks, while the numbers have a letter in front: v for version, c
// completion mode, d direction, l language, h header view mode. Flags appear as words only when
// set, except "opened", which has "unopened" as its opposite. Tests compare whole strings, so a
// change to the blanks here changes their expected texts too.
std::string dump(const std::shared_ptr<ZuDocument>& d) {
  std::string out = d->folderDocumentId() + " " + d->documentId() + " " + d->documentCode() + " " +
                    d->documentFolderId() + " " + d->documentOrganisationCode() + " " + d->documentName() + " " +
                    d->documentTypeCode() + " v" + std::to_string(d->documentVersionNumber()) + " " +
                    dump(d->documentVersionPublishTime()) + (d->documentUserOpened() ? " opened " : " unopened ") +
                    dump(d->documentUserOpenedDate()) + " " + dump(d->documentCreateDate()) + " " +
                    dump(d->documentVisibleFromDate()) + " c" + std::to_string(d->documentTypeCompletionMode()) +
                    " d" + std::to_string(d->documentTypeDirection()) + " l" + std::to_string(d->documentLanguage()) +
                    " " + d->documentTypeLabelBackgroundColor() + " " + d->documentTypeLabelCode() + " h" +
                    std::to_string(d->documentTypeTopicHeaderViewMode()) + " " + d->documentTypeMapMarkerCode() +
                    (d->documentIsAdvertisement() ? " ad" : "") + (d->documentIsExpired() ? " expired" : "") + " " +
                    d->folderDocumentObjectId() + " " + d->ruleCode() + " " + d->answerStoreIdentifier() + " " +
                    d->historicDocumentId() + " " + d->fileSharingObjectId();
  // Without a failure nothing is added, not even a label, so a failure lost or gained in an
  // archive changes the text.
  if (const auto& failure = d->sendException()) {
    out += " failure=" + failure->name() + "/" + failure->reason();
    for (const auto& [key, value] : failure->userInfo()) out += "/" + key + ":" + value;
  }
  for (const auto& value : d->folderDocumentObjectPropertyValues()) out += " " + dump(*value);
  for (const auto& t : d->documentTopics()) out += "\n " + dump(t);
  return out;
}

class ZuDocumentTest : public ::testing::Test {
 protected:
  // Supplies the clock that the opening test compares with; it has to live as long as each test.
  ZuTaskEnvironment env_;
};

TEST_F(ZuDocumentTest, ArchivesEveryFieldUnderItsKey) {
  // Collects, per class name, the keys written and the kind of each value, as "key:kind".
  auto keys = ZuArchiveKeys::keysByClass(NSKeyedArchiver::archivedDataWithRootObject(fullDocument()));
  // Sets are compared whole, so both a missing and an additional key fail. The kinds count too: a
  // number written as an object would no longer be found by a decoder that asks for an int. A new
  // archived field needs its key added here.
  EXPECT_EQ(keys["ZuDocument"],
            (Set{"folderDocumentId:object", "documentId:object", "documentCode:object", "documentFolderId:object",
                 "documentOrganisationCode:object", "documentName:object", "documentTypeCode:object",
                 "documentVersionNumber:int", "documentVersionPublishTime:object", "documentTopics:object",
                 "documentUserOpened:bool", "documentUserOpenedDate:object", "documentCreateDate:object",
                 "documentVisibleFromDate:object", "documentTypeCompletionMode:int", "documentTypeDirection:int",
                 "documentLanguage:int", "documentTypeLabelBackgroundColor:object", "documentTypeLabelCode:object",
                 "documentTypeTopicHeaderViewMode:int", "documentTypeMapMarkerCode:object",
                 "documentIsAdvertisement:bool", "documentIsExpired:bool", "folderDocumentObjectId:object",
                 "folderDocumentObjectPropertyValues:object", "ruleCode:object", "answerStoreIdentifier:object",
                 "sendException:object", "historicDocumentId:object", "fileSharingObjectId:object",
                 "outboxSignature:object", "outboxDelivered:bool", "outboxDeliveredObjectId:object",
                 "outboxHistoricDocumentId:object", "replacedOutboxIdentifier:object"}));
  EXPECT_EQ(keys["ZuDocumentTopic"],
            (Set{"documentTopicId:object", "documentTopicName:object", "documentTopicTypeCode:object",
                 "documentTopicBackgroundDisplayMode:int", "documentTopicBackgroundImageId:object",
                 "documentTopicBackgroundImageLoaded:bool", "documentElements:object", "documentLinks:object",
                 "documentLinkDisplayMode:int", "visibilityExpressions:object"}));
  EXPECT_EQ(keys["ZuDocumentElement"],
            (Set{"documentElementId:object", "documentElementType:int", "documentElementLocation:int",
                 "documentElementData:object", "documentElementDataVersionNumber:int", "documentElementLoaded:bool",
                 "documentProperties:object", "visibilityExpressions:object", "documentElements:object",
                 "documentElementCode:object"}));
  EXPECT_EQ(keys["ZuDocumentProperty"],
            (Set{"documentPropertyCode:object", "documentPropertyCompletionMode:int", "documentPropertyHint:object",
                 "documentPropertyInfoText:object", "documentPropertyErrorText:object",
                 "documentPropertyLabelPosition:int", "documentPropertyName:object",
                 "documentPropertyRequirementType:int", "documentPropertyType:int", "documentPropertyValue:object",
                 "documentPropertyDefaultValue:object", "documentPropertyDisplayMode:int",
                 "documentPropertyRefreshRuleCode:object"}));
  // These keys have an "m_" in front that the accessors lack. They are part of the stored format,
  // so they can't be renamed along with the code.
  EXPECT_EQ(keys["ZuDocumentLink"],
            (Set{"m_DocumentCode:object", "m_DocumentLinkName:object", "m_DocumentTypeCode:object",
                 "m_DocumentTypeDirection:int", "m_FolderDocumentId:object", "m_DocumentLinkFolderId:object"}));
  // The leading underscore belongs to the key, as it does in the encoder.
  EXPECT_EQ(keys["ZuDocumentVisibilityExpression"],
            (Set{"_expressionOperator:int", "_expressionPropertyCode:object", "_expressionPropertyValue:object",
                 "_expressionType:int", "_expressions:object"}));
  // Record values are archives of their own inside the document's.
  EXPECT_FALSE(keys.contains("ZuFolderDocumentObjectPropertyValue"));

  // Without a failure there is no failure key.
  auto plain = ZuArchiveKeys::keysByClass(NSKeyedArchiver::archivedDataWithRootObject(documentWith({})));
  // The other keys are written even for empty fields; the failure's key appears only together with
  // a failure.
  EXPECT_FALSE(plain["ZuDocument"].contains("sendException:object"));
}

TEST_F(ZuDocumentTest, ARoundTripKeepsEveryField) {
  auto document = fullDocument();
  auto back = roundTrip(document);
  ASSERT_TRUE(back);
  // Comparing texts covers all printed fields at once and shows on failure which one changed.
  EXPECT_EQ(dump(back), dump(document));
  // The input-list item is the same object as the topic's element.
  const auto& elements = back->documentTopics()[0]->documentElements();
  // Compares pointers, not contents. Were the item decoded as a second copy, a change to the
  // topic's element would no longer reach the list.
  EXPECT_EQ(elements[0]->documentElements()[0], elements[1]);

  // The second pass takes the opposite case, with absent dates, no topics and no failure, which
  // must come back absent and not as some default date or an empty failure.
  auto plain = documentWith({});
  auto plainBack = roundTrip(plain);
  ASSERT_TRUE(plainBack);
  EXPECT_EQ(dump(plainBack), dump(plain));
  EXPECT_FALSE(plainBack->sendException());
}

// Writes the document's keys with values of the wrong kinds.
class MistypedDocument : public NSCoding {
 public:
  // Puts the number 7 under keys that hold objects and the text "seven" under keys that hold a
  // number or a flag. The document's other keys are left out altogether, so missing keys are
  // covered as well.
  void encodeWithCoder(NSKeyedArchiver& coder) const override {
    for (const char* key : {"folderDocumentId", "documentId", "documentName", "documentVersionPublishTime",
                            "documentTopics", "documentUserOpenedDate", "sendException"}) {
      coder.encodeInt32ForKey(7, key);
    }
    for (const char* key : {"documentVersionNumber", "documentUserOpened", "documentLanguage"}) {
      coder.encodeObjectForKey("seven", key);
    }
    // Record values: a text, bytes that are no archive, an archive of a text
    // and one good value.
    coder.encodeObjectForKey(
        ZuValue::Array{"text", Bytes{1, 2, 3}, NSKeyedArchiver::archivedDataWithRootObject(ZuValue("x")),
                       NSKeyedArchiver::archivedDataWithRootObject(std::make_shared<PropertyValue>("Age", "30"))},
        "folderDocumentObjectPropertyValues");
  }
  // Under this name the archive looks like a document's, so the unarchiver hands it to
  // ZuDocument's decoder.
  std::string className() const override { return "ZuDocument"; }
};

TEST_F(ZuDocumentTest, MistypedKeysReadAsDefaults) {
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(
                  NSKeyedArchiver::archivedDataWithRootObject(std::make_shared<MistypedDocument>()))
                  .objectOfClass<ZuDocument>();
  // Wrong kinds must cost only the fields concerned: the document itself still decodes.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->folderDocumentId(), "");
  EXPECT_EQ(back->documentName(), "");
  // A mistyped date reads as absent, not as the epoch.
  EXPECT_FALSE(back->documentVersionPublishTime());
  EXPECT_TRUE(back->documentTopics().empty());
  EXPECT_FALSE(back->documentUserOpenedDate());
  EXPECT_EQ(back->documentVersionNumber(), 0);
  EXPECT_FALSE(back->documentUserOpened());
  EXPECT_EQ(back->documentLanguage(), 0);
  // A failure key of the wrong kind is no failure.
  EXPECT_FALSE(back->sendException());
  // Of the four entries only the last is an archive of a record value. The text, the loose bytes
  // and the archived text "x" are dropped one by one, without losing the good entry.
  ASSERT_EQ(back->folderDocumentObjectPropertyValues().size(), 1u);
  EXPECT_EQ(dump(*back->folderDocumentObjectPropertyValues()[0]), "Age=30");
}

TEST_F(ZuDocumentTest, ConfigurationValuesAndRefreshRules) {
  // Wraps the properties in a single element of type 8, the type that holds configuration values.
  auto config = [](std::string typeCode, ZuDocumentElement::Properties properties) {
    return documentTopic(std::move(typeCode), {documentElement(8, std::move(properties))});
  };
  // The three topics have the same structure and differ in type code. "Config" and "config" both
  // count as configuration, so case doesn't matter there, while "page" does not count.
  auto document = documentWith({
      config("page", {documentProperty("Persist", "page"), documentProperty("RefreshRuleCode", "PageRule")}),
      config("Config", {documentProperty("Persist", "first"), documentProperty("RefreshRuleCode", "R1"),
                        documentProperty("refreshrulecode", "lower")}),
      config("config", {documentProperty("Persist", "second"), documentProperty("RefreshRuleCode", "R2")}),
  });
  // The first configuration property wins; page topics do not count.
  EXPECT_EQ(document->getConfigDocumentPropertyValueWithDocumentPropertyCode("Persist"), "first");
  // Property codes, unlike the topic's type code, are compared with case.
  EXPECT_EQ(document->getConfigDocumentPropertyValueWithDocumentPropertyCode("persist"), "");
  // The last refresh rule wins; its code is compared exactly.
  EXPECT_EQ(document->getConfigRefreshRuleCodeWithFolderDocumentObjectId(""), "R2");
  // The output dictionary takes every topic's configuration, the last code winning.
  auto output = document->getOutputPropertiesAsDictionary();
  // "Persist" is written three times, as "page", "first" and "second", and each overwrites the one
  // before.
  EXPECT_EQ(output["Persist"], "second");
  EXPECT_EQ(output["refreshrulecode"], "lower");

  // An empty record id means a new record and prefers the create rule; a filled one prefers the
  // modify rule. When the preferred rule is absent, the plain refresh rule takes over. An empty
  // create rule counts as absent, and the other special rule is never a substitute: a new record
  // without a create rule gets "R", not "M".
  struct Case {
    const char* name;
    ZuDocument::Topics topics;
    std::string recordId;
    std::string rule;
  } cases[] = {
      {"new record", {config("config", {documentProperty("CreateRefreshRuleCode", "C"), documentProperty("RefreshRuleCode", "R"),
                                        documentProperty("ModifyRefreshRuleCode", "M")})},
       "", "C"},
      {"existing record", {config("config", {documentProperty("CreateRefreshRuleCode", "C"), documentProperty("RefreshRuleCode", "R"),
                                             documentProperty("ModifyRefreshRuleCode", "M")})},
       "{R1}", "M"},
      {"new without create", {config("config", {documentProperty("RefreshRuleCode", "R"), documentProperty("ModifyRefreshRuleCode", "M")})},
       "", "R"},
      {"existing without modify", {config("config", {documentProperty("CreateRefreshRuleCode", "C"), documentProperty("RefreshRuleCode", "R")})},
       "{R1}", "R"},
      {"empty create", {config("config", {documentProperty("CreateRefreshRuleCode", ""), documentProperty("RefreshRuleCode", "R")})},
       "", "R"},
      {"no rule", {config("config", {documentProperty("Other", "X")})}, "{R1}", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(documentWith(c.topics)->getConfigRefreshRuleCodeWithFolderDocumentObjectId(c.recordId), c.rule);
  }
}

TEST_F(ZuDocumentTest, MultipleSelectNamesFollowTheAnswer) {
  // The tag SelectTypeValue is used at two levels: the outer one is a choice, the inner one that
  // choice's value. Here "1" stands for Red and "2" for Blue.
  const std::string choices =
      "<Class><SelectType><SelectTypeValues>"
      "<SelectTypeValue><SelectTypeValue>1</SelectTypeValue><SelectTypeName>Red</SelectTypeName></SelectTypeValue>"
      "<SelectTypeValue><SelectTypeValue>2</SelectTypeValue><SelectTypeName>Blue</SelectTypeName></SelectTypeValue>"
      "</SelectTypeValues></SelectType></Class>";
  // One choice whose value is empty, so that an empty answer has something to match.
  const std::string withEmpty =
      "<Class><SelectType><SelectTypeValues>"
      "<SelectTypeValue><SelectTypeValue></SelectTypeValue><SelectTypeName>None</SelectTypeName></SelectTypeValue>"
      "</SelectTypeValues></SelectType></Class>";
  // The answer is cut at its commas and each piece looked up by exact value. Names come in the
  // order of the answer, joined with a comma and a blank: "2,1" gives "Blue, Red". In "1,3" the
  // unknown 3 is left out, and in "1, 2" the second piece is " 2", which matches nothing. Settings
  // that don't parse, have another root than Class or hold no SelectType give an empty text, as
  // does an unknown property.
  struct Case {
    std::string settings;
    std::string code;
    std::string answer;
    std::string names;
  } cases[] = {
      {choices, "Colour", "2,1", "Blue, Red"},
      {choices, "Colour", "1", "Red"},
      {choices, "Colour", "1,3", "Red"},
      {choices, "Colour", "1, 2", "Red"},  // pieces are not trimmed
      {choices, "Colour", "", ""},
      {withEmpty, "Colour", "", "None"},
      {choices, "Other", "1", ""},
      {"not xml", "Colour", "1", ""},
      {"<Root><SelectType/></Root>", "Colour", "1", ""},
      {"<Class><RangeType/></Class>", "Colour", "1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings + " " + c.answer);
    // The settings XML is stored as the property's value, on an input element (type 10).
    auto document = documentWith({documentTopic("page", {documentElement(10, {documentProperty("Colour", c.settings, 2)})})});
    EXPECT_EQ(document->getMultipleSelectDisplayValueForDocumentPropertyCodeDocumentPropertyValue(c.code, c.answer),
              c.names);
  }
}

TEST_F(ZuDocumentTest, RecordValuesAreComparedAndCopiedByCode) {
  // These pointers are kept to check further on that the update changes the objects in place.
  auto age = std::make_shared<PropertyValue>("Age", "30");
  auto name = std::make_shared<PropertyValue>("Name", std::nullopt);
  auto city = std::make_shared<PropertyValue>("City", "Ede");
  auto document = documentWith({});
  document->setFolderDocumentObjectPropertyValues({age, name, city});

  // Only codes present on both sides are compared. "Other" isn't in the document, so it makes no
  // difference, and neither do "Name" and "City", which the argument lacks.
  EXPECT_FALSE(document->hasDifferentFolderDocumentObjectPropertyValuesThanFolderDocumentObjectPropertyValues(
      {std::make_shared<PropertyValue>("Age", "30"), std::make_shared<PropertyValue>("Other", "x")}));
  // Texts are compared with case: "Ede" and "ede" differ.
  EXPECT_TRUE(document->hasDifferentFolderDocumentObjectPropertyValuesThanFolderDocumentObjectPropertyValues(
      {std::make_shared<PropertyValue>("City", "ede")}));
  // An absent text equals nothing, not even another absent text.
  EXPECT_TRUE(document->hasDifferentFolderDocumentObjectPropertyValuesThanFolderDocumentObjectPropertyValues(
      {std::make_shared<PropertyValue>("Name", std::nullopt)}));

  // "Age" comes twice and the first text, "31", is taken. "Name" had no text and gets one, while
  // "City" isn't mentioned and keeps its own.
  document->updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(
      {std::make_shared<PropertyValue>("Age", "31"), std::make_shared<PropertyValue>("Age", "32"),
       std::make_shared<PropertyValue>("Name", "Ann")});
  const auto& values = document->getFolderDocumentObjectPropertyValues();
  ASSERT_EQ(values.size(), 3u);
  // The same objects, in order, with the first text of their code.
  EXPECT_EQ(values[0], age);
  EXPECT_EQ(values[2], city);
  EXPECT_EQ(dump(*values[0]) + " " + dump(*values[1]) + " " + dump(*values[2]), "Age=31 Name=Ann City=Ede");
  EXPECT_EQ(document->getFolderDocumentObjectPropertyValueWithPropertyCode("Name"), "Ann");
  // A code without a value gives no text, which a caller can tell from an empty one.
  EXPECT_EQ(document->getFolderDocumentObjectPropertyValueWithPropertyCode("Other"), std::nullopt);
}

TEST_F(ZuDocumentTest, InputDefaultsBecomeRecordValues) {
  // Elements of type 10 are inputs; the one of type 8 is configuration and must not turn into a
  // record value.
  auto document = documentWith({
      documentTopic("page", {documentElement(10, {documentProperty("Age", "", 1, "18")}), documentElement(8, {documentProperty("Persist", "x")})}),
      documentTopic("page", {documentElement(10, {documentProperty("Name", "", 5, "")})}),
  });
  std::string out;
  for (const auto& value : document->getDocumentInputPropertiesAsFolderDocumentObjectPropertyValues()) {
    out += dump(*value) + ";";
  }
  // Inputs come in document order across both topics, each with its default and not its value. An
  // empty default yields an empty text: "Name=", not "Name=null".
  EXPECT_EQ(out, "Age=18;Name=;");
}

TEST_F(ZuDocumentTest, OnlyConnectionErrorsCountAsConnectionIssues) {
  // What counts is the code inside the user info's "NSError" text, not the exception's name: the
  // same name without that entry is no connection issue. Six codes count. Code -1011 doesn't, nor
  // does a text with its number missing, nor a listed code that stands under another key.
  struct Case {
    std::optional<ZuException> failure;
    bool connection;
  } cases[] = {
      {std::nullopt, false},
      {ZuException("CommunicationError", "x", {}), false},
      {ZuException("CommunicationError", "x", {{"NSError", "Error Domain=NSURLErrorDomain Code=-1001 \"t\""}}), true},
      {ZuException("CommunicationError", "x", {{"NSError", "Error Domain=NSURLErrorDomain Code=-1003 \"t\""}}), true},
      {ZuException("CommunicationError", "x", {{"NSError", "Error Domain=NSURLErrorDomain Code=-1004 \"t\""}}), true},
      {ZuException("CommunicationError", "x", {{"NSError", "Error Domain=NSURLErrorDomain Code=-1005 \"t\""}}), true},
      {ZuException("CommunicationError", "x", {{"NSError", "Error Domain=NSURLErrorDomain Code=-1006 \"t\""}}), true},
      {ZuException("CommunicationError", "x", {{"NSError", "Error Domain=NSURLErrorDomain Code=-1009 \"t\""}}), true},
      {ZuException("CommunicationError", "x", {{"NSError", "Error Domain=NSURLErrorDomain Code=-1011 \"t\""}}), false},
      {ZuException("CommunicationError", "x", {{"NSError", "Error Domain=NSURLErrorDomain Code= \"t\""}}), false},
      {ZuException("Fault", "x", {{"Other", "Code=-1009"}}), false},
  };
  for (const auto& c : cases) {
    // Labels the case with its user info text, because the exception names are nearly all alike.
    // The empty check must come before begin() is read.
    SCOPED_TRACE(c.failure ? c.failure->userInfo().empty() ? "no info" : c.failure->userInfo().begin()->second
                           : "no failure");
    auto document = documentWith({});
    document->setSendException(c.failure);
    EXPECT_EQ(document->isSendExceptionRelatedToConnectionIssues(), c.connection);
    // The failure survives the archive.
    EXPECT_EQ(roundTrip(document)->isSendExceptionRelatedToConnectionIssues(), c.connection);
  }
}

TEST_F(ZuDocumentTest, AFailedSendReadsAsTheErrorsOwnDescription) {
  // The text between the quotes of the "NSError" entry is preferred. Without a quoted part the
  // entry is shown whole, also when it holds a single quote that is never closed. The exception's
  // reason serves only when there is no such entry, as for "Not now"; "Lost" and "Odd" are passed
  // over.
  const std::pair<ZuException, std::string> cases[] = {
      {ZuException("CommunicationError", "Lost",
                   {{"NSError", "Error Domain=NSURLErrorDomain Code=-1005 \"The network connection was lost.\""}}),
       "The network connection was lost."},
      {ZuException("Rejected", "Not now"), "Not now"},
      {ZuException("CommunicationError", "Odd", {{"NSError", "no description"}}), "no description"},
      {ZuException("CommunicationError", "Odd", {{"NSError", "Error Domain=D Code=1 \""}}), "Error Domain=D Code=1 \""},
  };
  for (const auto& [failure, text] : cases) {
    SCOPED_TRACE(failure.reason());
    EXPECT_EQ(ZuDocument::sendFailureText(failure), text);
  }
}

TEST_F(ZuDocumentTest, OpeningAndResetting) {
  auto document = fullDocument();
  // fullDocument is already opened, an hour after publishing. Clearing the flag first lets the
  // call prove that it sets it.
  document->setDocumentUserOpened(false);
  document->setUserOpened();
  EXPECT_TRUE(document->documentUserOpened());
  // The earlier opening date is replaced by the current time of the test clock, so the comparison
  // is exact.
  EXPECT_EQ(document->documentUserOpenedDate(), env_.wallNow());

  // Taken before the reset, which empties the document's topic list. The shared pointers keep the
  // objects alive, so the reset's effect on each level can be looked at.
  auto page = document->documentTopics()[0];
  auto input = page->documentElements()[1];
  auto rule = page->visibilityExpressions()[0];
  auto child = rule->expressions()[0];
  // The reset goes down from the document to its topics, their elements and the rules on them.
  document->reset();
  // The seven blanks in front are seven emptied texts, from the folder document id to the type
  // code. Numbers and flags stay, and so do the historic document id, the file sharing id and the
  // record values. The dates, the failure, the record id, the rule code and the answer store id
  // are gone.
  EXPECT_EQ(dump(document),
            "       v3 none opened none none none c2 d1 l4   h1  ad expired    {H1} {S1} Age=30 Rows=null(1=null)");
  // Display modes and the loaded flag stay; texts, links, rules and elements are gone.
  EXPECT_EQ(dump(page), "   3  loaded links1");
  // The data is dropped, yet version 4 and the loaded flag remain, so neither of them proves that
  // data is present.
  EXPECT_EQ(dump(input), " 10 2 data=none v4 loaded code=");
  // A rule node drops its children without resetting them.
  EXPECT_EQ(dump(rule), "(0 0  )");
  // Still complete, so a rule whose nodes are shared elsewhere isn't emptied through its parent.
  EXPECT_EQ(dump(child), "(2 5 Age 18)");
}

TEST_F(ZuDocumentTest, TheShortInitialisersFillTheirDefaults) {
  auto byCode = std::make_shared<ZuDocument>("Intake", "Intake form", "Form", 3, kPublished, ZuDocument::Topics{});
  // dump() starts with the folder document id and a blank, so a leading blank means the id is
  // empty.
  EXPECT_EQ(dump(byCode).substr(0, 1), " ");  // no folder document id
  EXPECT_EQ(byCode->documentTypeDirection(), 2);
  EXPECT_EQ(byCode->documentFolderId(), "");
  EXPECT_EQ(byCode->documentOrganisationCode(), "");
  // An id is generated when none is given: 36 characters is the length of a UUID in text form, 32
  // hex digits and 4 hyphens, without braces.
  EXPECT_EQ(byCode->documentId().size(), 36u);
  auto full = documentWith({});
  EXPECT_EQ(full->documentLanguage(), 0);
  EXPECT_EQ(full->documentTypeCompletionMode(), 0);
  // Each document gets an id of its own, so two made from the same form can be told apart.
  EXPECT_NE(full->documentId(), byCode->documentId());
}

}  // namespace
