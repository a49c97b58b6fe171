#pragma once
// ZuDocumentCompletionStateHeader: the coloured band of 52 points at the top
// of a topic that tells how far the shown record's answers are complete. It
// draws the state the record manager stored last at once, then the state of
// a fresh computation when that arrives. The renderer owns the computation
// (it knows which topics are visible) and hands it in as `obtainState`.
//
//   auto header =
//   ZuDocumentCompletionStateHeader::completionStateSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
//       {0, y, width, 0}, expressions, manager, folderDocumentId, recordId, topicIndex, obtainState);
//   header->refreshCompletionState();   // after an answer changed
//
// Main thread only; `obtainState` answers on the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/screen/ZuDocumentTopicSubview.h"

class ZuFolderDocumentObjectManager;

class ZuDocumentCompletionStateHeader : public ZuDocumentTopicSubview {
 public:
  static constexpr CGFloat kHeight = 52;

  ZuDocumentCompletionStateHeader(CGRect frame, Expressions visibilityExpressions,
                                  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager,
                                  std::string folderDocumentId, std::string folderDocumentObjectId,
                                  std::int32_t visibleTopicIndex, ObtainCompletionState obtainState);

  // A blank zero-sized unit without a manager, a computation, either id or
  // with a negative topic index; otherwise a band of kHeight at the frame's
  // x, y and width. The insert properties come with the computation.
  static std::shared_ptr<ZuDocumentTopicSubview>
  completionStateSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
      CGRect frame, Expressions visibilityExpressions,
      std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager, std::string folderDocumentId,
      std::string folderDocumentObjectId, std::int32_t visibleTopicIndex, ObtainCompletionState obtainState);

  // Draws the state in place of the earlier drawing; a state without a
  // band of its own draws nothing, so the earlier drawing stays.
  void setCompletionStateWithFrame(CGRect frame, std::int32_t completionState);
  // Asks for a fresh computation and draws its answer with the current frame.
  void refreshCompletionState() override;
};
