/*
 * Draws a coloured bubble, an arrow and a box with a message, on top of the view it covers. Each
 * layout pass throws away the earlier subviews and builds new ones, so changed properties show up
 * at the next layout. showOnRect_ sets the height of the bubble and usually the arrow's place,
 * while fieldFrame_ sets the box's right edge and the width at which the text wraps.
 */
#include "ui/QuimbyPopUp.h"

#include <cmath>

#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

namespace {

constexpr CGFloat kMessageFontSize = 15;
constexpr const char* kMessageFont = "HelveticaNeue-Light";
constexpr CGFloat kPadding = 5;

// Fills the triangle (15, 5), (25, 25), (5, 25) of a 30 × 20 point image in
// the colour; the part below 20 points falls outside.
std::shared_ptr<UIImage> arrowImage(const UIColor& color) {
  const CGFloat scale = UIScreen::mainScreen()->scale();
  const auto width = static_cast<std::size_t>(30 * scale);
  const auto height = static_cast<std::size_t>(20 * scale);
  // Zero bytes are fully transparent, so pixels that the loop skips let the background show
  // through.
  Bytes pixels(width * height * 4, 0);
  for (std::size_t row = 0; row < height; ++row) {
    for (std::size_t column = 0; column < width; ++column) {
      // Each pixel is tested at its centre, converted from pixels to points. At y = 15 the half
      // width is (15 - 5) / 2 = 5, so x from 10 to 20 is filled.
      const CGFloat x = (static_cast<CGFloat>(column) + 0.5) / scale;
      const CGFloat y = (static_cast<CGFloat>(row) + 0.5) / scale;
      // Inside when below both slanted sides (the base lies outside the image).
      if (y < 5 || std::abs(x - 15) > (y - 5) / 2) continue;
      std::uint8_t* pixel = &pixels[(row * width + column) * 4];
      pixel[0] = static_cast<std::uint8_t>(std::lround(color.red() * 255));
      pixel[1] = static_cast<std::uint8_t>(std::lround(color.green() * 255));
      pixel[2] = static_cast<std::uint8_t>(std::lround(color.blue() * 255));
      pixel[3] = 0xff;
    }
  }
  return std::make_shared<UIImage>(width, height, std::move(pixels), scale);
}

}  // namespace

void QuimbyPopUp::layoutSubviews() {
  UIView::layoutSubviews();
  // Works on a copy, since each removal changes the list of subviews.
  for (const auto& built : std::vector<std::shared_ptr<UIView>>(subviews())) built->removeFromSuperview();
  const auto color = popUpColor_ ? popUpColor_ : UIColor::redColor();
  const CGRect r = showOnRect_;
  const CGRect f = fieldFrame_;
  const CGFloat cy = r.minY() + r.height() * 0.5;

  auto parent = superview();
  // The ordinary arrow is centred on the indicator: one at x = 280 and 20 wide puts it at 280 +
  // (20 - 30) / 2 = 275. The text-view arrow depends on the parent's width instead, 320 - 30 - 26
  // = 264.
  const CGFloat parentWidth = parent ? parent->width() : width();
  const CGPoint arrowAt = isTextViewPopup_ ? CGPoint{parentWidth - kArrowWidth - 26, cy - 9}
                                           : CGPoint{r.minX() + (r.width() - kArrowWidth) * 0.5, cy};
  auto arrow = std::make_shared<UIImageView>(CGRect{arrowAt, {kArrowWidth, kArrowHeight}});
  arrow->setImage(arrowImage(*color));

  auto font = UIFont::fontWithNameSize(kMessageFont, kMessageFontSize);
  // The text wraps at the field's width less the padding on both sides. Rounding the measured size
  // up keeps a fraction of a point from cutting off the text.
  const CGSize measured =
      NSString::boundingRectWithSizeFont(strMsg_, {f.width() - 2 * kPadding, 1000}, *font).size;
  // A word longer than the line still ends at the field's right edge.
  const CGFloat tw = std::min(std::ceil(measured.width), std::max<CGFloat>(0, f.width() - 2 * kPadding));
  const CGFloat th = std::ceil(measured.height);

  // The box starts where the arrow's frame ends: cy + 13 below an arrow at cy, or cy - 9 + 13 = cy
  // + 4 in the text-view variant.
  auto box = std::make_shared<UIView>(CGRect{f.maxX() - (tw + 2 * kPadding), cy + (isTextViewPopup_ ? 4 : 13),
                                              tw + 2 * kPadding, th + 2 * kPadding});
  box->setBackgroundColor(color);
  box->layer()->setCornerRadius(3);
  auto message = std::make_shared<UILabel>(CGRect{kPadding, kPadding, tw, th});
  message->setText(strMsg_);
  message->setFont(font);
  message->setTextColor(UIColor::whiteColor());
  message->setBackgroundColor(UIColor::clearColor());
  // Zero means no limit on lines, which a wrapped message needs.
  message->setNumberOfLines(0);
  box->addSubview(message);

  addSubview(box);
  addSubview(arrow);
}

// The point is not looked at, so any hit test that gets here dismisses the bubble.
std::shared_ptr<UIView> QuimbyPopUp::hitTest(CGPoint /*point*/) {
  removeFromSuperview();
  return nullptr;
}
