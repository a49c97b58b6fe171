#pragma once
// ZuDocumentAnswerSender: sends the document screen's answers and closes
// the screen: once every queued edit is written (none refused by the disk:
// the form then stays, and the person is told) and every shown input is
// valid, through the outbox (the screen closes at once) or, with post
// type 1, straight to the server (the screen closes once the server took
// them; a failure keeps the answers and enables the send button again).
// It also asks what becomes of unsaved answers when a person leaves.
//
//   screen->sender().sendInputAnswersWithOnFinished([] { ... });
//   screen->sender().closeDocumentViewer();
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "documents/ZuDocumentFormSubmission.h"
#include "documents/ZuExpression.h"

class ZuDocumentDefaultViewer;

class ZuDocumentAnswerSender {
 public:
  using Answers = ZuExpression::Answers;

  static constexpr std::int64_t kUnsavedAnswersAlertTag = 1000;

  // Does not take ownership of the screen.
  explicit ZuDocumentAnswerSender(ZuDocumentDefaultViewer& screen);

  void sendInputAnswers() { sendInputAnswersWithOnFinished(nullptr); }
  // Waits until every queued edit is written, checks every shown input and
  // sends. The completion runs once the answers are handed on, or after a
  // failed check.
  void sendInputAnswersWithOnFinished(std::function<void()> onFinished);
  // Queues the answers in the outbox through the submission; NO (with an
  // alert) when nothing was queued, as while an answer the disk refused is
  // only on the screen.
  bool queueInputAnswers(const Answers& answers);
  // As queueInputAnswers, and closes once they are queued.
  bool queueInputAnswersAndClose(const Answers& answers);
  // 1 posts the answers at once, other values through the outbox.
  void setDocumentPostType(std::int32_t postType);
  std::int32_t documentPostType() const;

  // The host's own close when it offers one, else a pop, else nothing but a
  // line in the device log (there is no home screen to go to).
  void closeDocumentViewer();
  void closeDocumentViewerAfterSave();
  // The host's own close, else closeDocumentViewer.
  void onCloseDocument() { closeDocumentViewer(); }
  bool viewControllerHasPreviousViewController() const;

  // Asks whether to keep the changed answers as a draft, delete them or stay.
  void showUnsavedAnswersAlert();
  // The answer to one of the screen's alerts: its tag and the button's
  // index (0 is the cancel button).
  void alertViewClickedButtonAtIndex(std::int64_t tag, std::int64_t buttonIndex);

 private:
  // The checked half of a send, once the answer store has written every edit.
  void sendValidInputAnswersWithOnFinished(const std::function<void()>& onFinished);
  // Shows what the submission did, and closes on a send that is done.
  void showSubmissionOutcomeWithAnswersFolderDocumentObjectIdOnFinished(
      ZuDocumentFormSubmission::Outcome outcome, const Answers& answers,
      const std::optional<std::string>& folderDocumentObjectId, const std::function<void()>& onFinished);
  void setSendingState(bool sending);

  ZuDocumentDefaultViewer* screen_;
};
