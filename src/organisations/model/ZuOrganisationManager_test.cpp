// The organisation store against the demo organisation on loopback: its
// categories, reading and validating a code, and the handlers it tells.
#include "organisations/model/ZuOrganisationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "content/ZuFolderInfo.h"
#include "content/testing/ZuDemoSignIn.h"
#include "devserver/ZuDemoOrganisation.h"
#include "platform/foundation/ZuException.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// The demo server and the connection are both given this key, and the device below is both
// activated and used by the store; each pair has to agree.
const char* const kOrganisationStoreKey = "demo key";
const char* const kOrganisationStoreDevice = "device-1";

// Notes every report as a short line.
class ZuRecordingOrganisationsHandler : public ZuOrganisationsUpdateHandler {
 public:
  // Keeps a failed request apart from an empty list: null gives "categories none", an empty list
  // just "categories".
  void onObtainedCategories(const std::vector<std::shared_ptr<ZuOrganisationCategory>>* categories) override {
    std::string line = "categories";
    if (!categories) line += " none";
    // A null pointer is swapped for an empty temporary list, so the loop needs no branch of its
    // own. Two categories give "categories Care=Care and welfare General=General".
    for (const auto& category : categories ? *categories : std::vector<std::shared_ptr<ZuOrganisationCategory>>{}) {
      line += " " + category->categoryCode() + "=" + category->categoryName();
    }
    reports.push_back(line);
  }
  void onValidOrganisationCode(bool valid) override { reports.push_back(valid ? "valid" : "invalid"); }
  void onReadOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) override {
    reports.push_back(organisation ? "read " + organisation->organisationCode.value_or("") : "read none");
  }

  std::vector<std::string> reports;
};

// A handler that hears only the organisation read.
class ZuReadOnlyOrganisationsHandler : public ZuOrganisationsUpdateHandler {
 public:
  // The other two callbacks keep the base class's behaviour, which lets the test send
  // announcements this handler does not override.
  void onReadOrganisation(const std::shared_ptr<ZuOrganisation>&) override { ++reads; }
  int reads = 0;
};

class ZuOrganisationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    auto connection = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(
        demo_.server().address(), "Services", kOrganisationStoreKey);
    // The device is activated before the store exists, so the store's own requests run as an
    // activated device.
    ASSERT_EQ(ZuDemoSignIn::activate(env_, *connection, kOrganisationStoreDevice), "ok");
    ZuOrganisationManager::Library library{connection, "Demo", kOrganisationStoreDevice, [] { return 2; }};
    // Set before the library is passed on, because the store takes it by value and would not see a
    // later change. The reason text is left out, so tests compare just the operation and the
    // exception's name.
    library.logTrace = [this](const std::string& code, const std::string& source, const std::string&) {
      traces_.push_back(code + " " + source);
    };
    store_ = std::make_shared<ZuOrganisationManager>(library);
    store_->registerUpdateHandler(handler_);
  }

  // Runs the loop until the handler has heard `count` reports.
  void waitForReports(std::size_t count) {
    // The count is the total since the test began, not the number of new reports, so successive
    // waits in one test ask for 1, 2, 3 and so on.
    ASSERT_TRUE(env_.runUntil([&] { return handler_->reports.size() >= count; }));
  }

  std::string categories() const {
    std::string codes;
    // Asks the store itself, not the last report, so a test can check what survived after the
    // handlers were told "none".
    for (const auto& category : store_->getCategories()) codes += category->categoryCode() + " ";
    return codes;
  }

  // Members are destroyed in reverse order: the store goes before traces_, which its trace lambda
  // writes to, and before the demo server and the loop environment.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, kOrganisationStoreKey};
  std::vector<std::string> traces_;
  std::shared_ptr<ZuOrganisationManager> store_;
  std::shared_ptr<ZuRecordingOrganisationsHandler> handler_ = std::make_shared<ZuRecordingOrganisationsHandler>();
};

// Takes the store through three replies in a row: a good one, an error status and one that breaks
// off midway. Each step relies on what the one before left stored.
TEST_F(ZuOrganisationManagerTest, CategoriesAreReplacedByAReplyAndKeptThroughAFailure) {
  store_->obtainCategories();
  waitForReports(1);
  EXPECT_EQ(handler_->reports.back(), "categories Care=Care and welfare General=General") << "by code";
  EXPECT_EQ(store_->getCategoryWithCode("General")->categoryName(), "General");
  EXPECT_EQ(store_->getCategoryWithCode("Unknown"), nullptr);

  // Only the next request is answered with 503, so the one after it needs its own reply.
  demo_.failNext("ObtainCategories", 1, ZuDevServer::Response::httpStatus(503, "down"));
  store_->obtainCategories();
  waitForReports(2);
  EXPECT_EQ(handler_->reports.back(), "categories none");
  EXPECT_EQ(categories(), "Care General ") << "a failed request keeps the categories";
  ASSERT_FALSE(traces_.empty());
  // rfind with position 0 matches only at the start, so this checks the operation and leaves the
  // exception's name open.
  EXPECT_EQ(traces_.back().rfind("ObtainCategories ", 0), 0u) << traces_.back();

  // A reply that names a category without a name: it is cleared and what
  // was read before the bad record stays.
  demo_.failNext("ObtainCategories", 1,
                 ZuDevServer::Response::reply(
                     "<KaReply><Xml><Message Name=\"ObtainCategories\"><ClassList Name=\"Categories\">"
                     "<Class Name=\"Categories\"><Attribute Name=\"CategoryCode\">New</Attribute>"
                     "<Attribute Name=\"CategoryName\">New</Attribute></Class>"
                     "<Class Name=\"Categories\"><Attribute Name=\"CategoryCode\">Bad</Attribute></Class>"
                     "</ClassList></Message></Xml></KaReply>"));
  store_->obtainCategories();
  waitForReports(3);
  EXPECT_EQ(handler_->reports.back(), "categories none");
  // "Care" and "General" went when the reply arrived, "New" was archived, and "Bad" raised before
  // it could be.
  EXPECT_EQ(categories(), "New ");
}

TEST_F(ZuOrganisationManagerTest, ReadingAStoredOrganisationResetsItsFoldersAndTakesItsCategory) {
  // Fills a flag, a folder id and two lists that the server's reply does not carry, so that the
  // read has something to reset.
  auto stored = std::make_shared<ZuOrganisation>();
  stored->organisationCode = "DEMO";
  stored->organisationHasNews = true;
  stored->organisationNewsFolderId = "{N}";
  stored->organisationCustomFolders = ZuOrganisation::CustomFolders{{"Forms", "{F}"}};
  stored->organisationAppFolders = ZuOrganisation::FolderInfos{std::make_shared<ZuFolderInfo>()};
  store_->persistOrganisation(stored);

  store_->readOrganisationWithOrganisationCode("DEMO");
  waitForReports(1);
  auto read = store_->getOrganisationWithCode("DEMO");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->organisationName, "Demo Organisation");
  EXPECT_FALSE(read->organisationHasNews);
  EXPECT_EQ(read->organisationNewsFolderId, "");
  EXPECT_EQ(read->organisationCustomFolders, ZuOrganisation::CustomFolders{});
  EXPECT_EQ(read->organisationAppFolders, ZuOrganisation::FolderInfos{});
  EXPECT_EQ(read->organisationCategory, nullptr) << "the categories were not obtained yet";

  // The second read differs from the first only in that the categories are stored by now, which
  // shows that the category is looked up at reading time.
  store_->obtainCategories();
  waitForReports(2);
  store_->readOrganisationWithOrganisationCode("DEMO");
  waitForReports(3);
  read = store_->getOrganisationWithCode("DEMO");
  ASSERT_NE(read->organisationCategory, nullptr) << "archived with the organisation";
  EXPECT_EQ(read->organisationCategory->categoryName(), "General");

  store_->readOrganisationWithOrganisationCode("NOPE");
  waitForReports(4);
  EXPECT_EQ(handler_->reports, (std::vector<std::string>{"read DEMO", "categories Care=Care and welfare General=General",
                                                         "read DEMO", "read none"}));
  // The second word is the exception's name, so an unknown code arrives as a failure and not as an
  // empty reply.
  EXPECT_EQ(traces_.back(), "ReadOrganisation UnknownOrganisation");
}

TEST_F(ZuOrganisationManagerTest, ValidationReachesTheCompletionOrTheHandlers) {
  // Starts as true, so the false expected below can only have come from the completion.
  bool valid = true;
  bool done = false;
  demo_.failNext("ValidateOrganisationCode", 1, ZuDevServer::Response::httpStatus(503, "down"));
  store_->validateOrganisationCodeOnValidateOrganisationCode("DEMO", [&](bool answer) {
    valid = answer;
    done = true;
  });
  ASSERT_TRUE(env_.runUntil([&] { return done; }));
  EXPECT_FALSE(valid) << "a failure answers NO";
  EXPECT_TRUE(handler_->reports.empty()) << "a completion keeps the handlers out";

  // The 503 was used up by the first request, so these two reach the demo organisation's real
  // answers.
  store_->validateOrganisationCode("DEMO");
  waitForReports(1);
  store_->validateOrganisationCode("NOPE");
  waitForReports(2);
  EXPECT_EQ(handler_->reports, (std::vector<std::string>{"valid", "invalid"}));
}

TEST_F(ZuOrganisationManagerTest, HandlersAreToldOnceEachAndOnlyWhatTheyHear) {
  auto readOnly = std::make_shared<ZuReadOnlyOrganisationsHandler>();
  store_->registerUpdateHandler(readOnly);
  // Registered twice on purpose: a list that kept duplicates would make the count below 2.
  store_->registerUpdateHandler(readOnly);
  // Sends an announcement this handler does not override before the one it counts; the count of 1
  // shows that only the read reached it.
  store_->validateOrganisationCode("DEMO");
  waitForReports(1);
  store_->readOrganisationWithOrganisationCode("DEMO");
  waitForReports(2);
  EXPECT_EQ(readOnly->reads, 1);

  store_->unregisterUpdateHandler(readOnly);
  store_->readOrganisationWithOrganisationCode("DEMO");
  // The recording handler is still registered, so its report marks the moment by which the removed
  // one would have been called.
  waitForReports(3);
  EXPECT_EQ(readOnly->reads, 1);

  try {
    store_->registerUpdateHandler(nullptr);
    // Reached only when nothing was raised; without it the test would pass silently in that case.
    ADD_FAILURE() << "no handler is refused";
  } catch (const ZuException& e) {
    EXPECT_EQ(e.name(), "ZuOrganisationsUpdateHandlerRequired");
  }
}

}  // namespace
