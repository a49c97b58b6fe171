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
// The stand-in solves equalities only, one attribute at a time, in the order
// the constraints were activated: a view's edges, centre and size are read
// from the constraints that name them, and what no constraint names keeps its
// present value (a view with a centre but no size keeps its size). Leading
// and trailing are left and right.

#include <memory>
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

  // Installs each constraint on its first item's superview. Raises
  // "NSGenericException" for a first item without a superview.
  static void activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
  static void deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

  std::shared_ptr<UIView> firstItem() const { return firstItem_.lock(); }
  NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
  std::shared_ptr<UIView> secondItem() const;
  NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
  CGFloat multiplier() const { return multiplier_; }
  CGFloat constant() const { return constant_; }
  void setConstant(CGFloat constant);
  bool isActive() const { return installedOn_ != nullptr; }

  // Applies the constraints kept by `container` to their first items.
  static void applyConstraintsOf(UIView& container);

 private:
  std::weak_ptr<UIView> firstItem_;
  NSLayoutAttribute firstAttribute_ = NSLayoutAttribute::NotAnAttribute;
  std::weak_ptr<UIView> secondItem_;
  bool secondIsSuperview_ = false;  // toItem was the item's superview, not yet shared
  NSLayoutAttribute secondAttribute_ = NSLayoutAttribute::NotAnAttribute;
  CGFloat multiplier_ = 1;
  CGFloat constant_ = 0;
  friend class UIView;
  UIView* installedOn_ = nullptr;  // the view that keeps it; cleared when that view lets go
};
