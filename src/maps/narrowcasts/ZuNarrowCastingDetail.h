#pragma once
// ZuNarrowCastingDetail: one server message (narrowcast) with its level
// icon, name, creation time and text, the one selected in the list
// (ZuVariables::getSelectedNarrowcastIndex) among the library's current
// messages. Reached from ZuNarrowCasting through the segue "toNarrowcast".
//
//   ZuVariables::setSelectedNarrowcastIndexWithIndex(0);
//   list->performSegueWithIdentifierSender("toNarrowcast", {});
//
// A selected index outside the list shows nothing. Main thread only.

#include <memory>

#include "ui/ZuViewController.h"

class UIImageView;
class UILabel;
class UIScrollView;

class ZuNarrowCastingDetail : public ZuViewController {
 public:
  void viewDidLoad() override;

  const std::shared_ptr<UIScrollView>& messageScrollview() const { return messageScrollview_; }
  const std::shared_ptr<UIImageView>& messageIcon() const { return messageIcon_; }
  const std::shared_ptr<UILabel>& messageName() const { return messageName_; }
  const std::shared_ptr<UILabel>& messageDate() const { return messageDate_; }
  const std::shared_ptr<UILabel>& messageText() const { return messageText_; }

 private:
  // The scene's own layout, before a message moves it.
  void makeViews();

  std::shared_ptr<UIScrollView> messageScrollview_;
  std::shared_ptr<UIImageView> messageIcon_;
  std::shared_ptr<UILabel> messageName_;
  std::shared_ptr<UILabel> messageDate_;
  std::shared_ptr<UILabel> messageText_;
};
