// The real client (libcurl, on the main loop) against the development server
// on loopback: the main paths of a send end to end.
#include "devserver/ZuDevServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuConnection.h"
#include "runtime/ZuInterface.h"
#include "runtime/ZuMessage.h"
#include "runtime/ZuWireFrame.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuClosedPort.h"
#include "testing/ZuFixedRandom.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Response = ZuDevServer::Response;

// Handlers are kept under the pair of interface and operation, so a test that registers with this
// name and sends through roundTrip's default interface meets its own handler; a mismatch in either
// would end in the DevServerNoReply fault.
const char* const kInterface = "Moltrix.Document.Generic.DocumentControl";

// Echoes the request's fields: FolderId and the length of Large.
Response echo(const ZuDevServer::Request& request) {
  // A field without a value reads as "null" here, while a missing Large counts as length 0 on the
  // next line, so a request that sets only FolderId to F1 is echoed as Folder=F1 and Large=0.
  std::string folder(request.message->attribute("FolderId")->optionalValue().value_or("null"));
  std::string large = std::to_string(request.message->attribute("Large")->optionalValue().value_or("").size());
  return Response::reply("<KaReply><Xml><Message Name=\"" + request.operation + "\"><Attribute Name=\"Folder\">" +
                         folder + "</Attribute><Attribute Name=\"Large\">" + large +
                         "</Attribute><Attribute Name=\"Code\">" + request.applicationCode.value_or("none") +
                         "</Attribute></Message></Xml></KaReply>");
}

// A plain TCP connection to the server, for peers the real client never is.
class RawConnection {
 public:
  // The constructor connects at once, with EXPECT and not ASSERT, because a fatal assertion
  // returns from its function and cannot stand in a constructor; a failed connect therefore shows
  // up again in the first send.
  explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    EXPECT_EQ(::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~RawConnection() { ::close(socket_); }
  // The destructor closes the descriptor, so a copy would close it twice, the second time perhaps
  // after the number was given to another socket. Tests that hold many connections keep them
  // behind unique_ptr for this reason.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void send(std::string_view text) {
    // One send may take only part of the text, so the loop drops what was sent and goes on until
    // nothing is left; an empty text sends nothing.
    while (!text.empty()) {
      // MSG_NOSIGNAL turns a write to a connection the peer closed into an error return. Without
      // it the write would raise SIGPIPE, which by default ends the whole test process instead of
      // failing this one assertion.
      ssize_t sent = ::send(socket_, text.data(), text.size(), MSG_NOSIGNAL);
      ASSERT_GT(sent, 0) << "the server closed the connection";
      text.remove_prefix(static_cast<std::size_t>(sent));
    }
  }

  // The reply's status line, waiting for it.
  std::string statusLine() {
    // Reading byte by byte stops right at the carriage return, so the line feed and the headers
    // stay in the socket for a later read. If the connection ends first, the text is whatever
    // came, perhaps empty.
    std::string text;
    char c = 0;
    while (::recv(socket_, &c, 1, 0) == 1 && c != '\r') text.push_back(c);
    return text;
  }

  // Reads whatever the server still sends, waiting until it closes the
  // connection; true when it did.
  bool closedByServer() {
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::recv(socket_, buffer, sizeof buffer, 0)) > 0) {
    }
    // A return of 0 means the server ended the stream in order; a negative one, such as after a
    // reset, gives false.
    return got == 0;
  }

  // True while the server keeps the connection open without answering.
  bool waiting() {
    // MSG_DONTWAIT makes this a probe of the present moment: no data yet gives EAGAIN and true,
    // while a closed connection (0) or a byte of a reply (1) gives false. That byte is consumed,
    // so the reply can't be read whole afterwards.
    char c = 0;
    return ::recv(socket_, &c, 1, MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }

 private:
  int socket_;
};

// The head is left open on purpose: it ends after the Host line, without the blank line that
// closes a head. Callers add Content-Length or Transfer-Encoding and the blank line, or send it as
// it stands to act as a peer whose head never ends.
const char* const kPostHead = "POST /Scripts/KaWebConnector.dll?ProcessRequest HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// Each test gets a started server without key or fixtures and a connection to it. Handlers may be
// registered while it runs, but keys and fixtures are given to the constructor, and timeouts,
// hooks and controls must be set before start(), so tests that need those build a server of their
// own. The client runs on the main loop, which env_ drives, and the handlers on the server's
// threads.
class ZuDevServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = server_.start();
    ASSERT_NE(port_, 0);
    // The second argument reaches the server as the request's application code, which is why echo
    // answers Code=Services for this connection and Code=none for those made with std::nullopt.
    connection_ = std::make_shared<ZuConnection>(server_.address(), "Services");
  }

  // Sends a LoadDocuments with the given fields and waits for its one outcome.
  std::string roundTrip(const std::shared_ptr<ZuConnection>& connection, std::size_t largeSize = 0,
                        const char* operation = "LoadDocuments", const char* interface = kInterface) {
    auto message =
        connection->createInterfaceComponentPath(interface, "\\Moltrix\\DocumentControlMgr")->createMessage(operation);
    message->attribute("FolderId")->setValue("F1");
    // With size 0 the field is left unset, not set to an empty text; echo reports 0 for it either
    // way.
    if (largeSize > 0) message->attribute("Large")->setValue(std::string(largeSize, 'x'));
    // A reply becomes one text of "name=value " pieces, and a failure comes back as its name, a
    // colon and its reason, so tests compare both kinds of outcome with a single string.
    return ZuTestOutcome::of(env_, message, "T1", [](const std::shared_ptr<ZuMessage>& reply) {
      std::string text;
      for (const auto& element : reply->elements()) {
        auto attribute = std::dynamic_pointer_cast<ZuClassAttribute>(element);
        // A space follows each element, the last one too, hence the trailing space in the expected
        // texts. An element that is not an attribute shows as "?", and an attribute without a
        // value as "null".
        text +=
            element->name() + "=" + std::string(attribute ? attribute->optionalValue().value_or("null") : "?") + " ";
      }
      return text;
    });
  }

  // Members are destroyed in reverse order: the fixture's hold on the connection goes first, then
  // the server, and the task environment last, so the loop that handlers may post to outlives the
  // server.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDevServer server_;
  int port_ = 0;
  std::shared_ptr<ZuConnection> connection_;
};

TEST_F(ZuDevServerTest, RepliesPlainAndFramed) {
  server_.handle(kInterface, "LoadDocuments", echo);
  auto connection = std::make_shared<ZuConnection>(server_.address(), "Services");
  EXPECT_EQ(roundTrip(connection), "Folder=F1 Large=0 Code=Services ") << "stored request, framed reply";
  EXPECT_EQ(roundTrip(connection, 5000), "Folder=F1 Large=5000 Code=Services ") << "compressed request";

  // Registering again replaces echo for the same operation, and the false at the end sends the XML
  // as it is, without a frame. The client must read both forms over the same connection.
  server_.handle(kInterface, "LoadDocuments", [](const ZuDevServer::Request& request) {
    return Response::reply("<KaReply><Xml><Message Name=\"" + request.operation +
                               "\"><Attribute Name=\"Plain\">yes</Attribute></Message></Xml></KaReply>",
                           false);
  });
  EXPECT_EQ(roundTrip(connection), "Plain=yes ");
  // One request for each of the three round trips above, so none was sent twice.
  EXPECT_EQ(server_.requestCount(), 3);
}

TEST_F(ZuDevServerTest, EncryptedBothWays) {
  ZuDevServer keyed("connection key");
  keyed.start();
  keyed.handle(kInterface, "LoadDocuments", echo);
  auto connection = std::make_shared<ZuConnection>(keyed.address(), std::nullopt, "connection key");
  EXPECT_EQ(roundTrip(connection, 3000), "Folder=F1 Large=3000 Code=none ");
}

// A request framed with another key, or with none, is refused with status
// 400 and told to the owner as one its key cannot read; a server without a
// key says so of a keyed request.
TEST_F(ZuDevServerTest, ARequestItCannotOpenWithItsKeyIsTold) {
  struct Case {
    const char* name;
    std::optional<std::string> serverKey;
    std::optional<std::string> clientKey;
    const char* told;
  };
  const Case cases[] = {
      {"another key", "connection key", "other key", "could not be read with the server's key (--key)"},
      {"no key at the app", "connection key", std::nullopt, "could not be read with the server's key (--key)"},
      {"no key at the server", std::nullopt, "connection key", "could not be read with no key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hook runs on a server thread while the test reads the list on its own, so both take the
    // mutex. Both objects are declared before the server and so outlive it and the hook that
    // refers to them.
    std::mutex mutex;
    std::vector<std::string> told;
    ZuDevServer keyed(c.serverKey);
    keyed.setOnUnreadableRequest([&](const std::string& why) {
      std::lock_guard lock(mutex);
      told.push_back(why);
    });
    ASSERT_NE(keyed.start(), 0);
    keyed.handle(kInterface, "LoadDocuments", echo);
    auto connection = std::make_shared<ZuConnection>(keyed.address(), std::nullopt, c.clientKey);
    // The client words status 400 just as it words the 500 in the Failures test, so only the
    // owner's hook can tell that the key was the cause.
    EXPECT_EQ(roundTrip(connection), "HTTPError: The server could not handle the request. Please try again later.");
    // The reply left after the owner was told.
    std::lock_guard lock(mutex);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
  }
}

TEST_F(ZuDevServerTest, Failures) {
  struct Case {
    const char* name;
    Response response;
    const char* outcome;
    // The status kept in the failure's user information, "" for none.
    const char* httpStatus = "";
  };
  const Case cases[] = {
      {"server fault", Response::fault("KaUnknownArea", "Gateway", "No such area"), "KaUnknownArea: No such area"},
      {"HTTP 500", Response::httpStatus(500, "<html><body>Internal Server Error</body></html>"),
       "HTTPError: The server could not handle the request. Please try again later.", "500"},
      {"dropped connection", Response::drop(), "CommunicationError: The network connection was lost."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Response response = c.response;
    // The handler stays registered in server_, which outlives this loop and its table, so it
    // captures a copy of the response and not a reference to the row.
    server_.handle(kInterface, "LoadDocuments", [response](const ZuDevServer::Request&) { return response; });
    std::optional<ZuException> failure;
    // Sent by hand and not through roundTrip, because the check needs the exception itself: its
    // user information holds the HTTP status, which the outcome text leaves out.
    connection_->createInterfaceComponentPath(kInterface, "\\Moltrix\\DocumentControlMgr")
        ->createMessage("LoadDocuments")
        ->asyncSendWithAsyncDelegateOnSuccessOnFailed(
            "T1", nullptr, [](const auto&, const auto&) {}, [&](const auto&, const ZuException& e) { failure = e; });
    ASSERT_TRUE(env_.runUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->name() + ": " + failure->reason(), c.outcome);
    const auto status = failure->userInfo().find(ZuMessage::kHTTPStatusKey);
    // A missing key reads as an empty text, the same as the table's default, so the rows without a
    // status also check that none was recorded.
    EXPECT_EQ(status == failure->userInfo().end() ? "" : status->second, c.httpStatus);
  }
  // The list must hold the address once, though three sends failed in a row.
  EXPECT_EQ(connection_->unavailableServerAddresses(), std::vector<std::string>{server_.address()})
      << "the status 500 marked the host";
}

TEST_F(ZuDevServerTest, RefusedConnection) {
  ZuClosedPort closed;
  EXPECT_EQ(roundTrip(std::make_shared<ZuConnection>(closed.address(), "Services")),
            "CommunicationError: Could not connect to the server.");
}

TEST_F(ZuDevServerTest, FailOverAfterAnUnavailableHost) {
  ZuFixedRandom random;
  ZuDevServer backup;
  backup.start();
  backup.handle(kInterface, "LoadDocuments", echo);
  server_.handle(kInterface, "LoadDocuments",
                 [](const ZuDevServer::Request&) { return Response::httpStatus(503, "Service Unavailable"); });
  // The backup joins the connection's hosts only as an alternative: the counts below show that the
  // first server was tried once, answered 503, and that the same message then went to the backup
  // once.
  connection_->setHostNames({backup.address()});
  EXPECT_EQ(roundTrip(connection_), "Folder=F1 Large=0 Code=Services ");
  EXPECT_EQ(server_.requestCount(), 1);
  EXPECT_EQ(backup.requestCount(), 1);
  EXPECT_EQ(connection_->currentServerAddress(), backup.address());
}

TEST_F(ZuDevServerTest, ASlowServerTimesOutOnTheVirtualClock) {
  bool arrived = false;
  auto loop = NSRunLoop::mainRunLoop();
  server_.handle(kInterface, "LoadDocuments", [&arrived, loop](const ZuDevServer::Request&) {
    // The flag is set by a task on the main loop, not on the server's thread, so it is written and
    // read on one thread and needs no lock.
    loop->postTask([&arrived] { arrived = true; });
    return Response::reply("late").after(std::chrono::hours(1));
  });
  auto message = connection_->createInterfaceComponentPath(kInterface, "\\Moltrix\\DocumentControlMgr")
                     ->createMessage("LoadDocuments");
  std::string outcome;
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "T1", nullptr, [&](const auto&, const auto&) { outcome = "success"; },
      [&](const auto&, const ZuException& e) { outcome = e.name() + ": " + e.reason(); });
  // The request has to reach the server in real time before the virtual clock moves; otherwise the
  // clock could pass the timeout while the request was still on its way.
  env_.runUntil([&] { return arrived; });
  // The two steps bracket the limit: after 239 seconds there is no outcome yet, and one more, 240
  // in all, brings the timeout. The reply, due after an hour of real time, plays no part.
  env_.fastForwardBy(std::chrono::seconds(239));
  EXPECT_EQ(outcome, "");
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(outcome, "CommunicationError: The request timed out.");
}

TEST_F(ZuDevServerTest, FixturesAndUnknownOperations) {
  ZuDevServer fixtures(std::nullopt, ZU_DEVSERVER_FIXTURES);
  fixtures.start();
  auto connection = std::make_shared<ZuConnection>(fixtures.address(), "Services");
  auto message = connection->createInterfaceComponentPath(kInterface, "\\Moltrix\\DocumentControlMgr")
                     ->createMessage("LoadDocuments");
  std::string outcome;
  // The reply carries a list, which roundTrip would flatten to "?", so this send reads the first
  // document's code itself. Either delegate sets a non-empty outcome, which ends the wait below.
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "T1", nullptr,
      [&](const auto&, const std::shared_ptr<ZuMessage>& reply) {
        outcome = reply->list("Documents")->itemAt(0)->attribute("DocumentCode")->value();
      },
      [&](const auto&, const ZuException& e) { outcome = e.name(); });
  env_.runUntil([&] { return !outcome.empty(); });
  EXPECT_EQ(outcome, "WELCOME");

  EXPECT_EQ(roundTrip(connection, 0, "Unknown"),
            "DevServerNoReply: No reply for Moltrix.Document.Generic.DocumentControl Unknown");
}

}  // namespace

namespace {

TEST_F(ZuDevServerTest, FixtureNamesStayInsideTheFolder) {
  auto folder = home_.path() / "fixtures";
  std::filesystem::create_directories(folder / "Moltrix.Probe");
  std::filesystem::create_directories(home_.path() / "outside");
  // The file really exists outside the folder, so a name that got out would find a reply and
  // change the outcome; without it, the fault would prove nothing. The temporary stream closes,
  // and so writes the file, at the end of this statement.
  std::ofstream(home_.path() / "outside" / "Secret.xml") << "<KaReply><Xml><Message Name=\"Secret\"/></Xml></KaReply>";
  ZuDevServer fixtures(std::nullopt, folder);
  fixtures.start();
  auto connection = std::make_shared<ZuConnection>(fixtures.address(), "Services");
  // An absolute name is a case of its own: joining it to a std::filesystem path replaces the
  // folder on the left, with no ".." in sight. The relative rows climb instead: from
  // fixtures/Moltrix.Probe, "../../outside/Secret" leads to the file written above, which is why
  // that subfolder is created.
  const std::string outside = (home_.path() / "outside").string();
  struct Case {
    std::string interface;
    std::string operation;
  };
  const Case cases[] = {
      {"../outside", "Secret"},
      {outside, "Secret"},
      {"Moltrix.Probe", "../../outside/Secret"},
      {"Moltrix.Probe", outside + "/Secret"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interface + " " + c.operation);
    EXPECT_EQ(roundTrip(connection, 0, c.operation.c_str(), c.interface.c_str()),
              "DevServerNoReply: No reply for " + c.interface + " " + c.operation);
  }
}

TEST_F(ZuDevServerTest, LoopbackNeverGoesThroughAProxy) {
  // Nothing listens at this address, so a client that followed http_proxy would fail to connect; a
  // normal echo shows that it went straight to the server.
  ZuClosedPort proxy;
  std::optional<std::string> saved;
  // The old value is copied, since the pointer from getenv may no longer hold it after setenv. It
  // is put back before the outcome is checked, so later tests see the environment as it was.
  if (const char* value = std::getenv("http_proxy")) saved = value;
  setenv("http_proxy", ("http://" + proxy.address()).c_str(), 1);
  server_.handle(kInterface, "LoadDocuments", echo);
  std::string outcome = roundTrip(connection_);
  if (saved) {
    setenv("http_proxy", saved->c_str(), 1);
  } else {
    unsetenv("http_proxy");
  }
  EXPECT_EQ(outcome, "Folder=F1 Large=0 Code=Services ");
}

TEST_F(ZuDevServerTest, ListensAlone) {
  ZuDevServer second;
  EXPECT_EQ(second.start("127.0.0.1", port_), 0);
}

TEST_F(ZuDevServerTest, SlowPeersHoldOnlyTheirOwnConnections) {
  // Silent peers are never cut off here, so only a free connection can serve.
  ZuDevServer patient;
  patient.setReadTimeout(std::chrono::hours(1));
  patient.setBodyTimeout(std::chrono::hours(1));
  int port = patient.start();
  patient.handle(kInterface, "LoadDocuments", echo);
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 32; ++i) {
    slow.push_back(std::make_unique<RawConnection>(port));
    // The head is whole but the body is 90 bytes short of the 100 announced, so each peer holds
    // its connection in the middle of a body. Thirty-two of them leave most of the 256 workers
    // free for the real request.
    slow.back()->send(std::string(kPostHead) + "Content-Length: 100\r\n\r\nten bytes.");
  }
  EXPECT_EQ(roundTrip(std::make_shared<ZuConnection>(patient.address(), "Services")),
            "Folder=F1 Large=0 Code=Services ");
  for (auto& connection : slow) EXPECT_TRUE(connection->waiting());
}

// Peers that trickle their request heads (never silent long enough for the
// read timeout), or send their heads and then part of their bodies, hold a
// worker until the head or the body timeout at most: with every worker taken
// by them, and a few hundred more waiting, a whole request is still answered,
// and each of them is cut off.
TEST_F(ZuDevServerTest, HeadsAndBodiesThatTrickleAreCutOffAtTheirTimeouts) {
  // The heads row takes exactly as many peers as there are workers, 256; the bodies row takes 300,
  // so 44 of them find no worker free at first.
  const struct {
    const char* name;
    std::string sent;
    std::size_t peers;
  } cases[] = {
      {"heads", kPostHead, ZuDevServer::kWorkers},
      {"bodies", std::string(kPostHead) + "Content-Length: 100\r\n\r\nten bytes.", 300},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ZuDevServer patient;
    // An hour of allowed silence rules out the read timeout, so only the one-second head and body
    // timeouts can free a worker.
    patient.setReadTimeout(std::chrono::hours(1));
    patient.setHeadTimeout(std::chrono::seconds(1));
    patient.setBodyTimeout(std::chrono::seconds(1));
    int port = patient.start();
    patient.handle(kInterface, "LoadDocuments", echo);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (std::size_t i = 0; i < row.peers; ++i) {
      slow.push_back(std::make_unique<RawConnection>(port));
      slow.back()->send(row.sent);
    }
    ASSERT_EQ(roundTrip(std::make_shared<ZuConnection>(patient.address(), "Services")),
              "Folder=F1 Large=0 Code=Services ");
    for (auto& connection : slow) EXPECT_TRUE(connection->closedByServer());
  }
}

TEST_F(ZuDevServerTest, OversizedBodiesAreRefused) {
  RawConnection announced(port_);
  announced.send(std::string(kPostHead) + "Content-Length: " + std::to_string(ZuDevServer::kMaxRequestBytes + 1) +
                 "\r\n\r\n");
  EXPECT_EQ(announced.statusLine(), "HTTP/1.1 413 Payload Too Large") << "refused before any of the body came";

  RawConnection chunked(port_);
  chunked.send(std::string(kPostHead) + "Transfer-Encoding: chunked\r\n\r\n");
  std::string chunk(1024 * 1024, 'x');
  // Each chunk is 1024 * 1024 bytes, 100000 in the hexadecimal that chunk sizes are written in, so
  // 32 of them fill the 32 MiB bound exactly and only the single byte after them passes it.
  for (std::size_t sent = 0; sent < ZuDevServer::kMaxRequestBytes; sent += chunk.size()) {
    chunked.send("100000\r\n" + chunk + "\r\n");
  }
  // One byte past the bound, sent whole so that the server leaves nothing unread.
  chunked.send("1\r\nx\r\n");
  EXPECT_EQ(chunked.statusLine(), "HTTP/1.1 413 Payload Too Large");
  EXPECT_EQ(server_.requestCount(), 0);
}

TEST_F(ZuDevServerTest, RequestHeadsAreBoundedInLinesAndBytes) {
  // The rows test each bound apart: 1000 lines of 6 bytes are only 6000 bytes but too many lines,
  // while 10 lines of 8005 bytes are few but make 80,050 bytes. Nothing serves /nothing, so a 404
  // means the head was accepted and routed.
  auto repeated = [](const std::string& line, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += line;
    return lines;
  };
  struct Case {
    const char* name;
    std::string headers;
    bool answered;
  };
  const Case cases[] = {
      {"a few headers", repeated("A: b\r\n", 10), true},
      {"many short headers", repeated("A: b\r\n", 1000), false},
      {"a few long headers", repeated("A: " + std::string(8000, 'b') + "\r\n", 10), false},
  };
  const std::string notFound = "HTTP/1.1 404 Not Found";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string request = "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.headers + "\r\n";
    EXPECT_EQ(server_.serveBytes(request).starts_with(notFound), c.answered);
  }
  // Over a connection too; few bytes, so the server has read them all when it answers.
  RawConnection connection(port_);
  connection.send(std::string("GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n") + cases[1].headers + "\r\n");
  EXPECT_NE(connection.statusLine(), notFound);
}

TEST_F(ZuDevServerTest, RequestsInflateNoFurtherThanTheBodyBound) {
  // The run of x alone is as long as the bound, so the XML around it takes the inflated request
  // past it.
  std::string text = R"(<KaRequest InterfaceName="I" ComponentPath="C"><Message Name="M"><Attribute Name="Large">)" +
                     std::string(ZuDevServer::kMaxRequestBytes, 'x') + "</Attribute></Message></KaRequest>";
  Bytes framed = ZuWireFrame::frameRequest(Bytes(text.begin(), text.end()), nullptr);
  // The framed request must stay far below the size bound, under 335,545 bytes, or the refusal
  // could be for its size on the wire and not for what it inflates to.
  ASSERT_LT(framed.size(), ZuDevServer::kMaxRequestBytes / 100);
  httplib::Client client("http://" + server_.address());
  auto reply = client.Post("/Scripts/KaWebConnector.dll?ProcessRequest", std::string(framed.begin(), framed.end()),
                           "application/octet-stream");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 400);
  EXPECT_TRUE(reply->body.starts_with("RequestTooLarge: ")) << reply->body;
}

// The process's resident memory now, or at its peak since resetPeakResident(),
// in bytes (Linux's VmRSS and VmHWM).
std::size_t residentBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // A line such as "VmRSS: 2048 kB" gives 2048 * 1024 bytes: strtoull skips the blanks after the
    // colon and stops at the unit. A field or file that can't be read gives 0.
    if (line.rfind(field + ":", 0) == 0) return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10) * 1024;
  }
  return 0;
}

// Writing 5 there makes Linux lower the recorded peak to the present resident size; otherwise
// VmHWM would still show the peak of tests run earlier in this process.
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Many writes at once, each a few KiB that inflate to megabytes of text and
// are read whole: the server reads them as its budget has room, so its
// memory stays within a bound however many arrive together (it held them
// all at once before: 520 MiB for these, 240 MiB since, most of it what
// the allocator keeps of what was freed).
TEST_F(ZuDevServerTest, ManyInflatingWritesAtOnceStayWithinAMemoryBound) {
  // Together the writes inflate to 64 * 4 MiB = 256 MiB, eight times the 32 MiB the server lets be
  // in flight, so most of them have to wait for their turn.
  constexpr std::size_t kWrites = 64;
  constexpr std::size_t kTextBytes = std::size_t{4} << 20;
  // The budget's bytes as text, tree and parser buffers, the workers, and
  // what the allocator keeps of what they freed.
  std::size_t bound = std::size_t{384} << 20;
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
  // Its shadow memory takes several times what the server uses.
  bound = 0;
#elif __has_feature(address_sanitizer)
  // Its quarantine keeps up to 256 MiB of what was freed, its shadow an eighth more.
  bound = bound * 9 / 8 + (std::size_t{256} << 20);
#endif
#endif
  ZuDevServer::returnLargeBlocksWhenFreed();
  server_.handle(kInterface, "Write", echo);
  const std::string text = R"(<KaRequest InterfaceName=")" + std::string(kInterface) +
                           R"(" ComponentPath="C"><Message Name="Write"><Attribute Name="Large">)" +
                           std::string(kTextBytes, 'x') + "</Attribute></Message></KaRequest>";
  const Bytes framed = ZuWireFrame::frameRequest(Bytes(text.begin(), text.end()), nullptr);
  const std::string body(framed.begin(), framed.end());
  ASSERT_LT(body.size(), kTextBytes / 500);
  resetPeakResident();
  const std::size_t before = residentBytes("VmRSS");
  std::vector<int> statuses(kWrites, 0);
  std::vector<std::thread> writers;
  for (std::size_t i = 0; i < kWrites; ++i) {
    // Each thread has its own index by value and writes only its own element of statuses, so no
    // lock is needed; everything else is shared by reference and lives until the joins below.
    writers.emplace_back([&, i] {
      httplib::Client client("http://" + server_.address());
      // A write may wait for many others before it is answered, so the client is given far longer
      // than its default. A request that fails leaves its status at 0, which the comparison with
      // 200 catches.
      client.set_read_timeout(std::chrono::minutes(5));
      if (auto reply = client.Post("/Scripts/KaWebConnector.dll?ProcessRequest", body, "application/octet-stream")) {
        statuses[i] = reply->status;
      }
    });
  }
  for (auto& writer : writers) writer.join();
  const std::size_t peak = residentBytes("VmHWM");
  EXPECT_EQ(statuses, std::vector<int>(kWrites, 200)) << "each write is read and answered";
  ASSERT_GT(peak, 0u) << "no peak to read";
  if (bound > 0) {
    // The subtraction is unsigned: taking the smaller of peak and baseline makes the growth 0, not
    // a huge number, should the baseline be the higher. Under the thread sanitizer the bound is 0
    // and only the statuses are checked.
    EXPECT_LT(peak - std::min(peak, before), bound) << "peak " << (peak >> 20) << " MiB";
  }
}

TEST_F(ZuDevServerTest, ControlsNeedTheirHeaderAndALoopbackHost) {
  ZuDevServer controlled;
  // Controls have to be registered before start(), unlike the protocol's handlers.
  controlled.control("ping", [](const auto&, const auto&) { return std::make_pair(200, std::string("pong")); });
  int port = controlled.start();
  const std::string at = ":" + std::to_string(port);
  const char* header = ZuDevServer::kControlHeader;
  struct Case {
    const char* name;
    httplib::Headers headers;
    int status;
  };
  // Each refused row breaks a single condition, the header, its value, the host name or the port,
  // while the others hold, so a 403 can be traced to that one check.
  const Case cases[] = {
      {"without the header, as any web page can send", {{"Host", "127.0.0.1" + at}}, 403},
      {"the header with another value", {{header, "0"}, {"Host", "127.0.0.1" + at}}, 403},
      {"a name a web page resolves to loopback", {{header, "1"}, {"Host", "attacker.example" + at}}, 403},
      {"another port", {{header, "1"}, {"Host", "127.0.0.1:1"}}, 403},
      {"by address", {{header, "1"}, {"Host", "127.0.0.1" + at}}, 200},
      {"by name", {{header, "1"}, {"Host", "localhost" + at}}, 200},
  };
  httplib::Client client("http://" + controlled.address());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = client.Get("/control/ping", c.headers);
    auto posted = client.Post("/control/ping", c.headers, "", "text/plain");
    ASSERT_TRUE(got && posted);
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(posted->status, c.status);
  }
}

}  // namespace
