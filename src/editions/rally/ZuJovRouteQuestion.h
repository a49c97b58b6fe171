#pragma once
// ZuJovRouteQuestion: one quiz question of a route node: its text and four
// answers, each answer with its score, every text in four languages, and an
// optional picture in the question picture store.
//
//   auto question = ZuJovRouteQuestion::routeQuestion();
//   question->routeQuestionAnswerScore[0] = 10;
//   question->routeQuestionText.nl = "Welk jaar?";
//
// Archived with one key per field, named after the field
// ("routeQuestionAnswerScore1", "routeQuestionAnswerText2DE", ...).
// A plain value object of the main loop.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editions/rally/ZuJovTexts.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuJovPictureStore;

class ZuJovRouteQuestion : public NSCoding {
 public:
  static constexpr const char* kImageStoreName = "ZuJovRouteQuestionImages";

  static std::shared_ptr<ZuJovRouteQuestion> routeQuestion() { return std::make_shared<ZuJovRouteQuestion>(); }

  // Scores and texts of answers 1 to 4, at indexes 0 to 3.
  std::array<std::int64_t, 4> routeQuestionAnswerScore{};
  std::array<ZuJovTexts, 4> routeQuestionAnswerText;
  std::optional<std::string> routeQuestionId;
  std::optional<std::string> routeQuestionName;
  // Never filled from a record.
  std::int64_t routeQuestionSequenceNumber = 0;
  ZuJovTexts routeQuestionText;
  std::optional<std::string> routeQuestionImageId;

  // The largest of 0 and the four answer scores.
  std::int64_t getMaximumScore() const;

  static ZuJovPictureStore getRouteQuestionImageStore();
  void saveImageWithHexString(std::string_view hexString);
  std::optional<Bytes> getImageData() const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuJovRouteQuestion"; }
  static std::shared_ptr<ZuJovRouteQuestion> initWithCoder(NSKeyedUnarchiver& coder);
};
