#pragma once
// ZuJovRallyScreenParts: what the run and quiz screens share: the texts of
// the app's string table, the language of the node texts, the panels'
// shadow, a node or question picture, the drop-down banner and the
// screens' one-second clock.
//
//   label->setText(ZuJovRallyScreenParts::textInLanguage(node->routeNodeText, language));
//   ZuJovRallyScreenParts::showBanner(ZuJovRallyScreenParts::localizedString("JovQuizFailed"));
//   timer_ = ZuJovRallyScreenParts::everySecond(screen, &Screen::updateTimer);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/CGGeometry.h"

class UIImageView;
class UILabel;
class UIView;
struct ZuJovTexts;

class ZuJovRallyScreenParts {
 public:
  ZuJovRallyScreenParts() = delete;

  static constexpr CGFloat kImageHeight = 220;
  static constexpr CGFloat kMargin = 15;
  static constexpr CGFloat kTopHeight = 44;

  // Black text in the system font, bold or not.
  static std::shared_ptr<UILabel> label(CGFloat size, bool bold);

  static std::string localizedString(const std::string& key);
  // The drop-down banner with the text.
  static void showBanner(const std::string& text);
  // The number of the app's first active language; 0 (Dutch) without one.
  static std::int32_t activeLanguage();
  // 0 Dutch, 1 English, 2 German, 3 French; empty for any other number.
  static std::string textInLanguage(const ZuJovTexts& texts, std::int32_t language);
  // Black, no offset, opacity 0.1, not clipped.
  static void addShadowToView(UIView& view);
  // Shows the picture, or nothing; the height the picture takes.
  static CGFloat showImage(UIImageView& imageView, const std::optional<Bytes>& data);
  // A repeating one-second timer that runs the action while the screen lives.
  template <class T>
  static std::shared_ptr<NSTimer> everySecond(const std::shared_ptr<T>& screen, void (T::*action)()) {
    return NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
        std::chrono::seconds(1), true, [weak = std::weak_ptr<T>(screen), action](NSTimer&) {
          if (auto self = weak.lock()) ((*self).*action)();
        });
  }
};
