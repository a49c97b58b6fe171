#pragma once
// ZuLogView: one row of the log screen, 320 points wide: the type's icon on
// the left, then the source, the code (when there is one), the text in as
// many lines as it needs and the date, right-aligned, under it. The row's
// height follows the text.
//
//   auto row = std::make_shared<ZuLogView>(log->code(), log->source(), log->text(), log->type(), log->date());
//   row->setOriginY(y);
//   y += row->height();

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

class ZuLogView : public UIView {
 public:
  static constexpr CGFloat kWidth = 320;

  ZuLogView(const std::string& code, const std::string& source, const std::string& text, std::int32_t type,
            std::chrono::system_clock::time_point date);

  const std::shared_ptr<UIImageView>& icon() const { return icon_; }
  // Empty when the code is empty.
  const std::shared_ptr<UILabel>& codeLabel() const { return code_; }
  const std::shared_ptr<UILabel>& textLabel() const { return text_; }
  const std::shared_ptr<UILabel>& dateLabel() const { return date_; }

 private:
  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> source_;
  std::shared_ptr<UILabel> code_;
  std::shared_ptr<UILabel> text_;
  std::shared_ptr<UILabel> date_;
};
