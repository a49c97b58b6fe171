/*
 * Runs an input's checks, keeps the message of the failure beside the widget's error mark, and
 * shows that message in a bubble when asked. validate() sets or clears the mark and the message
 * together, and tapOnError() shows whatever message was kept last. Both editing hooks take the
 * bubble down first; a check then follows later or at once, as the two flags say.
 */
#include "documents/components/ZuValidatedInput.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "ui/QuimbyPopUp.h"

ZuValidatedInput::ZuValidatedInput(std::string owner)
    : rules_(std::move(owner)), popUpColor_(UIColor::blackColor()) {}

// The host view can outlive the input, so the bubble is taken down here. The virtual hooks must
// not be called at this point: the derived widget that implements them is already destroyed.
ZuValidatedInput::~ZuValidatedInput() { dismissPopup(); }

bool ZuValidatedInput::validate() {
  if (auto failure = rules_.firstFailure(validatedText())) {
    showErrorIconForMsg(*failure);
    return false;
  }
  clearErrorIcon();
  return true;
}

void ZuValidatedInput::showErrorIconForMsg(const std::string& msg) {
  drawErrorMark();
  strMsg_ = msg;
}

void ZuValidatedInput::clearErrorIcon() {
  removeErrorMark();
  strMsg_.reset();
}

void ZuValidatedInput::tapOnError() {
  if (strMsg_) showErrorWithMsg(*strMsg_);
}

void ZuValidatedInput::showErrorWithMsg(const std::string& msg) {
  UIView& widget = validatedView();
  std::shared_ptr<UIView> host = presentInView_.lock();
  if (!host) host = widget.window();
  dismissPopup();
  // Tested after dismissPopup(), so an old bubble goes even when there is no host for a new one.
  if (!host) return;
  auto popUp = std::make_shared<QuimbyPopUp>(CGRectZero);
  popUp->setIsTextViewPopup(isTextViewPopup());
  popUp->setStrMsg(msg);
  popUp->setPopUpColor(popUpColor_);
  popUp->setShowOnRect(errorMarkRectInView(*host));
  auto parent = widget.superview();
  // A frame is in its superview's coordinates, so the parent converts it to the host's; without a
  // parent it is passed unconverted.
  popUp->setFieldFrame(parent ? parent->convertRectToView(widget.frame(), host.get()) : widget.frame());
  popUp->setBackgroundColor(UIColor::clearColor());
  // Pinned to the host's four edges.
  popUp->setFrame({0, 0, host->width(), host->height()});
  popUp->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  host->addSubview(popUp);
  // Kept weakly: the host's subviews own the bubble from here on.
  popUp_ = popUp;
}

std::shared_ptr<QuimbyPopUp> ZuValidatedInput::popUp() const {
  auto popUp = popUp_.lock();
  // A bubble that something still holds but that has left its superview counts as gone.
  return popUp && popUp->superview() ? popUp : nullptr;
}

void ZuValidatedInput::dismissPopup() {
  if (auto popUp = popUp_.lock()) popUp->removeFromSuperview();
  popUp_.reset();
}

void ZuValidatedInput::textWillChange() {
  dismissPopup();
  if (!validateOnCharacterChanged_) {
    clearErrorIcon();
    return;
  }
  // Later, so that the check sees the changed text.
  std::weak_ptr<UIView> weak = validatedView().weak_from_this();
  // Holds the view weakly, since the widget may be gone before the task runs; the cast of a null
  // view is null and nothing happens. Pending checks are not cancelled: edits at 0 and 40 ms are
  // checked at about 100 and 140 ms.
  NSRunLoop::mainRunLoop()->postDelayedTask(std::chrono::milliseconds(100), [weak] {
    auto view = weak.lock();
    if (auto* input = dynamic_cast<ZuValidatedInput*>(view.get())) input->validate();
  });
}

void ZuValidatedInput::editingDidEnd() {
  dismissPopup();
  if (validateOnResign_) validate();
}
