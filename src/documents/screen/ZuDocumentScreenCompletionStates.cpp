/*
 * Reads the record, answers and insert properties from the screen at each call, so a computed
 * state follows what the screen holds at that moment. Headers handed in by the visibility pass are
 * kept here and told to refresh, while flat buttons are fetched from the screen and given the
 * record's id. Computations handed out go through the main run loop and end in the same lookup as
 * a direct call.
 */
#include "documents/screen/ZuDocumentScreenCompletionStates.h"

#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentCompletionStateCalculator.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "platform/foundation/NSRunLoop.h"
#include "records/ZuCompletionState.h"

ZuDocumentScreenCompletionStates::ZuDocumentScreenCompletionStates(ZuDocumentDefaultViewer& screen)
    : screen_(&screen) {}

void ZuDocumentScreenCompletionStates::refreshHeaderCompletionStateViews() {
  const auto& document = screen_->document();
  if (!document || document->documentTypeCompletionMode() == 0) return;
  // Iterates over a copy, so a refresh that adds or clears headers cannot invalidate the loop, and
  // each header stays alive until it ends.
  const Units headers = headerCompletionStateViews_;
  for (const auto& header : headers) header->refreshCompletionState();
}

std::int32_t ZuDocumentScreenCompletionStates::obtainCompletionStateWithVisibleTopicIndex(
    std::int32_t visibleTopicIndex) {
  const auto& document = screen_->document();
  const auto& documentManager = screen_->documentManager();
  const auto& recordManager = screen_->folderDocumentObjectManager();
  auto& recordEditor = screen_->recordEditor();
  // Must come before the calculator call, which dereferences both managers and the record id.
  if (!document || !documentManager || !recordManager || !recordEditor.hasFolderDocumentObject()) {
    return ZuCompletionState::kNeverObtained;
  }
  return ZuDocumentCompletionStateCalculator::
      obtainCompletionStateForDocumentFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
          *documentManager, *recordManager, document, screen_->answerStore(), *recordEditor.folderDocumentObjectId(),
          screen_->insertProperties(), visibleTopicIndex);
}

ZuDocumentCompletionStateHeader::ObtainCompletionState
ZuDocumentScreenCompletionStates::completionStateComputation() const {
  // Made while the screen is still being built: the states, not the screen, are held.
  return [states = weak_from_this()](std::int32_t visibleTopicIndex,
                                     ZuDocumentCompletionStateHeader::OnObtainedCompletionState onObtained) {
    // Later, as the record manager answers: the edit that asked is written by then.
    NSRunLoop::mainRunLoop()->postTask([states, visibleTopicIndex, onObtained = std::move(onObtained)] {
      // A const method's weak_from_this gives a pointer to const, so the cast is needed to reach
      // the non-const lookup. If the states are gone by now, onObtained is never called.
      if (auto alive = std::const_pointer_cast<ZuDocumentScreenCompletionStates>(states.lock())) {
        onObtained(alive->obtainCompletionStateWithVisibleTopicIndex(visibleTopicIndex));
      }
    });
  };
}

void ZuDocumentScreenCompletionStates::updateFlatCompletionStateButtons() {
  const auto& document = screen_->document();
  if (!document || document->documentTypeCompletionMode() == 0) return;
  const auto buttons = screen_->flatCompletionStateButtons();
  // With no record shown the buttons are still updated, with the fallback text as id.
  for (const auto& button : buttons)
    button->updateFolderDocumentObjectId(screen_->recordEditor().folderDocumentObjectId().value_or(""));
}

void ZuDocumentScreenCompletionStates::addHeaderCompletionStateView(std::shared_ptr<ZuDocumentTopicSubview> header) {
  headerCompletionStateViews_.push_back(std::move(header));
}
