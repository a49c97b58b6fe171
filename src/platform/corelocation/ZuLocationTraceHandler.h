#pragma once
// ZuLocationTraceHandler: receives the position source's diagnostic notes,
// such as its starting and stopping of position updates. The connection
// library implements it with its trace log while verbose logging is on.
//
//   source->registerTraceHandler(traceManager);
//   // -> onLogInformationWithCodeSourceText("startLocationManager", "ZuLocationManager",
//   //                                       "Location updates started")

#include <string>

class ZuLocationTraceHandler {
 public:
  virtual ~ZuLocationTraceHandler() = default;

  virtual void onLogInformationWithCodeSourceText(const std::string& code, const std::string& source,
                                                  const std::string& text) = 0;
  virtual void onLogExceptionWithCodeSourceText(const std::string& code, const std::string& source,
                                                const std::string& text) = 0;
};
