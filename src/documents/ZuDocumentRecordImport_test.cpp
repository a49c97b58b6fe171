// A record's values taken into a form's answers: each kind of value, the
// downloads of newer contents (kept only from a 2xx reply) and a full disk
// at each write of the import.
#include "documents/internal/ZuDocumentRecordImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/testing/ZuDocumentServicesTest.h"
#include "documents/testing/ZuTestForms.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"

namespace {

using Values = ZuDocumentRecordImport::Values;

// A form with an input of each kind the import reads and an input list.
std::shared_ptr<ZuDocument> recordForm() {
  // "Items" is the code that ties the list to record data: EachKindTakesItsValue sends its rows
  // under this code and finds the list's answer by it. Qty stands after the list's begin element,
  // and its values arrive nested inside the rows.
  auto listCode = std::make_shared<ZuDocumentProperty>(
      ZuDocumentProperty::Fields{.documentPropertyCode = "ListCode", .documentPropertyValue = "Items"});
  return ZuTestForms::formWithElements(
      {ZuTestForms::input("Name", 5), ZuTestForms::input("When", 8), ZuTestForms::input("At", 10),
       ZuTestForms::input("Photo", 11), ZuTestForms::input("Clip", 13),
       ZuTestForms::element(ZuDocumentElement::kInputListBegin, {listCode}), ZuTestForms::input("Qty", 5)});
}

// Text and nested values are independent: a plain input passes text alone, while a list and its
// rows pass std::nullopt with nested values. Two rows of one input each are therefore three levels
// deep: Items, then "1" and "2", then Qty.
std::shared_ptr<ZuFolderDocumentObjectPropertyValue> value(std::string code, std::optional<std::string> text,
                                                            Values nested = {}) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(std::move(code), std::move(text), std::move(nested));
}

// Absent bytes read "(none)" and empty bytes read "", so a failed comparison shows which of the
// two it met.
std::string answerBytes(const std::optional<Bytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

class ZuDocumentRecordImportTest : public ZuDocumentServicesTest {
 protected:
  // openAnswers() works on store_, which belongs to the base fixture, so the base's SetUp() has to
  // come first.
  void SetUp() override {
    ZuDocumentServicesTest::SetUp();
    answers_ = openAnswers();
  }

  // The ids are the same at each call, so a second call opens the answers of the same document and
  // record anew. The fault test relies on this to read back what really reached the files.
  std::shared_ptr<ZuDocumentAnswerStore> openAnswers() {
    auto answers = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
        "{A1}", "{R1}", std::nullopt, store_);
    answers->setDocument(recordForm());
    return answers;
  }

  // Imports and says how many times the callback came.
  int import(const Values& values) {
    int calls = 0;
    // The callback holds a reference to the local count, so the loop is run until idle before the
    // count is read. A callback that came twice would give 2 and fail the tests, which expect
    // exactly 1.
    answers_->updateFolderDocumentObjectPropertyValuesOnUpdatedFolderDocumentObjectPropertyValues(values,
                                                                                                   [&] { ++calls; });
    env_.runUntilIdle();
    return calls;
  }

  // The document-service downloads asked so far.
  std::vector<std::string> downloads() const {
    // Counts from the start of the test, not from the last import, so the expected sizes in a test
    // add up over its imports.
    std::vector<std::string> found;
    for (const auto& request : http_.requests()) {
      if (request.URL().find("/~services/") != std::string::npos) found.push_back(request.URL());
    }
    return found;
  }

  // The filed clip with `version` and the bytes "v2".
  void fileClipAtVersion(std::int64_t version) {
    // The version is set twice, in the descriptor text and as a number, as a filed answer carries
    // both. The id is written {c9} here and {C9} in the record values; both name the same content,
    // so the version decides whether it is downloaded.
    auto clip = answers_->createAnswerWithPropertyTypeCode("Clip");
    clip->setInputAnswerBinaryValue("binaryid:{c9},binaryversion:" + std::to_string(version));
    clip->setInputAnswerBinaryVersion(version);
    clip->setInputAnswerValueAsData(Bytes{'v', '2'});
    answers_->addAnswer(clip);
  }

  std::string prefix() const {
    return "http://docs.example:8080/scripts/kawebconnector.dll/~services/";
  }
  // Whole URLs are compared as text, so the order of the parameters matters here. A missing device
  // identifier gives an empty value, not a missing parameter.
  std::string deviceQuery() const {
    return "ApplicationCode=" + library_->applicationCode() +
           "&DeviceCode=" + library_->deviceIdentifier().value_or("");
  }

  std::shared_ptr<ZuDocumentAnswerStore> answers_;
};

// The clip starts at version 2 with "v2". Version 3 is downloaded once, version 4 is asked for
// twice without success, and version 9 is not asked for because the device's own clip stands in
// its place.
TEST_F(ZuDocumentRecordImportTest, ANewerVideoIsDownloadedOnceAndARefusalKeepsTheAnswer) {
  fileClipAtVersion(2);
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, Bytes{'v', '3'}); });
  const Values version3 = {value("Clip", "binaryid:{C9},binaryversion:3,filename:clip.mp4")};

  EXPECT_EQ(import(version3), 1);
  ASSERT_EQ(downloads().size(), 1u);
  // The content id goes out in lower case and without braces, {C9} as c9. The file name given in
  // the value plays no part in a video's URL, unlike a photo's.
  EXPECT_EQ(downloads()[0], prefix() + "GetWebDocument?" + deviceQuery() +
                                "&FolderDocumentObjectBinaryId=c9&OrganisationCode=DEMO");
  auto clip = answers_->getAnswerWithPropertyTypeCode("Clip");
  EXPECT_EQ(answerBytes(clip->inputAnswerValueAsData()), "v3");
  EXPECT_EQ(clip->inputAnswerBinaryVersion(), 3);
  EXPECT_EQ(answers_->folderDocumentObjectPropertyValues().size(), 1u) << "the values are kept";

  EXPECT_EQ(import(version3), 1);
  EXPECT_EQ(downloads().size(), 1u) << "the same version again downloads nothing";

  // The server no longer holds version 4: the answer stays as it was and
  // the next import asks again.
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(404, Bytes{'n', 'o'}); });
  // Version 4 is newer than the 3 now held, so a request goes out. The 404 carries a body, "no",
  // which would show up in the answer if the status were not looked at.
  const Values version4 = {value("Clip", "binaryid:{C9},binaryversion:4")};
  EXPECT_EQ(import(version4), 1);
  clip = answers_->getAnswerWithPropertyTypeCode("Clip");
  EXPECT_EQ(answerBytes(clip->inputAnswerValueAsData()), "v3");
  EXPECT_EQ(clip->inputAnswerBinaryVersion(), 3);
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, Bytes{}); });
  EXPECT_EQ(import(version4), 1);
  // One download for version 3 and two for version 4: the refused reply left the answer at version
  // 3, so 4 still counted as newer at the next import.
  EXPECT_EQ(downloads().size(), 3u);
  EXPECT_EQ(answerBytes(answers_->getAnswerWithPropertyTypeCode("Clip")->inputAnswerValueAsData()), "v3")
      << "an empty reply is no content either";

  // A clip taken on the device and not yet uploaded stays as it is.
  answers_->setDataValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(Bytes{'m', 'e'}, "Clip", std::nullopt, [] {});
  env_.runUntilIdle();
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, Bytes{'v', '9'}); });
  // Version 9 is well past the held one and the server would answer "v9", so both the download
  // count and the bytes would show it if the local clip were replaced.
  EXPECT_EQ(import({value("Clip", "binaryid:{C9},binaryversion:9")}), 1);
  EXPECT_EQ(downloads().size(), 3u);
  clip = answers_->getAnswerWithPropertyTypeCode("Clip");
  EXPECT_EQ(answerBytes(clip->inputAnswerValueAsData()), "me");
  EXPECT_TRUE(clip->inputAnswerBinaryIsDirty());
}

// The limit is set to 4 bytes and includes its own value: a reply of 5 bytes is dropped, one of
// exactly 4 is kept.
TEST_F(ZuDocumentRecordImportTest, AContentPastTheRecordContentMaximumIsRefusedAndTheAnswerKept) {
  fileClipAtVersion(2);
  bundle_.setObjectForInfoDictionaryKey("ZuMaximumRecordContentDownloadSize", 4);
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, Bytes(5, 'x'), 2); });
  EXPECT_EQ(import({value("Clip", "binaryid:{C9},binaryversion:3")}), 1);
  EXPECT_EQ(downloads().size(), 1u);
  auto clip = answers_->getAnswerWithPropertyTypeCode("Clip");
  EXPECT_EQ(answerBytes(clip->inputAnswerValueAsData()), "v2");
  EXPECT_EQ(clip->inputAnswerBinaryVersion(), 2) << "the next import asks again";

  // The same version 3 can be asked for again because the refused content left the answer at
  // version 2.
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, Bytes{'v', '3', '!', '!'}, 2); });
  EXPECT_EQ(import({value("Clip", "binaryid:{C9},binaryversion:3")}), 1);
  EXPECT_EQ(answerBytes(answers_->getAnswerWithPropertyTypeCode("Clip")->inputAnswerValueAsData()), "v3!!");
}

TEST_F(ZuDocumentRecordImportTest, EachKindTakesItsValue) {
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, Bytes{'j', 'p', 'g'}); });
  // One import carries all the kinds at once, so the unreadable "At" also shows that a bad value
  // does not stop the ones after it. The clip's text has no descriptor and is read as hexadecimal:
  // 68 is "h" and 69 is "i".
  EXPECT_EQ(import({value("Name", "Ann"), value("When", "2024/01/05 10:20:30:042"), value("At", "not a time"),
                    value("Photo", "binaryid:{P1},binaryversion:1,filename:my photo&1.jpg"), value("Clip", "6869"),
                    value("Items", std::nullopt,
                          {value("1", std::nullopt, {value("Qty", "2")}), value("2", std::nullopt, {value("Qty", "5")})})}),
            1);

  EXPECT_EQ(answers_->getAnswerWithPropertyTypeCode("Name")->inputAnswerValue(), "Ann");
  EXPECT_EQ(answers_->getAnswerWithPropertyTypeCode("When")->inputAnswerValueAsDate(),
            NSString::toDateTime("2024/01/05 10:20:30:042"));
  EXPECT_FALSE(answers_->hasAnswerWithPropertyTypeCode("At")) << "a value that cannot be read is skipped";
  EXPECT_EQ(answerBytes(answers_->getAnswerWithPropertyTypeCode("Clip")->inputAnswerValueAsData()), "hi")
      << "hexadecimal text";

  ASSERT_EQ(downloads().size(), 1u);
  // The space becomes %20 and the ampersand %26. Left bare, the ampersand would end the name at
  // "my photo" and start another parameter.
  EXPECT_EQ(downloads()[0], prefix() + "Documents?FolderDocumentObjectId=p1&" + deviceQuery() +
                                "&DocumentPropertyCode=Photo&Name=my%20photo%261.jpg")
      << "the content id, not the record id; each value encoded on its own";
  auto photo = answers_->getAnswerWithPropertyTypeCode("Photo");
  EXPECT_EQ(answerBytes(photo->inputAnswerValueAsData()), "jpg");
  // A downloaded photo is stored both as the value and as the original value, so the two start out
  // equal.
  EXPECT_EQ(answerBytes(photo->inputAnswerOriginalValueAsData()), "jpg");
  EXPECT_EQ(photo->inputAnswerBinaryVersion(), 1);

  auto items = answers_->getAnswerWithPropertyTypeCode("Items");
  // The size has to be asserted, not just expected, since the loop below indexes both rows.
  ASSERT_EQ(items->inputAnswerValues().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& item = items->inputAnswerValues()[i];
    // The row codes "1" and "2" do not appear in the answers: a row becomes a list item with a
    // fixed name, and its place in the list keeps the order.
    EXPECT_EQ(item->inputAnswerPropertyType(), ZuDocumentElementInputAnswer::kInputListItemPropertyType);
    EXPECT_EQ(item->inputAnswerPropertyName(), "Input list item");
    ASSERT_EQ(item->inputAnswerValues().size(), 1u);
    EXPECT_EQ(item->inputAnswerValues()[0]->inputAnswerValue(), i == 0 ? "2" : "5");
  }
}

// A full disk, or the end of the process, at each write of an import: every
// answer stays either as it was or as imported, never lost, and the
// callback still comes once.
TEST_F(ZuDocumentRecordImportTest, AFaultAtEachWriteLeavesEachAnswerWhole) {
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, Bytes{'v', '3'}); });
  const Values values = {value("Name", "Bob"), value("Clip", "binaryid:{C9},binaryversion:3")};
  // Restricts the counting and the faults to the answers' own files, so that writes elsewhere do
  // not shift the numbering of k.
  const auto onlyAnswers = [](const std::string& path) { return path.find("Draft_Answers") != std::string::npos; };
  std::int64_t changes = 0;
  {
    // The loop below numbers the writes from 1, so a fault at 0 strikes none of them and the
    // object serves as a counter.
    auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail, onlyAnswers);
    answers_->addAnswer(answers_->createAnswerWithPropertyTypeCode("Name"));
    fileClipAtVersion(2);
    // Set after the two answers are filed, so their writes are not counted, only those of the
    // import.
    ZuEnvironment::current()->fileFaults.set(counter);
    EXPECT_EQ(import(values), 1);
    changes = counter->changeCount();
    ZuEnvironment::current()->fileFaults.set(nullptr);
  }
  // The expectations below depend on this order as well as on the number, so a change in how the
  // import writes has to stop the test here.
  ASSERT_EQ(changes, 3) << "Name, the clip's descriptor, then its content";

  for (const auto fault : {ZuFileFaults::Fault::kFail, ZuFileFaults::Fault::kStop}) {
    for (std::int64_t k = 1; k <= changes; ++k) {
      SCOPED_TRACE(testing::Message() << (fault == ZuFileFaults::Fault::kFail ? "full disk" : "stop") << " at " << k);
      // Each round starts again from "Ann" and version 2. Left over from the round before, a clip
      // already at version 3 would not be downloaded and the k-th write might not come.
      answers_->removeAllAnswers();
      auto name = answers_->createAnswerWithPropertyTypeCode("Name");
      name->setInputAnswerValue("Ann");
      answers_->addAnswer(name);
      fileClipAtVersion(2);
      ZuEnvironment::current()->fileFaults.set(std::make_shared<ZuFileFaults>(k, fault, onlyAnswers));
      EXPECT_EQ(import(values), 1);
      ZuEnvironment::current()->fileFaults.set(nullptr);

      // The answers in memory could hide a write that failed, so the checks read through a new
      // store.
      answers_ = openAnswers();  // as a restart reads them
      const auto readName = answers_->getAnswerWithPropertyTypeCode("Name");
      ASSERT_TRUE(readName);
      // Name is the first write, so a fault at k = 1 keeps "Ann" whether it is a full disk or a
      // stop. For k = 2 and 3 "Bob" was already written.
      EXPECT_EQ(*readName->inputAnswerValue(), k == 1 ? "Ann" : "Bob");
      const auto clip = answers_->getAnswerWithPropertyTypeCode("Clip");
      ASSERT_TRUE(clip);
      // A stop ends every later write; a full disk fails that one only (the
      // content finds the clip's old file, of the same content id).
      const bool contentKept = fault == ZuFileFaults::Fault::kFail && k != 3;
      // With a full disk, k = 1 loses the name and k = 2 the descriptor, yet the content is still
      // written and reads "v3"; k = 3 loses the content itself. A stop at 1, 2 or 3 leaves the
      // content unwritten, so it reads "v2".
      EXPECT_EQ(answerBytes(clip->inputAnswerValueAsData()), contentKept ? "v3" : "v2");
      // The expected version is derived from the bytes just read, so "v3" with version 2, or "v2"
      // with version 3, fails here whatever k was.
      EXPECT_EQ(clip->inputAnswerBinaryVersion(), answerBytes(clip->inputAnswerValueAsData()) == "v3" ? 3 : 2)
          << "the bytes and their version go together";
    }
  }
}

}  // namespace
