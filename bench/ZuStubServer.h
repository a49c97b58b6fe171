#pragma once
// ZuStubServer: the server of a screen's benchmark, in this process. It
// answers each request of one operation on the main loop, as the HTTP
// transport delivers a reply, with the bytes `choose` gives for the
// request's text; every other request stays unanswered. decode() is the
// floor of such an answer: the reply opened and parsed into its message, as
// the connection does with it.
//
//   ZuStubServer server("QueryDocuments", [&](std::string_view) -> const Bytes& { return reply; });

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/Bytes.h"
#include "runtime/ZuMessage.h"
#include "runtime/ZuParser.h"
#include "runtime/ZuWireFrame.h"
#include "testing/ZuFakeHttpClient.h"

class ZuStubServer {
 public:
  using Choose = std::function<const Bytes&(std::string_view requestText)>;

  ZuStubServer(const std::string& operation, Choose choose) {
    http_.setHandler([this, name = "\"" + operation + "\"",
                      choose = std::move(choose)](const NSURLRequest& request) -> std::optional<ZuFakeHttpClient::Reply> {
      const Bytes text = ZuWireFrame::openRequest(request.HTTPBody(), nullptr);
      const std::string_view sent(reinterpret_cast<const char*>(text.data()), text.size());
      if (sent.find(name) == std::string_view::npos) return std::nullopt;
      ++answered_;
      return ZuFakeHttpClient::Reply::withStatus(200, choose(sent));
    });
  }

  // The requests of the operation answered so far.
  std::int64_t answered() const { return answered_; }

  static std::shared_ptr<ZuMessage> decode(const std::string& operation, const Bytes& reply) {
    auto message = std::make_shared<ZuMessage>(operation, nullptr);
    ZuParser(message).unpackFromXmlData(ZuWireFrame::openReply(reply, nullptr));
    return message;
  }

 private:
  ZuFakeHttpClient http_;
  std::int64_t answered_ = 0;
};
