/*
 * Presents any view as a centred dialog over a dimmed background, with a row of equally wide
 * buttons under it. The factory only stores the content, titles and handler; loadView makes the
 * views, and viewDidLayoutSubviews sizes the dialog from the content's own frame. A touched button
 * closes the dialog and then hands its index to the handler.
 */
#include "editions/workforce/screens/KemLumoContentAlertController.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"

std::shared_ptr<KemLumoContentAlertController>
KemLumoContentAlertController::alertWithContentViewButtonTitlesOnButtonTouchUpInside(
    std::shared_ptr<UIView> contentView, std::vector<std::string> buttonTitles, OnButtonTouchUpInside handler) {
  auto alert = std::make_shared<KemLumoContentAlertController>();
  alert->contentView_ = std::move(contentView);
  alert->buttonTitles_ = std::move(buttonTitles);
  alert->handler_ = std::move(handler);
  return alert;
}

void KemLumoContentAlertController::showFromViewController(const std::shared_ptr<UIViewController>& host) {
  if (host) host->presentViewControllerAnimatedCompletion(shared_from_this(), true, nullptr);
}

void KemLumoContentAlertController::loadView() {
  UIViewController::loadView();
  view()->setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.4));
  dialogView_ = std::make_shared<UIView>();
  dialogView_->setBackgroundColor(UIColor::whiteColor());
  dialogView_->layer()->setCornerRadius(7);
  view()->addSubview(dialogView_);
  if (contentView_) dialogView_->addSubview(contentView_);
  auto self = std::static_pointer_cast<KemLumoContentAlertController>(shared_from_this());
  for (std::size_t i = 0; i < buttonTitles_.size(); ++i) {
    auto button = std::make_shared<UIButton>(CGRectZero, UIButtonType::System);
    button->setTitleForState(buttonTitles_[i], UIControlStateNormal);
    // The tag carries the button's place in buttonTitles_ to didTouchUpInsideButton, which reports
    // it as the index.
    button->setTag(static_cast<std::int64_t>(i));
    button->addTargetActionForControlEvents(self, &KemLumoContentAlertController::didTouchUpInsideButton,
                                            UIControlEventTouchUpInside);
    dialogView_->addSubview(button);
    buttons_.push_back(button);
  }
}

void KemLumoContentAlertController::viewDidLayoutSubviews() {
  UIViewController::viewDidLayoutSubviews();
  // The content must come with its size set, as nothing here measures it. Content of 300 by 229
  // with two buttons gives each a width of 150, at x 0 and 150 and y 229. Without content the
  // dialog is 300 wide and holds just the button row.
  const CGSize content = contentView_ ? contentView_->frame().size : CGSize{300, 0};
  const CGFloat height = content.height + kButtonHeight;
  dialogView_->setFrame(
      {(view()->width() - content.width) / 2, (view()->height() - height) / 2, content.width, height});
  // Only the origin changes; the size stays as it was, so the next layout pass reads the same
  // value again.
  if (contentView_) contentView_->setFrame({0, 0, content.width, content.height});
  const CGFloat width = buttons_.empty() ? 0 : content.width / static_cast<CGFloat>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame({width * static_cast<CGFloat>(i), content.height, width, kButtonHeight});
  }
}

void KemLumoContentAlertController::didTouchUpInsideButton(UIButton& button) {
  const auto index = static_cast<std::size_t>(button.tag());
  // The local copy keeps the handler alive even if dismissing releases this controller. The
  // handler runs right after the dismissal is requested, not as its completion.
  auto handler = handler_;
  dismissViewControllerAnimatedCompletion(true, nullptr);
  if (handler) handler(index);
}
