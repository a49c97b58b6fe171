/*
 * Drives a map library against a demo server owned by the fixture and checks what the library
 * sends, stores and reports as its log-on state changes. The fixture starts the server, then
 * builds a library with one shared handler registered, so outcomes can be read from three places:
 * the requests the server recorded, the text lines the handler collected, and the library's own
 * state and config. Replies arrive only while the task environment runs, so a test starts an
 * operation, waits for a condition and then asserts. Checks made straight after a call, without a
 * wait, pin down what must happen before that call returns.
 */
#include "library/MapLibraryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapEventDataProcessor.h"
#include "library/MapGeofence.h"
#include "library/MapGeofenceManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapLocation.h"
#include "library/MapLocationManager.h"
#include "library/MapNarrowcastManager.h"
#include "library/MapUser.h"
#include "library/MapUserProperty.h"
#include "platform/corelocation/CLLocationServices.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuPushService.h"
#include "platform/uikit/UIDevice.h"
#include "runtime/NSString.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// What the handlers hear, one line each.
class LibraryManagerHandler : public MapUpdateHandler {
 public:
  void onLogon() override { heard.push_back("logon"); }
  void onLogoff() override { heard.push_back("logoff"); }
  // The reason text is left out, so tests compare a whole line such as "error logonWithAccount"
  // followed by the exception name.
  void onErrorWithException(const std::string& transactionId, const ZuException& exception) override {
    heard.push_back("error " + transactionId + " " + exception.name());
  }
  // The exception name is appended only when there is one, so a line without a fourth word means
  // the registration went through.
  void onRegisteredUserPasswordException(const std::string& userCode, const std::string& password,
                                         const std::optional<ZuException>& exception) override {
    heard.push_back("registered " + userCode + " " + password + (exception ? " " + exception->name() : ""));
  }
  // A null user is recorded as "user none" instead of being dereferenced, and a user without a
  // code leaves the code empty.
  void onObtainedUser(const std::shared_ptr<MapUser>& user) override {
    heard.push_back(user ? "user " + user->userCode().value_or("") + " gender " + std::to_string(user->userGender())
                         : "user none");
  }
  // The time is dropped because it differs between runs. Absent data is written as "(none)", which
  // keeps it apart from an empty string, whose line would end in the slash.
  void onRemoteNotificationAtModuleCodeEventCodeEventData(std::chrono::system_clock::time_point,
                                                          const std::string& moduleCode, const std::string& eventCode,
                                                          const std::optional<std::string>& eventData) override {
    heard.push_back("event " + moduleCode + "/" + eventCode + "/" + eventData.value_or("(none)"));
  }
  // Keeps growing for the whole test and is shared by the libraries that makeLibrary builds, so
  // tests clear it before they compare the full list.
  std::vector<std::string> heard;
};

// GoogleTest builds a new fixture for each test, so recorded requests and handler lines never
// carry over from one test to the next.
class MapLibraryManagerTest : public ::testing::Test {
 protected:
  // A start that returns 0 is a fatal failure here, which makes GoogleTest skip the test body
  // rather than run it without a server.
  void SetUp() override { ASSERT_NE(demo_.start(), 0); }

  // Without a token the library has to make its own, which the first test relies on. The geofence
  // list is not part of the wait below, so a test that needs it must wait for it separately.
  std::shared_ptr<MapLibraryManager> makeLibrary(const std::optional<std::string>& token = std::nullopt) {
    auto library = MapLibraryManager::
        initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
            token, "Demo", demo_.server().address(), "Services", std::nullopt, true, {{"Lokari.App", "Device"}},
            MapAppConfig::defaultConfig());
    // Registered before the environment runs, so that reports from the replies of the start reach
    // the handler too.
    library->registerUpdateHandler(handler_);
    // The profile and the narrowcasts of the start are in.
    EXPECT_TRUE(env_.runUntil([&] {
      // Both are needed, because the two fetches are separate and either may finish last.
      return !library->config()->obtainProfileBusy() && library->narrowcastManager()->narrowcasts().has_value();
    }));
    return library;
  }

  // A condition that is never met fails the test but only leaves this helper, since a fatal
  // assertion returns from the function it stands in; the caller goes on with its next line.
  void waitUntil(const std::function<bool()>& condition) {
    ASSERT_TRUE(env_.runUntil(condition));
    // Lets work that is already due finish, so that follow-up steps behind the condition are done
    // before the caller asserts.
    env_.runUntilIdle();
  }

  // Waits for the answer of a check that goes out after everything sent so
  // far, so that a test can say that something was not sent.
  void roundTrip(MapLibraryManager& library) {
    // Captured by reference, so the function must not return before the callback has run; the wait
    // below sees to that.
    bool answered = false;
    library.checkUserEmailAddressOnCheckUserEmailAddress("demo@example.org",
                                                         [&](const auto&, const auto&) { answered = true; });
    waitUntil([&] { return answered; });
  }

  // The requests of one operation, each as "Field=value ..." in request order.
  std::vector<std::string> operations(const std::string& operation) const {
    // The result is built anew from the server's record on each call, so an index such as [1]
    // means the second request of that operation since the test began.
    std::vector<std::string> lines;
    for (const auto& request : demo_.received()) {
      if (request.operation != operation) continue;
      std::string line;
      for (const auto& element : request.message->elements()) {
        // The name is added for every element but a value only for attributes, so a list shows up
        // as its bare name, as "Properties" does in an ActivateUser request.
        line += (line.empty() ? "" : " ") + element->name();
        if (element->isAttribute()) {
          auto attribute = request.message->attribute(element->name());
          // A null attribute reads "null", which sets it apart from an empty one that ends at the
          // equals sign.
          line += "=" + (attribute->isNull() ? std::string("null") : std::string(attribute->value()));
        }
      }
      lines.push_back(line);
    }
    return lines;
  }

  // The requests of one operation of one interface, as received.
  std::vector<std::shared_ptr<ZuClass>> requests(const std::string& interfaceName,
                                                 const std::string& operation) const {
    // The interface name matches as a substring, so "LocationControl" also finds a longer name
    // that contains it, while the operation must match exactly.
    std::vector<std::shared_ptr<ZuClass>> found;
    for (const auto& request : demo_.received()) {
      if (request.operation == operation && request.interfaceName.find(interfaceName) != std::string::npos) {
        found.push_back(request.message);
      }
    }
    return found;
  }

  // Unfiltered and in the order received, so the positions of two different operations can be
  // compared.
  std::vector<std::string> operationNames() const {
    std::vector<std::string> names;
    for (const auto& request : demo_.received()) names.push_back(request.operation);
    return names;
  }

  // Members are built in this order and destroyed in reverse, so the environment exists before the
  // server and outlives both the server and the handler. Keep it first.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<LibraryManagerHandler> handler_ = std::make_shared<LibraryManagerHandler>();
};

// Turns a throw into a comparable name, with "none" when the call returns normally. Exceptions of
// other types pass through and fail the test.
std::string exceptionName(const auto& call) {
  try {
    call();
  } catch (const ZuException& e) {
    return e.name();
  }
  return "none";
}

TEST_F(MapLibraryManagerTest, ConstructionNeedsAnApplicationCodeAndMakesTheDeviceTokenOnce) {
  // The empty code is refused by a throw from the initialiser itself, so no library comes into
  // being.
  EXPECT_EQ(exceptionName([] { MapLibraryManager::initWithDeviceTokenApplicationCode(std::nullopt, ""); }),
            "InvalidApplicationCode");

  auto library = makeLibrary();
  auto token = library->config()->deviceToken().value_or("");
  // Stops here on a wrong length. The forty characters are the prefix "zuw:" plus 36 more, all of
  // them lower case.
  ASSERT_EQ(token.size(), 40u) << token;
  EXPECT_EQ(token.substr(0, 4), "zuw:");
  EXPECT_EQ(token, NSString::lowercaseString(token));
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("MapLibraryDeviceToken"), token);
  // The second library is built without a token as well; it must find the one stored in the user
  // defaults instead of making another.
  EXPECT_EQ(makeLibrary()->config()->deviceToken(), token) << "the next start keeps it";

  EXPECT_TRUE(std::holds_alternative<MapLibraryManager::ConnectionModule>(library->obtainModule("ServerConnection")));
  EXPECT_TRUE(std::holds_alternative<MapLibraryManager::NarrowcastModule>(library->obtainModule("NarrowcastManager")));
  // Module names are matched with regard to case, and a name that is not found gives the empty
  // alternative rather than an exception.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(library->obtainModule("serverconnection")));
}

// Walks one library from logged off to anonymous, to an account and back, so the indexes into the
// recorded requests depend on the steps before them.
TEST_F(MapLibraryManagerTest, LogonAndLogoffInEveryState) {
  auto library = makeLibrary("push-1");
  std::string device = library->deviceIdentifier().value_or("");

  library->logonAnonymous();
  waitUntil([&] { return library->state() == MapLibraryManager::kAnonymous; });
  EXPECT_EQ(operations("RegisterAnonymousUser")[0], "ApplicationCode=Demo DeviceCode=" + device +
                                                        " DeviceModelName=iPhone DeviceName=" + UIDevice::name() +
                                                        " DeviceType=0 DevicePushNotificationToken=push-1");
  EXPECT_EQ(library->state(), MapLibraryManager::kAnonymous);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(library->userCode().value_or("").rfind("anonymous-", 0), 0u);
  // The state is written to the user defaults as a number, with 1 for anonymous. Changing the
  // numbering would change the meaning of values already stored.
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("ZuMapLibraryState"), 1);
  // While anonymous, another anonymous log-on or a token log-on throws at once. The account log-on
  // further down is the one that is accepted from this state.
  EXPECT_EQ(exceptionName([&] { library->logonAnonymous(); }), "InvalidLibraryState");
  EXPECT_EQ(exceptionName([&] { library->logonWithToken("t"); }), "InvalidLibraryState");

  // An account logon while anonymous logs off first, quietly, then activates.
  handler_->heard.clear();
  std::vector<std::string> outcomes;
  library->logonWithAccountUserPasswordUserPropertiesOnLogon(
      "newcomer", "change-me",
      {MapUserProperty::userPropertyWithCodeValue("Team", "Blue"),
       MapUserProperty::userPropertyWithCodeValue("Empty", "")},
      [&](bool ok, bool reset, const MapLibraryManager::Failure& failure) {
        outcomes.push_back(std::string(ok ? "ok" : "failed") + (reset ? " reset" : "") + (failure ? " failure" : ""));
      });
  waitUntil([&] { return !outcomes.empty(); });
  // Compares first occurrences. A missing UnlinkDevice would give the end position, which is not
  // less than the other, so the check fails in that case too.
  auto names = operationNames();
  auto unlink = std::find(names.begin(), names.end(), "UnlinkDevice");
  auto activate = std::find(names.begin(), names.end(), "ActivateUser");
  EXPECT_LT(unlink, activate);
  // The server's record holds "(hidden)" in place of the password, and the property list appears
  // by name alone; its contents are counted below.
  EXPECT_NE(operations("ActivateUser")[0].find("UserCode=newcomer UserPassword=(hidden) Properties"), std::string::npos)
      << operations("ActivateUser")[0];
  for (const auto& request : demo_.received()) {
    if (request.operation == "ActivateUser") {
      EXPECT_EQ(request.message->list("Properties")->count(), 1u) << "the empty value is left out";
    }
  }
  // The two flags are separate: the log-on succeeded and the reset flag was set as well.
  EXPECT_EQ(outcomes, std::vector<std::string>{"ok reset"});
  EXPECT_EQ(handler_->heard, std::vector<std::string>{"logon"}) << "no onLogoff for the quiet log-off";
  EXPECT_EQ(library->state(), MapLibraryManager::kAccount);
  // The hash covers the application code, the device identifier and the password joined in that
  // order, so the same password gives another hash on another device. Changing the order would
  // invalidate hashes already stored.
  EXPECT_EQ(library->config()->hashedPassword(), NSString::calculateMD5Hash("Demo" + device + "change-me"));
  EXPECT_TRUE(library->isVerifiedPassword("change-me"));
  EXPECT_FALSE(library->isVerifiedPassword("other"));

  handler_->heard.clear();
  library->logoff();
  EXPECT_EQ(library->state(), MapLibraryManager::kLoggedOff) << "at once, before the server answers";
  waitUntil([&] { return !handler_->heard.empty(); });
  // Index 1, because index 0 is the quiet log-off of the anonymous user earlier in this test.
  EXPECT_EQ(operations("UnlinkDevice")[1], "ApplicationCode=Demo UserCode=newcomer DeviceCode=" + device);
  EXPECT_EQ(handler_->heard, std::vector<std::string>{"logoff"});
  // After the log-off even the right password no longer verifies, and the user code is gone, which
  // is why the next UnlinkDevice carries a null.
  EXPECT_FALSE(library->isVerifiedPassword("change-me"));
  EXPECT_FALSE(library->userCode());

  library->logoff();
  waitUntil([&] { return handler_->heard.size() == 2; });
  EXPECT_EQ(operations("UnlinkDevice")[2], "ApplicationCode=Demo UserCode=null DeviceCode=" + device)
      << "a log-off while logged off still tells the server";
}

// Tries a wrong password first with a completion and then through the handler, and ends with a
// good log-on to show that failures do not block a later attempt.
TEST_F(MapLibraryManagerTest, AFailedLogonLeavesTheStateAndReportsOnce) {
  auto library = makeLibrary();
  std::vector<std::string> outcomes;
  library->logonWithAccountUserPasswordOnLogon("demo", "wrong", [&](bool ok, bool, const auto& failure) {
    outcomes.push_back(std::string(ok ? "ok" : "failed") + " " + (failure ? failure->name() : ""));
  });
  waitUntil([&] { return !outcomes.empty(); });
  EXPECT_EQ(outcomes, std::vector<std::string>{"failed Tarvix.Application.ApplicationCustom.InvalidUserCodeOrPassword"});
  EXPECT_EQ(library->state(), MapLibraryManager::kLoggedOff);
  EXPECT_EQ(library->userCode(), "demo") << "the user code stays stored";

  library->logonWithAccountUserPassword("demo", "wrong");
  waitUntil([&] { return !handler_->heard.empty(); });
  // One line for two failed log-ons: the first failure went to its completion alone and must not
  // turn up here.
  EXPECT_EQ(handler_->heard, std::vector<std::string>{"error logonWithAccount Tarvix.Application.ApplicationCustom.InvalidUserCodeOrPassword"});

  library->logonWithAccountUserPassword("demo", "demo-password");
  waitUntil([&] { return library->state() == MapLibraryManager::kAccount; });
  EXPECT_EQ(library->state(), MapLibraryManager::kAccount);
  EXPECT_TRUE(library->isVerifiedPassword("demo-password")) << "the handler form stores the hash too";
}

TEST_F(MapLibraryManagerTest, AccountOperationsCheckBeforeTheySend) {
  auto library = makeLibrary();
  std::vector<std::string> outcomes;
  // No user has logged on, so there is no stored code to check. The state handed to the callback
  // is then 3, together with a failure that gives the cause.
  library->checkUserCodeWithOnCheckUserCode([&](std::int32_t state, const auto& failure) {
    outcomes.push_back(std::to_string(state) + " " + (failure ? failure->name() : ""));
  });
  library->resetUserPasswordWithEmailAddressUserCodeOnResetUserPassword(
      std::nullopt, std::nullopt, [&](bool ok, const auto& failure) {
        outcomes.push_back(std::string(ok ? "ok " : "failed ") + (failure ? failure->name() : ""));
      });
  // Nothing has been waited for, so both callbacks must have run before their calls returned. The
  // round trip after this proves that no request left.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"3 UserCodeIsMandatory", "failed MissingRequiredProperty"}));
  roundTrip(*library);
  EXPECT_TRUE(operations("CheckUserCode").empty());
  EXPECT_TRUE(operations("ResetUserPassword").empty());

  outcomes.clear();
  library->resetUserPasswordWithEmailAddressOnResetUserPassword("nobody@example.org", [&](bool, const auto& failure) {
    outcomes.push_back(failure ? failure->name() + ": " + failure->reason() : "none");
  });
  library->resetUserPasswordWithEmailAddressUserCodeOnResetUserPassword(
      "demo@example.org", "newcomer", [&](bool ok, const auto&) { outcomes.push_back(ok ? "reset" : "failed"); });
  waitUntil([&] { return outcomes.size() == 2; });
  // The two answers may come in either order, so they are sorted before the comparison.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<std::string>{"EmailDoesntExist: A user with the email "
                                                "'nobody@example.org' doesn't exist",
                                                "reset"}));
  // Exactly one request is expected from two calls: the unknown address fails without reaching
  // this operation, and the other sends the user code and no email address.
  EXPECT_EQ(operations("ResetUserPassword"),
            std::vector<std::string>{"ApplicationCode=Demo UserCode=newcomer UserPasswordMode=0"});

  library->obtainUserWithUserCode("newcomer");
  waitUntil([&] { return !handler_->heard.empty(); });
  EXPECT_EQ(handler_->heard.back(), "user newcomer gender 1") << "no gender in the reply reads as 1";

  // The completion forms send the same request.
  std::vector<std::string> fetched;
  library->obtainUserWithUserCodeOnObtainedUser("newcomer", [&](const auto& user, const auto& failure) {
    fetched.push_back(user && !failure ? "user " + user->userCode().value_or("") : "failed");
  });
  library->obtainUserDisplayNameWithUserCodeOnObtainedUserDisplayName(
      "newcomer", [&](const std::string&, const auto& failure) { fetched.push_back(failure ? "failed" : "name"); });
  waitUntil([&] { return fetched.size() == 2; });
  std::sort(fetched.begin(), fetched.end());
  EXPECT_EQ(fetched, (std::vector<std::string>{"name", "user newcomer"}));
  // Three calls, three equal requests: the handler form, the completion form and the display name
  // form all send ObtainUser, with no caching between them.
  EXPECT_EQ(operations("ObtainUser"), std::vector<std::string>(3, "ApplicationCode=Demo UserCode=newcomer"));
}

// The server's state is handed on as it stands; a state that is no number
// (which would read as 0, "log off") is a failed check that says why.
TEST_F(MapLibraryManagerTest, TheUserCodeStateIsHandedOnOnlyWhenItIsANumber) {
  auto library = makeLibrary();
  library->logonWithAccountUserPassword("demo", "demo-password");
  waitUntil([&] { return library->state() == MapLibraryManager::kAccount; });
  // "1x" guards against a parser that stops at the first bad character and would accept 1.
  // 99999999999 consists of digits but exceeds the 32-bit maximum of 2147483647, so it must be
  // refused and not wrapped. Refused values are reported as state 3, the same number a missing
  // user code gives.
  const struct {
    const char* state;
    const char* heard;
  } cases[] = {
      {"0", "0 none"},
      {"2", "2 none"},
      {"abc", "3 InvalidReply: The server's UserCodeState \"abc\" is not a number"},
      {"1x", "3 InvalidReply: The server's UserCodeState \"1x\" is not a number"},
      {"99999999999", "3 InvalidReply: The server's UserCodeState \"99999999999\" is not a number"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.state);
    demo_.setUserCodeState("demo", row.state);
    // Fresh for each row, so the wait cannot be satisfied by the answer of the row before.
    std::string heard;
    library->checkUserCodeWithOnCheckUserCode([&](std::int32_t state, const auto& failure) {
      heard = std::to_string(state) + " " + (failure ? failure->name() + ": " + failure->reason() : "none");
    });
    waitUntil([&] { return !heard.empty(); });
    EXPECT_EQ(heard, row.heard);
  }
}

TEST_F(MapLibraryManagerTest, RegistrationSendsTheDefaultPasswordAndIsRefusedWithAnAccount) {
  auto library = makeLibrary();
  library->registerUserWithEmailAddressFirstNameLastName("new@example.org", "Nora", std::nullopt);
  waitUntil([&] { return !handler_->heard.empty(); });
  // Picked by name: a request of the start (the gateway list, which nothing
  // waits for) travels side by side and may arrive after it.
  std::shared_ptr<ZuClass> request;
  for (const auto& received : demo_.received()) {
    if (received.operation == "RegisterUser") request = received.message;
  }
  // Ends the test before the null pointer would be used if no such request was received.
  ASSERT_TRUE(request);
  EXPECT_EQ(request->attribute("UserCode")->value(), "52719364");
  EXPECT_EQ(request->attribute("UserGivenName")->value(), "Nora");
  // The last name was not given, so the element must be absent altogether, not present and empty.
  EXPECT_FALSE(request->hasElement("UserDisplayName")) << "only with both names";
  ASSERT_FALSE(handler_->heard.empty());
  EXPECT_EQ(handler_->heard.back().substr(0, 11), "registered ");
  // The leading space makes this match the start of a word after "registered", which may be either
  // the user code or the password.
  EXPECT_NE(handler_->heard.back().find(" 52719364"), std::string::npos) << handler_->heard.back();

  library->logonWithAccountUserPassword("demo", "demo-password");
  waitUntil([&] { return library->state() == MapLibraryManager::kAccount; });
  // The refusal is thrown by the call itself, so it needs no handler line and no wait.
  EXPECT_EQ(exceptionName([&] { library->registerUserWithEmailAddressFirstNameLastName("x@example.org", "X", "Y"); }),
            "InvalidLibraryState");
}

TEST_F(MapLibraryManagerTest, APushFetchesTheBatchesHandsEveryEventOnAndClearsThem) {
  auto library = makeLibrary();
  auto push = ZuPushService::current();
  // Closes the loop for the test: adding a batch makes the server call its push hook, the hook
  // delivers a notification with the batch id, and the library then fetches the events.
  push->onRemoteNotification = [&](const ZuValue::Dictionary& payload) { library->processRemoteNotification(payload); };
  std::string device = library->deviceIdentifier().value_or("");
  demo_.setOnPush([push](const std::string&, const std::string& id) {
    push->deliverRemoteNotification({{"EventBatchId", id}});
  });

  demo_.addEventBatch(device, {{"Lokari.App", "NewDocument", "DOC-1"}});
  // Lets the push reach the library before the round trip starts; otherwise the round trip could
  // finish first and prove nothing.
  env_.runUntilIdle();
  roundTrip(*library);
  EXPECT_TRUE(operations("ObtainEventData").empty()) << "a push while logged off does nothing";
  EXPECT_TRUE(library->eventDataProcessor()->eventBatches().empty());

  library->logonWithAccountUserPassword("demo", "demo-password");
  waitUntil([&] { return library->state() == MapLibraryManager::kAccount; });
  // Clears the log-on line, so that what follows holds events alone.
  handler_->heard.clear();
  demo_.addEventBatch(device, {{"Lokari.App", "NewDocument", std::nullopt}});
  // Waits for the clearing as well as the events, because the handler hears an event before the
  // server has necessarily recorded that its batch was cleared.
  waitUntil([&] { return handler_->heard.size() >= 2 && operations("ClearEventBatch").size() >= 2; });
  // The first batch was ignored while logged off but stayed on the server. One push now brings in
  // both, the older one first.
  EXPECT_EQ(handler_->heard,
            (std::vector<std::string>{"event Lokari.App/NewDocument/DOC-1", "event Lokari.App/NewDocument/(none)"}));
  EXPECT_EQ(demo_.pendingEventBatchCount(device), 0u);
  EXPECT_EQ(library->eventDataProcessor()->eventBatches().size(), 1u);

  // A return to the foreground fetches too.
  demo_.setOnPush(nullptr);
  demo_.addEventBatch(device, {{"Lokari.App", "Changed", std::nullopt}});
  library->applicationWillEnterForeground();
  waitUntil([&] { return handler_->heard.size() >= 3; });
  EXPECT_EQ(handler_->heard.back(), "event Lokari.App/Changed/(none)");
}

TEST_F(MapLibraryManagerTest, AnEventCompletionIsCalledExactlyOnce) {
  auto library = makeLibrary();
  std::vector<std::string> outcomes;
  // Makes a completion that writes its label and either the failure name or "done", so one list
  // shows both how often and in what order completions ran.
  auto record = [&](const char* label) {
    return [&outcomes, label](const MapLibraryManager::Failure& failure) {
      outcomes.push_back(std::string(label) + " " + (failure ? failure->name() : "done"));
    };
  };
  library->processEventDataWithOnFinishedProcessingEventData(record("off"));
  // While logged off the completion is still called, with a failure and before the call returns,
  // so a caller waiting on it is never left hanging.
  EXPECT_EQ(outcomes, std::vector<std::string>{"off InvalidLibraryState"});

  library->logonAnonymous();
  waitUntil([&] { return library->state() == MapLibraryManager::kAnonymous; });
  outcomes.clear();
  library->processEventDataWithOnFinishedProcessingEventData(record("first"));
  library->processEventDataWithOnFinishedProcessingEventData(record("second"));
  // Starting a second run ends the first at once with a failure. The first must not be called
  // again when the reply comes, which the final list of two entries shows.
  EXPECT_EQ(outcomes, std::vector<std::string>{"first ProcessingReplaced"});
  waitUntil([&] { return outcomes.size() == 2; });
  EXPECT_EQ(outcomes, (std::vector<std::string>{"first ProcessingReplaced", "second done"}));
}

TEST_F(MapLibraryManagerTest, FeatureChecksReadTheStoredDeviceModule) {
  // Must be set before the library is built, because the profile is fetched during the start.
  // Function state 0 counts as on and 1 as off: the inbox is on but requires a log-on, the draft
  // folder is off, and the outbox is not mentioned.
  demo_.setProfile(
      "<Class Name=\"Profile\"><ClassList Name=\"Modules\"><Class Name=\"Modules\">"
      "<Attribute Name=\"ModuleCode\">Device</Attribute><Attribute Name=\"ModuleState\">0</Attribute>"
      "<ClassList Name=\"Functions\">"
      "<Class Name=\"Functions\"><Attribute Name=\"FunctionCode\">InboxFolderVisible</Attribute>"
      "<Attribute Name=\"FunctionState\">0</Attribute><ClassList Name=\"Properties\"><Class Name=\"Properties\">"
      "<Attribute Name=\"PropertyCode\">LoginRequired</Attribute><Attribute Name=\"PropertyValue\">true</Attribute>"
      "</Class></ClassList></Class>"
      "<Class Name=\"Functions\"><Attribute Name=\"FunctionCode\">DraftFolderVisible</Attribute>"
      "<Attribute Name=\"FunctionState\">1</Attribute></Class>"
      "</ClassList></Class></ClassList></Class>");
  auto library = makeLibrary();
  // Finds the module "Device" by a lower-case name, so this lookup ignores case, unlike
  // obtainModule.
  ASSERT_TRUE(library->obtainProfileModuleWithModuleCode("device"));
  EXPECT_FALSE(library->isInboxEnabled()) << "login required";
  EXPECT_FALSE(library->isDraftEnabled()) << "function switched off";

  library->logonWithAccountUserPassword("demo", "demo-password");
  waitUntil([&] { return library->state() == MapLibraryManager::kAccount; });
  // The profile still says the same; the log-on alone meets the LoginRequired property.
  EXPECT_TRUE(library->isInboxEnabled());
  // A function missing from the profile counts as disabled, even with an account logged on.
  EXPECT_FALSE(library->isOutboxEnabled());
}

TEST_F(MapLibraryManagerTest, PushTokenAndTracesWaitForALogon) {
  auto library = makeLibrary("push-1");
  // The token is dropped, not queued, so the same call has to be made again after the log-on.
  library->updatePushNotificationToken("push-2");
  library->logTraceWithCodeSourceTextType("C", "App", "while logged off", 1);
  roundTrip(*library);
  EXPECT_TRUE(operations("LinkDevice").empty());
  EXPECT_EQ(library->config()->deviceToken(), "push-1") << "not kept while logged off";

  library->logonWithAccountUserPassword("demo", "demo-password");
  waitUntil([&] { return library->state() == MapLibraryManager::kAccount; });
  library->updatePushNotificationToken("push-2");
  library->updatePushNotificationToken("push-2");
  // Requests travel side by side, so a check's answer may come before them:
  // wait for the link itself, then the round trip shows that no second one left.
  waitUntil([&] {
    auto device = demo_.device(library->deviceIdentifier().value_or(""));
    return device && device->pushToken == "push-2";
  });
  roundTrip(*library);
  EXPECT_EQ(operations("LinkDevice").size(), 1u) << "the same token again sends nothing";

  library->applicationDidBecomeActive();
  library->applicationDidBecomeActive();
  // The date is set once a touch has succeeded. Waiting for it as well as for both requests makes
  // sure the third activation finds it in place.
  waitUntil([&] {
    return operations("TouchDevice").size() == 2 && library->config()->lastTouchDeviceDate().has_value();
  });
  library->applicationDidBecomeActive();
  roundTrip(*library);
  EXPECT_EQ(operations("TouchDevice").size(), 2u) << "the first two went out before either succeeded; then none";
}

TEST_F(MapLibraryManagerTest, PositionsFollowTheLogonStateAndGoWithTheLogs) {
  auto services = CLLocationServices::current();
  // Permission is given before the library exists, so being logged off is the one reason left for
  // the first position to be ignored.
  services->setAuthorizationStatus(CLAuthorizationStatus::AuthorizedAlways);
  auto library = makeLibrary();
  auto at = [&](double latitude) {
    services->deliverLocation(
        {.latitude = latitude, .longitude = 5.0, .horizontalAccuracy = 10, .verticalAccuracy = 10});
  };
  at(52.0);
  EXPECT_FALSE(library->currentLocation()) << "no updates while logged off";

  library->logonWithAccountUserPassword("demo", "demo-password");
  waitUntil([&] { return library->state() == MapLibraryManager::kAccount; });
  EXPECT_TRUE(library->config()->updateLocationActive());
  library->config()->setMode("F");
  at(52.0);
  ASSERT_TRUE(library->currentLocation());
  EXPECT_DOUBLE_EQ(library->currentLocation()->latitude(), 52.0);
  ASSERT_TRUE(library->currentMapLocation());
  EXPECT_DOUBLE_EQ(library->currentMapLocation()->coordinate()->latitude(), 52.0);
  // The first position sends the logs at once; the next one waits for the
  // communication threshold, or for uploadLogs.
  waitUntil([&] { return requests("LocationControl", "Log").size() == 1 && !library->locationManager()->uploadInProgress(); });
  env_.fastForwardBy(std::chrono::seconds(301));
  at(52.01);
  env_.runUntilIdle();
  EXPECT_EQ(requests("LocationControl", "Log").size(), 1u);
  library->uploadLogs();
  waitUntil([&] { return requests("LocationControl", "Log").size() == 2; });
  auto positions = requests("LocationControl", "Log")[1]->list("Locations");
  // One position, not two: what went out with the first upload is not sent again.
  ASSERT_EQ(positions->count(), 1u);
  // The latitude travels as text, so it is compared with a small tolerance instead of exactly.
  EXPECT_NEAR(std::stod(std::string(positions->itemAt(0)->attribute("LocationLatitude")->value())), 52.01, 1e-4);

  // The log-off stops the updates and deletes what is stored.
  env_.fastForwardBy(std::chrono::seconds(301));
  // Stores one more position, which gives the log-off something to delete. The checks that follow
  // do not wait, so stopping and deleting must happen inside the logoff call.
  at(52.02);
  library->logoff();
  EXPECT_FALSE(library->config()->updateLocationActive());
  // A folder that cannot be listed counts as empty here.
  auto stored = library->locationManager()->locationStore().contentsOfFolder().value_or(std::vector<std::string>());
  EXPECT_TRUE(stored.empty()) << stored.size();
  env_.fastForwardBy(std::chrono::seconds(301));
  at(52.03);
  // The position at 52.03 came after the log-off and must be ignored, so the last one known stays
  // 52.02.
  EXPECT_FLOAT_EQ(static_cast<float>(library->currentLocation()->latitude()), 52.02f);
}

TEST_F(MapLibraryManagerTest, ActivationStartsUpdatesUnlessTheLocationTypeKeepsThemOff) {
  auto services = CLLocationServices::current();
  services->setAuthorizationStatus(CLAuthorizationStatus::AuthorizedWhenInUse);
  auto options = MapAppConfig::defaultConfig();
  options->setAutoStartLocationManager(false);
  // Built directly because makeLibrary always uses the default options. The handler is therefore
  // not registered, and the replies of the start are not waited for.
  auto library = MapLibraryManager::
      initWithDeviceTokenApplicationCodeServerConnectionApplicationCodeEncryptionKeyDefaultProfileRequiredModuleCodesAppConfig(
          std::nullopt, "Demo", demo_.server().address(), "Services", std::nullopt, true, {{"Lokari.App", "Device"}},
          options);
  EXPECT_TRUE(library->shouldStartLocationUpdates()) << "permitted when in use";
  library->logonAnonymous();
  waitUntil([&] { return library->state() == MapLibraryManager::kAnonymous; });
  EXPECT_TRUE(library->config()->updateLocationActive());
  // Adding both counters catches a request of either kind with a single check.
  EXPECT_EQ(services->alwaysAuthorizationRequests() + services->whenInUseAuthorizationRequests(), 0)
      << "without the option nobody is asked";

  // Stopped by hand first, so that each activation has to decide anew: with location type 2
  // updates stay off, and with type 0 they start again.
  library->locationManager()->stopUpdatingLocation();
  library->config()->setLocationType(2);
  library->applicationDidBecomeActive();
  EXPECT_FALSE(library->config()->updateLocationActive());
  library->config()->setLocationType(0);
  library->applicationWillEnterForeground();
  EXPECT_TRUE(library->config()->updateLocationActive());
  EXPECT_EQ(library->locationManager()->locationState(), MapLocationManager::kPreMovement)
      << "an Unknown device starts confirming movement";

  services->setAuthorizationStatus(CLAuthorizationStatus::Denied);
  EXPECT_FALSE(library->shouldStartLocationUpdates());
  // The reset is checked only for leaving the value 5, so the default itself is not fixed by this
  // test.
  library->setLocationUpdateInterval(5);
  EXPECT_EQ(library->getLocationUpdateInterval(), 5);
  library->resetLocationUpdateInterval();
  EXPECT_NE(library->getLocationUpdateInterval(), 5);
}

TEST_F(MapLibraryManagerTest, GeofencesUpdatedFetchesTheGeofencesAgain) {
  auto library = makeLibrary();
  // makeLibrary does not wait for the geofences, so the first list may still be on its way.
  waitUntil([&] { return !library->geofenceManager()->obtainingGeofences(); });
  ASSERT_EQ(library->getGeofences().size(), 1u);
  EXPECT_TRUE(library->getGeofenceWithCode("OFFICE"));
  // Event data is refused while logged off, so an anonymous log-on has to come first.
  library->logonAnonymous();
  waitUntil([&] { return library->state() == MapLibraryManager::kAnonymous; });

  demo_.setGeofences(R"(<Class Name="Geofences"><ClassList Name="Geofences"><Class Name="Geofences">
    <Attribute Name="GeofenceCode">HOME</Attribute><Attribute Name="GeofenceType">0</Attribute>
    <Attribute Name="GeofenceCenterLatitude">52.0</Attribute><Attribute Name="GeofenceCenterLongitude">5.0</Attribute>
    <Attribute Name="GeofenceCenterDistance">100</Attribute></Class></ClassList></Class>)");
  // The new list is in place before the event is added, so the fetch that the event sets off
  // cannot return the old one. No push hook is set in this test, so the events are fetched by hand
  // below.
  demo_.addEventBatch(library->deviceIdentifier().value_or(""), {{"GeographicGeofence", "GeofencesUpdated", std::nullopt}});
  // A null completion is allowed; the test watches the geofences instead.
  library->processEventDataWithOnFinishedProcessingEventData(nullptr);
  waitUntil([&] { return library->getGeofenceWithCode("HOME") != nullptr; });
  // Adding to the old list would give two entries, OFFICE and HOME.
  EXPECT_EQ(library->getGeofences().size(), 1u) << "the new list replaces the old";
  // The library acts on this event itself and still passes it to the handler.
  EXPECT_EQ(handler_->heard.back(), "event GeographicGeofence/GeofencesUpdated/(none)");
  EXPECT_EQ(library->getGeofenceTriggerCooldown(), library->config()->geofenceTriggerCooldown());
}

}  // namespace
