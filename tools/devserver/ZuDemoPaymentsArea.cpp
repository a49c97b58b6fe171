/*
 * Answers a payment start from the request text alone. The amount is checked first, then the three
 * required fields, and the first failure ends the call with a refusal. Only a request that passes
 * draws an id from the shared demo state, and the payment page is built around that id.
 */
#include "devserver/ZuDemoPaymentsArea.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "devserver/internal/ZuDemoState.h"

namespace {

ZuDevServer::Response refusedTransaction(const std::string& why) {
  return ZuDevServer::Response::reply(
      nlohmann::json{{"request", {{"result", "0"}, {"errorId", "PAY-400"}, {"errorMessage", why}}}}.dump(), false);
}

}  // namespace

void ZuDemoPaymentsArea::serveOn(const Serve& serve) {
  serve(ZuDevServer::kWeb, kTransactionStartPath, handler(this, &ZuDemoPaymentsArea::startTransaction));
}

ZuDevServer::Response ZuDemoPaymentsArea::startTransaction(const Request& request) {
  const std::string amountText = text(*request.message, "amount");
  std::int64_t amount = 0;
  // `from_chars` stops at the first character it can't use, so "12.5" parses as 12 with ".5" left
  // over. Comparing `end` with the end of the text refuses that; empty or overflowing text sets
  // `error`.
  auto [end, error] = std::from_chars(amountText.data(), amountText.data() + amountText.size(), amount);
  if (error != std::errc() || end != amountText.data() + amountText.size() || amount <= 0) {
    return refusedTransaction("amount must be a positive number of cents");
  }
  for (const char* name : {"token", "serviceId", "finishUrl"}) {
    if (text(*request.message, name).empty()) return refusedTransaction(std::string(name) + " is missing");
  }
  const std::string transactionId = "DEMO-" + std::to_string(state_.nextId());
  const std::string page = std::string(kPaymentPageAddress) + transactionId + "/NL";
  return Response::reply(nlohmann::json{{"request", {{"result", "1"}}},
                                        {"transaction", {{"transactionId", transactionId}, {"paymentURL", page}}}}
                             .dump(),
                         false);
}
