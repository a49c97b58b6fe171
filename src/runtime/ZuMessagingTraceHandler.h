#pragma once
// ZuMessagingTraceHandler: receives a connection's trace texts, such as the
// fail-over hosts it chose. The connection library implements it with its
// trace log.
//
//   connection->registerTraceHandler(traceManager);
//   // -> onLogInformationWithCodeSourceText("ZuConnection", "failOverAddress",
//   //                                       "Found failover hostname: gw2")

#include <string>

class ZuMessagingTraceHandler {
 public:
  virtual ~ZuMessagingTraceHandler() = default;

  // An event worth keeping; the connection sends only these.
  virtual void onLogInformationWithCodeSourceText(const std::string& code, const std::string& source,
                                                  const std::string& text) = 0;
  // A failure worth keeping.
  virtual void onLogExceptionWithCodeSourceText(const std::string& code, const std::string& source,
                                                const std::string& text) = 0;
};
