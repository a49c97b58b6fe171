/*
 * Wraps an element's view together with the facts the stacking asks about: its kind, its rules,
 * the least y it may take and the room after it. The factory functions fill these for the
 * different sorts of unit, with kNoInput where there is no element or input. A flat button also
 * holds a record, a topic and a button line, and draws the record's completion state there twice:
 * first from the stored state, then from a fresh computation. That source must be set before
 * refreshCompletionState is called, as a refresh without it does nothing.
 */
#include "documents/screen/ZuDocumentTopicSubview.h"

#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/screen/ZuDocumentButtonLine.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIImageView.h"
#include "records/ZuCompletionState.h"
#include "records/ZuFolderDocumentObjectManager.h"

namespace {

constexpr CGFloat kStateIconSize = 27;
constexpr CGFloat kButtonLineSpacing = 4;

// None for the states that show no icon.
const char* flatButtonIconOfState(std::int32_t state) {
  // A record that lacks optional input alone gets the same icon as a complete one. A state added
  // later falls to the default and shows no icon until it is listed here.
  switch (state) {
    case ZuCompletionState::kComplete:
    case ZuCompletionState::kMissingOptional:
      return "IconDocumentCompletionModeCompleted";
    case ZuCompletionState::kMissingMandatory:
      return "IconDocumentCompletionModeMissingMandatory";
    case ZuCompletionState::kMissingRequired:
      return "IconDocumentCompletionModeMissingRequired";
    default:
      return nullptr;
  }
}

}  // namespace

ZuDocumentTopicSubview::ZuDocumentTopicSubview(CGRect frame, std::int32_t elementType, std::int32_t propertyType,
                                               std::string inputPropertyCode, std::string insertPropertyValue,
                                               bool isCustomView, Expressions visibilityExpressions)
    : UIView(frame),
      elementType_(elementType),
      propertyType_(propertyType),
      inputPropertyCode_(std::move(inputPropertyCode)),
      insertPropertyValue_(std::move(insertPropertyValue)),
      isCustomView_(isCustomView),
      visibilityExpressions_(std::move(visibilityExpressions)) {}

std::shared_ptr<ZuDocumentTopicSubview> ZuDocumentTopicSubview::subviewWithFrameElementType(CGRect frame,
                                                                                          std::int32_t elementType) {
  return std::make_shared<ZuDocumentTopicSubview>(frame, elementType, kNoInput, "", "", false, Expressions{});
}

std::shared_ptr<ZuDocumentTopicSubview>
ZuDocumentTopicSubview::subviewWithFrameElementTypePropertyTypeInputPropertyCodeVisibilityExpressions(
    CGRect frame, std::int32_t elementType, std::int32_t propertyType, std::string inputPropertyCode,
    Expressions visibilityExpressions) {
  return std::make_shared<ZuDocumentTopicSubview>(frame, elementType, propertyType, std::move(inputPropertyCode), "",
                                                  false, std::move(visibilityExpressions));
}

std::shared_ptr<ZuDocumentTopicSubview> ZuDocumentTopicSubview::customSubviewWithFrame(CGRect frame) {
  // With no element type of its own, the unit takes the defaults of the stacking: it may stand at
  // y 0 and leaves no room after it.
  return std::make_shared<ZuDocumentTopicSubview>(frame, kNoInput, kNoInput, "", "", true, Expressions{});
}

std::shared_ptr<ZuDocumentTopicSubview>
ZuDocumentTopicSubview::insertPropertySubviewWithFrameInsertPropertyValueVisibilityExpressions(
    CGRect frame, std::string insertPropertyValue, Expressions visibilityExpressions) {
  // The text goes into the insert value and the input code stays empty, so the unit does not pass
  // for an input.
  return std::make_shared<ZuDocumentTopicSubview>(frame, ZuDocumentElementKind::kInsertProperty, kNoInput, "",
                                                  std::move(insertPropertyValue), false,
                                                  std::move(visibilityExpressions));
}

std::shared_ptr<ZuDocumentTopicSubview> ZuDocumentTopicSubview::
    completionStateFlatButtonSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndexButtonLine(
        CGRect frame, Expressions visibilityExpressions,
        std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager, std::string folderDocumentId,
        std::string folderDocumentObjectId, std::int32_t visibleTopicIndex,
        std::shared_ptr<ZuDocumentButtonLine> buttonLine, ObtainCompletionState obtainStateWithInsertProperties) {
  auto subview = std::make_shared<ZuDocumentTopicSubview>(frame, ZuDocumentElementKind::kButton, kNoInput, "", "",
                                                          false, std::move(visibilityExpressions));
  // The order matters: refreshCompletionState looks at the flat flag first, then needs the source
  // and the line, and returns without drawing if one is not yet set. It also calls
  // shared_from_this, which works only now that a shared_ptr owns the unit, so none of this can
  // move into the constructor.
  subview->setIsFlatButton(true);
  subview->setCompletionStateSource(std::move(folderDocumentObjectManager), std::move(folderDocumentId),
                                    std::move(folderDocumentObjectId), visibleTopicIndex,
                                    std::move(obtainStateWithInsertProperties));
  subview->buttonLine_ = std::move(buttonLine);
  subview->refreshCompletionState();
  return subview;
}

void ZuDocumentTopicSubview::setCompletionStateSource(
    std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager, std::string folderDocumentId,
    std::string folderDocumentObjectId, std::int32_t visibleTopicIndex, ObtainCompletionState obtainState) {
  // Only stores the source; nothing is drawn until the caller refreshes.
  folderDocumentObjectManager_ = std::move(folderDocumentObjectManager);
  folderDocumentId_ = std::move(folderDocumentId);
  folderDocumentObjectId_ = std::move(folderDocumentObjectId);
  visibleTopicIndex_ = visibleTopicIndex;
  obtainState_ = std::move(obtainState);
}

void ZuDocumentTopicSubview::refreshCompletionState() {
  // Units that are not flat buttons have nothing to redraw here; a subclass that shows a state in
  // another way overrides this.
  if (isFlatButton_) refreshCompletionStateFlatButton();
}

void ZuDocumentTopicSubview::updateFolderDocumentObjectId(std::string folderDocumentObjectId) {
  // The id must be stored before the refresh, which uses it to look up the stored state.
  folderDocumentObjectId_ = std::move(folderDocumentObjectId);
  refreshCompletionState();
}

void ZuDocumentTopicSubview::refreshCompletionStateFlatButton() {
  // The first topic is where the person starts: it shows no state.
  if (!folderDocumentObjectManager_ || !obtainState_ || folderDocumentId_.empty() || folderDocumentObjectId_.empty() ||
      visibleTopicIndex_ == 0 || !buttonLine_) {
    return;
  }
  const std::int32_t stored =
      folderDocumentObjectManager_
          ->getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndex(
              folderDocumentId_, folderDocumentObjectId_, visibleTopicIndex_);
  // With no state stored yet, the line is left as it is until the computation answers.
  if (stored != ZuCompletionState::kNeverObtained) showCompletionStateOnButtonLine(stored, false);
  // The answer may come after the button left the screen; it still draws there.
  obtainState_(visibleTopicIndex_, [self = shared_from_this()](std::int32_t state) {
    // The captured pointer keeps the unit alive until the answer comes. shared_from_this gives it
    // as the base type; the cast back is valid because the object was made as this class.
    std::static_pointer_cast<ZuDocumentTopicSubview>(self)->showCompletionStateOnButtonLine(state, true);
  });
}

void ZuDocumentTopicSubview::showCompletionStateOnButtonLine(std::int32_t completionState, bool arrowAlone) {
  if (!buttonLine_) return;
  const char* iconName = flatButtonIconOfState(completionState);
  buttonLine_->setItemSpacing(kButtonLineSpacing);
  // A stored state without an icon leaves the line untouched, apart from the spacing. A fresh one
  // goes on and sets the arrow alone, which clears an icon drawn from an outdated stored state:
  // stored complete shows icon and arrow, and a fresh state without an icon then leaves just the
  // arrow.
  if (!iconName && !arrowAlone) return;
  std::vector<std::shared_ptr<UIView>> items;
  if (iconName) {
    auto icon = std::make_shared<UIImageView>(CGRect{0, 0, kStateIconSize, kStateIconSize});
    icon->setImageNamed(iconName);
    items.push_back(std::move(icon));
  }
  // The list is built anew for each state, so the arrow has to be added every time, after the
  // icon.
  items.push_back(ZuDocumentButtonLine::arrowView());
  buttonLine_->setRightItems(std::move(items));
  buttonLine_->layoutLine();
}

CGFloat ZuDocumentTopicSubview::minimumOriginY() const {
  // Only a button that is neither flat nor an image is kept 8 from the top of its area; other
  // units may start at 0.
  const bool plainButton = elementType_ == ZuDocumentElementKind::kButton && !isFlatButton_ && !isImageButton_;
  return plainButton ? 8 : 0;
}

CGFloat ZuDocumentTopicSubview::spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const {
  // The result depends on the unit's own kind and, for inputs and flat buttons, on the one that
  // follows. Kinds not listed leave no room.
  switch (elementType_) {
    case ZuDocumentElementKind::kGraph:
      return firstOfArea ? 8 : 16;
    case ZuDocumentElementKind::kFileLink:
      return 8;
    case ZuDocumentElementKind::kInputProperty:
      // Property types outside 1 to 10, kNoInput among them, leave no room.
      if (propertyType_ < 1 || propertyType_ > 10) return 0;
      if (ZuDocumentIdiom::isTablet() && next && next->elementType() == ZuDocumentElementKind::kInputProperty &&
          next->labelPosition() == 1) {
        // On a tablet, an input followed by one with its label on the left overlaps it by one
        // point: if this unit ends at y 100, the next starts at 99. It is the next unit's label
        // position that decides, not this one's.
        return -1;
      }
      return 8;
    case ZuDocumentElementKind::kButton:
      // Two flat buttons in a row overlap by one point too; a flat button at the end of its area,
      // or before another kind of unit, leaves 0.
      return isFlatButton_ && next && next->isFlatButton() ? -1 : 0;
    default:
      return 0;
  }
}

void ZuDocumentTopicSubview::reset() {
  visibilityExpressions_.clear();
  inputPropertyCode_.clear();
  insertPropertyValue_.clear();
  // A copy of the list, because removing a child changes the list of subviews and would upset a
  // loop running over it.
  const auto children = subviews();
  for (const auto& child : children) child->removeFromSuperview();
}

std::string ZuDocumentTopicSubview::debugAttributes() const {
  // The leading space separates this from whatever is printed before it; an insert-property unit,
  // of type 9, adds element=9 ahead of the attributes of UIView.
  return " element=" + std::to_string(elementType_) + UIView::debugAttributes();
}
