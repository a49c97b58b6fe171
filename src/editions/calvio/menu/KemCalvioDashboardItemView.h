#pragma once
// KemCalvioDashboardItemView: a tile of the Calvio dashboard menu: the
// common grid tile in the Calvio menu-button colours, which counts the
// unread items of its kind of tile for its badge (vacancies, the rule
// lists of gatherings and messages, the consultants' reactions).
//
//   auto tile = KemCalvioDashboardItemView::initWithFrameDashboardItemOnSelected(CGRectZero, item, open);
//   tile->updateUnreadCount();   // again, each time the menu is shown
//
// A tile counts only when its item shows the unread indicator; a count
// arriving after the tile is gone is dropped. Main loop only.

#include <memory>

#include "navigation/KemDashboardItemView.h"

class KemCalvioDashboardItemView : public KemDashboardItemView {
 public:
  KemCalvioDashboardItemView(Passkey, CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected);
  static std::shared_ptr<KemCalvioDashboardItemView> initWithFrameDashboardItemOnSelected(
      CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected);

  // Asks the tile's count by its type: 0 the vacancies folder's unread
  // documents, 1, 2, 5, 6 the unread records of their rule, 13 and 14 the
  // unread items of the consultants' reactions; others keep the badge.
  void updateUnreadCount() override;

 protected:
  std::shared_ptr<UIColor> cardColor() const override;
  std::shared_ptr<UIColor> foregroundColor() const override;
};
