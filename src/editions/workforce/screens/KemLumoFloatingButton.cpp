/*
 * Places a fixed-size icon button over a list: constraints hold it to the view's right and bottom
 * edges, and the list then gets room for the same bottom distance.
 */
#include "editions/workforce/screens/KemLumoFloatingButton.h"

#include "platform/uikit/NSLayoutConstraint.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFAB.h"

std::shared_ptr<ZuFAB> KemLumoFloatingButton::addToViewRightBottomOverScrollView(UIView& view, CGFloat right,
                                                                                 CGFloat bottom, UIScrollView& list) {
  // Type 4 is the add icon.
  auto button = std::make_shared<ZuFAB>(CGRectZero, ZuVapraSettings::getNavigationBarBackgroundColor(), 4);
  button->setFrame(CGRectZero);
  // Drawn by its icon alone: a screen reader names it.
  button->setAccessibilityLabel(ZuVapraSettings::localizedString("Add"));
  // The button must be in the view before the constraints are activated, because two of them
  // relate it to that view.
  view.addSubview(button);
  button->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The distances are negated because a constant is added to the view's edge: with right 15 in a
  // view 375 wide, the button ends at 360.
  NSLayoutConstraint::activateConstraints(
      {NSLayoutConstraint::constraintWithItem(button, NSLayoutAttribute::Right, &view, NSLayoutAttribute::Right, 1,
                                              -right),
       NSLayoutConstraint::constraintWithItem(button, NSLayoutAttribute::Bottom, &view, NSLayoutAttribute::Bottom, 1,
                                              -bottom),
       NSLayoutConstraint::constraintWithItem(button, NSLayoutAttribute::Width, nullptr,
                                              NSLayoutAttribute::NotAnAttribute, 1, ZuFAB::kSide),
       NSLayoutConstraint::constraintWithItem(button, NSLayoutAttribute::Height, nullptr,
                                              NSLayoutAttribute::NotAnAttribute, 1, ZuFAB::kSide)});
  ZuFAB::makeRoomBelowContentOfScrollViewWithBottomMargin(list, bottom);
  return button;
}
