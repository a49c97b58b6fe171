/*
 * Computes a node's best possible score and its time limits in seconds, links the node to its
 * picture, and archives it. Time limits are held as times of day and turned into durations only
 * when asked for. The picture itself stays in a named store, and the node keeps and archives just
 * its id. Encoder and decoder must agree on every key and value kind, including the numbered keys
 * of the delay bands.
 */
#include "editions/rally/ZuJovRouteNode.h"

#include "editions/rally/ZuJovPictureStore.h"
#include "editions/rally/ZuJovRouteQuestion.h"
#include "editions/rally/ZuJovSum.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/NSDate.h"

namespace {

// Ties the archived class name to its decoder during static initialization; the name has to match
// className().
const NSKeyedUnarchiver::Registration kZuJovRouteNode("ZuJovRouteNode", &ZuJovRouteNode::initWithCoder);

// Reads a time of day as a duration and ignores its date: 01:30:15 gives 3600 + 1800 + 15 = 5415.
// A duration is therefore always shorter than a day, and an absent time cannot be told from
// midnight, as both give 0.
std::int64_t secondsOfDay(const std::optional<ZuJovRouteNode::time_point>& time) {
  if (!time) return 0;
  return NSDate::getHour(*time) * 3600LL + NSDate::getMinute(*time) * 60LL + NSDate::getSecond(*time);
}

std::optional<ZuJovRouteNode::time_point> decodeNodeDate(NSKeyedUnarchiver& coder, const std::string& key) {
  return coder.decodeObjectOfClassForKey<ZuValue::Date>(key);
}

}  // namespace

// A quiz is worth the sum of its questions' best answers, and its own score and bonus do not
// count: questions with best answers of 5 and 10 give 15. A quiz without questions gives 0. Other
// nodes add their score and bonus.
std::int64_t ZuJovRouteNode::getMaximumScore() const {
  if (routeNodeType != kQuiz) return ZuJovSum::of(routeNodeScore, routeNodeBonus);
  std::int64_t maximum = 0;
  for (const auto& question : routeQuestions) {
    // Empty entries in the question list add nothing.
    if (question) maximum = ZuJovSum::of(maximum, question->getMaximumScore());
  }
  return maximum;
}

std::int64_t ZuJovRouteNode::getIntervalInSeconds() const { return secondsOfDay(routeNodeInterval); }

std::int64_t ZuJovRouteNode::getDelayIntervalInSeconds(std::size_t band) const {
  // Bands count from 1 but the array from 0, so band 3 reads index 2. Band 0 would otherwise wrap
  // to a huge index, since the type is unsigned; a negative number passed in wraps as well and is
  // caught by the upper limit.
  if (band < 1 || band > kDelayBandCount) return 0;
  return secondsOfDay(routeNodeDelayInterval[band - 1]);
}

ZuJovPictureStore ZuJovRouteNode::getRouteNodeImageStore() { return ZuJovPictureStore(kImageStoreName); }

void ZuJovRouteNode::saveImageWithHexString(std::string_view hexString) {
  // The id given back by the store replaces the node's earlier one and is the only link to the
  // picture, so getImageData must open the store under the same name.
  routeNodeImageId = getRouteNodeImageStore().saveImageWithHexString(hexString);
}

std::optional<Bytes> ZuJovRouteNode::getImageData() const {
  return getRouteNodeImageStore().getImageDataWithId(routeNodeImageId);
}

void ZuJovRouteNode::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(routeNodeAssistAddress, "routeNodeAssistAddress");
  // Widening a float to double loses nothing, so the cast back in initWithCoder restores the same
  // coordinate.
  coder.encodeDoubleForKey(routeNodeAssistLatitude, "routeNodeAssistLatitude");
  coder.encodeDoubleForKey(routeNodeAssistLongitude, "routeNodeAssistLongitude");
  coder.encodeObjectForKey(routeNodeAssistText, "routeNodeAssistText");
  coder.encodeBoolForKey(routeNodeHasUsedAssistance, "routeNodeHasUsedAssistance");
  coder.encodeInt64ForKey(routeNodeBonus, "routeNodeBonus");
  coder.encodeObjectForKey(routeNodeCode, "routeNodeCode");
  // Both directions pass the same index, 0 to 7, to numberedKey, so the keys of a band agree.
  // Changing the band count or the index on one side would break that.
  for (std::size_t i = 0; i < kDelayBandCount; ++i) {
    coder.encodeInt64ForKey(routeNodeDelayBonus[i], ZuJovTexts::numberedKey("routeNodeDelayBonus", i));
    coder.encodeObjectForKey(routeNodeDelayInterval[i], ZuJovTexts::numberedKey("routeNodeDelayInterval", i));
  }
  coder.encodeObjectForKey(routeNodeId, "routeNodeId");
  coder.encodeObjectForKey(routeNodeImageId, "routeNodeImageId");
  coder.encodeObjectForKey(routeNodeInterval, "routeNodeInterval");
  coder.encodeInt64ForKey(routeNodeQuizDuration, "routeNodeQuizDuration");
  coder.encodeInt64ForKey(routeNodeScore, "routeNodeScore");
  coder.encodeInt64ForKey(routeNodeSequenceNumber, "routeNodeSequenceNumber");
  // The texts are a member object that writes itself under the given key, so they are read back
  // through ZuJovTexts and not as a plain string.
  routeNodeText.encodeWithCoderForKey(coder, "routeNodeText");
  coder.encodeObjectForKey(routeNodeStartDate, "routeNodeStartDate");
  coder.encodeObjectForKey(routeNodeEndDate, "routeNodeEndDate");
  coder.encodeInt64ForKey(routeNodeObtainedScore, "routeNodeObtainedScore");
  coder.encodeInt64ForKey(routeNodeWithCodeIndex, "routeNodeWithCodeIndex");
  coder.encodeInt32ForKey(routeNodeType, "routeNodeType");
  coder.encodeInt32ForKey(routeNodeState, "routeNodeState");
  coder.encodeObjectForKey(routeQuestions, "routeQuestions");
}

// Values are looked up by key, so the order of the lines is free, but each key must be spelled as
// in encodeWithCoder.
std::shared_ptr<ZuJovRouteNode> ZuJovRouteNode::initWithCoder(NSKeyedUnarchiver& coder) {
  auto node = routeNode();
  node->routeNodeAssistAddress = coder.decodeObjectOfClassForKey<std::string>("routeNodeAssistAddress");
  node->routeNodeAssistLatitude = static_cast<float>(coder.decodeDoubleForKey("routeNodeAssistLatitude"));
  node->routeNodeAssistLongitude = static_cast<float>(coder.decodeDoubleForKey("routeNodeAssistLongitude"));
  node->routeNodeAssistText = coder.decodeObjectOfClassForKey<std::string>("routeNodeAssistText");
  node->routeNodeHasUsedAssistance = coder.decodeBoolForKey("routeNodeHasUsedAssistance");
  node->routeNodeBonus = coder.decodeInt64ForKey("routeNodeBonus");
  node->routeNodeCode = coder.decodeObjectOfClassForKey<std::string>("routeNodeCode");
  for (std::size_t i = 0; i < kDelayBandCount; ++i) {
    node->routeNodeDelayBonus[i] = coder.decodeInt64ForKey(ZuJovTexts::numberedKey("routeNodeDelayBonus", i));
    node->routeNodeDelayInterval[i] = decodeNodeDate(coder, ZuJovTexts::numberedKey("routeNodeDelayInterval", i));
  }
  node->routeNodeId = coder.decodeObjectOfClassForKey<std::string>("routeNodeId");
  node->routeNodeImageId = coder.decodeObjectOfClassForKey<std::string>("routeNodeImageId");
  node->routeNodeInterval = decodeNodeDate(coder, "routeNodeInterval");
  node->routeNodeQuizDuration = coder.decodeInt64ForKey("routeNodeQuizDuration");
  node->routeNodeScore = coder.decodeInt64ForKey("routeNodeScore");
  node->routeNodeSequenceNumber = coder.decodeInt64ForKey("routeNodeSequenceNumber");
  node->routeNodeText = ZuJovTexts::decodeWithCoderForKey(coder, "routeNodeText");
  node->routeNodeStartDate = decodeNodeDate(coder, "routeNodeStartDate");
  node->routeNodeEndDate = decodeNodeDate(coder, "routeNodeEndDate");
  node->routeNodeObtainedScore = coder.decodeInt64ForKey("routeNodeObtainedScore");
  node->routeNodeWithCodeIndex = coder.decodeInt64ForKey("routeNodeWithCodeIndex");
  // The number is taken as it stands, without a check against the known types; one that is not a
  // quiz is scored by its score and bonus.
  node->routeNodeType = coder.decodeInt32ForKey("routeNodeType");
  node->routeNodeState = coder.decodeInt32ForKey("routeNodeState");
  node->routeQuestions = coder.decodeArrayOfObjectsOfClassForKey<ZuJovRouteQuestion>("routeQuestions");
  return node;
}
