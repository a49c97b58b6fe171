#pragma once
// ZuFolderDocumentObjectsTableViewSectionHeaderView: the header of one
// section of a sectioned record list: the section's title and, when the
// section asks for it and has rows, a badge with their number.
//
//   auto header = ZuFolderDocumentObjectsTableViewSectionHeaderView::sectionHeaderViewWithConfigItemItemCount(open, 12);
//
// Made anew each time the list asks, so it always shows the current count.

#include <cstdint>
#include <memory>

#include "platform/uikit/UIView.h"

class UILabel;
class ZuBadge;
class ZuFolderDocumentObjectsTableViewSectionsConfigItem;

class ZuFolderDocumentObjectsTableViewSectionHeaderView : public UIView {
 public:
  static constexpr CGFloat kInset = 15;

  ZuFolderDocumentObjectsTableViewSectionHeaderView(
      std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem> configItem, std::int64_t itemCount);
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionHeaderView> sectionHeaderViewWithConfigItemItemCount(
      std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem> configItem, std::int64_t itemCount);

  const std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem>& configItem() const { return configItem_; }
  std::int64_t itemCount() const { return itemCount_; }
  const std::shared_ptr<UILabel>& headerViewTitleLabel() const { return headerViewTitleLabel_; }
  // Empty without a badge.
  const std::shared_ptr<ZuBadge>& badge() const { return badge_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem> configItem_;
  std::int64_t itemCount_;
  std::shared_ptr<UILabel> headerViewTitleLabel_;
  std::shared_ptr<UIView> badgeView_;
  std::shared_ptr<ZuBadge> badge_;
};
