// The real client (generated messages over libcurl, on the main loop) against
// the demo organisation on loopback, encrypted with the connection key.
#include "devserver/ZuDemoOrganisation.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "api/requests/FileControlInterface.h"
#include "api/requests/FileControl_QueryMessage.h"
#include "api/requests/FileControl_ReadInfoMessage.h"
#include "api/requests/FileControl_ReadMessage.h"
#include "api/requests/OrganisationControlInterface.h"
#include "api/requests/OrganisationControl_ObtainCategoriesMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "devserver/internal/ZuDemoArea.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSData.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuBlowfish.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuWireFrame.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// The News folder's 42 news items, in order, each followed by `suffix` and a
// space: "NEWS-01=new NEWS-02=new ...".
// The codes of the documents in the editions' own files, beside the main
// demo's.
std::set<std::string> editionDocumentCodes() {
  // A set serves here because directory_iterator gives the files in no fixed order and two
  // editions may hold the same code. Callers just ask whether a code is in it.
  std::set<std::string> codes;
  for (const auto& entry : std::filesystem::directory_iterator(ZU_DEVSERVER_DEMO)) {
    const std::string name = entry.path().filename().string();
    // With a start position of 0, rfind can match at index 0 alone, so this is a prefix test. A
    // name such as documents.xml has a dot where the dash is wanted and is skipped, which keeps
    // the main demo's documents out of the set.
    if (name.rfind("documents-", 0) != 0) continue;
    for (const auto& document : ZuDemoArea::loadData(ZU_DEVSERVER_DEMO, name)->list("Documents")->items()) {
      codes.insert(ZuDemoArea::text(*document, "DocumentCode"));
    }
  }
  return codes;
}

// The zero belongs to the prefix, so n = 9 gives NEWS-09 and n = 10 gives NEWS-10. The space after
// the last item too lets callers append the next code directly, as in demoNewsItemCodes("") +
// "LAST-YEAR ". The 42 must match the demo data, as several expected lists and the News folder's
// count of 44 rest on it.
std::string demoNewsItemCodes(const std::string& suffix) {
  std::string codes;
  for (int n = 1; n <= 42; ++n) codes += std::string(n < 10 ? "NEWS-0" : "NEWS-") + std::to_string(n) + suffix + " ";
  return codes;
}

// The organisation, the client connection and the hand-made frames of RequestsFromThreads are all
// given this same key. A different key at one end would leave the other unable to read the frames.
const char* const kKey = "demo key";
// The device that withCodes fills in unless told otherwise. Tests that need a second, independent
// user or device pass "device-2" beside it.
const char* const kDevice = "device-1";
const char* const kRoot = "{00000000-0000-0000-0000-000000000001}";
const char* const kNews = "{00000000-0000-0000-0000-000000000002}";
// A folder inside News. Its LAST-YEAR document shows up in queries on News when they go one level
// down.
const char* const kArchive = "{00000000-0000-0000-0000-000000000004}";
// This is the id of the folder document, the document's place in the News folder, and not the
// document's code, which is WELCOME. Read marks, version queries and checks take this id, while
// DocumentRequests takes the code.
const char* const kWelcome = "{00000000-0000-0000-0001-000000000001}";

// Sends protocol requests from threads of its own, past the client, and lets
// a test wait for requests held by the organisation and for answers without
// sleeping.
class RequestsFromThreads {
 public:
  // The organisation calls this hook when it holds a request, possibly on another thread than the
  // test's, so the count is raised under the mutex and the waiting test is woken. The hook
  // captures this object, and the destructor therefore has to take it away again.
  explicit RequestsFromThreads(ZuDemoOrganisation& demo) : demo_(demo) {
    demo_.setOnHeld([this] {
      std::lock_guard lock(mutex_);
      ++held_;
      changed_.notify_all();
    });
  }
  // The threads are joined first because they still write to statuses_ and use the mutex, and
  // because destroying a std::thread that is still joinable ends the program. The hook goes last,
  // as requests may be held until the threads are done. If replies are still held here, the join
  // waits until something releases them.
  ~RequestsFromThreads() {
    for (std::thread& thread : threads_) thread.join();
    demo_.setOnHeld(nullptr);
  }

  // Starts `count` threads that each post one request and returns without waiting for them. The
  // request is framed and encrypted once, and the threads all send the same bytes. Further calls
  // add to the earlier threads and statuses, as the hold test does with a second batch of 2.
  void send(int count) {
    Bytes text = bytesOf(R"(<KaRequest InterfaceName="Tarvix.Application.Generic.ApplicationControl" )"
                         R"(ComponentPath="Demo"><Message Name="ObtainProfile"></Message></KaRequest>)");
    Bytes framed = ZuWireFrame::frameRequest(text, std::make_shared<ZuBlowfish>(kKey));
    std::string body(framed.begin(), framed.end());
    for (int i = 0; i < count; ++i) {
      // The body is captured by value because the threads outlive this call. Capturing `this` is
      // fine as long as the object joins them before it goes, which the destructor does.
      threads_.emplace_back([this, body] {
        // Each thread has a client of its own, so the requests travel over separate connections
        // and can be in progress at the same time.
        httplib::Client client("http://" + demo_.server().address());
        auto reply = client.Post("/Scripts/KaWebConnector.dll?ProcessRequest", body, "application/octet-stream");
        // The lock is taken after the post has returned. Held across the call, it would block the
        // hook that counts held requests, and a held reply could then stop the whole exchange.
        std::lock_guard lock(mutex_);
        statuses_.push_back(reply ? reply->status : 0);
        changed_.notify_all();
      });
    }
  }

  // Waits until `held` requests in all have been held and `answered` have
  // their answers.
  void waitFor(int held, std::size_t answered) {
    // Both numbers are compared for equality and there is no time limit, so callers must give the
    // exact totals. The totals run from the start of the object: after 5 held requests, a wait for
    // 2 more asks for 7.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return held_ == held && statuses_.size() == answered; });
  }

  // The HTTP statuses of the answers so far (0: no answer), after the threads end.
  std::vector<int> statuses() {
    // Joining first means that no thread can still add a status when the copy is made. Clearing
    // the list lets a later send() start over and keeps the destructor from joining the same
    // threads twice. The statuses themselves stay, so a later call returns the old ones with the
    // new. Call it once the held replies have been let go, or the join waits for them.
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    std::lock_guard lock(mutex_);
    return statuses_;
  }

 private:
  static Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

  // Held by reference: the organisation must outlive this object, whose destructor still calls it.
  ZuDemoOrganisation& demo_;
  // Guards held_ and statuses_, which other threads change. threads_ needs no lock, since the
  // test's own thread is the one that adds to it, joins and clears it.
  std::mutex mutex_;
  std::condition_variable changed_;
  // Counts the requests that have been held so far, and does not go down when they are released.
  int held_ = 0;
  std::vector<int> statuses_;
  std::vector<std::thread> threads_;
};

// GoogleTest makes a new fixture object for each test, so a password changed, a message deleted or
// a rule added in one test lives in that test's own demo_. Within a test the steps share one
// organisation and usually one device, and later steps often depend on what earlier ones left
// behind.
class ZuDemoOrganisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server is started before its address is read for the connection below. A start() that
    // returns 0 is a fatal failure, and GoogleTest then skips the test body, so no test runs with
    // an unset connection_.
    ASSERT_NE(demo_.start(), 0);
    connection_ =
        QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Services", kKey);
  }

  // Gives the whole exchange as one string to compare: "ok", or the name and reason of the
  // exception as in "UnknownUser: There is no user 'nobody'". The reply's fields are then read
  // from the very message that was sent, which is why the tests create a new message for each
  // further request.
  std::string send(const std::shared_ptr<ZuMessage>& message, const char* transaction = "T") {
    return ZuTestOutcome::of(env_, message, transaction);
  }

  // Returns the message it was given, so creation and codes fit in one expression. It works for
  // message types that have both setters; for those sent without a device, the tests set the
  // application code by hand. A second call overwrites the device, which lets a test redirect a
  // message built for kDevice.
  template <typename Message>
  std::shared_ptr<Message> withCodes(std::shared_ptr<Message> message, const char* device = kDevice) {
    message->setApplicationCode("Demo");
    message->setDeviceCode(device);
    return message;
  }

  // Builds a logon without sending it, so the caller chooses between expecting "ok" and expecting
  // a refusal. The push token is the same in each logon, and the test of the received list later
  // looks for that text to show that it is hidden.
  std::shared_ptr<ApplicationControl_ActivateUserMessage> activate(const char* user, const char* password,
                                                                   const char* device = kDevice) {
    auto message = withCodes(connection_->ApplicationControlInterface()->createActivateUserMessage(), device);
    message->setDeviceModelName("iPhone");
    message->setDevicePushNotificationToken("zuw:token");
    message->setUserCode(user);
    message->setUserPassword(password);
    return message;
  }

  // Asks for the documents of one folder and sets no recursion depth, which leaves folders below
  // it out: on News, LAST-YEAR of the Archive is missing until a caller sets a depth of 1.
  std::shared_ptr<FolderDocumentControl_QueryDocumentsMessage> queryDocuments(const std::string& folder) {
    auto message = withCodes(connection_->FolderDocumentControlInterface()->createQueryDocumentsMessage());
    message->FilterFolders().append().setFolderId(folder);
    return message;
  }

  // The item at `index` of a typed list; only valid when there is one.
  template <typename List>
  static auto nth(const List& list, int index) {
    // The test comes before each step, so index 2 moves the iterator twice and gives the third
    // item, and index 0 leaves it on the first. The list's end is not looked at.
    auto item = list.begin();
    while (index-- > 0) ++item;
    return *item;
  }

  // Keeps the order of the reply and puts a space after each code, the last one too, so the
  // expected strings end in a space and an empty reply gives an empty string.
  static std::string codesOf(FolderDocumentControl_QueryDocumentsMessage& reply) {
    std::string codes;
    for (auto document : reply.FolderDocuments()) codes += document.DocumentCode() + " ";
    return codes;
  }

  // Members are destroyed in the reverse of this order: the connection goes first, then the
  // organisation, then the test home, and the task environment that runs the main loop goes last.
  // Keep this in mind when adding or moving a member.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, kKey};
  std::shared_ptr<QuorvelConnection> connection_;
};

// One device goes through the whole life of a link: anonymous, refused logon, two accounts in
// turn, unlinked, and linked again. The order matters, because the checks on demo_.device() read
// the state that the step before left.
TEST_F(ZuDemoOrganisationTest, SignsInFetchesProfileAndGatewaysAndTakesEventBatches) {
  auto& application = *connection_->ApplicationControlInterface();

  auto anonymous = withCodes(application.createRegisterAnonymousUserMessage());
  anonymous->setDevicePushNotificationToken("zuw:token");
  ASSERT_EQ(send(anonymous, "logonAnonymous"), "ok");
  // The server makes up the anonymous user's code; the test fixes just its prefix, and then uses
  // the code from the reply to check whom the device is linked to.
  EXPECT_EQ(anonymous->UserCode().rfind("anonymous-", 0), 0u) << anonymous->UserCode();
  EXPECT_EQ(demo_.device(kDevice)->userCode, anonymous->UserCode());

  auto wrong = activate("demo", "not-the-password");
  EXPECT_EQ(send(wrong), "Tarvix.Application.ApplicationCustom.InvalidUserCodeOrPassword: Invalid user code or password");
  EXPECT_EQ(demo_.device(kDevice)->userCode, anonymous->UserCode()) << "a refused logon changes no link";
  auto right = activate("demo", "demo-password");
  ASSERT_EQ(send(right, "logonWithAccount"), "ok");
  EXPECT_FALSE(right->UserForcePasswordReset());
  EXPECT_EQ(demo_.device(kDevice)->userCode, "demo");
  // The same device signs in as a second user, which replaces the link to demo. This user's data
  // asks for a new password, so the flag that was false for demo is true here.
  auto newcomer = activate("newcomer", "change-me");
  ASSERT_EQ(send(newcomer), "ok");
  EXPECT_TRUE(newcomer->UserForcePasswordReset());

  auto profile = withCodes(application.createObtainProfileMessage());
  ASSERT_EQ(send(profile), "ok");
  std::string modules;
  for (auto module : profile->Modules()) modules += module.ModuleCode() + " ";
  EXPECT_EQ(modules, "Lokari.App Device ");
  // Changes the answer while the server runs. The next ObtainProfile must give this one module in
  // place of the two from the data folder, which shows that the profile is not fixed at the start.
  demo_.setProfile(
      "<Class Name=\"Profile\"><ClassList Name=\"Modules\"><Class Name=\"Modules\">"
      "<Attribute Name=\"ModuleCode\">Changed</Attribute></Class></ClassList></Class>");
  ASSERT_EQ(send(profile = withCodes(application.createObtainProfileMessage())), "ok");
  ASSERT_EQ(profile->Modules().count(), 1u);
  EXPECT_EQ((*profile->Modules().begin()).ModuleCode(), "Changed");

  // The gateways are asked for with an application code alone, without a device code.
  auto gateways = application.createObtainGatewaysMessage();
  gateways->setApplicationCode("Demo");
  ASSERT_EQ(send(gateways), "ok");
  ASSERT_EQ(gateways->Gateways().count(), 1u);
  EXPECT_EQ((*gateways->Gateways().begin()).ProcessingAreaHostName(), demo_.server().address())
      << "an empty host name is the server's own address";

  // Two events go into one batch, and the second has no data, so the reply can be checked for an
  // absent value as well as for a present one.
  std::string batchId =
      demo_.addEventBatch(kDevice, {{"Lokari.App", "NewDocument", "WELCOME"}, {"Device", "Ping", {}}});
  // A batch for a device other than the one that asks. It must not appear in the reply below, and
  // it must survive the clearing of this device's batch.
  demo_.addEventBatch("another-device", {{"Lokari.App", "NewDocument", "OTHER"}});
  auto events = withCodes(application.createObtainEventDataMessage());
  ASSERT_EQ(send(events), "ok");
  ASSERT_EQ(events->EventBatches().count(), 1u) << "only this device's batches";
  auto batch = *events->EventBatches().begin();
  EXPECT_EQ(batch.EventBatchId(), batchId);
  std::string seen;
  // Writes each event as module/event/data. The null check comes before the data is read, so an
  // event without data gives Device/Ping/null and cannot be mistaken for one with empty data.
  for (auto event : batch.Events()) {
    seen += event.ModuleCode() + "/" + event.EventCode() + "/" +
            (event.isNullEventData() ? "null" : event.EventData()) + " ";
  }
  EXPECT_EQ(seen, "Lokari.App/NewDocument/WELCOME Device/Ping/null ");

  auto clear = withCodes(application.createClearEventBatchMessage());
  // Clearing names a batch by the id that addEventBatch returned and that the reply repeated. The
  // two counts afterwards show that this batch is gone and that the other device still has its
  // own.
  clear->setEventBatchId(batchId);
  ASSERT_EQ(send(clear), "ok");
  EXPECT_EQ(demo_.pendingEventBatchCount(kDevice), 0u);
  EXPECT_EQ(demo_.pendingEventBatchCount("another-device"), 1u);
  ASSERT_EQ(send(events = withCodes(application.createObtainEventDataMessage())), "ok");
  EXPECT_EQ(events->EventBatches().count(), 0u);

  auto touch = withCodes(application.createTouchDeviceMessage());
  touch->setUserCode("newcomer");
  EXPECT_EQ(send(touch), "ok");
  EXPECT_EQ(demo_.device(kDevice)->touches, 1);
  // Unlinking takes the user away but not the device: demo_.device() still finds it and its
  // userCode is empty.
  auto unlink = withCodes(application.createUnlinkDeviceMessage());
  unlink->setUserCode("newcomer");
  ASSERT_EQ(send(unlink), "ok");
  EXPECT_EQ(demo_.device(kDevice)->userCode, std::nullopt);
  auto link = withCodes(application.createLinkDeviceMessage());
  link->setUserCode("demo");
  // A token different from the one sent at the logons, so the check below can tell that linking
  // stored the new one.
  link->setDevicePushNotificationToken("zuw:new");
  ASSERT_EQ(send(link), "ok");
  EXPECT_EQ(demo_.device(kDevice)->userCode, "demo");
  EXPECT_EQ(demo_.device(kDevice)->pushToken, "zuw:new");

  // Three logons were sent above: the refused one, demo's and the newcomer's. Each must be in the
  // list with its password replaced, the refused one included.
  std::vector<std::string> received;
  for (const auto& request : demo_.received()) {
    if (request.operation == "ActivateUser") received.emplace_back(request.message->attribute("UserPassword")->value());
  }
  EXPECT_EQ(received, (std::vector<std::string>{"(hidden)", "(hidden)", "(hidden)"}))
      << "passwords are never kept as received";
}

TEST_F(ZuDemoOrganisationTest, ReadsTheFolderTreeAndLoadsADocument) {
  // The root folder belongs to a user, so the device must be signed in first; a device linked to
  // no user gets the fault UnknownDevice for GetRoot.
  ASSERT_EQ(send(activate("demo", "demo-password")), "ok");
  auto& folders = *connection_->FolderDocumentControlInterface();

  auto root = withCodes(folders.createGetRootMessage());
  ASSERT_EQ(send(root), "ok");
  EXPECT_EQ(root->FolderId(), kRoot);

  auto tree = withCodes(folders.createQueryFoldersMessage());
  // A depth of 1 counts from the folder in the filter: the reply holds the root and its children,
  // and the children come without their own folders.
  tree->setFilterFolderRecursionDepth(1);
  tree->FilterFolders().append().setFolderId(kRoot);
  ASSERT_EQ(send(tree), "ok");
  ASSERT_EQ(tree->Folders().count(), 1u);
  auto top = *tree->Folders().begin();
  EXPECT_EQ(top.FolderName(), "Root");
  std::string children;
  for (auto folder : top.Folders()) {
    // Each child is written as name:own documents/documents with those below/child folders. For
    // News, 44 is WELCOME, OPENING-HOURS and the 42 news items, 45 adds LAST-YEAR from the
    // Archive, and 0 follows from the depth, although the Archive exists.
    children += folder.FolderName() + ":" + std::to_string(folder.FolderDocumentCount()) + "/" +
                std::to_string(folder.FolderDocumentAggregatedCount()) + "/" +
                std::to_string(folder.Folders().count()) + " ";
  }
  EXPECT_EQ(children, "News:44/45/0 Forms:3/5/0 Advertisements:1/1/0 Media:7/7/0 Vacatures:3/3/0 "
                      "Knowledge base:2/2/0 Contact persons:2/2/0 Questions:2/2/0 About us:1/1/0 Files:0/0/0 "
                      "Shared files:0/0/0 ")
      << "depth 1: the children, without grandchildren";

  auto everything = withCodes(folders.createQueryFoldersMessage());
  ASSERT_EQ(send(everything), "ok");
  // Goes down by first items: the first top folder is the root, its first child is News, and the
  // first child of News is the Archive. The order of the folders in the demo data is thus part of
  // what is checked.
  auto news = *(*everything->Folders().begin()).Folders().begin();
  EXPECT_EQ((*news.Folders().begin()).FolderName(), "Archive") << "no filter, no depth: the whole tree";

  // Each case starts from the same query on News, and `fill` narrows or widens that query before
  // it is sent. The codes are expected in the order of the reply, each with a space after it.
  struct Case {
    const char* name;
    std::function<void(FolderDocumentControl_QueryDocumentsMessage&)> fill;
    std::string codes;
  };
  // In the page case, one row is skipped and one is taken, so from WELCOME, OPENING-HOURS, NEWS-01
  // and so on just OPENING-HOURS comes back. With a depth of 1, the Archive's document follows
  // those of News itself.
  const Case cases[] = {
      {"one folder", [](auto&) {}, "WELCOME OPENING-HOURS " + demoNewsItemCodes("")},
      {"one level below", [](auto& m) { m.setFilterFolderRecursionDepth(1); },
       "WELCOME OPENING-HOURS " + demoNewsItemCodes("") + "LAST-YEAR "},
      {"search value", [](auto& m) { m.setFilterValue("HOURS"); }, "OPENING-HOURS "},
      {"tag",
       [](auto& m) { m.FilterDocumentTags().append().setDocumentTagId("{00000000-0000-0000-0002-000000000001}"); },
       "WELCOME "},
      {"page",
       [](auto& m) {
         m.setMaxRowCount(1);
         m.setSkipRowCount(1);
       },
       "OPENING-HOURS "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto query = queryDocuments(kNews);
    c.fill(*query);
    ASSERT_EQ(send(query), "ok");
    EXPECT_EQ(codesOf(*query), c.codes);
  }
  // A new query with no page limits, so the available count is simply the folder's own 44
  // documents. Its first document also supplies the folder document id used for loading below.
  auto query = queryDocuments(kNews);
  ASSERT_EQ(send(query), "ok");
  auto welcome = *query->FolderDocuments().begin();
  EXPECT_EQ(welcome.FolderId(), kNews);
  EXPECT_EQ(welcome.DocumentName(), "Welcome to the demo organisation");
  EXPECT_EQ(query->AvailableRowCount(), 44);

  // A document can be asked for in two ways in the same message type: by its code in
  // DocumentRequests, or by its place in a folder in FolderDocumentRequests. Both must lead to the
  // same document and give its folder document id.
  auto byCode = withCodes(connection_->DocumentControlInterface()->createLoadDocumentsMessage());
  byCode->DocumentRequests().append().setDocumentCode("WELCOME");
  ASSERT_EQ(send(byCode, "LoadDocuments"), "ok");
  ASSERT_EQ(byCode->Documents().count(), 1u);
  EXPECT_EQ((*byCode->Documents().begin()).DocumentName(), "Welcome to the demo organisation");
  auto byFolderDocument = withCodes(connection_->DocumentControlInterface()->createLoadDocumentsMessage());
  byFolderDocument->FolderDocumentRequests().append().setFolderDocumentId(welcome.FolderDocumentId());
  ASSERT_EQ(send(byFolderDocument, "LoadFolderDocuments"), "ok");
  EXPECT_EQ((*byFolderDocument->Documents().begin()).DocumentCode(), "WELCOME");
  EXPECT_EQ((*byFolderDocument->Documents().begin()).FolderDocumentId(), welcome.FolderDocumentId());
  EXPECT_EQ((*byCode->Documents().begin()).FolderDocumentId(), kWelcome) << "a code is answered as its folder document";
}

// Nobody signs in here, so these queries are answered for a device that is linked to no user.
TEST_F(ZuDemoOrganisationTest, DocumentTypesAndTheDocumentsOfTypes) {
  auto& documents = *connection_->DocumentControlInterface();
  auto types = withCodes(documents.createQueryDocumentTypesMessage());
  ASSERT_EQ(send(types, "QueryDocumentTypes"), "ok");
  std::string seen;
  for (auto type : types->DocumentTypes()) seen += type.DocumentTypeCode() + "=" + type.DocumentTypeName() + " ";
  EXPECT_EQ(seen, "News=News Form=Forms ");

  // Gives "ok" followed by code@version for each document, as in "ok INCIDENT@3 Register@1
  // WORKSHOP@1", or the fault on its own. Without type codes no filter is added and documents of
  // all types come back.
  auto query = [&](std::vector<std::string> typeCodes) {
    auto message = withCodes(documents.createQueryDocumentsMessage());
    for (const auto& code : typeCodes) message->FilterDocumentTypes().append().setDocumentTypeCode(code);
    std::string outcome = send(message, "QueryDocuments");
    if (outcome != "ok") return outcome;
    // The main demo's documents: the editions' own come and go with them.
    const auto editions = editionDocumentCodes();
    for (auto document : message->Documents()) {
      if (editions.count(document.DocumentCode())) continue;
      outcome += " " + document.DocumentCode() + "@" + std::to_string(document.DocumentVersionNumber());
    }
    return outcome;
  };
  // The codes stand in byte order, where capitals come before small letters: CONTACT-02 is ahead
  // of Contact, and NEW-VISIT is ahead of NEWS-01 because a dash sorts before S. A document added
  // to the main demo has to go in at its sorted place.
  EXPECT_EQ(query({}), "ok About@1 AboutUs@1 CONTACT-01@1 CONTACT-02@1 Contact@1 DAMAGE@1 INCIDENT@3 KB-01@1 KB-02@1 "
                          "LAST-YEAR@1 MEDIA-ALBUM@1 MEDIA-FILMS@1 MEDIA-FILMS-NEW@1 "
                          "MEDIA-PHOTOS@1 MEDIA-PLACE@1 MEDIA-ROUTE@1 MEDIA-SONGS@1 NEW-VISIT@1 " +
                          demoNewsItemCodes("@1") +
                          "OPENING-HOURS@1 Register@1 SIGN@1 STARTUP-AD@1 SUGGESTION@1 THREAD-CREATE@1 "
                          "THREAD-CREATE-ANONYMOUS@1 UserPropertySheet@1 VACANCY-01@1 VACANCY-02@1 VACANCY-03@1 "
                          "WELCOME@1 WORKSHOP@1");
  EXPECT_EQ(query({"Form"}), "ok INCIDENT@3 Register@1 WORKSHOP@1");
  // A type code that no document has gives an empty list and not a fault.
  EXPECT_EQ(query({"Nothing"}), "ok");

  auto incident = withCodes(documents.createLoadDocumentsMessage());
  incident->DocumentRequests().append().setDocumentCode("INCIDENT");
  ASSERT_EQ(send(incident, "LoadDocuments"), "ok");
  auto topics = (*incident->Documents().begin()).Topics();
  ASSERT_EQ(topics.count(), 2u);
  auto page = *topics.begin();
  EXPECT_EQ(page.Elements().count(), 13u) << "a header, seven inputs, the witnesses' header and list, and the send button";
  // The site is picked among the items of a search rule the demo answers.
  std::string site;
  // Searches the elements of the first page for the property and keeps its value as text. If the
  // property is missing, `site` stays empty and the search for the rule's markup below fails,
  // printing what was found.
  for (auto element : page.Elements()) {
    for (auto property : element.Properties()) {
      if (property.DocumentPropertyCode() == "IncidentSite") site = property.DocumentPropertyValue();
    }
  }
  EXPECT_NE(site.find("<SelectTypeSearchRuleCode>SearchLocations</SelectTypeSearchRuleCode>"), std::string::npos)
      << site;
  EXPECT_EQ(page.Links().count(), 1u);
}

// The steps build on each other: the password is used as it stands in the data, then changed, and
// then both the old and the new one are tried. A check that needs demo-password must come before
// the change.
TEST_F(ZuDemoOrganisationTest, UserAccounts) {
  auto& application = *connection_->ApplicationControlInterface();
  // Gives the user's code, "null" when the address belongs to nobody, or the fault. With no
  // characters in `password` the field is not sent at all, and the request then just looks up the
  // address; with a password, that is checked as well.
  auto byAddress = [&](const char* address, const char* password) {
    auto message = application.createCheckUserEMailAddressMessage();
    message->setApplicationCode("Demo");
    message->setUserEMailAddress(address);
    if (*password) message->setUserPassword(password);
    std::string outcome = send(message, "CheckUserEmailAddress");
    return outcome != "ok" ? outcome : message->isNullUserCode() ? "null" : message->UserCode();
  };
  EXPECT_EQ(byAddress("Demo@Example.org", ""), "demo") << "letter case ignored";
  EXPECT_EQ(byAddress("demo@example.org", "demo-password"), "demo");
  EXPECT_EQ(byAddress("demo@example.org", "wrong"), "InvalidPassword: The password is not right for user 'demo'");
  // An unknown address is a normal answer without a user code, whereas a wrong password for a
  // known address is a fault.
  EXPECT_EQ(byAddress("nobody@example.org", ""), "null");

  // The state is 1 for a code that exists and 0 for one that does not. The expectation inside the
  // lambda keeps a failed request from passing as the state of an unknown user.
  auto state = [&](const char* user) {
    auto message = application.createCheckUserCodeMessage();
    message->setApplicationCode("Demo");
    message->setUserCode(user);
    EXPECT_EQ(send(message), "ok");
    return message->UserCodeState();
  };
  EXPECT_EQ(state("demo"), 1);
  EXPECT_EQ(state("nobody"), 0);

  auto modify = application.createModifyUserMessage();
  modify->setApplicationCode("Demo");
  modify->setUserCode("demo");
  modify->setUserDisplayName("Dana D.");
  // The password field is put into the message beside the display name to see that the server
  // leaves it out of account. Proof comes later, when changing the password still accepts
  // demo-password as the old one.
  modify->attribute("UserPasswordMD5")->setValue("00000000000000000000000000000000");
  ASSERT_EQ(send(modify), "ok");
  auto user = application.createObtainUserMessage();
  user->setApplicationCode("Demo");
  user->setUserCode("demo");
  ASSERT_EQ(send(user, "ObtainUser"), "ok");
  EXPECT_EQ(user->UserDisplayName(), "Dana D.");
  // The given name was not sent with ModifyUser and must still be there: fields that are absent
  // from the request keep their values.
  EXPECT_EQ(user->UserGivenName(), "Dana");
  EXPECT_FALSE(user->hasElement("UserPasswordMD5")) << "the password is not handed out";
  EXPECT_FALSE(user->hasElement("RootFolderId"));

  // Sends the old password together with its replacement. The server compares the old one first,
  // so the call with "wrong" changes nothing and the next call can still start from demo-password.
  auto change = [&](const char* old, const char* replacement) {
    auto message = application.createChangeUserPasswordMessage();
    message->setApplicationCode("Demo");
    message->setUserCode("demo");
    message->setUserPassword(old);
    message->setNewUserPassword(replacement);
    return send(message);
  };
  EXPECT_EQ(change("wrong", "new-password"), "InvalidPassword: The password is not right for user 'demo'");
  EXPECT_EQ(change("demo-password", "new-password"), "ok") << "ModifyUser did not touch the password";
  EXPECT_EQ(send(activate("demo", "demo-password")), "Tarvix.Application.ApplicationCustom.InvalidUserCodeOrPassword: Invalid user code or password");
  EXPECT_EQ(send(activate("demo", "new-password")), "ok");
  EXPECT_EQ(send(activate("ostra-employee", "ostra-password")), "ok") << "the matching edition's employee";

  auto reset = application.createResetUserPasswordMessage();
  reset->setApplicationCode("Demo");
  reset->setUserCode("nobody");
  reset->setUserPasswordMode(0);
  EXPECT_EQ(send(reset), "UnknownUser: There is no user 'nobody'");
}

TEST_F(ZuDemoOrganisationTest, TracesPositionsMessagesGeofencesAndOrganisations) {
  auto trace = withCodes(connection_->TraceControlInterface()->createLogMessage());
  // append() adds an empty record to the message's list and returns a handle to it, so the setters
  // that follow fill the record inside the message. The same pattern is used for the other lists
  // in these tests.
  auto record = trace->Traces().append();
  record.setTraceCode("Start");
  record.setTraceText("started");
  EXPECT_EQ(send(trace), "ok");
  auto positions = withCodes(connection_->LocationControlInterface()->createLogMessage());
  positions->Locations().append().setLocationLatitude(52.37);
  EXPECT_EQ(send(positions), "ok");
  auto config = withCodes(connection_->LocationControlInterface()->createGetStatisticsConfigMessage());
  ASSERT_EQ(send(config), "ok");
  EXPECT_DOUBLE_EQ(config->StatisticsConfig().TileWidthInDegrees(), 0.01);
  // Received requests are listed oldest first. The trace and the position messages are both called
  // Log, on two different interfaces, so the operation name occurs twice and the trace is the
  // entry at index 0.
  std::string received;
  for (const auto& request : demo_.received()) received += request.operation + " ";
  EXPECT_EQ(received, "Log Log GetStatisticsConfig ");
  EXPECT_EQ(demo_.received()[0].message->list("Traces")->itemAt(0)->attribute("TraceText")->value(), "started");

  auto& messages = *connection_->MessageControlInterface();
  auto query = withCodes(messages.createQueryMessagesMessage());
  ASSERT_EQ(send(query), "ok");
  ASSERT_EQ(query->Messages().count(), 1u);
  auto remove = withCodes(messages.createDeleteMessageMessage());
  // The id comes from the query just answered. After the deletion the same query is sent for two
  // devices: kDevice sees nothing and device-2 still sees the message, so the server marks the
  // deletion per device.
  remove->setMessageId((*query->Messages().begin()).MessageId());
  ASSERT_EQ(send(remove), "ok");
  ASSERT_EQ(send(query = withCodes(messages.createQueryMessagesMessage())), "ok");
  EXPECT_EQ(query->Messages().count(), 0u) << "deleted for this device";
  ASSERT_EQ(send(query = withCodes(messages.createQueryMessagesMessage(), "device-2")), "ok");
  EXPECT_EQ(query->Messages().count(), 1u) << "kept for another";

  auto geofences = withCodes(connection_->GeofenceControlInterface()->createObtainGeofencesMessage());
  ASSERT_EQ(send(geofences), "ok");
  ASSERT_EQ(geofences->Geofences().count(), 1u);
  auto trigger = withCodes(connection_->GeofenceControlInterface()->createTriggerGeofenceMessage());
  trigger->setGeofenceCode("OFFICE");
  trigger->setGeofenceTriggerType(1);
  EXPECT_EQ(send(trigger), "ok");
  // `trigger` is pointed at a new message here. ELSEWHERE is not among the geofences, and unlike
  // the validation of an organisation code below, that is a fault.
  trigger = withCodes(connection_->GeofenceControlInterface()->createTriggerGeofenceMessage());
  trigger->setGeofenceCode("ELSEWHERE");
  EXPECT_EQ(send(trigger), "UnknownGeofence: There is no geofence 'ELSEWHERE'");

  auto& organisations = *connection_->OrganisationControlInterface();
  // Validation answers an unknown code with a normal reply that says it is not valid.
  // ReadOrganisation, further down, answers the same unknown code with the fault
  // UnknownOrganisation.
  for (const char* code : {"DEMO", "OTHER"}) {
    auto validate = withCodes(organisations.createValidateOrganisationCodeMessage());
    validate->setOrganisationCode(code);
    ASSERT_EQ(send(validate), "ok");
    EXPECT_EQ(validate->OrganisationIsValid(), std::string(code) == "DEMO") << code;
  }
  auto read = withCodes(organisations.createReadOrganisationMessage());
  read->setOrganisationCode("DEMO");
  ASSERT_EQ(send(read), "ok");
  EXPECT_EQ(read->Organisation().OrganisationName(), "Demo Organisation");
  read = withCodes(organisations.createReadOrganisationMessage());
  read->setOrganisationCode("OTHER");
  EXPECT_EQ(send(read), "UnknownOrganisation: There is no organisation 'OTHER'");
  auto categories = withCodes(organisations.createObtainCategoriesMessage());
  ASSERT_EQ(send(categories), "ok");
  std::string names;
  for (auto category : categories->Categories()) names += category.CategoryCode() + "=" + category.CategoryName() + " ";
  EXPECT_EQ(names, "General=General Care=Care and welfare ");
}

// Read marks belong to the user to whom the device is linked, so the test signs in first and later
// signs in another user on device-2 for comparison.
TEST_F(ZuDemoOrganisationTest, ReadMarksVersionsChecksAndTags) {
  ASSERT_EQ(send(activate("demo", "demo-password")), "ok");
  auto& folders = *connection_->FolderDocumentControlInterface();
  // Lists the documents of News and one level below as code=read or code=new, for the user of the
  // given device. The depth of 1 brings in LAST-YEAR, the Archive's document, which the later
  // steps mark through its own folder.
  auto readFlags = [&](const char* device) {
    auto query = withCodes(folders.createQueryDocumentsMessage(), device);
    query->FilterFolders().append().setFolderId(kNews);
    query->setFilterFolderRecursionDepth(1);
    std::string flags = send(query);
    for (auto document : query->FolderDocuments()) {
      flags += " " + document.DocumentCode() + "=" + (document.FolderDocumentIsRead() ? "read" : "new");
    }
    return flags;
  };
  // Gives the read documents of News itself, a slash, and the read ones including the folders
  // below. After WELCOME is read this is 1/1; after the Archive's LAST-YEAR is read it is 1/2, as
  // that document counts in the total alone.
  auto readCounts = [&](const char* device) {
    auto tree = withCodes(folders.createQueryFoldersMessage(), device);
    tree->FilterFolders().append().setFolderId(kNews);
    std::string counts = send(tree);
    auto news = *tree->Folders().begin();
    return counts + " " + std::to_string(news.FolderDocumentReadCount()) + "/" +
           std::to_string(news.FolderDocumentAggregatedReadCount());
  };
  EXPECT_EQ(readFlags(kDevice), "ok WELCOME=new OPENING-HOURS=new " + demoNewsItemCodes("=new") + "LAST-YEAR=new");

  auto reads = withCodes(folders.createRegisterItemReadsMessage());
  // A known and an unknown id travel in the same request. The unknown one must neither fail the
  // request nor keep the known one from being marked.
  for (const char* id : {kWelcome, "{no-such-folder-document}"}) {
    auto mark = reads->FolderItemReads().append();
    mark.setFolderItemId(id);
    mark.setFolderItemReadTimestamp(env_.wallNow());
    mark.setFolderItemType(0);
  }
  ASSERT_EQ(send(reads), "ok") << "an unknown item is taken and forgotten";
  EXPECT_EQ(readFlags(kDevice), "ok WELCOME=read OPENING-HOURS=new " + demoNewsItemCodes("=new") + "LAST-YEAR=new");
  EXPECT_EQ(readCounts(kDevice), "ok 1/1");
  // Marks everything in the Archive, and nothing in News: in the flags that follow LAST-YEAR turns
  // to read, while OPENING-HOURS and the news items stay new.
  auto all = withCodes(folders.createRegisterAllItemsAsReadMessage());
  all->setFolderId(kArchive);
  ASSERT_EQ(send(all), "ok");
  EXPECT_EQ(readFlags(kDevice), "ok WELCOME=read OPENING-HOURS=new " + demoNewsItemCodes("=new") + "LAST-YEAR=read");
  EXPECT_EQ(readCounts(kDevice), "ok 1/2");
  ASSERT_EQ(send(activate("newcomer", "change-me", "device-2")), "ok");
  EXPECT_EQ(readFlags("device-2"), "ok WELCOME=new OPENING-HOURS=new " + demoNewsItemCodes("=new") + "LAST-YEAR=new") << "read marks are per user";

  // The list goes out with ids alone and comes back with versions filled in. An id the server does
  // not know stays in the reply with a null version, so each question still has an answer at its
  // place.
  auto versions = withCodes(folders.createQueryDocumentVersionsMessage());
  versions->FolderDocumentVersions().append().setFolderDocumentId(kWelcome);
  versions->FolderDocumentVersions().append().setFolderDocumentId("{gone}");
  ASSERT_EQ(send(versions), "ok");
  std::string seen;
  // Writes id=version, with an @ when a publish time came along: "=1@" for the welcome document
  // and "=none" for the id that is gone.
  for (auto version : versions->FolderDocumentVersions()) {
    seen += version.FolderDocumentId() + "=" +
            (version.isNullDocumentVersionNumber() ? "none" : std::to_string(version.DocumentVersionNumber())) +
            (version.isNullDocumentVersionPublishTime() ? "" : "@") + " ";
  }
  EXPECT_EQ(seen, std::string(kWelcome) + "=1@ {gone}=none ");
  auto checks = withCodes(folders.createCheckFolderDocumentsMessage());
  checks->FolderDocumentChecks().append().setFolderDocumentId(kWelcome);
  checks->FolderDocumentChecks().append().setFolderDocumentId("{gone}");
  ASSERT_EQ(send(checks), "ok");
  seen.clear();
  for (auto check : checks->FolderDocumentChecks())
    seen += check.FolderDocumentId() + "=" + (check.Found() ? "found " : "gone ");
  EXPECT_EQ(seen, std::string(kWelcome) + "=found {gone}=gone ");

  // For a case without a type code or type id, that field is left out of the request altogether,
  // so the last case asks with neither of the two.
  struct TagCase {
    const char* name;
    const char* typeCode;
    const char* typeId;
    const char* tags;
  };
  // When both fields are sent they must fit together. In the third case the code names the forms
  // and the id another type, and since no type is both, the reply is "ok" with no tags.
  const TagCase tagCases[] = {
      {"by type id", "", "{00000000-0000-0000-0004-000000000001}", "ok Welcome Events"},
      {"by type code", "Form", "", "ok Safety"},
      {"code and id of different types", "Form", "{00000000-0000-0000-0004-000000000001}", "ok"},
      {"neither", "", "", "MissingRequiredField: FilterDocumentTypeCode or FilterDocumentTypeId is required"},
  };
  for (const TagCase& c : tagCases) {
    SCOPED_TRACE(c.name);
    auto query = withCodes(folders.createQueryDocumentTagsMessage());
    if (*c.typeCode) query->setFilterDocumentTypeCode(c.typeCode);
    if (*c.typeId) query->setFilterDocumentTypeId(c.typeId);
    std::string tags = send(query);
    // Tags are added after a success only, so for a fault the string compared is just the fault's
    // own text.
    if (tags == "ok") {
      for (auto tag : query->DocumentTags()) tags += " " + tag.DocumentTagName();
    }
    EXPECT_EQ(tags, c.tags);
  }
  auto categories = withCodes(folders.createQueryDocumentTagCategoriesMessage());
  ASSERT_EQ(send(categories), "ok");
  seen.clear();
  for (auto category : categories->DocumentTagCategories()) {
    seen += category.DocumentTagCategoryName() + ":" + std::to_string(category.DocumentTags().count()) + " ";
  }
  EXPECT_EQ(seen, "Topics:2 Subjects:1 Working hours:2 ") << "no filter: every category";

  // The Archive holds news only (the News folder mixes in notices).
  auto discovery = withCodes(folders.createQueryDocumentsMessage());
  discovery->FilterFolders().append().setFolderId(kArchive);
  discovery->setIncludeResultSetProperties(true);
  ASSERT_EQ(send(discovery), "ok");
  ASSERT_EQ(discovery->ResultSetProperties().count(), 1u);
  EXPECT_EQ((*discovery->ResultSetProperties().begin()).SearchProperty(),
            "documenttypeid:00000000-0000-0000-0004-000000000001");
}

// The Service desk vacancy is withdrawn for a user once read: their list
// leaves it out and its check no longer finds it; another user still sees it.
TEST_F(ZuDemoOrganisationTest, AVacancyWithdrawnOnceReadLeavesItsReadersListAndChecks) {
  const char* const vacancies = "{00000000-0000-0000-0000-0000000000c1}";
  const char* const serviceDesk = "{00000000-0000-0000-0031-000000000002}";
  auto& folders = *connection_->FolderDocumentControlInterface();
  ASSERT_EQ(send(activate("demo", "demo-password")), "ok");
  ASSERT_EQ(send(activate("newcomer", "change-me", "device-2")), "ok");
  // Joins three views of the same vacancy into one string: the list, the available count and the
  // check. "ok VACANCY-01 VACANCY-03 2 ok gone" means that the list dropped it, the count went
  // from 3 to 2, and the check no longer finds it.
  auto seen = [&](const char* device) {
    // queryDocuments has already filled in kDevice; the second withCodes puts the wanted device
    // over it.
    auto query = withCodes(queryDocuments(vacancies), device);
    std::string outcome = send(query);
    outcome += " " + codesOf(*query) + std::to_string(query->AvailableRowCount());
    auto checks = withCodes(folders.createCheckFolderDocumentsMessage(), device);
    checks->FolderDocumentChecks().append().setFolderDocumentId(serviceDesk);
    outcome += " " + send(checks);
    for (auto check : checks->FolderDocumentChecks()) outcome += check.Found() ? " found" : " gone";
    return outcome;
  };
  EXPECT_EQ(seen(kDevice), "ok VACANCY-01 VACANCY-02 VACANCY-03 3 ok found");
  // This is the same kind of read mark as for other documents. What differs is the vacancy's data,
  // which withdraws it for the user who has read it.
  auto reads = withCodes(folders.createRegisterItemReadsMessage());
  auto mark = reads->FolderItemReads().append();
  mark.setFolderItemId(serviceDesk);
  mark.setFolderItemReadTimestamp(env_.wallNow());
  mark.setFolderItemType(0);
  ASSERT_EQ(send(reads), "ok");
  EXPECT_EQ(seen(kDevice), "ok VACANCY-01 VACANCY-03 2 ok gone");
  EXPECT_EQ(seen("device-2"), "ok VACANCY-01 VACANCY-02 VACANCY-03 3 ok found") << "withdrawn for its reader only";
  // Lists and checks leave the vacancy out for this user, but loading it by its folder document id
  // must go on working.
  auto load = withCodes(connection_->DocumentControlInterface()->createLoadDocumentsMessage());
  load->FolderDocumentRequests().append().setFolderDocumentId(serviceDesk);
  EXPECT_EQ(send(load), "ok") << "a person who keeps it still reads it";
}

// Asking the matching edition's removal rules removes the denied matches of
// their side, and only those: the company's, then the employee's.
TEST_F(ZuDemoOrganisationTest, TheRemovalOfDeniedMatchesRemovesThemFromTheirSide) {
  auto& records = *connection_->FolderDocumentObjectControlInterface();
  // Sends a rule and lists the MatchState of each returned record in order. The removal rules are
  // asked in the same way as the query rules: the change in the data is a side effect of the
  // request, and their reply is empty.
  auto states = [&](const char* rule) {
    auto query = withCodes(records.createQueryByRuleMessage());
    query->setRuleCode(rule);
    std::string outcome = send(query);
    for (auto record : query->FolderDocumentObjects()) {
      for (auto value : record.DocumentPropertyValues()) {
        if (value.DocumentPropertyCode() == "MatchState") outcome += " " + value.DocumentPropertyValue();
      }
    }
    return outcome;
  };
  // The states as they stand in the data before a removal. Both sides are checked first, so that a
  // difference found later can be put down to the removal that came between.
  const std::string employees = "ok 2 3 6 7 5 10 11 97 8";
  const std::string vacancies = "ok 1 4 6 9 6 97 91 11";
  ASSERT_EQ(states("QueryEmployees"), employees);
  ASSERT_EQ(states("QueryVacancies"), vacancies);
  EXPECT_EQ(states("HideEmployees"), "ok") << "the removal answers no records";
  EXPECT_EQ(states("QueryEmployees"), "ok 2 3 6 7 5 10 11 8") << "the company's denied match (97) is gone";
  EXPECT_EQ(states("QueryVacancies"), vacancies) << "the other side keeps its own";
  // The vacancies' list holds both a 97 and a 91. This removal must take the 91 and leave the 97,
  // since 97 is the denial that the other removal takes from the employees' list.
  EXPECT_EQ(states("HideVacancies"), "ok");
  EXPECT_EQ(states("QueryVacancies"), "ok 1 4 6 9 6 97 11") << "the employee's denied match (91) is gone";
}

TEST_F(ZuDemoOrganisationTest, TheRallyCarriesItsRoutePicturesAsHexadecimalPng) {
  auto query = withCodes(connection_->FolderDocumentObjectControlInterface()->createQueryByRuleMessage());
  query->setRuleCode("AppRally");
  ASSERT_EQ(send(query), "ok");
  // Each picture as "code:first bytes", found however deep its node or
  // question sits in the record.
  std::string pictures;
  // A lambda cannot name itself, so it is given itself as the first argument. The return type is
  // written out because the body calls itself before a type could be deduced. Each level visits
  // its values and then theirs, and a value with nothing below it ends the descent.
  auto walk = [&](auto& self, auto values) -> void {
    for (auto value : values) {
      const std::string code = value.DocumentPropertyCode();
      if (code.ends_with("Image")) {
        // Eight hexadecimal digits are the first four bytes, and 89504e47 is how a PNG file
        // starts. Two digits make a byte, so an odd number of them means a damaged value; the
        // ",odd" added then makes the comparison fail.
        const std::string hex = value.DocumentPropertyValue();
        pictures += " " + code + ":" + hex.substr(0, 8) + (hex.size() % 2 ? ",odd" : "");
      }
      self(self, value.DocumentPropertyValues());
    }
  };
  walk(walk, nth(query->FolderDocumentObjects(), 0).DocumentPropertyValues());
  EXPECT_EQ(pictures, " RouteNodeImage:89504e47 RouteQuestionImage:89504e47")
      << "the first navigation page and the first quiz question show a picture";
}

TEST_F(ZuDemoOrganisationTest, RecordsAndSearchItemsByRule) {
  auto& records = *connection_->FolderDocumentObjectControlInterface();
  // Each outcome reads: result, available count, read-only or writable, and the titles of the
  // records that came back. The rule QueryIncidents is set before `fill` runs, so a case can
  // replace it with another rule.
  struct Case {
    const char* name;
    std::function<void(FolderDocumentObjectControl_QueryByRuleMessage&)> fill;
    const char* outcome;
  };
  // The count is that of the matches before paging: the page case skips one and takes one, and so
  // shows Wet floor alone behind a count of 3. Searching ignores letter case, as OFFICE finds the
  // same two records as the tag does.
  const Case cases[] = {
      {"every record", [](auto&) {}, "ok 3 writable: Broken window, Wet floor, Blocked exit,"},
      {"search text", [](auto& m) { m.setItemSearchText("OFFICE"); }, "ok 2 writable: Broken window, Blocked exit,"},
      {"search text in a nested value", [](auto& m) { m.setItemSearchText("sign"); }, "ok 1 writable: Wet floor,"},
      {"tag",
       [](auto& m) { m.FilterDocumentTags().append().setDocumentTagId("{00000000-0000-0000-0002-000000000002}"); },
       "ok 2 writable: Broken window, Blocked exit,"},
      {"page",
       [](auto& m) {
         m.setMaxRowCount(1);
         m.setSkipRowCount(1);
       },
       "ok 3 writable: Wet floor,"},
      {"parameters do not narrow",
       [](auto& m) {
         auto parents = m.Properties().append();
         parents.setPropertyCode("FolderDocumentObjectParents");
         parents.setPropertyValue(std::nullopt);
       },
       "ok 3 writable: Broken window, Wet floor, Blocked exit,"},
      {"a read-only rule", [](auto& m) { m.setRuleCode("QueryArchivedIncidents"); }, "ok 1 read-only: Loose cable,"},
      {"a search rule has no records", [](auto& m) { m.setRuleCode("SearchLocations"); }, "ok 0 writable:"},
      {"unknown rule", [](auto& m) { m.setRuleCode("NoSuchRule"); }, "UnknownRule: There is no rule 'NoSuchRule'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto query = withCodes(records.createQueryByRuleMessage());
    query->setRuleCode("QueryIncidents");
    c.fill(*query);
    std::string outcome =
        send(query, FolderDocumentObjectControl_QueryByRuleMessage::kTransactionFolderDocumentObjectQueryByRule);
    if (outcome == "ok") {
      // This part is added after a success only, so the unknown rule's case compares the bare
      // fault text.
      outcome +=
          " " + std::to_string(query->AvailableRowCount()) + (query->IsReadOnly() ? " read-only:" : " writable:");
      for (auto record : query->FolderDocumentObjects()) {
        // The record's title is taken by position, as the first of its property values. A property
        // placed before it in the demo's records would change these outcomes.
        outcome += " " + (*record.DocumentPropertyValues().begin()).DocumentPropertyValue() + ",";
      }
    }
    EXPECT_EQ(outcome, c.outcome);
  }
  auto query = withCodes(records.createQueryByRuleMessage());
  query->setRuleCode("QueryIncidents");
  ASSERT_EQ(send(query), "ok");
  // Index 1 is Wet floor, the second record of the rule. The rule as a whole is writable, yet this
  // record says of itself that it is read-only, so the two flags are separate.
  auto wet = nth(query->FolderDocumentObjects(), 1);
  EXPECT_EQ(wet.FolderDocumentObjectId(), "{00000000-0000-0000-0005-000000000002}");
  EXPECT_EQ(wet.FolderDocumentId(), "{00000000-0000-0000-0001-000000000004}");
  EXPECT_TRUE(wet.FolderDocumentObjectCreateTime());
  EXPECT_TRUE(wet.IsReadOnly()) << "a record's own flag";
  // The text sits one level down, in the first value inside the record's third value. This is the
  // value that the search for "sign" above finds.
  EXPECT_EQ(nth(nth(wet.DocumentPropertyValues(), 2).DocumentPropertyValues(), 0).DocumentPropertyValue(),
            "Sign placed");
  EXPECT_FALSE(wet.hasElement("DocumentTags"));

  // The words come from the names of the search items: Main office, North warehouse, Office annex.
  // The second Office is dropped as a repeat of office, which leaves five words. Typed text is
  // compared with the start of a word, so "O" gives office but not North.
  auto words = [&](const char* typed) {
    auto message = withCodes(records.createQuerySearchWordsByRuleMessage());
    message->setRuleCode("SearchLocations");
    message->setItemSearchText(typed);
    std::string outcome = send(message);
    for (auto word : message->ItemSearchWords()) outcome += " " + word.ItemSearchWord();
    return outcome;
  };
  EXPECT_EQ(words(""), "ok Main office North warehouse annex") << "each word once, letter case ignored";
  EXPECT_EQ(words("O"), "ok office");
  EXPECT_EQ(words("x"), "ok");
  // Lists whole items and not single words: "office" finds LOC-1 and LOC-3. With nothing typed the
  // search field is not sent, and all three items come back.
  auto searchItems = [&](const char* typed) {
    auto message = withCodes(records.createQuerySearchItemsByRuleMessage());
    message->setRuleCode("SearchLocations");
    if (*typed) message->setItemSearchText(typed);
    std::string outcome = send(message);
    for (auto item : message->SearchItems()) outcome += " " + item.SearchItemId() + ":" + item.SearchItemName();
    return outcome;
  };
  EXPECT_EQ(searchItems("office"), "ok LOC-1:Main office LOC-3:Office annex");
  EXPECT_EQ(searchItems(""), "ok LOC-1:Main office LOC-2:North warehouse LOC-3:Office annex");
  // On success the item's name stands alone, without "ok"; otherwise the fault text is returned.
  auto readItem = [&](const char* id) {
    auto message = withCodes(records.createReadSearchItemByRuleMessage());
    message->setRuleCode("SearchLocations");
    message->setSearchItemId(id);
    std::string outcome = send(message);
    return outcome == "ok" ? message->SearchItem().SearchItemName() : outcome;
  };
  EXPECT_EQ(readItem("LOC-2"), "North warehouse");
  EXPECT_EQ(readItem("LOC-9"), "UnknownSearchItem: There is no search item 'LOC-9'");
}

TEST_F(ZuDemoOrganisationTest, RecordsOfAFolderAndValuesARuleRefreshes) {
  auto& records = *connection_->FolderDocumentObjectControlInterface();
  const char* const kForms = "{00000000-0000-0000-0000-000000000003}";
  // `max` and `skip` are optional so that a request can go out without these fields at all, which
  // is different from sending 0. The number before the colon counts the records of the folder,
  // however few of them the page shows.
  auto folder = [&](const char* folderId, std::optional<std::int64_t> max, std::optional<std::int64_t> skip) {
    auto message = withCodes(records.createQueryMessage());
    message->setFolderId(folderId);
    if (max) message->setMaxRowCount(*max);
    if (skip) message->setSkipRowCount(*skip);
    std::string outcome = send(message, FolderDocumentObjectControl_QueryMessage::kTransactionFolderDocumentObjectQuery);
    if (outcome != "ok") return outcome;
    outcome += " " + std::to_string(message->AvailableRowCount()) + ":";
    for (auto record : message->FolderDocumentObjects()) {
      outcome += " " + (*record.DocumentPropertyValues().begin()).DocumentPropertyValue() + ",";
    }
    return outcome;
  };
  EXPECT_EQ(folder(kForms, std::nullopt, std::nullopt),
            "ok 4: Loose cable, Broken window, Wet floor, Blocked exit,")
      << "by rule code, then in the order of records.xml";
  // One record is skipped and two are taken: of Loose cable, Broken window, Wet floor and Blocked
  // exit, the second and third remain, while the count stays 4.
  EXPECT_EQ(folder(kForms, 2, 1), "ok 4: Broken window, Wet floor,");
  // A record's own folder places it there, and QueryByRule keeps that folder to itself.
  EXPECT_EQ(folder("{00000000-0000-0000-0000-000000000004}", 1, 0), "ok 16: Main office,");
  auto tasks = withCodes(records.createQueryByRuleMessage());
  tasks->setRuleCode("QueryTasks");
  ASSERT_EQ(send(tasks), "ok");
  EXPECT_EQ(tasks->FolderDocumentObjects().count(), 4u);
  EXPECT_FALSE(nth(tasks->FolderDocumentObjects(), 0).hasElement("FolderId"));
  // A known folder without records gives a count of 0, while an unknown folder id is a fault.
  EXPECT_EQ(folder(kNews, std::nullopt, std::nullopt), "ok 0:");
  EXPECT_EQ(folder("{nowhere}", std::nullopt, std::nullopt), "UnknownFolder: There is no folder '{nowhere}'");

  // The demo's blocked exit carries a stored photo and two embedded records.
  auto query = withCodes(records.createQueryByRuleMessage());
  query->setRuleCode("QueryIncidents");
  // The search narrows the incidents to the one record whose values are examined below, so index 0
  // is the blocked exit.
  query->setItemSearchText("blocked");
  ASSERT_EQ(send(query), "ok");
  auto exit = nth(query->FolderDocumentObjects(), 0);
  // A stored picture is given as a reference with the prefix "binaryid:{" and not as its bytes.
  // Just the prefix is compared.
  EXPECT_EQ(nth(exit.DocumentPropertyValues(), 2).DocumentPropertyValue().rfind("binaryid:{", 0), 0u);
  auto embedded = nth(exit.DocumentPropertyValues(), 3);
  EXPECT_EQ(embedded.DocumentPropertyCode(), "FolderDocumentObjects");
  EXPECT_EQ(embedded.DocumentPropertyValues().count(), 2u);

  // Sends a title and writes out the values that come back. A value without text appears as its
  // code alone, and nested values stand in brackets, as in Checks[Exit clear]. RefreshIncident's
  // outcome has no Title, so the list read here is the server's answer and not what was sent.
  auto refresh = [&](const char* rule, const char* folderDocumentId) {
    auto message = withCodes(records.createRefreshMessage());
    message->setRuleCode(rule);
    message->setFolderDocumentId(folderDocumentId);
    auto sent = message->DocumentPropertyValues().append();
    sent.setDocumentPropertyCode("Title");
    sent.setDocumentPropertyValue("Blocked exit");
    std::string outcome = send(message, FolderDocumentObjectControl_RefreshMessage::kTransactionRefreshByRule);
    for (auto value : message->DocumentPropertyValues()) {
      outcome += " " + value.DocumentPropertyCode() +
                 (value.isNullDocumentPropertyValue() ? "" : "=" + value.DocumentPropertyValue());
      for (auto nested : value.DocumentPropertyValues()) outcome += "[" + nested.DocumentPropertyValue() + "]";
    }
    return outcome;
  };
  EXPECT_EQ(refresh("RefreshIncident", "{00000000-0000-0000-0001-000000000004}"),
            "ok Priority=High Checks[Exit clear]");
  EXPECT_EQ(refresh("IncidentRefresh", "{00000000-0000-0000-0001-000000000004}"),
            "ok Title=Blocked exit IncidentDescription=Blocked exit IncidentKind=2")
      << "the sent record kept, its title copied under the form's code (no place was sent), the rule's value laid over";
  EXPECT_EQ(refresh("RefreshIncident", "{unknown}"), "UnknownFolderDocument: There is no folder document '{unknown}'");
  EXPECT_EQ(refresh("NoSuchRule", "{00000000-0000-0000-0001-000000000004}"),
            "UnknownRule: There is no rule 'NoSuchRule'");
}

// A rule can name a create rule, and what is created under that name shows up when the first rule
// is queried. Three records go onto the same form, and they differ in the rule code they are sent
// with.
TEST_F(ZuDemoOrganisationTest, ARecordCreatedByARulesCreateRuleJoinsThatRule) {
  auto& records = *connection_->FolderDocumentObjectControlInterface();
  const char* const kVisitForm = "{00000000-0000-0000-0001-000000000007}";
  auto visits = [&] {
    auto query = withCodes(records.createQueryByRuleMessage());
    query->setRuleCode("QueryVisits");
    std::string outcome = send(query);
    for (auto record : query->FolderDocumentObjects()) {
      outcome += " " + (*record.DocumentPropertyValues().begin()).DocumentPropertyValue() + ",";
    }
    return outcome;
  };
  // Returns the id that the server gave to the new record, so that it can be deleted later. With a
  // null rule code the field is left out of the request.
  auto create = [&](const char* ruleCode, const char* title) {
    auto message = withCodes(records.createCreateMessage());
    message->setFolderDocumentId(kVisitForm);
    if (ruleCode) message->setRuleCode(ruleCode);
    auto value = message->DocumentPropertyValues().append();
    value.setDocumentPropertyCode("Title");
    value.setDocumentPropertyValue(title);
    EXPECT_EQ(send(message, FolderDocumentObjectControl_CreateMessage::kTransactionFolderDocumentObjectCreate), "ok");
    return message->FolderDocumentObjectId();
  };
  EXPECT_EQ(visits(), "ok Fire safety round, Window cleaners,");
  // These two creations are there for contrast: one has no rule and one has another query's create
  // rule. Neither may appear among the visits.
  create(nullptr, "Without a rule");
  create("CreateTask", "By another rule");
  const std::string id = create("CreateVisit", "Boiler check");
  EXPECT_EQ(visits(), "ok Fire safety round, Window cleaners, Boiler check,") << "only the rule's own creations";

  auto remove = withCodes(records.createDeleteMessage());
  remove->setFolderDocumentObjectId(id);
  ASSERT_EQ(send(remove), "ok");
  EXPECT_EQ(visits(), "ok Fire safety round, Window cleaners,") << "a deleted creation leaves its rule too";
}

// Records the data gives to users answer to those users' devices alone:
// nothing to a device the server does not know or to another user, and a
// record made through such a rule is its creator's.
TEST_F(ZuDemoOrganisationTest, AUsersRecordsAnswerToThatUserAlone) {
  // Builds one record as text in the form of the demo's data files. `owners` is a list separated
  // by spaces, as in "demo consultant". With no owners the attribute is left out, and the record
  // then falls to the user named on the rule.
  auto record = [](const char* id, const char* title, const char* owners) {
    const std::string own = *owners ? std::string("<Attribute Name=\"UserCode\">") + owners + "</Attribute>" : "";
    return std::string("<Class Name=\"FolderDocumentObjects\"><Attribute Name=\"FolderDocumentId\">"
                       "{00000000-0000-0000-0001-000000000007}</Attribute>"
                       "<Attribute Name=\"FolderDocumentObjectId\">") +
           id + "</Attribute>" + own +
           "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\"><Attribute "
           "Name=\"DocumentPropertyCode\">Title</Attribute><Attribute Name=\"DocumentPropertyValue\">" +
           title + "</Attribute></Class></ClassList></Class>";
  };
  // Adds a rule to the running organisation. Its own UserCode, demo, covers the first record,
  // which names no owner; the second names two and the third names the consultant, so demo should
  // see two records and the consultant should see two.
  demo_.setRule("<Class Name=\"Rules\"><Attribute Name=\"RuleCode\">QueryMine</Attribute><Attribute "
                "Name=\"UserCode\">demo</Attribute><Attribute Name=\"CreateRuleCode\">CreateMine</Attribute>"
                "<ClassList Name=\"FolderDocumentObjects\">" +
                record("{00000000-0000-0000-0099-000000000001}", "The rule's user's", "") +
                record("{00000000-0000-0000-0099-000000000002}", "Shared", "demo consultant") +
                record("{00000000-0000-0000-0099-000000000003}", "The consultant's", "consultant") +
                "</ClassList></Class>");
  auto& records = *connection_->FolderDocumentObjectControlInterface();
  auto mine = [&](const char* device) {
    auto query = withCodes(records.createQueryByRuleMessage(), device);
    query->setRuleCode("QueryMine");
    std::string outcome = send(query);
    for (auto found : query->FolderDocumentObjects()) {
      outcome += " " + (*found.DocumentPropertyValues().begin()).DocumentPropertyValue() + ",";
      // The owners decide who may see a record but do not belong in the reply. If the attribute
      // came along, this text would spoil the comparison.
      if (found.hasElement("UserCode")) outcome += " (owners sent)";
    }
    return outcome;
  };
  // The first three states of the same device are tried in this order because each sign-in changes
  // the link: unknown to the server, then anonymous, then demo.
  EXPECT_EQ(mine(kDevice), "ok") << "a device the server does not know";
  auto anonymous = withCodes(connection_->ApplicationControlInterface()->createRegisterAnonymousUserMessage());
  ASSERT_EQ(send(anonymous, "logonAnonymous"), "ok");
  EXPECT_EQ(mine(kDevice), "ok") << "an anonymous device";
  ASSERT_EQ(send(activate("demo", "demo-password")), "ok");
  EXPECT_EQ(mine(kDevice), "ok The rule's user's, Shared,");
  ASSERT_EQ(send(activate("consultant", "consultant-password", "device-2")), "ok");
  EXPECT_EQ(mine("device-2"), "ok Shared, The consultant's,");

  // The creator is the consultant while the rule's own user is demo. The record must go to the
  // creator, so it shows on device-2 and does not fall to the rule's user.
  auto create = withCodes(records.createCreateMessage(), "device-2");
  create->setFolderDocumentId("{00000000-0000-0000-0001-000000000007}");
  create->setRuleCode("CreateMine");
  auto value = create->DocumentPropertyValues().append();
  value.setDocumentPropertyCode("Title");
  value.setDocumentPropertyValue("Made by the consultant");
  ASSERT_EQ(send(create, FolderDocumentObjectControl_CreateMessage::kTransactionFolderDocumentObjectCreate), "ok");
  EXPECT_EQ(mine("device-2"), "ok Shared, The consultant's, Made by the consultant,");
  EXPECT_EQ(mine(kDevice), "ok The rule's user's, Shared,") << "another user's creation";

  // After the unlinking the device has no user any more, and the records that demo saw a moment
  // ago must be withheld.
  auto unlink = withCodes(connection_->ApplicationControlInterface()->createUnlinkDeviceMessage());
  ASSERT_EQ(send(unlink), "ok");
  EXPECT_EQ(mine(kDevice), "ok") << "after the log-off";
}

// A folder the server would start on must hold an organisation; a missing or
// misspelt one is refused, naming it.
TEST_F(ZuDemoOrganisationTest, AFolderWithoutAnOrganisationIsRefusedByName) {
  EXPECT_NO_THROW(ZuDemoOrganisation::checkFolder(ZU_DEVSERVER_DEMO));
  // The macro and "-onboarding" are joined as adjacent string literals, so this names a sibling of
  // the demo folder and requires the macro to be a literal. That folder too must hold an
  // organisation.
  EXPECT_NO_THROW(ZuDemoOrganisation::checkFolder(ZU_DEVSERVER_DEMO "-onboarding"));
  const auto empty = home_.path() / "empty-demo";
  std::filesystem::create_directories(empty);
  const auto noCode = home_.path() / "demo-without-codes";
  std::filesystem::create_directories(noCode);
  // The stream is a temporary that closes at the end of this statement, so the file is completely
  // written before checkFolder reads it. It holds an organisation with a name but no code, which
  // does not count as one.
  std::ofstream(noCode / "organisations.xml")
      << "<Class Name=\"Organisations\"><ClassList Name=\"Organisations\"><Class Name=\"Organisations\">"
         "<Attribute Name=\"OrganisationName\">Nameless</Attribute></Class></ClassList></Class>";
  const std::filesystem::path misspelt = ZU_DEVSERVER_DEMO "-misspelt";
  for (const auto& [folder, told] : {std::pair{misspelt, "no demo folder " + misspelt.string()},
                                     std::pair{empty, "the demo folder " + empty.string() + " holds no organisation"},
                                     std::pair{noCode, "the demo folder " + noCode.string() + " holds no organisation"}}) {
    SCOPED_TRACE(folder.string());
    try {
      ZuDemoOrganisation::checkFolder(folder);
      // Reached when checkFolder returns without throwing. The failure is recorded and not thrown,
      // so the loop goes on with the next folder.
      ADD_FAILURE() << "accepted";
    } catch (const ZuException& e) {
      EXPECT_EQ(e.name(), "InvalidDemoData");
      // The reason needs to begin with the expected text, which includes the full path; more words
      // may follow it.
      EXPECT_EQ(e.reason().rfind(told, 0), 0u) << e.reason();
    }
  }
}

// An edition whose tree is its users' root shows that tree before anyone
// signs in: the anonymous user of its application code gets it as root.
TEST_F(ZuDemoOrganisationTest, AnAnonymousUserHasTheRootOfTheEditionOfItsApplicationCode) {
  struct Case {
    const char* applicationCode;
    const char* root;
  } cases[] = {{"SOLVIK", "{00000000-0000-0000-0081-000000000001}"},
               {"BRISKO", "{00000000-0000-0000-0081-000000000001}"},
               {"Pendra", "{00000000-0000-0000-0080-000000000001}"},
               {"KEMW", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.applicationCode);
    auto anonymous = withCodes(connection_->ApplicationControlInterface()->createRegisterAnonymousUserMessage());
    // Replaces the "Demo" that withCodes filled in. The same device registers anew for each case.
    // The GetRoot below still goes out with "Demo", so the differing roots come from the user that
    // was registered and not from the code in that request.
    anonymous->setApplicationCode(c.applicationCode);
    ASSERT_EQ(send(anonymous, "logonAnonymous"), "ok");
    auto root = withCodes(connection_->FolderDocumentControlInterface()->createGetRootMessage());
    ASSERT_EQ(send(root), "ok");
    // A user without a root gets a null folder id, which is turned into an empty string to fit the
    // table's last case.
    EXPECT_EQ(root->isNullFolderId() ? "" : root->FolderId(), c.root);
  }
}

// A Set under a rule's AddRuleCode, sent for a schedule by its sign-up form,
// makes a record of that rule and leaves the schedule as it was.
TEST_F(ZuDemoOrganisationTest, ASetUnderARulesAddRuleCodeMakesARecordOfThatRule) {
  auto& records = *connection_->FolderDocumentObjectControlInterface();
  const char* const kSchedule = "{00000000-0000-0000-0081-303000000001}";
  // "ok Name/state ..." of the enrolled dogs.
  auto dogs = [&] {
    // Writes a space and the dog's name, then a slash and the state, which relies on the name
    // standing before the state in each record. The other properties are passed over.
    auto query = withCodes(records.createQueryByRuleMessage());
    query->setRuleCode("AppQueryScheduledServiceSubscriptions");
    std::string outcome = send(query);
    for (auto record : query->FolderDocumentObjects()) {
      for (auto value : record.DocumentPropertyValues()) {
        if (value.DocumentPropertyCode() == "DogName") outcome += " " + value.DocumentPropertyValue();
        if (value.DocumentPropertyCode() == "ServiceSubscriptionState") outcome += "/" + value.DocumentPropertyValue();
      }
    }
    return outcome;
  };
  // Sends the same Set for the schedule each time, with just the rule code varying. The server
  // decides by that code whether the values become a new record or a change to the schedule.
  auto set = [&](const char* ruleCode) {
    auto message = withCodes(records.createSetMessage());
    message->setFolderDocumentObjectId(kSchedule);
    message->setRuleCode(ruleCode);
    auto value = message->DocumentPropertyValues().append();
    value.setDocumentPropertyCode("DogName");
    value.setDocumentPropertyValue("Max");
    return send(message);
  };
  ASSERT_EQ(send(activate("lid", "lid-password")), "ok");
  EXPECT_EQ(dogs(), "ok Bobbie/3 Saar/1");
  EXPECT_EQ(set("AppSubscribeServiceSchedule"), "ok");
  // The sign-up form sends a name alone; the state 0 is added on the server's side.
  EXPECT_EQ(dogs(), "ok Bobbie/3 Saar/1 Max/0") << "the sign-up joins the enrolled dogs, requested";
  EXPECT_EQ(set("AppSubscribeServiceSchedule"), "ok");
  EXPECT_EQ(dogs(), "ok Bobbie/3 Saar/1 Max/0") << "the same Set again, as after a lost reply, adds nothing";
  auto schedule = withCodes(records.createGetMessage());
  schedule->setFolderDocumentObjectId(kSchedule);
  ASSERT_EQ(send(schedule), "ok");
  // The version number is the witness here: had one of the two sign-ups been written to the
  // schedule as well, it would no longer be 1.
  EXPECT_EQ(schedule->FolderDocumentObjectVersionNumber(), 1) << "the schedule itself is unchanged";
  EXPECT_EQ(set("AnotherRule"), "ok");
  EXPECT_EQ(dogs(), "ok Bobbie/3 Saar/1 Max/0") << "a plain Set changes the schedule only";
}

TEST_F(ZuDemoOrganisationTest, RegistersUsersAndKeepsPicturesAndAssociations) {
  auto& application = *connection_->ApplicationControlInterface();
  auto registration = [&](const char* address) {
    auto message = withCodes(application.createRegisterUserMessage());
    message->setUserEMailAddress(address);
    message->setUserGivenName("Robin");
    message->setUserFamilyName("Register");
    message->setUserDisplayName("Robin Register");
    // The user code that is sent does not decide the outcome: the server hands out a code of its
    // own starting with "user-", and the test reads that from the reply.
    message->setUserCode("52719364");
    message->setUserPassword("secret");
    auto property = message->Properties().append();
    property.setPropertyCode("Newsletter");
    property.setPropertyValue("");
    return message;
  };
  auto registered = registration("robin@example.org");
  ASSERT_EQ(send(registered, "RegisterUser"), "ok");
  const std::string userCode = registered->UserCode();
  EXPECT_EQ(userCode.rfind("user-", 0), 0u) << userCode;
  EXPECT_EQ(demo_.device(kDevice), std::nullopt) << "registration links no device";
  // The address differs from the registered one in letter case only and is refused, so the
  // comparison ignores case. The fault repeats the address as it was typed.
  EXPECT_EQ(send(registration("Robin@Example.org")),
            "UserEMailAddressInUse: Another user has the e-mail address 'Robin@Example.org'");
  // Signs in with the code from the reply and the password from the registration, which shows that
  // both were stored. The device is linked from here on, and the new user can ask for the root
  // folder.
  ASSERT_EQ(send(activate(userCode.c_str(), "secret")), "ok");
  auto root = withCodes(connection_->FolderDocumentControlInterface()->createGetRootMessage());
  ASSERT_EQ(send(root), "ok");
  EXPECT_EQ(root->FolderId(), kRoot);
  auto user = application.createObtainUserMessage();
  user->setApplicationCode("Demo");
  user->setUserCode(userCode);
  ASSERT_EQ(send(user), "ok");
  EXPECT_EQ(user->UserDisplayName(), "Robin Register");

  // Gives the picture as hexadecimal text, "none" when the user has none, or the fault. The four
  // bytes stored below come back as 89504E47, in capitals.
  auto picture = [&](const char* who) {
    auto message = application.createObtainUserPictureMessage();
    message->setApplicationCode("Demo");
    message->setUserCode(who);
    std::string outcome = send(message);
    if (outcome != "ok") return outcome;
    return message->isNullUserPicture() ? std::string("none") : NSData::dataToHex(*message->UserPicture()).value_or("");
  };
  // An empty optional leaves the picture out of the request, and the server takes that as clearing
  // it.
  auto modifyPicture = [&](std::optional<Bytes> bytes) {
    auto message = application.createModifyUserPictureMessage();
    message->setApplicationCode("Demo");
    message->setUserCode("demo");
    if (bytes) message->setUserPicture(bytes);
    return send(message);
  };
  EXPECT_EQ(picture("demo"), "none");
  ASSERT_EQ(modifyPicture(Bytes{0x89, 0x50, 0x4e, 0x47}), "ok");
  EXPECT_EQ(picture("demo"), "89504E47");
  EXPECT_EQ(picture("newcomer"), "none") << "each user their own";
  ASSERT_EQ(modifyPicture(std::nullopt), "ok");
  EXPECT_EQ(picture("demo"), "none") << "no data clears the picture";
  EXPECT_EQ(picture("nobody"), "UnknownUser: There is no user 'nobody'");

  // Lists each association as type:token. Type and token together identify an association: fb-1001
  // belongs to demo under type 1 and to nobody under type 2.
  auto associations = [&](const char* who) {
    auto message = application.createObtainUserAssociationsMessage();
    message->setApplicationCode("Demo");
    message->setUserCode(who);
    std::string outcome = send(message);
    for (auto association : message->UserAssociations()) {
      outcome += " " + std::to_string(association.UserAssociationType()) + ":" + association.UserAssociationToken();
    }
    return outcome;
  };
  auto modifyAssociations = [&](const char* who, std::int32_t type, const char* token) {
    auto message = application.createModifyUserAssociationsMessage();
    message->setApplicationCode("Demo");
    message->setUserCode(who);
    auto association = message->UserAssociations().append();
    association.setUserAssociationToken(token);
    association.setUserAssociationType(type);
    return send(message);
  };
  auto owner = [&](std::int32_t type, const char* token) {
    auto message = application.createCheckUserAssociationTokenMessage();
    message->setApplicationCode("Demo");
    message->setUserAssociationToken(token);
    message->setUserAssociationType(type);
    std::string outcome = send(message);
    return outcome != "ok" ? outcome : message->isNullUserCode() ? "none" : message->UserCode();
  };
  EXPECT_EQ(associations("demo"), "ok 0:demo@example.org 1:fb-1001");
  EXPECT_EQ(owner(1, "fb-1001"), "demo");
  EXPECT_EQ(owner(2, "fb-1001"), "none") << "the token of another service";
  // An association can have one user. The refused request leaves the newcomer without it, as the
  // list further down shows just the one added afterwards.
  EXPECT_EQ(modifyAssociations("newcomer", 1, "fb-1001"), "UserAssociationInUse: Another user has this association");
  ASSERT_EQ(modifyAssociations("newcomer", 2, "li-7"), "ok");
  EXPECT_EQ(associations("newcomer"), "ok 2:li-7");
  EXPECT_EQ(owner(2, "li-7"), "newcomer");
  // An anonymous registration that carries a known token is answered with the user who owns it, so
  // no anonymous user is made and the device is linked to the newcomer.
  auto withToken = withCodes(application.createRegisterAnonymousUserMessage());
  withToken->setUserAssociationToken("li-7");
  ASSERT_EQ(send(withToken, "logonAnonymous"), "ok");
  EXPECT_EQ(withToken->UserCode(), "newcomer");
  EXPECT_EQ(demo_.device(kDevice)->userCode, "newcomer");
}

TEST_F(ZuDemoOrganisationTest, KeepsOnlyTheNewestReceivedRequests) {
  // Three requests follow, so with room for two the first, ObtainProfile, must have made way for
  // the third.
  demo_.keepReceived(2);
  auto& application = *connection_->ApplicationControlInterface();
  ASSERT_EQ(send(withCodes(application.createObtainProfileMessage())), "ok");
  auto gateways = application.createObtainGatewaysMessage();
  gateways->setApplicationCode("Demo");
  ASSERT_EQ(send(gateways), "ok");
  ASSERT_EQ(send(withCodes(application.createObtainEventDataMessage())), "ok");
  auto operations = [&] {
    std::string names;
    for (const auto& request : demo_.received()) names += request.operation + " ";
    return names;
  };
  EXPECT_EQ(operations(), "ObtainGateways ObtainEventData ");
  demo_.keepReceived(1);
  EXPECT_EQ(operations(), "ObtainEventData ") << "lowering the limit drops the oldest at once";
}

TEST_F(ZuDemoOrganisationTest, BadRequestsGetTheServersFaults) {
  // One megabyte (1 << 20 is 1048576 characters), used both as a plain field and as an id inside a
  // list, because the length has to be checked in both places.
  const std::string huge(1 << 20, 'x');
  struct Case {
    const char* name;
    std::shared_ptr<ZuMessage> message;
    std::string outcome;
  };
  auto& application = *connection_->ApplicationControlInterface();
  auto noUser = withCodes(application.createActivateUserMessage());
  noUser->setUserPassword("demo-password");
  auto hostileFolder = queryDocuments("../../etc/passwd");
  auto hugeUser = activate(huge.c_str(), "demo-password");
  auto wrongKind = withCodes(connection_->FolderDocumentControlInterface()->createQueryFoldersMessage());
  // Writes text under a name where the server expects a list. The typed message offers lists for
  // this field, so the test goes through the raw attribute.
  wrongKind->attribute("FilterFolders")->setValue("not a list");
  auto unknownOperation = connection_->ApplicationControlInterface()->createMessage("NoSuchOperation");
  // This device has never signed in, so there is no user whose root could be given.
  auto noDevice = withCodes(connection_->FolderDocumentControlInterface()->createGetRootMessage(), "unknown-device");
  auto noRule = withCodes(connection_->FolderDocumentObjectControlInterface()->createQueryByRuleMessage());
  auto hugeCheck = withCodes(connection_->FolderDocumentControlInterface()->createCheckFolderDocumentsMessage());
  hugeCheck->FolderDocumentChecks().append().setFolderDocumentId(huge);
  auto readsWithoutUser =
      withCodes(connection_->FolderDocumentControlInterface()->createRegisterItemReadsMessage(), "unknown-device");
  readsWithoutUser->FolderItemReads().append().setFolderItemId(kWelcome);
  auto badPicture = application.createModifyUserPictureMessage();
  badPicture->setApplicationCode("Demo");
  badPicture->setUserCode("demo");
  badPicture->attribute("UserPicture")->setValue("not hexadecimal");
  const Case cases[] = {
      {"unknown operation", unknownOperation,
       "DevServerNoReply: No reply for Tarvix.Application.Generic.ApplicationControl NoSuchOperation"},
      {"missing field", noUser, "MissingRequiredField: UserCode is required"},
      {"unknown user at logon, told apart from a wrong password by nothing", activate("nobody", "demo-password"),
       "Tarvix.Application.ApplicationCustom.InvalidUserCodeOrPassword: Invalid user code or password"},
      {"no password at logon", activate("demo", ""), "MissingRequiredField: Element 'UserPassword' is mandatory"},
      {"path characters", hostileFolder, "UnknownFolder: There is no folder '../../etc/passwd'"},
      {"1 MB text", hugeUser, "InvalidField: UserCode is too long"},
      {"a list sent as text", wrongKind, "ElementIsNoList: "},
      {"a device with no user", noDevice, "UnknownDevice: The device 'unknown-device' is linked to no user"},
      {"a record query without a rule", noRule, "MissingRequiredField: RuleCode is required"},
      {"1 MB id in a list", hugeCheck, "InvalidField: FolderDocumentId is too long"},
      {"read marks from a device with no user", readsWithoutUser,
       "UnknownDevice: The device 'unknown-device' is linked to no user"},
      {"a picture that is not hexadecimal", badPicture, "InvalidField: UserPicture is not hexadecimal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string outcome = send(c.message);
    // Compares as many characters as the case gives, so a case can fix the fault's name and leave
    // the reason open, as ElementIsNoList does. On a failure at most 200 characters are printed,
    // which keeps the megabyte texts out of the log.
    EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << outcome.substr(0, 200);
  }
  auto loads = withCodes(connection_->DocumentControlInterface()->createLoadDocumentsMessage());
  loads->DocumentRequests().append().setDocumentCode("NO-SUCH-DOCUMENT");
  EXPECT_EQ(send(loads), "UnknownDocument: There is no document 'NO-SUCH-DOCUMENT'");
  // After all the refused requests an ordinary logon must still succeed.
  EXPECT_EQ(send(activate("demo", "demo-password")), "ok") << "still serving";
}

TEST_F(ZuDemoOrganisationTest, FailsHoldsAndReleasesOnRequest) {
  auto profile = [&] { return withCodes(connection_->ApplicationControlInterface()->createObtainProfileMessage()); };
  // Atomic because the organisation raises it while handling a request, which need not be on the
  // thread that reads it here.
  std::atomic<int> heard = 0;
  demo_.setOnAnswered("ObtainProfile", [&](ZuClass&) { ++heard; });
  // The same fault is queued for the next two ObtainProfile requests, and the third is answered
  // normally. The callback set above runs for the first of them and is then used up, so the count
  // stays 1 through all three.
  demo_.failNext("ObtainProfile", 2, ZuDevServer::Response::fault("KaUnknownArea", "Gateway", "No such area"));
  EXPECT_EQ(send(profile()), "KaUnknownArea: No such area");
  EXPECT_EQ(heard, 1) << "done before the reply left, a failed one too";
  EXPECT_EQ(send(profile()), "KaUnknownArea: No such area");
  EXPECT_EQ(send(profile()), "ok") << "only the next two";
  EXPECT_EQ(heard, 1) << "once";

  auto loop = NSRunLoop::mainRunLoop();
  // The empty task wakes the main loop. runUntil below waits for a count that changes outside the
  // loop, and without an event it might not look at the count again.
  demo_.setOnHeld([loop] { loop->postTask([] {}); });
  demo_.holdReplies();
  std::string outcome;
  auto held = profile();
  // Sent without the fixture's send(), which returns when there is an outcome and so would not
  // come back while the reply is held. `outcome` is captured by reference; it has to live until
  // one of the two callbacks has run, which the last runUntil waits for.
  held->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "T", nullptr, [&](const auto&, const auto&) { outcome = "ok"; },
      [&](const auto&, const ZuException& e) { outcome = e.name(); });
  env_.runUntil([&] { return demo_.heldCount() == 1; });
  // Gives a reply that slipped through the chance to arrive. `outcome` being empty after this
  // shows that the reply is really held, and not merely slow to be processed.
  env_.runUntilIdle();
  EXPECT_EQ(outcome, "");
  demo_.releaseReplies();
  env_.runUntil([&] { return !outcome.empty(); });
  EXPECT_EQ(outcome, "ok");
}

TEST_F(ZuDemoOrganisationTest, ControlPathsOnLoopback) {
  httplib::Client control("http://" + demo_.server().address());
  // The control header goes with each request of this client, as the control paths are addressed
  // with it.
  control.set_default_headers({{ZuDevServer::kControlHeader, "1"}});
  auto added =
      control.Post("/control/event-batch?device=device-1&module=Lokari.App&code=NewDocument", "WELCOME", "text/plain");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->status, 200);
  EXPECT_EQ(demo_.pendingEventBatchCount(kDevice), 1u);

  // The fault and its reason are taken from the query and reach the client as "Busy: Later". The
  // batch added before must still be there for the next request, since a failed one hands nothing
  // out.
  auto failed = control.Post("/control/fail?operation=ObtainEventData&fault=Busy&reason=Later", "", "text/plain");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 200);
  auto events = withCodes(connection_->ApplicationControlInterface()->createObtainEventDataMessage());
  EXPECT_EQ(send(events), "Busy: Later");
  ASSERT_EQ(send(events = withCodes(connection_->ApplicationControlInterface()->createObtainEventDataMessage())), "ok");
  EXPECT_EQ(events->EventBatches().count(), 1u);

  // The assertion sees to it that an answer came to the control request itself. The effect shows
  // in the next ObtainEventData, whose connection closes without an answer.
  ASSERT_TRUE(control.Post("/control/fail?operation=ObtainEventData&drop=1", "", "text/plain"));
  EXPECT_EQ(send(events = withCodes(connection_->ApplicationControlInterface()->createObtainEventDataMessage())),
            "CommunicationError: The network connection was lost.")
      << "as an unreachable server: the connection closes unanswered";
  // Here the request is answered and the reply then gets lost, whereas with drop it is not
  // answered at all. The client cannot tell the two apart and reports the same error.
  ASSERT_TRUE(control.Post("/control/lose?operation=ObtainEventData", "", "text/plain"));
  EXPECT_EQ(send(events = withCodes(connection_->ApplicationControlInterface()->createObtainEventDataMessage())),
            "CommunicationError: The network connection was lost.")
      << "answered, but the reply is lost on the way";
  EXPECT_EQ(send(events = withCodes(connection_->ApplicationControlInterface()->createObtainEventDataMessage())), "ok")
      << "once";

  auto received = control.Get("/control/received");
  ASSERT_TRUE(received);
  EXPECT_NE(received->body.find("Tarvix.Application.Generic.ApplicationControl ObtainEventData"), std::string::npos)
      << received->body;
  auto bad = control.Post("/control/profile", "not xml", "text/plain");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
}

TEST_F(ZuDemoOrganisationTest, TakesVideoUploadsOnTheDocumentService) {
  httplib::Client client("http://" + demo_.server().address());
  const std::string path = "/scripts/kawebconnector.dll/~services/PutWebDocument";
  const std::string query = "?ApplicationCode=Demo&DeviceCode=device-1&FolderDocumentObjectId=post-1"
                            "&FolderDocumentObjectBinaryId=c1&FolderDocumentObjectBinaryCode=Clip";
  const char* const kForm = "application/x-www-form-urlencoded; charset=UTF-8";
  // The length is given because the text begins with a zero byte; without it the string would end
  // there and be empty. The service has to take such bytes as they are.
  auto taken = client.Post(path + query, std::string("\0video", 6), kForm);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->status, 200);
  taken = client.Post(path + query, "again", kForm);  // a repeat replaces the bytes
  ASSERT_TRUE(taken);
  // Both uploads named the same content id, so there is one entry and it holds the later bytes.
  auto uploads = demo_.uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].folderDocumentObjectId, "post-1");
  EXPECT_EQ(uploads[0].binaryId, "c1");
  EXPECT_EQ(uploads[0].binaryCode, "Clip");
  EXPECT_EQ(uploads[0].contentType, kForm);
  EXPECT_EQ(std::string(uploads[0].data.begin(), uploads[0].data.end()), "again");
  EXPECT_TRUE(demo_.lastReceived("PutWebDocument")) << "kept among the received requests";

  auto missing = client.Post(path + "?ApplicationCode=Demo&DeviceCode=device-1", "x", kForm);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 400) << "the service has no faults of the protocol";
  // failNext works for this service under its own name, as it does for protocol operations, but
  // with an HTTP status in place of a fault. The failed upload must not be stored: its body is
  // "x", and the bytes fetched below are still "again".
  demo_.failNext("PutWebDocument", 1, ZuDevServer::Response::httpStatus(500, "busy"));
  auto failed = client.Post(path + query, "x", kForm);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 500);
  EXPECT_EQ(demo_.uploads().size(), 1u);

  // GetWebDocument answers the uploaded bytes by their content id.
  auto fetched = client.Get(
      "/scripts/kawebconnector.dll/~services/GetWebDocument?ApplicationCode=Demo&DeviceCode=device-1"
      "&FolderDocumentObjectBinaryId=c1");
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->status, 200);
  EXPECT_EQ(fetched->body, "again");
}

TEST_F(ZuDemoOrganisationTest, AnswersTheDocumentsServiceFromTheDataFolder) {
  httplib::Client client("http://" + demo_.server().address());
  const std::string service = "/scripts/kawebconnector.dll/~services/Documents?";
  // Most of the 200 cases expect a picture, so the start of a PNG file is the default. The video's
  // start is given with its length because it begins with zero bytes, and its literal is split
  // after \x18 because the f of ftyp would otherwise be read as part of the hexadecimal escape.
  struct Case {
    const char* query;
    int status;
    std::string_view starts = std::string_view("\x89PNG");
  } cases[] = {
      {"DocumentElementImageId=00000000-0000-0000-0005-000000000001&ImageWidth=44&ImageHeight=44", 200},
      // A thumbnail of the video books' entries.
      {"DocumentElementImageId=00000000-0000-0000-0024-000000000011", 200},
      // The delivery form's video: a movie file's header, its type box first.
      {"DocumentElementVideoId=00000000-0000-0000-0013-000000000001", 200, std::string_view("\0\0\0\x18" "ftyp", 8)},
      {"DocumentElementVideoId=..%2Fdocuments.xml", 404},
      {"FileId=%7B00000000-0000-0000-0005-000000000001%7D", 200},
      // A vacancy's company logo, as the matching edition's rows ask for it.
      {"UserPictureId=00000000-0000-0083-0003-000000000011", 200},
      {"DocumentElementImageId=00000000-0000-0000-0005-000000000009", 404},
      {"DocumentElementImageId=..%2Fusers.xml", 404},
      {"DocumentElementImageId=.hidden", 404},
      {"Other=1", 404},
      // Characters no field holds: refused with a plain reason.
      {"FileId=%00", 400},
      {"FileId=%FF", 400},
      {"Other%00=1", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    auto reply = client.Get(service + c.query);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    // A query with a forbidden character is answered with this exact text, while an id that is
    // merely unknown, or that points out of the folder as ..%2Fusers.xml does, gets a plain 404.
    if (c.status == 400) {
      EXPECT_EQ(reply->body, "The query holds a character that is not allowed\n");
    }
    if (c.status == 200) {
      EXPECT_EQ(reply->body.substr(0, c.starts.size()), c.starts);
    }
  }
}

TEST_F(ZuDemoOrganisationTest, AnswersTheFileInterfaceFromTheDataFolder) {
  const std::string report = "{00000000-0000-0000-0007-000000000001}";
  auto& files = *connection_->FileControlInterface();
  // Writes each entry as type:name. In the expected lists 0 is a folder, 1 a file and 2 a
  // document. The generic lambda accepts the reply of whichever query it is given.
  auto entries = [](const auto& reply) {
    std::string listed;
    for (auto entry : reply->Files()) listed += std::to_string(entry.FileType()) + ":" + entry.FileName() + " ";
    return listed;
  };
  // Without a folder id the query gives the top level.
  auto root = withCodes(files.createQueryMessage());
  ASSERT_EQ(send(root, "QueryFiles"), "ok");
  EXPECT_EQ(entries(root), "0:Reports 2:Welcome to the demo organisation ");
  EXPECT_EQ(root->FolderHeaderDocumentCode(), "WELCOME");
  auto reports = withCodes(files.createQueryMessage());
  // The code of a folder entry in one reply is the folder id for the next query, which is how a
  // client goes down the tree.
  reports->setFolderId((*root->Files().begin()).FileCode());
  ASSERT_EQ(send(reports, "QueryFiles"), "ok");
  EXPECT_EQ(entries(reports), "1:report.txt ");
  const std::string body = "Quarterly report of the demo organisation.\n";
  // The size announced in the listing must be that of the file as it is read and downloaded below,
  // so all of them are compared with the same text.
  EXPECT_EQ((*reports->Files().begin()).FileSize(), static_cast<std::int64_t>(body.size()));

  auto info = withCodes(files.createReadInfoMessage());
  info->setFileId(report);
  ASSERT_EQ(send(info, "ReadFileInfo"), "ok");
  EXPECT_EQ(info->File().FileName(), "report.txt");
  EXPECT_EQ(info->File().FileVersionNumber(), 3);
  EXPECT_EQ(info->File().FileSize(), static_cast<std::int64_t>(body.size()));
  EXPECT_TRUE(info->File().FileCreateTime());
  auto read = withCodes(files.createReadMessage());
  read->setFileId(report);
  ASSERT_EQ(send(read, "ReadFile"), "ok");
  EXPECT_EQ(read->File().FileData(), Bytes(body.begin(), body.end()));

  httplib::Client client("http://" + demo_.server().address());
  // The query has an empty part before the first name, and the id has no braces; the service must
  // cope with both and find the same file.
  auto download =
      client.Get("/scripts/kawebconnector.dll/~services/Documents?&FileId=00000000-0000-0000-0007-000000000001");
  ASSERT_TRUE(download);
  EXPECT_EQ(download->status, 200);
  EXPECT_EQ(download->body, body);

  struct Case {
    const char* label;
    std::shared_ptr<ZuMessage> message;
    const char* outcome;
  };
  auto unknownFolder = withCodes(files.createQueryMessage());
  unknownFolder->setFolderId("../users.xml");
  auto unknownFile = withCodes(files.createReadInfoMessage());
  // WELCOME is the code of a document. Documents appear in the listing beside the files, but they
  // cannot be read through the file operations.
  unknownFile->setFileId("WELCOME");
  auto noFile = withCodes(files.createReadMessage());
  for (const Case& c : {Case{"unknown folder", unknownFolder, "UnknownFolder"},
                        Case{"a document is no file", unknownFile, "UnknownFile"},
                        Case{"no file id", noFile, "MissingRequiredField"}}) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(send(c.message).substr(0, std::string(c.outcome).size()), c.outcome);
  }
}

TEST_F(ZuDemoOrganisationTest, HeldRequestsLeaveTheControlsAndStopFree) {
  httplib::Client control("http://" + demo_.server().address());
  control.set_default_headers({{ZuDevServer::kControlHeader, "1"}});
  ASSERT_EQ(control.Post("/control/hold", "", "text/plain")->status, 200);
  RequestsFromThreads requests(demo_);
  const int kHeld = static_cast<int>(ZuDemoOrganisation::kMaxHeld);
  // The organisation holds kMaxHeld requests at most, and the rest of the server's workers get the
  // requests that go beyond. With 8 workers and a limit of 6, for example, 8 requests would give 6
  // held and 2 refused at once with status 503.
  const int kBeyond = static_cast<int>(ZuDevServer::kWorkers) - kHeld;
  requests.send(kHeld + kBeyond);
  requests.waitFor(kHeld, static_cast<std::size_t>(kBeyond));
  // As many requests as there are workers have just been sent. That this one is answered shows
  // that held requests do not use up the threads.
  auto released = control.Post("/control/release", "", "text/plain");
  ASSERT_TRUE(released) << "a control request still gets a thread";
  EXPECT_EQ(released->status, 200);
  // Read after the release, since it joins the sending threads and these end when their requests
  // are answered.
  std::vector<int> statuses = requests.statuses();
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 503), kBeyond);
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), kHeld);

  demo_.holdReplies();
  requests.send(2);
  // The held count has gone on from the first round, so 2 more make kHeld + 2, while the number of
  // answers must still be that of the first round.
  requests.waitFor(kHeld + 2, statuses.size());
  // Stopping with two requests held must let them go; otherwise statuses() below would wait for
  // their threads without end.
  demo_.server().stop();
  EXPECT_EQ(requests.statuses().size(), statuses.size() + 2) << "stopping let the held requests go";
}

TEST_F(ZuDemoOrganisationTest, AnswersTheMapServiceWebAddressesFromItsFixtures) {
  httplib::Client client("http://" + demo_.server().address());
  // A geocode request without a key is refused in the reply's text while the HTTP status remains
  // 200. The directions are answered without a key, in XML or JSON as the path asks.
  struct Case {
    const char* path;
    const char* start;
  } cases[] = {
      {"/maps/api/geocode/xml?address=Dam&key=the-map-key", "<?xml"},
      {"/maps/api/geocode/xml?address=Dam", "<GeocodeResponse><status>REQUEST_DENIED"},
      {"/maps/api/directions/xml?origin=1,2&destination=3,4", "<?xml"},
      {"/maps/api/directions/json?origin=1,2&destination=3,4", "{"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto reply = client.Post(c.path);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body.substr(0, std::string(c.start).size()), c.start);
  }
  EXPECT_EQ(demo_.receivedText().find("the-map-key"), std::string::npos) << "the map key is never shown";
}

TEST_F(ZuDemoOrganisationTest, TheReceivedListHidesSecretsAndStaysBounded) {
  auto& application = *connection_->ApplicationControlInterface();
  ASSERT_EQ(send(activate("demo", "demo-password")), "ok");
  auto modify = application.createModifyUserAssociationsMessage();
  modify->setApplicationCode("Demo");
  modify->setUserCode("demo");
  auto association = modify->UserAssociations().append();
  association.setUserAssociationToken("nested-sign-in-token");
  association.setUserAssociationType(3);
  ASSERT_EQ(send(modify), "ok");
  auto check = application.createCheckUserAssociationTokenMessage();
  check->setApplicationCode("Demo");
  check->setUserAssociationToken("sign-in-token");
  check->setUserAssociationType(3);
  ASSERT_EQ(send(check), "ok");
  // Looks at the messages as they are kept, below the text made for display. The password must be
  // missing from these too, and not just from what is shown.
  std::string kept;
  for (const auto& request : demo_.received()) request.message->packToString(kept);
  EXPECT_EQ(kept.find("demo-password"), std::string::npos) << "passwords are not even kept";
  std::string shown = demo_.receivedText();
  // The bracket in front of the last token ties the search to the start of a value, which keeps it
  // apart from nested-sign-in-token, whose end is the same text. One token was sent inside a list
  // and the other as a plain field, so both places are covered.
  for (const char* secret : {"demo-password", "zuw:token", "nested-sign-in-token", ">sign-in-token"}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
  }

  const std::string huge(1 << 20, 'x');
  // The outcome is not looked at: the server refuses so long a user code, and what matters is how
  // the refused request is kept.
  send(activate(huge.c_str(), "demo-password"));
  EXPECT_EQ(demo_.lastReceived("ActivateUser")->attribute("UserCode")->value(),
            huge.substr(0, ZuDemoOrganisation::kReceivedValueBytes) + "...");
  EXPECT_LT(demo_.lastReceived("ActivateUser")->treeBytes(), 64u * 1024)
      << "the cut copy is all that is kept, not the value it replaced";

  // One character over the limit, so each id is cut when kept. The many ids per message then make
  // the size of the kept requests easy to steer by their number.
  const std::string id(ZuDemoOrganisation::kReceivedValueBytes + 1, 'i');
  auto checks = [&](int count) {
    auto message = withCodes(connection_->FolderDocumentControlInterface()->createCheckFolderDocumentsMessage());
    for (int i = 0; i < count; ++i) message->FolderDocumentChecks().append().setFolderDocumentId(id);
    send(message);
  };
  // Measures the kept requests by packing each one again and adding up the lengths, so it does not
  // rely on the organisation's own count.
  auto keptBytes = [&] {
    std::size_t bytes = 0;
    for (const auto& request : demo_.received()) {
      std::string packed;
      request.message->packToString(packed);
      bytes += packed.size();
    }
    return bytes;
  };
  // Each about 6 MB as kept, so the third pushes the first out.
  for (int i = 0; i < 3; ++i) checks(6000);
  EXPECT_LE(keptBytes(), ZuDemoOrganisation::kReceivedBytes);
  // The logons and association requests from the start of the test are older than the three large
  // messages, so they had to go before any of these.
  EXPECT_EQ(demo_.received().front().operation, "CheckFolderDocuments") << "the older, smaller ones went first";
  // At over three times the ids of the messages before, this one exceeds the limit even by itself.
  // The request is still listed under its name, but without its contents.
  checks(20000);
  EXPECT_TRUE(demo_.lastReceived("CheckFolderDocuments")->elements().empty()) << "too large alone";
  EXPECT_LE(keptBytes(), ZuDemoOrganisation::kReceivedBytes);
}

}  // namespace
