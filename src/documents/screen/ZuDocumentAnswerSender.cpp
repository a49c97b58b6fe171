/*
 * Takes a form's answers from the send button to the closed screen: outstanding answers are
 * written to the store, the form is checked, the submission gets the answers, and its outcome
 * decides what is shown and whether the screen closes. The later steps start in callbacks, which
 * find the screen again through a weak pointer and go on through its sender. The sender itself
 * holds a plain pointer to the screen and reaches the store, submission, record editor and host
 * through it. Beside this path it can queue answers without the form check, close the viewer and
 * ask what to do with unsaved answers.
 */
#include "documents/screen/ZuDocumentAnswerSender.h"

#include <array>
#include <memory>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputValidation.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentScreenHost.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuDropdownNotification.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

void showOutboxFailed() {
  ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("DVInputDocumentOutboxFailed"));
}

// The screen again from a callback, while it lives.
std::shared_ptr<ZuDocumentDefaultViewer> screenOf(const std::weak_ptr<UIView>& weak) {
  // The static cast holds because the weak pointers passed in this file are taken from a sender's
  // screen_.
  return std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
}

}  // namespace

// The pointer is not owning, so the screen must outlive its sender.
ZuDocumentAnswerSender::ZuDocumentAnswerSender(ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

// The disabled button keeps a second press from starting another send. Button and loading view may
// each be missing, and the other is still updated.
void ZuDocumentAnswerSender::setSendingState(bool sending) {
  const auto& sendButton = screen_->inputSendButton();
  if (sendButton) sendButton->setEnabled(!sending);
  const auto& loadingView = screen_->loadingView();
  if (!loadingView) return;
  if (sending) {
    loadingView->show();
  } else {
    loadingView->hide();
  }
}

void ZuDocumentAnswerSender::sendInputAnswersWithOnFinished(std::function<void()> onFinished) {
  setSendingState(true);
  // Makes the field being edited give up its focus before the store is asked to write its answers.
  screen_->endEditing(true);
  const auto& answerStore = screen_->answerStore();
  // Without a store there is nothing to send; the screen becomes usable again and the caller is
  // still told that the step has ended.
  if (!answerStore) {
    setSendingState(false);
    if (onFinished) onFinished();
    return;
  }
  // The screen, and with it the sender, may be gone when the store is done.
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  // Only what every queued edit has written is checked and sent; the
  // answers the disk refused are written again first.
  answerStore->writeUnstoredAnswersWithOnFinishedSaving([weak, onFinished = std::move(onFinished)] {
    // If the screen is gone, the chain stops here and onFinished is not called.
    if (auto screen = screenOf(weak)) screen->sender().sendValidInputAnswersWithOnFinished(onFinished);
  });
}

// Runs after the store's write. Refused writes, a missing store or an invalid form end the send
// here, with the button enabled again and onFinished called.
void ZuDocumentAnswerSender::sendValidInputAnswersWithOnFinished(const std::function<void()>& onFinished) {
  const auto& answerStore = screen_->answerStore();
  const auto& submission = screen_->submission();
  if (answerStore && answerStore->hasUnstoredAnswers()) {
    // What the disk holds lacks an answer the person gave: neither checked
    // (the check would show the stored value) nor sent; the form stays.
    ZuSupportFunctions::showAlertWithTitleAndText(
        "", ZuVapraSettings::localizedString(submission->documentPostType() == 1 ? "DVInputDocumentDirectSendFailed"
                                                                               : "DVInputDocumentOutboxFailed"));
    setSendingState(false);
    if (onFinished) onFinished();
    return;
  }
  if (!answerStore || !screen_->validation().hasValidInputAnswers()) {
    setSendingState(false);
    if (onFinished) onFinished();
    return;
  }
  const auto& style = screen_->documentViewerStyle();
  // Read after the check and copied into the callback below, so the outcome is handled with the
  // same answers that were submitted.
  const Answers answers = answerStore->getAnswersToSendWithInsertProperties(screen_->insertProperties());
  // Happens before the submission starts, so these values are updated even if sending fails
  // afterwards.
  submission->updateUserDefaultsDocumentWithAnswers(screen_->userDefaultsDocument(), answers);
  if (submission->documentPostType() != 1 && !style->postDocumentSuccessDescription().empty()) {
    ZuDropdownNotification::showDescriptionNotificationWithDescription(style->postDocumentSuccessDescription());
  }
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  // The callback captures by value because it may run after this method has returned, when its
  // locals are gone.
  submission->sendInputAnswersWithFolderDocumentObjectIdOnOutcome(
      answers, screen_->recordEditor().folderDocumentObjectId(),
      [weak, answers, onFinished](ZuDocumentFormSubmission::Outcome outcome,
                                  const std::optional<std::string>& folderDocumentObjectId) {
        if (auto screen = screenOf(weak)) {
          screen->sender().showSubmissionOutcomeWithAnswersFolderDocumentObjectIdOnFinished(
              outcome, answers, folderDocumentObjectId, onFinished);
        }
      });
}

// kNotPosted, kPosting, kNotQueued and kQueued run on to onFinished at the end; kPostFailed and
// kPosted return before it and leave the loading view as it is.
void ZuDocumentAnswerSender::showSubmissionOutcomeWithAnswersFolderDocumentObjectIdOnFinished(
    ZuDocumentFormSubmission::Outcome outcome, const Answers& answers,
    const std::optional<std::string>& folderDocumentObjectId, const std::function<void()>& onFinished) {
  using Outcome = ZuDocumentFormSubmission::Outcome;
  // Closing may free the screen's document and style: keep the screen, and
  // copy what the report after closing needs.
  const auto keep = screen_->shared_from_this();
  const auto onDidSend = screen_->documentViewerStyle()->onDidSendDocumentPropertyValues();
  const auto& loadingView = screen_->loadingView();
  switch (outcome) {
    case Outcome::kNotPosted:
    case Outcome::kPosting:
      // While kPosting the button stays disabled, since the post is still under way; kNotPosted
      // lets the person press again.
      if (outcome == Outcome::kNotPosted && screen_->inputSendButton()) screen_->inputSendButton()->setEnabled(true);
      if (loadingView) loadingView->hide();
      break;
    case Outcome::kNotQueued:
      showOutboxFailed();
      // The viewer is not closed, so the answers can be sent again from the same form.
      setSendingState(false);
      break;
    case Outcome::kQueued: {
      if (loadingView) loadingView->hide();
      // Both ids are copied before closing, because the document may be gone when onDidSend is
      // called after it.
      const auto folderDocumentId = screen_->document()->folderDocumentId();
      const auto recordId = screen_->recordEditor().folderDocumentObjectId();
      closeDocumentViewer();
      if (onDidSend) onDidSend(folderDocumentId, recordId);
      break;
    }
    case Outcome::kPostFailed:
      ZuSupportFunctions::showAlertWithTitleAndText(
          "", ZuVapraSettings::localizedString("DVInputDocumentDirectSendFailed"));
      // Allows another try; the form stays open with its answers.
      if (screen_->inputSendButton()) screen_->inputSendButton()->setEnabled(true);
      return;
    case Outcome::kPosted: {
      // Video and file answers leave with the outbox only; a direct post
      // sends what its answers carry as text.
      auto hostScreen = screen_->host();
      // The host takes over only if it answers both methods and says that it has a send of its
      // own. The historic document, the success message, onDidSend and closing are then skipped
      // here.
      if (auto custom = dynamic_cast<ZuDocumentScreenHost*>(hostScreen.get());
          custom && custom->respondsToHasCustomInputDocumentAnswersSend() &&
          custom->hasCustomInputDocumentAnswersSend() && custom->respondsToOnInputDocumentAnswersSend()) {
        custom->onInputDocumentAnswersSend();
        return;
      }
      // Uses the id that came with the outcome, not the record editor's, which the queued case
      // reports.
      screen_->submission()->storeHistoricDocumentWithStateFolderDocumentObjectIdAnswers(1, folderDocumentObjectId,
                                                                                        answers);
      ZuSupportFunctions::showAlertWithTitleAndText(
          "", ZuVapraSettings::localizedString("DVInputDocumentDirectSendSuccess"));
      // Called before closing, since it still reads the screen's document; the queued case closes
      // first and relies on its copies.
      if (onDidSend) onDidSend(screen_->document()->folderDocumentId(), folderDocumentObjectId);
      closeDocumentViewer();
      return;
    }
  }
  if (onFinished) onFinished();
}

// Does not check the form; that is up to the caller. True means the submission accepted the
// answers, false that the person has seen the failure message.
bool ZuDocumentAnswerSender::queueInputAnswers(const Answers& answers) {
  // Answers read from a store that lost a write would leave without it.
  const auto& answerStore = screen_->answerStore();
  // With unstored answers the submission is not called at all. Without a store there is no lost
  // write to look for, and the answers given are queued.
  if ((!answerStore || !answerStore->hasUnstoredAnswers()) &&
      screen_->submission()->queueInputAnswersWithFolderDocumentObjectId(
          answers, screen_->recordEditor().folderDocumentObjectId()))
    return true;
  // Nothing was queued: the answers stay where they are.
  showOutboxFailed();
  return false;
}

// Closes only once the answers are queued; after a failure the viewer stays open with them.
bool ZuDocumentAnswerSender::queueInputAnswersAndClose(const Answers& answers) {
  if (!queueInputAnswers(answers)) return false;
  if (screen_->loadingView()) screen_->loadingView()->hide();
  closeDocumentViewer();
  return true;
}

void ZuDocumentAnswerSender::setDocumentPostType(std::int32_t postType) {
  screen_->submission()->setDocumentPostType(postType);
}

std::int32_t ZuDocumentAnswerSender::documentPostType() const { return screen_->submission()->documentPostType(); }

// A stack of one holds just the root, which has nothing to go back to; a missing host or
// navigation controller counts the same.
bool ZuDocumentAnswerSender::viewControllerHasPreviousViewController() const {
  auto hostScreen = screen_->host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  return navigation && navigation->viewControllers().size() > 1;
}

// A host that handles closing itself goes first, then the navigation stack is popped. If neither
// is possible, the viewer stays and a log line is written.
void ZuDocumentAnswerSender::closeDocumentViewer() {
  auto hostScreen = screen_->host();
  if (auto custom = dynamic_cast<ZuDocumentScreenHost*>(hostScreen.get()); custom && custom->respondsToOnCloseDocument()) {
    custom->onCloseDocument();
    return;
  }
  if (viewControllerHasPreviousViewController()) {
    // The host and its navigation controller need no null check here, because the condition above
    // is true only when both exist.
    hostScreen->navigationController()->popViewControllerAnimated(true);
    return;
  }
  ZuSystemLog::write("[Document] No home screen to close the document to");
}

void ZuDocumentAnswerSender::closeDocumentViewerAfterSave() {
  // The back-button question is asked only if the record editor wants to close after saving, and
  // it can still keep the viewer open.
  if (screen_->recordEditor().closeDocumentAfterSave() && screen_->navigationShouldPopOnBackButton()) {
    closeDocumentViewer();
  }
}

void ZuDocumentAnswerSender::showUnsavedAnswersAlert() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("DVUnsavedAnswers"), UIAlertControllerStyle::Alert);
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  // The order is a contract with alertViewClickedButtonAtIndex, which takes 0 as cancel, 1 as save
  // and 2 as delete; moving a key changes what its button does.
  const std::array<const char*, 3> keys = {"Cancel", "DVSave", "DVDelete"};
  for (std::size_t index = 0; index < keys.size(); ++index) {
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
        ZuVapraSettings::localizedString(keys[index]), index == 0 ? UIAlertActionStyle::Cancel : UIAlertActionStyle::Default,
        [weak, index](UIAlertAction&) {
          if (auto screen = screenOf(weak)) {
            screen->sender().alertViewClickedButtonAtIndex(kUnsavedAnswersAlertTag, static_cast<std::int64_t>(index));
          }
        }));
  }
  // Its view is made with the buttons, so it is tagged once they are added.
  alert->view()->setTag(kUnsavedAnswersAlertTag);
  ZuSupportFunctions::presentAlert(alert);
}

void ZuDocumentAnswerSender::alertViewClickedButtonAtIndex(std::int64_t tag, std::int64_t buttonIndex) {
  // Cancel, or an alert with another tag, changes nothing and leaves the viewer open.
  if (tag != kUnsavedAnswersAlertTag || buttonIndex == 0) return;
  auto hostScreen = screen_->host();
  // Without a store neither saving nor deleting takes place, but the viewer is still popped below.
  if (const auto& answerStore = screen_->answerStore()) {
    if (buttonIndex == 1) {
      // Saving keeps a draft of the screen's answers under the current record's id; nothing is
      // sent.
      screen_->submission()->keepDraftWithFolderDocumentObjectIdAnswers(screen_->recordEditor().folderDocumentObjectId(),
                                                                       screen_->answers());
    } else if (buttonIndex == 2) {
      answerStore->removeAllAnswers();
    }
  }
  // Pops directly instead of through closeDocumentViewer, so a host's onCloseDocument is not
  // called on this path.
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  if (navigation) navigation->popViewControllerAnimated(true);
}
