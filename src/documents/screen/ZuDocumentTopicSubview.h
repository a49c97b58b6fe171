#pragma once
// ZuDocumentTopicSubview: the layout unit of the document screen. The screen
// wraps the view it builds for each element of a topic in one unit; the unit
// carries what the screen needs to decide whether the element is shown and
// how far it stands from its neighbours (element type, input kind, label
// position, display mode, visibility rules and location). The screen stacks
// the shown units of a page itself, with the room each unit asks for: the
// unit class of an element kind (ZuDocumentElementUnit) answers for its
// kind, this class by its element type for the kinds without a class yet.
//
//   auto unit = ZuDocumentTopicSubview::subviewWithFrameElementTypePropertyTypeInputPropertyCodeVisibilityExpressions(
//       {0, 0, width, height}, 1, ZuDocumentTopicSubview::kNoInput, "", element->visibilityExpressions());
//   unit->setDocumentElementLocation(element->documentElementLocation());
//   unit->addSubview(textView);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"

class ZuDocumentButtonLine;
class ZuDocumentVisibilityExpression;
class ZuFolderDocumentObjectManager;

class ZuDocumentTopicSubview : public UIView {
 public:
  using Expressions = std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>;
  using OnObtainedCompletionState = std::function<void(std::int32_t state)>;
  // The screen's computation of a record's completion state for a topic
  // (-1: the whole document) with the screen's insert properties as it
  // runs; it stores the state for the next lookup and answers later.
  using ObtainCompletionState = std::function<void(std::int32_t visibleTopicIndex, OnObtainedCompletionState)>;

  // Element and property type of units that wrap no element or no input.
  static constexpr std::int32_t kNoInput = 99999;
  // The display mode that hides a unit whatever its rules say.
  static constexpr std::int32_t kHidden = 2;

  ZuDocumentTopicSubview(CGRect frame, std::int32_t elementType, std::int32_t propertyType,
                         std::string inputPropertyCode, std::string insertPropertyValue, bool isCustomView,
                         Expressions visibilityExpressions);

  // No input, no rules.
  static std::shared_ptr<ZuDocumentTopicSubview> subviewWithFrameElementType(CGRect frame, std::int32_t elementType);
  static std::shared_ptr<ZuDocumentTopicSubview> subviewWithFrameElementTypePropertyTypeInputPropertyCodeVisibilityExpressions(
      CGRect frame, std::int32_t elementType, std::int32_t propertyType, std::string inputPropertyCode,
      Expressions visibilityExpressions);
  // A unit of the screen's own making (links table, buttons row): always shown.
  static std::shared_ptr<ZuDocumentTopicSubview> customSubviewWithFrame(CGRect frame);
  // The place of an insert-property element (element type 9): each
  // visibility pass puts the text of its codes' current values there.
  static std::shared_ptr<ZuDocumentTopicSubview> insertPropertySubviewWithFrameInsertPropertyValueVisibilityExpressions(
      CGRect frame, std::string insertPropertyValue, Expressions visibilityExpressions);

  // A flat button's wrapper (element type 20): shows on `buttonLine` the
  // state of the record for the topic the button leads to (an index among
  // the visible topics; -1 the whole document), at once from the stored
  // state and again when `obtainStateWithInsertProperties` answers; the
  // insert properties come with that computation, which reads them as it
  // runs. No manager, no ids, topic 0 or no line: it shows nothing.
  static std::shared_ptr<ZuDocumentTopicSubview>
  completionStateFlatButtonSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndexButtonLine(
      CGRect frame, Expressions visibilityExpressions,
      std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager, std::string folderDocumentId,
      std::string folderDocumentObjectId, std::int32_t visibleTopicIndex,
      std::shared_ptr<ZuDocumentButtonLine> buttonLine, ObtainCompletionState obtainStateWithInsertProperties);

  std::int32_t elementType() const { return elementType_; }
  std::int32_t propertyType() const { return propertyType_; }
  const std::string& inputPropertyCode() const { return inputPropertyCode_; }
  const std::string& insertPropertyValue() const { return insertPropertyValue_; }
  bool isCustomView() const { return isCustomView_; }
  const Expressions& visibilityExpressions() const { return visibilityExpressions_; }
  // 1: the input's label stands left of its editor.
  std::int32_t labelPosition() const { return labelPosition_; }
  void setLabelPosition(std::int32_t position) { labelPosition_ = position; }
  // 0 top area, 1 body, 2 footer; any other value is not shown.
  std::int32_t documentElementLocation() const { return documentElementLocation_; }
  void setDocumentElementLocation(std::int32_t location) { documentElementLocation_ = location; }
  std::int32_t displayMode() const { return displayMode_; }
  void setDisplayMode(std::int32_t mode) { displayMode_ = mode; }
  bool isFlatButton() const { return isFlatButton_; }
  void setIsFlatButton(bool flat) { isFlatButton_ = flat; }
  bool isImageButton() const { return isImageButton_; }
  void setIsImageButton(bool image) { isImageButton_ = image; }

  // The least y the stacking places the unit at within its area.
  virtual CGFloat minimumOriginY() const;
  // The room the stacking leaves after the unit, before `next` (none for
  // the last of its area); a negative room overlaps the next unit.
  virtual CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const;

  // Blocks, column groups and input lists hold other units.
  virtual bool isColumnView() const { return false; }

  // Drops the rules and removes every subview; the unit is not used afterwards.
  virtual void reset();
  // Completion-state headers and flat buttons show the shown record's state
  // afresh; nothing for other units.
  virtual void refreshCompletionState();
  // Stores the record id, then refreshCompletionState.
  virtual void updateFolderDocumentObjectId(std::string folderDocumentObjectId);
  const std::shared_ptr<ZuFolderDocumentObjectManager>& folderDocumentObjectManager() const {
    return folderDocumentObjectManager_;
  }
  const std::string& folderDocumentId() const { return folderDocumentId_; }
  const std::string& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  std::int32_t visibleTopicIndex() const { return visibleTopicIndex_; }
  const std::shared_ptr<ZuDocumentButtonLine>& buttonLine() const { return buttonLine_; }
  // Blanks the shown choice of the multi-select popup line of that code, in
  // this unit and the units it holds; the stored answer stays. Nothing for
  // other units.
  virtual void clearInputPropertyWithDocumentPropertyCode(const std::string& /*propertyCode*/) {}

  std::string debugAttributes() const override;

 protected:
  // The record and topic whose completion state the unit shows, and the
  // computation that obtains it afresh.
  void setCompletionStateSource(std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager,
                                std::string folderDocumentId, std::string folderDocumentObjectId,
                                std::int32_t visibleTopicIndex, ObtainCompletionState obtainState);
  const ObtainCompletionState& obtainCompletionState() const { return obtainState_; }

 private:
  void refreshCompletionStateFlatButton();
  // The state's icon before the arrow; the arrow alone for a state without
  // an icon when `arrowAlone`, else such a state changes nothing.
  void showCompletionStateOnButtonLine(std::int32_t completionState, bool arrowAlone);

  std::int32_t elementType_;
  std::int32_t propertyType_;
  std::string inputPropertyCode_;
  std::string insertPropertyValue_;
  bool isCustomView_;
  Expressions visibilityExpressions_;
  std::int32_t labelPosition_ = 0;
  std::int32_t documentElementLocation_ = 0;
  std::int32_t displayMode_ = 0;
  bool isFlatButton_ = false;
  bool isImageButton_ = false;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::string folderDocumentId_;
  std::string folderDocumentObjectId_;
  std::int32_t visibleTopicIndex_ = -1;
  std::shared_ptr<ZuDocumentButtonLine> buttonLine_;
  ObtainCompletionState obtainState_;
};
