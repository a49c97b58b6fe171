/*
 * Turns a tap on a button that keeps answers into a write to the shown record, the creation of a
 * new one, or a plain send of the answers. The action number, the rule code, the viewer style and
 * the presence of a record pick the path, and the first branch that matches wins. Action 17 leaves
 * before that choice and runs its own sequence of wait, check and queue. The work itself is done
 * by the screen's record editor and sender, which take a callback that releases the button.
 */
#include "documents/screen/ZuDocumentRecordButtonAction.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputValidation.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "platform/uikit/UIButton.h"
#include "ui/ZuLoadingView.h"

namespace {

// 17: once every edit is written and the answers are valid, queues them
// under the button's rule and closes; otherwise the button is enabled again.
void waitForSavingAndQueueOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                               const std::shared_ptr<UIButton>& button,
                                                               const ZuDocumentButtonSettings& settings,
                                                               const std::function<void()>& onFinished) {
  // Takes the focus from the field being edited first, so that text committed on losing focus is
  // part of the saving awaited below.
  screen.endEditing(true);
  if (!screen.answerStore()) {
    button->setEnabled(true);
    return;
  }
  if (screen.loadingView()) screen.loadingView()->show();
  // The saving check may answer after the screen has gone, so the callback holds the screen
  // weakly, while the button and settings are copied because their references end with this call.
  std::weak_ptr<ZuDocumentDefaultViewer> weak =
      std::static_pointer_cast<ZuDocumentDefaultViewer>(screen.shared_from_this());
  screen.answerStore()->checkSavingStateWithOnFinishedSaving([weak, button, settings, onFinished] {
    auto self = weak.lock();
    if (!self) return;
    if (!self->answerStore() || !self->validation().hasValidInputAnswersWithValidationModeCheck()) {
      button->setEnabled(true);
      if (self->loadingView()) self->loadingView()->hide();
      return;
    }
    const auto answers = self->answerStore()->getAnswersToSendWithInsertProperties(self->insertProperties());
    self->submission()->updateUserDefaultsDocumentWithAnswers(self->userDefaultsDocument(), answers);
    // The record id and rule code go onto the document before the queueing call, which is handed
    // only the answers. A missing one is set as empty text, so nothing from an earlier tap
    // remains.
    self->document()->setFolderDocumentObjectId(self->recordEditor().folderDocumentObjectId().value_or(""));
    self->document()->setRuleCode(settings.ruleCode.value_or(""));
    if (!self->sender().queueInputAnswersAndClose(answers)) {
      button->setEnabled(true);
      if (self->loadingView()) self->loadingView()->hide();
      return;
    }
    button->setEnabled(true);
    if (onFinished) onFinished();
  });
}

}  // namespace

void ZuDocumentRecordButtonAction::performOnScreenWithButtonSettingsOnFinished(
    ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button, const ZuDocumentButtonSettings& settings,
    const std::function<void()>& onFinished) const {
  const std::int32_t action = settings.buttonAction;
  if (action == 17) {
    waitForSavingAndQueueOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
    return;
  }
  const auto finish = [button, onFinished] {
    if (button) button->setEnabled(true);
    if (onFinished) onFinished();
  };
  // Captures by reference because it runs only within this call. Action 11 is checked here as
  // well, so invalid answers never reach the editor, which checks again once the edits are stored.
  const auto create = [&] {
    if (action == 11 && !screen.validation().hasValidInputAnswersWithValidationModeCheck()) {
      if (button) button->setEnabled(true);
      return;
    }
    screen.recordEditor().createFolderDocumentObjectWithRuleCodeElementNameOnFinished(settings.ruleCode, settings.name,
                                                                                      finish);
  };
  const auto& recordId = screen.recordEditor().folderDocumentObjectId();
  const bool hasRecord = recordId && !recordId->empty();
  const auto& style = *screen.documentViewerStyle();
  // This test must stay first: with createObjectOnSave, actions 11 and 16 create a record even
  // when one is shown, while the branches below would write to the shown one.
  if ((action == 11 || action == 16) && style.createObjectOnSave()) {
    create();
  } else if (action == 12 && (hasRecord || style.isUserPropertySheet())) {
    screen.recordEditor().setFolderDocumentObjectPropertyValuesAndCloseDocumentWithRuleCodeOnFinished(settings.ruleCode,
                                                                                                      finish);
  } else if (action == 13 && hasRecord) {
    screen.recordEditor().setFolderDocumentObjectPropertyValuesAndGoToTopicRuleCodeOnFinished(
        screen.paging().getVisibleTopicIndexWithCount(settings.topicCount), settings.ruleCode, finish);
  } else if (hasRecord && action != 12 && action != 13) {
    screen.recordEditor().setFolderDocumentObjectPropertyValuesWithRuleCodeOnFinished(settings.ruleCode, finish);
  } else if (settings.ruleCode) {
    // Reached when no record can be written. Action 12 without a record or property sheet creates
    // one if the button has a rule code, and falls through to the send if it has none.
    create();
  } else {
    if (action == 13) screen.sender().setDocumentPostType(1);
    // A plain send by action 11 only releases its button.
    screen.sender().sendInputAnswersWithOnFinished([button, finish, action] {
      if (action == 11) {
        button->setEnabled(true);
      } else {
        finish();
      }
    });
  }
}
