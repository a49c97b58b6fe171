#pragma once
// Test helpers of the rally edition: rally records as the server sends them
// under "AppRally", the route-node send document of the demo organisation,
// the values the demo received, moving the virtual clock to a time of day,
// and pictures of the screens.
//
//   auto record = ZuJovRallyTesting::rallyRecord({{"RallyId", "R1"}}, {ZuJovRallyTesting::landmark("L1", 100)});
//   ZuJovRallyTesting::advanceToTimeOfDay(env, 9, 59, 0);

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuLocalTime.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace ZuJovRallyTesting {

using Value = std::shared_ptr<ZuFolderDocumentObjectPropertyValue>;
using Values = ZuFolderDocumentObjectPropertyValue::Values;
using Pairs = std::vector<std::pair<std::string, std::string>>;

inline Value value(std::string code, std::string text) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(std::move(code), std::move(text));
}

inline Values values(const Pairs& pairs) {
  Values made;
  for (const auto& [code, text] : pairs) made.push_back(value(code, text));
  return made;
}

// A value holding values; made out of line, where the compiler sees the whole value.
inline Value list(std::string code, Values items) {
  return ZuFolderDocumentObjectPropertyValue::
      documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValueDocumentPropertyValues(
          std::move(code), std::nullopt, std::move(items));
}

// A node item: its codes, and its question items when given.
inline Value nodeItem(const Pairs& pairs, const std::vector<Pairs>& questions = {}) {
  Values nested = values(pairs);
  if (!questions.empty()) {
    Values items;
    for (const auto& question : questions) {
      items.push_back(list("Item", values(question)));
    }
    nested.push_back(list("RouteQuestions", items));
  }
  return list("Item", nested);
}

inline Value landmark(const std::string& code, std::int64_t score) {
  return nodeItem({{"RouteNodeType", "7"}, {"RouteNodeCode", code}, {"RouteNodeScore", std::to_string(score)},
                   {"RouteNodeId", "{N-" + code + "}"}});
}

inline std::shared_ptr<ZuFolderDocumentObject> rallyRecord(const Pairs& rallyCodes, const Values& nodeItems,
                                                           const std::string& recordId = "{RR1}") {
  Values top = values(rallyCodes);
  top.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>("RouteNodes", std::nullopt, nodeItems));
  return std::make_shared<ZuFolderDocumentObject>("{AppRally}", recordId, std::chrono::system_clock::time_point{}, top);
}

// The demo's rally root folder and its route-node send document.
inline constexpr const char* kRallyRootFolderId = "{00000000-0000-0000-0078-000000000001}";
inline constexpr const char* kSendDocumentId = "{00000000-0000-0000-0078-000000000101}";

// The send document with a text input for each of the event's seven codes.
inline std::shared_ptr<ZuDocument> sendDocument() {
  std::vector<std::shared_ptr<ZuDocumentElement>> inputs;
  for (const char* code : {"ParticipantId", "RouteNodeId", "RallyEventType", "RallyEventScore", "RallyEventTimestamp",
                           "RallyEventData", "RallyId"}) {
    auto property = std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyName = code, .documentPropertyType = 6});
    inputs.push_back(std::make_shared<ZuDocumentElement>(
        ZuDocumentElement::kInputProperty, 0, std::vector<std::shared_ptr<ZuDocumentProperty>>{property}, std::nullopt,
        std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>{}));
  }
  auto topic = std::make_shared<ZuDocumentTopic>("Event", "Page", 0, "", std::move(inputs),
                                                 std::vector<std::shared_ptr<ZuDocumentLink>>{}, 0,
                                                 std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>{});
  return std::make_shared<ZuDocument>(kSendDocumentId, "AppRouteNodeSend", kRallyRootFolderId, "", "Rally event",
                                      "Form", 1, std::chrono::system_clock::time_point{},
                                      std::vector<std::shared_ptr<ZuDocumentTopic>>{topic}, 1);
}

// The top-level values of a message the demo received, by code.
inline std::map<std::string, std::string> receivedValues(ZuClass& message) {
  std::map<std::string, std::string> found;
  if (!message.hasElement("DocumentPropertyValues")) return found;
  for (const auto& entry : message.list("DocumentPropertyValues")->items()) {
    found[std::string(entry->attribute("DocumentPropertyCode")->optionalValue().value_or(""))] =
        std::string(entry->attribute("DocumentPropertyValue")->optionalValue().value_or(""));
  }
  return found;
}

// Moves the clock forward to the next moment at that time of day (device zone).
inline void advanceToTimeOfDay(ZuTaskEnvironment& env, int hour, int minute, int second) {
  ZuLocalTime target = ZuLocalTime::fromDate(env.wallNow());
  target.hour = hour;
  target.minute = minute;
  target.second = second;
  target.millisecond = 0;
  auto when = *target.toDate();
  if (when < env.wallNow()) when += std::chrono::hours(24);
  env.advanceClock(std::chrono::duration_cast<ZuDuration>(when - env.wallNow()));
}

#ifdef ZU_PICTURES_DIR
// Writes a picture of the key window, for people to look at.
inline bool picture(const std::string& name) {
  return ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/" + name + ".png");
}
#endif

}  // namespace ZuJovRallyTesting
