// The demo organisation's shared folders through the real client (generated
// messages over libcurl, on the main loop) and the Documents service's
// answer for a shared item.
#include "devserver/internal/ZuDemoSharingArea.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include "api/requests/FolderControlInterface.h"
#include "api/requests/FolderControl_QueryItemsMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Written with braces; one case below sends the same id without them and expects the same share.
const char* const kOutingShare = "{00000000-0000-0000-0012-000000000001}";

class ZuDemoSharingAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The address used on the next line is that of the server started here, so the order matters.
    ASSERT_NE(demo_.start(), 0);
    connection_ = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Demo", "");
  }

  // "type:name" of each item, or the failure.
  std::string queryItems(const std::string& path, const std::string& recordId = "", std::int64_t skip = 0,
                         std::int64_t max = -1) {
    auto message = connection_->FolderControlInterface()->createQueryItemsMessage();
    message->setApplicationCode("Demo");
    message->setDeviceCode("device-1");
    // A part is only set when the caller gives one, so an empty path is sent as no path at all;
    // the refusal at the end of the first test needs that. A maximum of 0 would be sent, and only
    // a negative one means no limit.
    if (!path.empty()) message->setItemPath(path);
    if (!recordId.empty()) message->setFolderDocumentObjectId(recordId);
    if (skip > 0) message->setSkipRowCount(skip);
    if (max >= 0) message->setMaxRowCount(max);
    const std::string outcome = ZuTestOutcome::of(env_, message, "QuerySharingItems");
    if (outcome != "ok") return outcome;
    std::string listed;
    for (auto item : message->Items()) {
      // The type is what tells a folder, 0, from a file, 1, in the expected texts.
      listed += (listed.empty() ? "" : " ") + std::to_string(item.ItemType()) + ":" + item.ItemName();
    }
    return listed;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<QuorvelConnection> connection_;
};

TEST_F(ZuDemoSharingAreaTest, QueryItemsAnswersTheItemsOfAPathOfAShare) {
  // The C++ text "\\" is a single backslash, the top of a share. Without a record id the first
  // share below answers; with one, the share of that record does.
  EXPECT_EQ(queryItems("\\"), "0:Plans 1:Handbook.txt 1:Price list.txt");
  EXPECT_EQ(queryItems("\\Plans"), "1:Floor plan.txt");
  EXPECT_EQ(queryItems("\\", kOutingShare), "0:Photos 1:Programme.txt");
  EXPECT_EQ(queryItems("\\", "00000000-0000-0000-0012-000000000001"), "0:Photos 1:Programme.txt")
      << "a record id is the same with or without braces";
  // An unknown path is no failure: a fault would have been returned as text, so the empty result
  // means a reply without items.
  EXPECT_EQ(queryItems("\\Nowhere"), "");
  // The top holds Plans, Handbook.txt and Price list.txt. Skipping one and taking at most one
  // leaves the handbook.
  EXPECT_EQ(queryItems("\\", "", 1, 1), "1:Handbook.txt");
  // rfind from position 0 tests whether the text starts with the name; the reason after it is left
  // open.
  EXPECT_EQ(queryItems("").rfind("MissingRequiredField", 0), 0u);
}

TEST_F(ZuDemoSharingAreaTest, TheDocumentsServiceAnswersASharedFileByItsPath) {
  // Uses a plain HTTP client, so that the status and the body can be checked as they arrive.
  httplib::Client client("http://" + demo_.server().address());
  const std::string service = "/scripts/kawebconnector.dll/~services/Documents?ApplicationCode=Demo&DeviceCode=d1";
  // %5C is a backslash. A path is the folder, a backslash and the name, so a file at the top,
  // whose folder is itself "\", starts with two; with one it is not found. A folder is not
  // answered as a file, and the programme is only found with its own share's id.
  struct Case {
    const char* query;
    int status;
    const char* starts;
  } cases[] = {
      {"&ItemPath=%5C%5CHandbook.txt&exception-mode=http", 200, "Staff handbook"},
      {"&ItemPath=%5CPlans%5CFloor%20plan.txt&exception-mode=http", 200, "Floor plan"},
      {"&ItemPath=%5C%5CProgramme.txt&FolderDocumentObjectId=00000000-0000-0000-0012-000000000001", 200,
       "Programme"},
      {"&ItemPath=%5C%5CProgramme.txt", 404, ""},
      {"&ItemPath=%5C%5CPlans", 404, ""},
      {"&ItemPath=%5CHandbook.txt", 404, ""},
      {"&ItemPath=%5C%5CUnknown.txt&exception-mode=http", 404, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    auto reply = client.Get(service + c.query);
    // Without an answer there is no reply to dereference, so this has to stop the test.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    // Only a found file has an expected beginning; for the others the status is all that is
    // checked.
    if (c.status == 200) {
      EXPECT_EQ(reply->body.rfind(c.starts, 0), 0u) << reply->body;
    }
  }
  // The same file is answered above when a device code is sent, so the missing code is what makes
  // the difference. Which status refuses it is left open.
  auto withoutDevice = client.Get(
      "/scripts/kawebconnector.dll/~services/Documents?ApplicationCode=Demo&ItemPath=%5C%5CHandbook.txt");
  ASSERT_TRUE(withoutDevice);
  EXPECT_NE(withoutDevice->status, 200);
}

}  // namespace
