#pragma once
// HeskSegmentedControl: a segmented control that can show a small round badge
// with a short text (an item count) on the upper corner of any segment. The
// badges are views in the control's superview, placed from the control's
// frame; they follow the control whenever a title, a setting or the selected
// segment changes.
//
//   auto control = HeskSegmentedControl::initWithItems({"Open", "Done", "All"});
//   screen->view()->addSubview(control);
//   control->setBadgeAlignment(1);                  // upper right corners
//   control->addBadgeViewWithTitleIndex("5", 1);    // a red circle with "5"
//   control->addBadgeViewWithTitleIndex("", 1);     // out of view again
//
// A control made without items (as a layout file makes it) takes its badge
// colours from the bundle's navigation bar colours with its first badge.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UISegmentedControl.h"
#include "ui/HeskSegmentedControlBadgeView.h"

class HeskSegmentedControl : public UISegmentedControl {
 public:
  using BadgeViews = std::map<std::int64_t, std::shared_ptr<HeskSegmentedControlBadgeView>>;

  // As a layout file makes it: no badge table until the first badge.
  HeskSegmentedControl() = default;
  // With segment items, an empty badge table, red badges with white text and
  // valueChanged() listening to the selection. A factory, since the control
  // listens to itself.
  static std::shared_ptr<HeskSegmentedControl> initWithItems(const std::vector<std::string>& items);

  // Shows the title on the segment's badge, making the badge the first time;
  // an empty or absent title takes the badge out of view (it is kept and
  // shown again by the next title).
  void addBadgeViewWithTitleIndex(const std::optional<std::string>& title, std::int64_t index);

  // Each setter applies the value to every badge at once.
  std::uint64_t badgeAlignment() const { return badgeAlignment_; }
  void setBadgeAlignment(std::uint64_t alignment);
  CGFloat badgeBorderWidth() const { return badgeBorderWidth_; }
  void setBadgeBorderWidth(CGFloat width);
  const std::shared_ptr<UIColor>& badgeBorderColor() const { return badgeBorderColor_; }
  void setBadgeBorderColor(std::shared_ptr<UIColor> color);
  const std::shared_ptr<UIColor>& badgeBackgroundColor() const { return badgeBackgroundColor_; }
  void setBadgeBackgroundColor(std::shared_ptr<UIColor> color);
  const std::shared_ptr<UIColor>& badgeTextColor() const { return badgeTextColor_; }
  void setBadgeTextColor(std::shared_ptr<UIColor> color);

  // Hides or shows every badge and places each again.
  void badgeViewsHidden(bool hidden);

  // On every change of the selected segment: the badges with a title come to
  // the front of the control's superview, placed again.
  void valueChanged();

  // The badges made so far; none until the first badge of a control made
  // without items.
  const std::optional<BadgeViews>& badgeViews() const { return badgeViews_; }

 private:
  // Makes the badge table and listens to the selection.
  void startBadgeTable();

  std::optional<BadgeViews> badgeViews_;
  std::uint64_t badgeAlignment_ = 0;
  CGFloat badgeBorderWidth_ = 0;
  std::shared_ptr<UIColor> badgeBorderColor_;
  std::shared_ptr<UIColor> badgeBackgroundColor_;
  std::shared_ptr<UIColor> badgeTextColor_;
};
