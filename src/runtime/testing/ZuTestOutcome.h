#pragma once
// ZuTestOutcome: sends a message and waits on the test's run loop for its one
// outcome, turned into a short string.
//
//   EXPECT_EQ(ZuTestOutcome::of(env_, message), "ok");
//   EXPECT_EQ(ZuTestOutcome::of(env_, message), "UnknownUser: ...");
//   EXPECT_EQ(ZuTestOutcome::of(env_, message, "GetRoot",
//                               [](const auto& reply) { return reply->name(); }),
//             "GetRoot");
//
// Only for a message whose transport delivers on the main loop of `env`
// (a real server on loopback, or the fake HTTP client).

#include <functional>
#include <memory>
#include <string>

#include "runtime/ZuMessage.h"
#include "testing/ZuTaskEnvironment.h"

namespace ZuTestOutcome {

// Says what a test wants to see of a reply.
using DescribeReply = std::function<std::string(const std::shared_ptr<ZuMessage>& reply)>;

// Sends `message` with callbacks under `transactionId` and runs the loop until
// it is heard, then until idle: the reply as `describe` tells it ("ok" when
// `describe` is empty), "Name: reason" of the failure, or "heard N times"
// when it was heard other than once (0 when nothing came within the loop's
// patience).
std::string of(ZuTaskEnvironment& env, const std::shared_ptr<ZuMessage>& message,
               const ZuMessage::TransactionId& transactionId = "T", const DescribeReply& describe = {});

}  // namespace ZuTestOutcome
