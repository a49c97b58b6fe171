#include "documents/screen/ZuDocumentTopicButtonAction.h"

#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/internal/ZuDocumentButtonEnding.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"

bool ZuDocumentTopicButtonAction::prepareButtonOnScreenWithSettings(ZuDocumentDefaultViewer& screen,
                                                                    const ZuDocumentButtonSettings& settings) const {
  // A step back is no button: the page's back button takes it.
  if (settings.buttonAction == 4 && settings.topicCount() < 0) {
    screen.setBackStepOfBuiltTopicWithCount(settings.topicCount());
    return false;
  }
  return true;
}

void ZuDocumentTopicButtonAction::performOnScreenWithButtonSettingsOnFinished(
    ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button, const ZuDocumentButtonSettings& settings,
    const std::function<void()>& onFinished) const {
  switch (settings.buttonAction) {
    case 0:
      ZuDocumentButtonEnding::release(button);
      screen.toNextTopicWithValidation(settings.validationMode != 0);
      break;
    case 1:
      ZuDocumentButtonEnding::release(button);
      screen.toPreviousTopic();
      break;
    case 3:
      ZuDocumentButtonEnding::release(button);
      screen.toTopicAtIndex(screen.getVisibleTopicIndexWithCount(settings.topicCount()));
      break;
    case 10:
      screen.closeDocumentViewer();
      break;
    default:
      // A step back forward does nothing and leaves the button disabled.
      return;
  }
  ZuDocumentButtonEnding::finish(button, onFinished);
}
