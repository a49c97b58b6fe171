// The demo organisation's conversations through the real client (generated
// messages over libcurl, on the main loop), its control path and the user
// pictures of the Documents service.
#include "devserver/internal/ZuDemoThreadsArea.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "api/requests/FolderDocumentObjectControlInterface.h"
#include "api/requests/FolderDocumentObjectControl_CreateMessage.h"
#include "api/requests/FolderDocumentObjectControl_QueryByRuleMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ThreadControlInterface.h"
#include "api/requests/ThreadControl_LoadItemsMessage.h"
#include "api/requests/ThreadControl_ObtainThreadByRuleMessage.h"
#include "api/requests/ThreadControl_ObtainThreadInfoMessage.h"
#include "api/requests/ThreadControl_ObtainThreadStatesMessage.h"
#include "api/requests/ThreadControl_ObtainUserInfoMessage.h"
#include "api/requests/ThreadControl_ObtainUserThreadMessage.h"
#include "api/requests/ThreadControl_PostMessage.h"
#include "api/requests/ThreadControl_QueryThreadsMessage.h"
#include "api/requests/ThreadControl_StopMonitoringMessage.h"
#include "devserver/ZuDemoOrganisation.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// These ids must match the demo data that ZU_DEVSERVER_DEMO names. The tests also lean on its
// contents, such as three items in kSupport and none in kQuiet.
const char* const kSupport = "{00000000-0000-0000-0010-000000000001}";
const char* const kQuiet = "{00000000-0000-0000-0010-000000000002}";
const char* const kDana = "{00000000-0000-0000-0011-000000000001}";
const char* const kSam = "{00000000-0000-0000-0011-000000000002}";
const char* const kIncidentForm = "{00000000-0000-0000-0001-000000000004}";

// GoogleTest builds a new fixture for each test, so each has its own server and connection. That
// is why two tests can both expect their first addition to kSupport to become item 4.
class ZuDemoThreadsAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The connection needs the server's address, which holds the bound port only after a start. A
    // failed assertion here makes GoogleTest skip the test body.
    ASSERT_NE(demo_.start(), 0);
    connection_ = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Demo", "");
    threads_ = connection_->ThreadControlInterface();
  }

  // Gives "ok", or the error's code and description as "Code: description". The reply's values are
  // read afterwards from the same message object that was sent.
  std::string send(const std::shared_ptr<ZuMessage>& message) { return ZuTestOutcome::of(env_, message, "T"); }

  // Keeps the concrete message type, so the caller can go on setting its own fields. The device
  // code matters beyond routing: requests name no user, and the server takes the one who signed in
  // on that device.
  template <typename Message>
  std::shared_ptr<Message> withCodes(std::shared_ptr<Message> message, const char* device = "device-1") {
    message->setApplicationCode("Demo");
    message->setDeviceCode(device);
    return message;
  }

  // "number:author:text" of each item the reply holds.
  static std::string itemsOf(ThreadControl_LoadItemsMessage& reply) {
    std::string out;
    for (auto item : reply.ThreadItems()) {
      std::string text;
      for (auto element : item.Elements()) {
        for (auto property : element.Properties()) text += property.DocumentPropertyValue();
      }
      // The separating space goes in front of each item but the first. Only kDana is told apart
      // and any other author prints as "sam", so this suits threads between those two.
      out += (out.empty() ? "" : " ") + std::to_string(item.ThreadItemNumber()) + ":" +
             (item.ThreadItemCreateUserId() == kDana ? "dana" : "sam") + ":" + text;
    }
    return out;
  }

  // Returns the failed outcome in place of the items, so a comparison shows the error. The number
  // before the bar counts the whole thread, not the range: load(4, 4) after one post gives "4 | "
  // and a single item.
  std::string load(std::int64_t from, std::int64_t to) {
    auto message = withCodes(threads_->createLoadItemsMessage());
    message->setThreadId(kSupport);
    message->setThreadItemNumberFrom(from);
    message->setThreadItemNumberTo(to);
    const std::string outcome = send(message);
    if (outcome != "ok") return outcome;
    return std::to_string(message->ThreadItemCount()) + " | " + itemsOf(*message);
  }

  // A post of one text element, as the chat sends it.
  std::shared_ptr<ThreadControl_PostMessage> postOf(const char* threadId, const std::string& text,
                                                    const char* device = "device-1") {
    auto message = withCodes(threads_->createPostMessage(), device);
    message->setThreadId(threadId);
    auto element = message->ThreadElements().append();
    // append() hands back a handle onto the new entry inside the message, so what is set on it
    // afterwards becomes part of the post. The same holds for the property below.
    element.setDocumentElementLocation(1);
    element.setDocumentElementType(1);
    auto property = element.Properties().append();
    property.setDocumentPropertyCode("Text");
    property.setDocumentPropertyValue(text);
    return message;
  }

  // Ties the user to device-1; signing in again as someone else replaces the earlier user.
  // ASSERT_EQ returns from this function only, so a failed sign-in is recorded but the calling
  // test runs on.
  void signIn(const char* user = "demo", const char* password = "demo-password") {
    auto activate = withCodes(connection_->ApplicationControlInterface()->createActivateUserMessage());
    activate->setUserCode(user);
    activate->setUserPassword(password);
    ASSERT_EQ(send(activate), "ok");
  }

  // Members are built from top to bottom and destroyed in reverse: the connection goes before the
  // server it talks to, and the task environment that the sends run in goes last.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<QuorvelConnection> connection_;
  std::shared_ptr<ThreadControlInterface> threads_;
};

TEST_F(ZuDemoThreadsAreaTest, ItemsInfosAndStatesOfAThread) {
  // The range may reach past the end: of 2 to 9 only items 2 and 3 exist, while the count stays 3.
  EXPECT_EQ(load(2, 9), "3 | 2:dana:Thanks! The window in room 2 is broken. 3:sam:We will send someone this afternoon.");
  EXPECT_EQ(load(61, 55), "3 | ") << "a range from above its end is empty";

  auto info = withCodes(threads_->createObtainThreadInfoMessage());
  info->setThreadId(kSupport);
  ASSERT_EQ(send(info), "ok");
  EXPECT_EQ(info->ThreadName(), "Support");
  EXPECT_EQ(info->ThreadItemCount(), 3);
  EXPECT_FALSE(info->isNullThreadItemLastCreateTime());
  EXPECT_TRUE(info->isNullThreadUserId()) << "the device's user is not known yet";
  signIn();
  // A new message without a thread id is refused even for a signed-in device. The complete request
  // after it shows what the sign-in changed: ThreadUserId is now filled.
  ASSERT_EQ(send(info = withCodes(threads_->createObtainThreadInfoMessage())),
            "MissingRequiredField: ThreadId is required");
  info = withCodes(threads_->createObtainThreadInfoMessage());
  info->setThreadId(kSupport);
  ASSERT_EQ(send(info), "ok");
  EXPECT_EQ(info->ThreadUserId(), kDana);

  auto states = withCodes(threads_->createObtainThreadStatesMessage());
  // The unknown id stands between two known ones, to show that it neither fails the request nor
  // ends the lookup. The reply uses the same list, with the known threads in the order asked.
  for (const char* id : {kQuiet, "{unknown}", kSupport}) states->ThreadStates().append().setThreadId(id);
  ASSERT_EQ(send(states), "ok");
  std::string counts;
  for (auto state : states->ThreadStates()) counts += state.ThreadId() + "=" + std::to_string(state.ThreadItemCount()) + " ";
  EXPECT_EQ(counts, std::string(kQuiet) + "=0 " + kSupport + "=3 ") << "unknown threads are left out";

  auto user = withCodes(threads_->createObtainUserInfoMessage());
  user->setThreadUserId(kSam);
  ASSERT_EQ(send(user), "ok");
  EXPECT_EQ(user->UserDisplayName(), "Sam Support");
  EXPECT_TRUE(user->UserHasPicture());
  user = withCodes(threads_->createObtainUserInfoMessage());
  user->setThreadUserId("{nobody}");
  // Compares the 17 characters of the error code only, so the description may be reworded freely.
  EXPECT_EQ(send(user).substr(0, 17), "UnknownThreadUser");

  auto own = withCodes(threads_->createObtainUserThreadMessage());
  // No thread id or user is sent; the answer rests on the sign-in above, which still holds for
  // device-1.
  ASSERT_EQ(send(own), "ok");
  EXPECT_EQ(own->ThreadUserId(), kDana);
  EXPECT_TRUE(own->isNullThreadId()) << "the demo user has no thread of their own";
}

// The Ovu home's notifications tile opens the user's own thread; each role
// has one, under the edition's root folder, so the top-level list leaves
// them out.
TEST_F(ZuDemoThreadsAreaTest, EachOvuUserHasANotificationsThreadOfTheirOwn) {
  // `count` is both the thread's length and the number of its newest item, whose text is `newest`.
  struct Case {
    const char* user;
    const char* newest;
    std::int64_t count;
  } cases[] = {{"ovu-customer", "The oak frame is on its way.", 2},
               {"ovu-factory", "Oak beams arrive tomorrow.", 2},
               {"ovu-transporter", "Frames ready to collect.", 1}};
  // Three different ids at the end prove that no two users share a thread; checking the texts
  // alone would not.
  std::set<std::string> threadIds;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    signIn(c.user, "ovu-password");
    auto own = withCodes(threads_->createObtainUserThreadMessage());
    ASSERT_EQ(send(own), "ok");
    ASSERT_FALSE(own->isNullThreadId());
    threadIds.insert(own->ThreadId());
    auto items = withCodes(threads_->createLoadItemsMessage());
    items->setThreadId(own->ThreadId());
    // From and to are equal, so only the newest item is loaded: 2 to 2 for the customer, 1 to 1
    // for the transporter. The text gathered below can then be compared whole.
    items->setThreadItemNumberFrom(c.count);
    items->setThreadItemNumberTo(c.count);
    ASSERT_EQ(send(items), "ok");
    EXPECT_EQ(items->ThreadItemCount(), c.count);
    std::string text;
    for (auto item : items->ThreadItems()) {
      for (auto element : item.Elements()) {
        for (auto property : element.Properties()) text += property.DocumentPropertyValue();
      }
    }
    EXPECT_EQ(text, c.newest);
  }
  EXPECT_EQ(threadIds.size(), 3u);
  // The device still belongs to the last user of the loop, and even a query by a user who has such
  // a thread must not find it. An iterator equal to the sentinel means an empty list.
  auto top = withCodes(threads_->createQueryThreadsMessage());
  top->setFilterText("Notifications for");
  ASSERT_EQ(send(top), "ok");
  EXPECT_EQ(top->Threads().begin(), std::default_sentinel) << "not among the top-level threads";
}

TEST_F(ZuDemoThreadsAreaTest, APostIsTheDeviceUsersNewestItem) {
  // Builds a new message for each call, because a sent message also takes in its reply.
  auto post = [this](const char* threadId) { return postOf(threadId, "Room 2, first floor."); };
  EXPECT_EQ(send(post(kSupport)).substr(0, 13), "UnknownDevice") << "only a signed-in user posts";
  signIn();
  auto posted = post(kSupport);
  ASSERT_EQ(send(posted), "ok");
  // The three items of the demo data plus this one make 4, which also shows that the refused post
  // before the sign-in left nothing behind.
  EXPECT_EQ(posted->ThreadItemCount(), 4);
  EXPECT_EQ(load(4, 4), "4 | 4:dana:Room 2, first floor.");
  EXPECT_EQ(send(post("{unknown}")).substr(0, 13), "UnknownThread");

  auto stop = withCodes(threads_->createStopMonitoringMessage());
  stop->Threads().append().setThreadId(kSupport);
  EXPECT_EQ(send(stop), "ok");
}

// Every account takes part in conversations: one that the files name in
// none (the consultant, an anonymous client) becomes a thread user, by its
// display name, when it first needs one.
TEST_F(ZuDemoThreadsAreaTest, AUserTheFilesNameInNoConversationTakesPartAtTheFirstNeed) {
  const char* const kReaction = "{00000000-0000-0000-0037-000000000001}";
  // Takes two steps: the device's own thread user id, then the display name of that id. The two
  // fallback words tell which step failed when an expectation does not hold.
  auto writer = [this](const char* device) {
    auto own = withCodes(threads_->createObtainUserThreadMessage(), device);
    if (send(own) != "ok") return std::string("none");
    auto user = withCodes(threads_->createObtainUserInfoMessage(), device);
    user->setThreadUserId(own->ThreadUserId());
    return send(user) == "ok" ? user->UserDisplayName() : std::string("unknown");
  };
  // Registers on device-2 while the consultant signs in on device-1, so two users are active side
  // by side and each request's device code picks between them.
  auto anonymous = withCodes(connection_->ApplicationControlInterface()->createRegisterAnonymousUserMessage(), "device-2");
  ASSERT_EQ(send(anonymous), "ok");
  signIn("consultant", "consultant-password");
  for (const char* device : {"device-1", "device-2"}) {
    SCOPED_TRACE(device);
    // The posts come before any lookup of the writers, so posting itself is the first need that
    // makes them thread users. The device code doubles as the text.
    ASSERT_EQ(send(postOf(kReaction, device, device)), "ok");
  }
  EXPECT_EQ(writer("device-1"), "Cas Consultant");
  EXPECT_EQ(writer("device-2"), anonymous->UserCode()) << "a user without a display name goes by the user code";
  auto info = withCodes(threads_->createObtainThreadInfoMessage());
  info->setThreadId(kReaction);
  ASSERT_EQ(send(info), "ok");
  EXPECT_EQ(info->ThreadItemCount(), 3) << "the applicant's item and the two posts";
  // Asked for device-1 like the info above, so both replies must name the consultant's thread
  // user.
  auto own = withCodes(threads_->createObtainUserThreadMessage());
  ASSERT_EQ(send(own), "ok");
  EXPECT_EQ(info->ThreadUserId(), own->ThreadUserId()) << "the same thread user each time";
}

// The forms that start a conversation (ThreadCreate, ThreadCreateAnonymous)
// create their record by the rule "StartConversation": the server makes the
// thread first, its first item the form's text by the sender, and the record
// names it in the chat rules.
TEST_F(ZuDemoThreadsAreaTest, AFormThatStartsAConversationMakesItsThreadAndJoinsTheChatRules) {
  auto& records = *connection_->FolderDocumentObjectControlInterface();
  const char* const kAskForm = "{00000000-0000-0000-0034-000000000002}";
  auto start = [&](const char* name, const char* text) {
    auto message = withCodes(records.createCreateMessage());
    message->setFolderDocumentId(kAskForm);
    message->setRuleCode("StartConversation");
    for (const auto& [code, value] : {std::pair{"ThreadName", name}, std::pair{"ThreadText", text}}) {
      // An empty value is left out of the request instead of being sent empty, so start("Opening
      // hours", "") carries no ThreadText at all and meets the check for mandatory elements.
      if (!*value) continue;
      auto entry = message->DocumentPropertyValues().append();
      entry.setDocumentPropertyCode(code);
      entry.setDocumentPropertyValue(value);
    }
    return send(message);
  };
  // Collects the ThreadId of each record that the rule finds, in the reply's order. A failed query
  // gives an empty list, which the size checks then catch.
  auto threadIds = [&](const char* rule) {
    auto query = withCodes(records.createQueryByRuleMessage());
    query->setRuleCode(rule);
    std::vector<std::string> ids;
    if (send(query) != "ok") return ids;
    for (auto record : query->FolderDocumentObjects()) {
      for (auto value : record.DocumentPropertyValues()) {
        if (value.DocumentPropertyCode() == "ThreadId") ids.push_back(value.DocumentPropertyValue());
      }
    }
    return ids;
  };
  auto anonymous = withCodes(connection_->ApplicationControlInterface()->createRegisterAnonymousUserMessage());
  ASSERT_EQ(send(anonymous), "ok");
  EXPECT_EQ(start("Opening hours", ""), "MissingRequiredField: Element 'ThreadText' is mandatory");
  // Counting after the refusal proves that the missing text is found before a record is made: the
  // two from the demo data are still the only ones.
  ASSERT_EQ(threadIds("ClientVacatureReacties").size(), 2u) << "a refused start makes nothing";
  ASSERT_EQ(start("Opening hours", "When can I visit the desk?"), "ok");
  const auto ids = threadIds("ClientVacatureReacties");
  // The new record comes last, so ids.back() is the thread just started. The assertion also keeps
  // back() from being called on an empty list.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(threadIds("ConsulentVacatureReacties").back(), ids.back()) << "the consultants see it too";
  auto message = withCodes(threads_->createLoadItemsMessage());
  message->setThreadId(ids.back());
  // No item range is set, and the reply still holds the thread's one item.
  ASSERT_EQ(send(message), "ok");
  ASSERT_EQ(message->ThreadItemCount(), 1);
  auto item = *message->ThreadItems().begin();
  EXPECT_EQ((*(*item.Elements().begin()).Properties().begin()).DocumentPropertyValue(), "When can I visit the desk?");
  auto info = withCodes(threads_->createObtainThreadInfoMessage());
  info->setThreadId(ids.back());
  ASSERT_EQ(send(info), "ok");
  EXPECT_EQ(info->ThreadName(), "Opening hours");
  EXPECT_EQ(info->ThreadUserId(), item.ThreadItemCreateUserId()) << "written by the sender";
}

TEST_F(ZuDemoThreadsAreaTest, ThreadsByQueryAndByRule) {
  auto query = withCodes(threads_->createQueryThreadsMessage());
  // Written in capitals to show that the filter ignores case: it finds "Quiet corner". A "+" after
  // a name would mark a thread with child nodes.
  query->setFilterText("QUIET");
  ASSERT_EQ(send(query), "ok");
  std::string names;
  for (auto thread : query->Threads()) names += thread.ThreadName() + (thread.ThreadHasChildNodes() ? "+" : "") + ";";
  EXPECT_EQ(names, "Quiet corner;");

  // The about page's service desk button asks by its own rule and document.
  const char* const about = "{00000000-0000-0000-0027-000000000001}";
  const char* const serviceDesk = "{00000000-0000-0000-0028-000000000001}";
  // A null `record` means that the field is not set at all, and "null" in `found` stands for a
  // reply without a thread id. The rows vary one part at a time: the same rule finds nothing once
  // a record is added or the document is another one.
  struct Case {
    const char* rule;
    const char* document;
    const char* record;
    const char* found;
  } cases[] = {{"IncidentThread", kIncidentForm, nullptr, kSupport},
               {"IncidentThread", kIncidentForm, "{R1}", "null"},
               {"Other", kIncidentForm, nullptr, "null"},
               {"ServiceDesk", about, nullptr, serviceDesk},
               {"ServiceDesk", kIncidentForm, nullptr, "null"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + c.document + (c.record ? c.record : ""));
    auto byRule = withCodes(threads_->createObtainThreadByRuleMessage());
    byRule->setRuleCode(c.rule);
    byRule->setFolderDocumentId(c.document);
    if (c.record) byRule->setFolderDocumentObjectId(c.record);
    // Finding no thread is a normal answer, so the outcome is "ok" in the rows without a match as
    // well.
    ASSERT_EQ(send(byRule), "ok");
    EXPECT_EQ(byRule->isNullThreadId() ? "null" : byRule->ThreadId(), c.found);
  }
}

TEST_F(ZuDemoThreadsAreaTest, TheControlPathWritesAsAnotherUserAndPicturesAreServed) {
  httplib::Client control("http://" + demo_.server().address());
  // The server answers control requests with 403 unless they carry this header with the value 1,
  // besides coming from loopback with a loopback Host.
  control.set_default_headers({{ZuDevServer::kControlHeader, "1"}});
  // The query names the thread and the author, and the body is the item's text. No device or
  // sign-in is involved, which is how an item by kSam can appear.
  auto added = control.Post(std::string("/control/thread-item?thread=") + kSupport + "&user=" + kSam,
                            "Are you still there?", "text/plain");
  // The result converts to false when no HTTP response came back, so this must hold before the
  // status and body are read.
  ASSERT_TRUE(added);
  EXPECT_EQ(added->status, 200);
  EXPECT_EQ(added->body, "4\n");
  EXPECT_EQ(load(4, 4), "4 | 4:sam:Are you still there?");
  // The author must be a known thread user: "nobody" gets a 400.
  auto refused = control.Post(std::string("/control/thread-item?thread=") + kSupport + "&user=nobody", "x",
                              "text/plain");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);

  // %7B and %7D are the braces of kSam's id, encoded for the URL. Unlike the control path, the
  // service does not ask for the control header.
  auto picture = control.Get("/scripts/kawebconnector.dll/~services/Documents?UserPictureId=%7B"
                             "00000000-0000-0000-0011-000000000002%7D&ImageType=Jpg&ImageWidth=150&ImageHeight=150");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  // The query asks for Jpg, yet the reply is a PNG, known by the first four bytes of its
  // signature. The hex escape ends before the P, which is no hex digit.
  EXPECT_EQ(picture->body.substr(0, 4), "\x89PNG") << "a PNG";
}

}  // namespace
