// The document screen's record half: reading a record's values into the
// answers, writing them back (the record's Set, the property sheet's Set or
// a Create), refresh rules and the back guard of a screen that shows a
// record. The screen's other operations are in ZuDocumentDefaultViewer.cpp.
#include <algorithm>
#include <array>

#include "app/ZuVapraStateManager.h"
#include "ui/ZuDropdownNotification.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The code under which the style's parent id travels with the values sent to rules, writes and
// creations.
constexpr const char* kParentIdCode = "FolderDocumentObjectParentId";
// An exception of this name carries a reason meant for the person; showRecordFailure shows it in
// place of the general text.
constexpr const char* kRuleExceptionName = "Tarvix.Rule.Generic.RuleException";
// A read that fails with this name closes the screen, as there is no record left to show.
constexpr const char* kRecordGoneName = "Moltrix.Document.File.FolderDocumentObjectDoesNotExist";
constexpr std::int64_t kSaveToHistoricDocumentsAlertTag = 1002;

// A missing text and an empty one count the same: neither is present.
bool presentText(const std::optional<std::string>& text) { return text && !text->empty(); }

// Text and nested rows are separate: a list row has cells but no text, a plain value has text and
// an empty nested list.
std::shared_ptr<ZuFolderDocumentObjectPropertyValue> recordValue(
    std::string code, std::optional<std::string> text,
    ZuDocumentDefaultViewer::PropertyValues nested = ZuDocumentDefaultViewer::PropertyValues{}) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(std::move(code), std::move(text), std::move(nested));
}

// A failed write or creation: a rule's own reason, else the given text.
void showRecordFailure(const ZuException& exception, const std::string& otherwise) {
  ZuSupportFunctions::showAlertWithTitleAndText("", exception.name() == kRuleExceptionName ? exception.reason()
                                                                                             : otherwise);
}

}  // namespace

// --- Reading ------------------------------------------------------------------------

void ZuDocumentDefaultViewer::setFolderDocumentObjectId(std::optional<std::string> folderDocumentObjectId) {
  folderDocumentObjectId_ = std::move(folderDocumentObjectId);
  const auto& given = documentViewerStyle_->folderDocumentObjectPropertyValues();
  // Values handed over by the style take the place of a read only when the style also forbids
  // reading. They go through the same handler as loaded ones, where that same style flag makes
  // them replace the answers.
  if (given && documentViewerStyle_->disallowFolderDocumentObjectGet()) {
    onGetFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValuesExceptionNewVersion(*given,
                                                                                                     std::nullopt, false);
  } else {
    // False lets the document's configured refresh rule run on the loaded values; the reload after
    // a save passes true and skips it.
    getFolderDocumentObjectPropertyValuesWithIsInitialized(false);
  }
}

// Picks one of three sources: property sheet values given by the style, the person's property
// sheet from the manager, or the record itself. Their results end in the same handler by way of
// take, which is why the branches only differ in what they request.
void ZuDocumentDefaultViewer::getFolderDocumentObjectPropertyValuesWithIsInitialized(bool isInitialized) {
  if (loadingView_) loadingView_->show();
  std::weak_ptr<UIView> weak = weak_from_this();
  // Copied into the callbacks below, so it holds the screen weakly and does nothing once the
  // screen is gone. Missing values become an empty list, which the handler can take without a
  // check.
  auto take = [weak](const std::optional<PropertyValues>& values, const std::optional<ZuException>& error,
                     bool newVersion) {
    if (auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) {
      self->onGetFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValuesExceptionNewVersion(
          values.value_or(PropertyValues{}), error, newVersion);
    }
  };
  if (documentViewerStyle_->isUserPropertySheet()) {
    const auto& given = documentViewerStyle_->folderDocumentObjectPropertyValues();
    // The style's values serve only while the screen holds none. Once values are held, a later
    // call, such as the reload after a save, asks the manager and so gets what is stored there.
    if (folderDocumentObjectPropertyValues_.empty() && given) {
      take(*given, std::nullopt, false);
      return;
    }
    if (!folderDocumentObjectManager_) return;
    folderDocumentObjectManager_->getUserPropertySheetWithOnGetUserPropertySheet(
        [weak, take](const std::optional<std::string>&, std::int64_t version, const std::optional<PropertyValues>& values,
                     const std::optional<ZuException>& error) {
          auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
          if (!self) return;
          // The version is kept only from a successful read, and before the values are handed on.
          // The true passed on next marks the sheet as a new version, so it replaces the answers.
          if (!error) self->folderDocumentObjectVersionNumber_ = version;
          take(values, error, true);
        });
    return;
  }
  // Without a record id there is nothing to read and no callback will come, so the loading view
  // shown above has to be hidden here.
  if (!folderDocumentObjectManager_ || !folderDocumentObjectId_ || folderDocumentObjectId_->empty()) {
    if (loadingView_) loadingView_->hide();
    return;
  }
  // An empty rule code means the values are used as they were read. That is the case after a save,
  // and for a document that configures no rule for this record.
  const std::string ruleCode =
      isInitialized ? std::string() : document_->getConfigRefreshRuleCodeWithFolderDocumentObjectId(*folderDocumentObjectId_);
  folderDocumentObjectManager_->getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
      *folderDocumentObjectId_,
      [weak, take, ruleCode](const std::optional<PropertyValues>& values, const std::optional<ZuException>& error,
                             bool newVersion) {
        auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
        if (!self) return;
        // A failed read goes straight to the handler, so the rule is not run on values that never
        // arrived.
        if (ruleCode.empty() || error || !self->folderDocumentObjectManager_) {
          take(values, error, newVersion);
          return;
        }
        // The rule receives the parent id, if there is one, followed by the values just read. What
        // it returns is handed on in place of those values, while newVersion still tells about the
        // read.
        PropertyValues sent = self->getDefaultRefreshRuleProperties();
        if (values) sent.insert(sent.end(), values->begin(), values->end());
        self->folderDocumentObjectManager_->refreshByRuleFolderDocumentIdDocumentPropertyValuesOnRefreshByRule(
            ruleCode, self->document_->folderDocumentId(), sent,
            [take, newVersion](const std::optional<PropertyValues>& computed, const std::optional<ZuException>& failure) {
              take(computed, failure, newVersion);
            });
      });
}

// The common end of each read. A vanished record closes the screen. Any other failure is logged
// and leaves the held values and the answers untouched. A success stores the values first and then
// decides whether they may overwrite the answers.
void ZuDocumentDefaultViewer::onGetFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValuesExceptionNewVersion(
    const PropertyValues& values, const std::optional<ZuException>& exception, bool newVersion) {
  if (exception && exception->name() == kRecordGoneName) {
    ZuSystemLog::write("[ZuDocumentDefaultViewer] FolderDocumentObject doesn't exist. FolderDocumentObjectId: " +
                       folderDocumentObjectId_.value_or(""));
    closeDocumentViewer();
    return;
  }
  // A save can leave a topic to open after the reload; -1 means none is waiting. With 2 waiting,
  // the screen goes to topic 2 and the index returns to -1, so a later read does not move the
  // person again.
  const auto showPendingTopic = [this] {
    if (setFolderDocumentObjectGoToTopicIndex_ >= 0) {
      toTopicAtIndex(setFolderDocumentObjectGoToTopicIndex_);
      setFolderDocumentObjectGoToTopicIndex_ = -1;
    }
    if (loadingView_) loadingView_->hide();
  };
  if (exception) {
    showPendingTopic();
    ZuSystemLog::write("[ZuDocumentDefaultViewer] getFolderDocumentObjectPropertyValues exception: " +
                       exception->reason());
    return;
  }
  folderDocumentObjectPropertyValues_ = values;
  // Decides whether the read values overwrite what is in the answers. Without a forcing style or a
  // new version, they do so only when there are values and the store has no answers yet. If the
  // person has already entered something, the answers stay and only the completion buttons are
  // updated.
  const bool replace = documentViewerStyle_->forceObjectUpdate() ||
                       documentViewerStyle_->disallowFolderDocumentObjectGet() || newVersion ||
                       (!values.empty() && answerStore_ && !answerStore_->hasAnswers());
  if (!replace || !answerStore_) {
    updateFlatCompletionStateButtons();
    showPendingTopic();
    return;
  }
  std::weak_ptr<UIView> weak = weak_from_this();
  // The pages are rebuilt from the answers, so that waits until the store reports that it has
  // taken the values over.
  answerStore_->updateFolderDocumentObjectPropertyValuesOnUpdatedFolderDocumentObjectPropertyValues(values, [weak] {
    auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
    if (!self || !self->document_) return;
    self->refreshPages(true);
    self->updateFlatCompletionStateButtons();
    // The flag is set by a successful save just before its reload, which keeps the message away
    // from ordinary reads. It is cleared afterwards so that the next read does not repeat the
    // message.
    if (self->hasSavedFolderDocumentObjects_ && self->documentViewerStyle_->showNotificationOnObjectSet()) {
      ZuDropdownNotification::showDescriptionNotificationWithDescription(
          ZuVapraSettings::localizedString("DVSetFolderDocumentObjectSuccess"));
    }
    self->hasSavedFolderDocumentObjects_ = false;
  });
}

// --- Values to write ------------------------------------------------------------------

ZuDocumentDefaultViewer::PropertyValues ZuDocumentDefaultViewer::getDefaultRefreshRuleProperties() const {
  // The list has one entry, the parent id, or none when the style has no parent id. Callers can
  // therefore start their own list from it without a check.
  const auto& parentId = documentViewerStyle_->folderDocumentObjectParentId();
  if (!presentText(parentId)) return {};
  return {recordValue(kParentIdCode, *parentId)};
}

// Turns a list answer into nested values: each row becomes a value named by its number, and each
// cell a value inside it. A list of two rows with a cell "Qty" of 5 and 7 gives "1" holding Qty=5
// and "2" holding Qty=7. A cell may be a list itself, so the method calls itself; an answer
// without rows returns an empty list and ends that.
ZuDocumentDefaultViewer::PropertyValues ZuDocumentDefaultViewer::getFolderDocumentObjectPropertyValuesWithInputAnswer(
    const ZuDocumentElementInputAnswer& answer) {
  PropertyValues rows;
  const auto& items = answer.inputAnswerValues();
  for (std::size_t row = 0; row < items.size(); ++row) {
    PropertyValues cells;
    // An empty slot still gets its numbered entry, only without cells. Skipping it would shift the
    // numbers of the rows after it.
    if (items[row]) {
      for (const auto& cell : items[row]->inputAnswerValues()) {
        if (!cell) continue;
        cells.push_back(recordValue(cell->inputAnswerTypeCode(), cell->getValueAsString(),
                                    getFolderDocumentObjectPropertyValuesWithInputAnswer(*cell)));
      }
    }
    rows.push_back(recordValue(std::to_string(row + 1), std::nullopt, std::move(cells)));
  }
  return rows;
}

// Builds the values to send in two passes. The first goes over the values held from the record and
// puts the current answer in place of each text. The second adds answers of visible inputs that
// the record had no value for. With kAllInputKinds everything is taken; any other argument limits
// both passes to inputs of that kind. The parent id comes first in either case.
ZuDocumentDefaultViewer::PropertyValues
ZuDocumentDefaultViewer::getAllFolderDocumentObjectPropertyValuesWithDocumentPropertyType(
    std::int32_t documentPropertyType) {
  const bool everyKind = documentPropertyType == kAllInputKinds;
  PropertyValues values = getDefaultRefreshRuleProperties();
  const auto answerOf = [this](const std::string& code) {
    return answerStore_ ? answerStore_->getAnswerWithPropertyTypeCode(code) : nullptr;
  };
  for (const auto& value : folderDocumentObjectPropertyValues_) {
    if (!value || value->documentPropertyCode().empty()) continue;
    auto answer = answerOf(value->documentPropertyCode());
    // A value without an answer counts as kind 0, so a request for kind 4, for example, leaves it
    // out.
    if (!everyKind && (answer ? answer->inputAnswerPropertyType() : 0) != documentPropertyType) continue;
    // No answer means the person has nothing entered under this code, so the text read from the
    // record is sent back, with a missing text as an empty one.
    if (!answer) {
      values.push_back(recordValue(value->documentPropertyCode(), value->documentPropertyValue().value_or("")));
      continue;
    }
    // The answer wins over the value read earlier. A cleared answer is sent as empty text and not
    // left out, so that the clearing is written too.
    values.push_back(recordValue(value->documentPropertyCode(), answer->getValueAsString().value_or(""),
                                 getFolderDocumentObjectPropertyValuesWithInputAnswer(*answer)));
  }
  if (!documentManager_ || !answerStore_) return values;
  // Searches the list as it grows, so it sees the values of the first pass as well as those just
  // added. This is what keeps a code from being sent twice.
  const auto has = [&values](const std::string& code) {
    return std::any_of(values.begin(), values.end(), [&](const auto& value) { return value->documentPropertyCode() == code; });
  };
  // An answer with neither text nor rows is left out here, unlike in the first pass, since the
  // record holds no value that would need clearing. A list without a text of its own is still
  // sent, with empty text and its rows.
  const auto add = [&](const std::shared_ptr<ZuDocumentElementInputAnswer>& answer) {
    if (!answer || has(answer->inputAnswerTypeCode())) return;
    const auto text = answer->getValueAsString();
    const bool isList = !answer->inputAnswerValues().empty();
    if (!text && !isList) return;
    values.push_back(recordValue(answer->inputAnswerTypeCode(), text.value_or(""),
                                 getFolderDocumentObjectPropertyValuesWithInputAnswer(*answer)));
  };
  // Only visible content is walked, so the answer of a hidden input is sent only if the record
  // already had a value under its code.
  const auto content = documentManager_->getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStoreTopicIndex(
      document_, insertProperties_, answerStore_, -1);
  for (const auto& visible : content) {
    for (const auto& element : visible.elements) {
      if (!element) continue;
      // A new record keeps the rows of its input lists too.
      if (element->documentElementType() == ZuDocumentElement::kInputListBegin) {
        // The start of an input list has no kind to compare with, so lists are added only when
        // every kind is wanted.
        if (everyKind) add(answerOf(element->documentElementCode()));
        continue;
      }
      if (element->documentElementType() != ZuDocumentElement::kInputProperty || element->documentProperties().empty()) {
        continue;
      }
      // Only the first property of an element decides its kind and code.
      const auto& property = element->documentProperties().front();
      if (!property || (!everyKind && property->documentPropertyType() != documentPropertyType)) continue;
      add(answerOf(property->documentPropertyCode()));
      // Inputs of this type keep a second answer under the same code with a suffix: "Plan" also
      // has "Plan_FileName". It goes through add as well, so a missing one is skipped.
      if (property->documentPropertyType() == 12) add(answerOf(property->documentPropertyCode() + "_FileName"));
    }
  }
  return values;
}

// Merges by property code into the held values: a known code is replaced in its place, a new one
// is appended, and the rest stays. Held A=1, B=2 and given B=3, C=4 become A=1, B=3, C=4.
void ZuDocumentDefaultViewer::updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(
    const PropertyValues& values) {
  PropertyValues merged = folderDocumentObjectPropertyValues_;
  for (const auto& value : values) {
    if (!value) continue;
    auto replaced = recordValue(value->documentPropertyCode(), value->documentPropertyValue());
    auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& own) {
      return own && own->documentPropertyCode() == value->documentPropertyCode();
    });
    if (same != merged.end()) {
      *same = replaced;
    } else {
      merged.push_back(replaced);
    }
  }
  folderDocumentObjectPropertyValues_ = std::move(merged);
}

// --- Writing and creating ---------------------------------------------------------------

void ZuDocumentDefaultViewer::updateUserDefaultsDocumentWithFolderDocumentObjectPropertyValues(
    const PropertyValues& values) {
  // The user defaults document is sent only when the values differ from those it holds, so saving
  // twice without edits sends it once. It has to take the new values before it is handed to the
  // submission.
  if (!userDefaultsDocument_ ||
      !userDefaultsDocument_->hasDifferentFolderDocumentObjectPropertyValuesThanFolderDocumentObjectPropertyValues(values)) {
    return;
  }
  userDefaultsDocument_->updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(values);
  submission_->sendUserDefaultsDocument(userDefaultsDocument_);
}

// The single place that chooses how values are written. Callers must have checked the record
// manager before, because it is used here without a test. onWritten receives the record id and the
// exception, if any, on both ways.
void ZuDocumentDefaultViewer::writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
    const PropertyValues& values, const std::optional<std::string>& ruleCode,
    std::function<void(const std::optional<std::string>&, const std::optional<ZuException>&)> onWritten) {
  // A property sheet has its own write, but that takes no rule code. With a rule to run, even a
  // property sheet goes through the record's write below.
  if (documentViewerStyle_->isUserPropertySheet() && !presentText(ruleCode)) {
    folderDocumentObjectManager_->setUserPropertySheetWithFolderDocumentObjectPropertyValuesOnSetFolderDocumentObjectPropertyValues(
        values, std::move(onWritten));
    return;
  }
  folderDocumentObjectManager_
      ->setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberRuleCodeDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
          document_->folderDocumentId(), folderDocumentObjectId_.value_or(""), document_->documentVersionNumber(),
          ruleCode, values, std::move(onWritten));
}

// Saves the record in a chain of callbacks: wait for the answer store, validate, collect the
// values, write them, upload the binaries, then close or reload. Each step starts from the
// previous one's callback and looks the screen up again, as it may be gone by then. In that case
// the chain simply ends and onFinished is not called.
void ZuDocumentDefaultViewer::setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(
    std::int32_t topicIndex, bool closeDocument, const std::optional<std::string>& ruleCode,
    std::function<void()> onFinished) {
  // Ends the editing of the active field first, so that its text can reach the answers before they
  // are checked and collected.
  endEditing(true);
  const bool hasRecord = presentText(folderDocumentObjectId_);
  // A property sheet needs no record id; everything else does. A call that cannot save still
  // reports back through onFinished, so the caller is not left waiting.
  if ((!hasRecord && !documentViewerStyle_->isUserPropertySheet()) || !answerStore_ || !folderDocumentObjectManager_) {
    if (onFinished) onFinished();
    return;
  }
  if (loadingView_) loadingView_->show();
  std::weak_ptr<UIView> weak = weak_from_this();
  answerStore_->checkSavingStateWithOnFinishedSaving([weak, topicIndex, closeDocument, ruleCode, onFinished] {
    auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
    if (!self) return;
    // Nothing has been sent yet, so an invalid answer only takes the loading view away and returns
    // control to the caller.
    if (!self->hasValidInputAnswersWithValidationModeCheck()) {
      if (self->loadingView_) self->loadingView_->hide();
      if (onFinished) onFinished();
      return;
    }
    self->pauseVideos(false);
    // Collected only after the store has finished saving, so the last edits are included. The same
    // list goes to the user defaults document and to the write.
    const PropertyValues values = self->getAllFolderDocumentObjectPropertyValues();
    self->updateUserDefaultsDocumentWithFolderDocumentObjectPropertyValues(values);
    self->writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
        values, ruleCode,
        [weak, topicIndex, closeDocument, ruleCode, onFinished](const std::optional<std::string>&,
                                                                 const std::optional<ZuException>& exception) {
          if (auto screen = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) {
            screen->onSetFolderDocumentObjectPropertyValuesWithExceptionGoToTopicCloseDocumentRuleCodeOnFinished(
                exception, topicIndex, closeDocument, ruleCode, onFinished);
          }
        });
  });
}

// Runs when the write has answered. On failure the answers stay as they are, the action button is
// released and the person sees the reason. On success the binaries are uploaded, and only after
// that does the screen close or read the record again.
void ZuDocumentDefaultViewer::onSetFolderDocumentObjectPropertyValuesWithExceptionGoToTopicCloseDocumentRuleCodeOnFinished(
    const std::optional<ZuException>& exception, std::int32_t topicIndex, bool closeDocument,
    const std::optional<std::string>& /*ruleCode*/, const std::function<void()>& onFinished) {
  if (loadingView_) loadingView_->hide();
  if (exception) {
    ZuVapraStateManager::resetDocumentActionButtonState();
    showRecordFailure(*exception, ZuVapraSettings::localizedString("DVSetFolderDocumentObjectFailed"));
    if (onFinished) onFinished();
    return;
  }
  // The id is copied once, so the upload and the notice to the style name the same record even if
  // the screen's id changes in between.
  const std::string recordId = folderDocumentObjectId_.value_or("");
  std::weak_ptr<UIView> weak = weak_from_this();
  answerStore_->uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
      recordId, insertProperties_, [weak, topicIndex, closeDocument, onFinished, recordId](const auto&) {
        auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
        if (!self || !self->document_) return;
        const std::string folderDocumentId = self->document_->folderDocumentId();
        if (closeDocument) {
          if (self->documentViewerStyle_->showNotificationOnObjectSet()) {
            ZuDropdownNotification::showDescriptionNotificationWithDescription(
                ZuVapraSettings::localizedString("DVSetFolderDocumentObjectSuccess"));
          }
          // The manager and the record id are copied before onCloseDocument, because they are
          // still needed after it: the record leaves the inbox and the drafts only once the screen
          // has been closed.
          auto documents = self->documentManager_;
          const auto record = self->folderDocumentObjectId_;
          self->onCloseDocument();
          if (documents) {
            documents->removeFromInboxWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId, record);
            documents->removeFromDraftsWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId, record);
          }
          return;
        }
        // Set before the reload below, because the read's handler is what opens the waiting topic.
        // A negative index asks for no move.
        if (topicIndex >= 0) self->setFolderDocumentObjectGoToTopicIndex_ = topicIndex;
        self->hasSavedFolderDocumentObjects_ = true;
        // Held in a local because onFinished is the caller's code and runs before the style's
        // callback is used.
        auto style = self->documentViewerStyle_;
        // The reload fetches the record as it is after the write; true keeps the configured
        // refresh rule from running over it.
        self->getFolderDocumentObjectPropertyValuesWithIsInitialized(true);
        if (onFinished) onFinished();
        if (style->onDidSendDocumentPropertyValues()) style->onDidSendDocumentPropertyValues()(folderDocumentId, recordId);
      });
}

// Creates a new record from the answers, along the same chain as a save: wait for the store,
// validate, create, upload. It ends by emptying the answers and closing the screen, while a
// failure keeps both so that the person can try again.
void ZuDocumentDefaultViewer::createFolderDocumentObjectWithRuleCodeElementNameOnFinished(
    const std::optional<std::string>& ruleCode, const std::string& /*elementName*/, std::function<void()> onFinished) {
  if (!answerStore_ || !folderDocumentObjectManager_) {
    if (onFinished) onFinished();
    return;
  }
  std::weak_ptr<UIView> weak = weak_from_this();
  answerStore_->checkSavingStateWithOnFinishedSaving([weak, ruleCode, onFinished] {
    auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
    if (!self) return;
    // The loading view is shown only after this check, so an early return here has nothing to
    // hide.
    if (!self->hasValidInputAnswersWithValidationModeCheck()) {
      if (onFinished) onFinished();
      return;
    }
    if (self->loadingView_) self->loadingView_->show();
    const PropertyValues values = self->getAllFolderDocumentObjectPropertyValues();
    self->updateUserDefaultsDocumentWithFolderDocumentObjectPropertyValues(values);
    // An empty folder setting is sent as no folder at all, not as an empty folder id.
    const std::string& folderId = self->documentViewerStyle_->createObjectFolderId();
    self->folderDocumentObjectManager_
        ->createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationOnCreatedFolderDocumentObject(
            self->document_->folderDocumentId(), values,
            folderId.empty() ? std::nullopt : std::optional<std::string>(folderId),
            self->document_->documentVersionNumber(), ruleCode, nullptr,
            [weak, onFinished](const std::optional<std::string>& recordId, const std::optional<ZuException>& exception) {
              auto screen = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
              if (!screen || !screen->document_) return;
              if (screen->loadingView_) screen->loadingView_->hide();
              if (exception) {
                // The style supplies the failure text for a creation; a rule's own reason still
                // goes before it.
                showRecordFailure(*exception, screen->documentViewerStyle_->createObjectFailedDescription());
                if (onFinished) onFinished();
                return;
              }
              // The binaries belong to the new record, whose id is known only from this callback,
              // so they cannot be uploaded earlier.
              const std::string created = recordId.value_or("");
              screen->answerStore_->uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
                  created, screen->insertProperties_, [weak, onFinished, created](const auto&) {
                    auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
                    if (!self || !self->document_) return;
                    // The success text is looked up in order: the settings' text for this document
                    // type, then the style's. If both are empty, no notification appears.
                    auto text = ZuVapraSettings::getDocumentCustomDescriptionWithDocumentTypeCodeCustomDescriptionType(
                        self->document_->documentTypeCode(), 0);
                    if (!presentText(text)) text = self->documentViewerStyle_->createObjectSuccessDescription();
                    if (presentText(text)) ZuDropdownNotification::showDescriptionNotificationWithDescription(text);
                    // The answers may only be removed now: the upload above is done by the same
                    // store, and a failed creation must still find them.
                    if (self->answerStore_) self->answerStore_->removeAllAnswers();
                    if (onFinished) onFinished();
                    const auto& onDidSend = self->documentViewerStyle_->onDidSendDocumentPropertyValues();
                    if (onDidSend) onDidSend(self->document_->folderDocumentId(), created);
                    // Closing comes last, since the lines before it still read the screen's
                    // document and style.
                    self->closeDocumentViewer();
                  });
            });
  });
}

// --- Refresh rules ------------------------------------------------------------------------

void ZuDocumentDefaultViewer::performRefreshRuleWithRefreshRuleCode(const std::optional<std::string>& refreshRuleCode) {
  // A missing or empty rule code is an ordinary case and does nothing, so callers need not test
  // it.
  if (!presentText(refreshRuleCode) || !folderDocumentObjectManager_) return;
  std::weak_ptr<UIView> weak = weak_from_this();
  // The rule is given all current values, unsaved answers included, so it computes from what the
  // person sees and not from what was last written.
  folderDocumentObjectManager_->refreshByRuleFolderDocumentIdDocumentPropertyValuesOnRefreshByRule(
      *refreshRuleCode, document_->folderDocumentId(), getAllFolderDocumentObjectPropertyValues(),
      [weak](const std::optional<PropertyValues>& values, const std::optional<ZuException>& error) {
        auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
        // A failed rule computed nothing: the person's edits stay as they are.
        if (!self || error || !values || !self->answerStore_) {
          if (error) ZuSystemLog::write("[ZuDocumentDefaultViewer] refresh rule exception: " + error->reason());
          return;
        }
        // The computed values are merged into the held ones before the answers change, so a code
        // that only the rule supplied is also part of the next write.
        self->updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(*values);
        // Only what the rule computed reaches the answers: the record's older
        // values would undo the person's unsaved edits of other inputs.
        self->answerStore_->updateFolderDocumentObjectPropertyValuesOnUpdatedFolderDocumentObjectPropertyValues(
            *values, [weak] {
              auto screen = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
              // The pages are rebuilt after the store has taken the computed values; earlier they
              // would show the old answers.
              if (screen && screen->document_) screen->refreshPages(true);
            });
      });
}

// --- Checks and leaving ---------------------------------------------------------------------

bool ZuDocumentDefaultViewer::hasValidConstraints() {
  // Checks the text validators of the visible inputs and stops at the first that fails. Editing is
  // ended first, so the field being typed in is judged as well. Without a manager or a store there
  // is nothing to check, and the result is true.
  endEditing(true);
  if (!documentManager_ || !answerStore_) return true;
  const auto content = documentManager_->getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStoreTopicIndex(
      document_, insertProperties_, answerStore_, -1);
  for (const auto& visible : content) {
    for (const auto& element : visible.elements) {
      if (!element || element->documentElementType() != ZuDocumentElement::kInputProperty) continue;
      auto answer = answerStore_->getAnswerWithPropertyTypeCode(element->getPropertyTypeCode());
      // An input that was never answered has nothing to validate and does not hold up the check.
      if (!answer) continue;
      const std::int32_t kind = answer->inputAnswerPropertyType();
      // Only these four kinds are put to a text validator; an input of another kind passes here.
      if (kind != 5 && kind != 6 && kind != 4 && kind != 1) continue;
      auto validator = textFieldValidatorWithDocumentPropertyCodeTopicIndex(answer->inputAnswerTypeCode(), -1);
      // Empty text passes without being validated: this method judges what was typed, not whether
      // something is missing.
      if (validator && !validator->text().empty() && !validator->validate()) return false;
    }
  }
  return true;
}

// Answers the back tap. True lets the screen be popped at once. False keeps it, either because the
// person has to act first or because a callback will close it when the save is done.
bool ZuDocumentDefaultViewer::navigationShouldPopWithFolderDocumentObject() {
  // Without saving on close, the person is asked only if historic documents are kept and there are
  // unsaved changes. In all other cases the screen just leaves.
  if (!documentViewerStyle_->saveObjectOnClose()) {
    if (!ZuVapraSettings::shouldStoreHistoricDocuments() || !answerStore_ || !answerStore_->hasUnsavedChanges()) {
      return true;
    }
    showSaveToHistoricDocumentsAlert();
    return false;
  }
  // Notes that leaving is wanted while the save is under way. A failed write takes it back below,
  // so the person can go on editing.
  closeDocumentAfterSave_ = true;
  if (!answerStore_ || !folderDocumentObjectManager_) return true;
  if (answerStore_->isSaving()) {
    // The back tap is kept: the screen closes once the edits are written.
    std::weak_ptr<UIView> weak = weak_from_this();
    answerStore_->checkSavingStateWithOnFinishedSaving([weak] {
      if (auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) self->closeDocumentViewerAfterSave();
    });
    return false;
  }
  // An invalid answer keeps the person on the screen, and nothing is written.
  if (!hasValidInputAnswers()) return false;
  // Answers and values are copied, and store and manager are held weakly, because the screen may
  // be popped before the write answers. The callbacks work on this snapshot and not on the
  // screen's members.
  const Answers answers = answerStore_->getAnswers();
  const PropertyValues values = getAllFolderDocumentObjectPropertyValues();
  std::weak_ptr<ZuDocumentAnswerStore> store = answerStore_;
  std::weak_ptr<ZuDocumentManager> documents = documentManager_;
  const InsertProperties insertProperties = insertProperties_;
  const auto& description = documentViewerStyle_->savingObjectDescription();
  // A description means saving in the background: the write is started, the person is told, and
  // the screen leaves at once. Its callback therefore captures no reference to the screen at all.
  if (description) {
    auto document = document_;
    const auto historicDocumentId = documentViewerStyle_->historicDocumentId();
    writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
        values, std::nullopt,
        [store, documents, document, historicDocumentId, answers, insertProperties](
            const std::optional<std::string>& recordId, const std::optional<ZuException>& exception) {
          if (exception) return;
          auto documentStore = documents.lock();
          // The historic copy is made only after a successful write, since it records the id that
          // the write returned. It takes the answers as they were at the back tap.
          if (documentStore && ZuVapraSettings::shouldStoreHistoricDocuments()) {
            documentStore
                ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
                    historicDocumentId, 1, document, recordId, answers);
          }
          if (auto answerStore = store.lock()) {
            // No callback is passed, as there is no screen left waiting for the upload.
            answerStore->uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
                recordId.value_or(""), insertProperties, nullptr);
          }
        });
    // The write is sent in any case, but the message appears only if there were unsaved changes to
    // speak of.
    if (answerStore_->hasUnsavedChanges()) ZuDropdownNotification::showDescriptionNotificationWithDescription(description);
    return true;
  }
  if (loadingView_) loadingView_->show();
  auto hostScreen = host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  std::weak_ptr<UINavigationBar> bar = navigation ? navigation->navigationBar() : nullptr;
  // With the bar disabled, back cannot be tapped again while the write is running, which would
  // start a second save.
  if (auto shown = bar.lock()) shown->setUserInteractionEnabled(false);
  std::weak_ptr<UIView> weak = weak_from_this();
  // Undoes the two locks, the navigation bar and the loading view, and returns the screen, or null
  // when it is gone. Each way out of the write below has to call it. The bar is enabled before the
  // screen is looked up, because it belongs to the navigation controller and would otherwise stay
  // dead for the next screen.
  const auto reopen = [weak, bar] {
    if (auto shown = bar.lock()) shown->setUserInteractionEnabled(true);
    auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
    if (self && self->loadingView_) self->loadingView_->hide();
    return self;
  };
  writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
      values, std::nullopt,
      [store, insertProperties, reopen](const std::optional<std::string>& recordId,
                                        const std::optional<ZuException>& exception) {
        if (exception) {
          // The person stays with the answers and may leave again.
          if (auto self = reopen()) {
            self->closeDocumentAfterSave_ = false;
            showRecordFailure(*exception, ZuVapraSettings::localizedString("DVSetFolderDocumentObjectFailed"));
          }
          return;
        }
        // Without the store there are no binaries to send, so only the locks are undone.
        auto answerStore = store.lock();
        if (!answerStore) {
          reopen();
          return;
        }
        // The screen closes only after the upload has finished, so the binaries are handled while
        // it is still open.
        answerStore->uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
            recordId.value_or(""), insertProperties, [reopen](const auto&) {
              if (auto self = reopen()) self->closeDocumentViewer();
            });
      });
  // The pop is refused for now; the upload's callback closes the screen instead.
  return false;
}

// Asks whether the unsaved answers should be kept as a historic document. The back tap was already
// refused when this appears, so the buttons have to do the leaving themselves.
void ZuDocumentDefaultViewer::showSaveToHistoricDocumentsAlert() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("DVSaveToHistoricDocuments"), UIAlertControllerStyle::Alert);
  std::weak_ptr<UIView> weak = weak_from_this();
  // The position in this list is the meaning of the button: 0 stays on the screen, 1 stores the
  // answers and leaves, 2 leaves without storing. Reordering the keys changes what the handler
  // does.
  const std::array<const char*, 3> keys = {"Cancel", "Yes", "No"};
  for (std::size_t index = 0; index < keys.size(); ++index) {
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
        ZuVapraSettings::localizedString(keys[index]), index == 0 ? UIAlertActionStyle::Cancel : UIAlertActionStyle::Default,
        [weak, index](UIAlertAction&) {
          auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
          if (!self || index == 0) return;
          // Stored before the pop, while the screen and its answers are sure to exist.
          if (index == 1) {
            self->submission_->storeHistoricDocumentWithStateFolderDocumentObjectIdAnswers(0, self->folderDocumentObjectId_,
                                                                              self->answers());
          }
          auto hostScreen = self->host();
          auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
          if (navigation) navigation->popViewControllerAnimated(true);
        }));
  }
  alert->view()->setTag(kSaveToHistoricDocumentsAlertTag);
  ZuSupportFunctions::presentAlert(alert);
}

