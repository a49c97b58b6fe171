/*
 * Turns the constraints a container view keeps into linear relations over its subviews' frames,
 * solves them together and sets the frames. A constraint is built first, then activated, which
 * hands it to its first item's superview, so the item must already have one. Changing its constant
 * or priority afterwards only marks that superview for layout. When the constraints are applied,
 * each view they involve gets four unknowns, weak rules holding its present frame and rules for
 * its natural size, and frames move only once the solver has accepted everything.
 */
#include "platform/uikit/NSLayoutConstraint.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/ZuLinearSolver.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

// The attribute of a rectangle.
CGFloat valueOf(const CGRect& rect, NSLayoutAttribute attribute) {
  // Gives a number for a rectangle that is already known; addAttribute does the same for one still
  // being solved, and the two must agree on each attribute.
  switch (attribute) {
    case NSLayoutAttribute::Left:
    case NSLayoutAttribute::Leading:
      return rect.minX();
    case NSLayoutAttribute::Right:
    case NSLayoutAttribute::Trailing:
      return rect.maxX();
    case NSLayoutAttribute::Top:
      return rect.minY();
    case NSLayoutAttribute::Bottom:
      return rect.maxY();
    case NSLayoutAttribute::Width:
      return rect.width();
    case NSLayoutAttribute::Height:
      return rect.height();
    case NSLayoutAttribute::CenterX:
      return rect.midX();
    case NSLayoutAttribute::CenterY:
      return rect.midY();
    // Counts as 0, so a side without an attribute adds nothing to the relation.
    case NSLayoutAttribute::NotAnAttribute:
      break;
  }
  return 0;
}

const char* nameOf(NSLayoutAttribute attribute) {
  switch (attribute) {
    case NSLayoutAttribute::Left:
      return "left";
    case NSLayoutAttribute::Right:
      return "right";
    case NSLayoutAttribute::Top:
      return "top";
    case NSLayoutAttribute::Bottom:
      return "bottom";
    case NSLayoutAttribute::Leading:
      return "leading";
    case NSLayoutAttribute::Trailing:
      return "trailing";
    case NSLayoutAttribute::Width:
      return "width";
    case NSLayoutAttribute::Height:
      return "height";
    case NSLayoutAttribute::CenterX:
      return "centerX";
    case NSLayoutAttribute::CenterY:
      return "centerY";
    case NSLayoutAttribute::NotAnAttribute:
      break;
  }
  return "";
}

// An optional priority's weight: ten times more per 125 points.
double weightOf(UILayoutPriority priority) { return std::pow(10.0, priority / 125.0); }
// What no constraint settles keeps its value more weakly than anything.
constexpr double kStayWeight = 0.01;

// The solver's unknowns for one view: its frame in the container.
struct Unknowns {
  // Right, bottom and the centres are not unknowns of their own but sums of these four, such as x
  // + width.
  ZuLinearSolver::Variable x, y, width, height;
};

// The attribute as terms over the unknowns, or a constant.
void addAttribute(const Unknowns& u, NSLayoutAttribute attribute, double factor,
                  std::vector<ZuLinearSolver::Term>& terms) {
  // The factor is 1 for the first item and minus the multiplier for the second. CenterX with
  // factor -2 becomes -2 times x and -1 times width.
  switch (attribute) {
    case NSLayoutAttribute::Left:
    case NSLayoutAttribute::Leading:
      terms.push_back({u.x, factor});
      break;
    case NSLayoutAttribute::Right:
    case NSLayoutAttribute::Trailing:
      terms.push_back({u.x, factor});
      terms.push_back({u.width, factor});
      break;
    case NSLayoutAttribute::Top:
      terms.push_back({u.y, factor});
      break;
    case NSLayoutAttribute::Bottom:
      terms.push_back({u.y, factor});
      terms.push_back({u.height, factor});
      break;
    case NSLayoutAttribute::Width:
      terms.push_back({u.width, factor});
      break;
    case NSLayoutAttribute::Height:
      terms.push_back({u.height, factor});
      break;
    case NSLayoutAttribute::CenterX:
      terms.push_back({u.x, factor});
      terms.push_back({u.width, factor / 2});
      break;
    case NSLayoutAttribute::CenterY:
      terms.push_back({u.y, factor});
      terms.push_back({u.height, factor / 2});
      break;
    case NSLayoutAttribute::NotAnAttribute:
      break;
  }
}

// The direction carries over unchanged because the first item keeps the factor 1 and everything
// else is moved to its side, to be compared with 0.
ZuLinearSolver::Relation relationOf(NSLayoutRelation relation) {
  switch (relation) {
    case NSLayoutRelation::LessThanOrEqual:
      return ZuLinearSolver::Relation::LessOrEqual;
    case NSLayoutRelation::GreaterThanOrEqual:
      return ZuLinearSolver::Relation::GreaterOrEqual;
    case NSLayoutRelation::Equal:
      break;
  }
  return ZuLinearSolver::Relation::Equal;
}

// Floating-point noise off the solution, so whole points stay whole.
CGFloat snapped(double value) { return std::round(value * 1e6) / 1e6; }

}  // namespace

std::shared_ptr<NSLayoutConstraint>
NSLayoutConstraint::constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
    const std::shared_ptr<UIView>& item, NSLayoutAttribute attribute, NSLayoutRelation relation, UIView* toItem,
    NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant) {
  auto constraint = constraintWithItem(item, attribute, toItem, toAttribute, multiplier, constant);
  // Built as an equality and changed here; the constraint is not installed yet, so no view needs a
  // new layout.
  constraint->relation_ = relation;
  return constraint;
}

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(const std::shared_ptr<UIView>& item,
                                                                           NSLayoutAttribute attribute, UIView* toItem,
                                                                           NSLayoutAttribute toAttribute,
                                                                           CGFloat multiplier, CGFloat constant) {
  auto constraint = std::make_shared<NSLayoutConstraint>();
  constraint->firstItem_ = item;
  constraint->firstAttribute_ = attribute;
  if (toItem) {
    // weak_from_this gives an empty pointer for a view no shared_ptr owns yet, as is the case
    // while its constructor runs.
    constraint->secondItem_ = toItem->weak_from_this();
    if (constraint->secondItem_.expired()) {
      // Such a view can only be named as the item's superview, because it can then be found again
      // through the item.
      if (!item || item->superview_ != toItem) {
        ZuException::throwExceptionWithNameReason("NSInvalidArgumentException",
                                                  "a constraint names a view that is not shared");
      }
      // From now on the second item is whatever superview the item has when asked, not a fixed
      // view.
      constraint->secondIsSuperview_ = true;
    }
  }
  constraint->secondAttribute_ = toAttribute;
  constraint->multiplier_ = multiplier;
  constraint->constant_ = constant;
  return constraint;
}

void NSLayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  // Constraints are installed one at a time, so if one raises, those before it in the list stay
  // active.
  for (const auto& constraint : constraints) {
    auto item = constraint->firstItem();
    UIView* container = item ? item->superview_ : nullptr;
    if (!container) {
      ZuException::throwExceptionWithNameReason("NSGenericException",
                                                "Unable to activate constraint: the item has no superview");
    }
    // Skipping active ones keeps a constraint from being added twice.
    if (!constraint->isActive()) container->addConstraint(constraint);
  }
}

void NSLayoutConstraint::deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) {
    // An inactive constraint has no container and is passed over.
    if (constraint->installedOn_) constraint->installedOn_->removeConstraint(constraint);
  }
}

// Null when there is no second item, when it is gone, or when the item has lost the superview it
// is looked up through.
std::shared_ptr<UIView> NSLayoutConstraint::secondItem() const {
  if (!secondIsSuperview_) return secondItem_.lock();
  auto item = firstItem();
  return item ? item->superview() : nullptr;
}

void NSLayoutConstraint::setConstant(CGFloat constant) {
  constant_ = constant;
  // Frames follow at the next layout; a constraint not installed has nothing to mark.
  if (installedOn_) installedOn_->setNeedsLayout();
}

void NSLayoutConstraint::setPriority(UILayoutPriority priority) {
  // 0 becomes 1, and 1200 becomes 1000, which makes the constraint required.
  priority_ = std::clamp(priority, 1.0f, UILayoutPriorityRequired);
  if (installedOn_) installedOn_->setNeedsLayout();
}

std::string NSLayoutConstraint::description() const {
  // Both items are held weakly, so one may be gone by the time a failure is described.
  auto name = [](const std::shared_ptr<UIView>& view) { return view ? ZuUIDriver::typeName(*view) : std::string("?"); };
  std::ostringstream out;
  out << name(firstItem()) << "." << nameOf(firstAttribute_) << " "
      << (relation_ == NSLayoutRelation::Equal             ? "="
          : relation_ == NSLayoutRelation::LessThanOrEqual ? "<="
                                                           : ">=");
  bool any = false;
  if (secondAttribute_ != NSLayoutAttribute::NotAnAttribute) {
    out << " ";
    if (multiplier_ != 1) out << multiplier_ << " x ";
    out << name(secondItem()) << "." << nameOf(secondAttribute_);
    any = true;
  }
  // Without a second attribute the constant stands alone, even when it is 0. Otherwise it follows
  // as a sign and an amount, -8 as " - 8", and 0 is left out.
  if (!any) {
    out << " " << constant_;
  } else if (constant_ != 0) {
    out << (constant_ < 0 ? " - " : " + ") << std::abs(constant_);
  }
  if (priority_ < UILayoutPriorityRequired) out << " @" << priority_;
  return out.str();
}

// Views get their unknowns when a constraint first mentions them, so subviews that no applied
// constraint names are left as they are.
void NSLayoutConstraint::applyConstraintsOf(UIView& container) {
  ZuLinearSolver solver;
  std::vector<std::pair<UIView*, Unknowns>> solved;
  // Finds a view's unknowns or creates them, so all constraints on one view share the same
  // variables and its weak rules are added once. The result is a copy because `solved` may move
  // its elements as it grows.
  auto unknownsOf = [&](UIView& view) -> Unknowns {
    for (const auto& [v, u] : solved) {
      if (v == &view) return u;
    }
    const Unknowns u{solver.newVariable(), solver.newVariable(), solver.newVariable(), solver.newVariable()};
    const CGRect frame = view.frame();
    // These hold the present frame at weight 0.01, below even priority 1, which weighs about 1.02.
    // They decide only what nothing else settles.
    const std::pair<ZuLinearSolver::Variable, CGFloat> stays[] = {
        {u.x, frame.minX()}, {u.y, frame.minY()}, {u.width, frame.width()}, {u.height, frame.height()}};
    for (const auto& [variable, value] : stays) {
      (void)solver.addConstraint({{variable, 1}}, -value, ZuLinearSolver::Relation::Equal, kStayWeight);
    }
    const CGSize natural = view.intrinsicContentSize();
    const std::tuple<ZuLinearSolver::Variable, CGFloat, UILayoutConstraintAxis> sides[] = {
        {u.width, natural.width, UILayoutConstraintAxis::Horizontal},
        {u.height, natural.height, UILayoutConstraintAxis::Vertical}};
    for (const auto& [variable, value, axis] : sides) {
      // A view may have a natural size along one axis only; the other side then gets no size
      // rules.
      if (value == UIViewNoIntrinsicMetric) continue;
      const float hugging = view.contentHuggingPriorityForAxis(axis);
      const float resistance = view.contentCompressionResistancePriorityForAxis(axis);
      auto strength = [](float priority) {
        // Priority 250 weighs 100 and 750 weighs a million. 1000 is passed as required instead of
        // as a large weight, so it cannot be traded against optional ones.
        return priority >= UILayoutPriorityRequired ? ZuLinearSolver::kRequired : weightOf(priority);
      };
      // A natural width of 80 becomes two rules: width - 80 at most 0, at the hugging priority,
      // and at least 0, at the resistance priority.
      if (!solver.addConstraint({{variable, 1}}, -value, ZuLinearSolver::Relation::LessOrEqual, strength(hugging)) ||
          !solver.addConstraint({{variable, 1}}, -value, ZuLinearSolver::Relation::GreaterOrEqual,
                                strength(resistance))) {
        ZuException::throwExceptionWithNameReason("NSInternalInconsistencyException",
                                                  "Unable to keep the natural size of " + ZuUIDriver::typeName(view));
      }
    }
    solved.emplace_back(&view, u);
    return u;
  };

  for (const auto& constraint : container.constraints()) {
    auto item = constraint->firstItem();
    // An item that is gone or has moved to another superview is skipped, since its frame is no
    // longer in this container's coordinates.
    if (!item || item->superview_ != &container) continue;
    // first.attribute - multiplier x second.attribute - constant RELATION 0
    std::vector<ZuLinearSolver::Term> terms;
    addAttribute(unknownsOf(*item), constraint->firstAttribute_, 1, terms);
    // For inner.right = outer.right - 10 in a container 200 wide, this starts at 10 and becomes
    // -190 below, giving x + width - 190 = 0.
    double constant = -constraint->constant_;
    auto other = constraint->secondItem_.lock();
    const CGFloat m = constraint->multiplier_;
    if (constraint->secondIsSuperview_ || other.get() == &container) {
      // Bounds, not frame: subview frames are measured in the container's own coordinates.
      constant -= valueOf(container.bounds(), constraint->secondAttribute_) * m;
    } else if (other && other->superview_ == &container) {
      // A sibling is unknown as well, so both views are solved together and either may move, even
      // if no constraint has the sibling as its first item.
      addAttribute(unknownsOf(*other), constraint->secondAttribute_, -m, terms);
    } else if (other) {
      // A view elsewhere counts as fixed: its present rectangle is converted to the container's
      // coordinates and enters as a number.
      constant -= valueOf(other->convertRectToView(other->bounds(), &container), constraint->secondAttribute_) * m;
    }
    const double strength =
        constraint->priority_ >= UILayoutPriorityRequired ? ZuLinearSolver::kRequired : weightOf(constraint->priority_);
    // A refusal raises before the loop below, so no frame has been changed by then.
    if (!solver.addConstraint(terms, constant, relationOf(constraint->relation_), strength)) {
      ZuException::throwExceptionWithNameReason(
          "NSInternalInconsistencyException",
          "Unable to simultaneously satisfy constraints: " + constraint->description());
    }
  }
  // Values are read only when all constraints are in, since a later one can still shift what
  // earlier ones settled.
  for (const auto& [view, u] : solved) {
    // Rounding to six decimals turns a solution such as 99.9999999997 into 100.
    view->setFrame({snapped(solver.valueOf(u.x)), snapped(solver.valueOf(u.y)), snapped(solver.valueOf(u.width)),
                    snapped(solver.valueOf(u.height))});
  }
}
