#pragma once
// ZuReusableTableViewCell: a row that a table hands out again for other
// records while answers for what it showed may still be coming (a last
// message, a picture, an unread count). Each fill of the row is counted; an
// answer asked for by an earlier fill finds no row and is dropped.
//
//   row->startFill();
//   auto current = row->currentFill<KemCalvioChatOverviewTableViewCell>();
//   threads->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(id, [current](std::int32_t count) {
//     if (auto shown = current()) shown->updateBadgeWithUnreadCount(count);
//   });
//
// Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/uikit/UITableViewCell.h"

class ZuReusableTableViewCell : public UITableViewCell {
 public:
  using UITableViewCell::UITableViewCell;

  // The row shows something else from now on: the answers asked for before
  // no longer land.
  void startFill() { ++fill_; }

  // The row, held weakly, while the fill in progress now is its last one;
  // empty once the row was filled again or has gone.
  template <class Row = ZuReusableTableViewCell>
  std::function<std::shared_ptr<Row>()> currentFill() {
    static_assert(std::is_base_of_v<ZuReusableTableViewCell, Row>);
    std::weak_ptr<Row> weak = std::static_pointer_cast<Row>(shared_from_this());
    return [weak, fill = fill_] {
      auto row = weak.lock();
      return row && static_cast<const ZuReusableTableViewCell&>(*row).fill_ == fill ? row : nullptr;
    };
  }

 private:
  std::uint64_t fill_ = 0;
};
