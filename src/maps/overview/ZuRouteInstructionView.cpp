/*
 * Shows one step of a route as HTML in a web view, with a row for distance and time below it. The
 * constructor first measures the description with plain labels, then stacks the rest from that
 * height and finally sets its own height to fit. Only the origin and width of the given frame are
 * kept, so a caller stacking these views has to read the height afterwards.
 */
#include "maps/overview/ZuRouteInstructionView.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/WKWebView.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kInstructionY = 10;
constexpr CGFloat kRowGap = 23;
constexpr CGFloat kRowHeight = 15;

std::shared_ptr<UILabel> routeRowLabel(CGFloat x, CGFloat y, CGFloat width, const std::string& text) {
  auto label = std::make_shared<UILabel>(CGRect(x, y, width, kRowHeight));
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::colorWithWhiteAlpha(0.745, 1));
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 13));
  label->setText(text);
  return label;
}

}  // namespace

ZuRouteInstructionView::ZuRouteInstructionView(CGRect frame, const std::string& description,
                                               const std::string& distance, const std::string& time, bool active)
    : UIView(frame) {
  const CGFloat width = frame.size.width;
  if (active) setBackgroundColor(UIColor::colorWithWhiteAlpha(0.937, 1));
  const auto height = static_cast<CGFloat>(calculateHeightOfString(description));

  instruction_ = std::make_shared<WKWebView>(CGRect(kMargin, kInstructionY, width - 2 * kMargin, 1));
  instruction_->setBackgroundColor(UIColor::clearColor());
  instruction_->setOpaque(false);
  instruction_->setScrollEnabled(false);
  // The style goes in front of the description and fixes the body to the web view's width without
  // margins, so that the text wraps at the width used for measuring.
  char style[256];
  std::snprintf(style, sizeof style,
                "<style type='text/css'> body {margin:0;padding:0;width:%fpx;font-size:16px;color:black;"
                "font-family:helvetica neue;}</style>",
                width - 2 * kMargin);
  instruction_->loadHTMLStringBaseURL(style + description, std::nullopt);
  // With a measured height of 40 the web view spans 10 to 53, the row starts at 63 and the whole
  // view is 88 high.
  instruction_->setFrame(CGRect(kMargin, kInstructionY, width - 2 * kMargin, height + 3));
  addSubview(instruction_);

  const CGFloat rowY = height + kRowGap;
  addSubview(routeRowLabel(15, rowY, 50, ZuVapraSettings::localizedString("Distance") + ":"));
  distance_ = routeRowLabel(69, rowY, 50, distance);
  addSubview(distance_);
  addSubview(routeRowLabel(150, rowY, 30, ZuVapraSettings::localizedString("Time") + ":"));
  time_ = routeRowLabel(178, rowY, 100, time);
  addSubview(time_);
  setFrame(CGRect(frame.origin.x, frame.origin.y, width, rowY + kRowHeight + 10));
}

// Cuts the HTML before each "<div " and measures the pieces one by one, since stripping the tags
// from the whole would run the blocks together on one line.
std::int32_t ZuRouteInstructionView::calculateHeightOfString(const std::string& html) const {
  CGFloat total = 0;
  std::size_t start = 0;
  bool first = true;
  while (start <= html.size()) {
    std::size_t next = html.find("<div ", start);
    if (next == std::string::npos) next = html.size();
    std::string piece = html.substr(start, next - start);
    // The search resumes after the five characters of "<div ", so they are put back here; without
    // them the rest of the tag would be measured as text.
    if (!first) piece = "<div " + piece;
    first = false;
    UILabel scratch(CGRect(kMargin, 11, width() - 2 * kMargin, 0));
    scratch.setFont(UIFont::fontWithNameSize("HelveticaNeue-Bold", 16));
    scratch.setNumberOfLines(0);
    scratch.setText(NSString::stringByStrippingHTML(piece));
    scratch.sizeToFit();
    // Rounds down after each piece, not once at the end: two pieces of 19.5 give 19, then 38, not
    // 39.
    total = std::floor(total + scratch.height());
    // After the last piece this lies past the end of the text, which ends the loop.
    start = next + 5;
  }
  return static_cast<std::int32_t>(total);
}
