// Input answers: the text the server receives, display texts, binary
// descriptors, sub-answers and the archive.

#include "documents/ZuDocumentElementInputAnswer.h"

#include <gtest/gtest.h>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "testing/ZuArchiveKeys.h"
#include "testing/ZuTestLocale.h"

namespace {

using Answer = ZuDocumentElementInputAnswer;
using time_point = Answer::time_point;

// The three zeros are the topic index, the tag and the requirement type, so these answers belong
// to topic 0 and are not required. No element or property stands behind them; a test that needs
// those builds the answer itself.
std::shared_ptr<Answer> answer(std::string code, std::int32_t kind) {
  return std::make_shared<Answer>(std::move(code), 0, 0, 0, kind, "Label", nullptr, nullptr);
}

// 2024/01/05 10:20:30.042 in Amsterdam.
const time_point kMoment = time_point(std::chrono::milliseconds(1'704'446'430'042));

// Runs one table through the four setters and reads the result back with getValueAsString. Which
// field wins depends on the kind: typed text goes before a date for kind 9, while kinds 11 and 12
// skip the typed text and look at the descriptor first, then the bytes.
TEST(ZuDocumentElementInputAnswerTest, TheTextForTheServerByKind) {
  // Fixes the time zone and the decimal sign the expected texts are written for. kMoment is
  // 09:20:30.042 in UTC and Amsterdam is one hour ahead in January, which gives 10:20:30:042. The
  // float row turns the comma of 3,5 into a point, the integer row leaves it.
  ZuTestLocale locale("Europe/Amsterdam", "nl_NL");
  struct Case {
    const char* name;
    std::int32_t kind;
    std::optional<std::string> value;
    std::optional<time_point> date;
    // Bytes become upper-case hexadecimal, two digits a byte: 0x0a and 0xff give 0AFF. An empty
    // array counts as no bytes, so that row expects no text.
    std::optional<Bytes> data;
    // A filled descriptor wins over the bytes and comes out in lower case, BinaryId:{AB} as
    // binaryid:{ab}. An empty one does not count and lets the bytes through.
    std::optional<std::string> descriptor;
    std::optional<std::string> text;
  } cases[] = {
      {"integer", 1, "3,5", {}, {}, {}, "3,5"},
      {"float", 4, "3,5", {}, {}, {}, "3.5"},
      {"string", 5, "Ede, NL", {}, {}, {}, "Ede, NL"},
      {"multiple select", 2, "1,3", {}, {}, {}, "1,3"},
      {"bool", 7, "true", {}, {}, {}, "true"},
      {"empty value", 5, "", {}, {}, {}, std::nullopt},
      {"no value", 5, std::nullopt, {}, {}, {}, std::nullopt},
      {"date and time", 8, std::nullopt, kMoment, {}, {}, "2024/01/05 10:20:30:042"},
      {"date", 9, std::nullopt, kMoment, {}, {}, "2024/01/05"},
      {"time", 10, std::nullopt, kMoment, {}, {}, "10:20:30:042"},
      {"date of a string", 5, std::nullopt, kMoment, {}, {}, std::nullopt},
      {"value before date", 9, "typed", kMoment, {}, {}, "typed"},
      {"bytes", 11, "ignored", {}, Bytes{0x0a, 0xff}, {}, "0AFF"},
      {"bytes, empty descriptor", 11, {}, {}, Bytes{0x0a, 0xff}, "", "0AFF"},
      {"zero bytes", 12, "ignored", {}, Bytes{}, {}, std::nullopt},
      {"descriptor before bytes", 13, {}, {}, Bytes{0x0a}, "binaryid:{AB}", "binaryid:{ab}"},
      {"descriptor alone", 12, "ignored", {}, {}, "BinaryId:{AB}", "binaryid:{ab}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = answer("Q", c.kind);
    a->setInputAnswerValue(c.value);
    a->setInputAnswerValueAsDate(c.date);
    a->setInputAnswerValueAsData(c.data);
    a->setInputAnswerBinaryValue(c.descriptor);
    EXPECT_EQ(a->getValueAsString(), c.text);
    // hasValue has to agree with the text: it is false exactly where getValueAsString gives
    // nothing, also when a field is filled that the kind does not use, such as the date of kind 5.
    EXPECT_EQ(a->hasValue(), c.text.has_value());
  }
}

TEST(ZuDocumentElementInputAnswerTest, DisplayTextsFallBackToTheValue) {
  auto a = answer("Colour", 2);
  EXPECT_EQ(a->inputAnswerDisplayValue(), "");
  EXPECT_EQ(a->getDisplayValue(), std::nullopt);
  a->setInputAnswerValue("");
  EXPECT_EQ(a->getDisplayValue(), std::nullopt);
  a->setInputAnswerValue("2,1");
  EXPECT_EQ(a->getDisplayValue(), "2,1");
  a->setInputAnswerDisplayValue("Blue, Red");
  EXPECT_EQ(a->getDisplayValue(), "Blue, Red");
}

// The descriptor is split at commas and each piece at its colons, in lower case. Only the first
// two parts of a piece count, so filename:a:b:c gives a; a piece without a colon is dropped, and
// of two equal keys the last wins, here binaryid 2. A text with no binaryid, like filename:a.jpg,
// gives no pairs at all.
TEST(ZuDocumentElementInputAnswerTest, BinaryDescriptorsReadAsPairs) {
  struct Case {
    std::optional<std::string> descriptor;
    std::map<std::string, std::string> pairs;
  } cases[] = {
      {"binaryid:{AB-CD},binarysize:12,binaryversion:3,binaryname:Photo.JPG",
       {{"binaryid", "{ab-cd}"}, {"binarysize", "12"}, {"binaryversion", "3"}, {"binaryname", "photo.jpg"}}},
      {"binaryid:1,filename:a:b:c,lonely,binaryid:2", {{"binaryid", "2"}, {"filename", "a"}}},
      {"filename:a.jpg", {}},
      {"", {}},
      {std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descriptor.value_or("none"));
    auto a = answer("File", 12);
    a->setInputAnswerBinaryValue(c.descriptor);
    EXPECT_EQ(a->getBinaryValueDict(), c.pairs);
  }
}

TEST(ZuDocumentElementInputAnswerTest, TopicIndexesAndSubAnswers) {
  auto a = std::make_shared<Answer>("Name", 2, 7, 1, 5, "Name", nullptr, nullptr);
  EXPECT_EQ(a->inputAnswerTopicIndexes(), std::vector<std::int32_t>{2});
  a->addTopicIndex(4);
  // Topic 2 is already there from the constructor, so this add changes nothing and the order stays
  // 2, 4.
  a->addTopicIndex(2);
  EXPECT_EQ(a->inputAnswerTopicIndexes(), (std::vector<std::int32_t>{2, 4}));
  EXPECT_TRUE(a->hasTopicIndex(4));
  EXPECT_FALSE(a->hasTopicIndex(3));

  auto list = answer("Rows", 0);
  auto first = answer("{I1}", Answer::kInputListItemPropertyType);
  auto second = answer("{I2}", Answer::kInputListItemPropertyType);
  list->addInputAnswer(first);
  // Of the four adds this null one is skipped, which is why the size below is 3.
  list->addInputAnswer(nullptr);
  list->addInputAnswer(second);
  // Repeated codes are kept, not merged. The look-up gives the first match, and it compares case:
  // {i1} finds nothing.
  list->addInputAnswer(answer("{I1}", 5));
  EXPECT_EQ(list->inputAnswerValues().size(), 3u);
  EXPECT_EQ(list->getInputAnswerWithPropertyTypeCode("{I1}"), first);
  EXPECT_EQ(list->getInputAnswerWithPropertyTypeCode("{i1}"), nullptr);
  EXPECT_EQ(list->getInputAnswerValueAtIndex(1), second);
  EXPECT_EQ(list->getInputAnswerValueAtIndex(-1), nullptr);
  EXPECT_EQ(list->getInputAnswerValueAtIndex(3), nullptr);
  list->removeInputAnswerAtIndex(-1);
  list->removeInputAnswerAtIndex(3);
  EXPECT_EQ(list->inputAnswerValues().size(), 3u);
  list->removeInputAnswerAtIndex(0);
  EXPECT_EQ(list->getInputAnswerValueAtIndex(0), second);

  first->setInputAnswerValue("x");
  // The first answer left the list at the removal above, so it goes back in for reset to reach it;
  // the local pointer then shows that the shared object itself was cleared.
  list->addInputAnswer(first);
  list->reset();
  EXPECT_TRUE(list->inputAnswerValues().empty());
  EXPECT_EQ(list->inputAnswerTypeCode(), "");
  EXPECT_TRUE(list->inputAnswerTopicIndexes().empty());
  // Sub-answers are reset too.
  EXPECT_EQ(first->inputAnswerValue(), std::nullopt);
  EXPECT_EQ(first->inputAnswerTypeCode(), "");
}

TEST(ZuDocumentElementInputAnswerTest, ArchivesEveryFieldUnderItsKey) {
  auto property = std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{.documentPropertyCode = "Photo"});
  auto element = std::make_shared<ZuDocumentElement>(10, 1, ZuDocumentElement::Properties{property}, std::nullopt,
                                                     ZuDocumentElement::Expressions{});
  auto a = std::make_shared<Answer>("Photo", 1, 2, 1, 11, "Photo", element, property);
  a->addTopicIndex(3);
  a->setInputAnswerMinimumCount(1);
  a->setInputAnswerMaximumCount(2);
  a->setInputAnswerValue("v");
  a->addInputAnswer(answer("Sub", 5));
  a->setInputAnswerBinaryValue("binaryid:{AB}");
  // Needs more than 32 bits, so a version cut to 32 bits on the way would read back as 0.
  a->setInputAnswerBinaryVersion(std::int64_t{1} << 40);
  a->setInputAnswerBinaryIsDirty(true);
  a->setInputAnswerValueAsDate(kMoment);
  a->setInputAnswerValueAsData(Bytes{1});
  a->setInputAnswerOriginalValueAsData(Bytes{2});
  a->setInputAnswerDisplayValue("shown");
  a->setInputAnswerStringTypeConstraint("email");

  const Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(a);
  // The set is compared whole: a key added, dropped, renamed or written as another type fails
  // here. The mix of plain names and names with self. in front is part of the format, as a value
  // written under one name is not found under another.
  EXPECT_EQ(ZuArchiveKeys::keysByClass(archive)["ZuDocumentElementInputAnswer"],
            (std::set<std::string>{
                "_inputAnswerTypeCode:object", "_inputAnswerTopicIndex:int", "_inputAnswerTopicIndexes:object",
                "_inputAnswerTag:int", "_inputAnswerRequirementType:int", "_inputAnswerPropertyType:int",
                "self.inputAnswerPropertyName:object", "self.inputAnswerElement:object",
                "self.inputAnswerProperty:object", "self.inputAnswerMinimumCount:int",
                "self.inputAnswerMaximumCount:int", "self.inputAnswerValue:object", "self.inputAnswerValues:object",
                "self.inputAnswerBinaryValue:object", "self.inputAnswerBinaryVersion:int",
                "self.inputAnswerBinaryIsDirty:bool", "self.inputAnswerValueAsDate:object",
                "self.inputAnswerValueAsData:object", "self.inputAnswerOriginalValueAsData:object",
                "self.inputAnswerDisplayValue:object", "self.inputAnswerStringTypeConstraint:object"}));

  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(archive).objectOfClass<Answer>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->inputAnswerTypeCode(), "Photo");
  EXPECT_EQ(back->inputAnswerTopicIndex(), 1);
  EXPECT_EQ(back->inputAnswerTopicIndexes(), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(back->inputAnswerTag(), 2);
  EXPECT_EQ(back->inputAnswerRequirementType(), 1);
  EXPECT_EQ(back->inputAnswerPropertyType(), 11);
  EXPECT_EQ(back->inputAnswerPropertyName(), "Photo");
  ASSERT_TRUE(back->inputAnswerDocumentElement());
  // Compares pointers: the property must come back as one shared object, not as two equal copies.
  EXPECT_EQ(back->inputAnswerDocumentElement()->documentProperties()[0], back->inputAnswerDocumentProperty());
  EXPECT_EQ(back->inputAnswerMinimumCount(), 1);
  EXPECT_EQ(back->inputAnswerMaximumCount(), 2);
  EXPECT_EQ(back->inputAnswerValue(), "v");
  ASSERT_EQ(back->inputAnswerValues().size(), 1u);
  EXPECT_EQ(back->inputAnswerValues()[0]->inputAnswerTypeCode(), "Sub");
  EXPECT_EQ(back->inputAnswerBinaryValue(), "binaryid:{ab}");
  EXPECT_EQ(back->inputAnswerBinaryVersion(), std::int64_t{1} << 40);
  EXPECT_TRUE(back->inputAnswerBinaryIsDirty());
  EXPECT_EQ(back->inputAnswerValueAsDate(), kMoment);
  EXPECT_EQ(back->inputAnswerValueAsData(), Bytes{1});
  EXPECT_EQ(back->inputAnswerOriginalValueAsData(), Bytes{2});
  EXPECT_EQ(back->inputAnswerDisplayValue(), "shown");
  EXPECT_EQ(back->inputAnswerStringTypeConstraint(), "email");
}

// Writes some of the answer's keys with values of the wrong kinds and
// leaves the others out.
class DamagedAnswer : public NSCoding {
 public:
  void encodeWithCoder(NSKeyedArchiver& coder) const override {
    coder.encodeObjectForKey("Code", "_inputAnswerTypeCode");
    // Only 1 and -1 survive: the text is no number, 2 to the 40th does not fit 32 bits, and the
    // second 1 is a duplicate. A negative index is kept.
    coder.encodeObjectForKey(ZuValue::Array{1, "two", std::int64_t{1} << 40, 1, -1}, "_inputAnswerTopicIndexes");
    coder.encodeObjectForKey("seven", "_inputAnswerPropertyType");
    coder.encodeInt32ForKey(7, "self.inputAnswerElement");
    coder.encodeObjectForKey(ZuValue::Array{"x", 3}, "self.inputAnswerValues");
    coder.encodeObjectForKey("BinaryId:{AB}", "self.inputAnswerBinaryValue");
    coder.encodeObjectForKey("date", "self.inputAnswerValueAsDate");
  }
  // Gives the real class's name so that the archive is read back as an Answer, through its own
  // decoding.
  std::string className() const override { return "ZuDocumentElementInputAnswer"; }
};

TEST(ZuDocumentElementInputAnswerTest, DamagedArchivesReadAsDefaults) {
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(
                  NSKeyedArchiver::archivedDataWithRootObject(std::make_shared<DamagedAnswer>()))
                  .objectOfClass<Answer>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->inputAnswerTypeCode(), "Code");
  EXPECT_EQ(back->inputAnswerTopicIndexes(), (std::vector<std::int32_t>{1, -1}));
  EXPECT_EQ(back->inputAnswerPropertyType(), 0);
  EXPECT_EQ(back->inputAnswerDocumentElement(), nullptr);
  EXPECT_TRUE(back->inputAnswerValues().empty());
  EXPECT_EQ(back->inputAnswerBinaryValue(), "binaryid:{ab}");
  // This key is not in the archive at all. Absent keys and keys of the wrong kind both end in the
  // field's default, and neither stops the rest from being read.
  EXPECT_EQ(back->inputAnswerBinaryVersion(), 0);
  EXPECT_EQ(back->inputAnswerValueAsDate(), std::nullopt);
  EXPECT_EQ(back->inputAnswerValue(), std::nullopt);
}

TEST(ZuDocumentElementInputAnswerTest, RecordValuesTakeTheFirstAnswerOfTheirCode) {
  using Value = ZuFolderDocumentObjectPropertyValue;
  auto document = std::make_shared<ZuDocument>("Intake", "Intake form", "Form", 1, time_point{}, ZuDocument::Topics{});
  auto age = std::make_shared<Value>("Age", "30");
  auto name = std::make_shared<Value>("Name", "Ann");
  document->setFolderDocumentObjectPropertyValues({age, name});

  auto same = answer("Age", 1);
  same->setInputAnswerValue("30");
  auto later = answer("Age", 1);
  later->setInputAnswerValue("31");
  // The first answer with a code decides: 30 equals the record, and the later 31 is not looked at.
  // Name has no answer in the list and does not count as a difference.
  EXPECT_FALSE(document->hasDifferentFolderDocumentObjectPropertyValuesThanInputAnswers({same, later}));
  EXPECT_TRUE(document->hasDifferentFolderDocumentObjectPropertyValuesThanInputAnswers({later, same}));
  // An answer without a value text differs from every record value.
  EXPECT_TRUE(document->hasDifferentFolderDocumentObjectPropertyValuesThanInputAnswers({answer("Name", 5)}));

  // Now 31 comes first, so Age becomes 31 and the second Age answer is ignored. The Name answer
  // has no text, which clears Ann to no value.
  document->updateFolderDocumentObjectPropertyValuesWithInputAnswers({later, same, answer("Name", 5)});
  ASSERT_EQ(document->folderDocumentObjectPropertyValues().size(), 2u);
  // The record value is changed in place, so pointers held elsewhere see the new text.
  EXPECT_EQ(document->folderDocumentObjectPropertyValues()[0], age);
  EXPECT_EQ(age->documentPropertyValue(), "31");
  EXPECT_EQ(name->documentPropertyValue(), std::nullopt);
}

}  // namespace
