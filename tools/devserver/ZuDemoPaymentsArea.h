#pragma once
// ZuDemoPaymentsArea: the payment provider's transaction start, beside the
// protocol, as the app's payment buttons call it: POST
// /v5/Transaction/start/json with the amount in cents, the edition's token
// and service id, the app's return address and the device's address. A
// complete request gets a new transaction and the page to pay it on; one
// without a positive whole amount, a token, a service id or a return
// address gets the provider's refusal, which carries no page.
//
//   ZuDemoPaymentsArea payments(state);
//   payments.serveOn(serve);

#include <string>

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoPaymentsArea : public ZuDemoArea {
 public:
  static constexpr const char* kTransactionStartPath = "/v5/Transaction/start/json";
  // The payment pages are no real pages: nothing is served there.
  static constexpr const char* kPaymentPageAddress = "https://pay.demo.invalid/payment/";

  explicit ZuDemoPaymentsArea(ZuDemoState& state) : ZuDemoArea(state) {}

  void serveOn(const Serve& serve) override;

 private:
  Response startTransaction(const Request& request);
};
