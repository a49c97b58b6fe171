#pragma once
// ZuJovRouteNode: one node of a rally route: a navigation page of route
// instructions (type 0) or a point with a code the crew types (photo point,
// quiz, start, finish, lunch break, driving challenge, landmark), with its
// score, its time-bonus bands, its texts in four languages, an optional
// picture in the node picture store and, for a quiz, its questions. The run
// screen writes the progress fields (state, obtained score, assistance).
//
//   auto node = ZuJovRouteNode::routeNode();
//   node->routeNodeType = ZuJovRouteNode::kLandmark;
//   node->routeNodeInterval = NSString::toTime("00:30:00");
//   node->getIntervalInSeconds();   // 1800
//
// Archived with one key per field, named after the field. A plain value
// object of the main loop.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editions/rally/ZuJovTexts.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuJovPictureStore;
class ZuJovRouteQuestion;

class ZuJovRouteNode : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Questions = std::vector<std::shared_ptr<ZuJovRouteQuestion>>;

  // Node types.
  static constexpr std::int32_t kNavigation = 0;
  static constexpr std::int32_t kPhotoPoint = 1;
  static constexpr std::int32_t kQuiz = 2;
  static constexpr std::int32_t kStart = 3;
  static constexpr std::int32_t kFinish = 4;
  static constexpr std::int32_t kLunchBreak = 5;
  static constexpr std::int32_t kDrivingChallenge = 6;
  static constexpr std::int32_t kLandmark = 7;
  // Node states.
  static constexpr std::int32_t kOpen = 0;
  static constexpr std::int32_t kFinished = 2;
  // Delay bands after the base interval.
  static constexpr std::size_t kDelayBandCount = 8;

  static constexpr const char* kImageStoreName = "ZuJovRouteNodeImages";

  static std::shared_ptr<ZuJovRouteNode> routeNode() { return std::make_shared<ZuJovRouteNode>(); }

  std::optional<std::string> routeNodeAssistAddress;
  // Single precision, as the record and the archive carry them.
  float routeNodeAssistLatitude = 0;
  float routeNodeAssistLongitude = 0;
  std::optional<std::string> routeNodeAssistText;
  bool routeNodeHasUsedAssistance = false;
  std::int64_t routeNodeBonus = 0;
  std::optional<std::string> routeNodeCode;
  // Bands 1 to 8 at indexes 0 to 7; each interval a time of day read as a duration.
  std::array<std::int64_t, kDelayBandCount> routeNodeDelayBonus{};
  std::array<std::optional<time_point>, kDelayBandCount> routeNodeDelayInterval;
  std::optional<std::string> routeNodeId;
  std::optional<std::string> routeNodeImageId;
  std::optional<time_point> routeNodeInterval;
  std::int64_t routeNodeQuizDuration = 0;
  std::int64_t routeNodeScore = 0;
  std::int64_t routeNodeSequenceNumber = 0;
  ZuJovTexts routeNodeText;
  std::optional<time_point> routeNodeStartDate;
  std::optional<time_point> routeNodeEndDate;
  std::int64_t routeNodeObtainedScore = 0;
  // 0-based place among the route's coded nodes; -1 without a code.
  std::int64_t routeNodeWithCodeIndex = 0;
  std::int32_t routeNodeType = kNavigation;
  std::int32_t routeNodeState = kOpen;
  Questions routeQuestions;

  bool isVisibleRouteNode() const { return routeNodeType == kNavigation; }
  bool hasCode() const { return routeNodeCode && !routeNodeCode->empty(); }
  // A quiz: the best answer of each question (never below 0); any other
  // node: its score and its fastest-band bonus.
  std::int64_t getMaximumScore() const;
  bool hasQuestions() const { return routeNodeType == kQuiz && !routeQuestions.empty(); }
  void setFinished() { routeNodeState = kFinished; }
  bool isFinished() const { return routeNodeState == kFinished; }

  // Hours, minutes and seconds of the interval in the device's calendar; 0
  // when absent.
  std::int64_t getIntervalInSeconds() const;
  // Band 1 to 8; 0 for an absent interval or another band.
  std::int64_t getDelayIntervalInSeconds(std::size_t band) const;

  static ZuJovPictureStore getRouteNodeImageStore();
  void saveImageWithHexString(std::string_view hexString);
  std::optional<Bytes> getImageData() const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuJovRouteNode"; }
  static std::shared_ptr<ZuJovRouteNode> initWithCoder(NSKeyedUnarchiver& coder);
};
