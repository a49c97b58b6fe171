#pragma once
// ZuDocumentScreenCompletionStates: the completion states the document
// screen shows. A document type of completion mode 2 shows a record's
// completion state in a header over each shown page that holds an input;
// flat rows show the state of the topic they lead to whenever the mode is
// not 0. The states are computed for the shown record and the current
// answers.
//
//   auto& states = screen->completionStates();
//   states.addHeaderCompletionStateView(header);   // by the visibility pass
//   states.refreshHeaderCompletionStateViews();     // after an answer changed
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <cstdint>
#include <memory>
#include <vector>

#include "documents/screen/ZuDocumentCompletionStateHeader.h"

class ZuDocumentDefaultViewer;
class ZuDocumentTopicSubview;

class ZuDocumentScreenCompletionStates : public std::enable_shared_from_this<ZuDocumentScreenCompletionStates> {
 public:
  using Units = std::vector<std::shared_ptr<ZuDocumentTopicSubview>>;

  // Does not take ownership of the screen.
  explicit ZuDocumentScreenCompletionStates(ZuDocumentDefaultViewer& screen);

  // Recomputes the headers' states after an answer changed.
  void refreshHeaderCompletionStateViews();
  // The state of the visible topic (-1: the whole document) for the shown
  // record and the current answers, stored for the next lookup;
  // ZuCompletionState::kNeverObtained without a record or a record manager.
  std::int32_t obtainCompletionStateWithVisibleTopicIndex(std::int32_t visibleTopicIndex);
  // Answers a computation of the screen's completion states later on the
  // main loop, while the screen lives.
  ZuDocumentCompletionStateHeader::ObtainCompletionState completionStateComputation() const;
  // Hands the shown record's id to every flat row.
  void updateFlatCompletionStateButtons();
  // The headers of the last visibility pass, in page order.
  const Units& headerCompletionStateViews() const { return headerCompletionStateViews_; }
  void addHeaderCompletionStateView(std::shared_ptr<ZuDocumentTopicSubview> header);
  void removeHeaderCompletionStateViews() { headerCompletionStateViews_.clear(); }

 private:
  ZuDocumentDefaultViewer* screen_;
  // Made by the last visibility pass, one per page that shows one.
  Units headerCompletionStateViews_;
};
