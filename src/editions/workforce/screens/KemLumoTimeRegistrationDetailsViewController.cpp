/*
 * Fills a day's screen with a fixed set of clockings stacked from top to bottom. loadView makes
 * the empty area, viewDidLoad fills it through setupView, and viewDidLayoutSubviews gives the area
 * its frame. Two kinds of placing meet here: the bookings hang on constraints inside the area,
 * while the area itself is set by frame, with its height taken from the constant of a stored
 * constraint. The date has to be set before the view loads, since the title is made from it once.
 */
#include "editions/workforce/screens/KemLumoTimeRegistrationDetailsViewController.h"

#include "editions/workforce/screens/KemLumoTimeRegistrationBookingView.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationItem.h"
#include "runtime/ZuDateFormatter.h"

namespace {

constexpr CGFloat kMargin = 16;

}  // namespace

void KemLumoTimeRegistrationDetailsViewController::loadView() {
  ZuViewController::loadView();
  view()->setBackgroundColor(UIColor::whiteColor());
  clockingsView_ = std::make_shared<UIView>();
  view()->addSubview(clockingsView_);
}

void KemLumoTimeRegistrationDetailsViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  setupView();
}

void KemLumoTimeRegistrationDetailsViewController::setupView() {
  navigationItem()->setTitle(ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(
      scheduleDate_, ZuDateFormatter::Style::Full, ZuDateFormatter::Style::None));
  using Booking = KemLumoTimeRegistrationBookingView;
  bookingViews_ = {
      Booking::bookingViewWithFrameCompanyTitleWorkingHoursBreakTime(CGRectZero, "Harbour Cafe - Bediening",
                                                                     "9:55 - 15:00", "10:50 - 11:05"),
      Booking::bookingViewWithFrameCompanyTitleWorkingHoursBreakTime(CGRectZero, "", "", "13:00 - 13:35"),
      Booking::bookingViewWithFrameCompanyTitleWorkingHoursBreakTime(CGRectZero, "", "17:55 - 21:05", "18:50 - 19:05"),
      Booking::bookingViewWithFrameCompanyTitleWorkingHoursBreakTime(CGRectZero, "Dune Hotel - Bediening",
                                                                     "9:55 - 16:35", "10:50 - 11:05"),
      Booking::bookingViewWithFrameCompanyTitleWorkingHoursBreakTime(CGRectZero, "", "", "13:00 - 13:35")};
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
  UIView* area = clockingsView_.get();
  CGFloat total = 0;
  for (std::size_t i = 0; i < bookingViews_.size(); ++i) {
    const auto& booking = bookingViews_[i];
    // Added before the constraints are activated, because a constraint between two views needs a
    // common ancestor by then.
    clockingsView_->addSubview(booking);
    // Otherwise the zero frame would be turned into constraints of its own, which conflict with
    // the ones below.
    booking->setTranslatesAutoresizingMaskIntoConstraints(false);
    const CGFloat height = booking->getHeight();
    const CGFloat spacing = i > 0 && booking->hasCompanyTitle() ? kBusinessSpacing : 0;
    constraints.push_back(
        NSLayoutConstraint::constraintWithItem(booking, NSLayoutAttribute::Left, area, NSLayoutAttribute::Left));
    constraints.push_back(
        NSLayoutConstraint::constraintWithItem(booking, NSLayoutAttribute::Right, area, NSLayoutAttribute::Right));
    constraints.push_back(NSLayoutConstraint::constraintWithItem(booking, NSLayoutAttribute::Height, nullptr,
                                                                 NSLayoutAttribute::NotAnAttribute, 1, height));
    constraints.push_back(
        i == 0 ? NSLayoutConstraint::constraintWithItem(booking, NSLayoutAttribute::Top, area, NSLayoutAttribute::Top)
               : NSLayoutConstraint::constraintWithItem(booking, NSLayoutAttribute::Top, bookingViews_[i - 1].get(),
                                                        NSLayoutAttribute::Bottom, 1, spacing));
    // Closes the chain at the bottom of the area. Heights and spacings must then add up to the
    // area's height, which is why total counts both.
    if (i + 1 == bookingViews_.size() && i > 0) {
      constraints.push_back(
          NSLayoutConstraint::constraintWithItem(booking, NSLayoutAttribute::Bottom, area, NSLayoutAttribute::Bottom));
    }
    // Heights of 50, 30, 30, 50 and 30 make 190; the spacing before the fourth booking brings the
    // total to 220. The first has a title too, but nothing above it to be set apart from.
    total += height + spacing;
  }
  NSLayoutConstraint::activateConstraints(constraints);
  clockingsViewHeightConstraint_ = NSLayoutConstraint::constraintWithItem(
      clockingsView_, NSLayoutAttribute::Height, nullptr, NSLayoutAttribute::NotAnAttribute, 1, total);
}

void KemLumoTimeRegistrationDetailsViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  // Reads the constraint that setupView makes, so viewDidLoad must have run. At a view width of
  // 320 the area is 320 - 2 * 16 = 288 wide.
  clockingsView_->setFrame(
      {kMargin, kMargin, view()->width() - 2 * kMargin, clockingsViewHeightConstraint_->constant()});
}
