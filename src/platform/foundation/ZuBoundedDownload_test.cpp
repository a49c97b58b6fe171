/*
 * Drives bounded downloads, to a file and in memory, against a fake HTTP client and checks what
 * each one reports and leaves on disk. A test queues a reply or sets a handler, starts a download,
 * then runs the task environment until idle, since the end is reported from the loop and not
 * during the start. Outcomes are turned into short words by said(), so that table rows can name
 * the expected end. The file tests also list the home folder, which shows any temporary file left
 * behind.
 */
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

// Each byte holds the low eight bits of its index, so a lost or swapped chunk changes the content;
// past 256 bytes the pattern repeats.
Bytes bytesOf(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

// "stored", "too large", "no content", "not written" or the transport's code.
std::string said(const ZuBoundedDownload::Outcome& outcome) {
  if (!outcome.error) return "stored";
  // The domain is compared before the code, because a code has meaning only within its domain. A
  // lost connection comes from the transport and reads "failed -1005".
  if (outcome.error->domain() != ZuBoundedDownload::kErrorDomain) return "failed " + std::to_string(outcome.error->code());
  switch (outcome.error->code()) {
    case ZuBoundedDownload::kErrorTooLarge:
      return "too large";
    case ZuBoundedDownload::kErrorNoContent:
      return "no content";
    case ZuBoundedDownload::kErrorContentMismatch:
      return "not the file";
    // Every other code of the download's own domain ends here, so a code added later reads "not
    // written" until it gets a case.
    default:
      return "not written";
  }
}

// Members are built in this order and destroyed in reverse, so the task environment is there
// before the folder and the client and outlives both.
class ZuBoundedDownloadTest : public ::testing::Test {
 protected:
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home_.path())) names.push_back(entry.path().filename());
    // A directory is listed in no particular order; sorting lets the names be compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string target() const { return (home_.path() / "target").string(); }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuFakeHttpClient http_;
};

// The bound is 10 bytes for all rows: a body of 10 is stored, one of 11 is refused.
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
    // Written anew for each row: a failed download must leave these three bytes as they were, and
    // a row that stored its reply must not lend its content to the next.
    ASSERT_TRUE(NSData::writeToFileAtomically(Bytes{'o', 'l', 'd'}, target()));
    http_.enqueueReply(row.reply);
    // The callback appends instead of assigning, so a second report would show as "storedstored".
    // It holds a reference to this string, which is why the loop is run to idle before the row
    // ends.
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

// A 2xx reply within the bound is still no copy of the file when its type
// or its first bytes say it is something else: a proxy's or server's web
// page, or a document of another kind.
TEST_F(ZuBoundedDownloadTest, AReplyWhoseTypeOrFirstBytesContradictTheFileIsRefused) {
  // Goes by the string's length and not by a closing zero, so bytes of any value pass through.
  const auto text = [](const std::string& value) { return Bytes(value.begin(), value.end()); };
  const auto reply = [&](const std::string& body, const std::string& type, std::size_t chunk = 0) {
    auto made = ZuFakeHttpClient::Reply::withStatus(200, text(body), chunk);
    made.contentType = type;
    return made;
  };
  const std::string page = "<!DOCTYPE html><html><body>Sign in</body></html>";
  struct Case {
    const char* name;
    const char* fileName;
    ZuFakeHttpClient::Reply reply;
    const char* heard;
  };
  // The name's ending sets what is expected of the bytes, in either case of letters: the same zip
  // start is refused for "sums.CSV" and stored for "sums.XLSX". An ending without a known mark, as
  // "drawing.ai", lets other bytes pass, and "a <html> inside" is stored because the tag does not
  // come first.
  const std::vector<Case> cases = {
      {"a page as a document", "plan.pdf", reply(page, ""), "not the file"},
      {"a page as a text", "notes.txt", reply(page, "application/octet-stream"), "not the file"},
      {"a page after a mark and blanks", "notes.txt", reply("\xEF\xBB\xBF \n<HTML><body>x</body></HTML>", ""), "not the file"},
      {"typed as a page", "notes.txt", reply("plain words", "Text/HTML; charset=utf-8"), "not the file"},
      {"a page, long, in chunks", "notes.txt", reply(page + std::string(4000, ' '), "", 100), "not the file"},
      {"a document of another kind", "photo.jpg", reply("GIF89a....", "image/gif"), "not the file"},
      {"a document shorter than its mark", "plan.pdf", reply("%P", ""), "not the file"},
      {"a picture as a text", "report.txt", reply(std::string("\x89PNG\r\n\x1a\n", 8) + "....", "text/plain"),
       "not the file"},
      {"a zip as values", "sums.CSV", reply(std::string("PK\x03\x04", 4) + "...", ""), "not the file"},
      {"a document of a kind without a mark", "drawing.ai", reply("%PDF-1.5 ...", ""), "stored"},
      {"a document", "plan.pdf", reply("%PDF-1.7 ...", "application/pdf"), "stored"},
      {"a zipped sheet", "sums.XLSX", reply(std::string("PK\x03\x04", 4) + "...", ""), "stored"},
      {"a page as a page", "index.html", reply(page, "text/html"), "stored"},
      {"a plain text", "notes.txt", reply("a <html> inside", "text/plain"), "stored"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row needs its own file name, as the ending takes part in the check; the local hides the
    // fixture's target().
    const std::string target = (home_.path() / row.fileName).string();
    http_.enqueueReply(row.reply);
    std::string heard;
    // The longest body is the page of 48 bytes with 4000 blanks, 4048 in all, so with a bound of
    // 10000 no row is refused for its size.
    ZuBoundedDownload::startToFile(requestOf("http://host/file"), 10000, target, false,
                                   [&](ZuBoundedDownload::Outcome& outcome) { heard += said(outcome); });
    env_.runUntilIdle();
    EXPECT_EQ(heard, row.heard);
    EXPECT_EQ(http_.openTransferCount(), 0u);
    EXPECT_EQ(std::filesystem::exists(target), heard == "stored");
    // Several rows share "notes.txt", and a file left by one would make the next look stored.
    // Removing a file that is not there is no error.
    std::filesystem::remove(target);
    EXPECT_TRUE(folderEntries().empty()) << "no temporary file stays behind";
  }
}

TEST_F(ZuBoundedDownloadTest, InMemoryABodyPastItsBoundIsRefusedAndTheLogSaysWhy) {
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf(8), 3));
  // Empty until the callback runs, which tells "never reported" from any outcome; the assertions
  // on it come before it is read.
  std::optional<ZuBoundedDownload::Outcome> kept;
  ZuBoundedDownload::startInMemory(requestOf("http://host/a"), 8,
                                   [&](ZuBoundedDownload::Outcome& outcome) { kept = outcome; });
  env_.runUntilIdle();
  ASSERT_TRUE(kept);
  EXPECT_EQ(said(*kept), "stored");
  EXPECT_EQ(kept->statusCode, 200);
  EXPECT_EQ(kept->body, bytesOf(8));

  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf(9), 3));
  // Without the reset the first outcome would still be there if the second download reported
  // nothing.
  kept.reset();
  ::testing::internal::CaptureStderr();
  ZuBoundedDownload::startInMemory(requestOf("http://host/b"), 8,
                                   [&](ZuBoundedDownload::Outcome& outcome) { kept = outcome; });
  env_.runUntilIdle();
  // Ends the capture before the first assertion that can leave the test, so standard error is
  // given back on every path.
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(kept);
  EXPECT_EQ(said(*kept), "too large");
  // The bytes that came before the bound was passed are not handed over with the error.
  EXPECT_TRUE(kept->body.empty());
  EXPECT_NE(log.find("http://host/b sent 9 bytes or more, at most 8"), std::string::npos) << log;
}

// A body announced larger than its bound is refused as its reply arrives,
// whatever comes after, and its address is not fetched again in the run
// for a bound no larger; a larger bound asks again.
TEST_F(ZuBoundedDownloadTest, ABodyAnnouncedPastItsBoundIsRefusedAtOnceAndNotFetchedAgain) {
  const auto announcing = [](std::uint64_t announced) {
    // The five bytes sent fit each bound used below, so only the announced length can cause a
    // refusal.
    auto reply = ZuFakeHttpClient::Reply::withStatus(200, bytesOf(5));
    reply.announcedLength = announced;
    return reply;
  };
  const struct {
    const char* name;
    bool toFile;
  } ways[] = {{"in memory", false}, {"to a file", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // One address per way: a refusal is remembered by address, and the first way's would otherwise
    // answer for the second.
    const std::string url = std::string("http://host/video-") + (way.toFile ? "file" : "memory");
    std::vector<std::string> heard;
    const auto start = [&](std::uint64_t bound) {
      const auto onEnd = [&](ZuBoundedDownload::Outcome& outcome) { heard.push_back(said(outcome)); };
      if (way.toFile) {
        ZuBoundedDownload::startToFile(requestOf(url), bound, target(), false, onEnd);
      } else {
        ZuBoundedDownload::startInMemory(requestOf(url), bound, onEnd);
      }
    };
    // The client lives through both ways and keeps counting, so the checks compare with the count
    // at this point.
    const std::size_t requests = http_.requests().size();
    http_.setHandler([&](const NSURLRequest&) { return announcing(600); });
    ::testing::internal::CaptureStderr();
    start(100);
    env_.runUntilIdle();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(heard, std::vector<std::string>{"too large"}) << "the five bytes sent are not waited for";
    EXPECT_NE(log.find(url + " announced 600 bytes or more, at most 100"), std::string::npos) << log;
    EXPECT_EQ(http_.openTransferCount(), 0u);

    start(100);
    // 599 is the largest bound that an announced 600 still exceeds, and 600, used further down,
    // the smallest that asks again.
    start(599);
    EXPECT_EQ(heard.size(), 1u) << "nothing is said during the start";
    env_.runUntilIdle();
    EXPECT_EQ(heard, (std::vector<std::string>{"too large", "too large", "too large"}));
    EXPECT_EQ(http_.requests().size(), requests + 1) << "what was refused for its size is not fetched again";

    // The announcement now agrees with the body, so the renewed request can end as stored.
    http_.setHandler([&](const NSURLRequest&) { return announcing(5); });
    start(600);
    env_.runUntilIdle();
    EXPECT_EQ(heard.back(), "stored") << "a larger bound asks again";
    EXPECT_EQ(http_.requests().size(), requests + 2);
  }
}

TEST_F(ZuBoundedDownloadTest, ACancelledOrUnwritableDownloadKeepsNothing) {
  // Cancelled half-way: nothing is said and the partial file goes.
  http_.setHandler([](const NSURLRequest&) { return std::nullopt; });
  bool heard = false;
  // The handle is kept here because cancel() needs it; the other tests drop it and their downloads
  // still reach their end.
  auto download = ZuBoundedDownload::startToFile(requestOf("http://host/held"), 10, target(), false,
                                                 [&](ZuBoundedDownload::Outcome&) { heard = true; });
  env_.runUntilIdle();
  EXPECT_EQ(folderEntries().size(), 1u) << "the temporary file is open";
  download->cancel();
  // Gives a report queued in spite of the cancel its chance to run, so that the check of heard
  // means something.
  env_.runUntilIdle();
  EXPECT_FALSE(heard);
  EXPECT_EQ(http_.openTransferCount(), 0u);
  EXPECT_TRUE(folderEntries().empty());

  // A folder that is not there, and a rename the disk refuses.
  http_.setHandler([](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, bytesOf(4)); });
  // Not named said, which would hide the function that the callbacks call.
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
  // Also shows that the folder "missing" was not created for the first download.
  EXPECT_TRUE(folderEntries().empty());
}

}  // namespace
