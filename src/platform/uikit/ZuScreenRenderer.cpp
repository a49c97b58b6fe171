/*
 * Turns a laid-out view tree into an image or a PNG file. For each picture, imageOfView makes a
 * fresh canvas and a Painter over it, and ZuViewWalk calls the Painter on the way into and out of
 * each view, with the view's rectangle and accumulated opacity in a Step. Backgrounds and content
 * are painted on the way in, borders and table separators on the way out, so the latter lie over
 * the subviews. The canvas keeps a stack of clips that these two calls must leave balanced. For a
 * window, the keyboard and then the status bar are painted over the finished tree.
 */
#include "platform/uikit/ZuScreenRenderer.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "platform/foundation/NSData.h"
#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIDatePicker.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISlider.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/internal/ZuCanvas.h"
#include "platform/uikit/internal/ZuGlyphRasterizer.h"
#include "platform/uikit/internal/ZuTextLayout.h"
#include "platform/uikit/internal/ZuTextShaper.h"
#include "platform/uikit/internal/ZuViewWalk.h"

namespace {

// The platform's stock colours for what screens do not colour themselves.
constexpr ZuRGBA kBarBackground{0.97f, 0.97f, 0.97f, 1};
constexpr ZuRGBA kHairline{0.7f, 0.7f, 0.7f, 1};
constexpr ZuRGBA kSeparator{0.78f, 0.78f, 0.8f, 1};
// Serves both as the outline of a switch that is off and as the slider's track beyond the thumb
// when no colour is set.
constexpr ZuRGBA kTrackOff{0.9f, 0.9f, 0.92f, 1};
constexpr ZuRGBA kSwitchOn{0.3f, 0.85f, 0.39f, 1};
constexpr ZuRGBA kWhite{1, 1, 1, 1};
constexpr ZuRGBA kBlack{0, 0, 0, 1};
constexpr ZuRGBA kPlaceholder{0.78f, 0.78f, 0.8f, 1};
constexpr ZuRGBA kChevron{0.78f, 0.78f, 0.8f, 1};

// The view's opacity multiplies the colour's own alpha, and the fallback's alike: a colour of
// alpha 0.5 in a view of opacity 0.5 is painted at 0.25.
ZuRGBA rgba(const std::shared_ptr<UIColor>& color, CGFloat alpha, ZuRGBA fallback = {}) {
  if (!color) return {fallback.red, fallback.green, fallback.blue, fallback.alpha * static_cast<float>(alpha)};
  return {static_cast<float>(color->red()), static_cast<float>(color->green()), static_cast<float>(color->blue()),
          static_cast<float>(color->alpha() * alpha)};
}

// Multiplies the alpha rather than replacing it, so a blur tint of 0.8 in a half transparent view
// becomes 0.4. The colour comes by value, which leaves the shared constants untouched.
ZuRGBA withAlpha(ZuRGBA color, CGFloat alpha) {
  color.alpha *= static_cast<float>(alpha);
  return color;
}

// Paints one picture. It only refers to the canvas and the rasterizer, so both must outlive it.
// Clips pushed in enter stay on the canvas while the subviews are painted and are popped in leave,
// which therefore may run only for a view whose enter returned true.
class Painter {
 public:
  Painter(ZuCanvas& canvas, ZuGlyphRasterizer& glyphs) : canvas_(canvas), glyphs_(glyphs) {}

  // The order of steps matters: the shadow goes first so that the view's own mask and bounds
  // cannot cut it, then the mask's clip, the background, the bounds clip and the content. False
  // means nothing was painted and no clip pushed.
  bool enter(const ZuViewWalk::Step& step) {
    const UIView& view = step.view;
    const CALayer& layer = *view.layer();
    // Only a clipping view can be dropped when none of it is visible, since the subviews of any
    // other may still reach into sight. This return must stay ahead of the first pushClip, or a
    // clip would be left on the stack.
    if (step.visible.isEmpty() && view.clipsToBounds()) return false;
    drawShadow(view, step);
    // A mask shows the view, its background and subviews, only inside its path.
    if (auto mask = maskPath(view)) {
      // The mask's path is in the view's own coordinates, so it is moved by the view's place on
      // the canvas: a path of {0, 0, 40, 30} in a view at 10, 10 clips to x 10 to 50 and y 10 to
      // 40.
      const CGRect shape{step.rect.minX() + mask->rect.minX(), step.rect.minY() + mask->rect.minY(), mask->rect.width(),
                         mask->rect.height()};
      canvas_.pushClip(shape, mask->cornerRadius, mask->corners);
    }
    // A bar paints its own background, which may be taller than its rectangle, so it skips the
    // plain fill. It does so before the bounds clip is pushed, which would otherwise cut off the
    // part behind the status bar.
    if (auto bar = dynamic_cast<const UINavigationBar*>(&view)) {
      drawBar(*bar, step);
    } else {
      canvas_.fillRect(step.rect, layer.cornerRadius(), rgba(view.backgroundColor(), step.alpha));
    }
    // A clipping view's own content keeps within its rounded bounds too, as
    // a round picture does.
    if (view.clipsToBounds()) canvas_.pushClip(step.rect, layer.cornerRadius());
    drawContent(step);
    return true;
  }

  // Undoes enter in reverse. The bounds clip goes first so that the border is not cut along the
  // view's edge, while the mask's clip goes last and still cuts the separators and the border.
  // Both conditions must match those in enter, so nothing may change the view's clipping or mask
  // in between.
  void leave(const ZuViewWalk::Step& step) {
    const UIView& view = step.view;
    const CALayer& layer = *view.layer();
    if (view.clipsToBounds()) canvas_.popClip();
    if (auto table = dynamic_cast<const UITableView*>(&view)) drawSeparators(*table, step);
    if (layer.borderWidth() > 0) {
      canvas_.strokeRect(step.rect, layer.cornerRadius(), layer.borderWidth(),
                         rgba(layer.borderColor(), step.alpha, kBlack), layer.strokeEnd());
    }
    if (maskPath(view)) canvas_.popClip();
  }

  // One line of text with its top left at the point, each glyph where the
  // shaper places it.
  void drawLine(const std::string& line, const UIFont& font, CGPoint at, ZuRGBA color) {
    const CGFloat scale = canvas_.scale();
    const int pixelSize = static_cast<int>(std::lround(font.pointSize() * scale));
    const CGFloat baseline = (at.y + font.ascender()) * scale;
    for (const auto& shaped : ZuTextShaper::shared().shape(line, font)) {
      const CGFloat x = (at.x + shaped.x) * scale;
      // The position is rounded to a subpixel step before it is split, so that rounding up carries
      // into the next pixel. With four steps, 20.6 gives 82, hence pixel 20 and subpixel 2, while
      // 20.9 gives 84, hence pixel 21 and subpixel 0. Using floor rather than a cast keeps the
      // subpixel from going negative left of the canvas: -0.3 gives pixel -1 and subpixel 3.
      const CGFloat quarters = std::round(x * ZuGlyphRasterizer::kSubpixels);
      const auto pixel = static_cast<int>(std::floor(quarters / ZuGlyphRasterizer::kSubpixels));
      const int subpixel = static_cast<int>(quarters) - pixel * ZuGlyphRasterizer::kSubpixels;
      const auto& glyph = glyphs_.glyph(shaped.index, font.weight(), pixelSize, subpixel);
      // The shaper's y counts upwards from the baseline and the canvas's downwards, hence the
      // subtraction; glyph.top then leads from the baseline up to the bitmap's first row.
      const auto top = static_cast<int>(std::lround(baseline - shaped.y * scale)) - glyph.top;
      canvas_.drawCoverage(glyph.coverage.data(), glyph.width, glyph.rows, glyph.width, pixel + glyph.left, top, color);
    }
  }

  // Lines in the rectangle, aligned across it and centred down it.
  void drawLines(const ZuTextLayout& layout, CGRect rect, NSTextAlignment alignment, ZuRGBA color) {
    if (layout.lines.empty() || !layout.font) return;
    const UIFont& font = *layout.font;
    const CGFloat height = font.lineHeight() * static_cast<CGFloat>(layout.lines.size());
    CGFloat y = rect.minY() + (rect.height() - height) / 2;
    for (const auto& line : layout.lines) {
      const CGFloat width = NSString::widthWithFont(line, font);
      CGFloat x = rect.minX();
      if (alignment == NSTextAlignment::Center) x += (rect.width() - width) / 2;
      if (alignment == NSTextAlignment::Right) x += rect.width() - width;
      drawLine(line, font, {x, y}, color);
      y += font.lineHeight();
    }
  }

  // The stand-in keyboard: its grey tray with three rows of letter keys and
  // a row of the space bar between its side keys.
  void drawKeyboard(CGRect rect) {
    constexpr ZuRGBA kTray{0.82f, 0.84f, 0.86f, 1};
    constexpr ZuRGBA kSideKey{0.67f, 0.7f, 0.74f, 1};
    canvas_.fillRect(rect, 0, kTray);
    const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    constexpr CGFloat kGap = 6;
    const CGFloat keyWidth = (rect.width() - kGap * 11) / 10;
    const CGFloat rowHeight = (rect.height() - kGap * 5) / 4;
    auto font = UIFont::systemFontOfSize(20);
    auto key = [&](CGRect cap, const std::string& text, ZuRGBA fill) {
      canvas_.fillRect(cap, 5, fill);
      const CGFloat width = NSString::widthWithFont(text, *font);
      drawLine(text, *font, {cap.midX() - width / 2, cap.midY() - font->lineHeight() / 2}, kBlack);
    };
    for (int r = 0; r < 3; ++r) {
      const std::string letters = rows[r];
      const auto count = static_cast<CGFloat>(letters.size());
      // Centres each row by its own number of letters. At a width of 320 the ten letters take 308
      // points and start 6 in, which is just the outer gap, and the nine letters below take 276.6
      // and start 21.7 in.
      CGFloat x = rect.minX() + (rect.width() - count * keyWidth - (count - 1) * kGap) / 2;
      const CGFloat y = rect.minY() + kGap + r * (rowHeight + kGap);
      for (char letter : letters) {
        key({x, y, keyWidth, rowHeight}, std::string(1, letter), kWhite);
        x += keyWidth + kGap;
      }
    }
    const CGFloat y = rect.minY() + kGap + 3 * (rowHeight + kGap);
    // A side key is as wide as two letter keys and the gap between them. The space bar takes what
    // two side keys and four gaps leave: at a width of 320, 56.8 for each side key and 182.4 for
    // the bar.
    const CGFloat side = keyWidth * 2 + kGap;
    key({rect.minX() + kGap, y, side, rowHeight}, "123", kSideKey);
    key({rect.minX() + side + 2 * kGap, y, rect.width() - 2 * side - 4 * kGap, rowHeight}, "space", kWhite);
    key({rect.maxX() - kGap - side, y, side, rowHeight}, "return", kSideKey);
  }

  // Only the time is painted, with no background, so whatever the window shows at its top stays
  // visible behind it. The time is fixed, which keeps pictures of the same screen alike.
  void drawStatusBar(CGRect rect) {
    auto font = UIFont::boldSystemFontOfSize(12);
    const std::string time = "9:41";
    const CGFloat width = NSString::widthWithFont(time, *font);
    const bool light = UIApplication::sharedApplication()->statusBarStyle() == UIStatusBarStyle::LightContent;
    drawLine(time, *font, {rect.midX() - width / 2, rect.minY() + (rect.height() - font->lineHeight()) / 2},
             light ? kWhite : kBlack);
  }

 private:
  // The first class that matches wins, so a class derived from another one listed here must be
  // tested before its base. A view that matches none adds nothing to its background, subviews and
  // border.
  void drawContent(const ZuViewWalk::Step& step) {
    const UIView& view = step.view;
    const CGRect rect = step.rect;
    const CGFloat alpha = step.alpha;
    // The label answers with the rectangle for its text in its own coordinates, so a label that
    // insets its text is followed; the rectangle is then moved to the label's place on the canvas.
    if (auto label = dynamic_cast<const UILabel*>(&view)) {
      const CGRect local = label->drawTextInRect(label->bounds());
      const CGRect box{rect.minX() + local.minX(), rect.minY() + local.minY(), local.width(), local.height()};
      drawLines(ZuTextLayout::ofLabel(*label), box, label->textAlignment(), rgba(label->textColor(), alpha));
    } else if (auto blur = dynamic_cast<const UIVisualEffectView*>(&view)) {
      drawBlur(*blur, rect, alpha);
    } else if (auto picker = dynamic_cast<const UIDatePicker*>(&view)) {
      drawDatePicker(*picker, rect, alpha);
    } else if (auto imageView = dynamic_cast<const UIImageView*>(&view)) {
      drawImageView(*imageView, rect, alpha);
    } else if (auto field = dynamic_cast<const UITextField*>(&view)) {
      drawTextField(*field, rect, alpha);
    } else if (auto textView = dynamic_cast<const UITextView*>(&view)) {
      drawTextView(*textView, rect, alpha);
    } else if (auto toggle = dynamic_cast<const UISwitch*>(&view)) {
      drawSwitch(*toggle, rect, alpha);
    } else if (auto slider = dynamic_cast<const UISlider*>(&view)) {
      drawSlider(*slider, rect, alpha);
    } else if (auto segments = dynamic_cast<const UISegmentedControl*>(&view)) {
      drawSegments(*segments, rect, alpha);
    } else if (auto spinner = dynamic_cast<const UIActivityIndicatorView*>(&view)) {
      drawSpinner(*spinner, rect, alpha);
    } else if (auto cell = dynamic_cast<const UITableViewCell*>(&view)) {
      drawAccessory(*cell, rect, alpha);
    }
  }

  // The text's runs, links in the link colour and underline when the view
  // sets them.
  void drawTextView(const UITextView& textView, CGRect rect, CGFloat alpha) {
    if (!textView.font()) return;
    const UIFont& font = *textView.font();
    const NSAttributes& link = textView.linkTextAttributes();
    for (const auto& run : textView.shownRuns()) {
      const ZuRGBA color = rgba(run.link && link.foregroundColor ? link.foregroundColor : textView.textColor(), alpha);
      const CGPoint at{rect.minX() + run.origin.x, rect.minY() + run.origin.y};
      drawLine(run.text, font, at, color);
      if (run.link && link.underlineStyle == NSUnderlineStyle::Single) {
        // The underline grows with the font but never gets thinner than one pixel: at scale 2 a 6
        // point font would give 0.4 and gets 0.5, while a 15 point font gets 1. Its top lies one
        // thickness below the baseline.
        const CGFloat thickness = std::max<CGFloat>(1 / canvas_.scale(), font.pointSize() / 15);
        canvas_.fillRect({at.x, at.y + font.ascender() + thickness, NSString::widthWithFont(run.text, font), thickness},
                         0, color);
      }
    }
  }

  // Null when there is no mask, when the mask is not a shape layer or when it has no path; the
  // view is then not masked at all. The pointer leads into the mask layer's own path, so it holds
  // only as long as that path is not replaced.
  static const UIBezierPath* maskPath(const UIView& view) {
    const auto* mask = dynamic_cast<const CAShapeLayer*>(view.layer()->mask().get());
    return mask && mask->path() ? &*mask->path() : nullptr;
  }

  // A soft shadow: the outline filled at its offset, then once more a point
  // wider at half the opacity.
  void drawShadow(const UIView& view, const ZuViewWalk::Step& step) {
    const CALayer& layer = *view.layer();
    if (layer.shadowOpacity() <= 0) return;
    const UIBezierPath path =
        layer.shadowPath().value_or(UIBezierPath{view.bounds(), layer.cornerRadius()});
    const CGRect shape{step.rect.minX() + path.rect.minX() + layer.shadowOffset().width,
                       step.rect.minY() + path.rect.minY() + layer.shadowOffset().height, path.rect.width(),
                       path.rect.height()};
    const CGFloat opacity = static_cast<CGFloat>(layer.shadowOpacity()) * step.alpha;
    canvas_.fillRect(CGRectInset(shape, -1, -1), path.cornerRadius + 1, rgba(layer.shadowColor(), opacity / 2, kBlack));
    canvas_.fillRect(shape, path.cornerRadius, rgba(layer.shadowColor(), opacity, kBlack));
  }

  // What lies beneath is blurred past reading, then tinted.
  void drawBlur(const UIVisualEffectView& view, CGRect rect, CGFloat alpha) {
    constexpr CGFloat kBlurRadius = 20;
    // Indexed by the numeric value of the blur style, so the rows must keep the order of that
    // enum, and a further style needs a row of its own.
    const ZuRGBA tints[] = {{0.97f, 0.97f, 0.97f, 0.8f}, {0.9f, 0.9f, 0.9f, 0.7f}, {0.11f, 0.11f, 0.11f, 0.73f}};
    canvas_.pushClip(rect, view.layer()->cornerRadius());
    canvas_.blurRect(rect, kBlurRadius, static_cast<float>(alpha));
    canvas_.popClip();
    canvas_.fillRect(rect, view.layer()->cornerRadius(), withAlpha(tints[static_cast<int>(view.blurStyle())], alpha));
  }

  // The wheels: the picked value on a band across the middle.
  void drawDatePicker(const UIDatePicker& picker, CGRect rect, CGFloat alpha) {
    // The band is one row high around the middle: in a picker reaching from 0 to 216 it runs from
    // 90 to 126. The neighbouring values of the wheels are not drawn.
    constexpr CGFloat kRow = 36;
    const CGRect band{rect.minX(), rect.midY() - kRow / 2, rect.width(), kRow};
    canvas_.drawLine({band.minX(), band.minY()}, {band.maxX(), band.minY()}, 0.5, withAlpha(kHairline, alpha));
    canvas_.drawLine({band.minX(), band.maxY()}, {band.maxX(), band.maxY()}, 0.5, withAlpha(kHairline, alpha));
    auto font = UIFont::systemFontOfSize(21);
    const std::string text = picker.displayedText();
    const CGFloat width = NSString::widthWithFont(text, *font);
    const CGFloat x = rect.midX() - width / 2;
    drawLine(text, *font, {x, band.midY() - font->lineHeight() / 2}, withAlpha(kBlack, alpha));
  }

  void drawImageView(const UIImageView& view, CGRect rect, CGFloat alpha) {
    // The highlighted picture is used only when the view is highlighted and has one; otherwise the
    // normal picture stays.
    const auto& image = view.isHighlighted() && view.highlightedImage() ? view.highlightedImage() : view.image();
    if (!image) return;
    const CGRect target = view.imageRectInRect(rect);
    auto upright = image->ensureOrientationUp();
    if (image->renderingMode() == UIImageRenderingMode::AlwaysTemplate) {
      // The tint is taken at full opacity because drawImage gets the view's alpha separately;
      // passing it in both would fade the picture twice.
      const ZuRGBA tint = rgba(view.tintColor(), 1);
      canvas_.drawImage(*upright, target, &tint, static_cast<float>(alpha));
    } else {
      canvas_.drawImage(*upright, target, nullptr, static_cast<float>(alpha));
    }
  }

  void drawTextField(const UITextField& field, CGRect rect, CGFloat alpha) {
    if (field.borderStyle() == UITextBorderStyle::RoundedRect) {
      // The field turns white only when it has no background colour, since this fill comes after
      // the one in enter and would cover it.
      if (!field.backgroundColor()) canvas_.fillRect(rect, 5, withAlpha(kWhite, alpha));
      canvas_.strokeRect(rect, 5, 0.5, withAlpha(kSeparator, alpha));
    } else if (field.borderStyle() == UITextBorderStyle::Line || field.borderStyle() == UITextBorderStyle::Bezel) {
      canvas_.strokeRect(rect, 0, 1, withAlpha(kBlack, alpha));
    }
    // The field may give its text another place while it is being edited, so the rectangle is
    // asked for by state and then moved onto the canvas.
    const CGRect local = field.isEditing() ? field.editingRectForBounds(field.bounds())
                                           : field.textRectForBounds(field.bounds());
    const CGRect box{rect.minX() + local.minX(), rect.minY() + local.minY(), local.width(), local.height()};
    // Whether the text is empty decides both the string and its colour. Without text or
    // placeholder the string is empty and no glyph is drawn. The layout gets a single line, so
    // long text is cut at its end.
    const bool empty = field.text().empty();
    const std::string text = empty ? field.placeholder().value_or("") : field.shownText();
    auto layout = ZuTextLayout::ofText(text, field.font(), box.size, 1, NSLineBreakMode::ByTruncatingTail);
    drawLines(layout, box, field.textAlignment(),
              empty ? withAlpha(kPlaceholder, alpha) : rgba(field.textColor(), alpha));
  }

  // The thumb keeps 2 points from the edges. In a switch of 51 by 31 it is 27 wide and starts 22
  // in when on and 2 in when off.
  void drawSwitch(const UISwitch& toggle, CGRect rect, CGFloat alpha) {
    const CGFloat radius = rect.height() / 2;
    if (toggle.isOn()) {
      canvas_.fillRect(rect, radius, rgba(toggle.onTintColor(), alpha, kSwitchOn));
    } else {
      canvas_.fillRect(rect, radius, withAlpha(kWhite, alpha));
      canvas_.strokeRect(rect, radius, 1.5, withAlpha(kTrackOff, alpha));
    }
    const CGFloat side = rect.height() - 4;
    const CGFloat x = toggle.isOn() ? rect.maxX() - 2 - side : rect.minX() + 2;
    const CGRect thumb{x, rect.minY() + 2, side, side};
    canvas_.fillEllipse(thumb, rgba(toggle.thumbTintColor(), alpha, kWhite));
    canvas_.strokeRect(thumb, side / 2, 0.5, withAlpha(kSeparator, alpha));
  }

  void drawSlider(const UISlider& slider, CGRect rect, CGFloat alpha) {
    const float span = slider.maximumValue() - slider.minimumValue();
    // A range that is empty or reversed puts the thumb at the left end instead of dividing by
    // zero.
    const CGFloat fraction = span > 0 ? (slider.value() - slider.minimumValue()) / span : 0;
    constexpr CGFloat kThumb = 28;
    // The thumb's left edge travels over the width less the thumb, so that the thumb stays inside
    // at both ends. At a width of 280 and 0.3 of the range it starts 75.6 in, and the two parts of
    // the track meet under its middle at 89.6.
    const CGFloat travel = std::max<CGFloat>(0, rect.width() - kThumb);
    const CGFloat thumbX = rect.minX() + travel * fraction;
    const CGFloat midY = rect.midY();
    // A track picture is stretched along its part of the track at its own height.
    auto drawTrack = [&](const std::shared_ptr<UIImage>& image, CGRect part, const ZuRGBA& fill) {
      if (!image) {
        canvas_.fillRect(part, 1, fill);
        return;
      }
      const CGFloat height = image->size().height;
      canvas_.drawImage(*image->ensureOrientationUp(), {part.minX(), midY - height / 2, part.width(), height}, nullptr,
                        static_cast<float>(alpha));
    };
    drawTrack(slider.minimumTrackImageForState(UIControlStateNormal),
              {rect.minX(), midY - 1, thumbX + kThumb / 2 - rect.minX(), 2},
              rgba(slider.minimumTrackTintColor() ? slider.minimumTrackTintColor() : slider.tintColor(), alpha));
    drawTrack(slider.maximumTrackImageForState(UIControlStateNormal),
              {thumbX + kThumb / 2, midY - 1, rect.maxX() - thumbX - kThumb / 2, 2},
              rgba(slider.maximumTrackTintColor(), alpha, kTrackOff));
    // A thumb picture is centred where the middle of the standard thumb would be, whatever its
    // size, so it still sits on the joint of the track. A picture without width counts as none,
    // and the round thumb is drawn.
    if (auto image = slider.thumbImageForState(UIControlStateNormal); image && image->size().width > 0) {
      const CGSize size = image->size();
      const ZuRGBA tint = rgba(slider.tintColor(), 1);
      const bool templated = image->renderingMode() == UIImageRenderingMode::AlwaysTemplate;
      canvas_.drawImage(*image->ensureOrientationUp(),
                        {thumbX + (kThumb - size.width) / 2, midY - size.height / 2, size.width, size.height},
                        templated ? &tint : nullptr, static_cast<float>(alpha));
      return;
    }
    const CGRect thumb{thumbX, midY - kThumb / 2, kThumb, kThumb};
    canvas_.fillEllipse(thumb, withAlpha(kWhite, alpha));
    canvas_.strokeRect(thumb, kThumb / 2, 0.5, withAlpha(kSeparator, alpha));
  }

  void drawSegments(const UISegmentedControl& control, CGRect rect, CGFloat alpha) {
    const ZuRGBA tint = rgba(control.tintColor(), alpha);
    const std::int64_t count = control.numberOfSegments();
    canvas_.strokeRect(rect, 4, 1, tint);
    // The outline is kept for a control without segments; returning here avoids dividing the width
    // by zero.
    if (count == 0) return;
    const CGFloat width = rect.width() / static_cast<CGFloat>(count);
    for (std::int64_t i = 0; i < count; ++i) {
      const CGRect segment{rect.minX() + width * static_cast<CGFloat>(i), rect.minY(), width, rect.height()};
      // A selected index outside the range matches no segment, so nothing is filled. Dividers
      // start at the second segment because the outline already marks the left edge.
      if (i == control.selectedSegmentIndex()) canvas_.fillRect(segment, 0, tint);
      if (i > 0) canvas_.drawLine({segment.minX(), rect.minY()}, {segment.minX(), rect.maxY()}, 1, tint);
    }
  }

  // Eight dots stand 45 degrees apart, starting at the right and going clockwise, as y grows
  // downwards. Their opacity climbs from 0.3 to 1, so the last is the strongest. The phase is
  // fixed and does not depend on time.
  void drawSpinner(const UIActivityIndicatorView& spinner, CGRect rect, CGFloat alpha) {
    const ZuRGBA color = rgba(spinner.color(), alpha);
    const CGFloat radius = std::min(rect.width(), rect.height()) / 2;
    const CGFloat dot = radius / 3.5;
    for (int i = 0; i < 8; ++i) {
      const double angle = i * std::numbers::pi / 4;
      const CGPoint c{rect.midX() + (radius - dot) * std::cos(angle), rect.midY() + (radius - dot) * std::sin(angle)};
      canvas_.fillEllipse({c.x - dot / 2, c.y - dot / 2, dot, dot}, withAlpha(color, 0.3 + 0.7 * i / 7.0));
    }
  }

  // The standard accessory, its strokes within the box the cell gives it.
  void drawAccessory(const UITableViewCell& cell, CGRect rect, CGFloat alpha) {
    // The cell gives the box in its own coordinates; taking off the bounds' origin and adding the
    // cell's place on the canvas moves it there. An empty box means there is nothing to draw.
    const CGRect box = CGRectOffset(cell.standardAccessoryRect(), rect.minX() - cell.bounds().minX(),
                                    rect.minY() - cell.bounds().minY());
    if (box.isEmpty()) return;
    const CGFloat left = box.minX();
    const CGFloat top = box.minY();
    switch (cell.accessoryType()) {
      case UITableViewCellAccessoryType::DisclosureIndicator:
        // The strokes are at fixed distances from the box's top left and do not scale with it.
        // With its line width of 2 the chevron covers about 8 by 14 points, so a smaller box in
        // the cell would let it stick out.
        canvas_.drawLine({left + 1, top + 1}, {left + 7, top + 7}, 2, withAlpha(kChevron, alpha));
        canvas_.drawLine({left + 7, top + 7}, {left + 1, top + 13}, 2, withAlpha(kChevron, alpha));
        break;
      case UITableViewCellAccessoryType::Checkmark: {
        const ZuRGBA tint = rgba(cell.tintColor(), alpha);
        canvas_.drawLine({left + 1, top + 7}, {left + 5, top + 12}, 2, tint);
        canvas_.drawLine({left + 5, top + 12}, {left + 13, top + 1}, 2, tint);
        break;
      }
      case UITableViewCellAccessoryType::DetailButton:
      case UITableViewCellAccessoryType::DetailDisclosureButton: {
        const ZuRGBA tint = rgba(cell.tintColor(), alpha);
        // Half the width as corner radius turns the outline of a square box into a ring.
        canvas_.strokeRect(box, box.width() / 2, 1, tint);
        drawLine("i", *UIFont::systemFontOfSize(14), {box.midX() - 3.5, box.midY() - 8.4}, tint);
        break;
      }
      case UITableViewCellAccessoryType::None:
        break;
    }
  }

  void drawBar(const UINavigationBar& bar, const ZuViewWalk::Step& step) {
    CGRect rect = step.rect;
    // A bar at the top of the screen reaches up behind the status bar.
    if (std::abs(rect.minY() - UINavigationController::kStatusBarHeight) < 0.5) {
      rect = {rect.minX(), rect.minY() - UINavigationController::kStatusBarHeight, rect.width(),
              rect.height() + UINavigationController::kStatusBarHeight};
    }
    // An empty background picture only drops the bar's blur: the tint shows.
    auto image = bar.backgroundImageForBarPositionBarMetrics(UIBarPosition::Any, UIBarMetrics::Default);
    if (image && image->size() != CGSizeZero) {
      canvas_.drawImage(*image->ensureOrientationUp(), rect, nullptr, static_cast<float>(step.alpha));
    } else {
      // The bar tint wins over the background colour, and the stock grey stands in when neither is
      // set.
      const ZuRGBA fill = bar.barTintColor()      ? rgba(bar.barTintColor(), step.alpha)
                          : bar.backgroundColor() ? rgba(bar.backgroundColor(), step.alpha)
                                                  : withAlpha(kBarBackground, step.alpha);
      canvas_.fillRect(rect, 0, fill);
    }
    // Any shadow picture, even an empty one, removes the hairline.
    if (!bar.shadowImage()) {
      canvas_.fillRect({rect.minX(), rect.maxY() - 0.5, rect.width(), 0.5}, 0, withAlpha(kHairline, step.alpha));
    }
  }

  void drawSeparators(const UITableView& table, const ZuViewWalk::Step& step) {
    if (table.separatorStyle() == UITableViewCellSeparatorStyle::None) return;
    const ZuRGBA color = rgba(table.separatorColor(), step.alpha, kSeparator);
    // Cell frames are in the table's scrolled coordinates, so the scroll offset is taken off. For
    // a table at y 64 scrolled by 100 the origin is -36, and a cell ending at 144 ends at 108 on
    // the canvas.
    const CGPoint origin{step.rect.minX() - table.bounds().minX(), step.rect.minY() - table.bounds().minY()};
    // The table's own clip may already be gone when this runs from leave, so the lines get one of
    // their own; without it those of half-scrolled cells would run past the table.
    canvas_.pushClip(step.rect, 0);
    for (const auto& cell : table.visibleCells()) {
      if (cell->isHidden()) continue;
      const CGRect frame = cell->frame();
      // The line is half a point thick and centred on its y, so moving it up a quarter keeps it
      // within the cell: for a cell ending at 108 it covers 107.5 to 108.
      const CGFloat y = origin.y + frame.maxY() - 0.25;
      const UIEdgeInsets inset = table.separatorInset();
      canvas_.drawLine({origin.x + frame.minX() + inset.left, y}, {origin.x + frame.maxX() - inset.right, y}, 0.5,
                       color);
    }
    canvas_.popClip();
  }

  ZuCanvas& canvas_;
  ZuGlyphRasterizer& glyphs_;
};

}  // namespace

// A scale that is zero, negative or not a number becomes 1. The rasterizer belongs to the renderer
// and serves every picture it makes.
ZuScreenRenderer::ZuScreenRenderer(CGFloat scale)
    : scale_(scale > 0 ? scale : 1), glyphs_(std::make_unique<ZuGlyphRasterizer>()) {}

// Defined here because the header only declares ZuGlyphRasterizer, and unique_ptr needs the
// complete type to delete it.
ZuScreenRenderer::~ZuScreenRenderer() = default;

std::shared_ptr<UIImage> ZuScreenRenderer::imageOfView(const UIView& view) {
  ZuCanvas canvas(view.bounds().size, scale_);
  Painter painter(canvas, *glyphs_);
  ZuViewWalk::walk(
      view, [&](const ZuViewWalk::Step& step) { return painter.enter(step); },
      [&](const ZuViewWalk::Step& step) { painter.leave(step); });
  auto window = dynamic_cast<const UIWindow*>(&view);
  // The keyboard lies under the accessory that rides on it.
  if (window && window->isKeyboardShown()) {
    const auto& accessory = window->shownInputAccessoryView();
    const CGRect frame = UIKeyboard::frameOnMainScreen(accessory ? accessory->height() : 0);
    // Only the lowest kHeight points of the keyboard's frame are painted, which leaves the
    // accessory view, already drawn with the tree, uncovered above them.
    painter.drawKeyboard({frame.minX(), frame.maxY() - UIKeyboard::kHeight, frame.width(), UIKeyboard::kHeight});
  }
  if (window && !UIApplication::sharedApplication()->isStatusBarHidden()) {
    painter.drawStatusBar({0, 0, view.bounds().width(), UINavigationController::kStatusBarHeight});
  }
  return canvas.takeImage();
}

// The picture is encoded before the disk is touched, so a failed encoding leaves no folder or file
// behind. False can also mean that only the final change of mode failed, with the file already
// written.
bool ZuScreenRenderer::writePNGOfViewToFile(const UIView& view, const std::string& path) {
  const Bytes png = UIImagePNGRepresentation(*imageOfView(view));
  if (png.empty()) return false;
  std::error_code error;
  const auto folder = std::filesystem::path(path).parent_path();
  // The error is not looked at here, because a folder that could not be made shows up as a failed
  // write below. A bare file name has no parent folder and needs none.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (!NSData::writeToFileAtomically(png, path)) return false;
  // A picture is for people to open: the mode an ordinary new file gets,
  // not the private one of the temporary file it was written as.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // The umask can be read only by setting it, hence the two calls above. With a umask of 022 the
  // file gets 0666 & ~022 = 0644.
  return ::chmod(path.c_str(), 0666 & ~mask) == 0;
}
