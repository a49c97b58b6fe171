#pragma once
// ZuCardPopup: what the list popup and the picker popup share: a view over
// the application's window with a dark blurred background and a card that
// slides up from below the screen with a spring, holding a coloured header,
// the popup's own content and a footer. Closing slides the card back down
// and fades the background; when the fade ends the caller's block runs and
// the popup leaves the window. The views are built at each show from the
// properties then.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

class ZuCardPopup : public UIView {
 public:
  static constexpr CGFloat kHeaderHeight = 44;
  static constexpr CGFloat kFooterHeight = 44;
  static constexpr double kFadeDuration = 0.3;
  static constexpr CGFloat kDimmedAlpha = 0.9;

  // The application delegate's window, else the key window; empty without
  // either.
  static std::shared_ptr<UIWindow> applicationWindow();
  // A spring of the duration, with the damping and speed both popups use.
  static void springAnimation(double duration, const std::function<void()>& animations);

  const std::string& headerTitle() const { return headerTitle_; }
  void setHeaderTitle(std::string title) { headerTitle_ = std::move(title); }
  const std::string& cancelButtonTitle() const { return cancelButtonTitle_; }
  void setCancelButtonTitle(std::string title) { cancelButtonTitle_ = std::move(title); }
  bool needFooterView() const { return needFooterView_; }
  void setNeedFooterView(bool need) { needFooterView_ = need; }
  bool tapBackgroundToDismiss() const { return tapBackgroundToDismiss_; }
  void setTapBackgroundToDismiss(bool dismiss) { tapBackgroundToDismiss_ = dismiss; }
  bool allowMultipleSelection() const { return allowMultipleSelection_; }
  void setAllowMultipleSelection(bool allow) { allowMultipleSelection_ = allow; }
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
  const std::shared_ptr<UIColor>& headerTitleColor() const { return headerTitleColor_; }
  void setHeaderTitleColor(std::shared_ptr<UIColor> color) { headerTitleColor_ = std::move(color); }
  const std::shared_ptr<UIColor>& headerBackgroundColor() const { return headerBackgroundColor_; }
  void setHeaderBackgroundColor(std::shared_ptr<UIColor> color) { headerBackgroundColor_ = std::move(color); }
  const std::shared_ptr<UIColor>& cancelButtonNormalColor() const { return cancelButtonNormalColor_; }
  void setCancelButtonNormalColor(std::shared_ptr<UIColor> color) { cancelButtonNormalColor_ = std::move(color); }
  const std::shared_ptr<UIColor>& cancelButtonHighlightedColor() const { return cancelButtonHighlightedColor_; }
  void setCancelButtonHighlightedColor(std::shared_ptr<UIColor> color) {
    cancelButtonHighlightedColor_ = std::move(color);
  }
  const std::shared_ptr<UIColor>& cancelButtonBackgroundColor() const { return cancelButtonBackgroundColor_; }
  void setCancelButtonBackgroundColor(std::shared_ptr<UIColor> color) {
    cancelButtonBackgroundColor_ = std::move(color);
  }
  // Free for the caller.
  std::int32_t masterTag() const { return masterTag_; }
  void setMasterTag(std::int32_t tag) { masterTag_ = tag; }

  // Built at show; empty before.
  const std::shared_ptr<UIView>& backgroundDimmingView() const { return backgroundDimmingView_; }
  const std::shared_ptr<UIView>& containerView() const { return containerView_; }
  const std::shared_ptr<UIView>& headerView() const { return headerView_; }
  const std::shared_ptr<UIView>& footerview() const { return footerview_; }

  // Puts the popup on the application's window and slides the card in.
  void show();
  // The cancel button's action and the background tap's.
  virtual void cancelButtonPressed() = 0;

 protected:
  ZuCardPopup(std::optional<std::string> headerTitle, std::string cancelButtonTitle);

  // The content between header and footer, at (0, kHeaderHeight), `width`
  // wide; added to the container by the caller.
  virtual std::shared_ptr<UIView> buildContentView(CGFloat width) = 0;
  // The header (0, 0, width, kHeaderHeight) with the title.
  virtual std::shared_ptr<UIView> buildHeaderView(CGFloat width) = 0;
  // The footer at `top`, or an empty view of zero size.
  virtual std::shared_ptr<UIView> buildFooterView(CGFloat top, CGFloat width) = 0;
  // The card's colour; none by default.
  virtual std::shared_ptr<UIColor> containerBackgroundColor() const { return nullptr; }

  // Slides the card out and fades the background; then runs the block and
  // takes the popup off the window.
  void closeWithBlock(std::function<void()> block);
  // A footer button of the size with the title, its colours and font.
  static std::shared_ptr<UIButton> footerButton(CGRect frame, const std::string& title,
                                                const std::shared_ptr<UIColor>& normal,
                                                const std::shared_ptr<UIColor>& highlighted,
                                                const std::shared_ptr<UIColor>& background, bool bold);

 private:
  void setupSubviews();
  void buildBackgroundDimmingView();
  void performContainerAnimation();
  CGPoint restingCenter() const { return {width() / 2, height() / 2}; }
  CGPoint hiddenCenter() const { return {width() / 2, height() / 2 + height()}; }

  std::string headerTitle_;
  std::string cancelButtonTitle_;
  bool needFooterView_ = false;
  bool tapBackgroundToDismiss_ = true;
  bool allowMultipleSelection_ = false;
  double animationDuration_ = 0.5;
  std::shared_ptr<UIColor> headerTitleColor_;
  std::shared_ptr<UIColor> headerBackgroundColor_;
  std::shared_ptr<UIColor> cancelButtonNormalColor_;
  std::shared_ptr<UIColor> cancelButtonHighlightedColor_;
  std::shared_ptr<UIColor> cancelButtonBackgroundColor_;
  std::int32_t masterTag_ = 0;
  std::shared_ptr<UIView> backgroundDimmingView_;
  std::shared_ptr<UIView> containerView_;
  std::shared_ptr<UIView> headerView_;
  std::shared_ptr<UIView> footerview_;
};
