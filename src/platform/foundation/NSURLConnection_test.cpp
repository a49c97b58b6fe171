/*
 * Checks URL connections and session tasks twice over: against a fake HTTP client with a clock the
 * test moves, and with the libcurl client against real servers on loopback. A Recorder turns the
 * delegate calls into one line of text, so a single comparison covers which reports came and in
 * what order. The loopback servers run on threads of their own and share counters and sockets with
 * the test thread. Two of them close connections at chosen moments to show when the client sends a
 * request again. The reports arrive only while the test runs the loop.
 */
#include "platform/foundation/NSURLConnection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/NSURLSession.h"
#include "platform/foundation/NSURLSessionDataTask.h"
#include "platform/foundation/ZuCurlHttpClient.h"
#include "testing/ZuClosedPort.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Writes what it hears as a short line: "response 200, data 3, finish".
class Recorder : public NSURLConnectionDataDelegate, public NSURLSessionDataDelegate {
 public:
  // Reports are appended without a reset, so a test that reuses a recorder clears this first.
  std::string log;
  std::string body;

  void connectionDidReceiveResponse(NSURLConnection&, const NSHTTPURLResponse& response) override {
    log += "response " + std::to_string(response.statusCode()) + ", ";
  }
  void connectionDidReceiveData(NSURLConnection&, const Bytes& data) override { addData(data); }
  void connectionDidFailWithError(NSURLConnection&, const NSError& error) override {
    log += "fail " + std::to_string(error.code()) + " " + error.localizedDescription();
  }
  void connectionDidFinishLoading(NSURLConnection&) override { log += "finish"; }

  void URLSessionDataTaskDidReceiveResponseCompletionHandler(
      NSURLSession&, NSURLSessionDataTask& task, const NSHTTPURLResponse& response,
      const std::function<void(ResponseDisposition)>& completionHandler) override {
    // The description comes first, so one log can tell which task a response belongs to.
    log += task.taskDescription() + " response " + std::to_string(response.statusCode()) + ", ";
    completionHandler(ResponseDisposition::kAllow);
  }
  void URLSessionDataTaskDidReceiveData(NSURLSession&, NSURLSessionDataTask&, const Bytes& data) override {
    addData(data);
  }
  void URLSessionTaskDidCompleteWithError(NSURLSession&, NSURLSessionDataTask&,
                                          const std::optional<NSError>& error) override {
    log += error ? "complete " + std::to_string(error->code()) : std::string("complete");
  }

 private:
  // Logs the size of the chunk but joins the bytes in body, so a test can check the chunking and
  // the content separately.
  void addData(const Bytes& data) {
    log += "data " + std::to_string(data.size()) + ", ";
    body.append(data.begin(), data.end());
  }
};

// Copies by length, not up to a NUL, so a body with a zero byte inside stays whole.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

class NSURLConnectionTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuFakeHttpClient http_;
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  NSURLRequest request_{"http://host/path", seconds(240)};
};

TEST_F(NSURLConnectionTest, ReportsInOrderOnTheLoop) {
  // The last argument is the chunk size: the 5 bytes of "hello" arrive as 2, 2 and 1.
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf("hello"), 2));
  auto connection = NSURLConnection::connectionWithRequestDelegate(request_, recorder_);
  EXPECT_EQ(recorder_->log, "") << "nothing is reported while starting";
  env_.runUntilIdle();
  EXPECT_EQ(recorder_->log, "response 200, data 2, data 2, data 1, finish");
  EXPECT_EQ(recorder_->body, "hello");
}

TEST_F(NSURLConnectionTest, FailureAndCancel) {
  http_.enqueueReply(ZuFakeHttpClient::Reply::withError(NSError::urlError(NSError::kURLErrorCannotConnectToHost)));
  // The returned pointer is dropped on purpose: the transfer alone must keep the connection alive
  // until it has reported.
  NSURLConnection::connectionWithRequestDelegate(request_, recorder_);
  env_.runUntilIdle();
  EXPECT_EQ(recorder_->log, "fail -1004 Could not connect to the server.");

  recorder_->log.clear();
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf("late")));
  auto cancelled = NSURLConnection::connectionWithRequestDelegate(request_, recorder_);
  // Cancelled before the loop has run, so even the response must not reach the recorder.
  cancelled->cancel();
  env_.runUntilIdle();
  EXPECT_EQ(recorder_->log, "");
}

TEST_F(NSURLConnectionTest, TimesOutAfterTheIntervalWithoutNews) {
  // No reply is queued, so the request stays open until its 240 seconds run out. The two steps
  // below pin the limit to the millisecond: silence at 239.999 s, failure at 240 s.
  auto connection = NSURLConnection::connectionWithRequestDelegate(request_, recorder_);
  env_.fastForwardBy(seconds(240) - milliseconds(1));
  EXPECT_EQ(recorder_->log, "");
  env_.fastForwardBy(milliseconds(1));
  EXPECT_EQ(recorder_->log, "fail -1001 The request timed out.");
  EXPECT_EQ(http_.openTransferCount(), 0u) << "the transfer was cancelled";
  // A timeout task left behind would still count here.
  EXPECT_EQ(env_.pendingTaskCount(), 0u);
}

TEST_F(NSURLConnectionTest, SessionTasksReportToTheirOwnDelegate) {
  auto sessionDelegate = std::make_shared<Recorder>();
  auto session = std::make_shared<NSURLSession>("org.zu.test", sessionDelegate);
  // Replies are handed out in the order the tasks resume: the first task gets "one", the second
  // the lost connection.
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf("one")));
  http_.enqueueReply(ZuFakeHttpClient::Reply::withError(NSError::urlError(NSError::kURLErrorNetworkConnectionLost)));
  auto first = session->dataTaskWithRequest(request_);
  first->setTaskDescription("Downloading...");
  first->resume();
  auto second = session->dataTaskWithRequest(request_);
  // The task's own delegate takes the place of the session's, so the session's log below shows
  // nothing of the second task.
  second->setDelegate(recorder_);
  second->resume();
  env_.runUntilIdle();
  EXPECT_EQ(sessionDelegate->log, "Downloading... response 200, data 3, complete");
  EXPECT_EQ(recorder_->log, "complete -1005");
}

// A listening socket on a free loopback port, which it writes to `port`.
int listenOnLoopback(int& port) {
  int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in the zeroed address is 0, which lets the kernel pick a free one; getsockname then
  // writes the choice back into the same address.
  socklen_t length = sizeof(address);
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
  ::listen(socket, 16);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return socket;
}

// Reads one request: its head and the body its Content-Length announces.
bool readOneRequest(int socket) {
  // Starts empty on each call, so bytes read past the end of this request are lost to the next
  // call. That holds as long as the client waits for a reply before it sends again on the same
  // connection.
  std::string text;
  std::size_t headEnd = std::string::npos;
  std::size_t total = 0;
  for (;;) {
    if (headEnd == std::string::npos && (headEnd = text.find("\r\n\r\n")) != std::string::npos) {
      std::size_t field = text.find("Content-Length: ");
      // 4 is the length of the blank line's "\r\n\r\n" and 16 that of "Content-Length: ". With the
      // head ending at 100 and a length of 3, the request is complete at 107 bytes. Without the
      // field, find gives npos, which is not below headEnd, and the body counts as empty.
      total = headEnd + 4 + (field < headEnd ? std::stoul(text.substr(field + 16)) : 0);
    }
    if (headEnd != std::string::npos && text.size() >= total) return true;
    char buffer[4096];
    ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
    // 0 means that the peer closed or the socket was shut down, which is also how the servers'
    // destructors end a blocked read.
    if (got <= 0) return false;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// MSG_NOSIGNAL turns a write to a connection the client has closed into an error instead of a
// SIGPIPE that would end the test program.
void reply(int socket, std::string_view text) { ::send(socket, text.data(), text.size(), MSG_NOSIGNAL); }

// A keep-alive server on loopback like a proxy that lost its upstream: it
// answers the first `kept` requests only once all of them came in, each on a
// connection of its own, so the client keeps that many; then it closes the
// connection of every request it reads without a byte of reply.
class ReplyDroppingServer {
 public:
  explicit ReplyDroppingServer(int kept) : kept_(kept) {
    // Listening starts before the thread does, so the port is known and a client may connect as
    // soon as the constructor returns.
    listen_ = listenOnLoopback(port_);
    acceptor_ = std::thread([this] { acceptAll(); });
  }
  ~ReplyDroppingServer() {
    {
      // The flag and the shutdowns share one lock with acceptAll: a socket is either in open_ by
      // now and shut down here, or accepted later and shut down there. Otherwise its thread could
      // block in recv and the join below would hang.
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (int socket : open_) ::shutdown(socket, SHUT_RDWR);
    }
    allArrived_.notify_all();
    ::shutdown(listen_, SHUT_RDWR);
    // The acceptor is joined first, since it adds to served_. The descriptors are closed after the
    // last join, so no thread can use a number that has been given out again.
    acceptor_.join();
    for (std::thread& each : served_) each.join();
    for (int socket : open_) ::close(socket);
    ::close(listen_);
  }

  int port() const { return port_; }
  int dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
  }

 private:
  void acceptAll() {
    for (;;) {
      int socket = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (socket < 0) return;
      std::lock_guard lock(mutex_);
      if (stopping_) ::shutdown(socket, SHUT_RDWR);
      open_.push_back(socket);
      served_.emplace_back([this, socket] { serve(socket); });
    }
  }
  void serve(int socket) {
    while (readOneRequest(socket)) {
      std::unique_lock lock(mutex_);
      // Tested before counting, so with kept_ at 0 the very first request is dropped. The same
      // test catches a later request on a kept connection, because heard_ stays at kept_ from then
      // on.
      if (heard_ == kept_) {
        ++dropped_;
        break;
      }
      ++heard_;
      allArrived_.notify_all();
      // Holding back the replies forces separate connections: with kept_ at 3, the first two
      // requests wait at 1 and 2, and the third wakes them all. Had the first been answered early,
      // the client could have reused its connection for the second.
      allArrived_.wait(lock, [&] { return heard_ == kept_ || stopping_; });
      reply(socket, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nkept");
    }
    // The loop's lock has ended with its scope, after a break too, so locking again does not
    // deadlock. The socket is shut down but not closed, as open_ still lists it for the
    // destructor.
    std::lock_guard lock(mutex_);
    ::shutdown(socket, SHUT_RDWR);
  }

  const int kept_;
  int listen_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable allArrived_;
  bool stopping_ = false;
  int heard_ = 0;
  int dropped_ = 0;
  std::vector<int> open_;
  std::thread acceptor_;
  std::vector<std::thread> served_;
};

// A keep-alive server on loopback that ends the kept connection after its
// first reply without notice, as a server ends an idle one: at once, or only
// after the client's next request came in on it (it had decided to close just
// then). It then serves one more connection and stops.
class IdleClosingServer {
 public:
  explicit IdleClosingServer(bool readsNextRequest) {
    listen_ = listenOnLoopback(port_);
    thread_ = std::thread([this, readsNextRequest] { serve(readsNextRequest); });
  }
  ~IdleClosingServer() {
    // Unblocks the script wherever the client left it.
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      if (open_ >= 0) ::shutdown(open_, SHUT_RDWR);
    }
    ::shutdown(listen_, SHUT_RDWR);
    thread_.join();
    ::close(listen_);
  }

  int port() const { return port_; }
  int connections() const { return connections_; }
  int requests() const { return requests_; }

 private:
  void serve(bool readsNextRequest) {
    int kept = accept();
    if (kept < 0) return;
    if (readRequest(kept)) {
      reply(kept, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfirst");
      // The request is read and counted but gets no answer, so the client loses a reply on a
      // connection it had kept.
      if (readsNextRequest) readRequest(kept);
    }
    close(kept);
    int next = accept();
    if (next < 0) return;
    // "Connection: close" tells the client not to keep this connection, which the script closes
    // right after.
    if (readRequest(next)) reply(next, "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecond");
    close(next);
  }

  int accept() {
    int socket = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    // Publishes the socket under the lock so that the destructor can shut it down. If stopping_
    // was set first, the destructor has already looked at open_, and the shutdown has to happen
    // here.
    std::lock_guard lock(mutex_);
    if (socket >= 0 && stopping_) ::shutdown(socket, SHUT_RDWR);
    open_ = socket;
    if (socket >= 0) ++connections_;
    return socket;
  }
  void close(int socket) {
    // Closing and clearing open_ under one lock keeps the destructor from shutting down a number
    // that no longer belongs to this server.
    std::lock_guard lock(mutex_);
    ::close(socket);
    open_ = -1;
  }
  bool readRequest(int socket) {
    if (!readOneRequest(socket)) return false;
    ++requests_;
    return true;
  }

  int listen_ = -1;
  int port_ = 0;
  // Atomic, as the server's thread counts while the test's thread reads.
  std::atomic<int> connections_{0};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  bool stopping_ = false;
  int open_ = -1;
  std::thread thread_;
};

// The libcurl transport against servers on loopback.
class ZuCurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.status = 201;
      // Sends back the content type and the body, so one reply shows that both arrived.
      response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    });
    server_.Get("/large", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(kLargeReply, "application/octet-stream",
                                    [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      // Hands out at most 64 KiB per call; httplib calls again
                                      // with the next offset until the whole length is sent.
                                      const std::string piece(std::min<std::size_t>(length, 64 * 1024),
                                                              static_cast<char>('a' + offset % 26));
                                      return sink.write(piece.data(), piece.size());
                                    });
    });
    // One request per connection: an idle kept connection would hold up
    // stop() for the keep-alive timeout.
    server_.set_keep_alive_max_count(1);
    // Binds before the thread starts, so port_ is set by the time a test builds its URL.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    server_.stop();
    thread_.join();
  }

  std::string run(const std::string& path) { return post("http://127.0.0.1:" + std::to_string(port_) + path); }

  std::string post(const std::string& url) {
    NSURLRequest request(url, seconds(240));
    request.setHTTPMethod("POST");
    request.setValueForHTTPHeaderField("application/octet-stream", "Content-Type");
    // The explicit length keeps the zero byte and what follows it; a plain literal would end after
    // "a".
    request.setHTTPBody(bytesOf(std::string("a\0b", 3)));
    auto recorder = std::make_shared<Recorder>();
    NSURLConnection::connectionWithRequestDelegate(request, recorder);
    env_.runUntil([&] { return recorder->log.ends_with("finish") || recorder->log.starts_with("fail"); });
    return recorder->log + " [" + recorder->body + "]";
  }

  // 8 MiB, far above the 64 KiB backlog limit used below, so a client that never stopped reading
  // would be sure to pass it.
  static constexpr std::size_t kLargeReply = std::size_t{8} << 20;

  ZuTaskEnvironment env_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(ZuCurlHttpClientTest, PostsAndReportsOnTheLoop) {
  // 28 bytes: 24 of content type, the "|" and the 3 of the body.
  EXPECT_EQ(run("/echo"), "response 201, data 28, finish [application/octet-stream|" + std::string("a\0b", 3) + "]");
}

TEST_F(ZuCurlHttpClientTest, TransportFailures) {
  // A 404 is an answer like others: the connection finishes, and only the status tells. Its empty
  // body gives no data report.
  EXPECT_EQ(run("/missing"), "response 404, finish []");
  ZuClosedPort closed;
  EXPECT_EQ(post("http://" + closed.address() + "/echo"), "fail -1004 Could not connect to the server. []");
}

TEST_F(ZuCurlHttpClientTest, ReadingWaitsWhileTheLoopIsBehind) {
  constexpr std::size_t kLimit = 64 * 1024;
  // libcurl writes at most 16 KiB at a time.
  constexpr std::size_t kLargestWrite = 16 * 1024;
  // A client of its own rather than the shared one, to set a small limit and ask for the backlog.
  auto client = std::make_shared<ZuCurlHttpClient>(kLimit);
  std::size_t received = 0;
  bool finished = false;
  const auto id = client->start(NSURLRequest("http://127.0.0.1:" + std::to_string(port_) + "/large", seconds(240)),
                                {.onResponse = [](const NSHTTPURLResponse&) {},
                                 .onData = [&](const Bytes& chunk) { received += chunk.size(); },
                                 .onFailure = [&](const NSError& error) { ADD_FAILURE() << error.localizedDescription(); },
                                 .onFinish = [&] { finished = true; }});
  // The loop runs nothing meanwhile: the reply's chunks wait in its queue
  // until reading stops, or piles up past the limit when it does not.
  ZuCurlHttpClient::Backlog backlog;
  // Ends on either outcome: reading has paused, or the backlog has gone past 64 + 16 = 80 KiB. The
  // one write of slack is for a chunk that arrives just below the limit.
  do {
    std::this_thread::yield();
    backlog = client->backlogOf(id);
  } while (!backlog.paused && backlog.bytes <= kLimit + kLargestWrite);
  EXPECT_TRUE(backlog.paused);
  EXPECT_LE(backlog.bytes, kLimit + kLargestWrite);
  // Once the loop catches up, reading goes on to the end.
  ASSERT_TRUE(env_.runUntil([&] { return finished; }));
  // The full count shows that no chunk was lost or repeated across the pauses.
  EXPECT_EQ(received, kLargeReply);
}

// Whoever sees a transfer no longer carried finds its last report already
// queued on the loop, for a finish and a failure alike.
TEST_F(ZuCurlHttpClientTest, ATransfersLastReportIsQueuedBeforeItStopsCounting) {
  ZuClosedPort closed;
  const struct {
    const char* name;
    std::string url;
    const char* report;
  } cases[] = {
      {"finish", "http://127.0.0.1:" + std::to_string(port_) + "/echo", "finish"},
      {"failure", "http://" + closed.address() + "/echo", "fail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto client = std::make_shared<ZuCurlHttpClient>();
    std::string report;
    NSURLRequest request(c.url, seconds(240));
    request.setHTTPMethod("POST");
    client->start(request, {.onResponse = [](const NSHTTPURLResponse&) {},
                            .onData = [](const Bytes&) {},
                            .onFailure = [&](const NSError&) { report = "fail"; },
                            .onFinish = [&] { report = "finish"; }});
    // The loop runs nothing meanwhile: the reports wait in its queue. (A
    // refused connection may end before the count can be read.)
    while (client->carriedCount() > 0) std::this_thread::yield();
    // Runs just what is there, without waiting for more: a last report queued after the count fell
    // to 0 could be missed and leave the text empty.
    env_.runUntilIdle();
    EXPECT_EQ(report, c.report);
  }
}

TEST_F(ZuCurlHttpClientTest, ANewConnectionWhenTheServerClosedTheIdleOne) {
  struct Case {
    const char* name;
    bool readsNextRequest;
    // The first and second requests make 2; when the server reads the second on the old connection
    // before closing it, the client's repeat makes 3.
    int requestsHeard;
  };
  const Case cases[] = {
      {"closed at once", false, 2},
      {"closed as the next request came in on it", true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IdleClosingServer server(c.readsNextRequest);
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    EXPECT_EQ(post(url), "response 200, data 5, finish [first]");
    EXPECT_EQ(post(url), "response 200, data 6, finish [second]");
    // The second request needs a new connection in both cases, and the repeat must not open a
    // third.
    EXPECT_EQ(server.connections(), 2);
    EXPECT_EQ(server.requests(), c.requestsHeard);
  }
}

// A lost reply is sent again at once only once, however many kept
// connections the client could try it on; the caller's schedule decides the
// rest.
TEST_F(ZuCurlHttpClientTest, ALostReplyIsSentAgainAtOnceOnlyOnce) {
  const struct {
    int kept;
    // With no kept connection the request goes out once on a new one and fails. With kept ones it
    // is sent once more, so 2 are heard, and 6 kept connections must not make it 7.
    int requestsHeard;
  } cases[] = {{0, 1}, {1, 2}, {3, 2}, {6, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("kept connections: " + std::to_string(c.kept));
    ReplyDroppingServer server(c.kept);
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    std::vector<std::shared_ptr<Recorder>> warming;
    for (int i = 0; i < c.kept; ++i) {
      warming.push_back(std::make_shared<Recorder>());
      // All are started before the loop is run, so they are in flight together, as the server
      // answers none until it has the full number.
      NSURLConnection::connectionWithRequestDelegate(NSURLRequest(url, seconds(240)), warming.back());
    }
    // The kept connections must be idle before the request under test goes out. With none to warm,
    // all_of over an empty list is true at once.
    ASSERT_TRUE(env_.runUntil([&] {
      return std::all_of(warming.begin(), warming.end(), [](const auto& r) { return r->log.ends_with("finish"); });
    }));
    EXPECT_EQ(post(url), "fail -1005 The network connection was lost. []");
    EXPECT_EQ(server.dropped(), c.requestsHeard);
  }
}

}  // namespace
