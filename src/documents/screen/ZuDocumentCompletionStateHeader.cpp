/*
 * Shows how complete a record's answers are, as a coloured band with an icon and a text. The
 * factory makes the header, draws the state stored by the record manager and then asks for a fresh
 * one. Both results go through setCompletionStateWithFrame, which looks up colours, icon and text
 * for the state and replaces the earlier views. The manager, ids, topic index and computation are
 * held through the base class and read back by its accessors.
 */
#include "documents/screen/ZuDocumentCompletionStateHeader.h"

#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuCompletionState.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "settings/ZuVapraSettings.h"

namespace {

// The look of one band: the text is a localisation key, resolved at drawing time, and the colours
// are hex strings without a leading sign.
struct HeaderLook {
  const char* icon;
  const char* textKey;
  const char* bandColour;
  const char* lineColour;
};

// None for the states that draw no band.
const HeaderLook* headerLookOfState(std::int32_t state) {
  // The looks are static because the function returns pointers to them, which must outlive the
  // call.
  static const HeaderLook kCompleted{"IconDocumentTopicCompletionModeCompleted",
                                     "DVCompletionStateCompletedDescription", "a5e27c", "62c51f"};
  static const HeaderLook kMissingMandatory{"IconDocumentTopicCompletionModeMissingMandatory",
                                            "DVCompletionStateMissingMandatoryDescription", "fb7979", "e93f3f"};
  static const HeaderLook kMissingRequired{"IconDocumentTopicCompletionModeMissingRequired",
                                           "DVCompletionStateMissingRequiredDescription", "feb85e", "f69212"};
  switch (state) {
    case ZuCompletionState::kComplete:
    // Missing optional answers do not count against the record, so it looks the same as a complete
    // one.
    case ZuCompletionState::kMissingOptional:
      return &kCompleted;
    case ZuCompletionState::kMissingMandatory:
      return &kMissingMandatory;
    case ZuCompletionState::kMissingRequired:
      return &kMissingRequired;
    default:
      return nullptr;
  }
}

}  // namespace

ZuDocumentCompletionStateHeader::ZuDocumentCompletionStateHeader(
    CGRect frame, Expressions visibilityExpressions,
    std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager, std::string folderDocumentId,
    std::string folderDocumentObjectId, std::int32_t visibleTopicIndex, ObtainCompletionState obtainState)
    : ZuDocumentTopicSubview(frame, kNoInput, kNoInput, "", "", false, std::move(visibilityExpressions)) {
  setCompletionStateSource(std::move(folderDocumentObjectManager), std::move(folderDocumentId),
                           std::move(folderDocumentObjectId), visibleTopicIndex, std::move(obtainState));
}

std::shared_ptr<ZuDocumentTopicSubview> ZuDocumentCompletionStateHeader::
    completionStateSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
        CGRect frame, Expressions visibilityExpressions,
        std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager, std::string folderDocumentId,
        std::string folderDocumentObjectId, std::int32_t visibleTopicIndex, ObtainCompletionState obtainState) {
  if (visibleTopicIndex < 0 || folderDocumentId.empty() || folderDocumentObjectId.empty() ||
      !folderDocumentObjectManager || !obtainState) {
    // This is a plain base unit and not a header, so a caller may cast the result to the header
    // type only when all the inputs above were given.
    return std::make_shared<ZuDocumentTopicSubview>(CGRectZero, kNoInput, kNoInput, "", "", false,
                                                    std::move(visibilityExpressions));
  }
  // The height passed in is ignored: a frame of {10, 40, 300, 7} becomes {10, 40, 300, 52}.
  const CGRect band{frame.origin.x, frame.origin.y, frame.size.width, kHeight};
  auto header = std::make_shared<ZuDocumentCompletionStateHeader>(
      band, std::move(visibilityExpressions), std::move(folderDocumentObjectManager), std::move(folderDocumentId),
      std::move(folderDocumentObjectId), visibleTopicIndex, std::move(obtainState));
  // The ids and the manager were moved into the header above, so they must be read back from it;
  // the parameters are spent.
  header->setCompletionStateWithFrame(
      band, header->folderDocumentObjectManager()
                ->getCompletionStateForFolderDocumentWithFolderDocumentIdFolderDocumentObjectIdVisibleTopicIndex(
                    header->folderDocumentId(), header->folderDocumentObjectId(), header->visibleTopicIndex()));
  // Asking comes after the stored state is drawn, so that even an immediate answer ends up as the
  // last drawing. It cannot move into the constructor either, as shared_from_this needs an owning
  // shared_ptr.
  header->refreshCompletionState();
  return header;
}

void ZuDocumentCompletionStateHeader::setCompletionStateWithFrame(CGRect frame, std::int32_t completionState) {
  const HeaderLook* look = headerLookOfState(completionState);
  // Leaving before the removal below is what keeps the earlier drawing for such a state.
  if (!look) return;
  // The band is opaque: the drawing before it would only lie hidden beneath.
  const auto earlier = subviews();
  // The loop runs over a copy, since each removal changes the header's own list of subviews.
  for (const auto& view : earlier) view->removeFromSuperview();
  const CGFloat width = frame.size.width;
  auto band = std::make_shared<UIView>(CGRect{0, 0, width, frame.size.height});
  band->setBackgroundColor(UIColor::colorFromHex(look->bandColour));
  // The line fills the lowest 2 of the 52 points, from 50 to 52, and the label takes the 50 above
  // it.
  auto line = std::make_shared<UIView>(CGRect{0, 50, width, 2});
  line->setBackgroundColor(UIColor::colorFromHex(look->lineColour));
  auto icon = std::make_shared<UIImageView>(CGRect{11, 17, 22, 15});
  icon->setImageNamed(look->icon);
  // With a width of 300 the label is 255 wide and ends at 299, one point short of the edge.
  auto label = std::make_shared<UILabel>(CGRect{44, 0, width - 45, 50});
  label->setTextColor(UIColor::whiteColor());
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", ZuDocumentIdiom::tabletOr(17, 13)));
  label->setText(ZuVapraSettings::localizedString(look->textKey));
  // The opaque band goes in first, or it would cover the line, icon and label.
  addSubview(band);
  addSubview(line);
  addSubview(icon);
  addSubview(label);
}

void ZuDocumentCompletionStateHeader::refreshCompletionState() {
  // The ids are checked again here because a header can lose its record after it was made.
  if (folderDocumentId().empty() || folderDocumentObjectId().empty() || visibleTopicIndex() < 0) return;
  // The answer may come after the header left the screen; it still draws there.
  obtainCompletionState()(visibleTopicIndex(),
                          [self = std::static_pointer_cast<ZuDocumentCompletionStateHeader>(shared_from_this())](
                              std::int32_t state) { self->setCompletionStateWithFrame(self->frame(), state); });
}
