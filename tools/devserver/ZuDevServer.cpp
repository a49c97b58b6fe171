#include "devserver/ZuDevServer.h"

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string_view>

#include "devserver/internal/ZuBoundedHttpServer.h"
#include "devserver/internal/ZuGrowingThreadPool.h"
#include "devserver/internal/ZuRequestBudget.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSXMLParser.h"
#include "platform/foundation/NSXMLParserDelegate.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuUTF8.h"
#include "runtime/NSString.h"
#include "runtime/ZuBlowfish.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuMessage.h"
#include "runtime/ZuParser.h"
#include "runtime/ZuWireFrame.h"

struct ZuDevServer::Impl {
  ZuBoundedHttpServer server;
  ZuRequestBudget requests{ZuDevServer::kRequestsInFlightBytes};
  // The socket the library last set up for listening.
  int listener = -1;
};

namespace {


// A fixture name from a request names a file inside the fixture folder: no
// path separators, no leading dot (so no "..").
bool isFixtureName(std::string_view name) {
  return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

// Reads the envelope's attributes, the only part ZuParser does not read.
class EnvelopeReader : public NSXMLParserDelegate {
 public:
  std::optional<std::string> interfaceName;
  std::optional<std::string> componentPath;

  void didStartElement(std::string_view name, const NSXMLAttributes& attributes) override {
    if (name != "KaRequest") return;
    if (auto value = attributes.valueFor("InterfaceName")) interfaceName = std::string(*value);
    if (auto value = attributes.valueFor("ComponentPath")) componentPath = std::string(*value);
  }
};

// The request body, or nothing when it passes the size bound or does not
// arrive whole in time (the stream's body timeout); an announced length
// beyond the bound is refused before reading.
std::optional<Bytes> readBody(const httplib::Request& request, const httplib::ContentReader& content) {
  if (request.get_header_value<std::uint64_t>("Content-Length") > ZuDevServer::kMaxRequestBytes) return std::nullopt;
  Bytes body;
  bool whole = content([&](const char* data, std::size_t length) {
    if (body.size() + length > ZuDevServer::kMaxRequestBytes) return false;
    body.insert(body.end(), data, data + length);
    return true;
  });
  if (!whole) return std::nullopt;
  return body;
}

// Writes `response` into the library's reply; `body` is its reply bytes.
void writeResponse(const ZuDevServer::Response& response, const Bytes& body, const char* contentType,
                   httplib::Response& reply) {
  switch (response.kind()) {
    case ZuDevServer::Response::Kind::kReply:
      reply.set_content(std::string(body.begin(), body.end()), contentType);
      break;
    case ZuDevServer::Response::Kind::kHttpStatus:
      reply.status = response.status();
      reply.set_content(response.body(), "text/html");
      break;
    case ZuDevServer::Response::Kind::kDrop:
      // Promise a body, then close the connection before any of it.
      reply.set_content_provider(1024, "application/octet-stream",
                                 [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      break;
  }
}

ZuDevServer::Request parseRequest(const Bytes& text, const std::string& path) {
  EnvelopeReader envelope;
  NSXMLParser parser(text);
  if (!parser.parse(envelope)) throw ZuException("InvalidXml", parser.parserError());
  if (!envelope.interfaceName || !envelope.componentPath) {
    throw ZuException("InvalidRequest", "The request has no KaRequest envelope");
  }
  std::string_view body(reinterpret_cast<const char*>(text.data()), text.size());
  body = body.substr(0, body.find('\0'));
  std::size_t start = body.find("<Message");
  std::size_t end = body.rfind("</KaRequest>");
  if (start == std::string_view::npos || end == std::string_view::npos || end < start) {
    throw ZuException("InvalidRequest", "The request has no Message");
  }
  auto message = std::make_shared<ZuMessage>("Message", nullptr);
  ZuParser(message).unpackFromXmlString(body.substr(start, end - start));

  ZuDevServer::Request request;
  request.interfaceName = *envelope.interfaceName;
  request.componentPath = *envelope.componentPath;
  request.operation = message->name();
  request.message = message;
  static const std::regex kCode("/Scripts/KaWebConnector\\.dll/~([^/]*)");
  std::smatch code;
  if (std::regex_match(path, code, kCode)) request.applicationCode = code[1].str();
  return request;
}

}  // namespace

ZuDevServer::Response ZuDevServer::Response::reply(std::string xml, bool framed) {
  Response response;
  response.body_ = std::move(xml);
  response.framed_ = framed;
  return response;
}

ZuDevServer::Response ZuDevServer::Response::fault(const std::string& code, const std::string& source,
                                                   const std::string& description) {
  return reply("<KaReply><Result Code=\"" + NSString::xmlSimpleEscape(code) + "\" Source=\"" +
               NSString::xmlSimpleEscape(source) + "\">" + NSString::xmlSimpleEscape(description) +
               "</Result></KaReply>");
}

ZuDevServer::Response ZuDevServer::Response::httpStatus(int status, std::string body) {
  Response response;
  response.kind_ = Kind::kHttpStatus;
  response.status_ = status;
  response.body_ = std::move(body);
  return response;
}

ZuDevServer::Response ZuDevServer::Response::drop() {
  Response response;
  response.kind_ = Kind::kDrop;
  return response;
}

ZuDevServer::Response ZuDevServer::Response::after(std::chrono::milliseconds delay) && {
  delay_ = delay;
  return std::move(*this);
}

ZuDevServer::ZuDevServer(std::optional<std::string> encryptionKey, std::filesystem::path fixtures)
    : fixtures_(std::move(fixtures)), impl_(std::make_unique<Impl>()) {
  NSXMLParser::initialize();
  if (encryptionKey && !encryptionKey->empty()) encryptor_ = std::make_shared<ZuBlowfish>(*encryptionKey);
  // The bounded server takes one request per connection, answered with
  // "Connection: close", so no idle connection is left to hold up stop() or to
  // be closed under a client about to reuse it. The keep-alive timeout is how
  // long a new connection may take to send its request's head.
  impl_->server.set_keep_alive_timeout(kHeadTimeout.count());
  impl_->server.setBodyTimeout(kBodyTimeout);
  // Replies go out in several writes; do not let them wait for acknowledgements.
  impl_->server.set_tcp_nodelay(true);
  // Binds without SO_REUSEPORT, which the library sets by default: a second
  // server on a busy port must fail instead of silently taking a share of its
  // requests. SO_REUSEADDR only allows binding over connections in TIME_WAIT.
  impl_->server.set_socket_options([impl = impl_.get()](int socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    impl->listener = socket;
  });
  // The library's interface hands over the queue as a raw pointer and deletes it.
  impl_->server.new_task_queue = [] { return new ZuGrowingThreadPool(ZuDevServer::kWorkers); };
  impl_->server.Post(R"(/Scripts/KaWebConnector\.dll(/~[^/]*)?)",
                     [this](const httplib::Request& request, httplib::Response& reply,
                            const httplib::ContentReader& content) {
                       if (!request.has_param("ProcessRequest")) {
                         reply.status = 404;
                         return;
                       }
                       std::optional<Bytes> body = readBody(request, content);
                       if (!body) {
                         reply.status = 413;
                         return;
                       }
                       ++requestCount_;
                       Response response = respond(*body, request.path);
                       waitFor(response.delay());
                       writeResponse(response, bodyOf(response),
                                     response.framed() ? "application/octet-stream" : "text/xml", reply);
                     });
}

ZuDevServer::~ZuDevServer() { stop(); }

void ZuDevServer::handle(const std::string& interfaceName, const std::string& operation, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[{interfaceName, operation}] = std::move(handler);
}

void ZuDevServer::control(const std::string& name, ControlHandler handler) {
  auto serve = [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& reply) {
    // A web page can make a browser send a simple request to loopback, but
    // neither with a header of its choosing nor, through a name it resolves
    // to loopback, with a loopback Host.
    if ((request.remote_addr != "127.0.0.1" && request.remote_addr != "::1") ||
        request.get_header_value(kControlHeader) != "1" || !isLoopbackHost(request.get_header_value("Host"))) {
      reply.status = 403;
      return;
    }
    std::map<std::string, std::string> parameters(request.params.begin(), request.params.end());
    auto [status, text] = handler(parameters, request.body);
    reply.status = status;
    reply.set_content(text, "text/plain");
  };
  impl_->server.Get("/control/" + name, serve);
  impl_->server.Post("/control/" + name, serve);
}

void ZuDevServer::service(const std::string& name, Handler handler) {
  serveBeside(R"(/scripts/kawebconnector\.dll/~services/)" + name, kServices, name, std::move(handler),
              "application/octet-stream");
}

void ZuDevServer::page(const std::string& path, Handler handler, const std::string& contentType) {
  serveBeside(path, kWeb, path, std::move(handler), contentType);
}

void ZuDevServer::serveBeside(const std::string& path, const std::string& interfaceName, const std::string& name,
                              Handler handler, const std::string& contentType) {
  auto serve = [this, interfaceName, name, contentType, handler = std::move(handler)](
                   const httplib::Request& request, httplib::Response& reply, const Bytes& body) {
    // A query's names and values become the request's fields, which hold XML text only.
    for (const auto& [parameter, value] : request.params) {
      if (ZuUTF8::firstNonXmlCharacter(parameter) != std::string_view::npos ||
          ZuUTF8::firstNonXmlCharacter(value) != std::string_view::npos) {
        reply.status = 400;
        reply.set_content("The query holds a character that is not allowed\n", "text/plain");
        return;
      }
    }
    Request served;
    served.interfaceName = interfaceName;
    served.operation = name;
    served.message = std::make_shared<ZuMessage>(name, nullptr);
    for (const auto& [parameter, value] : request.params) served.message->attribute(parameter)->setValue(value);
    served.body = body;
    served.contentType = request.get_header_value("Content-Type");
    Response response = Response::httpStatus(500, "");
    try {
      response = handler(served);
    } catch (const std::exception& e) {
      response = Response::httpStatus(500, e.what());
    }
    waitFor(response.delay());
    writeResponse(response, Bytes(response.body().begin(), response.body().end()), contentType.c_str(), reply);
  };
  impl_->server.Get(path, [serve](const httplib::Request& request, httplib::Response& reply) {
    serve(request, reply, Bytes());
  });
  impl_->server.Post(path, [serve](const httplib::Request& request, httplib::Response& reply,
                                   const httplib::ContentReader& content) {
    std::optional<Bytes> body = readBody(request, content);
    if (!body) {
      reply.status = 413;
      return;
    }
    serve(request, reply, *body);
  });
}

int ZuDevServer::start(const std::string& host, int port) {
  if (port == 0) {
    port = impl_->server.bind_to_any_port(host);
  } else if (!impl_->server.bind_to_port(host, port)) {
    port = 0;
  }
  if (port <= 0) return 0;
  // The library listens with a backlog of 5: a burst of connections beyond it
  // would wait for the peers' SYN retries, a second and more. Listening again
  // sets a larger backlog.
  ::listen(impl_->listener, SOMAXCONN);
  host_ = host;
  port_ = port;
  thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
  // Connections wait in the listening socket's backlog meanwhile; stop()
  // needs the accept loop to be running.
  while (!impl_->server.is_running()) std::this_thread::yield();
  return port_;
}

void ZuDevServer::setOnStop(std::function<void()> onStop) { onStop_ = std::move(onStop); }

void ZuDevServer::setOnUnreadableRequest(std::function<void(const std::string&)> onUnreadable) {
  onUnreadable_ = std::move(onUnreadable);
}

void ZuDevServer::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  if (onStop_) onStop_();
  if (thread_.joinable()) {
    impl_->server.stop();
    thread_.join();
  }
}

void ZuDevServer::setReadTimeout(std::chrono::seconds timeout) { impl_->server.set_read_timeout(timeout); }

void ZuDevServer::setHeadTimeout(std::chrono::seconds timeout) {
  impl_->server.set_keep_alive_timeout(timeout.count());
}

void ZuDevServer::setBodyTimeout(std::chrono::seconds timeout) { impl_->server.setBodyTimeout(timeout); }

void ZuDevServer::returnLargeBlocksWhenFreed() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

std::string ZuDevServer::address() const { return host_ + ":" + std::to_string(port_); }

bool ZuDevServer::isLoopbackHost(const std::string& host) const {
  std::string port = ":" + std::to_string(port_);
  return host == "127.0.0.1" + port || host == "localhost" + port || host == "[::1]" + port;
}

std::string ZuDevServer::serveBytes(const std::string& request) { return impl_->server.serveBytes(request); }

ZuDevServer::Response ZuDevServer::respond(const Bytes& body, const std::string& path) {
  // A body inflates to its bound at most, and the text read takes about as
  // much again in the message's tree: large writes wait for room.
  const std::size_t inflated = std::min(kMaxRequestBytes, body.size() * kMostInflation);
  const auto admitted = impl_->requests.admit(std::max(body.size(), inflated));
  Request request;
  try {
    request = parseRequest(ZuWireFrame::openRequest(body, encryptor_, kMaxRequestBytes), path);
  } catch (const ZuException& e) {
    // A frame opened with another key than the client's reads as bytes that
    // are no request: say what the likely cause is.
    if (onUnreadable_) {
      onUnreadable_(e.name() == "RequestTooLarge"
                        ? "a request was refused: " + e.reason()
                        : std::string("a request could not be read with ") +
                              (encryptor_ ? "the server's key (--key)" : "no key (the server has no --key)") +
                              ": is the app's encryption key the same? (" + e.name() + ": " + e.reason() + ")");
    }
    return Response::httpStatus(400, e.name() + ": " + e.reason());
  }
  try {
    return replyFor(request);
  } catch (const std::exception& e) {
    return Response::httpStatus(500, e.what());
  }
}

ZuDevServer::Response ZuDevServer::replyFor(const Request& request) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    auto found = handlers_.find({request.interfaceName, request.operation});
    if (found != handlers_.end()) handler = found->second;
  }
  if (handler) return handler(request);
  if (!fixtures_.empty() && isFixtureName(request.interfaceName) && isFixtureName(request.operation)) {
    auto text = NSData::stringWithContentsOfFile(fixtures_ / request.interfaceName / (request.operation + ".xml"));
    if (text) return Response::reply(std::move(*text));
  }
  return Response::fault("DevServerNoReply", "ZuDevServer",
                         "No reply for " + request.interfaceName + " " + request.operation);
}

Bytes ZuDevServer::bodyOf(const Response& response) const {
  Bytes text(response.body().begin(), response.body().end());
  return response.framed() ? ZuWireFrame::frameReply(text, encryptor_) : text;
}

void ZuDevServer::waitFor(std::chrono::milliseconds delay) {
  if (delay <= std::chrono::milliseconds::zero()) return;
  std::unique_lock lock(mutex_);
  stopped_.wait_for(lock, delay, [this] { return stopping_; });
}
