/*
 * Checks that a payment can start, asks the provider manager for a transaction, and applies its
 * outcome to the screen. The start address is built from the edition's setting and the translated
 * path, and the manager then answers through one of two callbacks. Success passes the status to
 * the helper above, which first records it on the screen, then stores the answers, then closes or
 * turns the page. Both callbacks hold screen and button weakly at most, as either may be gone by
 * then.
 */
#include "documents/screen/ZuDocumentPaymentButtonAction.h"

#include <string>

#include "app/ZuLokari.h"
#include "app/ZuPayNLManager.h"
#include "app/ZuStatic.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputValidation.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentTextCommandValues.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/internal/ZuDocumentButtonEnding.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "platform/uikit/UIViewController.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The provider's transaction start; the amount is the document's total.
constexpr const char* kTransactionStartPath = "/v5/Transaction/start/json?amount=$ConfigProperty:PaymentTotalPrice;";
// A payment whose status is this one paid nothing: the answers stay.
constexpr std::int32_t kTransactionStatusCancelled = -90;

void showPaymentAlert(const std::string& text) { ZuSupportFunctions::showAlertWithTitleAndText("", text); }

// The payment's status joins the insert properties, replacing an earlier
// payment's; the answers are kept (queued, or the record saved) unless it
// was cancelled; 14 then closes, 15 shows the counted page.
void onPaidOnScreenWithTransactionStatusButtonSettings(ZuDocumentDefaultViewer& screen, std::int32_t transactionStatus,
                                                       const ZuDocumentButtonSettings& settings) {
  // The list is rebuilt instead of appended to, so a second attempt leaves one status: an old pair
  // with "-90" and a new status of 100 end as a single pair with "100". Pairs that are empty or do
  // not start with a text are kept as they are.
  ZuDocumentDefaultViewer::InsertProperties properties;
  for (const auto& pair : screen.insertProperties()) {
    const auto* code = pair.empty() ? nullptr : pair.front().getIf<std::string>();
    if (!code || *code != "TransactionStatusId") properties.push_back(pair);
  }
  properties.push_back(
      ZuValue::Array{ZuValue(std::string("TransactionStatusId")), ZuValue(std::to_string(transactionStatus))});
  // Must come before the queueing below, which reads the insert properties back from the screen
  // and so sends the new status along.
  screen.updateInsertProperties(properties);

  const bool closes = settings.buttonAction == 14;
  // A cancelled payment skips both storing and closing, so action 14 then leaves the screen open
  // with its answers.
  if (transactionStatus != kTransactionStatusCancelled) {
    bool stored = true;
    const auto& recordId = screen.recordEditor().folderDocumentObjectId();
    const auto& document = screen.document();
    if (!recordId || recordId->empty()) {
      // Set before the answers are collected; an empty rule code leaves the document's own in
      // place.
      if (settings.ruleCode && !settings.ruleCode->empty()) document->setRuleCode(*settings.ruleCode);
      const auto& answerStore = screen.answerStore();
      // Without an answer store nothing counts as stored, and action 14 does not close.
      stored = answerStore &&
               screen.sender().queueInputAnswers(answerStore->getAnswersToSendWithInsertProperties(screen.insertProperties()));
      // Queued answers are no draft to keep when the person leaves.
      if (stored) answerStore->setHasUnsavedChanged(false);
    } else if (const auto& records = screen.folderDocumentObjectManager()) {
      // An existing record is updated in place instead of queued. No completion is passed, so
      // nothing here waits for the save.
      records
          ->setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
              document->folderDocumentId(), *recordId, document->documentVersionNumber(),
              screen.recordEditor().getAllFolderDocumentObjectPropertyValues(), nullptr);
    }
    // Answers that could not be queued keep the screen open with them.
    if (closes && stored) screen.sender().closeDocumentViewer();
  }
  if (!closes) screen.paging().toTopicAtIndex(screen.paging().getVisibleTopicIndexWithCount(settings.topicCount));
}

}  // namespace

// The finished callback goes unused; the button is released here in the early exit and in both
// callbacks.
void ZuDocumentPaymentButtonAction::performOnScreenWithButtonSettingsOnFinished(
    ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button, const ZuDocumentButtonSettings& settings,
    const std::function<void()>&) const {
  const std::weak_ptr<UIButton> weakButton = button;
  // The provider's address is the edition's setting; without one nothing is paid.
  const std::string address = ZuVapraSettings::bundleString("PayNLServiceAddress").value_or("");
  auto root = ZuStatic::lokari();
  auto payNL = root ? root->getPayNLManager() : nullptr;
  // Validation stands last, so it runs only when an address and a manager are there.
  if (address.empty() || !payNL || !screen.validation().hasValidInputAnswers()) {
    ZuDocumentButtonEnding::release(weakButton.lock());
    return;
  }
  // Only the path passes through the text commands, which put the total in place of its
  // $ConfigProperty command; the address is joined in front untouched.
  const std::string start =
      address + screen.textCommandValues().getTranslatedElementTextFromTextWithCommandsGetPaymentAmount(
                    kTransactionStartPath, true);
  std::weak_ptr<ZuDocumentDefaultViewer> weak =
      std::static_pointer_cast<ZuDocumentDefaultViewer>(screen.shared_from_this());
  // The settings are captured by value, because the reference passed in may have ended when the
  // provider answers.
  payNL->startTransactionWithUrlStringViewControllerOnTransactionSuccessOnTransactionFailed(
      start, screen.host(),
      [weak, weakButton, settings](const std::string&, std::int32_t transactionStatus, const std::string&) {
        // Released before the screen is looked up, so this happens even when the screen has gone.
        ZuDocumentButtonEnding::release(weakButton.lock());
        if (auto self = weak.lock())
          onPaidOnScreenWithTransactionStatusButtonSettings(*self, transactionStatus, settings);
      },
      [weakButton](const ZuException& failure) {
        ZuDocumentButtonEnding::release(weakButton.lock());
        // Only a failed transaction shows the reason it carries; the other failures get a fixed
        // text. No screen is needed for the alert.
        if (failure.name() == "TransactionAlreadyActive") {
          showPaymentAlert("Er is al een transactie in gang gezet. Probeer het later nogmaals.");
        } else if (failure.name() == "TransactionFailed") {
          showPaymentAlert(failure.reason());
        } else {
          showPaymentAlert("Het is niet gelukt om een transactie te maken. Probeer het later nogmaals.");
        }
      });
}
