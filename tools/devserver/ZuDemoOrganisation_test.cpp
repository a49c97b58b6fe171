// The real client (generated messages over libcurl, on the main loop) against
// the demo organisation on loopback, encrypted with the connection key.
#include "devserver/ZuDemoOrganisation.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "platform/foundation/NSRunLoop.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

const char* const kKey = "demo key";
const char* const kDevice = "device-1";
const char* const kRoot = "{00000000-0000-0000-0000-000000000001}";
const char* const kNews = "{00000000-0000-0000-0000-000000000002}";

class ZuDemoOrganisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    connection_ =
        QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Services", kKey);
  }

  std::string send(const std::shared_ptr<ZuMessage>& message, const char* transaction = "T") {
    return ZuTestOutcome::of(env_, message, transaction);
  }

  template <typename Message>
  std::shared_ptr<Message> withCodes(std::shared_ptr<Message> message, const char* device = kDevice) {
    message->setApplicationCode("Demo");
    message->setDeviceCode(device);
    return message;
  }

  std::shared_ptr<ApplicationControl_ActivateUserMessage> activate(const char* user, const char* password) {
    auto message = withCodes(connection_->ApplicationControlInterface()->createActivateUserMessage());
    message->setDeviceModelName("iPhone");
    message->setDevicePushNotificationToken("zuw:token");
    message->setUserCode(user);
    message->setUserPassword(password);
    return message;
  }

  std::shared_ptr<FolderDocumentControl_QueryDocumentsMessage> queryDocuments(const std::string& folder) {
    auto message = withCodes(connection_->FolderDocumentControlInterface()->createQueryDocumentsMessage());
    message->FilterFolders().append().setFolderId(folder);
    return message;
  }

  static std::string codesOf(FolderDocumentControl_QueryDocumentsMessage& reply) {
    std::string codes;
    for (auto document : reply.FolderDocuments()) codes += document.DocumentCode() + " ";
    return codes;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO, kKey};
  std::shared_ptr<QuorvelConnection> connection_;
};

TEST_F(ZuDemoOrganisationTest, SignsInFetchesProfileAndGatewaysAndTakesEventBatches) {
  auto& application = *connection_->ApplicationControlInterface();

  auto anonymous = withCodes(application.createRegisterAnonymousUserMessage());
  anonymous->setDevicePushNotificationToken("zuw:token");
  ASSERT_EQ(send(anonymous, "logonAnonymous"), "ok");
  EXPECT_EQ(anonymous->UserCode().rfind("anonymous-", 0), 0u) << anonymous->UserCode();
  EXPECT_EQ(demo_.device(kDevice)->userCode, anonymous->UserCode());

  auto wrong = activate("demo", "not-the-password");
  EXPECT_EQ(send(wrong), "InvalidPassword: The password is not right for user 'demo'");
  EXPECT_EQ(demo_.device(kDevice)->userCode, anonymous->UserCode()) << "a refused logon changes no link";
  auto right = activate("demo", "demo-password");
  ASSERT_EQ(send(right, "logonWithAccount"), "ok");
  EXPECT_FALSE(right->UserForcePasswordReset());
  EXPECT_EQ(demo_.device(kDevice)->userCode, "demo");
  auto newcomer = activate("newcomer", "change-me");
  ASSERT_EQ(send(newcomer), "ok");
  EXPECT_TRUE(newcomer->UserForcePasswordReset());

  auto profile = withCodes(application.createObtainProfileMessage());
  ASSERT_EQ(send(profile), "ok");
  std::string modules;
  for (auto module : profile->Modules()) modules += module.ModuleCode() + " ";
  EXPECT_EQ(modules, "Lokari.App Device ");
  demo_.setProfile(
      "<Class Name=\"Profile\"><ClassList Name=\"Modules\"><Class Name=\"Modules\">"
      "<Attribute Name=\"ModuleCode\">Changed</Attribute></Class></ClassList></Class>");
  ASSERT_EQ(send(profile = withCodes(application.createObtainProfileMessage())), "ok");
  ASSERT_EQ(profile->Modules().count(), 1u);
  EXPECT_EQ((*profile->Modules().begin()).ModuleCode(), "Changed");

  auto gateways = application.createObtainGatewaysMessage();
  gateways->setApplicationCode("Demo");
  ASSERT_EQ(send(gateways), "ok");
  ASSERT_EQ(gateways->Gateways().count(), 1u);
  EXPECT_EQ((*gateways->Gateways().begin()).ProcessingAreaHostName(), demo_.server().address())
      << "an empty host name is the server's own address";

  std::string batchId =
      demo_.addEventBatch(kDevice, {{"Lokari.App", "NewDocument", "WELCOME"}, {"Device", "Ping", {}}});
  demo_.addEventBatch("another-device", {{"Lokari.App", "NewDocument", "OTHER"}});
  auto events = withCodes(application.createObtainEventDataMessage());
  ASSERT_EQ(send(events), "ok");
  ASSERT_EQ(events->EventBatches().count(), 1u) << "only this device's batches";
  auto batch = *events->EventBatches().begin();
  EXPECT_EQ(batch.EventBatchId(), batchId);
  std::string seen;
  for (auto event : batch.Events()) {
    seen += event.ModuleCode() + "/" + event.EventCode() + "/" +
            (event.isNullEventData() ? "null" : event.EventData()) + " ";
  }
  EXPECT_EQ(seen, "Lokari.App/NewDocument/WELCOME Device/Ping/null ");

  auto clear = withCodes(application.createClearEventBatchMessage());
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
  auto unlink = withCodes(application.createUnlinkDeviceMessage());
  unlink->setUserCode("newcomer");
  ASSERT_EQ(send(unlink), "ok");
  EXPECT_EQ(demo_.device(kDevice)->userCode, std::nullopt);
  auto link = withCodes(application.createLinkDeviceMessage());
  link->setUserCode("demo");
  link->setDevicePushNotificationToken("zuw:new");
  ASSERT_EQ(send(link), "ok");
  EXPECT_EQ(demo_.device(kDevice)->userCode, "demo");
  EXPECT_EQ(demo_.device(kDevice)->pushToken, "zuw:new");

  std::vector<std::string> received;
  for (const auto& request : demo_.received()) {
    if (request.operation == "ActivateUser") received.push_back(request.message->attribute("UserPassword")->value());
  }
  EXPECT_EQ(received, (std::vector<std::string>{"(hidden)", "(hidden)", "(hidden)"}))
      << "passwords are never kept as received";
}

TEST_F(ZuDemoOrganisationTest, ReadsTheFolderTreeAndLoadsADocument) {
  ASSERT_EQ(send(activate("demo", "demo-password")), "ok");
  auto& folders = *connection_->FolderDocumentControlInterface();

  auto root = withCodes(folders.createGetRootMessage());
  ASSERT_EQ(send(root), "ok");
  EXPECT_EQ(root->FolderId(), kRoot);

  auto tree = withCodes(folders.createQueryFoldersMessage());
  tree->setFilterFolderRecursionDepth(1);
  tree->FilterFolders().append().setFolderId(kRoot);
  ASSERT_EQ(send(tree), "ok");
  ASSERT_EQ(tree->Folders().count(), 1u);
  auto top = *tree->Folders().begin();
  EXPECT_EQ(top.FolderName(), "Root");
  std::string children;
  for (auto folder : top.Folders()) {
    children += folder.FolderName() + ":" + std::to_string(folder.FolderDocumentCount()) + "/" +
                std::to_string(folder.FolderDocumentAggregatedCount()) + "/" +
                std::to_string(folder.Folders().count()) + " ";
  }
  EXPECT_EQ(children, "News:2/3/0 Forms:1/1/0 ") << "depth 1: the children, without grandchildren";

  auto everything = withCodes(folders.createQueryFoldersMessage());
  ASSERT_EQ(send(everything), "ok");
  auto news = *(*everything->Folders().begin()).Folders().begin();
  EXPECT_EQ((*news.Folders().begin()).FolderName(), "Archive") << "no filter, no depth: the whole tree";

  struct Case {
    const char* name;
    std::function<void(FolderDocumentControl_QueryDocumentsMessage&)> fill;
    const char* codes;
  };
  const Case cases[] = {
      {"one folder", [](auto&) {}, "WELCOME OPENING-HOURS "},
      {"one level below", [](auto& m) { m.setFilterFolderRecursionDepth(1); }, "WELCOME OPENING-HOURS LAST-YEAR "},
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
  auto query = queryDocuments(kNews);
  ASSERT_EQ(send(query), "ok");
  auto welcome = *query->FolderDocuments().begin();
  EXPECT_EQ(welcome.FolderId(), kNews);
  EXPECT_EQ(welcome.DocumentName(), "Welcome to the demo organisation");
  EXPECT_EQ(query->AvailableRowCount(), 2);

  auto byCode = withCodes(connection_->DocumentControlInterface()->createLoadDocumentsMessage());
  byCode->DocumentRequests().append().setDocumentCode("WELCOME");
  ASSERT_EQ(send(byCode, "LoadDocuments"), "ok");
  ASSERT_EQ(byCode->Documents().count(), 1u);
  EXPECT_EQ((*byCode->Documents().begin()).DocumentName(), "Welcome to the demo organisation");
  auto byFolderDocument = withCodes(connection_->DocumentControlInterface()->createLoadDocumentsMessage());
  byFolderDocument->FolderDocumentRequests().append().setFolderDocumentId(welcome.FolderDocumentId());
  ASSERT_EQ(send(byFolderDocument, "LoadFolderDocuments"), "ok");
  EXPECT_EQ((*byFolderDocument->Documents().begin()).DocumentCode(), "WELCOME");
}

TEST_F(ZuDemoOrganisationTest, UserAccounts) {
  auto& application = *connection_->ApplicationControlInterface();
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
  EXPECT_EQ(byAddress("nobody@example.org", ""), "null");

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
  modify->attribute("UserPasswordMD5")->setValue("00000000000000000000000000000000");
  ASSERT_EQ(send(modify), "ok");
  auto user = application.createObtainUserMessage();
  user->setApplicationCode("Demo");
  user->setUserCode("demo");
  ASSERT_EQ(send(user, "ObtainUser"), "ok");
  EXPECT_EQ(user->UserDisplayName(), "Dana D.");
  EXPECT_EQ(user->UserGivenName(), "Dana");
  EXPECT_FALSE(user->hasElement("UserPasswordMD5")) << "the password is not handed out";
  EXPECT_FALSE(user->hasElement("RootFolderId"));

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
  EXPECT_EQ(send(activate("demo", "demo-password")), "InvalidPassword: The password is not right for user 'demo'");
  EXPECT_EQ(send(activate("demo", "new-password")), "ok");

  auto reset = application.createResetUserPasswordMessage();
  reset->setApplicationCode("Demo");
  reset->setUserCode("nobody");
  reset->setUserPasswordMode(0);
  EXPECT_EQ(send(reset), "UnknownUser: There is no user 'nobody'");
}

TEST_F(ZuDemoOrganisationTest, TracesPositionsMessagesGeofencesAndOrganisations) {
  auto trace = withCodes(connection_->TraceControlInterface()->createLogMessage());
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
  std::string received;
  for (const auto& request : demo_.received()) received += request.operation + " ";
  EXPECT_EQ(received, "Log Log GetStatisticsConfig ");
  EXPECT_EQ(demo_.received()[0].message->list("Traces")->itemAt(0)->attribute("TraceText")->value(), "started");

  auto& messages = *connection_->MessageControlInterface();
  auto query = withCodes(messages.createQueryMessagesMessage());
  ASSERT_EQ(send(query), "ok");
  ASSERT_EQ(query->Messages().count(), 1u);
  auto remove = withCodes(messages.createDeleteMessageMessage());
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
  trigger = withCodes(connection_->GeofenceControlInterface()->createTriggerGeofenceMessage());
  trigger->setGeofenceCode("ELSEWHERE");
  EXPECT_EQ(send(trigger), "UnknownGeofence: There is no geofence 'ELSEWHERE'");

  auto& organisations = *connection_->OrganisationControlInterface();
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
}

TEST_F(ZuDemoOrganisationTest, BadRequestsGetTheServersFaults) {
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
  wrongKind->attribute("FilterFolders")->setValue("not a list");
  auto unknownOperation = connection_->ApplicationControlInterface()->createMessage("NoSuchOperation");
  auto noDevice = withCodes(connection_->FolderDocumentControlInterface()->createGetRootMessage(), "unknown-device");
  const Case cases[] = {
      {"unknown operation", unknownOperation,
       "DevServerNoReply: No reply for Tarvix.Application.Generic.ApplicationControl NoSuchOperation"},
      {"missing field", noUser, "MissingRequiredField: UserCode is required"},
      {"unknown user", activate("nobody", "demo-password"), "UnknownUser: There is no user 'nobody'"},
      {"wrong password", activate("demo", ""), "InvalidPassword: The password is not right for user 'demo'"},
      {"path characters", hostileFolder, "UnknownFolder: There is no folder '../../etc/passwd'"},
      {"1 MB text", hugeUser, "InvalidField: UserCode is too long"},
      {"a list sent as text", wrongKind, "ElementIsNoList: "},
      {"a device with no user", noDevice, "UnknownDevice: The device 'unknown-device' is linked to no user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string outcome = send(c.message);
    EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << outcome.substr(0, 200);
  }
  auto loads = withCodes(connection_->DocumentControlInterface()->createLoadDocumentsMessage());
  loads->DocumentRequests().append().setDocumentCode("NO-SUCH-DOCUMENT");
  EXPECT_EQ(send(loads), "UnknownDocument: There is no document 'NO-SUCH-DOCUMENT'");
  EXPECT_EQ(send(activate("demo", "demo-password")), "ok") << "still serving";
}

TEST_F(ZuDemoOrganisationTest, FailsHoldsAndReleasesOnRequest) {
  auto profile = [&] { return withCodes(connection_->ApplicationControlInterface()->createObtainProfileMessage()); };
  demo_.failNext("ObtainProfile", 2, ZuDevServer::Response::fault("KaUnknownArea", "Gateway", "No such area"));
  EXPECT_EQ(send(profile()), "KaUnknownArea: No such area");
  EXPECT_EQ(send(profile()), "KaUnknownArea: No such area");
  EXPECT_EQ(send(profile()), "ok") << "only the next two";

  auto loop = NSRunLoop::mainRunLoop();
  demo_.setOnHeld([loop] { loop->postTask([] {}); });
  demo_.holdReplies();
  std::string outcome;
  auto held = profile();
  held->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "T", nullptr, [&](const auto&, const auto&) { outcome = "ok"; },
      [&](const auto&, const ZuException& e) { outcome = e.name(); });
  env_.runUntil([&] { return demo_.heldCount() == 1; });
  env_.runUntilIdle();
  EXPECT_EQ(outcome, "");
  demo_.releaseReplies();
  env_.runUntil([&] { return !outcome.empty(); });
  EXPECT_EQ(outcome, "ok");
}

TEST_F(ZuDemoOrganisationTest, ControlPathsOnLoopback) {
  httplib::Client control("http://" + demo_.server().address());
  auto added =
      control.Post("/control/event-batch?device=device-1&module=Lokari.App&code=NewDocument", "WELCOME", "text/plain");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->status, 200);
  EXPECT_EQ(demo_.pendingEventBatchCount(kDevice), 1u);

  auto failed = control.Post("/control/fail?operation=ObtainEventData&fault=Busy&reason=Later", "", "text/plain");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 200);
  auto events = withCodes(connection_->ApplicationControlInterface()->createObtainEventDataMessage());
  EXPECT_EQ(send(events), "Busy: Later");
  ASSERT_EQ(send(events = withCodes(connection_->ApplicationControlInterface()->createObtainEventDataMessage())), "ok");
  EXPECT_EQ(events->EventBatches().count(), 1u);

  auto received = control.Get("/control/received");
  ASSERT_TRUE(received);
  EXPECT_NE(received->body.find("Tarvix.Application.Generic.ApplicationControl ObtainEventData"), std::string::npos)
      << received->body;
  auto bad = control.Post("/control/profile", "not xml", "text/plain");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
}

}  // namespace
