#pragma once
// ZuLocationMessageCellView: the two lines of a row of the map's search
// list: the place's name over its description, one line each. Put in a
// cell's content view, it takes that view's width and follows it, so its
// lines end before the cell's accessory.
//
//   cell->contentView()->addSubview(
//       std::make_shared<ZuLocationMessageCellView>(CGRect(0, 0, 320, 80), message));
//
// Main thread only.

#include <memory>

#include "platform/uikit/UIView.h"

class UILabel;
class ZuLocationMessage;

class ZuLocationMessageCellView : public UIView {
 public:
  ZuLocationMessageCellView(CGRect frame, const std::shared_ptr<ZuLocationMessage>& locationMessage);

  const std::shared_ptr<UILabel>& title() const { return title_; }
  const std::shared_ptr<UILabel>& description() const { return description_; }

  void didMoveToSuperview() override;

 private:
  std::shared_ptr<UILabel> title_;
  std::shared_ptr<UILabel> description_;
};
