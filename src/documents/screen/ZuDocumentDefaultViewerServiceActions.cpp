// The document screen's buttons that hand work to outside services: the
// payment provider, the LinkedIn sign-in and the device's calendar.
#include <cstdio>

#include "app/ZuLokari.h"
#include "app/ZuPayNLManager.h"
#include "app/ZuStatic.h"
#include "ui/ZuDropdownNotification.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/components/ZuCalendarManager.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentScreenHost.h"
#include "documents/screen/internal/ZuDocumentButtonEnding.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/social/ZuSocialNetworks.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The provider's transaction start; the amount is the document's total.
constexpr const char* kTransactionStartPath = "/v5/Transaction/start/json?amount=$ConfigProperty:PaymentTotalPrice;";
// A payment whose status is this one paid nothing: the answers stay.
constexpr std::int32_t kTransactionStatusCancelled = -90;
// The address the LinkedIn application registration sends the web sign-in back to.
constexpr const char* kLinkedInRedirectAddress = "https://localhost/oauth";

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Both the app sign-in and the web sign-in ask for these same permissions.
const std::vector<std::string>& linkedInPermissions() {
  static const std::vector<std::string> permissions{"r_basicprofile", "r_emailaddress"};
  return permissions;
}

// The title stays empty, so the person sees only the text.
void showServiceAlert(const std::string& text) { ZuSupportFunctions::showAlertWithTitleAndText("", text); }

}  // namespace

// --- Payment --------------------------------------------------------------------------

void ZuDocumentDefaultViewer::payWithButtonSettings(const std::shared_ptr<UIButton>& button,
                                                    const ZuDocumentButtonSettings& settings) {
  // The payment outlives this call, so its callbacks hold the button weakly and do not keep it
  // alive after the screen is gone.
  const std::weak_ptr<UIButton> weakButton = button;
  // The provider's address is the edition's setting; without one nothing is paid.
  const std::string address = ZuVapraSettings::bundleString("PayNLServiceAddress").value_or("");
  // The app root may be absent, and so may its payment manager; either case ends in the release
  // below.
  auto root = ZuStatic::lokari();
  auto payNL = root ? root->getPayNLManager() : nullptr;
  // The answers are checked last, once an address and a manager are there. Leaving early still
  // releases the button, or it would stay disabled with no payment to free it.
  if (address.empty() || !payNL || !hasValidInputAnswers()) {
    ZuDocumentButtonEnding::release(weakButton.lock());
    return;
  }
  // The command in the path is replaced by the amount before the request goes out. With the choice
  // "Canal walk^1250" as the total, the address ends in amount=1250.
  const std::string start = address + getTranslatedElementTextFromTextWithCommandsGetPaymentAmount(kTransactionStartPath, true);
  std::weak_ptr<UIView> weak = weak_from_this();
  // The settings are copied into the success callback, because the caller's reference may be gone
  // when the person returns from the provider. A cancelled payment also arrives through this
  // callback, told apart by its status alone.
  payNL->startTransactionWithUrlStringViewControllerOnTransactionSuccessOnTransactionFailed(
      start, viewController_.lock(),
      [weak, weakButton, settings](const std::string&, std::int32_t transactionStatus, const std::string&) {
        // The button is released before the screen is looked up, so it is freed even when the
        // viewer no longer exists and the status is dropped.
        ZuDocumentButtonEnding::release(weakButton.lock());
        if (auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) {
          self->onPaidWithTransactionStatusButtonSettings(transactionStatus, settings);
        }
      },
      [weakButton](const ZuException& failure) {
        // This callback needs no viewer: it touches only the button and shows an alert, so it
        // works after the screen has closed.
        ZuDocumentButtonEnding::release(weakButton.lock());
        // The failure's name picks the text. A running payment gets a fixed sentence, a failed
        // transaction gives its own reason, and anything else, such as a refused total of 0, gets
        // the general sentence.
        if (failure.name() == "TransactionAlreadyActive") {
          showServiceAlert("Er is al een transactie in gang gezet. Probeer het later nogmaals.");
        } else if (failure.name() == "TransactionFailed") {
          showServiceAlert(failure.reason());
        } else {
          showServiceAlert("Het is niet gelukt om een transactie te maken. Probeer het later nogmaals.");
        }
      });
}

// Records the status, sends the answers unless the payment was cancelled, then closes or turns the
// page. Action 14 with status 100 sends and closes, and with -90 it stays as it was. Action 15
// moves on in both cases but sends only for 100.
void ZuDocumentDefaultViewer::onPaidWithTransactionStatusButtonSettings(std::int32_t transactionStatus,
                                                                       const ZuDocumentButtonSettings& settings) {
  // A later payment's status replaces an earlier one's.
  InsertProperties properties;
  // Each entry is an array with its code in front. Entries that are empty or whose code is not a
  // string are kept as they are; only an earlier TransactionStatusId is left out.
  for (const auto& pair : insertProperties_) {
    const auto* code = pair.empty() ? nullptr : pair.front().getIf<std::string>();
    if (!code || *code != "TransactionStatusId") properties.push_back(pair);
  }
  // The status is stored as text, so 100 becomes "100".
  properties.push_back(ZuValue::Array{ZuValue(std::string("TransactionStatusId")), ZuValue(std::to_string(transactionStatus))});
  // This has to come before the answers are collected below, since they are gathered with
  // insertProperties_ and must carry the new status.
  updateInsertProperties(properties);

  const bool closes = settings.buttonAction == 14;
  if (transactionStatus != kTransactionStatusCancelled) {
    bool stored = true;
    // Without an id of an existing folder object the answers go out as a new submission through
    // the queue; with one, that object's property values are set instead.
    if (!folderDocumentObjectId_ || folderDocumentObjectId_->empty()) {
      // An absent or empty rule code on the button leaves the document's own rule code alone.
      if (settings.ruleCode && !settings.ruleCode->empty()) document_->setRuleCode(*settings.ruleCode);
      // A missing answer store counts as not stored, which keeps the screen open for action 14.
      stored = answerStore_ && queueInputAnswers(answerStore_->getAnswersToSendWithInsertProperties(insertProperties_));
      // Queued answers are no draft to keep when the person leaves.
      if (stored) answerStore_->setHasUnsavedChanged(false);
    } else if (folderDocumentObjectManager_) {
      // No completion is passed, so nothing here waits for the outcome: stored keeps its true and
      // action 14 closes straight away.
      folderDocumentObjectManager_
          ->setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
              document_->folderDocumentId(), *folderDocumentObjectId_, document_->documentVersionNumber(),
              getAllFolderDocumentObjectPropertyValues(), nullptr);
    }
    // Answers that could not be queued keep the screen open with them.
    if (closes && stored) closeDocumentViewer();
  }
  // This stands outside the status check, so a cancelled payment turns the page too. From the
  // first topic, a count of 1 leads to the second.
  if (!closes) toTopicAtIndex(getVisibleTopicIndexWithCount(settings.topicCount()));
}

// --- LinkedIn -------------------------------------------------------------------------

void ZuDocumentDefaultViewer::logOnLinkedInWithButtonOnFinished(const std::shared_ptr<UIButton>& button,
                                                                const std::function<void()>& onFinished) {
  const std::weak_ptr<UIButton> weakButton = button;
  // Only the current topic has to be valid here, whereas the payment checks without naming a
  // topic. An incomplete page stops before LinkedIn is asked for anything.
  if (!hasValidInputAnswersForTopicWithIndex(currentActualTopicIndex() - 1)) {
    ZuDocumentButtonEnding::release(weakButton.lock());
    return;
  }
  std::weak_ptr<UIView> weak = weak_from_this();
  // No state is passed here; the web sign-in is the one that makes its own.
  ZuSocialNetworks::current()->signInToLinkedInWithPermissionsStateShowGoToAppStoreDialog(
      linkedInPermissions(), std::nullopt, true,
      [weak, weakButton, onFinished](const std::optional<std::string>& accessToken,
                                     const std::optional<NSError>& error) {
        // With the viewer gone there is no host to tell, so the answer is dropped.
        auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
        if (!self) return;
        // Success needs both a token and no error. A missing token without an error falls through
        // to the alert at the end.
        if (!error && accessToken) {
          auto custom = std::dynamic_pointer_cast<ZuDocumentScreenHost>(self->host());
          // The host may be of another type or not take tokens; the sign-in then ends quietly with
          // the button released. This path does not call onFinished, which is left to the web
          // sign-in.
          if (custom && custom->respondsToOnLoggedOnLinkedInWithAccessToken()) {
            custom->onLoggedOnLinkedInWithAccessToken(*accessToken);
          }
          ZuDocumentButtonEnding::release(weakButton.lock());
          return;
        }
        // Without the LinkedIn app the person signs in on the web.
        if (error && (error->code() == 3 || error->code() == 6)) {
          // The button is not released here: the web sign-in takes it over, frees it at its own
          // end and calls onFinished.
          self->logOnLinkedInOnTheWebWithButtonOnFinished(weakButton.lock(), onFinished);
          return;
        }
        showServiceAlert(ZuVapraSettings::localizedString("DVLinkedInLoginFailed"));
        ZuDocumentButtonEnding::release(weakButton.lock());
      });
}

// The fallback of the app sign-in. It runs onFinished after success and after failure alike, as
// long as the viewer still exists when the answer comes.
void ZuDocumentDefaultViewer::logOnLinkedInOnTheWebWithButtonOnFinished(const std::shared_ptr<UIButton>& button,
                                                                        const std::function<void()>& onFinished) {
  // The button may be null here if it disappeared during the app sign-in; the weak pointer then
  // simply locks to null again.
  const std::weak_ptr<UIButton> weakButton = button;
  const double now = std::chrono::duration<double>(NSRunLoop::mainRunLoop()->wallNow().time_since_epoch()).count();
  char state[64];
  // The state is the word followed by seconds since the epoch with six decimals: 1700000000.5
  // gives "linkedin1700000000.500000", 25 characters, well within the buffer.
  std::snprintf(state, sizeof state, "linkedin%f", now);
  // Client settings that are missing are sent as empty strings; the request is made all the same.
  ZuSocialNetworks::LinkedInWebSignIn request{.clientId = ZuVapraSettings::getLinkedInClientId().value_or(""),
                                              .clientSecret = ZuVapraSettings::getLinkedInClientSecret().value_or(""),
                                              .redirectAddress = kLinkedInRedirectAddress,
                                              .permissions = linkedInPermissions(),
                                              .state = state,
                                              .cancelTitle = ZuVapraSettings::localizedString("Close")};
  std::weak_ptr<UIView> weak = weak_from_this();
  ZuSocialNetworks::current()->signInToLinkedInOnTheWeb(
      std::move(request), [weak, weakButton, onFinished](const std::optional<std::string>& profile,
                                                         const std::optional<NSError>& error) {
        auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
        if (!self) return;
        if (!error && profile) {
          auto custom = std::dynamic_pointer_cast<ZuDocumentScreenHost>(self->host());
          if (custom && custom->respondsToOnLoggedOnLinkedInWithUserInfo()) custom->onLoggedOnLinkedInWithUserInfo(*profile);
        } else {
          // An answer with neither profile nor error is a failure as well, and is logged as "no
          // profile".
          ZuSystemLog::write("error : " + (error ? error->description() : std::string("no profile")));
          showServiceAlert(ZuVapraSettings::localizedString("DVLinkedInLoginFailed"));
        }
        ZuDocumentButtonEnding::release(weakButton.lock());
        if (onFinished) onFinished();
      });
}

// --- Calendar item --------------------------------------------------------------------

std::string ZuDocumentDefaultViewer::configValueOrAnswerWithCode(const std::string& code) const {
  // The document's configuration wins; the person's answer is read only when that value is empty.
  // An answer without a string value, or no answer, gives an empty string.
  std::string value = document_->getConfigDocumentPropertyValueWithDocumentPropertyCode(code);
  if (value.empty() && answerStore_) {
    if (auto answer = answerStore_->getAnswerWithPropertyTypeCode(code)) value = answer->getValueAsString().value_or("");
  }
  return value;
}

// Collects title, start and end, then asks for calendar access and saves the event in two nested
// callbacks. The button is released at whichever step ends the chain, while onFinished runs only
// once the event exists.
void ZuDocumentDefaultViewer::addCalendarItemWithButtonOnFinished(const std::shared_ptr<UIButton>& button,
                                                                  const std::function<void()>& onFinished) {
  const std::weak_ptr<UIButton> weakButton = button;
  std::string title = configValueOrAnswerWithCode("CalendarItemTitle");
  const std::string start = configValueOrAnswerWithCode("CalendarItemStartDate");
  const std::string end = configValueOrAnswerWithCode("CalendarItemEndDate");
  if (title.empty()) title = document_->documentName();
  // Title and start are required, but the title has just fallen back to the document's name. A
  // missing end is no obstacle, as it is worked out below.
  if (title.empty() || start.empty()) {
    showServiceAlert(ZuVapraSettings::localizedString("DVMissingCalendarData"));
    ZuDocumentButtonEnding::release(weakButton.lock());
    return;
  }
  // The text may not parse to a date. The result stays optional and is handed on as such to the
  // calendar manager.
  const auto startDate = NSString::toDateTime(start);
  std::optional<ZuCalendarManager::time_point> endDate;
  if (end.empty()) {
    // Without an end the event gets the default length: a start at 10:00 ends at 11:00.
    if (startDate) endDate = *startDate + ZuCalendarManager::kDefaultDuration;
  } else {
    endDate = NSString::toDateTime(end);
  }
  // The task runs after this method has returned, so it captures copies. It does not capture the
  // viewer, and therefore goes on when the screen closes.
  NSRunLoop::mainRunLoop()->postTask([weakButton, onFinished, title, startDate, endDate] {
    auto calendar = ZuCalendarManager::sharedManager();
    // The manager is asked through a callback that would otherwise own the manager itself; the
    // weak pointer avoids that circle.
    std::weak_ptr<ZuCalendarManager> weakCalendar = calendar;
    calendar->requestAccessWithOnRequestCalendarAccess([weakCalendar, weakButton, onFinished, title, startDate,
                                                        endDate](bool granted, const std::optional<NSError>& error) {
      auto manager = weakCalendar.lock();
      // An error, a refusal and a manager that is gone all end the same way, with nothing added.
      // An error's own text is preferred over the general one.
      if (error || !granted || !manager) {
        // A refusal without an error of its own still adds nothing.
        showServiceAlert(error ? error->localizedDescription()
                               : ZuVapraSettings::localizedString("DVCalendarAccessDenied"));
        ZuDocumentButtonEnding::release(weakButton.lock());
        return;
      }
      manager->createCalendarEventWithTitleEventStartDateEventEndDateOnCreateCalendarEvent(
          title, startDate, endDate, [weakButton, onFinished](bool success, const std::optional<NSError>& failure) {
            if (!success) {
              showServiceAlert(failure ? failure->localizedDescription() : std::string());
              ZuDocumentButtonEnding::release(weakButton.lock());
              return;
            }
            ZuDropdownNotification::showDescriptionNotificationWithDescription(
                ZuVapraSettings::localizedString("DVCalendarItemCreated"));
            ZuDocumentButtonEnding::release(weakButton.lock());
            // Called last, after the banner is requested and the button is free. The refusals and
            // failures above leave it uncalled.
            if (onFinished) onFinished();
          });
    });
  });
}
