#include "platform/uikit/internal/ZuContrastReading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "platform/uikit/internal/ZuLetterBoxes.h"
#include "platform/uikit/internal/ZuViewWalk.h"

namespace {

// The WCAG relative luminance of an sRGB colour.
double luminance(const UIColor& color) {
  auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
}

std::string hexOf(const UIColor& color) {
  char buffer[8];
  auto byte = [](double c) { return static_cast<unsigned>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", byte(color.red()), byte(color.green()), byte(color.blue()));
  return buffer;
}

double contrastOf(const UIColor& text, const UIColor& behind) {
  const double a = luminance(text) + 0.05;
  const double b = luminance(behind) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

// Cut, not rounded, to a tenth: a contrast just below 3:1 does not read as 3.0.
std::string ratioOf(double contrast) {
  char ratio[16];
  std::snprintf(ratio, sizeof ratio, "%.1f", std::floor(contrast * 10) / 10);
  return ratio;
}

// Icons and large text need 3:1; small text, below 18 points or 14 points
// bold, needs 4.5:1.
constexpr double kLeastContrast = 3;
constexpr double kLeastContrastOfSmallText = 4.5;

bool isLarge(const UIFont& font) {
  return font.pointSize() >= 18 || (font.pointSize() >= 14 && font.weight() == UIFontWeight::Bold);
}

// "UILabel {x, y, w, h} "text" has a contrast of 1.0:1 (#ffffff on #ffffff)".
std::string faintLine(const ZuViewWalk::Step& step, double contrast, const UIColor& ink, const UIColor& behind) {
  return ZuUIDriver::typeName(step.view) + " " + NSStringFromCGRect(step.rect) + step.view.debugAttributes() +
         " has a contrast of " + ratioOf(contrast) + ":1 (" + hexOf(ink) + " on " + hexOf(behind) + ")\n";
}

// The colour a person sees at a point, composed back to front from what was
// painted there; unknown while a picture or a blur shows there, whose
// colours the check does not read.
struct Backdrop {
  double red = 1, green = 1, blue = 1;  // nothing painted: white
  bool known = true;
  bool configured = false;  // a colour the bundle configures shows in it

  void paint(const UIColor& color, double alpha) {
    // An opaque paint hides what lay beneath, and where it came from.
    if (alpha >= 0.99) {
      known = true;
      configured = false;
    }
    configured = configured || color.isConfigured();
    red = color.red() * alpha + red * (1 - alpha);
    green = color.green() * alpha + green * (1 - alpha);
    blue = color.blue() * alpha + blue * (1 - alpha);
  }
  std::shared_ptr<UIColor> color() const { return UIColor::colorWithRedGreenBlueAlpha(red, green, blue, 1); }
};

// What a view paints under its content, in drawing order.
struct Painted {
  CGRect rect;
  std::shared_ptr<UIColor> color;  // empty for a picture or a blur
  double alpha;
};

// What the step's view paints, as the renderer paints it: a bar at the top
// reaches up behind the status bar in its tint; a segmented control fills
// its selected segment with its tint.
void addPaints(const ZuViewWalk::Step& step, std::vector<Painted>& painted) {
  constexpr CGFloat kStatusBar = UINavigationController::kStatusBarHeight;
  if (auto bar = dynamic_cast<const UINavigationBar*>(&step.view)) {
    CGRect rect = step.visible;
    if (std::abs(step.rect.minY() - kStatusBar) < 0.5) rect = {rect.minX(), 0, rect.width(), rect.maxY()};
    painted.push_back(
        {rect, bar->barTintColor() ? bar->barTintColor() : UIColor::colorWithWhiteAlpha(0.97, 1), step.alpha});
    return;
  }
  auto image = dynamic_cast<const UIImageView*>(&step.view);
  if ((image && image->image()) || dynamic_cast<const UIVisualEffectView*>(&step.view)) {
    painted.push_back({step.visible, nullptr, step.alpha});
    return;
  }
  if (const auto& color = step.view.backgroundColor(); color && color->alpha() >= 0.01) {
    painted.push_back({step.visible, color, color->alpha() * step.alpha});
  }
  auto segments = dynamic_cast<const UISegmentedControl*>(&step.view);
  if (segments && segments->numberOfSegments() > 0 && segments->selectedSegmentIndex() >= 0 && segments->tintColor()) {
    const CGFloat width = step.rect.width() / static_cast<CGFloat>(segments->numberOfSegments());
    const CGRect selected{step.rect.minX() + width * static_cast<CGFloat>(segments->selectedSegmentIndex()),
                          step.rect.minY(), width, step.rect.height()};
    const auto& tint = segments->tintColor();
    painted.push_back({CGRectIntersection(selected, step.clip), tint, tint->alpha() * step.alpha});
  }
}

Backdrop backdropAt(const std::vector<Painted>& painted, CGPoint point) {
  Backdrop backdrop;
  for (const auto& paint : painted) {
    if (!paint.rect.containsPoint(point)) continue;
    if (paint.color) {
      backdrop.paint(*paint.color, paint.alpha);
    } else {
      backdrop.known = false;
    }
  }
  return backdrop;
}

struct Ink {
  std::shared_ptr<UIColor> color;
  double alpha;
  bool small;
};

// The colour a view draws its text in, how opaque the text is and whether
// it is small; empty for a view that draws no text of its own (a
// field's placeholder is the platform's faint grey) or lies in a control
// that is off.
std::optional<Ink> textColorOf(const ZuViewWalk::Step& step) {
  std::shared_ptr<UIColor> color;
  std::shared_ptr<UIFont> font;
  if (auto label = dynamic_cast<const UILabel*>(&step.view)) {
    if (label->text().empty()) return std::nullopt;
    color = label->textColor();
    font = label->font();
  } else if (auto field = dynamic_cast<const UITextField*>(&step.view)) {
    if (field->text().empty()) return std::nullopt;
    color = field->textColor();
    font = field->font();
  } else if (auto text = dynamic_cast<const UITextView*>(&step.view)) {
    if (text->text().empty()) return std::nullopt;
    color = text->textColor();
    font = text->font();
  } else {
    return std::nullopt;
  }
  // A control that is off is faint on purpose.
  for (auto s = &step; s; s = s->parent) {
    if (auto control = dynamic_cast<const UIControl*>(&s->view); control && !control->isEnabled()) return std::nullopt;
  }
  if (!color) color = UIColor::blackColor();
  return Ink{color, color->alpha() * step.alpha, !font || !isLarge(*font)};
}

// The colour a button's icon shows and whether the bundle picked it: a
// template's tint, else the mean of the picture's outline, its opaque
// pixels beside a clear one, in the artwork's own colours; empty for no
// picture, or one without clear parts (a photo).
std::optional<std::pair<std::shared_ptr<UIColor>, bool>> iconColorOf(const UIImageView& view) {
  const auto& image = view.isHighlighted() && view.highlightedImage() ? view.highlightedImage() : view.image();
  if (!image || image->pixelWidth() == 0 || image->pixelHeight() == 0) return std::nullopt;
  const Bytes& pixels = image->pixels();
  const std::size_t width = image->pixelWidth();
  const std::size_t height = image->pixelHeight();
  auto clear = [&](std::size_t x, std::size_t y) { return pixels[(y * width + x) * 4 + 3] < 128; };
  double red = 0, green = 0, blue = 0;
  std::size_t edge = 0;
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      if (clear(x, y)) continue;
      const bool outline = (x > 0 && clear(x - 1, y)) || (x + 1 < width && clear(x + 1, y)) ||
                           (y > 0 && clear(x, y - 1)) || (y + 1 < height && clear(x, y + 1));
      if (!outline) continue;
      const std::uint8_t* p = &pixels[(y * width + x) * 4];
      red += p[0];
      green += p[1];
      blue += p[2];
      ++edge;
    }
  }
  if (edge == 0) return std::nullopt;
  if (image->renderingMode() == UIImageRenderingMode::AlwaysTemplate) {
    auto tint = view.tintColor();
    if (!tint) return std::nullopt;
    return std::make_pair(tint, tint->isConfigured());
  }
  const auto n = static_cast<double>(edge) * 255;
  return std::make_pair(UIColor::colorWithRedGreenBlueAlpha(red / n, green / n, blue / n, 1), false);
}

}  // namespace

std::string ZuContrastReading::faintTexts(const UIView& root, bool configuredOnly) {
  std::vector<Painted> painted;  // in drawing order
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    addPaints(step, painted);
    const auto text = step.visible.isEmpty() ? std::nullopt : textColorOf(step);
    const CGRect box = text ? ZuLetterBoxes::drawnText(step) : CGRectZero;
    if (box.isEmpty()) return true;
    const Backdrop behind = backdropAt(painted, {box.midX(), box.midY()});
    if (!behind.known || (configuredOnly && !behind.configured && !text->color->isConfigured())) return true;
    Backdrop letters = behind;
    letters.paint(*text->color, text->alpha);
    const double contrast = contrastOf(*letters.color(), *behind.color());
    // The bundle's colours answer for small text's 4.5:1; a colour the
    // design or the platform fixes is told faint below 3:1 only.
    const bool small = configuredOnly && text->small;
    if (contrast >= (small ? kLeastContrastOfSmallText : kLeastContrast)) return true;
    out += faintLine(step, contrast, *letters.color(), *behind.color());
    return true;
  });
  return out;
}

// The status bar's clock under 3:1; with `configuredOnly` only where the
// bundle picked the light style or a colour beneath the clock.
std::string ZuContrastReading::faintClock(const UIView& root, bool configuredOnly) {
  if (!dynamic_cast<const UIWindow*>(&root) || UIApplication::sharedApplication()->isStatusBarHidden()) return "";
  const bool light = UIApplication::sharedApplication()->statusBarStyle() == UIStatusBarStyle::LightContent;
  const auto clock = light ? UIColor::whiteColor() : UIColor::blackColor();
  std::vector<Painted> painted;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    addPaints(step, painted);
    return true;
  });
  // The clock stands in the middle of the bar.
  const Backdrop behind =
      backdropAt(painted, {root.bounds().width() / 2, UINavigationController::kStatusBarHeight / 2});
  if (!behind.known || (configuredOnly && !behind.configured && !light)) return "";
  const double contrast = contrastOf(*clock, *behind.color());
  if (contrast >= kLeastContrast) return "";
  return std::string("the status bar's ") + (light ? "light" : "dark") + " clock has a contrast of " +
         ratioOf(contrast) + ":1 (" + hexOf(*clock) + " on " + hexOf(*behind.color()) + ")\n";
}

std::string ZuContrastReading::faintConfiguredIcons(const UIView& root) {
  std::vector<Painted> painted;  // in drawing order
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    auto icon = dynamic_cast<const UIImageView*>(&step.view);
    const bool onButton = step.parent && dynamic_cast<const UIButton*>(&step.parent->view);
    const auto color = icon && onButton && !step.visible.isEmpty() ? iconColorOf(*icon) : std::nullopt;
    // What lies beneath the icon's middle, before the icon paints.
    const Backdrop behind = color ? backdropAt(painted, {step.visible.midX(), step.visible.midY()}) : Backdrop{};
    addPaints(step, painted);
    if (!color || !behind.known || (!color->second && !behind.configured)) return true;
    Backdrop ink = behind;
    ink.paint(*color->first, color->first->alpha() * step.alpha);
    const double contrast = contrastOf(*ink.color(), *behind.color());
    if (contrast >= kLeastContrast) return true;
    out += faintLine(step, contrast, *ink.color(), *behind.color());
    return true;
  });
  return out;
}
