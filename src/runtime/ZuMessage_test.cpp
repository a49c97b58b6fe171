/*
 * Drives whole transactions against a fake HTTP client and a clock that moves only when the test
 * says so, then compares what was reported and what was posted. An Outcomes object turns each
 * report into one line of text, so a single comparison checks number, order, channel and wording.
 * A reply has to be queued before the send it answers, and it is heard only once the environment
 * runs; a send without one stays open until it times out. Refusals and failures to start need no
 * run, since they are reported during the send.
 */
#include "runtime/ZuMessage.h"

#include <gtest/gtest.h>

#include <any>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSURLSession.h"
#include "platform/foundation/NSUserDefaults.h"
#include "runtime/ZuBlowfish.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuConnection.h"
#include "runtime/ZuInterface.h"
#include "runtime/ZuWireFrame.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuFixedRandom.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestFailure.h"
#include "testing/ZuTestHome.h"

namespace {

using Reply = ZuFakeHttpClient::Reply;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Copies exactly the characters of the text, without a terminating zero, so sizes in the tests are
// those of the visible text.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Once read into a message this leaves one child, which childrenOf writes as "DocumentCode=D1";
// the expected lines below rest on that.
const char* const kReply =
    "<KaReply><Xml><Message Name=\"LoadDocuments\"><Attribute Name=\"DocumentCode\">D1</Attribute></Message></Xml>"
    "</KaReply>";
// A well-formed answer that reports a fault: its Code becomes the failure's name and its text the
// reason.
const char* const kFault = "<KaReply><Result Code=\"KaUnknownArea\" Source=\"Gateway\">No such area</Result></KaReply>";

// The children of a message as a short text: "DocumentCode=D1".
std::string childrenOf(const ZuMessage& message) {
  std::string text;
  for (const auto& element : message.elements()) {
    if (!text.empty()) text += ",";
    text += element->name();
    // An element that is no attribute adds only its name, and an attribute without a value adds
    // "null", so two children could read "A=1,B=null".
    if (auto attribute = std::dynamic_pointer_cast<ZuClassAttribute>(element)) {
      text += "=" + std::string(attribute->optionalValue().value_or("null"));
    }
  }
  return text;
}

// A missing identifier becomes the word "null", which lets the expected lines show that a report
// carried none.
std::string idOf(const ZuMessage::TransactionId& id) { return id.value_or("null"); }

// Every outcome a send reports, as lines: "success T1 DocumentCode=D1",
// "failure T1 KaUnknownArea: No such area".
class Outcomes : public ZuMessageReplyDelegate, public ZuMessageObjectReplyDelegate {
 public:
  // Callbacks and delegate operations write to the same list, so the order between the two
  // channels can be checked as well.
  std::vector<std::string> lines;
  // Set by the failure callback only; the delegate operations leave it alone, and clearing the
  // lines does not reset it.
  std::optional<ZuException> lastFailure;

  // The callback holds a plain pointer to this object, which the fixture's outcomes_ keeps alive
  // through the test.
  ZuMessage::SuccessCallback onSuccess() {
    return [this](const ZuMessage::TransactionId& id, const std::shared_ptr<ZuMessage>& message) {
      lines.push_back("success " + idOf(id) + " " + childrenOf(*message));
    };
  }
  ZuMessage::FailureCallback onFailed() {
    return [this](const ZuMessage::TransactionId& id, const ZuException& e) {
      lines.push_back("failure " + idOf(id) + " " + e.name() + ": " + e.reason());
      lastFailure = e;
    };
  }

  // Starts with "reply" where the callback writes "success", and the failures with "exception"
  // instead of "failure", so a line tells which channel was used.
  void processReplyWithMessage(const ZuMessage::TransactionId& id, const std::shared_ptr<ZuMessage>& message) override {
    lines.push_back("reply " + idOf(id) + " " + childrenOf(*message));
  }
  void processExceptionWithException(const ZuMessage::TransactionId& id, const ZuException& e) override {
    lines.push_back("exception " + idOf(id) + " " + e.name());
  }
  void processReplyWithMessageWithObject(const ZuMessage::TransactionId& id, const std::shared_ptr<ZuMessage>& message,
                                         const std::any& object) override {
    // The cast throws std::bad_any_cast for any other type, so a test that reaches this must send
    // a std::string as its input object, not a bare literal.
    lines.push_back("reply " + idOf(id) + " " + childrenOf(*message) + " with " + std::any_cast<std::string>(object));
  }
  void processExceptionWithExceptionWithObject(const ZuMessage::TransactionId& id, const ZuException& e,
                                               const std::any& object) override {
    lines.push_back("exception " + idOf(id) + " " + e.name() + " with " + std::any_cast<std::string>(object));
  }
};

// A delegate for sends without an input object only.
class PlainDelegate : public ZuMessageReplyDelegate {
 public:
  // The bodies stay empty because only the type matters: it lets a send with an input object be
  // refused for lack of the other interface.
  void processReplyWithMessage(const ZuMessage::TransactionId&, const std::shared_ptr<ZuMessage>&) override {}
  void processExceptionWithException(const ZuMessage::TransactionId&, const ZuException&) override {}
};

// Gives each test a fresh connection, message and list of outcomes on top of the fakes. Members
// are made in the order of their declaration, and message_ is built from connection_, so
// connection_ has to stay ahead of it.
class ZuMessageTest : public ::testing::Test {
 protected:
  // The message does not keep the connection alive, so a test must hold it for as long as a send
  // needs it.
  std::shared_ptr<ZuMessage> newMessage(const std::shared_ptr<ZuConnection>& connection) {
    auto interface = connection->createInterfaceComponentPath("Moltrix.Document.Generic.DocumentControl",
                                                              "\\Moltrix\\DocumentControlMgr");
    auto message = interface->createMessage("LoadDocuments");
    // The angle brackets make every request exercise the escaping; they have to leave as
    // "F&lt;1&gt;".
    message->attribute("FolderId")->setValue("F<1>");
    return message;
  }
  // Passes both callbacks, so no delegate is needed and the outcomes arrive as "success" or
  // "failure" lines.
  void send(const std::shared_ptr<ZuMessage>& message, const char* id = "T1") {
    message->asyncSendWithAsyncDelegateOnSuccessOnFailed(id, nullptr, outcomes_->onSuccess(), outcomes_->onFailed());
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuFakeHttpClient http_;
  ZuFixedRandom random_;
  std::shared_ptr<Outcomes> outcomes_ = std::make_shared<Outcomes>();
  std::shared_ptr<ZuConnection> connection_ = std::make_shared<ZuConnection>("host", "Services");
  std::shared_ptr<ZuMessage> message_ = newMessage(connection_);
};

TEST_F(ZuMessageTest, Examples) {
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kReply)));
  send(message_);
  EXPECT_TRUE(outcomes_->lines.empty()) << "results arrive on the loop, never during the send";
  message_.reset();  // the request in flight holds the message
  env_.runUntilIdle();
  EXPECT_EQ(outcomes_->lines, std::vector<std::string>{"success T1 DocumentCode=D1"});

  ASSERT_EQ(http_.requests().size(), 1u);
  const NSURLRequest& request = http_.requests()[0];
  EXPECT_EQ(request.URL(), "http://host/Scripts/KaWebConnector.dll/~Services?ProcessRequest&charset=utf-8");
  EXPECT_EQ(request.HTTPMethod(), "POST");
  EXPECT_EQ(request.timeoutInterval(), seconds(240));
  EXPECT_EQ(request.valueForHTTPHeaderField("Content-Type"), "application/octet-stream");
  EXPECT_EQ(request.valueForHTTPHeaderField("Content-Length"), std::to_string(request.HTTPBody().size()));
  // The connection has no key, so the body opens with a null one. The request text ends in a zero
  // byte, added as a character because a literal "\0" would append nothing.
  EXPECT_EQ(textOf(ZuWireFrame::openRequest(request.HTTPBody(), nullptr)),
            std::string("<KaRequest ComponentPath=\"\\Moltrix\\DocumentControlMgr\" "
                        "InterfaceName=\"Moltrix.Document.Generic.DocumentControl\" ReturnOutputOnly=\"true\">"
                        "<Message Name=\"LoadDocuments\"><Attribute Name=\"FolderId\">F&lt;1&gt;</Attribute>"
                        "</Message></KaRequest>") +
                '\0');
}

// All cases share one connection, so the changing scheme shows that the setting is read anew for
// each send rather than kept from the first.
TEST_F(ZuMessageTest, SchemeFollowsTheUserDefaultsKey) {
  struct Case {
    const char* name;
    std::optional<ZuValue> value;
    const char* scheme;
  };
  const Case cases[] = {
      {"absent", std::nullopt, "http://"},
      {"NO", false, "http://"},
      {"YES", true, "https://"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (c.value) {
      defaults->setObjectForKey(*c.value, "ZuUseHTTPS");
    } else {
      defaults->removeObjectForKey("ZuUseHTTPS");
    }
    // No reply is queued: the address is known as soon as the send returns, and the outcome does
    // not matter here.
    send(newMessage(connection_));
    EXPECT_TRUE(http_.requests().back().URL().starts_with(std::string(c.scheme) + "host/"));
  }
}

TEST_F(ZuMessageTest, AddressWithoutApplicationCode) {
  // The temporary connection lives until the end of this full statement, which is long enough for
  // the send to read its address.
  send(newMessage(std::make_shared<ZuConnection>("host", std::nullopt)));
  EXPECT_EQ(http_.requests().back().URL(), "http://host/Scripts/KaWebConnector.dll?ProcessRequest&charset=utf-8");
}

TEST_F(ZuMessageTest, RequestAndReplyFrames) {
  auto encrypted = std::make_shared<ZuConnection>("host", "Services", "connection key");
  auto key = std::make_shared<ZuBlowfish>("connection key");
  auto message = newMessage(encrypted);
  // Pushes the request past the 1024 bytes above which it is compressed, so that both kinds of
  // frame are present.
  message->attribute("Large")->setValue(std::string(2000, 'x'));
  http_.enqueueReply(Reply::withStatus(200, ZuWireFrame::frameReply(bytesOf(kReply), key), 7));
  // The message is not reset by the test, because its children are read again after the reply.
  send(message);
  env_.runUntilIdle();
  EXPECT_EQ(outcomes_->lines, std::vector<std::string>{"success T1 DocumentCode=D1"});
  EXPECT_EQ(childrenOf(*message), "DocumentCode=D1") << "the reply replaces the request";

  const Bytes& body = http_.requests()[0].HTTPBody();
  // Stops the test before body[4], the byte that tells the kind of frame, is read from a body that
  // is too short.
  ASSERT_GT(body.size(), 5u);
  EXPECT_EQ(body[4], 2) << "an encryption frame";
  // Opens only the outer layer. The compression frame appears inside the encryption frame, so the
  // request is compressed first and encrypted afterwards.
  Bytes compression = key->decryptWithOffset(body, 0);
  EXPECT_EQ(compression[4], 1) << "more than 1024 bytes are compressed";
  EXPECT_TRUE(textOf(ZuWireFrame::openRequest(body, key)).ends_with("</KaRequest>" + std::string(1, '\0')));

  // A framed reply that the server did not encrypt, on a connection with a key.
  http_.enqueueReply(Reply::withStatus(200, ZuWireFrame::frameReply(bytesOf(kReply), nullptr)));
  // A connection with a key insists on encryption: the same reply text that succeeded above fails
  // here by name.
  send(newMessage(encrypted), "T2");
  env_.runUntilIdle();
  EXPECT_EQ(outcomes_->lines.back(), "failure T2 InvalidBufferTypeForDecryption: Invalid buffer type for decryption");

  // Encrypted with another key: the frame inside claims a length far beyond
  // the size bound, but that of a stored frame is not read; its payload is.
  http_.enqueueReply(
      Reply::withStatus(200, ZuWireFrame::frameReply(bytesOf(kReply), std::make_shared<ZuBlowfish>("other key"))));
  send(newMessage(encrypted), "T3");
  env_.runUntilIdle();
  EXPECT_TRUE(outcomes_->lines.back().starts_with("failure T3 InvalidXml: ")) << outcomes_->lines.back();
}

TEST_F(ZuMessageTest, FailuresAreReportedOnceByName) {
  struct Case {
    const char* name;
    Reply reply;
    const char* line;
    // The status kept in the failure's user information, "" for none.
    const char* httpStatus = "";
    // False where the reason is libxml2's own words, of which only the start is checked.
    bool whole = true;
  };
  // A fault in the body wins over the HTTP status: with status 500 it still reports its own code
  // and keeps no status. Only a body that is no reply turns into "HTTPError" with the status
  // beside it.
  const Case cases[] = {
      {"server fault", Reply::withStatus(200, bytesOf(kFault)), "failure T1 KaUnknownArea: No such area"},
      {"server fault with status 500", Reply::withStatus(500, bytesOf(kFault)),
       "failure T1 KaUnknownArea: No such area"},
      {"transport", Reply::withError(NSError::urlError(NSError::kURLErrorCannotConnectToHost)),
       "failure T1 CommunicationError: Could not connect to the server."},
      {"empty body", Reply::withStatus(200, {}), "failure T1 InvalidXml: ", "", false},
      // A person reads what happened and what to do; the log has the rest.
      {"error page", Reply::withStatus(500, bytesOf("<html><body>Internal Server Error</body></html>")),
       "failure T1 HTTPError: The server could not handle the request. Please try again later.", "500"},
      {"redirect", Reply::withStatus(302, bytesOf("<html><body>Found</body></html>")),
       "failure T1 HTTPError: The server could not handle the request. Please try again later.", "302"},
      {"damaged reply", Reply::withStatus(200, bytesOf("<html/>")),
       "failure T1 InvalidXml: Excpected a 'Message' node"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is shared by the cases, so the count of one below holds only if it starts empty.
    outcomes_->lines.clear();
    http_.enqueueReply(c.reply);
    send(newMessage(connection_));
    env_.runUntilIdle();
    ASSERT_EQ(outcomes_->lines.size(), 1u);
    // Where `whole` is false the line is cut to the expected length, so "failure T1 InvalidXml: "
    // is compared and whatever follows is ignored.
    EXPECT_EQ(c.whole ? outcomes_->lines[0] : outcomes_->lines[0].substr(0, std::strlen(c.line)), c.line);
    const auto& userInfo = outcomes_->lastFailure->userInfo();
    const auto status = userInfo.find(ZuMessage::kHTTPStatusKey);
    EXPECT_EQ(status == userInfo.end() ? "" : status->second, c.httpStatus);
    // Only "HTTPError" cases have a status to describe, here 500 and 302, and each body was no
    // 'Message' node.
    if (*c.httpStatus != '\0' && std::string(c.line).find("HTTPError") != std::string::npos) {
      EXPECT_EQ(ZuMessage::describeFailure(*outcomes_->lastFailure),
                "The server could not handle the request. Please try again later. (HTTP status " +
                    std::string(c.httpStatus) + ": Excpected a 'Message' node)");
    }
  }
  // Two cases answer 500 and one answers 302, which makes three entries. Each send marks the host
  // again, so the same name repeats.
  EXPECT_EQ(connection_->unavailableServerAddresses(), (std::vector<std::string>{"host", "host", "host"}))
      << "only the statuses 500 and 302 mark the host; a transport error does not";
}

TEST_F(ZuMessageTest, TransportFailureCarriesThePlatformError) {
  std::optional<ZuException> failure;
  http_.enqueueReply(Reply::withError(NSError::urlError(NSError::kURLErrorNetworkConnectionLost)));
  // Keeps the exception itself, since the user information does not show in the outcome lines.
  message_->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "T1", nullptr, outcomes_->onSuccess(), [&](const auto&, const ZuException& e) { failure = e; });
  env_.runUntilIdle();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->userInfo().at("NSError"),
            "Error Domain=NSURLErrorDomain Code=-1005 \"The network connection was lost.\"");
}

TEST_F(ZuMessageTest, TimeoutIsACommunicationError) {
  send(message_);
  // One millisecond short of the limit, at 239,999 ms, nothing may have been reported; the next
  // millisecond completes the 240 seconds and brings the failure.
  env_.fastForwardBy(seconds(240) - milliseconds(1));
  EXPECT_TRUE(outcomes_->lines.empty());
  env_.fastForwardBy(milliseconds(1));
  EXPECT_EQ(outcomes_->lines, std::vector<std::string>{"failure T1 CommunicationError: The request timed out."});
}

TEST_F(ZuMessageTest, InvalidSendParameters) {
  auto plain = std::make_shared<PlainDelegate>();
  struct Case {
    const char* name;
    ZuMessage::TransactionId id;
    std::shared_ptr<ZuMessageDelegate> delegate;
    std::any input;
  };
  // Each case lacks exactly one thing: the first has a delegate but no identifier, the second the
  // reverse, and the third has both but a delegate of the wrong kind for its input object.
  const Case cases[] = {
      {"no identifier", std::nullopt, outcomes_, {}},
      {"no delegate", "T1", nullptr, {}},
      {"delegate without the object operations", "T1", plain, std::string("input")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes_->lines.clear();
    // A success callback alone does not replace identifier and delegate, so the send is refused
    // just as it is without callbacks.
    message_->asyncSendWithAsyncDelegateWithInputObjectOnSuccessOnFailed(c.id, c.delegate, c.input,
                                                                        outcomes_->onSuccess(), nullptr);
    EXPECT_TRUE(outcomes_->lines.empty()) << "without a failure callback nobody hears of it";
    message_->asyncSendWithAsyncDelegateWithInputObjectOnSuccessOnFailed(c.id, c.delegate, c.input, nullptr,
                                                                        outcomes_->onFailed());
    // The identifier reads "null" even in the cases that passed "T1", because a refusal does not
    // carry it.
    EXPECT_EQ(outcomes_->lines, std::vector<std::string>{
                                    "failure null InvalidSendParameters: Async send requires a transaction ID and "
                                    "delegate"});
  }
  // One message went through six refused sends. Had any of them opened a transaction, the next
  // would have failed with "InvalidSendRequest" instead.
  EXPECT_TRUE(http_.requests().empty());
  EXPECT_FALSE(message_->transactionId());
}

TEST_F(ZuMessageTest, CallbacksAloneNeedNoIdentifier) {
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kReply)));
  message_->asyncSendWithAsyncDelegateOnSuccessOnFailed(std::nullopt, nullptr, outcomes_->onSuccess(),
                                                        outcomes_->onFailed());
  env_.runUntilIdle();
  EXPECT_EQ(outcomes_->lines, std::vector<std::string>{"success null DocumentCode=D1"});
}

TEST_F(ZuMessageTest, ASendWhileOpenIsRefusedAndTheOpenOneGoesOn) {
  // Sent through the delegate alone, so the two refusals below can take different ways: T2 has a
  // failure callback of its own, while T3 has none and reaches the delegate of the open
  // transaction.
  message_->asyncSendWithAsyncDelegate("T1", outcomes_);
  message_->asyncSendWithAsyncDelegateOnSuccessOnFailed("T2", nullptr, outcomes_->onSuccess(), outcomes_->onFailed());
  message_->asyncSendWithAsyncDelegate("T3", outcomes_);
  // Both lines name T1, the transaction that is in the way, and not the send that was refused.
  EXPECT_EQ(outcomes_->lines, (std::vector<std::string>{
                                  "failure T1 InvalidSendRequest: Message already active",
                                  "exception T1 InvalidSendRequest",
                              }));
  // Queued after the only request was made, so it does not answer that request.
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kReply)));
  ASSERT_EQ(http_.requests().size(), 1u);
  outcomes_->lines.clear();
  // The open transaction's reply was never queued: answer it by time-out.
  env_.fastForwardBy(seconds(240));
  EXPECT_EQ(outcomes_->lines, std::vector<std::string>{"exception T1 CommunicationError"});
}

TEST_F(ZuMessageTest, ATransactionWithCallbacksAloneIsOpenToo) {
  // Neither identifier nor delegate is stored, yet a second send must not
  // take over the request in flight and leave the first caller unanswered.
  message_->asyncSendWithAsyncDelegateOnSuccessOnFailed(std::nullopt, nullptr, outcomes_->onSuccess(),
                                                        outcomes_->onFailed());
  message_->asyncSendWithAsyncDelegateOnSuccessOnFailed("T2", nullptr, outcomes_->onSuccess(), outcomes_->onFailed());
  // The refused send called itself T2, yet the line says "null", because the open transaction was
  // given no identifier.
  EXPECT_EQ(outcomes_->lines, std::vector<std::string>{"failure null InvalidSendRequest: Message already active"});
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kReply)));
  env_.fastForwardBy(seconds(240));
  EXPECT_EQ(outcomes_->lines.back(), "failure null CommunicationError: The request timed out.");
  // One line for the refusal and one for the time-out: the first caller is still answered, and
  // only once.
  EXPECT_EQ(outcomes_->lines.size(), 2u);
  EXPECT_EQ(http_.requests().size(), 1u);
}

TEST_F(ZuMessageTest, RaisingHandlers) {
  // Records the success before it throws, so the same transaction leaves a "success" line followed
  // by a "failure" line.
  auto raiseOnSuccess = [this](const auto& id, const std::shared_ptr<ZuMessage>& message) {
    outcomes_->onSuccess()(id, message);
    throw ZuException("ReaderFailed", "bad field");
  };
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kReply)));
  message_->asyncSendWithAsyncDelegateOnSuccessOnFailed("T1", nullptr, raiseOnSuccess, outcomes_->onFailed());
  env_.runUntilIdle();
  EXPECT_EQ(outcomes_->lines, (std::vector<std::string>{"success T1 DocumentCode=D1",
                                                         "failure T1 ReaderFailed: bad field"}));

  // A failure handler that raises for a server fault hears its own exception
  // once more; raising again goes nowhere, never onto the loop.
  outcomes_->lines.clear();
  auto raiseOnFailure = [this](const auto& id, const ZuException& e) {
    outcomes_->onFailed()(id, e);
    throw ZuException("HandlerFailed", "again");
  };
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kFault)));
  newMessage(connection_)->asyncSendWithAsyncDelegateOnSuccessOnFailed("T2", nullptr, outcomes_->onSuccess(),
                                                                       raiseOnFailure);
  EXPECT_NO_THROW(env_.runUntilIdle());
  // The handler throws at both calls but leaves just two lines: the second exception starts no
  // third report.
  EXPECT_EQ(outcomes_->lines, (std::vector<std::string>{"failure T2 KaUnknownArea: No such area",
                                                         "failure T2 HandlerFailed: again"}));

  // During a send, the raising failure handler's exception leaves the send.
  EXPECT_EQ(ZuTestFailure::nameOf([&] {
              // Without a success callback, identifier or delegate the send is refused at once, on
              // the caller's stack, so the handler's exception comes out of this call. In the
              // cases above the handler ran on the loop.
              message_->asyncSendWithAsyncDelegateOnSuccessOnFailed(std::nullopt, nullptr, nullptr, raiseOnFailure);
            }),
            "HandlerFailed");
}

// One message makes three sends in a row, each after the one before has ended, which also shows
// that a finished transaction leaves it ready for another.
TEST_F(ZuMessageTest, DelegateOperationsFollowTheInputObject) {
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kReply)));
  message_->asyncSendWithAsyncDelegateWithInputObject("T1", outcomes_, std::string("row 3"));
  env_.runUntilIdle();
  EXPECT_FALSE(message_->transactionId()) << "the transaction ended";
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kFault)));
  // No input object, so the plain operation answers and its line has no "with" part, unlike those
  // of T1 and T3.
  message_->asyncSendWithAsyncDelegate("T2", outcomes_);
  env_.runUntilIdle();
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kFault)));
  message_->asyncSendWithAsyncDelegateWithInputObject("T3", outcomes_, std::string("row 4"));
  env_.runUntilIdle();
  EXPECT_EQ(outcomes_->lines, (std::vector<std::string>{"reply T1 DocumentCode=D1 with row 3",
                                                         "exception T2 KaUnknownArea",
                                                         "exception T3 KaUnknownArea with row 4"}));
}

TEST_F(ZuMessageTest, FailOverAfterAFailedStatus) {
  connection_->setHostNames({"backup"});
  // Answers by address, so the first request gets 503 from "host" and the second 200 from
  // "backup".
  http_.setHandler([](const NSURLRequest& request) {
    return request.URL().starts_with("http://host/") ? Reply::withStatus(503, bytesOf("busy"))
                                                     : Reply::withStatus(200, bytesOf(kReply));
  });
  send(message_);
  env_.runUntilIdle();
  EXPECT_EQ(outcomes_->lines, std::vector<std::string>{"success T1 DocumentCode=D1"}) << "heard once";
  ASSERT_EQ(http_.requests().size(), 2u);
  EXPECT_EQ(http_.requests()[1].URL(), "http://backup/Scripts/KaWebConnector.dll/~Services?ProcessRequest&charset=utf-8");
  // The retry posts the same bytes, so the message is not changed between the two hosts.
  EXPECT_EQ(http_.requests()[1].HTTPBody(), http_.requests()[0].HTTPBody());

  // Every host failing: each is marked once, then the last reply is read.
  outcomes_->lines.clear();
  connection_->setHostNames({"backup"});
  // Every host now fails, so moving on to another one runs out and the 503 itself has to be
  // reported.
  http_.setHandler([](const NSURLRequest&) { return Reply::withStatus(503, bytesOf("busy")); });
  send(newMessage(connection_), "T2");
  env_.runUntilIdle();
  // However many hosts were tried, the caller hears a single outcome.
  EXPECT_EQ(outcomes_->lines.size(), 1u);
  EXPECT_TRUE(outcomes_->lines[0].starts_with("failure T2 HTTPError")) << outcomes_->lines[0];
  EXPECT_EQ(connection_->unavailableServerAddresses(), (std::vector<std::string>{"backup"}));
}

TEST_F(ZuMessageTest, SessionTaskSend) {
  // Replies are handed out in the order of the requests: Poll1 gets the document and Poll2 the
  // transport error.
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kReply)));
  http_.enqueueReply(Reply::withError(NSError::urlError(NSError::kURLErrorCannotFindHost)));
  auto second = newMessage(connection_);
  // Two tasks share one session and one delegate; the input objects "first" and "second" show that
  // each outcome reaches the transaction it belongs to.
  message_->asyncSessionTaskSendWithAsyncDelegateWithInputObject("Poll1", outcomes_, std::string("first"));
  second->asyncSessionTaskSendWithAsyncDelegateWithInputObject("Poll2", outcomes_, std::string("second"));
  env_.runUntilIdle();
  EXPECT_EQ(outcomes_->lines, (std::vector<std::string>{"reply Poll1 DocumentCode=D1 with first",
                                                         "exception Poll2 CommunicationError with second"}));
  EXPECT_EQ(http_.requests()[0].URL(), "http://host/Scripts/KaWebConnector.dll/~Services?ProcessRequest&charset=utf-8");
  EXPECT_EQ(message_->getBackgroundURLSession()->configurationIdentifier(), "org.zu.client.ios.backgroundSessionTask");

  outcomes_->lines.clear();
  // Has an identifier but only one callback and no delegate, so it is refused before a request is
  // made. The text speaks of a SessionTask ID, where the other path says transaction ID.
  message_->asyncSessionTaskSendWithAsyncDelegateWithInputObjectOnSuccessOnFailed("Poll3", nullptr, {}, nullptr,
                                                                                  outcomes_->onFailed());
  EXPECT_EQ(outcomes_->lines, std::vector<std::string>{
                                  "failure null InvalidSendParameters: Async send requires a SessionTask ID and "
                                  "delegate"});
}

TEST_F(ZuMessageTest, AMessageWithoutConnectionFailsByName) {
  // The temporary connection is gone once this statement ends, and the interface does not hold it,
  // so the send on the next line finds none.
  auto orphan = newMessage(std::make_shared<ZuConnection>("gone", std::nullopt));
  send(orphan);
  // Checked without running the loop: a send that cannot start reports before it returns.
  EXPECT_EQ(outcomes_->lines,
            std::vector<std::string>{"failure T1 NoConnection: The message's interface has no connection"});
}

TEST_F(ZuMessageTest, AConnectionReplacedWhileItsRequestIsInFlightStillReadsTheReply) {
  http_.enqueueReply(Reply::withStatus(200, bytesOf(kReply)));
  send(message_);
  // Lets go of the fixture's connection between request and reply; the reply must be read without
  // the message's interface being able to offer one.
  connection_.reset();  // its owner moved on to another connection
  env_.runUntilIdle();
  EXPECT_EQ(outcomes_->lines, std::vector<std::string>{"success T1 DocumentCode=D1"});
}

TEST_F(ZuMessageTest, AConnectionWithoutAddressFailsByNameAndSendsNothing) {
  // Held in a variable so that the connection exists during the send; the failure is then about
  // the empty host and not "NoConnection".
  auto nowhere = std::make_shared<ZuConnection>("", "Services");
  send(newMessage(nowhere));
  EXPECT_EQ(outcomes_->lines,
            std::vector<std::string>{"failure T1 NoServerAddress: The connection has no server address"});
  EXPECT_TRUE(http_.requests().empty());
}

// The server refuses such XML whole, so every later send would fail alike.
TEST_F(ZuMessageTest, TextsThatAreNoXmlFailByNameAndSendNothing) {
  // A hex escape in C++ takes in every hex digit that follows it, so a letter from a to f right
  // after one would change the byte. The last case holds what must still pass: white space
  // controls and longer UTF-8 sequences.
  const struct {
    const char* label;
    std::string value;
    bool sent;
  } cases[] = {
      {"control character", "de\x01mo", false},
      {"escape", "\x1B[0m", false},
      {"invalid UTF-8", "push-\xB6", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"U+FFFE", "\xEF\xBF\xBE", false},
      {"tab, line feed, carriage return and letters", "a\tb\nc\rd caf\xC3\xA9 \xF0\x9F\x98\x80", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    outcomes_->lines.clear();
    // The recorded requests add up over the cases, so each one compares with the count at its own
    // start.
    const std::size_t before = http_.requests().size();
    // A reply queued for a case that sends nothing would stay in the queue and answer a later
    // case.
    if (c.sent) http_.enqueueReply(Reply::withStatus(200, bytesOf(kReply)));
    auto message = newMessage(connection_);
    message->attribute("UserCode")->setValue(c.value);
    send(message);
    env_.runUntilIdle();
    EXPECT_EQ(http_.requests().size(), before + (c.sent ? 1 : 0));
    // The failure names the attribute, UserCode, and not its value, so one text fits every refused
    // case.
    EXPECT_EQ(outcomes_->lines,
              std::vector<std::string>{c.sent ? "success T1 DocumentCode=D1"
                                              : "failure T1 InvalidXmlCharacter: The value of UserCode holds a "
                                                "character that XML does not allow"});
  }
}

TEST_F(ZuMessageTest, RepliesBeyondTheMaximumSizeFailByName) {
  const std::string reply = kReply;
  // Spaces compress well, so the frame itself is small and only the inflated 4096 bytes exceed the
  // maximum; the check has to cover the inflated size too.
  const Bytes spaces(4096, ' ');
  struct Case {
    const char* name;
    Reply reply;
    const char* line;
  };
  // The maximum is the length of kReply, 115 bytes: a reply of exactly 115 is read, and one more
  // space, 116, is refused.
  const Case cases[] = {
      {"plain, at the maximum", Reply::withStatus(200, bytesOf(reply), 16), "success T1 DocumentCode=D1"},
      {"plain, one byte more, in chunks", Reply::withStatus(200, bytesOf(reply + " "), 16),
       "failure T1 ReplyTooLarge: "},
      {"framed, inflating beyond it", Reply::withStatus(200, ZuWireFrame::frameReply(spaces, nullptr)),
       "failure T1 ReplyTooLarge: "},
      {"session task, plain, in chunks", Reply::withStatus(200, bytesOf(reply + " "), 16),
       "failure T1 ReplyTooLarge: "},
  };
  connection_->setMaximumReplySize(reply.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes_->lines.clear();
    http_.enqueueReply(c.reply);
    auto message = newMessage(connection_);
    // The case's name picks the path, so a case has to start with "session" to go through the
    // background session.
    if (std::string_view(c.name).starts_with("session")) {
      message->asyncSessionTaskSendWithAsyncDelegateWithInputObjectOnSuccessOnFailed(
          "T1", nullptr, {}, outcomes_->onSuccess(), outcomes_->onFailed());
    } else {
      send(message);
    }
    env_.runUntilIdle();
    ASSERT_EQ(outcomes_->lines.size(), 1u);
    // Compares only the start, because the reason after "ReplyTooLarge: " is left open by the
    // cases.
    EXPECT_TRUE(outcomes_->lines[0].starts_with(c.line)) << outcomes_->lines[0];
  }
}

}  // namespace
