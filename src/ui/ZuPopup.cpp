/*
 * Builds two kinds of popup and runs their showing, hiding and closing. The narrowcast constructor
 * lays out a fixed box, while the general one builds its parts in setUI and places them in
 * setPopupPositions, which runs again after each added text row. showing_ changes at the start of
 * a fade, not at its end, so the delayed hide can tell whether the popup is still up. Both buttons
 * end in closeAfter, which tells the delegate, hides the popup and then turns to the queue.
 */
#include "ui/ZuPopup.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuPopupManager.h"

namespace {

constexpr CGFloat kWidth = 320;
constexpr CGFloat kTopHeight = 59;
constexpr CGFloat kBottomHeight = 85;
// The height of 0 is only a start: setPopupPositions sets it from the rows. The width of 273 is
// also the width of each row.
const CGRect kContentFrame{23, 60, 273, 0};
constexpr CGFloat kBoxWidth = 270;
constexpr CGFloat kBoxHeight = 154;

std::shared_ptr<UIImageView> imageView(CGRect frame, const std::string& name) {
  auto view = std::make_shared<UIImageView>(frame);
  view->setImageNamed(name);
  return view;
}

std::shared_ptr<UIView> line(CGRect frame) {
  auto view = std::make_shared<UIView>(frame);
  view->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.612, 0.624, 0.624, 1));
  return view;
}

std::shared_ptr<UIButton> narrowcastButton(CGRect frame, const std::string& title, const std::string& font) {
  auto button = std::make_shared<UIButton>(frame);
  button->setTitleForState(title, UIControlStateNormal);
  button->setTitleColorForState(UIColor::colorWithRedGreenBlueAlpha(0.082, 0.494, 0.984, 1), UIControlStateNormal);
  button->titleLabel()->setFont(UIFont::fontWithNameSize(font, 18));
  return button;
}

std::shared_ptr<UILabel> narrowcastLabel(CGRect frame, const std::string& text, const std::string& font,
                                         std::size_t lines) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setTextColor(UIColor::blackColor());
  label->setFont(UIFont::fontWithNameSize(font, 18));
  label->setNumberOfLines(lines);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

const char* levelIcon(std::int32_t level) {
  switch (level) {
    case 0:
      return "IconLogInfo";
    case 1:
      return "IconLogWarning";
    case 2:
      return "IconLogError";
    default:
      return nullptr;
  }
}

}  // namespace

ZuPopup::ZuPopup(const Narrowcast& narrowcast, std::shared_ptr<ZuPopupDelegate> delegate)
    : delegate_(std::move(delegate)), type_(kTypeNarrowcast) {
  const CGFloat screenHeight = UIScreen::mainScreen()->bounds().height();
  setFrame({0, 0, kWidth, screenHeight});
  setOpaque(true);

  auto overlay = std::make_shared<UIView>(CGRect{0, 0, kWidth, screenHeight});
  overlay->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0, 0, 0, 0.3));
  // Centred on the 320-point width, (320 - 270) / 2 = 25, and on the screen's height: at 568 the
  // top is (568 - 154) / 2 = 207. The height of 154 is the 110 points above the buttons plus their
  // 44.
  auto box = std::make_shared<UIView>(CGRect{25, (screenHeight - kBoxHeight) / 2, kBoxWidth, kBoxHeight});
  auto gradient = imageView({0, 0, kBoxWidth, kBoxHeight}, "GradientPopup");
  gradient->layer()->setCornerRadius(5);
  gradient->setClipsToBounds(true);
  box->addSubview(gradient);
  auto icon = std::make_shared<UIImageView>(CGRect{15, 39.5, 30, 30});
  icon->setContentMode(UIViewContentMode::ScaleAspectFill);
  // A level outside 0 to 2 leaves the icon without an image; the texts keep their places.
  if (const char* name = levelIcon(narrowcast.messageLevel)) icon->setImageNamed(name);
  box->addSubview(icon);
  box->addSubview(narrowcastLabel({60, 20, 185, 20}, narrowcast.messageName, "HelveticaNeue-Medium", 1));
  box->addSubview(narrowcastLabel({60, 40, 185, 50}, narrowcast.messageText, "HelveticaNeue", 2));
  box->addSubview(line({0, 109, kBoxWidth, 1}));
  buttonCancel_ = narrowcastButton({0, 110, 135, 44}, ZuVapraSettings::localizedString("Close"), "HelveticaNeue");
  box->addSubview(buttonCancel_);
  box->addSubview(line({135, 110, 1, 44}));
  buttonOk_ = narrowcastButton({136, 110, 135, 44}, ZuVapraSettings::localizedString("ToMessage"),
                               "HelveticaNeue-Bold");
  box->addSubview(buttonOk_);
  addSubview(overlay);
  addSubview(box);
}

ZuPopup::ZuPopup(CGRect frame, std::optional<std::string> popupId, std::int32_t type, std::string title,
                 std::string cancelButtonTitle, std::string okButtonTitle, std::shared_ptr<ZuPopupDelegate> delegate)
    : ZuView(frame),
      delegate_(std::move(delegate)),
      popupId_(std::move(popupId)),
      title_(std::move(title)),
      cancelButtonTitle_(std::move(cancelButtonTitle)),
      okButtonTitle_(std::move(okButtonTitle)),
      type_(type) {
  setAlpha(0);
  // setUI must come first, because setPopupPositions dereferences the images, the content area and
  // the buttons that it creates.
  setUI();
  setPopupPositions();
}

void ZuPopup::setUI() {
  popupTop_ = imageView({0, 0, kWidth, kTopHeight}, "InnovationBackground_PopupTop");
  addSubview(popupTop_);
  if (type_ == kTypeAlert) addSubview(imageView({32, 32, 23, 20}, "Icon_Alert"));
  popupMiddle_ = imageView({0, 0, kWidth, static_cast<CGFloat>(contentSize_)}, "InnovationBackground_PopupMiddle");
  addSubview(popupMiddle_);
  popupBottom_ = imageView({0, 0, kWidth, kBottomHeight}, "InnovationBackground_PopupBottom");
  addSubview(popupBottom_);
  // Exactly one of scrollView_ and view_ is made here; the code that adds and places rows picks
  // the scroll view when it exists and otherwise relies on view_.
  if (type_ > kTypeAlert) {
    scrollView_ = std::make_shared<UIScrollView>(kContentFrame);
    addSubview(scrollView_);
  } else {
    view_ = std::make_shared<UIView>(kContentFrame);
    addSubview(view_);
  }
  auto button = [&](const std::string& title) {
    auto made = std::make_shared<UIButton>();
    made->setTitleForState(title, UIControlStateNormal);
    made->setTitleColorForState(KemColor::appButtonForegroundColor(), UIControlStateNormal);
    made->setBackgroundColor(KemColor::appButtonBackgroundColor());
    made->layer()->setCornerRadius(4);
    addSubview(made);
    return made;
  };
  buttonCancel_ = button(cancelButtonTitle_);
  buttonOk_ = button(okButtonTitle_);
}

// Stacks top image, content and bottom image, and places the buttons 8 points below the bottom
// image's top edge. With rows totalling 300 the area stops at 200, so bottomY is 59 + 200 = 259
// and the buttons start at 267; a scroll view still gets the full 300 as its content size. With no
// rows bottomY is 59.
void ZuPopup::setPopupPositions() {
  UIView& area = scrollView_ ? static_cast<UIView&>(*scrollView_) : *view_;
  if (scrollView_) scrollView_->setContentSize({scrollView_->width(), static_cast<CGFloat>(contentSize_)});
  area.setHeight(static_cast<CGFloat>(std::min(contentSize_, kContentMaxSize)));
  popupMiddle_->setFrame({0, popupTop_->height(), kWidth, area.height()});
  const CGFloat bottomY = std::trunc(popupTop_->height() + popupMiddle_->height());
  popupBottom_->setOriginY(bottomY);
  // The bottom image and the buttons hang below the popup's bounds.
  setHeight(bottomY);
  buttonCancel_->setFrame({32, bottomY + 8, 120, 43});
  buttonOk_->setFrame({168, bottomY + 8, 120, 43});
}

// For the general form only, as the narrowcast form has no content area. The row starts at the
// current content size, and its height is read back after construction. A row 30.6 high adds 50,
// the fraction of 50.6 being cut, so the next row starts 50 lower. Tags count from 0.
void ZuPopup::addTextMessage(const std::string& text) {
  auto item = std::make_shared<ZuPopupItem>(CGRect{0, static_cast<CGFloat>(contentSize_), kContentFrame.width(), 1},
                                            type_, text, itemCount_);
  item->setTag(itemCount_);
  (scrollView_ ? static_cast<UIView&>(*scrollView_) : *view_).addSubview(item);
  contentSize_ += static_cast<std::int32_t>(item->height() + 20);
  ++itemCount_;
  setPopupPositions();
}

// Selecting the same row again does not deselect it first. Null clears the selection after
// deselecting the old row.
void ZuPopup::selectedItem(const std::shared_ptr<ZuPopupItem>& item) {
  if (selectedItem_ && selectedItem_ != item) selectedItem_->deselect();
  selectedItem_ = item;
  if (item) item->select();
}

// Runs at show time because shared_from_this does not work inside a constructor. The flag keeps a
// second showPopup from registering the targets twice.
void ZuPopup::connectButtons() {
  if (buttonsConnected_) return;
  buttonsConnected_ = true;
  auto self = std::static_pointer_cast<ZuPopup>(shared_from_this());
  buttonOk_->addTargetActionForControlEvents(self, &ZuPopup::pressedOkButton, UIControlEventTouchUpInside);
  buttonCancel_->addTargetActionForControlEvents(self, &ZuPopup::pressedCancelButton, UIControlEventTouchUpInside);
}

void ZuPopup::showPopup() {
  connectButtons();
  if (auto window = UIApplication::sharedApplication()->keyWindow()) window->addSubview(shared_from_this());
  std::weak_ptr<UIView> weak = weak_from_this();
  UIView::animateWithDurationAnimationsCompletion(
      kFadeDuration,
      [this] {
        setAlpha(1);
        showing_ = true;
      },
      [weak](bool) {
        auto self = weak.lock();
        if (auto parent = self ? self->superview() : nullptr) parent->bringSubviewToFront(self);
      });
  if (type_ != kTypeNarrowcast) return;
  // Only a popup that still shows hides itself: one closed by a button
  // meanwhile must not clear the queue again under a later popup.
  NSRunLoop::mainRunLoop()->postDelayedTask(ZuClock::seconds(kNarrowcastShowTime), [weak] {
    auto self = std::static_pointer_cast<ZuPopup>(weak.lock());
    if (self && self->showing_) self->hidePopup();
  });
}

void ZuPopup::hidePopup() {
  // Holds the popup until this method returns, since the queue may drop its own reference in
  // hidePopups below.
  auto keep = shared_from_this();
  std::weak_ptr<UIView> weak = weak_from_this();
  UIView::animateWithDurationAnimationsCompletion(
      kFadeDuration,
      [this] {
        setAlpha(0);
        showing_ = false;
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->removeFromSuperview();
      });
  if (type_ != kTypeNarrowcast) return;
  if (auto manager = manager_.lock()) manager->hidePopups();
}

// The shared path of both buttons; the member pointer picks which delegate method is called. The
// delegate is told before the fade starts, while the popup still counts as showing. hidePopup must
// come before checkForPopups, so that this popup no longer counts as showing when the queue looks
// for the next. The local reference keeps the popup alive if the delegate lets go of it.
void ZuPopup::closeAfter(void (ZuPopupDelegate::*operation)()) {
  auto keep = shared_from_this();
  if (delegate_) ((*delegate_).*operation)();
  hidePopup();
  if (auto manager = manager_.lock()) manager->checkForPopups();
}

void ZuPopup::pressedOkButton() { closeAfter(&ZuPopupDelegate::okButtonPressed); }

void ZuPopup::pressedCancelButton() { closeAfter(&ZuPopupDelegate::cancelButtonPressed); }
