/*
 * Builds a panel sized to its text, puts it on the key window and posts a main loop task that
 * takes it off again. No static pointer holds the panel: shownHUD finds it among the window's
 * direct subviews, and dismiss and showErrorWithStatus go by that. The window's subviews own it,
 * while the task holds it weakly.
 */
#include "platform/uikit/ZuProgressHUD.h"

#include <algorithm>

#include "platform/foundation/ZuClock.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

namespace {

constexpr CGFloat kPanelWidth = 200;
constexpr CGFloat kTextMargin = 12;

}  // namespace

ZuProgressHUD::ZuProgressHUD(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.8));
  layer()->setCornerRadius(10);
  statusLabel_ = std::make_shared<UILabel>(CGRect{kTextMargin, kTextMargin, frame.width() - 2 * kTextMargin, 0});
  statusLabel_->setFont(UIFont::systemFontOfSize(15));
  statusLabel_->setTextColor(UIColor::whiteColor());
  statusLabel_->setTextAlignment(NSTextAlignment::Center);
  statusLabel_->setNumberOfLines(0);
  addSubview(statusLabel_);
}

std::shared_ptr<ZuProgressHUD> ZuProgressHUD::shownHUD() {
  auto window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return nullptr;
  for (const auto& view : window->subviews()) {
    if (auto hud = std::dynamic_pointer_cast<ZuProgressHUD>(view)) return hud;
  }
  return nullptr;
}

void ZuProgressHUD::dismiss() {
  if (auto hud = shownHUD()) {
    // The pending task is cancelled along with the removal. A panel on a window that is no longer
    // key is not found here, but its own task still removes it.
    NSRunLoop::mainRunLoop()->cancelTask(hud->hiding_);
    hud->removeFromSuperview();
  }
}

void ZuProgressHUD::showErrorWithStatus(const std::string& status) {
  auto window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return;
  dismiss();
  const CGRect bounds = window->bounds();
  auto hud = std::make_shared<ZuProgressHUD>(CGRect{0, 0, kPanelWidth, 0});
  hud->statusLabel_->setText(status);
  // The text wraps within 200 - 2 * 12 = 176 points, and the panel's height follows from it: 60
  // points of text give 84, while 18 would give 42 and is raised to 50.
  const CGFloat textHeight = hud->statusLabel_->sizeThatFits({kPanelWidth - 2 * kTextMargin, 0}).height;
  hud->statusLabel_->setHeight(textHeight);
  const CGFloat height = std::max<CGFloat>(textHeight + 2 * kTextMargin, 50);
  hud->setFrame({(bounds.width() - kPanelWidth) / 2, (bounds.height() - height) / 2, kPanelWidth, height});
  window->addSubview(hud);
  std::weak_ptr<ZuProgressHUD> weak = hud;
  hud->hiding_ = NSRunLoop::mainRunLoop()->postDelayedTask(ZuClock::seconds(kMinimumDisplayTime), [weak] {
    if (auto shown = weak.lock()) shown->removeFromSuperview();
  });
}
