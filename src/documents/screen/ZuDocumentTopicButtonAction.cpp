/*
 * Carries out the buttons that move between a document's topics or close the viewer. The preparing
 * step runs on the settings first and can turn the button down, handing a step back to the paging;
 * the performing step then maps the action number to a call on the paging or the sender.
 */
#include "documents/screen/ZuDocumentTopicButtonAction.h"

#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/internal/ZuDocumentButtonEnding.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"

bool ZuDocumentTopicButtonAction::prepareButtonOnScreenWithSettings(ZuDocumentDefaultViewer& screen,
                                                                    const ZuDocumentButtonSettings& settings) const {
  // A step back is no button: the page's back button takes it.
  if (settings.buttonAction == 4 && settings.topicCount < 0) {
    screen.paging().setBackStepOfBuiltTopicWithCount(settings.topicCount);
    return false;
  }
  return true;
}

void ZuDocumentTopicButtonAction::performOnScreenWithButtonSettingsOnFinished(
    ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button, const ZuDocumentButtonSettings& settings,
    const std::function<void()>& onFinished) const {
  // The actions that change the topic release the button before they page; closing the viewer does
  // not. Each handled action then reaches finish, which gets onFinished.
  switch (settings.buttonAction) {
    case 0:
      ZuDocumentButtonEnding::release(button);
      // Mode 0 moves on without validation; every other mode asks for it.
      screen.paging().toNextTopicWithValidation(settings.validationMode != 0);
      break;
    case 1:
      ZuDocumentButtonEnding::release(button);
      screen.paging().toPreviousTopic();
      break;
    case 3:
      ZuDocumentButtonEnding::release(button);
      // The count is not an index, so the paging turns it into one first.
      screen.paging().toTopicAtIndex(screen.paging().getVisibleTopicIndexWithCount(settings.topicCount));
      break;
    case 10:
      screen.sender().closeDocumentViewer();
      break;
    default:
      // A step back forward does nothing and leaves the button disabled.
      return;
  }
  ZuDocumentButtonEnding::finish(button, onFinished);
}
