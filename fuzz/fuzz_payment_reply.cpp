// Feeds arbitrary bytes to the payment manager as the payment service's
// answer to a transaction start, then lets the run loop finish and ends the
// transaction. A refusal reaches the failure handler; anything else (a crash,
// a sanitizer report, an exception out of the manager) is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/ZuPayNLManager.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ZuTaskEnvironment env;
  static ZuTestBundle bundle;
  static ZuFakeHttpClient http;
  http.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, Bytes(data, data + size)));
  auto payment = std::make_shared<ZuPayNLManager>();
  payment->startTransactionWithUrlStringOnTransactionSuccessOnTransactionFailed(
      "https://rest.pay.example/v5/Transaction/start/json?amount=1", nullptr, [](const ZuException&) {});
  env.runUntilIdle();
  payment->stopTransaction();
  env.runUntilIdle();
  return 0;
}
