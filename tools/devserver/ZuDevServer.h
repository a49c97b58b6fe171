#pragma once
// ZuDevServer: a development server that speaks the server protocol over
// HTTP on loopback, for tests, benchmarks and trying the app by hand.
//
// It answers POSTs on the protocol's path, opens the request frames (with its
// key when it has one), reads the request envelope and replies with what the
// handler registered for the interface and operation gives, else with the
// fixture file <fixtures>/<InterfaceName>/<Operation>.xml, else with a server
// fault "DevServerNoReply". A reply may be the XML text framed (the default)
// or plain, a server fault, an HTTP error status or a dropped connection, each
// after an optional delay. Each connection carries one request: replies say
// "Connection: close". Fixture names stay inside the fixture folder, request
// bodies are bounded in size (also as they inflate) and in reading time, the
// request line and headers in bytes and in lines, the requests read at once
// in the bytes they may inflate to, and slow peers hold only their own
// connections, for their head's and their body's time at most.
//
//   ZuDevServer server("connection key");
//   server.handle("Moltrix.Document.Generic.DocumentControl", "LoadDocuments",
//                 [](const ZuDevServer::Request& request) {
//                   return ZuDevServer::Response::reply("<Message Name=\"LoadDocuments\">...</Message>");
//                 });
//   int port = server.start();            // 127.0.0.1, an ephemeral port
//   ...
//   server.stop();
//
// Handlers run on the server's threads.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/foundation/Bytes.h"

class ZuBlowfish;
class ZuClass;

class ZuDevServer {
 public:
  struct Request {
    std::string interfaceName;
    std::string componentPath;
    std::string operation;
    // The code after "/~" in the path, when there is one.
    std::optional<std::string> applicationCode;
    // The request message: its fields as the client packed them (a
    // service request's query parameters).
    std::shared_ptr<ZuClass> message;
    // A service request's body and its content type.
    Bytes body;
    std::string contentType;
  };

  class Response {
   public:
    enum class Kind { kReply, kHttpStatus, kDrop };

    // The reply text, framed (with the server's key when it has one) or plain.
    static Response reply(std::string xml, bool framed = true);
    // A server fault: a Result element with Code and Source.
    static Response fault(const std::string& code, const std::string& source, const std::string& description);
    // An HTTP error status with a text body.
    static Response httpStatus(int status, std::string body);
    // Closes the connection in the middle of the reply.
    static Response drop();
    // The same response, sent after `delay`.
    Response after(std::chrono::milliseconds delay) &&;

    Kind kind() const { return kind_; }
    int status() const { return status_; }
    const std::string& body() const { return body_; }
    bool framed() const { return framed_; }
    std::chrono::milliseconds delay() const { return delay_; }

   private:
    Kind kind_ = Kind::kReply;
    int status_ = 200;
    std::string body_;
    bool framed_ = true;
    std::chrono::milliseconds delay_{0};
  };

  using Handler = std::function<Response(const Request&)>;

  // Connections served at once; slow or silent peers, a few hundred too,
  // leave the rest free (workers start only as connections need them).
  static constexpr std::size_t kWorkers = 256;
  // How long a connection may take to send its request line and headers
  // whole, however it trickles them, unless setHeadTimeout says otherwise.
  static constexpr std::chrono::seconds kHeadTimeout{2};
  // How long a request's body may take to arrive whole once its head has,
  // however it trickles in, unless setBodyTimeout says otherwise: slow
  // bodies, a few hundred too, hold a worker that long at most.
  static constexpr std::chrono::seconds kBodyTimeout{2};
  // Request bodies beyond this are refused with HTTP status 413, unread;
  // inflated beyond it, with 400.
  static constexpr std::size_t kMaxRequestBytes = 32 * 1024 * 1024;
  // How much a request's body may inflate: zlib's most, 1032 to 1.
  static constexpr std::size_t kMostInflation = 1032;
  // The inflated bytes of the requests read and answered at once, however
  // many arrive together: a request that may inflate past the room left
  // waits for the requests before it (internal/ZuRequestBudget.h).
  static constexpr std::size_t kRequestsInFlightBytes = 32 * 1024 * 1024;

  // `encryptionKey`: the connections' key, or none. `fixtures`: the folder of
  // fixture replies, or none.
  explicit ZuDevServer(std::optional<std::string> encryptionKey = std::nullopt, std::filesystem::path fixtures = {});
  ~ZuDevServer();
  ZuDevServer(const ZuDevServer&) = delete;
  ZuDevServer& operator=(const ZuDevServer&) = delete;

  // Registers the handler of one operation, replacing any before.
  void handle(const std::string& interfaceName, const std::string& operation, Handler handler);

  // How long a connection may stay silent in the middle of its request (5
  // seconds unless set). Set before start().
  void setReadTimeout(std::chrono::seconds timeout);
  // How long a connection may take to send its request's head. Set before
  // start().
  void setHeadTimeout(std::chrono::seconds timeout);
  // How long a connection may take to send its request's body after the
  // head. Set before start().
  void setBodyTimeout(std::chrono::seconds timeout);

  // The header, with the value "1", that a control request must carry.
  static constexpr const char* kControlHeader = "X-Zu-Control";

  // A control path outside the protocol's: GET or POST /control/<name>,
  // answered to loopback peers only, that name the server by a loopback
  // address and its port in Host and carry kControlHeader; others get HTTP
  // status 403. The handler gets the query parameters and the body, and gives
  // an HTTP status and a text. Only before start().
  using ControlHandler =
      std::function<std::pair<int, std::string>(const std::map<std::string, std::string>&, const std::string&)>;
  void control(const std::string& name, ControlHandler handler);

  // The interface name of the document services' requests.
  static constexpr const char* kServices = "services";
  // A document service beside the protocol: GET or POST
  // /scripts/kawebconnector.dll/~services/<name>, its body bounded as a
  // protocol request's. The handler gets a request of interface kServices
  // and operation <name>, its message holding the query parameters as
  // fields; a reply goes out as its bytes, unframed. Only before start().
  void service(const std::string& name, Handler handler);

  // The interface name of requests to web addresses beside the protocol.
  static constexpr const char* kWeb = "web";
  // A web address beside the protocol, as a service is served: GET or POST
  // <path>, the handler getting a request of interface kWeb and operation
  // <path>, its message holding the query parameters as fields; its reply
  // goes out as its bytes of that content type. Only before start().
  void page(const std::string& path, Handler handler, const std::string& contentType);

  // Starts serving on `host`:`port` (0: an ephemeral port) and returns the
  // port; 0 when it cannot listen there, also when another server listens on
  // that port.
  int start(const std::string& host = "127.0.0.1", int port = 0);
  // Stops serving; delayed replies are cut short, and the stop hook is called
  // first. Idempotent.
  void stop();
  // Called by stop() before it waits for the requests being served, so that
  // the owner of a handler that waits can let it go. Only before start().
  void setOnStop(std::function<void()> onStop);

  // Called, on the server's thread, with a sentence saying what went wrong
  // each time a request to the protocol's path cannot be read (most often
  // framed with another key than the server's, or none); the request gets
  // HTTP status 400. Only before start().
  void setOnUnreadableRequest(std::function<void(const std::string&)> onUnreadable);

  // Serves one request given as the bytes a connection would carry, without a
  // socket and from a peer with no address, and returns the bytes of the
  // reply: the request path as a fuzzer or a test drives it.
  std::string serveBytes(const std::string& request);

  // Makes the process's allocator give blocks of a megabyte and more back to
  // the system as they are freed: otherwise, once one large block was freed,
  // each worker thread's pool keeps what the requests it read took, and the
  // memory of requests long answered stays resident. It concerns the whole
  // process: the server program calls it first.
  static void returnLargeBlocksWhenFreed();

  // "host:port", as the client's server address.
  std::string address() const;
  // Requests that reached the protocol's path.
  int requestCount() const { return requestCount_; }


 private:
  struct Impl;

  Response respond(const Bytes& body, const std::string& path);
  void serveBeside(const std::string& path, const std::string& interfaceName, const std::string& name, Handler handler,
                   const std::string& contentType);
  bool isLoopbackHost(const std::string& host) const;
  Response replyFor(const Request& request);
  Bytes bodyOf(const Response& response) const;
  void waitFor(std::chrono::milliseconds delay);

  std::shared_ptr<ZuBlowfish> encryptor_;
  std::filesystem::path fixtures_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::pair<std::string, std::string>, Handler> handlers_;
  std::function<void()> onStop_;
  std::function<void(const std::string&)> onUnreadable_;
  std::atomic<int> requestCount_{0};
  std::string host_;
  int port_ = 0;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
};
