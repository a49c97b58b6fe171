#pragma once
// ZuDocumentButtonUnit: a button element on a document page, in one of its
// three looks: a flat list row 44 high ("ViewMode" 1), an image ("2" or
// "3"), or a coloured button with its title and an optional icon, at least
// 44 high unless its background is clear. The look lies inside a custom
// control as large as the look; the screen gives the control its action.
//
//   auto unit = std::make_shared<ZuDocumentButtonUnit>(*element, settings, page->width(), false);
//   unit->control()->addTargetActionForControlEvents(receiver, &Receiver::buttonTapped, UIControlEventTouchUpInside);
//
// A flat row on a record's form can show the completion state of the topic
// it leads to, as an icon before its arrow:
//
//   unit->setFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndexObtainState(
//       records, folderDocumentId, recordId, 2, obtainState);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/screen/ZuDocumentCompletionStateHeader.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"

class UIButton;
class UIImageView;
class UILabel;
class ZuDocumentElement;
class ZuFolderDocumentObjectManager;

class ZuDocumentButtonUnit : public ZuDocumentTopicSubview {
 public:
  // For a page `width` wide; without inset on a tablet page with a
  // background image.
  ZuDocumentButtonUnit(const ZuDocumentElement& element, ZuDocumentButtonSettings settings, CGFloat width,
                       bool withoutInset);

  const std::shared_ptr<UIButton>& control() const { return control_; }
  const ZuDocumentButtonSettings& settings() const { return settings_; }

  // Flat rows only: the record whose completion state the row shows, for
  // the topic it leads to (an index among the visible topics; -1 the whole
  // document). Then refreshCompletionState. An empty id or no manager shows
  // nothing.
  void setFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndexObtainState(
      std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager, std::string folderDocumentId,
      std::string folderDocumentObjectId, std::int32_t visibleTopicIndex,
      ZuDocumentCompletionStateHeader::ObtainCompletionState obtainState);
  // Stores the record id, then refreshCompletionState.
  void updateFolderDocumentObjectId(std::string folderDocumentObjectId);
  // A flat row with a manager, both ids and a topic other than the first
  // shows the stored state at once (none while never obtained) and the
  // state of a fresh computation when it arrives.
  void refreshCompletionState() override;
  const std::string& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  std::int32_t visibleTopicIndex() const { return visibleTopicIndex_; }
  // The state icon before the arrow, or none.
  const std::shared_ptr<UIImageView>& completionStateIcon() const { return completionStateIcon_; }

 private:
  // Each builds the look into a container and answers its height.
  CGFloat buildFlatRow(UIView& container, CGFloat width);
  CGFloat buildImage(UIView& container, CGFloat width) const;
  CGFloat buildStandard(UIView& container, CGFloat width, bool withoutInset, std::int32_t location) const;

  // Puts the icon of the state (none for a state without one) before the
  // arrow; the title gives way.
  void showCompletionState(std::int32_t completionState);

  ZuDocumentButtonSettings settings_;
  std::shared_ptr<UIButton> control_;
  // A flat row's views.
  std::shared_ptr<UIView> flatRow_;
  std::shared_ptr<UILabel> flatRowTitle_;
  std::shared_ptr<UIImageView> flatRowArrow_;
  std::shared_ptr<UIImageView> completionStateIcon_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::string folderDocumentId_;
  std::string folderDocumentObjectId_;
  std::int32_t visibleTopicIndex_ = -1;
  ZuDocumentCompletionStateHeader::ObtainCompletionState obtainState_;
};
