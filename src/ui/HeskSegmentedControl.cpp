/*
 * Keeps a table of badge views by segment index and passes the control's badge settings on to
 * them. Each setter stores its value and applies it to the existing badges; a new badge gets the
 * stored values by running the same setters. The badges are siblings of the control in its
 * superview, so the control brings them to the front itself when the selection changes. Without a
 * badge table the setters only store, and the calls that work on badges do nothing.
 */
#include "ui/HeskSegmentedControl.h"

#include "platform/uikit/CALayer.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Null when the bundle has no text for the key.
std::shared_ptr<UIColor> bundleColor(std::string_view key) {
  const auto hex = ZuVapraSettings::bundleString(key);
  return hex ? UIColor::colorFromHex(*hex) : nullptr;
}

}  // namespace

std::shared_ptr<HeskSegmentedControl> HeskSegmentedControl::initWithItems(const std::vector<std::string>& items) {
  auto control = std::make_shared<HeskSegmentedControl>();
  for (const auto& item : items)
    control->insertSegmentWithTitleAtIndexAnimated(item, control->numberOfSegments(), false);
  control->sizeToFit();
  // Comes after make_shared, because it needs shared_from_this(). The colours can be stored
  // directly, as there are no badges yet.
  control->startBadgeTable();
  control->badgeBackgroundColor_ = UIColor::redColor();
  control->badgeTextColor_ = UIColor::whiteColor();
  return control;
}

// Called once per control: by initWithItems(), or by the first addBadgeViewWithTitleIndex() of a
// control that has no table.
void HeskSegmentedControl::startBadgeTable() {
  badgeViews_.emplace();
  addTargetActionForControlEvents(std::static_pointer_cast<HeskSegmentedControl>(shared_from_this()),
                                  &HeskSegmentedControl::valueChanged, UIControlEventValueChanged);
}

void HeskSegmentedControl::addBadgeViewWithTitleIndex(const std::optional<std::string>& title, std::int64_t index) {
  // Replaces colours set before the first badge; the border width and alignment set earlier are
  // kept.
  if (!badgeViews_) {
    startBadgeTable();
    badgeBackgroundColor_ = bundleColor("NavigationBarBackgroundColor");
    badgeTextColor_ = bundleColor("NavigationBarForegroundColor");
    badgeBorderColor_ = bundleColor("NavigationBarForegroundColor");
  }
  auto found = badgeViews_->find(index);
  auto badge = found == badgeViews_->end() ? nullptr : found->second;
  if (!title || title->empty()) {
    if (!badge) return;
    // The label is cleared directly because the badge's setTitle("") would also set its hidden
    // flag, which a later title does not clear.
    badge->removeFromSuperview();
    // Cleared, so that a change of segment leaves it out of view.
    badge->titleLabel()->setText("");
    return;
  }
  if (!badge) {
    badge = std::make_shared<HeskSegmentedControlBadgeView>(index, *title);
    (*badgeViews_)[index] = badge;
    // The badge needs its control before it can be placed, and must already be in the table, since
    // the setters below reach it by walking that table.
    badge->setSegmentedControl(std::static_pointer_cast<HeskSegmentedControl>(shared_from_this()));
    setBadgeAlignment(badgeAlignment_);
    setBadgeTextColor(badgeTextColor_);
    setBadgeBorderColor(badgeBorderColor_);
    setBadgeBorderWidth(badgeBorderWidth_);
    setBadgeBackgroundColor(badgeBackgroundColor_);
  }
  auto holder = superview();
  // Without a superview the badge stays unattached; the next title or change of selection tries
  // again.
  if (holder && badge->superview() != holder) holder->addSubview(badge);
  badge->setTitle(*title);
}

void HeskSegmentedControl::setBadgeAlignment(std::uint64_t alignment) {
  badgeAlignment_ = alignment;
  if (!badgeViews_) return;
  for (const auto& [index, badge] : *badgeViews_) badge->setBadgeAlignment(alignment);
}

void HeskSegmentedControl::setBadgeBorderWidth(CGFloat width) {
  badgeBorderWidth_ = width;
  if (!badgeViews_) return;
  for (const auto& [index, badge] : *badgeViews_) badge->layer()->setBorderWidth(width);
}

void HeskSegmentedControl::setBadgeBorderColor(std::shared_ptr<UIColor> color) {
  badgeBorderColor_ = std::move(color);
  if (!badgeViews_) return;
  for (const auto& [index, badge] : *badgeViews_) badge->layer()->setBorderColor(badgeBorderColor_);
}

void HeskSegmentedControl::setBadgeBackgroundColor(std::shared_ptr<UIColor> color) {
  badgeBackgroundColor_ = std::move(color);
  if (!badgeViews_) return;
  for (const auto& [index, badge] : *badgeViews_) badge->setBackgroundColor(badgeBackgroundColor_);
}

void HeskSegmentedControl::setBadgeTextColor(std::shared_ptr<UIColor> color) {
  badgeTextColor_ = std::move(color);
  if (!badgeViews_) return;
  for (const auto& [index, badge] : *badgeViews_) badge->setTextColor(badgeTextColor_);
}

void HeskSegmentedControl::badgeViewsHidden(bool hidden) {
  if (!badgeViews_) return;
  for (const auto& [index, badge] : *badgeViews_) {
    // A cleared badge has no superview, so clearing its hidden flag does not bring it into view.
    badge->setHidden(hidden);
    badge->sizeToFit();
  }
}

void HeskSegmentedControl::valueChanged() {
  if (!badgeViews_) return;
  auto holder = superview();
  for (const auto& [index, badge] : *badgeViews_) {
    // A badge an empty title took out of view stays out of view.
    if (!holder || badge->title().empty()) continue;
    // Adding a view again moves it to the front. The map runs by ascending index, so the badge of
    // the highest segment ends up foremost.
    holder->addSubview(badge);
    badge->sizeToFit();
  }
}
