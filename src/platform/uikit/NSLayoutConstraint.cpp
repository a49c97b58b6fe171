#include "platform/uikit/NSLayoutConstraint.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIView.h"

namespace {

// The attribute of a rectangle.
CGFloat valueOf(const CGRect& rect, NSLayoutAttribute attribute) {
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
    case NSLayoutAttribute::NotAnAttribute:
      break;
  }
  return 0;
}

// One axis: where the view starts and how long it is, from what was asked.
void solveAxis(std::optional<CGFloat> lead, std::optional<CGFloat> trail, std::optional<CGFloat> centre,
               std::optional<CGFloat> length, CGFloat& origin, CGFloat& size) {
  if (length) {
    size = *length;
  } else if (lead && trail) {
    size = *trail - *lead;
  } else if (lead && centre) {
    size = 2 * (*centre - *lead);
  } else if (trail && centre) {
    size = 2 * (*trail - *centre);
  }
  if (lead) {
    origin = *lead;
  } else if (trail) {
    origin = *trail - size;
  } else if (centre) {
    origin = *centre - size / 2;
  }
}

}  // namespace

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(const std::shared_ptr<UIView>& item,
                                                                           NSLayoutAttribute attribute, UIView* toItem,
                                                                           NSLayoutAttribute toAttribute,
                                                                           CGFloat multiplier, CGFloat constant) {
  auto constraint = std::make_shared<NSLayoutConstraint>();
  constraint->firstItem_ = item;
  constraint->firstAttribute_ = attribute;
  if (toItem) {
    constraint->secondItem_ = toItem->weak_from_this();
    if (constraint->secondItem_.expired()) {
      if (!item || item->superview_ != toItem) {
        ZuException::throwExceptionWithNameReason("NSInvalidArgumentException",
                                                  "a constraint names a view that is not shared");
      }
      constraint->secondIsSuperview_ = true;
    }
  }
  constraint->secondAttribute_ = toAttribute;
  constraint->multiplier_ = multiplier;
  constraint->constant_ = constant;
  return constraint;
}

void NSLayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) {
    auto item = constraint->firstItem();
    UIView* container = item ? item->superview_ : nullptr;
    if (!container) {
      ZuException::throwExceptionWithNameReason("NSGenericException",
                                                "Unable to activate constraint: the item has no superview");
    }
    if (!constraint->isActive()) container->addConstraint(constraint);
  }
}

void NSLayoutConstraint::deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) {
    if (constraint->installedOn_) constraint->installedOn_->removeConstraint(constraint);
  }
}

std::shared_ptr<UIView> NSLayoutConstraint::secondItem() const {
  if (!secondIsSuperview_) return secondItem_.lock();
  auto item = firstItem();
  return item ? item->superview() : nullptr;
}

void NSLayoutConstraint::setConstant(CGFloat constant) {
  constant_ = constant;
  if (installedOn_) installedOn_->setNeedsLayout();
}

void NSLayoutConstraint::applyConstraintsOf(UIView& container) {
  struct Targets {
    std::optional<CGFloat> left, right, centerX, width, top, bottom, centerY, height;
  };
  std::vector<std::shared_ptr<UIView>> order;
  std::map<UIView*, Targets> targets;
  for (const auto& constraint : container.constraints()) {
    auto item = constraint->firstItem();
    if (!item || item->superview_ != &container) continue;
    CGFloat value = constraint->constant_;
    auto other = constraint->secondItem_.lock();
    if (constraint->secondIsSuperview_ || other.get() == &container) {
      value += valueOf(container.bounds(), constraint->secondAttribute_) * constraint->multiplier_;
    } else if (other) {
      const CGRect rect = other->superview().get() == &container
                              ? other->frame()
                              : other->convertRectToView(other->bounds(), &container);
      value += valueOf(rect, constraint->secondAttribute_) * constraint->multiplier_;
    }
    if (!targets.count(item.get())) order.push_back(item);
    Targets& t = targets[item.get()];
    switch (constraint->firstAttribute_) {
      case NSLayoutAttribute::Left:
      case NSLayoutAttribute::Leading:
        t.left = value;
        break;
      case NSLayoutAttribute::Right:
      case NSLayoutAttribute::Trailing:
        t.right = value;
        break;
      case NSLayoutAttribute::CenterX:
        t.centerX = value;
        break;
      case NSLayoutAttribute::Width:
        t.width = value;
        break;
      case NSLayoutAttribute::Top:
        t.top = value;
        break;
      case NSLayoutAttribute::Bottom:
        t.bottom = value;
        break;
      case NSLayoutAttribute::CenterY:
        t.centerY = value;
        break;
      case NSLayoutAttribute::Height:
        t.height = value;
        break;
      case NSLayoutAttribute::NotAnAttribute:
        break;
    }
  }
  for (const auto& item : order) {
    const Targets& t = targets[item.get()];
    CGRect frame = item->frame();
    solveAxis(t.left, t.right, t.centerX, t.width, frame.origin.x, frame.size.width);
    solveAxis(t.top, t.bottom, t.centerY, t.height, frame.origin.y, frame.size.height);
    item->setFrame(frame);
  }
}
