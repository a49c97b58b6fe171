#pragma once
// ZuNarrowCastView: one server message (narrowcast) as a row of the message
// list: its level icon on the left, its name, up to two lines of text and
// its creation time in Dutch on the right. The view's height is the row's.
//
//   auto row = std::make_shared<ZuNarrowCastView>(created, "Welcome", "Hello", 0);
//   row->height();   // 105 when the text takes 19 points
//
// Levels: 0 information ("IconLogInfo"), 1 warning ("IconLogWarning"), 2
// error ("IconLogError"); any other shows no icon. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIView.h"

class UIImageView;
class UILabel;

class ZuNarrowCastView : public UIView {
 public:
  // A message without a creation time shows no date.
  ZuNarrowCastView(const std::optional<std::chrono::system_clock::time_point>& date, const std::string& name,
                   const std::string& text, std::int32_t level);
  // The creation time as the row and the detail show it.
  static std::string dateText(const std::optional<std::chrono::system_clock::time_point>& date);

  // The image name of a level; none for an unknown level.
  static std::optional<std::string> iconNameForLevel(std::int32_t level);
  // Shows the level's image in `icon`, or none.
  static void showLevelIcon(UIImageView& icon, std::int32_t level);

  const std::shared_ptr<UILabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<UILabel>& textLabel() const { return textLabel_; }
  const std::shared_ptr<UILabel>& dateLabel() const { return dateLabel_; }
  const std::shared_ptr<UIImageView>& iconView() const { return iconView_; }

  // Places the date and the icon below a text label of that height and sets
  // the view's own height from them.
  void layoutForTextHeight(CGFloat textHeight);

 private:
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> textLabel_;
  std::shared_ptr<UILabel> dateLabel_;
  std::shared_ptr<UIImageView> iconView_;
};
