#pragma once
// ZuRouteInstructionView: one instruction of a route: the instruction's
// HTML over a row with its distance and time; the active instruction on a
// light grey background. The view's height follows the instruction.
//
//   auto step = std::make_shared<ZuRouteInstructionView>(
//       CGRect(0, 0, 320, 0), "Turn <b>left</b>", "200 m", "1 min", true);
//   step->height();   // the instruction's height + 48
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UILabel;
class WKWebView;

class ZuRouteInstructionView : public UIView {
 public:
  static constexpr CGFloat kMargin = 15;

  ZuRouteInstructionView(CGRect frame, const std::string& description, const std::string& distance,
                         const std::string& time, bool active);

  // The height in whole points that the instruction's text takes at this
  // view's width, each "<div " block measured on its own.
  std::int32_t calculateHeightOfString(const std::string& html) const;

  const std::shared_ptr<WKWebView>& instruction() const { return instruction_; }
  const std::shared_ptr<UILabel>& distance() const { return distance_; }
  const std::shared_ptr<UILabel>& time() const { return time_; }

 private:
  std::shared_ptr<WKWebView> instruction_;
  std::shared_ptr<UILabel> distance_;
  std::shared_ptr<UILabel> time_;
};
