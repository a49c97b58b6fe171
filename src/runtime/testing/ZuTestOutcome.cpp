#include "runtime/testing/ZuTestOutcome.h"

#include <vector>

#include "platform/foundation/ZuException.h"

namespace ZuTestOutcome {

std::string of(ZuTaskEnvironment& env, const std::shared_ptr<ZuMessage>& message,
               const ZuMessage::TransactionId& transactionId, const DescribeReply& describe) {
  // Shared with the callbacks, so that an outcome arriving after the wait gave
  // up writes into a live list.
  auto outcomes = std::make_shared<std::vector<std::string>>();
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      transactionId, nullptr,
      [outcomes, describe](const auto&, const std::shared_ptr<ZuMessage>& reply) {
        outcomes->push_back(describe ? describe(reply) : "ok");
      },
      [outcomes](const auto&, const ZuException& e) { outcomes->push_back(e.name() + ": " + e.reason()); });
  env.runUntil([&] { return !outcomes->empty(); });
  env.runUntilIdle();
  return outcomes->size() == 1 ? outcomes->front() : "heard " + std::to_string(outcomes->size()) + " times";
}

}  // namespace ZuTestOutcome
