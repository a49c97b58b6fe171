#include "platform/uikit/UINavigationBar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/foundation/ZuEnvironment.h"

namespace {

constexpr CGFloat kMargin = 8;

// Distance from p to the segment a-b.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The back chevron, 12 x 21 points with 6 points of room before the title,
// drawn as a template so that it takes the bar's tint as the title does.
std::shared_ptr<UIImage> backChevron() {
  constexpr double kScale = 2;
  constexpr std::size_t kWidth = 18 * 2;
  constexpr std::size_t kHeight = 21 * 2;
  constexpr double kHalfStroke = 1.5;
  Bytes pixels(kWidth * kHeight * 4, 0);
  for (std::size_t y = 0; y < kHeight; ++y) {
    for (std::size_t x = 0; x < kWidth; ++x) {
      // Pixel centres in points.
      const double px = (static_cast<double>(x) + 0.5) / kScale;
      const double py = (static_cast<double>(y) + 0.5) / kScale;
      const double d = std::min(distanceToSegment(px, py, 10.5, 1.5, 1.5, 10.5),
                                distanceToSegment(px, py, 1.5, 10.5, 10.5, 19.5));
      // A soft edge half a pixel wide either side of the stroke.
      const double coverage = std::clamp((kHalfStroke - d) * kScale + 0.5, 0.0, 1.0);
      pixels[(y * kWidth + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
  }
  return UIImage(kWidth, kHeight, std::move(pixels), kScale).imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate);
}

// A button with the chevron that runs the bar's onBack when tapped.
class UIBackButton : public UIButton {
 public:
  explicit UIBackButton(UINavigationBar* bar) : UIButton(CGRectZero, UIButtonType::System), bar_(bar) {
    setImageForState(backChevron(), UIControlStateNormal);
  }
  void touchesEnded(UITouch& touch) override {
    UIButton::touchesEnded(touch);
    // The bar owns this button, so it outlives every touch on it.
    if (bar_->onBack) bar_->onBack();
  }

 private:
  UINavigationBar* bar_;
};

}  // namespace

UINavigationBar::UINavigationBar(CGRect frame)
    : UIView(frame), backButton_(std::make_shared<UIBackButton>(this)), titleLabel_(std::make_shared<UILabel>()) {}

std::shared_ptr<UINavigationBar> UINavigationBar::appearance() {
  return ZuEnvironment::current()->slot<UINavigationBar>().getOrMake([] { return std::make_shared<UINavigationBar>(); });
}

void UINavigationBar::didMoveToWindow() {
  if (applyAppearance()) setNeedsLayout();
}

bool UINavigationBar::applyAppearance() {
  auto look = window() ? appearance() : nullptr;
  if (!look || look.get() == this) return false;
  // The navigation controller's own mask for its bar is no setting of the app.
  if (look->autoresizingMask() != UIViewAutoresizingNone) setAutoresizingMask(look->autoresizingMask());
  if (!ownTintColor() && look->ownTintColor()) setTintColor(look->ownTintColor());
  bool changed = false;
  auto fill = [&changed](auto& mine, const auto& theirs) {
    if (mine || !theirs) return;
    mine = theirs;
    changed = true;
  };
  fill(barTintColor_, look->barTintColor_);
  fill(titleTextAttributes_.foregroundColor, look->titleTextAttributes_.foregroundColor);
  fill(titleTextAttributes_.font, look->titleTextAttributes_.font);
  return changed;
}

void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items) {
  items_ = std::move(items);
  for (auto& item : items_) item->setBar(weak_from_this());
  setNeedsLayout();
}

std::shared_ptr<UINavigationItem> UINavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<UINavigationItem> UINavigationBar::backItem() const {
  return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void UINavigationBar::setTitleTextAttributes(UITextAttributes attributes) {
  titleTextAttributes_ = std::move(attributes);
  setNeedsLayout();
}

void UINavigationBar::setBackgroundImageForBarPositionBarMetrics(std::shared_ptr<UIImage> image, UIBarPosition position,
                                                                 UIBarMetrics metrics) {
  backgroundImages_[{position, metrics}] = std::move(image);
}

std::shared_ptr<UIImage> UINavigationBar::backgroundImageForBarPositionBarMetrics(UIBarPosition position,
                                                                                  UIBarMetrics metrics) const {
  auto it = backgroundImages_.find({position, metrics});
  return it == backgroundImages_.end() ? nullptr : it->second;
}

bool UINavigationBar::showsBackButton() const {
  auto top = topItem();
  return backItem() && !top->hidesBackButton() && top->leftBarButtonItems().empty();
}

void UINavigationBar::layoutSubviews() {
  // A window made before the app set the look shows its bars with it too.
  applyAppearance();
  for (auto& subview : std::vector<std::shared_ptr<UIView>>(subviews())) subview->removeFromSuperview();
  auto top = topItem();
  if (!top) return;
  const CGFloat width = bounds().width();
  const CGFloat height = bounds().height();
  auto place = [&](const std::shared_ptr<UIView>& view, CGFloat x) {
    const CGSize size = view->frame().size;
    view->setFrame({x, std::floor((height - size.height) / 2), size.width, size.height});
    addSubview(view);
  };

  CGFloat x = kMargin;
  if (showsBackButton()) {
    auto back = backItem();
    std::optional<std::string> title;
    if (back->backBarButtonItem()) title = back->backBarButtonItem()->title();
    // A screen titled with nothing (a menu that hides its bar) still gives
    // the next one a back button with words.
    if (!title && back->title() && !back->title()->empty()) title = back->title();
    backButton_->setTitleForState(title.value_or("Back"), UIControlStateNormal);
    backButton_->sizeToFit();
    place(backButton_, x);
    x += backButton_->frame().width() + kMargin;
  }
  for (auto& item : top->leftBarButtonItems()) {
    auto view = item->barView();
    place(view, x);
    x += view->frame().width() + kMargin;
  }
  CGFloat right = width - kMargin;
  for (auto& item : top->rightBarButtonItems()) {
    auto view = item->barView();
    right -= view->frame().width();
    place(view, right);
    right -= kMargin;
  }

  std::shared_ptr<UIView> title = top->titleView();
  if (!title) {
    titleLabel_->setText(top->title().value_or(""));
    titleLabel_->setFont(titleTextAttributes_.font ? titleTextAttributes_.font : UIFont::boldSystemFontOfSize(17));
    titleLabel_->setTextColor(titleTextAttributes_.foregroundColor);
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    titleLabel_->sizeToFit();
    title = titleLabel_;
  }
  // Centred on the bar when the room between the buttons allows, else
  // moved towards the room; a title wider than the room is shortened.
  const CGFloat room = std::max<CGFloat>(0, right - x);
  CGSize size = title->frame().size;
  if (size.width > room) {
    size.width = room;
    title->setFrame({0, 0, size.width, size.height});
  }
  place(title, std::clamp(std::floor((width - size.width) / 2), x, x + room - size.width));
}
