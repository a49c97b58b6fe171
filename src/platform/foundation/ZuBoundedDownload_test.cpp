#include "platform/foundation/ZuBoundedDownload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSData.h"
#include "platform/foundation/ZuFileFaults.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

NSURLRequest requestOf(const std::string& url) { return NSURLRequest(url, std::chrono::seconds(60)); }

Bytes bytesOf(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

// "stored", "too large", "no content", "not written" or the transport's code.
std::string said(const ZuBoundedDownload::Outcome& outcome) {
  if (!outcome.error) return "stored";
  if (outcome.error->domain() != ZuBoundedDownload::kErrorDomain) return "failed " + std::to_string(outcome.error->code());
  switch (outcome.error->code()) {
    case ZuBoundedDownload::kErrorTooLarge:
      return "too large";
    case ZuBoundedDownload::kErrorNoContent:
      return "no content";
    default:
      return "not written";
  }
}

class ZuBoundedDownloadTest : public ::testing::Test {
 protected:
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home_.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string target() const { return (home_.path() / "target").string(); }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuFakeHttpClient http_;
};

TEST_F(ZuBoundedDownloadTest, AFileTakesItsPlaceOnlyWholeWithinItsBound) {
  struct Case {
    const char* name;
    ZuFakeHttpClient::Reply reply;
    const char* heard;
  };
  const std::vector<Case> cases = {
      {"exactly the bound, in chunks", ZuFakeHttpClient::Reply::withStatus(200, bytesOf(10), 3), "stored"},
      {"one byte past the bound", ZuFakeHttpClient::Reply::withStatus(200, bytesOf(11), 4), "too large"},
      {"far past it, at once", ZuFakeHttpClient::Reply::withStatus(200, bytesOf(5000)), "too large"},
      {"a refusal with a body", ZuFakeHttpClient::Reply::withStatus(404, bytesOf(5)), "no content"},
      {"an empty reply", ZuFakeHttpClient::Reply::withStatus(200, {}), "no content"},
      {"a lost connection", ZuFakeHttpClient::Reply::withError(NSError::urlError(NSError::kURLErrorNetworkConnectionLost)),
       "failed -1005"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(NSData::writeToFileAtomically(Bytes{'o', 'l', 'd'}, target()));
    http_.enqueueReply(row.reply);
    std::string heard;
    ZuBoundedDownload::startToFile(requestOf("http://host/file"), 10, target(), false,
                                   [&](ZuBoundedDownload::Outcome& outcome) { heard += said(outcome); });
    EXPECT_EQ(heard, "") << "nothing is said during the start";
    env_.runUntilIdle();
    EXPECT_EQ(heard, row.heard);
    EXPECT_EQ(http_.openTransferCount(), 0u) << "a refused download stops its transfer";
    EXPECT_EQ(NSData::dataWithContentsOfFile(target()),
              heard == "stored" ? row.reply.body : Bytes({'o', 'l', 'd'}));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"target"}) << "no temporary file stays behind";
  }
}

TEST_F(ZuBoundedDownloadTest, InMemoryABodyPastItsBoundIsRefusedAndTheLogSaysWhy) {
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf(8), 3));
  std::optional<ZuBoundedDownload::Outcome> kept;
  ZuBoundedDownload::startInMemory(requestOf("http://host/a"), 8,
                                   [&](ZuBoundedDownload::Outcome& outcome) { kept = outcome; });
  env_.runUntilIdle();
  ASSERT_TRUE(kept);
  EXPECT_EQ(said(*kept), "stored");
  EXPECT_EQ(kept->statusCode, 200);
  EXPECT_EQ(kept->body, bytesOf(8));

  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf(9), 3));
  kept.reset();
  ::testing::internal::CaptureStderr();
  ZuBoundedDownload::startInMemory(requestOf("http://host/b"), 8,
                                   [&](ZuBoundedDownload::Outcome& outcome) { kept = outcome; });
  env_.runUntilIdle();
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(kept);
  EXPECT_EQ(said(*kept), "too large");
  EXPECT_TRUE(kept->body.empty());
  EXPECT_NE(log.find("http://host/b sent 9 bytes or more, at most 8"), std::string::npos) << log;
}

TEST_F(ZuBoundedDownloadTest, ACancelledOrUnwritableDownloadKeepsNothing) {
  // Cancelled half-way: nothing is said and the partial file goes.
  http_.setHandler([](const NSURLRequest&) { return std::nullopt; });
  bool heard = false;
  auto download = ZuBoundedDownload::startToFile(requestOf("http://host/held"), 10, target(), false,
                                                 [&](ZuBoundedDownload::Outcome&) { heard = true; });
  env_.runUntilIdle();
  EXPECT_EQ(folderEntries().size(), 1u) << "the temporary file is open";
  download->cancel();
  env_.runUntilIdle();
  EXPECT_FALSE(heard);
  EXPECT_EQ(http_.openTransferCount(), 0u);
  EXPECT_TRUE(folderEntries().empty());

  // A folder that is not there, and a rename the disk refuses.
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, bytesOf(4)); });
  std::string said1;
  ZuBoundedDownload::startToFile(requestOf("http://host/a"), 10, (home_.path() / "missing" / "file").string(), false,
                                 [&](ZuBoundedDownload::Outcome& outcome) { said1 = said(outcome); });
  env_.runUntilIdle();
  EXPECT_EQ(said1, "not written");
  ZuEnvironment::current()->fileFaults.set(std::make_shared<ZuFileFaults>(1, ZuFileFaults::Fault::kFail));
  ZuBoundedDownload::startToFile(requestOf("http://host/a"), 10, target(), false,
                                 [&](ZuBoundedDownload::Outcome& outcome) { said1 = said(outcome); });
  env_.runUntilIdle();
  EXPECT_EQ(said1, "not written");
  EXPECT_TRUE(folderEntries().empty());
}

}  // namespace
