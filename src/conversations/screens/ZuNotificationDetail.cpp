/*
 * Builds the screen of a single notification in code: name, update time and text stand below one
 * another in a scroll view, with each label placed from the measured height of the one above. The
 * notification is looked up once, while the view loads, so id and manager have to be set before
 * that. Later layout passes resize the scroll view and leave the labels as they were.
 */
#include "conversations/screens/ZuNotificationDetail.h"

#include <cmath>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "conversations/ZuNotification.h"
#include "conversations/ZuNotificationManager.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "runtime/NSDate.h"
#include "settings/KemColor.h"

namespace {

// A label of any number of lines, fitted to its text at that width.
std::shared_ptr<UILabel> fittedDetailLabel(CGFloat y, CGFloat width, const char* font, CGFloat size,
                                           const std::string& text) {
  // The height starts at 0 and comes from sizeToFit. That call may also narrow the label to its
  // text, so the frame is set again with the full width and the measured height.
  auto label = std::make_shared<UILabel>(CGRect{15, y, width, 0});
  label->setTextColor(UIColor::blackColor());
  label->setFont(UIFont::fontWithNameSize(font, size));
  label->setNumberOfLines(0);
  label->setText(text);
  label->sizeToFit();
  label->setFrame({15, y, width, label->frame().size.height});
  return label;
}

}  // namespace

void ZuNotificationDetail::viewDidLoad() {
  // A manager that was handed in wins over the root's. Without either, the lookup is skipped and
  // the labels stay empty.
  if (!notificationManager_) {
    auto root = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
    notificationManager_ = root ? root->getNotificationManager() : nullptr;
  }
  auto notification = notificationManager_ ? notificationManager_->getNotificationWithId(notificationId_) : nullptr;
  const std::string name = notification ? notification->notificationName() : "";
  // Leaves 15 points at both sides: 345 of a 375 point wide view.
  const CGFloat width = view()->bounds().size.width - 30;
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  scrollViewNotifications_ = std::make_shared<UIScrollView>(view()->bounds());
  view()->addSubview(scrollViewNotifications_);
  setTitle(name);
  nameLabel_ = fittedDetailLabel(8, width, "HelveticaNeue", 17, name);
  dateLabel_ = std::make_shared<UILabel>(
      CGRect{15, std::floor(nameLabel_->frame().size.height + 15), width, 17});
  dateLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  dateLabel_->setTextColor(UIColor::colorWithRedGreenBlueAlpha(0.557, 0.557, 0.576, 1));
  if (notification) dateLabel_->setText(NSDate::toDutchDateTimeWithSeconds(notification->notificationUpdateTime()));
  textLabel_ = fittedDetailLabel(std::floor(dateLabel_->frame().maxY() + 10), width, "HelveticaNeue-Light", 13,
                                 notification ? notification->notificationText() : "");
  for (const auto& label : {nameLabel_, dateLabel_, textLabel_}) scrollViewNotifications_->addSubview(label);
  // Adding the 30 back makes the content as wide as the view was at loading, so it scrolls
  // vertically.
  scrollViewNotifications_->setContentSize({width + 30, std::floor(textLabel_->frame().maxY() + 10)});
  ZuViewController::viewDidLoad();
}

void ZuNotificationDetail::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  if (scrollViewNotifications_) scrollViewNotifications_->setFrame(view()->bounds());
}
