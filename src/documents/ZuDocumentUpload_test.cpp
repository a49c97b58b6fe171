// The upload of video answers for a record: which answers go, the address
// and body of each request, and the one callback with the first refusal.
#include "documents/internal/ZuDocumentUpload.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/testing/ZuDocumentServicesTest.h"
#include "documents/testing/ZuTestForms.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

// Makes an answer of type 13, where the text answer below has type 5, holding the three bytes
// "mp4". The content id sits inside the binary value, so "{c1}" gives
// "binaryid:{c1},binarysize:3,binaryversion:1". An empty id leaves "binaryid:,", which the
// selection must take as no id.
std::shared_ptr<ZuDocumentElementInputAnswer> videoAnswer(std::string code, std::string contentId, bool dirty = true) {
  auto made = std::make_shared<ZuDocumentElementInputAnswer>(std::move(code), 1, 0, 0, 13, "", nullptr, nullptr);
  made->setInputAnswerValueAsData(Bytes{'m', 'p', '4'});
  made->setInputAnswerBinaryValue("binaryid:" + contentId + ",binarysize:3,binaryversion:1");
  made->setInputAnswerBinaryIsDirty(dirty);
  return made;
}

// Relies on the base fixture for the document store, the fake HTTP client, the library and the
// task loop.
class ZuDocumentUploadTest : public ZuDocumentServicesTest {
 protected:

  // Uploads and returns how many callbacks came and the last failure's name
  // ("" for none).
  std::pair<int, std::string> upload(const std::string& recordId, const ZuDocumentUpload::Answers& answers) {
    int calls = 0;
    // Starts as "?" so that a callback which never came can't be mistaken for "", the sign of
    // success.
    std::string failure = "?";
    ZuDocumentUpload::uploadBinariesWithFolderDocumentObjectIdInputAnswersOnUploadBinaries(
        *store_, recordId, answers, [&](const std::optional<ZuException>& failed) {
          ++calls;
          failure = failed ? failed->name() : "";
        });
    // The callback writes to two locals by reference, so the loop has to run dry before they are
    // read and go out of scope.
    env_.runUntilIdle();
    return {calls, failure};
  }

  // The uploads sent so far (the library sends requests of its own).
  std::vector<NSURLRequest> uploads() const {
    std::vector<NSURLRequest> found;
    for (const auto& request : http_.requests()) {
      // Matching on the service path keeps the counts below independent of the library's other
      // requests.
      if (request.URL().find("/~services/PutWebDocument?") != std::string::npos) found.push_back(request);
    }
    return found;
  }

};

TEST_F(ZuDocumentUploadTest, PostsEachPendingVideoAndCallsBackOnceWithTheFirstRefusal) {
  auto text = std::make_shared<ZuDocumentElementInputAnswer>("Name", 1, 0, 0, 5, "", nullptr, nullptr);
  text->setInputAnswerValue("Ann");
  auto noData = videoAnswer("Empty", "{c3}");
  noData->setInputAnswerValueAsData(std::nullopt);
  // Of these six only "Clip" and "Second&x=1" qualify: "Name" is no video, "Taken" isn't marked
  // for upload, "Empty" has no data and "NoId" no content id.
  const ZuDocumentUpload::Answers answers = {
      text, videoAnswer("Clip", "{c1}"), videoAnswer("Taken", "{c2}", false), noData, videoAnswer("NoId", ""),
      videoAnswer("Second&x=1", "{c4}")};
  EXPECT_EQ(ZuDocumentUpload::pendingVideoAnswers(answers).size(), 2u)
      << "only videos with data, marked for upload and with a content id";

  EXPECT_EQ(upload("", answers), std::make_pair(1, std::string())) << "no record: at once";
  EXPECT_TRUE(uploads().empty()) << "and nothing sent";
  // Here the record is known but neither answer qualifies, which also ends in one callback without
  // a failure.
  EXPECT_EQ(upload("{R1}", {text, noData}), std::make_pair(1, std::string()));
  EXPECT_TRUE(uploads().empty());

  // "Clip" is accepted with 200 and "Second" refused with 500, so the success must not hide the
  // refusal or cause a callback of its own.
  http_.setHandler([](const NSURLRequest& request) {
    const bool second = request.URL().find("Second") != std::string::npos;
    return ZuFakeHttpClient::Reply::withStatus(second ? 500 : 200, {});
  });
  EXPECT_EQ(upload("{R1}", answers), std::make_pair(1, std::string("UploadFailed")))
      << "one callback after both ended, with the refusal";
  // The earlier calls sent nothing, so index 0 and 1 are this call's uploads, in the order of the
  // answers.
  ASSERT_EQ(uploads().size(), 2u);
  // A copy, because uploads() returns a temporary vector that is gone after this statement.
  const NSURLRequest clip = uploads()[0];
  // The record "{R1}" and content id "{c1}" go into the query without their braces.
  EXPECT_EQ(clip.URL(),
            "http://docs.example:8080/scripts/kawebconnector.dll/~services/PutWebDocument?ApplicationCode=" +
                library_->applicationCode() + "&DeviceCode=" + library_->deviceIdentifier().value_or("") +
                "&FolderDocumentObjectId=R1&FolderDocumentObjectBinaryId=c1&FolderDocumentObjectBinaryCode=Clip"
                "&OrganisationCode=DEMO");
  EXPECT_EQ(clip.HTTPMethod(), "POST");
  EXPECT_EQ(clip.valueForHTTPHeaderField("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
  EXPECT_EQ(clip.HTTPBody(), (Bytes{'m', 'p', '4'})) << "the bytes as they are";
  // Left as it is, the "&" in the code would end the value and start a parameter "x". Encoded, it
  // stays one value: Second%26x%3D1.
  EXPECT_NE(uploads()[1].URL().find("&FolderDocumentObjectBinaryCode=Second%26x%3D1&"), std::string::npos)
      << "each value encoded on its own: " << uploads()[1].URL();

  // Over HTTPS when the connection uses it; a lost connection is a
  // connection failure, retried as one.
  NSUserDefaults::standardUserDefaults()->setBoolForKey(true, "ZuUseHTTPS");
  http_.setHandler([](const NSURLRequest&) {
    return ZuFakeHttpClient::Reply::withError(NSError::urlError(NSError::kURLErrorNetworkConnectionLost));
  });
  // The name differs from the "UploadFailed" of a 500: here no reply came at all.
  EXPECT_EQ(upload("{R1}", {videoAnswer("Clip", "{c1}")}), std::make_pair(1, std::string("CommunicationError")));
  // rfind from position 0 tests for a prefix. Only the scheme changes, the port stays 8080; back()
  // holds however many attempts were made.
  EXPECT_EQ(uploads().back().URL().rfind("https://docs.example:8080/", 0), 0u);
}

// Takes the way through the answer store, which has to find the pending video among its own
// answers instead of being handed a list.
TEST_F(ZuDocumentUploadTest, ADirectPostUploadsTheFormsVideoToItsRecord) {
  auto answers = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      "{A1}", std::nullopt, store_);
  // The form defines "Clip" as type 13 and "Name" as type 5, which is what separates the video
  // from the text at upload.
  answers->setDocument(ZuTestForms::formWithElements({ZuTestForms::input("Name", 5), ZuTestForms::input("Clip", 13)}));
  answers->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged("Ann", "Name", std::nullopt, [] {});
  answers->setDataValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(Bytes{'m', 'p', '4'}, "Clip", std::nullopt,
                                                                       [] {});
  env_.runUntilIdle();
  // One entry per callback, "ok" for no failure, so both the number and the order of callbacks can
  // be checked.
  std::vector<std::string> heard;
  const auto upload = [&](const std::string& recordId) {
    answers->uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
        recordId, {}, [&](const std::optional<ZuException>& failure) { heard.push_back(failure ? failure->name() : "ok"); });
  };
  upload("");
  // Read without running the loop first: with an empty record id the callback comes before the
  // call returns.
  EXPECT_EQ(heard, std::vector<std::string>{"ok"}) << "no record: at once";
  EXPECT_TRUE(uploads().empty());

  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(500, {}); });
  upload("{R7}");
  env_.runUntilIdle();
  ASSERT_EQ(uploads().size(), 1u) << "the video only";
  EXPECT_NE(uploads()[0].URL().find("FolderDocumentObjectId=R7&"), std::string::npos);
  EXPECT_NE(uploads()[0].URL().find("&FolderDocumentObjectBinaryCode=Clip"), std::string::npos);
  EXPECT_EQ(uploads()[0].HTTPBody(), (Bytes{'m', 'p', '4'}));
  EXPECT_EQ(heard.back(), "UploadFailed") << "a refusal is told, so the caller keeps the answers";
  // The mark must outlive a refusal, since only marked answers are picked for upload; cleared, the
  // video would be left out of the next attempt.
  EXPECT_TRUE(answers->getAnswerWithPropertyTypeCode("Clip")->inputAnswerBinaryIsDirty());
}

}  // namespace
