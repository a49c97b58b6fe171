/*
 * Builds three kinds of banner and puts them on screen for a fixed time. The static entry points
 * go through show(), which constructs the banner, connects its tap recognizer and starts the timed
 * display. The constructor picks one builder by type; the builder prepares a content view and
 * hands it to adopt(), which gives the banner the content's size and a start position above the
 * screen's top edge. The notification height is read from the banner's frame, so it has to be
 * taken after the builder has run.
 */
#include "ui/ZuDropdownNotification.h"

#include "ui/internal/ZuNotificationCard.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Absent text becomes an empty string, so a caller gets a label to place in either case.
std::shared_ptr<UILabel> label(CGRect frame, std::shared_ptr<UIColor> color, const char* font, CGFloat size,
                               const std::optional<std::string>& text) {
  auto view = std::make_shared<UILabel>(frame);
  view->setTextColor(std::move(color));
  view->setFont(UIFont::fontWithNameSize(font, size));
  view->setText(text.value_or(""));
  return view;
}

}  // namespace

std::shared_ptr<ZuDropdownNotification> ZuDropdownNotification::show(std::int32_t type,
                                                                     const std::optional<std::string>& title,
                                                                     const std::optional<std::string>& description) {
  auto banner = std::make_shared<ZuDropdownNotification>(type, title, description);
  // Connected here and not in the constructor, because the target is a shared_ptr to the banner
  // and none exists until make_shared has returned.
  banner->tapGesture_->addTargetAction(std::static_pointer_cast<ZuDropdownBannerView>(banner),
                                       &ZuDropdownBannerView::handleTap);
  banner->showAnimatedHideAfter(true, kShowSeconds);
  return banner;
}

std::shared_ptr<ZuDropdownNotification> ZuDropdownNotification::showDescriptionNotificationWithDescription(
    const std::optional<std::string>& description) {
  return show(kDescription, std::nullopt, description);
}

std::shared_ptr<ZuDropdownNotification> ZuDropdownNotification::showInfoNotificationWithTitle(
    const std::optional<std::string>& title) {
  return show(kInformation, title, std::nullopt);
}

std::shared_ptr<ZuDropdownNotification> ZuDropdownNotification::showSuccessNotificationWithTitleDescription(
    const std::optional<std::string>& title, const std::optional<std::string>& description) {
  return show(kSuccess, title, description);
}

ZuDropdownNotification::ZuDropdownNotification(std::int32_t type, const std::optional<std::string>& title,
                                               const std::optional<std::string>& description) {
  // A type outside the three passes through every branch: the banner gets no content and its
  // height stays 0.
  if (type == kInformation) {
    createInfoViewWithTitle(title);
  } else if (type == kDescription) {
    createDescriptionViewWithDescription(description);
  } else if (type == kSuccess) {
    createSuccessViewWithTitleDescription(title, description);
  }
  // adopt() has set the frame by now; taken any earlier, the height would miss the content.
  setNotificationHeight(frame().size.height);
  setHideStatusBar(true);
  setDismissOnTap(true);
  setDismissOnSwipe(true);
  tapGesture_ = std::make_shared<UITapGestureRecognizer>();
  addGestureRecognizer(tapGesture_);
  setTranslatesAutoresizingMaskIntoConstraints(false);
}

// The content keeps its own origin inside the banner while the banner also takes its x, so content
// should start at x 0; any other value would shift it twice.
void ZuDropdownNotification::adopt(const std::shared_ptr<UIView>& content, CGFloat top) {
  addSubview(content);
  const CGRect area = content->frame();
  setFrame(CGRect{area.origin.x, top, area.size.width, area.size.height});
}

void ZuDropdownNotification::createInfoViewWithTitle(const std::optional<std::string>& title) {
  adopt(ZuNotificationCard::make(title.value_or(""), KemColor::defaultBackgroundColor()), -ZuNotificationCard::kHeight);
}

void ZuDropdownNotification::createDescriptionViewWithDescription(const std::optional<std::string>& description) {
  const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
  // The trip through float rounds the width to single precision; whole widths such as 320 - 60 =
  // 260 come out unchanged.
  const auto textWidth = static_cast<CGFloat>(static_cast<float>(width - 60));
  auto content = std::make_shared<UIView>(CGRect{0, 0, width, 64});
  content->setBackgroundColor(KemColor::defaultBackgroundColor());
  auto text =
      label(CGRect{15, 35, textWidth, 1}, KemColor::darkGrayTextColor(), "HelveticaNeue-Medium", 14, description);
  text->setNumberOfLines(0);
  text->setTextAlignment(NSTextAlignment::Center);
  // Fits the height to the wrapped text but may also narrow the label. The full width is therefore
  // put back below, or a short text would be centred in a narrow box at the left margin instead of
  // across the column.
  text->sizeToFit();
  CGRect placed = text->frame();
  placed.size.width = textWidth;
  text->setFrame(placed);
  content->addSubview(text);
  CGRect area = content->frame();
  // The 50 points are 35 above the text and 15 below it.
  area.size.height = placed.size.height + 50;
  content->setFrame(area);
  adopt(content, -64);
}

void ZuDropdownNotification::createSuccessViewWithTitleDescription(const std::optional<std::string>& title,
                                                                   const std::optional<std::string>& description) {
  const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
  // The text column starts at x 60 and leaves 15 points at the right: on a screen 320 wide, 60 +
  // 245 + 15.
  const auto textWidth = static_cast<CGFloat>(static_cast<float>(width - 75));
  auto content = std::make_shared<UIView>(CGRect{0, 0, width, 74});
  content->setBackgroundColor(UIColor::colorFromHex("a5e27c"));
  auto icon = std::make_shared<UIImageView>(CGRect{15, 27, 28, 28});
  icon->setImageNamed("IconNotificationVerification");
  content->addSubview(icon);
  auto titleLabel = label(CGRect{60, 21, textWidth, 21}, UIColor::whiteColor(), "HelveticaNeue", 18, title);
  content->addSubview(titleLabel);
  const CGRect titleArea = titleLabel->frame();
  // Placed from the title's frame: 21 + 21 + 3 = 45, so the description ends at 63 in the bar of
  // 74.
  content->addSubview(label(CGRect{60, titleArea.origin.y + titleArea.size.height + 3, textWidth, 18},
                            UIColor::whiteColor(), "HelveticaNeue-Light", 15, description));
  adopt(content, -74);
}
