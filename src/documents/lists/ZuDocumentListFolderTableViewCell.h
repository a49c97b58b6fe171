#pragma once
// ZuDocumentListFolderTableViewCell: the row of a folder in a folder list,
// 67 points high: the folder's name, its unread count as a badge and a
// disclosure arrow.
//
//   auto row = std::make_shared<ZuDocumentListFolderTableViewCell>();
//   row->setFolderInfo(info);       // name now, badge on the next loop pass
//   tableView.rowHeight = ZuDocumentListFolderTableViewCell::defaultHeight();

#include <cstdint>
#include <memory>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

class ZuFolderInfo;

class ZuDocumentListFolderTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ZuDocumentListFolderTableViewCell";

  ZuDocumentListFolderTableViewCell();

  static CGFloat defaultHeight() { return 67; }

  // The folder's name, and its documents not yet read as the badge.
  void setFolderInfo(const ZuFolderInfo& folderInfo);
  // Rebuilds the badge on the main loop, so that any thread may call it; a
  // count of 0 or less leaves the holder empty and 0 wide.
  void updateBadgeWithUnreadCount(std::int32_t unreadCount);

  const std::shared_ptr<UILabel>& folderNameLabel() const { return folderNameLabel_; }
  const std::shared_ptr<UIView>& badgeBackgroundView() const { return badgeBackgroundView_; }
  const std::shared_ptr<UIImageView>& arrowIconImageView() const { return arrowIconImageView_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> folderNameLabel_;
  std::shared_ptr<UIView> badgeBackgroundView_;
  std::shared_ptr<UIImageView> arrowIconImageView_;
  CGFloat badgeWidth_ = 0;
};
