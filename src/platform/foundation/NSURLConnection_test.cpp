#include "platform/foundation/NSURLConnection.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <string>

#include "platform/foundation/NSURLSession.h"
#include "platform/foundation/NSURLSessionDataTask.h"
#include "platform/foundation/ZuCurlHttpClient.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Writes what it hears as a short line: "response 200, data 3, finish".
class Recorder : public NSURLConnectionDataDelegate, public NSURLSessionDataDelegate {
 public:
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
  void addData(const Bytes& data) {
    log += "data " + std::to_string(data.size()) + ", ";
    body.append(data.begin(), data.end());
  }
};

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

class NSURLConnectionTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuFakeHttpClient http_;
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  NSURLRequest request_{"http://host/path", seconds(240)};
};

TEST_F(NSURLConnectionTest, ReportsInOrderOnTheLoop) {
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf("hello"), 2));
  auto connection = NSURLConnection::connectionWithRequestDelegate(request_, recorder_);
  EXPECT_EQ(recorder_->log, "") << "nothing is reported while starting";
  env_.runUntilIdle();
  EXPECT_EQ(recorder_->log, "response 200, data 2, data 2, data 1, finish");
  EXPECT_EQ(recorder_->body, "hello");
}

TEST_F(NSURLConnectionTest, FailureAndCancel) {
  http_.enqueueReply(ZuFakeHttpClient::Reply::withError(NSError::urlError(NSError::kURLErrorCannotConnectToHost)));
  NSURLConnection::connectionWithRequestDelegate(request_, recorder_);
  env_.runUntilIdle();
  EXPECT_EQ(recorder_->log, "fail -1004 Could not connect to the server.");

  recorder_->log.clear();
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf("late")));
  auto cancelled = NSURLConnection::connectionWithRequestDelegate(request_, recorder_);
  cancelled->cancel();
  env_.runUntilIdle();
  EXPECT_EQ(recorder_->log, "");
}

TEST_F(NSURLConnectionTest, TimesOutAfterTheIntervalWithoutNews) {
  auto connection = NSURLConnection::connectionWithRequestDelegate(request_, recorder_);
  env_.fastForwardBy(seconds(240) - milliseconds(1));
  EXPECT_EQ(recorder_->log, "");
  env_.fastForwardBy(milliseconds(1));
  EXPECT_EQ(recorder_->log, "fail -1001 The request timed out.");
  EXPECT_EQ(http_.openTransferCount(), 0u) << "the transfer was cancelled";
  EXPECT_EQ(env_.pendingTaskCount(), 0u);
}

TEST_F(NSURLConnectionTest, SessionTasksReportToTheirOwnDelegate) {
  auto sessionDelegate = std::make_shared<Recorder>();
  auto session = std::make_shared<NSURLSession>("org.zu.test", sessionDelegate);
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, bytesOf("one")));
  http_.enqueueReply(ZuFakeHttpClient::Reply::withError(NSError::urlError(NSError::kURLErrorNetworkConnectionLost)));
  auto first = session->dataTaskWithRequest(request_);
  first->setTaskDescription("Downloading...");
  first->resume();
  auto second = session->dataTaskWithRequest(request_);
  second->setDelegate(recorder_);
  second->resume();
  env_.runUntilIdle();
  EXPECT_EQ(sessionDelegate->log, "Downloading... response 200, data 3, complete");
  EXPECT_EQ(recorder_->log, "complete -1005");
}

// The libcurl transport against a server on loopback.
class ZuCurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.status = 201;
      response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    });
    server_.Post("/drop", [](const httplib::Request&, httplib::Response&) { throw std::runtime_error("drop"); });
    // Idle keep-alive connections would hold up stop() for seconds.
    server_.set_keep_alive_timeout(0);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    server_.stop();
    thread_.join();
  }

  std::string run(const std::string& path) {
    NSURLRequest request("http://127.0.0.1:" + std::to_string(port_) + path, seconds(240));
    request.setHTTPMethod("POST");
    request.setValueForHTTPHeaderField("application/octet-stream", "Content-Type");
    request.setHTTPBody(bytesOf(std::string("a\0b", 3)));
    auto recorder = std::make_shared<Recorder>();
    NSURLConnection::connectionWithRequestDelegate(request, recorder);
    env_.runUntil([&] { return recorder->log.ends_with("finish") || recorder->log.starts_with("fail"); });
    return recorder->log + " [" + recorder->body + "]";
  }

  ZuTaskEnvironment env_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(ZuCurlHttpClientTest, PostsAndReportsOnTheLoop) {
  EXPECT_EQ(run("/echo"), "response 201, data 28, finish [application/octet-stream|" + std::string("a\0b", 3) + "]");
}

TEST_F(ZuCurlHttpClientTest, TransportFailures) {
  EXPECT_EQ(run("/missing"), "response 404, finish []");
  server_.stop();
  thread_.join();
  thread_ = std::thread([] {});
  EXPECT_EQ(run("/echo"), "fail -1004 Could not connect to the server. []");
}

}  // namespace
