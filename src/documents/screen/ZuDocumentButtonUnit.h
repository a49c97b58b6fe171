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
// it leads to, as an icon before its arrow, through the flat button's
// wrapper made for its line:
//
//   unit->setCompletionStateFlatButtonSubview(ZuDocumentTopicSubview::
//       completionStateFlatButtonSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndexButtonLine(
//           unit->bounds(), {}, records, folderDocumentId, recordId, 2, unit->buttonLine(), obtainState));
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"

class UIButton;
class ZuDocumentButtonLine;
class ZuDocumentElement;

class ZuDocumentButtonUnit : public ZuDocumentTopicSubview {
 public:
  // For a page `width` wide; without inset on a tablet page with a
  // background image.
  ZuDocumentButtonUnit(const ZuDocumentElement& element, ZuDocumentButtonSettings settings, CGFloat width,
                       bool withoutInset);

  const std::shared_ptr<UIButton>& control() const { return control_; }
  const ZuDocumentButtonSettings& settings() const { return settings_; }

  // A flat row's line, none for the other looks.
  const std::shared_ptr<ZuDocumentButtonLine>& buttonLine() const { return buttonLine_; }
  // Flat rows only: the wrapper that shows the completion state on the
  // row's line; the line moves into it.
  void setCompletionStateFlatButtonSubview(std::shared_ptr<ZuDocumentTopicSubview> subview);
  const std::shared_ptr<ZuDocumentTopicSubview>& completionStateFlatButtonSubview() const {
    return completionStateFlatButtonSubview_;
  }
  // Both go to the wrapper.
  void updateFolderDocumentObjectId(std::string folderDocumentObjectId) override;
  void refreshCompletionState() override;

 private:
  // Each builds the look into a container and answers its height.
  CGFloat buildFlatRow(UIView& container, CGFloat width);
  CGFloat buildImage(UIView& container, CGFloat width) const;
  CGFloat buildStandard(UIView& container, CGFloat width, bool withoutInset, std::int32_t location) const;

  ZuDocumentButtonSettings settings_;
  std::shared_ptr<UIButton> control_;
  std::shared_ptr<ZuDocumentButtonLine> buttonLine_;
  std::shared_ptr<ZuDocumentTopicSubview> completionStateFlatButtonSubview_;
};
