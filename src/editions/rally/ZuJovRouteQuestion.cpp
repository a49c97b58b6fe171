/*
 * Finds the best score a quiz question can give, links the question to its picture, and archives
 * it with its four answers. Each answer is a score and a text sharing one index, which also
 * numbers their archive keys. The picture stays in a named store, and the question keeps only its
 * id.
 */
#include "editions/rally/ZuJovRouteQuestion.h"

#include <algorithm>

#include "editions/rally/ZuJovPictureStore.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Ties the archived class name to its decoder during static initialization; the name has to match
// className().
const NSKeyedUnarchiver::Registration kZuJovRouteQuestion("ZuJovRouteQuestion", &ZuJovRouteQuestion::initWithCoder);

}  // namespace

// Starting from 0 keeps the result from going negative: scores of -5, 0, 10 and 5 give 10, while
// four negative scores give 0.
std::int64_t ZuJovRouteQuestion::getMaximumScore() const {
  std::int64_t maximum = 0;
  for (const std::int64_t score : routeQuestionAnswerScore) maximum = std::max(maximum, score);
  return maximum;
}

ZuJovPictureStore ZuJovRouteQuestion::getRouteQuestionImageStore() { return ZuJovPictureStore(kImageStoreName); }

void ZuJovRouteQuestion::saveImageWithHexString(std::string_view hexString) {
  // Only the id is kept here, and getImageData looks the picture up by it in the same store.
  routeQuestionImageId = getRouteQuestionImageStore().saveImageWithHexString(hexString);
}

std::optional<Bytes> ZuJovRouteQuestion::getImageData() const {
  return getRouteQuestionImageStore().getImageDataWithId(routeQuestionImageId);
}

void ZuJovRouteQuestion::encodeWithCoder(NSKeyedArchiver& coder) const {
  // The index ties a score to its text, so both loops must run over the same four answers and
  // number their keys alike.
  for (std::size_t i = 0; i < 4; ++i) {
    coder.encodeInt64ForKey(routeQuestionAnswerScore[i], ZuJovTexts::numberedKey("routeQuestionAnswerScore", i));
    routeQuestionAnswerText[i].encodeWithCoderForKey(coder, ZuJovTexts::numberedKey("routeQuestionAnswerText", i));
  }
  coder.encodeObjectForKey(routeQuestionId, "routeQuestionId");
  coder.encodeObjectForKey(routeQuestionName, "routeQuestionName");
  coder.encodeInt64ForKey(routeQuestionSequenceNumber, "routeQuestionSequenceNumber");
  routeQuestionText.encodeWithCoderForKey(coder, "routeQuestionText");
  coder.encodeObjectForKey(routeQuestionImageId, "routeQuestionImageId");
}

std::shared_ptr<ZuJovRouteQuestion> ZuJovRouteQuestion::initWithCoder(NSKeyedUnarchiver& coder) {
  auto question = routeQuestion();
  for (std::size_t i = 0; i < 4; ++i) {
    question->routeQuestionAnswerScore[i] = coder.decodeInt64ForKey(ZuJovTexts::numberedKey("routeQuestionAnswerScore", i));
    question->routeQuestionAnswerText[i] = ZuJovTexts::decodeWithCoderForKey(coder, ZuJovTexts::numberedKey("routeQuestionAnswerText", i));
  }
  question->routeQuestionId = coder.decodeObjectOfClassForKey<std::string>("routeQuestionId");
  question->routeQuestionName = coder.decodeObjectOfClassForKey<std::string>("routeQuestionName");
  question->routeQuestionSequenceNumber = coder.decodeInt64ForKey("routeQuestionSequenceNumber");
  // Read through ZuJovTexts, because the encoder let the texts write themselves under this key.
  question->routeQuestionText = ZuJovTexts::decodeWithCoderForKey(coder, "routeQuestionText");
  question->routeQuestionImageId = coder.decodeObjectOfClassForKey<std::string>("routeQuestionImageId");
  return question;
}
