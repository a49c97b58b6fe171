/*
 * Tests the answer store of a document form against real files under the caches directory of a
 * test home. The fixture builds one small form and opens a draft store on it; the tests file
 * answers, queue values and read them back, through the same store or through a second one opened
 * on the same folder. Filing an answer takes effect at once, while setting a value only queues a
 * write. A test must therefore run the task environment before it checks a value it has set. Later
 * tests add file faults, leftover files and a store released with writes still queued.
 */
#include "documents/ZuDocumentAnswerStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "runtime/NSString.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Answers = ZuDocumentAnswerStore::Answers;
using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;
using Rules = std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>;

std::string caches() { return NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory); }

// The code is used twice, so it is copied rather than moved: "Amount" also gives the name "Amount
// name". The requirement type is fixed at 1, and the creation test expects both in the answer it
// makes.
std::shared_ptr<ZuDocumentProperty> property(std::string code, std::int32_t kind, std::string value = "") {
  return std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{.documentPropertyCode = code,
                                                                         .documentPropertyName = code + " name",
                                                                         .documentPropertyRequirementType = 1,
                                                                         .documentPropertyType = kind,
                                                                         .documentPropertyValue = std::move(value)});
}

std::shared_ptr<ZuDocumentElement> element(std::int32_t type, std::vector<std::shared_ptr<ZuDocumentProperty>> props,
                                           Rules rules = {}) {
  return std::make_shared<ZuDocumentElement>(type, 0, std::move(props), std::nullopt, std::move(rules));
}

// Wraps exactly one property in the element, so the property's code is enough to find the input.
// The value can carry the XML from which an answer takes its constraints.
std::shared_ptr<ZuDocumentElement> input(std::string code, std::int32_t kind, Rules rules = {},
                                         std::string value = "") {
  return element(ZuDocumentElement::kInputProperty, {property(std::move(code), kind, std::move(value))},
                 std::move(rules));
}

// The list's own code is the value of a property whose code is "ListCode". Looking up "Parts" must
// therefore compare that value; comparing property codes alone would miss the list.
std::shared_ptr<ZuDocumentElement> listBegin(std::string code) {
  auto listCode = std::make_shared<ZuDocumentProperty>(
      ZuDocumentProperty::Fields{.documentPropertyCode = "ListCode", .documentPropertyValue = std::move(code)});
  return element(ZuDocumentElement::kInputListBegin, {listCode});
}

std::shared_ptr<ZuDocumentTopic> topic(Elements elements, std::string typeCode = "", Rules rules = {}) {
  return std::make_shared<ZuDocumentTopic>("Page", std::move(typeCode), 0, "", std::move(elements),
                                           std::vector<std::shared_ptr<ZuDocumentLink>>{}, 0, std::move(rules));
}

// Shown only when the insert property "Country" is "NL".
Rules onlyInNL() { return {std::make_shared<ZuDocumentVisibilityExpression>(0, "Country", "NL", 2, Rules{})}; }

// The first id must stay "{A1}", the folder document id that open() passes to the store. The
// folder names expected below, such as "A1_Draft_Answers", come from it.
std::shared_ptr<ZuDocument> form(std::vector<std::shared_ptr<ZuDocumentTopic>> topics) {
  return std::make_shared<ZuDocument>("{A1}", "Incident", "{F1}", "", "Incident", "Form", 1,
                                      std::chrono::system_clock::time_point{}, std::move(topics), 2);
}

// Builds one name and value pair, the shape of an insert property. With "NL" it meets the rule of
// onlyInNL(), with "BE" it does not.
ZuDocumentAnswerStore::InsertProperties country(const std::string& code) {
  return {ZuValue::Array{std::string("Country"), code}};
}

// Flattens an answer tree to text so that one comparison covers both order and nesting. Children
// follow their parent in brackets: a list "Parts" with an item X that holds "Part" gives
// "Parts[X[Part]]". The answers must not be null.
std::string codesOf(const Answers& answers) {
  std::string codes;
  for (const auto& answer : answers) {
    codes += (codes.empty() ? "" : ",") + answer->inputAnswerTypeCode();
    if (!answer->inputAnswerValues().empty()) codes += "[" + codesOf(answer->inputAnswerValues()) + "]";
  }
  return codes;
}

class ZuDocumentAnswerStoreTest : public testing::Test {
 protected:
  // Gives a new store object on each call, but the same ids lead to the same folder, so a second
  // store sees what the first one has filed. The document is set here because answers are created
  // by looking up codes in it.
  std::shared_ptr<ZuDocumentAnswerStore> open(std::optional<std::string> recordId = std::nullopt,
                                              std::optional<std::string> identifier = std::nullopt) {
    auto store = ZuDocumentAnswerStore::
        answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
            "{A1}", std::move(recordId), std::move(identifier), documents_);
    store->setDocument(document_);
    return store;
  }
  // Files a new answer for the code and returns the store.
  void file(const std::string& code) { answers_->addAnswer(answers_->createAnswerWithPropertyTypeCode(code)); }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  std::shared_ptr<ZuDocumentManager> documents_ = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "");
  // The order of the topics matters: "Config" comes first, which puts "Name" and "Amount" in topic
  // 2. "Remark" is the one input with a visibility rule, and "Part" stands between the start of
  // its list and the closing element of type 24.
  std::shared_ptr<ZuDocument> document_ =
      form({topic({input("Country", 5)}, "Config"),
            topic({input("Name", 5), input("Remark", 6, onlyInNL()), input("Photo", 12), input("Clip", 13),
                   input("Amount", 4), input("Picture", 11)}),
            topic({listBegin("Parts"), input("Part", 5), element(24, {})})});
  // Must stay after documents_ and document_: members are initialized in the order of their
  // declaration, and open() reads both.
  std::shared_ptr<ZuDocumentAnswerStore> answers_ = open();
};

TEST_F(ZuDocumentAnswerStoreTest, FoldersAreNamedByTheIdsOrTheIdentifier) {
  struct Case {
    std::optional<std::string> recordId;
    std::optional<std::string> identifier;
    const char* folder;
  };
  // The braces of the ids are dropped and a record id is joined with a dot, so "{A1}" and "{B2}"
  // give "A1.B2_Draft_Answers". Empty strings count as absent. An identifier is used as the folder
  // name unchanged and wins over the record id, as the last row shows.
  const Case cases[] = {
      {"{B2}", std::nullopt, "A1.B2_Draft_Answers"},
      {std::nullopt, std::nullopt, "A1_Draft_Answers"},
      {"", "", "A1_Draft_Answers"},
      {"{B2}", "A1_B2_12.500000", "A1_B2_12.500000"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.folder);
    auto store = open(row.recordId, row.identifier);
    EXPECT_EQ(store->answerStore().rootFolderName(), row.folder);
    EXPECT_TRUE(std::filesystem::is_directory(caches() + "/" + row.folder));
    // Opening a store also leaves an entry under the folder's name in this list, even before any
    // answer is filed.
    EXPECT_TRUE(ZuFiles("AllAnswerStoreIdentifiers", 1).hasFile(row.folder));
  }
  // An identifier read from a file never opens a folder outside the caches
  // directory or one of the document store's own.
  for (const char* identifier : {"../escape", "OutboxDocuments", "AllAnswerStoreIdentifiers"}) {
    SCOPED_TRACE(identifier);
    auto store = open(std::nullopt, identifier);
    // Filing into a store whose identifier was refused must do no harm: the root path is empty,
    // the answer goes nowhere and reading gives an empty list.
    store->addAnswer(store->createAnswerWithPropertyTypeCode("Name"));
    EXPECT_TRUE(store->answerStore().rootFolderPath().empty());
    EXPECT_TRUE(store->getAnswers().empty());
  }
  EXPECT_FALSE(std::filesystem::exists(caches() + "/../escape"));
}

TEST_F(ZuDocumentAnswerStoreTest, CreatesAnswersFromTheDocument) {
  // The form only has "Amount". The part from the dot on is ignored when the element is looked up,
  // but it stays in the code of the answer.
  auto amount = answers_->createAnswerWithPropertyTypeCode("Amount.2");
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->inputAnswerTypeCode(), "Amount.2") << "the full code";
  EXPECT_EQ(amount->inputAnswerTopicIndex(), 2) << "topics counted from 1";
  EXPECT_EQ(amount->inputAnswerPropertyType(), 4);
  EXPECT_EQ(amount->inputAnswerRequirementType(), 1);
  EXPECT_EQ(amount->inputAnswerPropertyName(), "Amount name");

  auto parts = answers_->createAnswerWithPropertyTypeCode("Parts");
  ASSERT_TRUE(parts) << "a list element matches by its list code";
  EXPECT_EQ(parts->inputAnswerDocumentProperty()->documentPropertyCode(), "ListCode");
  EXPECT_FALSE(answers_->createAnswerWithPropertyTypeCode("Unknown"));
  EXPECT_FALSE(answers_->createAnswerWithPropertyTypeCode(""));

  // An element passed in directly brings no topic with it, so the index is 0, which cannot be
  // mistaken for a topic because those start at 1.
  auto fromElement = answers_->createAnswerWithElement(input("Name", 5));
  ASSERT_TRUE(fromElement);
  EXPECT_EQ(fromElement->inputAnswerTopicIndex(), 0);

  // The constraints are read from the XML in the property's value while the answer is created: the
  // pattern here, the select counts 1 and 3 below.
  auto constrained = answers_->createAnswerWithElement(input(
      "Zip", 5, {}, "<Class><StringType><StringTypeConstraint>^[0-9]{4}$</StringTypeConstraint></StringType></Class>"));
  EXPECT_EQ(constrained->inputAnswerStringTypeConstraint(), "^[0-9]{4}$");
  auto select = answers_->createAnswerWithElement(
      input("Tags", 2, {},
            "<Class><SelectType><SelectTypeMinimumSelectCount>1</SelectTypeMinimumSelectCount>"
            "<SelectTypeMaximumSelectCount>3</SelectTypeMaximumSelectCount></SelectType></Class>"));
  EXPECT_EQ(select->inputAnswerMinimumCount(), 1);
  EXPECT_EQ(select->inputAnswerMaximumCount(), 3);
  // XML that is cut off still gives an answer; its maximum stays 0.
  EXPECT_EQ(answers_->createAnswerWithElement(input("Bad", 2, {}, "<Class><Select"))->inputAnswerMaximumCount(), 0);
}

TEST_F(ZuDocumentAnswerStoreTest, QueuedWritesRunInOrderAndCallBackAfterTheirOwnWrite) {
  // Files "Name" first, so that valueNow() finds an answer to read in the first callback.
  file("Name");
  std::vector<std::string> heard;
  // Reads the store when a callback runs, not when it is queued. If the callbacks waited for the
  // whole queue, the first would already report a later value instead of "1:Ann".
  auto valueNow = [&] { return answers_->getAnswerWithPropertyTypeCode("Name")->inputAnswerValue().value_or("-"); };
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("  Ann \n", "Name", std::nullopt,
                                                                          [&] { heard.push_back("1:" + valueNow()); });
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Bob", "Name", std::nullopt,
                                                                          [&] { heard.push_back("2:" + valueNow()); });
  // Blank text is trimmed to an empty value and written like any other. The callback hears "3:"
  // and not "3:-", which would mean that the answer has no value.
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(" \t", "Name", std::nullopt,
                                                                          [&] { heard.push_back("3:" + valueNow()); });
  // An absent value differs from a blank one: nothing is written and the callback is not called,
  // so "none" is missing from the expected list.
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(std::nullopt, "Name", std::nullopt,
                                                                          [&] { heard.push_back("none"); });
  // The form has no input with this code, yet setting a value creates the answer.
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("kept", "NotFiled", std::nullopt,
                                                                          [&] { heard.push_back("4"); });
  EXPECT_TRUE(heard.empty()) << "nothing is written synchronously";
  env_.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{"1:Ann", "2:Bob", "3:", "4"}));
  ASSERT_TRUE(answers_->hasAnswerWithPropertyTypeCode("NotFiled")) << "the first value files the answer";
  EXPECT_EQ(answers_->getAnswerWithPropertyTypeCode("NotFiled")->inputAnswerValue(), "kept");
  // Stays set after the queue has run, so it does not tell whether writes are pending; isSaving()
  // does.
  EXPECT_TRUE(answers_->hasUnsavedChanges());
  EXPECT_FALSE(answers_->isSaving());
}

TEST_F(ZuDocumentAnswerStoreTest, AnAnswerWaitsForTheDiskAndTheDocumentCacheDoesNot) {
  // Later counts are compared with this one, so flushes made while the fixture was set up do not
  // matter.
  std::uint64_t before = NSData::diskFlushCount();
  file("Name");
  EXPECT_EQ(NSData::diskFlushCount(), before) << "an answer without a value is made again when the form opens";
  EXPECT_TRUE(open()->hasAnswerWithPropertyTypeCode("Name")) << "but it is filed";
  documents_->setFolderDocument(document_);
  EXPECT_EQ(NSData::diskFlushCount(), before) << "the document can be loaded again";
  // A value the user typed cannot be made again, so this write, unlike the two steps before it,
  // has to be flushed.
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Ann", "Name", std::nullopt, [] {});
  env_.runUntilIdle();
  EXPECT_EQ(NSData::diskFlushCount() - before, 2u) << "the answer's file and its folder";
}

TEST_F(ZuDocumentAnswerStoreTest, FinishedSavingIsCalledAfterEveryQueuedWrite) {
  file("Name");
  int early = 0;
  // With an empty queue the callback runs inside the call itself, before the loop turns, so a
  // caller must be ready for it at once.
  answers_->checkSavingStateWithOnFinishedSaving([&] { ++early; });
  EXPECT_EQ(early, 1) << "no write runs: at once";

  // A send right after typing: the edit's write has not started yet.
  std::string value;
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Typed", "Name", std::nullopt, nullptr);
  // A missing value is reported as "-", so a callback that came before the edit could be told from
  // the untouched empty string.
  answers_->checkSavingStateWithOnFinishedSaving(
      [&] { value = answers_->getAnswerWithPropertyTypeCode("Name")->inputAnswerValue().value_or("-"); });
  EXPECT_EQ(value, "") << "not before the queued edit is written";
  env_.runUntilIdle();
  EXPECT_EQ(value, "Typed");

  std::string order;
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("A", "Name", std::nullopt,
                                                                          [&] { order += "changedA "; });
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("B", "Name", std::nullopt,
                                                                          [&] { order += "changedB "; });
  // Runs only what is due now: the write of "A" is under way while "B" still waits. The finish
  // callback has to wait for both.
  env_.loop().runDueTasks();  // the first write starts
  ASSERT_TRUE(answers_->isSaving());
  // Only one finish callback is held at a time. The second call takes the place of this one, so
  // "replaced" never shows up in the order.
  answers_->checkSavingStateWithOnFinishedSaving([&] { order += "replaced "; });
  answers_->checkSavingStateWithOnFinishedSaving([&] { order += "finished "; });
  env_.runUntilIdle();
  EXPECT_EQ(order, "changedA changedB finished ") << "after the write that waited too";
}

TEST_F(ZuDocumentAnswerStoreTest, DataValuesRenewTheContentDescriptor) {
  file("Clip");
  file("Picture");
  // The descriptor is built from this call: three bytes give the size 3, the first content gets
  // version 1, and the name is stored in lowercase.
  answers_->setDataValueStringDisplayValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(
      Bytes{1, 2, 3}, "Holiday.mp4", "Clip", std::nullopt, nullptr);
  env_.runUntilIdle();
  auto first = answers_->getAnswerWithPropertyTypeCode("Clip");
  auto pairs = first->getBinaryValueDict();
  // Kept for comparison after the second write. The test checks only the form of the id: 38
  // characters, an opening brace and no capitals.
  const std::string id = pairs["binaryid"];
  ASSERT_EQ(id.size(), 38u);
  EXPECT_EQ(id.front(), '{');
  EXPECT_EQ(id, NSString::lowercaseString(id));
  EXPECT_EQ(pairs["binarysize"], "3");
  EXPECT_EQ(pairs["binaryversion"], "1");
  EXPECT_EQ(pairs["binaryname"], "holiday.mp4");
  EXPECT_TRUE(first->inputAnswerBinaryIsDirty());

  // The second content for "Clip" changes the descriptor in place: the version goes from 1 to 2
  // and the size from 3 to 1, while the id is kept.
  answers_->setDataValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(Bytes{9}, "Clip", std::nullopt, nullptr);
  auto picture = answers_->getAnswerWithPropertyTypeCode("Picture");
  // Gives the picture a descriptor as if it had come from the server. Adding the answer again
  // files it over the one already there, so the next write finds version 4.
  picture->setInputAnswerBinaryValue("binaryid:{x},binaryversion:4");
  answers_->addAnswer(picture);
  answers_->setDataValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(Bytes{7}, "Picture", std::nullopt, nullptr);
  env_.runUntilIdle();
  pairs = answers_->getAnswerWithPropertyTypeCode("Clip")->getBinaryValueDict();
  EXPECT_EQ(pairs["binaryid"], id) << "the content id stays";
  EXPECT_EQ(pairs["binaryversion"], "2");
  EXPECT_EQ(pairs["binarysize"], "1");
  // "Picture" has another property type than "Clip" and is treated differently: its descriptor is
  // removed, not counted up, and only the new bytes remain.
  picture = answers_->getAnswerWithPropertyTypeCode("Picture");
  EXPECT_FALSE(picture->inputAnswerBinaryValue()) << "new image bytes drop the server's descriptor";
  EXPECT_EQ(picture->inputAnswerValueAsData(), Bytes{7});
}

TEST_F(ZuDocumentAnswerStoreTest, InputListItemsAreSeenFromInside) {
  file("Name");
  file("Remark");
  answers_->addInputListItemAnswerWithInputListCodeElements("Parts", {input("Part", 5)});
  answers_->addInputListItemAnswerWithInputListCodeElements("Parts", {input("Part", 5)});
  // Only the start is compared, because the codes of the list items are not known in advance.
  // "Remark" was filed before "Parts" but comes after it, so the answers are not in the order of
  // filing.
  ASSERT_EQ(codesOf(answers_->getAnswers()).find("Name,Parts["), 0u);

  // Item indexes start at 0, so 1 is the second item. Passing a position sends a value to the
  // answer inside that item instead of one at the top level.
  ZuDocumentAnswerStore::InputListPosition second{"Parts", 1};
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Wheel", "Part", second, nullptr);
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("7", "Amount", second, nullptr);
  env_.runUntilIdle();

  // Seen from inside an item, the item's own answers stand where the list was: "Name", then "Part"
  // and "Amount" of the second item, then "Remark".
  auto fromSecond = answers_->getAnswersWithInputListCodeInputListItemIndex("Parts", 1);
  EXPECT_EQ(codesOf(fromSecond), "Name,Part,Amount,Remark") << "a missing answer of the item is created in it";
  EXPECT_EQ(fromSecond[1]->inputAnswerValue(), "Wheel");
  // An index past the last item leaves the list out and adds nothing in its place. A list code
  // that is not filed gives the plain answers unchanged.
  EXPECT_EQ(codesOf(answers_->getAnswersWithInputListCodeInputListItemIndex("Parts", 5)), "Name,Remark");
  EXPECT_EQ(codesOf(answers_->getAnswersWithInputListCodeInputListItemIndex("Other", 0)),
            codesOf(answers_->getAnswers()));

  // Removing the first item moves the second to index 0. Its "Amount", which the removed item
  // never had, proves which one is left.
  answers_->removeInputListItemAnswerWithInputListCodeInputListItemIndex("Parts", 0);
  auto fromFirst = answers_->getAnswersWithInputListCodeInputListItemIndex("Parts", 0);
  EXPECT_EQ(codesOf(fromFirst), "Name,Part,Amount,Remark") << "the removal discarded the cached lists";
}

TEST_F(ZuDocumentAnswerStoreTest, AnswersToSendFollowTheVisibleInputs) {
  // "Amount" is filed here but gets no value in the loop further down, which is why it must be
  // missing from the answers to send.
  for (const char* code : {"Name", "Remark", "Photo", "Amount"}) file(code);
  // The file editor files the chosen name as an answer of its own.
  answers_->addAnswer(
      std::make_shared<ZuDocumentElementInputAnswer>("Photo_FileName", 0, 0, 0, 5, "", nullptr, nullptr));
  answers_->addInputListItemAnswerWithInputListCodeElements("Parts", {input("Part", 5)});
  for (const char* code : {"Name", "Remark", "Photo", "Photo_FileName"}) {
    answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(std::string("v-") + code, code,
                                                                            std::nullopt, nullptr);
  }
  env_.runUntilIdle();
  // The answers follow the order of the form, with "Photo_FileName" right behind "Photo" although
  // the form has no such input. The item's code is read from the store because it is not known in
  // advance. "Part" is sent without a value, unlike the empty "Amount" at the top level.
  EXPECT_EQ(codesOf(answers_->getAnswersToSendWithInsertProperties(country("BE"))),
            "Name,Photo,Photo_FileName,Parts[" +
                answers_->getAnswerWithPropertyTypeCode("Parts")->inputAnswerValues()[0]->inputAnswerTypeCode() +
                "[Part]]")
      << "the hidden remark and the amount without value are left out";
  // The same answers with another country: the rule now holds and "Remark" takes its place between
  // "Name" and "Photo".
  EXPECT_EQ(codesOf(answers_->getAnswersToSendWithInsertProperties(country("NL"))).find("Name,Remark,Photo"), 0u);
}

TEST_F(ZuDocumentAnswerStoreTest, TopicIndexesAreAddedOnRead) {
  file("Name");
  // "Name" belongs to topic 2, but asking for it with topic 3 adds 3 to its indexes. This read
  // therefore also changes the stored answer, and getInputAnswersForTopic(3) finds it afterwards.
  EXPECT_FALSE(answers_->getAnswerWithPropertyTypeCodeTopicIndex("Name", 3)->inputAnswerTopicIndexes().empty());
  EXPECT_TRUE(answers_->getAnswerWithPropertyTypeCode("Name")->hasTopicIndex(3)) << "written back";
  EXPECT_EQ(codesOf(answers_->getInputAnswersForTopic(3)), "Name");
  // A code that was never filed gives an empty result, also when a topic is passed.
  EXPECT_FALSE(answers_->getAnswerWithPropertyTypeCodeTopicIndex("Missing", 3));
}

TEST_F(ZuDocumentAnswerStoreTest, LogOffEmptiesEveryAnswerFolderButTheOutboxEntries) {
  file("Name");
  auto entry = open(std::nullopt, "A1_9.000000");
  entry->addAnswer(entry->createAnswerWithPropertyTypeCode("Name"));
  auto sentForm = open(std::nullopt, "A1_8.000000");
  sentForm->addAnswer(sentForm->createAnswerWithPropertyTypeCode("Name"));
  // An entry in the outbox is recognized by its name: this file has the same name as the folder of
  // `entry`. `sentForm` has no such file, so its answers are removed with the drafts.
  ZuFiles("OutboxDocuments", 1).archiveObjectToFile(document_, "A1_9.000000");

  // A static call that reaches the folders of all three stores. The stores opened earlier must
  // show the result too, without being opened again.
  ZuDocumentAnswerStore::removeAnswersForAllAnswerStores();
  EXPECT_TRUE(answers_->getAnswers().empty());
  EXPECT_TRUE(sentForm->getAnswers().empty());
  EXPECT_EQ(codesOf(entry->getAnswers()), "Name") << "still waiting to be sent";
  EXPECT_TRUE(std::filesystem::is_directory(caches() + "/A1_Draft_Answers")) << "the folders stay";
}

TEST_F(ZuDocumentAnswerStoreTest, AnInterruptedWriteLeavesTheOldAnswersReadable) {
  file("Name");
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Ann", "Name", std::nullopt, nullptr);
  env_.runUntilIdle();
  const std::string folder = answers_->answerStore().rootFolderPath();
  // A crash in the middle of the next write leaves its temporary file; one
  // during a plain (non-atomic) write would have left a cut file.
  std::ofstream(folder + "/.zu-Ab12Cd", std::ios::binary) << "bplist00\x01";
  // This cut file has the name of a real answer, so skipping unknown names is not enough: content
  // that cannot be read must be left out as well.
  std::ofstream(folder + "/Remark", std::ios::binary) << "bplist00\x01";

  // A new store has to read the folder from disk, including the two damaged files.
  auto reopened = open();
  EXPECT_EQ(codesOf(reopened->getAnswers()), "Name") << "neither the leftover nor the cut file is an answer";
  EXPECT_EQ(reopened->getAnswerWithPropertyTypeCode("Name")->inputAnswerValue(), "Ann");

  // Writes queued by a screen that closes at once still reach the disk.
  reopened->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Bob", "Name", std::nullopt, nullptr);
  // With two writes queued, one still waits behind the other when the store is released, so the
  // whole queue must survive and not just its first write.
  reopened->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Cy", "Name", std::nullopt, nullptr);
  std::weak_ptr<ZuDocumentAnswerStore> gone = reopened;
  // Drops the test's only reference. The queued writes must keep the store alive until they are
  // done, and then release it.
  reopened.reset();
  env_.runUntilIdle();
  EXPECT_EQ(open()->getAnswerWithPropertyTypeCode("Name")->inputAnswerValue(), "Cy");
  EXPECT_TRUE(gone.expired()) << "let go once its queue is written";
}

// A write the disk refused is kept until a later write of its answer goes,
// and is written again on request without a new edit; refused again, it
// stays kept.
TEST_F(ZuDocumentAnswerStoreTest, ARefusedWriteIsKeptUntilItIsWrittenAgain) {
  using Position = ZuDocumentAnswerStore::InputListPosition;
  // One queued edit. The handler is empty for an answer at the top level and holds the list code
  // and item index for an answer inside a list item.
  struct Write {
    std::string code;
    ZuDocumentAnswerStore::Handler handler;
    std::string value;
  };
  struct Case {
    const char* name;
    std::string file;           // its first change is refused
    std::vector<Write> writes;  // queued then
    std::vector<Write> later;   // queued after the refusal, not yet written when asked to write again
    std::string stored;         // in the end
  };
  // The value of each code on disk, "code=value" in the order of `writes`.
  const auto storedValues = [&](const std::vector<Write>& writes) {
    // Reads through a new store, so the text shows what reached the disk and not what answers_
    // still keeps in memory.
    auto reopened = open();
    std::string text;
    for (const Write& write : writes) {
      ZuDocumentAnswerStore::Answer answer;
      if (!write.handler) {
        answer = reopened->getAnswerWithPropertyTypeCode(write.code);
      } else {
        for (const auto& seen : reopened->getAnswersWithInputListCodeInputListItemIndex(
                 write.handler->inputListCode, write.handler->inputListItemIndex)) {
          if (seen->inputAnswerTypeCode() == write.code) answer = seen;
        }
      }
      // Tells two failures apart: "-" is an answer filed without a value, "none" an answer that
      // was not filed at all.
      text += (text.empty() ? "" : " ") + write.code + "=" +
              (answer ? answer->inputAnswerValue().value_or("-") : std::string("none"));
    }
    return text;
  };
  // Makes the first change to a matching path fail and lets later ones through. The file name is
  // captured by copy because the check outlives this call. Setting it again replaces the old fault
  // and starts a new count.
  const auto refuseFirstChangeOf = [](const std::string& file) {
    ZuEnvironment::current()->fileFaults.set(std::make_shared<ZuFileFaults>(
        1, ZuFileFaults::Fault::kFail,
        [file](const std::string& path) { return path.find("_Draft_Answers/" + file) != std::string::npos; }));
  };
  for (const Case& c : {Case{"an answer", "Name", {{"Name", std::nullopt, "Ann"}}, {}, "Name=Ann"},
                        Case{"a newer edit is not undone",
                             "Name",
                             {{"Name", std::nullopt, "Ann"}},
                             {{"Name", std::nullopt, "Bob"}},
                             "Name=Bob"},
                        Case{"a list item beside another item's written edit",
                             "Parts",
                             {{"Part", Position{"Parts", 0}, "Bolt"}, {"Part", Position{"Parts", 1}, "Nut"}},
                             {},
                             "Part=Bolt Part=Nut"}}) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so each starts from an empty one. The list items are added before
    // the fault is set, so that filing them does not use up the refusal.
    answers_->removeAllAnswers();
    answers_->addInputListItemAnswerWithInputListCodeElements("Parts", {input("Part", 5)});
    answers_->addInputListItemAnswerWithInputListCodeElements("Parts", {input("Part", 5)});
    refuseFirstChangeOf(c.file);
    for (const Write& write : c.writes) {
      answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(write.value, write.code, write.handler,
                                                                              nullptr);
    }
    env_.runUntilIdle();
    EXPECT_TRUE(answers_->hasUnstoredAnswers());
    // These edits are queued but not run, so the refused "Ann" and the newer "Bob" are both open
    // when the store is asked to write again. "Bob" has to win.
    for (const Write& write : c.later) {
      answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(write.value, write.code, write.handler,
                                                                              nullptr);
    }
    int finished = 0;
    // Refuses the second attempt too. The finish callback must still come, since it reports the
    // end of the attempts and not their success.
    refuseFirstChangeOf(c.file);
    answers_->writeUnstoredAnswersWithOnFinishedSaving([&] { ++finished; });
    env_.runUntilIdle();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(answers_->hasUnstoredAnswers()) << "refused again, still kept";

    ZuEnvironment::current()->fileFaults.set(nullptr);
    answers_->writeUnstoredAnswersWithOnFinishedSaving([&] { ++finished; });
    env_.runUntilIdle();
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(answers_->hasUnstoredAnswers());
    // Where a later edit exists, it decides what must be stored: after "Ann" and then "Bob" the
    // disk holds "Name=Bob". In the list case both items are checked, as writing "Bolt" again must
    // not undo "Nut".
    const auto& all = c.later.empty() ? c.writes : c.later;
    EXPECT_EQ(storedValues(all), c.stored);
  }
  refuseFirstChangeOf("Name");
  answers_->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Cy", "Name", std::nullopt, nullptr);
  env_.runUntilIdle();
  ZuEnvironment::current()->fileFaults.set(nullptr);
  // Removing the answers has to drop the refused write as well. Otherwise the next request would
  // file "Name" again with "Cy", which the last check rules out. That request also shows that a
  // null callback is accepted.
  answers_->removeAllAnswers();
  EXPECT_FALSE(answers_->hasUnstoredAnswers()) << "nothing left to keep it for";
  answers_->writeUnstoredAnswersWithOnFinishedSaving(nullptr);
  env_.runUntilIdle();
  EXPECT_FALSE(open()->hasAnswerWithPropertyTypeCode("Name"));
}

}  // namespace
