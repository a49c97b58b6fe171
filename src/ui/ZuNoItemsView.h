#pragma once
// ZuNoItemsView: the placeholder shown instead of an empty list: an icon and
// a centred grey text under it. Its height follows the text; the frame's
// height is not used, and a frame narrower than one point takes the screen's
// width.
//
//   auto empty = std::make_shared<ZuNoItemsView>(CGRect{0, 0, 320, 0}, "No messages");
//   tableView->setBackgroundView(empty);
//   empty->setEmptyText("No messages in the outbox");   // height follows

#include <memory>
#include <string>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

class ZuNoItemsView : public UIView {
 public:
  ZuNoItemsView(CGRect frame, const std::string& text);

  // Replaces the text and fits the view's height to it.
  void setEmptyText(const std::string& text);

 private:
  // Fits the label to the view's width and the view's height to the label.
  void fitToText();

  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> text_;
};
