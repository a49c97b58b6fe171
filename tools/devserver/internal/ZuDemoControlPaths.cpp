/*
 * Connects named control requests to calls on one ZuDemoOrganisation: pushing events and thread
 * items, replacing data, reading back what was received, and making replies fail, get lost or
 * wait. Each handler keeps a reference to the organisation, takes its arguments from the
 * parameters or the body, and answers with a status and a short text. Arguments that a handler
 * finds missing, and a ZuException that it catches, become a 400 carrying the reason.
 */
#include "devserver/internal/ZuDemoControlPaths.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "devserver/ZuDemoOrganisation.h"
#include "platform/foundation/ZuException.h"

void ZuDemoControlPaths::addTo(ZuDemoOrganisation& demo) {
  using Parameters = std::map<std::string, std::string>;
  // A missing parameter reads as an empty string, so the handlers treat "absent" and "given but
  // empty" alike. They capture this lambda by copy because it is a local of addTo and they run
  // after addTo has returned.
  auto parameter = [](const Parameters& parameters, const std::string& name) {
    auto found = parameters.find(name);
    return found == parameters.end() ? std::string() : found->second;
  };
  ZuDevServer& server = demo.server();
  server.control("event-batch", [&demo, parameter](const Parameters& parameters, const std::string& body) {
    std::string device = parameter(parameters, "device");
    if (device.empty()) return std::make_pair(400, std::string("device= is required\n"));
    // An empty body is passed on as no data at all rather than as data of length zero.
    std::optional<std::string> data;
    if (!body.empty()) data = body;
    std::string id =
        demo.addEventBatch(device, {{parameter(parameters, "module"), parameter(parameters, "code"), data}});
    return std::make_pair(200, id + "\n");
  });
  server.control("profile", [&demo](const Parameters&, const std::string& body) {
    try {
      demo.setProfile(body);
    } catch (const ZuException& e) {
      return std::make_pair(400, e.reason() + "\n");
    }
    return std::make_pair(200, std::string("ok\n"));
  });
  server.control("location-messages", [&demo](const Parameters&, const std::string& body) {
    try {
      demo.setLocationMessages(body);
    } catch (const ZuException& e) {
      return std::make_pair(400, e.reason() + "\n");
    }
    return std::make_pair(200, std::string("ok\n"));
  });
  server.control("thread-item", [&demo, parameter](const Parameters& parameters, const std::string& body) {
    try {
      const auto number = demo.addThreadItem(parameter(parameters, "thread"), parameter(parameters, "user"), body);
      return std::make_pair(200, std::to_string(number) + "\n");
    } catch (const ZuException& e) {
      return std::make_pair(400, e.reason() + "\n");
    }
  });
  server.control("received", [&demo](const Parameters&, const std::string&) {
    return std::make_pair(200, demo.receivedText());
  });
  server.control("fail", [&demo, parameter](const Parameters& parameters, const std::string&) {
    std::string operation = parameter(parameters, "operation");
    // atoi gives 0 for missing or non-numeric text. A count of 0 becomes 1 below, and a status of
    // 0 does not pass the test for 400 or above.
    int count = std::atoi(parameter(parameters, "count").c_str());
    int status = std::atoi(parameter(parameters, "status").c_str());
    std::string fault = parameter(parameters, "fault");
    // As a server that cannot be reached: the connection closes unanswered.
    const bool drop = parameter(parameters, "drop") == "1";
    // One way of failing is enough: status=503 is accepted alone, status=200 is refused unless a
    // fault or drop=1 comes with it.
    if (operation.empty() || (fault.empty() && status < 400 && !drop)) {
      return std::make_pair(400,
                            std::string("operation= and fault=, status= (400 or above) or drop=1 are required\n"));
    }
    // When several ways are given, drop wins over fault and fault over status: fault=X with
    // status=500 answers the fault and leaves the status unused.
    demo.failNext(operation, count == 0 ? 1 : count,
                  drop            ? ZuDevServer::Response::drop()
                  : fault.empty() ? ZuDevServer::Response::httpStatus(status, "Failed by the demo organisation")
                                  : ZuDevServer::Response::fault(fault, ZuDemoOrganisation::kFaultSource,
                                                                 parameter(parameters, "reason")));
    return std::make_pair(200, std::string("ok\n"));
  });
  server.control("lose", [&demo, parameter](const Parameters& parameters, const std::string&) {
    const std::string operation = parameter(parameters, "operation");
    if (operation.empty()) return std::make_pair(400, std::string("operation= is required\n"));
    const int count = std::atoi(parameter(parameters, "count").c_str());
    // As with "fail", a count that is missing or zero means one reply.
    demo.loseNextReplies(operation, count == 0 ? 1 : count);
    return std::make_pair(200, std::string("ok\n"));
  });
  server.control("hold", [&demo](const Parameters&, const std::string&) {
    demo.holdReplies();
    return std::make_pair(200, std::string("ok\n"));
  });
  server.control("release", [&demo](const Parameters&, const std::string&) {
    demo.releaseReplies();
    return std::make_pair(200, std::string("ok\n"));
  });
}
