/*
 * Carries out the button actions that lead away from the current document, picked by the action
 * number in the button's settings. New screens are pushed onto the navigation controller of the
 * screen's host. A path that gives up early hands the button to ZuDocumentButtonEnding::release,
 * and one that runs through hands it to finish together with onFinished. Opening a conversation by
 * rule may have to wait for a reply, and then the reply's handler ends the button instead of the
 * method that started the request.
 */
#include "documents/screen/ZuDocumentLinkedScreenButtonAction.h"

#include <charconv>
#include <utility>

#include "app/ZuLogoffQuestion.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/screens/ZuChat.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/internal/ZuDocumentButtonEnding.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The cell style of a conversation that a button opens.
constexpr std::int32_t kButtonChatCellStyle = 5;
// A rule's conversation opens without a timed window.
constexpr std::int32_t kNoThreadMaximumDuration = -1;

// The text's leading whole number; 0 when it has none.
std::int32_t linkedScreenIntegerOf(const std::optional<std::string>& text) {
  // from_chars leaves value untouched when the text does not start with a number or the number
  // does not fit, so the 0 set here is the fallback. "45 min" gives 45, while " 45" gives 0
  // because leading blanks are not skipped.
  std::int32_t value = 0;
  if (text) std::from_chars(text->data(), text->data() + text->size(), value);
  return value;
}

bool isNoneOrEmptyButtonText(const std::optional<std::string>& text) { return !text || text->empty(); }

// The result is null when the screen has no host, so callers test only the navigation and need no
// host check of their own.
std::shared_ptr<UINavigationController> hostNavigationOf(const ZuDocumentDefaultViewer& screen) {
  auto host = screen.host();
  return host ? host->navigationController() : nullptr;
}

}  // namespace

void ZuDocumentLinkedScreenButtonAction::performOnScreenWithButtonSettingsOnFinished(
    ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button, const ZuDocumentButtonSettings& settings,
    const std::function<void()>& onFinished) const {
  switch (settings.buttonAction) {
    case 2:
      openLinkedDocument(screen, button, settings, onFinished);
      break;
    case 5:
      openConversation(screen, button, settings, onFinished);
      break;
    case 7: {
      auto navigation = hostNavigationOf(screen);
      auto services = ZuAppServices::installed();
      // Each step needs the one before it, so a missing navigation controller or missing services
      // leaves login null and only the push is skipped. The button is finished either way.
      auto login = navigation && services ? services->makeLoginScreen() : nullptr;
      if (login) navigation->pushViewControllerAnimated(login, true);
      ZuDocumentButtonEnding::finish(button, onFinished);
      break;
    }
    // Every action number other than 2, 5 and 7 ends up here, so a new action needs its own case
    // above. onFinished is not called on this path.
    default: {
      // The question may stay open for a while, so it holds the button weakly and does not keep it
      // alive by itself.
      std::weak_ptr<UIButton> weakButton = button;
      ZuLogoffQuestion::ask([weakButton] { ZuDocumentButtonEnding::release(weakButton.lock()); });
      break;
    }
  }
}

void ZuDocumentLinkedScreenButtonAction::goToChatWithThreadIdThreadBeginTimeThreadMaximumDuration(
    ZuDocumentDefaultViewer& screen, const std::string& threadId,
    std::optional<std::chrono::system_clock::time_point> threadBeginTime, std::int32_t threadMaximumDuration) {
  auto navigation = hostNavigationOf(screen);
  // Both conditions are tested before the chat is created, so a call that cannot push anything has
  // no effect.
  if (threadId.empty() || !navigation) return;
  auto chat = std::make_shared<ZuChat>();
  chat->setThreadId(threadId);
  chat->setThreadBeginTime(threadBeginTime);
  chat->setThreadMaximumDuration(threadMaximumDuration);
  chat->setThreadItemCellStyle(kButtonChatCellStyle);
  navigation->pushViewControllerAnimated(chat, true);
}

// Finds the target document, prepares a separate style and request for it, and pushes the screen
// the services make from them. Without a target, navigation controller or services, the button is
// released and onFinished is not called.
void ZuDocumentLinkedScreenButtonAction::openLinkedDocument(ZuDocumentDefaultViewer& screen,
                                                            const std::shared_ptr<UIButton>& button,
                                                            const ZuDocumentButtonSettings& settings,
                                                            const std::function<void()>& onFinished) {
  const std::string propertyCode = settings.documentPropertyCode.value_or("");
  std::string target = settings.targetFolderDocumentId.value_or("");
  // The target set on the button wins. The stored answer is consulted only when that target is
  // empty, and an answer without a value leaves it empty, which the check below catches.
  if (target.empty() && !propertyCode.empty() && screen.answerStore()) {
    if (auto answer = screen.answerStore()->getAnswerWithPropertyTypeCode(propertyCode)) {
      target = answer->getValueAsString().value_or("");
    }
  }
  auto navigation = hostNavigationOf(screen);
  auto services = ZuAppServices::installed();
  if (target.empty() || !navigation || !services) {
    ZuDocumentButtonEnding::release(button);
    return;
  }
  // With this property code, documentPropertyValue is itself a property code, and the shown
  // record's value for it is the id of the record to open. If it holds "OrderId" and the record's
  // OrderId is "17", recordId becomes "17". With another property code recordId stays empty.
  const std::string recordId =
      propertyCode == "FolderDocumentObjectId"
          ? screen.recordEditor().valueOfPropertyCode(settings.documentPropertyValue.value_or("")).value_or("")
          : std::string();
  // A style of its own: the linked screen's record and sharing must not
  // change this screen's.
  auto style = std::make_shared<ZuDocumentViewerStyle>(*screen.documentViewerStyle());
  // With no record id, the copy keeps the one it took over from this screen's style.
  if (!recordId.empty()) style->setFolderDocumentObjectId(recordId);
  style->setFileSharingObjectId(std::nullopt);
  style->setFileSharingFileCount(0);
  style->setFileSharingFolderCount(0);
  style->setDisallowFileSharing(true);
  ZuDocumentScreenRequest request;
  request.folderDocumentId = target;
  request.documentLinkName = settings.name;
  request.fullWidthImages = screen.fullWidthImages();
  request.autoRefresh = screen.autoRefresh();
  request.style = style;
  request.documentManager = screen.documentManager();
  // When the services return no screen nothing is pushed, but the button is still finished.
  if (auto linked = services->makeDocumentScreen(request)) navigation->pushViewControllerAnimated(linked, true);
  ZuDocumentButtonEnding::finish(button, onFinished);
}

// Tries three sources for the thread id in turn: the id already known for the button's rule, a
// request for that rule's thread, and, only for a button without a rule code, the values of the
// shown record. A rule code therefore rules out the record's values, even when the request fails.
void ZuDocumentLinkedScreenButtonAction::openConversation(ZuDocumentDefaultViewer& screen,
                                                          const std::shared_ptr<UIButton>& button,
                                                          const ZuDocumentButtonSettings& settings,
                                                          const std::function<void()>& onFinished) {
  if (!screen.host()) {
    ZuDocumentButtonEnding::release(button);
    return;
  }
  if (!isNoneOrEmptyButtonText(settings.ruleCode)) {
    auto root = ZuStatic::lokari();
    auto threads = root ? root->getThreadManager() : nullptr;
    if (!threads) {
      ZuDocumentButtonEnding::release(button);
      return;
    }
    const std::string folderDocumentId = screen.document()->folderDocumentId();
    const auto cached = threads->getThreadIdWithRuleCodeFolderDocumentIdFolderDocumentObjectId(
        settings.ruleCode, folderDocumentId, screen.recordEditor().folderDocumentObjectId());
    // A known id opens the chat at once and saves the request.
    if (!isNoneOrEmptyButtonText(cached)) {
      goToChatWithThreadIdThreadBeginTimeThreadMaximumDuration(screen, *cached, std::nullopt, kNoThreadMaximumDuration);
      ZuDocumentButtonEnding::finish(button, onFinished);
      return;
    }
    // The reply can arrive after the screen has gone, so the handler gets a weak pointer and does
    // not prolong the screen's life. shared_from_this requires the screen to be owned by a
    // shared_ptr already.
    std::weak_ptr<ZuDocumentDefaultViewer> weak =
        std::static_pointer_cast<ZuDocumentDefaultViewer>(screen.shared_from_this());
    threads->obtainThreadByRuleWithRuleCodeFolderDocumentIdFolderDocumentObjectIdOnDidObtainThreadId(
        settings.ruleCode, folderDocumentId, screen.recordEditor().folderDocumentObjectId(),
        [weak, button, onFinished](const std::optional<std::string>& threadId, const ZuThreadManager::Error& error) {
          auto self = weak.lock();
          // An error is reported even if the screen has gone meanwhile; a vanished screen without
          // an error ends silently. The button is captured strongly, so it can be released in both
          // cases.
          if (error || !self) {
            if (error) {
              ZuFailureNotice::showAlert("ConversationOpeningFailed",
                                         "The conversation could not be opened. Please try again.", *error,
                                         "[ZuDocumentLinkedScreenButtonAction] Thread");
            }
            ZuDocumentButtonEnding::release(button);
            return;
          }
          // A reply without an error may still carry no id. The user is told so, and the action
          // counts as finished, not as given up.
          if (isNoneOrEmptyButtonText(threadId)) {
            ZuSupportFunctions::showAlertWithTitleAndText(
                "", ZuVapraSettings::localizedString("DVObtainThreadByRuleEmptyThreadId"));
          } else {
            goToChatWithThreadIdThreadBeginTimeThreadMaximumDuration(*self, *threadId, std::nullopt,
                                                                     kNoThreadMaximumDuration);
          }
          ZuDocumentButtonEnding::finish(button, onFinished);
        });
    // The button is left alone here because the reply handler ends it.
    return;
  }
  // Both settings must be filled, although only the value is read below: it names the record
  // property that holds the thread id.
  if (isNoneOrEmptyButtonText(settings.documentPropertyCode) ||
      isNoneOrEmptyButtonText(settings.documentPropertyValue)) {
    ZuDocumentButtonEnding::release(button);
    return;
  }
  const std::string threadId = screen.recordEditor().valueOfPropertyCode(*settings.documentPropertyValue).value_or("");
  if (threadId.empty()) {
    ZuDocumentButtonEnding::release(button);
    return;
  }
  // The window comes from the same record. A missing begin time is passed on as none, and a
  // missing duration becomes 0, not the -1 used for a rule's conversation.
  const auto beginTime = screen.recordEditor().valueOfPropertyCode("ThreadBeginTime");
  goToChatWithThreadIdThreadBeginTimeThreadMaximumDuration(
      screen, threadId, beginTime ? NSString::toDateTime(*beginTime) : std::nullopt,
      linkedScreenIntegerOf(screen.recordEditor().valueOfPropertyCode("ThreadMaximumDuration")));
  ZuDocumentButtonEnding::finish(button, onFinished);
}
