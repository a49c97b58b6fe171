/*
 * Checks constraints by the frames they produce: small view trees are built, constraints
 * activated, and layoutIfNeeded called before frames are read. Changing a superview's size or a
 * constant between passes shows that frames follow. The remaining checks concern lifetime and
 * ownership: a constraint that outlives the view keeping it, a view that constrains a subview to
 * itself while under construction, and items that are refused with a ZuException.
 */
#include "platform/uikit/NSLayoutConstraint.h"

#include <gtest/gtest.h>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIView.h"

namespace {

using A = NSLayoutAttribute;

TEST(NSLayoutConstraintTest, PinnedEdgesAndCentresFollowTheSuperview) {
  auto outer = std::make_shared<UIView>(CGRect{0, 0, 100, 50});
  auto inner = std::make_shared<UIView>();
  auto dot = std::make_shared<UIView>(CGRect{0, 0, 20, 20});
  outer->addSubview(inner);
  inner->addSubview(dot);
  NSLayoutConstraint::activateConstraints({
      NSLayoutConstraint::constraintWithItem(inner, A::Left, outer.get(), A::Left),
      NSLayoutConstraint::constraintWithItem(inner, A::Top, outer.get(), A::Top),
      NSLayoutConstraint::constraintWithItem(inner, A::Right, outer.get(), A::Right),
      NSLayoutConstraint::constraintWithItem(inner, A::Bottom, outer.get(), A::Bottom),
  });
  auto offset = NSLayoutConstraint::constraintWithItem(dot, A::CenterY, inner.get(), A::CenterY, 1, 5);
  NSLayoutConstraint::activateConstraints(
      {NSLayoutConstraint::constraintWithItem(dot, A::CenterX, inner.get(), A::CenterX), offset});
  outer->layoutIfNeeded();
  EXPECT_EQ(inner->frame(), (CGRect{0, 0, 100, 50}));
  // Inner's centre is (50, 25); the offset of 5 moves the dot's centre to y = 30, and half its
  // size of 20 comes off each coordinate.
  EXPECT_EQ(dot->frame(), (CGRect{40, 20, 20, 20}));

  outer->setFrame({0, 0, 300, 200});
  offset->setConstant(-10);
  outer->layoutIfNeeded();
  EXPECT_EQ(inner->frame(), (CGRect{0, 0, 300, 200}));
  // Now the centre is (150, 100 - 10), giving an origin of (140, 80).
  EXPECT_EQ(dot->frame(), (CGRect{140, 80, 20, 20}));

  NSLayoutConstraint::deactivateConstraints({offset});
  EXPECT_FALSE(offset->isActive());
  // Only the dot's CenterX is left here; inner's four edge constraints are not kept by inner
  // itself.
  EXPECT_EQ(inner->constraints().size(), 1u);
  // Drops outer's hold on inner, so that the reset below can destroy it while `kept` holds the
  // constraint.
  inner->removeFromSuperview();
  auto kept = inner->constraints().front();
  inner.reset();  // the keeping view is gone: the constraint is inactive, not dangling
  EXPECT_FALSE(kept->isActive());
  kept->setConstant(3);
}

TEST(NSLayoutConstraintTest, ConstantSizesAndTheMissingSuperview) {
  auto outer = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
  auto box = std::make_shared<UIView>(CGRect{5, 5, 1, 1});
  outer->addSubview(box);
  NSLayoutConstraint::activateConstraints({
      NSLayoutConstraint::constraintWithItem(box, A::Width, nullptr, A::NotAnAttribute, 1, 30),
      NSLayoutConstraint::constraintWithItem(box, A::Height, outer.get(), A::Height, 0.5),
      NSLayoutConstraint::constraintWithItem(box, A::Trailing, outer.get(), A::Trailing, 1, -10),
  });
  outer->layoutIfNeeded();
  // The trailing edge is 100 - 10 = 90, so a width of 30 puts x at 60. Nothing constrains the
  // vertical position, and y stays 5.
  EXPECT_EQ(box->frame(), (CGRect{60, 5, 30, 50}));

  // A view still being made may pin its subviews to itself.
  struct Framed : UIView {
    std::shared_ptr<UIView> inner = std::make_shared<UIView>();
    // No shared pointer owns the view yet while its constructor runs, so the constraint must
    // accept a bare `this`; secondItem() has to answer the shared view later.
    Framed() {
      addSubview(inner);
      NSLayoutConstraint::activateConstraints(
          {NSLayoutConstraint::constraintWithItem(inner, A::Width, this, A::Width, 0.5)});
    }
  };
  auto framed = std::make_shared<Framed>();
  framed->setFrame({0, 0, 80, 10});
  framed->layoutIfNeeded();
  EXPECT_EQ(framed->inner->frame().width(), 40);
  auto stranger = std::make_shared<UIView>();
  EXPECT_EQ(framed->constraints().front()->secondItem(), framed);
  // Lives on the stack with no shared owner and, unlike Framed, is not the superview of the other
  // item, so making the constraint throws.
  UIView unshared;
  EXPECT_THROW(NSLayoutConstraint::constraintWithItem(stranger, A::Width, &unshared, A::Width), ZuException);

  auto loose = std::make_shared<UIView>();
  // The loose view was never added to a tree, so it has no ancestor in common with outer.
  EXPECT_THROW(NSLayoutConstraint::activateConstraints(
                   {NSLayoutConstraint::constraintWithItem(loose, A::Left, outer.get(), A::Left)}),
               ZuException);
}

}  // namespace
