#pragma once
// NSLayoutConstraint: "item.attribute = toItem.attribute × multiplier +
// constant", kept by the superview of the first item and applied each time
// that superview lays out.
//
//   inner->setTranslatesAutoresizingMaskIntoConstraints(false);
//   NSLayoutConstraint::activateConstraints({
//       NSLayoutConstraint::constraintWithItem(inner, NSLayoutAttribute::Left, outer.get(), NSLayoutAttribute::Left),
//       NSLayoutConstraint::constraintWithItem(inner, NSLayoutAttribute::Right, outer.get(), NSLayoutAttribute::Right),
//   });
//   outer->setFrame({0, 0, 200, 100});
//   outer->layoutIfNeeded();       // inner spans 0..200
//
// A relation may also be "at least" or "at most", and a constraint may be
// optional, with a priority below UILayoutPriorityRequired:
//
//   auto wide = NSLayoutConstraint::constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
//       container, NSLayoutAttribute::Left, NSLayoutRelation::GreaterThanOrEqual, overlay.get(),
//       NSLayoutAttribute::Left, 1, 30);
//   wide->setPriority(UILayoutPriorityDefaultHigh);
//
// Each view that the container's constraints name (the container's own
// subviews) is solved for its left, top, width and height together
// (ZuLinearSolver): required constraints hold exactly; optional ones hold as
// well as they can, an error at a higher priority weighing more (ten times
// per 125 points of priority). A view with a natural content size
// (UIView::intrinsicContentSize: labels, buttons, images) also keeps from
// growing past it at its hugging priority and from shrinking below it at its
// compression-resistance priority. What no constraint settles keeps its
// present value, more weakly than anything else (a view with a centre but no
// size keeps its size). Leading and trailing are left and right; the
// container and views outside it count with their present rectangles.
//
// Required constraints that cannot all hold are a fault of the screen:
// laying out raises "NSInternalInconsistencyException" naming the one that
// failed, and no frame moves.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/CGGeometry.h"

class UIView;

enum class NSLayoutAttribute {
  NotAnAttribute = 0,
  Left = 1,
  Right = 2,
  Top = 3,
  Bottom = 4,
  Leading = 5,
  Trailing = 6,
  Width = 7,
  Height = 8,
  CenterX = 9,
  CenterY = 10,
};

enum class NSLayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

// How strongly an optional constraint holds, 1 to 1000.
using UILayoutPriority = float;
inline constexpr UILayoutPriority UILayoutPriorityRequired = 1000;
inline constexpr UILayoutPriority UILayoutPriorityDefaultHigh = 750;
inline constexpr UILayoutPriority UILayoutPriorityDefaultLow = 250;
inline constexpr UILayoutPriority UILayoutPriorityFittingSizeLevel = 50;

class NSLayoutConstraint {
 public:
  // toItem may be empty for a constant width or height. It is not owned: a
  // view that is shared is held weakly; a view still in its constructor may
  // be named only as the item's superview. Raises
  // "NSInvalidArgumentException" for another view that is not shared.
  static std::shared_ptr<NSLayoutConstraint> constraintWithItem(const std::shared_ptr<UIView>& item,
                                                                NSLayoutAttribute attribute, UIView* toItem,
                                                                NSLayoutAttribute toAttribute, CGFloat multiplier = 1,
                                                                CGFloat constant = 0);

  // The same with a relation.
  static std::shared_ptr<NSLayoutConstraint> constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
      const std::shared_ptr<UIView>& item, NSLayoutAttribute attribute, NSLayoutRelation relation, UIView* toItem,
      NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant);

  // Installs each constraint on its first item's superview. Raises
  // "NSGenericException" for a first item without a superview.
  static void activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
  static void deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

  std::shared_ptr<UIView> firstItem() const { return firstItem_.lock(); }
  NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
  std::shared_ptr<UIView> secondItem() const;
  NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
  NSLayoutRelation relation() const { return relation_; }
  CGFloat multiplier() const { return multiplier_; }
  CGFloat constant() const { return constant_; }
  void setConstant(CGFloat constant);
  bool isActive() const { return installedOn_ != nullptr; }
  UILayoutPriority priority() const { return priority_; }
  // Kept within 1 and 1000.
  void setPriority(UILayoutPriority priority);

  // "Label.left >= UIView.left + 30 @750", for failures.
  std::string description() const;

  // Applies the constraints kept by `container` to their first items.
  static void applyConstraintsOf(UIView& container);

 private:
  std::weak_ptr<UIView> firstItem_;
  NSLayoutAttribute firstAttribute_ = NSLayoutAttribute::NotAnAttribute;
  std::weak_ptr<UIView> secondItem_;
  bool secondIsSuperview_ = false;  // toItem was the item's superview, not yet shared
  NSLayoutAttribute secondAttribute_ = NSLayoutAttribute::NotAnAttribute;
  NSLayoutRelation relation_ = NSLayoutRelation::Equal;
  UILayoutPriority priority_ = UILayoutPriorityRequired;
  CGFloat multiplier_ = 1;
  CGFloat constant_ = 0;
  friend class UIView;
  UIView* installedOn_ = nullptr;  // the view that keeps it; cleared when that view lets go
};
