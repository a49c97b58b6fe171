// Constraints beyond equalities: inequalities, priorities, natural content
// sizes and the faults that cannot be laid out.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/NSStringDrawing.h"

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/ZuLinearSolver.h"
#include "testing/ZuTestFailure.h"

namespace {

using A = NSLayoutAttribute;
using R = NSLayoutRelation;

// Takes the constant before the multiplier, the reverse of the factory's order, so a ratio must
// spell out the constant too, as in `0, 0.5`.
std::shared_ptr<NSLayoutConstraint> make(const std::shared_ptr<UIView>& item, A attribute, R relation, UIView* to,
                                         A toAttribute, CGFloat constant = 0, CGFloat multiplier = 1) {
  return NSLayoutConstraint::constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
      item, attribute, relation, to, toAttribute, multiplier, constant);
}

TEST(ZuLinearSolverTest, RequiredHoldsExactlyAndOptionalAsWellAsItCan) {
  ZuLinearSolver solver;
  const auto x = solver.newVariable();
  const auto w = solver.newVariable();
  // The terms plus the constant are compared with zero: x - 30 >= 0 means x >= 30. Without a
  // strength the constraint is required.
  ASSERT_TRUE(solver.addConstraint({{x, 1}}, -30, ZuLinearSolver::Relation::GreaterOrEqual));
  ASSERT_TRUE(solver.addConstraint({{x, 1}, {w, 1}}, -290, ZuLinearSolver::Relation::Equal));
  // An optional wish for w = 300. As x + w = 290 and x is at least 30, w can reach only 260, so
  // the wish is met as nearly as possible.
  ASSERT_TRUE(solver.addConstraint({{w, 1}}, -300, ZuLinearSolver::Relation::Equal, 10));
  EXPECT_DOUBLE_EQ(solver.valueOf(w), 260);
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 30);
  // A stronger wish wins over a weaker one.
  ASSERT_TRUE(solver.addConstraint({{w, 1}}, -100, ZuLinearSolver::Relation::Equal, 100));
  // The wish of strength 100 is met in full, as x = 290 - 100 = 190 still respects x >= 30; the
  // wish of strength 10 for 300 gives way.
  EXPECT_DOUBLE_EQ(solver.valueOf(w), 100);
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 190);
  // Required constraints that contradict are refused; the others still hold.
  EXPECT_FALSE(solver.addConstraint({{x, 1}}, -10, ZuLinearSolver::Relation::LessOrEqual));
  // The sum is already required to be 290, so a required sum of 300 cannot join it.
  EXPECT_FALSE(solver.addConstraint({{x, 1}, {w, 1}}, -300, ZuLinearSolver::Relation::Equal));
  EXPECT_DOUBLE_EQ(solver.valueOf(x) + solver.valueOf(w), 290);
  EXPECT_GE(solver.valueOf(x), 30);
}

// No constraint sets a width, yet only one fits. Centred on 160, a right edge of at least 320 - 30
// = 290 needs a width of 260 or more, while a left edge of at least 30 allows 260 at most. The
// frame's own width of 100 gives way.
TEST(NSLayoutConstraintSolvingTest, CentredContainerBetweenTwoLowerBoundsTakesTheOverlayLessSixty) {
  auto overlay = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  auto container = std::make_shared<UIView>(CGRect{0, 500, 100, 120});
  overlay->addSubview(container);
  NSLayoutConstraint::activateConstraints({
      make(container, A::Left, R::GreaterThanOrEqual, overlay.get(), A::Left, 30),
      make(container, A::Right, R::GreaterThanOrEqual, overlay.get(), A::Right, -30),
      make(container, A::CenterX, R::Equal, overlay.get(), A::CenterX),
      make(container, A::CenterY, R::Equal, overlay.get(), A::CenterY),
      make(container, A::Top, R::GreaterThanOrEqual, overlay.get(), A::Top),
  });
  overlay->layoutIfNeeded();
  // The height has no constraint and stays 120, so centring on 240 puts the top at 180, which also
  // satisfies the lower bound on Top.
  EXPECT_EQ(container->frame(), (CGRect{30, 180, 260, 120}));
}

TEST(NSLayoutConstraintSolvingTest, PrioritiesAndNaturalSizes) {
  auto row = std::make_shared<UIView>(CGRect{0, 0, 200, 44});
  auto title = std::make_shared<UILabel>();
  title->setFont(UIFont::systemFontOfSize(10));  // 12 high
  title->setText("Inbox");
  auto count = std::make_shared<UILabel>();
  count->setFont(UIFont::systemFontOfSize(10));
  count->setText("12");
  row->addSubview(title);
  row->addSubview(count);
  // Kept in a variable because its priority is lowered further down.
  auto gap = make(count, A::Left, R::Equal, title.get(), A::Right, 8);
  NSLayoutConstraint::activateConstraints({
      make(title, A::Left, R::Equal, row.get(), A::Left, 15),
      make(title, A::CenterY, R::Equal, row.get(), A::CenterY),
      gap,
      make(count, A::Right, R::LessThanOrEqual, row.get(), A::Right, -15),
      make(count, A::CenterY, R::Equal, title.get(), A::CenterY),
  });
  row->layoutIfNeeded();
  // Both keep their natural sizes, their texts' widths rounded up; the count follows the title.
  const CGFloat inbox = std::ceil(NSString::widthWithFont("Inbox", *title->font()));
  const CGFloat twelve = std::ceil(NSString::widthWithFont("12", *count->font()));
  // Centred in a row 44 high, a label 12 high starts at (44 - 12) / 2 = 16.
  EXPECT_EQ(title->frame(), (CGRect{15, 16, inbox, 12}));
  EXPECT_EQ(count->frame(), (CGRect{15 + inbox + 8, 16, twelve, 12}));

  // A long title is squeezed before the count, which resists harder.
  title->setText(std::string(60, 'x'));
  // With required resistance the count cannot shrink below its text's width, so the title has to
  // absorb the whole shortage.
  count->setContentCompressionResistancePriorityForAxis(UILayoutPriorityRequired, UILayoutConstraintAxis::Horizontal);
  row->setNeedsLayout();
  row->layoutIfNeeded();
  // The count is pushed against its right limit, 200 - 15 = 185. The title gets what is left after
  // the count, the gap of 8 and the left inset of 15.
  EXPECT_EQ(count->frame(), (CGRect{185 - twelve, 16, twelve, 12}));
  EXPECT_EQ(title->frame(), (CGRect{15, 16, 185 - twelve - 8 - 15, 12}));

  // An optional gap gives way to a required one.
  gap->setPriority(UILayoutPriorityDefaultLow);
  // Gaps of 8 and 2 between the same edges cannot both hold; this works only because the first was
  // made optional before the second is activated. No setNeedsLayout follows, so the changes
  // themselves must make the next layout solve again.
  NSLayoutConstraint::activateConstraints({make(count, A::Left, R::Equal, title.get(), A::Right, 2)});
  row->layoutIfNeeded();
  EXPECT_EQ(count->frame().minX() - title->frame().maxX(), 2);
}

// A width of 30 conflicts with at least half of the outer width, 0.5 x 100 = 50. Activating the
// pair raises nothing; the fault comes from the layout pass, and its text names the inequality,
// with views given by class.
TEST(NSLayoutConstraintSolvingTest, ContradictionIsANamedFaultAndMovesNothing) {
  auto outer = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
  auto box = std::make_shared<UIView>(CGRect{5, 5, 10, 10});
  outer->addSubview(box);
  NSLayoutConstraint::activateConstraints({
      make(box, A::Width, R::Equal, nullptr, A::NotAnAttribute, 30),
      make(box, A::Width, R::GreaterThanOrEqual, outer.get(), A::Width, 0, 0.5),
  });
  EXPECT_EQ(ZuTestFailure::nameAndReasonOf([&] { outer->layoutIfNeeded(); }),
            "NSInternalInconsistencyException: Unable to simultaneously satisfy constraints: "
            "UIView.width >= 0.5 x UIView.width");
  // Not even the width of 30, which could hold by itself, has been applied.
  EXPECT_EQ(box->frame(), (CGRect{5, 5, 10, 10}));
}

}  // namespace
