/*
 * Loads, merges, writes and creates the folder document object a screen shows, and decides whether
 * that screen may be left. The editor holds the record's id and last known values, while the
 * person's edits live in the screen's answer store; a write joins the two into one list of
 * property values. Saving runs through callbacks in a fixed order: edits stored, answers
 * validated, record written or created, binaries uploaded. Callbacks that need the screen look it
 * up again through a weak pointer, because it may have gone. First loads and the reload after a
 * save meet in one handler, which decides whether the answers are replaced.
 */
#include "documents/screen/ZuDocumentRecordEditor.h"

#include <algorithm>
#include <array>

#include "app/ZuVapraStateManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentFormSubmission.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputValidation.h"
#include "documents/screen/ZuDocumentScreenCompletionStates.h"
#include "documents/screen/ZuDocumentScreenMedia.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuDropdownNotification.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

using PropertyValues = ZuDocumentRecordEditor::PropertyValues;

constexpr const char* kParentIdCode = "FolderDocumentObjectParentId";
// Both names are compared with the name of a returned exception: this one lets the rule's own
// reason reach the alert, the next one closes the viewer.
constexpr const char* kRuleExceptionName = "Tarvix.Rule.Generic.RuleException";
constexpr const char* kRecordGoneName = "Moltrix.Document.File.FolderDocumentObjectDoesNotExist";
constexpr std::int64_t kSaveToHistoricDocumentsAlertTag = 1002;

// Absent and empty text count as the same thing, so an empty rule code or parent id is treated as
// not given.
bool presentText(const std::optional<std::string>& text) { return text && !text->empty(); }

std::shared_ptr<ZuFolderDocumentObjectPropertyValue> recordValue(std::string code, std::optional<std::string> text,
                                                                 PropertyValues nested = PropertyValues{}) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(std::move(code), std::move(text), std::move(nested));
}

// A failed write or creation: a rule's own reason, else the given text.
void showRecordFailure(const ZuException& exception, const std::string& otherwise) {
  ZuSupportFunctions::showAlertWithTitleAndText(
      "", exception.name() == kRuleExceptionName ? exception.reason() : otherwise);
}

// The screen a reply belongs to, while it lives; its editor lives as long.
std::shared_ptr<ZuDocumentDefaultViewer> liveScreen(const std::weak_ptr<UIView>& weak) {
  // The cast is unchecked, so the weak pointer must come from a ZuDocumentDefaultViewer. A screen
  // that has gone gives null, which callers have to test.
  return std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
}

void showLoading(const ZuDocumentDefaultViewer& screen, bool shown) {
  if (const auto& loading = screen.loadingView()) shown ? loading->show() : loading->hide();
}

}  // namespace

// The screen is not owned here. Replies that arrive later therefore capture a weak pointer to the
// screen and reach the editor through it, not through this.
ZuDocumentRecordEditor::ZuDocumentRecordEditor(ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

void ZuDocumentRecordEditor::reset() {
  folderDocumentObjectId_.reset();
  folderDocumentObjectPropertyValues_.clear();
}

// --- Reading ------------------------------------------------------------------------

void ZuDocumentRecordEditor::setFolderDocumentObjectId(std::optional<std::string> folderDocumentObjectId) {
  folderDocumentObjectId_ = std::move(folderDocumentObjectId);
  const auto& style = screen_->documentViewerStyle();
  const auto& given = style->folderDocumentObjectPropertyValues();
  // Values from the style replace a fetch only when they are given and fetching is disallowed.
  // They then pass through the same handler as a fetched reply, so both ways fill the screen by
  // the same rules.
  if (given && style->disallowFolderDocumentObjectGet()) {
    onGetFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValuesExceptionNewVersion(
        *given, std::nullopt, false);
  } else {
    getFolderDocumentObjectPropertyValuesWithIsInitialized(false);
  }
}

// The first value with the code wins. A value that exists without text gives an empty string,
// while nullopt means the record has no such property, so a caller can tell the two apart.
std::optional<std::string> ZuDocumentRecordEditor::valueOfPropertyCode(const std::string& code) const {
  for (const auto& value : folderDocumentObjectPropertyValues_) {
    if (value && value->documentPropertyCode() == code) return value->documentPropertyValue().value_or("");
  }
  return std::nullopt;
}

// Asks for the values and passes the outcome to the handler through take, which drops it if the
// screen has gone. A property sheet has its own request; a record is fetched by its id. With
// isInitialized false, the document's refresh rule, if it has one, then runs over the fetched
// values and its result goes on in their place. The reload after a save passes true and so skips
// the rule.
void ZuDocumentRecordEditor::getFolderDocumentObjectPropertyValuesWithIsInitialized(bool isInitialized) {
  showLoading(*screen_, true);
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  auto take = [weak](const std::optional<PropertyValues>& values, const std::optional<ZuException>& error,
                     bool newVersion) {
    if (auto screen = liveScreen(weak)) {
      screen->recordEditor()
          .onGetFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValuesExceptionNewVersion(
              values.value_or(PropertyValues{}), error, newVersion);
    }
  };
  const auto& style = screen_->documentViewerStyle();
  const auto& records = screen_->folderDocumentObjectManager();
  if (style->isUserPropertySheet()) {
    const auto& given = style->folderDocumentObjectPropertyValues();
    // The style's values serve only while the editor holds none; once it holds some, the sheet is
    // fetched. This path answers within the call itself, so a caller must set whatever the handler
    // reads beforehand.
    if (folderDocumentObjectPropertyValues_.empty() && given) {
      take(*given, std::nullopt, false);
      return;
    }
    if (!records) return;
    records->getUserPropertySheetWithOnGetUserPropertySheet(
        [weak, take](const std::optional<std::string>&, std::int64_t version,
                     const std::optional<PropertyValues>& values, const std::optional<ZuException>& error) {
          auto screen = liveScreen(weak);
          if (!screen) return;
          // The version number is taken over only from a reply without an error, so a failed fetch
          // leaves the last one in place. Passing true as newVersion makes the handler put the
          // sheet's values into the answers.
          if (!error) screen->recordEditor().folderDocumentObjectVersionNumber_ = version;
          take(values, error, true);
        });
    return;
  }
  if (!records || !hasFolderDocumentObject()) {
    showLoading(*screen_, false);
    return;
  }
  const std::string ruleCode =
      isInitialized ? std::string()
                    : screen_->document()->getConfigRefreshRuleCodeWithFolderDocumentObjectId(*folderDocumentObjectId_);
  records->getFolderDocumentObjectPropertyValuesWithFolderDocumentObjectIdOnGetFolderDocumentObjectPropertyValues(
      *folderDocumentObjectId_, [weak, take, ruleCode](const std::optional<PropertyValues>& values,
                                                       const std::optional<ZuException>& error, bool newVersion) {
        auto screen = liveScreen(weak);
        if (!screen) return;
        const auto& records = screen->folderDocumentObjectManager();
        // The fetched result goes on as it is when there is no rule to run, when the fetch failed,
        // or when the record manager has gone in the meantime.
        if (ruleCode.empty() || error || !records) {
          take(values, error, newVersion);
          return;
        }
        // The rule receives the parent id, if there is one, followed by the fetched values. Its
        // reply carries on with the newVersion of the fetch, because the rule itself reports none.
        PropertyValues sent = screen->recordEditor().getDefaultRefreshRuleProperties();
        if (values) sent.insert(sent.end(), values->begin(), values->end());
        records->refreshByRuleFolderDocumentIdDocumentPropertyValuesOnRefreshByRule(
            ruleCode, screen->document()->folderDocumentId(), sent,
            [take, newVersion](const std::optional<PropertyValues>& computed,
                               const std::optional<ZuException>& failure) { take(computed, failure, newVersion); });
      });
}

// A negative index means that no page is waiting. It is set back to -1 after the jump, so the page
// is shown once and a later load does not move the person again.
void ZuDocumentRecordEditor::goToPendingTopic() {
  if (setFolderDocumentObjectGoToTopicIndex_ < 0) return;
  screen_->paging().toTopicAtIndex(setFolderDocumentObjectGoToTopicIndex_);
  setFolderDocumentObjectGoToTopicIndex_ = -1;
}

void ZuDocumentRecordEditor::
    onGetFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValuesExceptionNewVersion(
        const PropertyValues& values, const std::optional<ZuException>& exception, bool newVersion) {
  // Only a record that no longer exists closes the viewer. Any other error is logged further down
  // and leaves the editor's values as they were, because the assignment comes after both checks.
  if (exception && exception->name() == kRecordGoneName) {
    ZuSystemLog::write("[ZuDocumentDefaultViewer] FolderDocumentObject doesn't exist. FolderDocumentObjectId: " +
                       folderDocumentObjectId_.value_or(""));
    screen_->sender().closeDocumentViewer();
    return;
  }
  const auto showPendingTopic = [this] {
    goToPendingTopic();
    showLoading(*screen_, false);
  };
  if (exception) {
    showPendingTopic();
    ZuSystemLog::write("[ZuDocumentDefaultViewer] getFolderDocumentObjectPropertyValues exception: " +
                       exception->reason());
    return;
  }
  folderDocumentObjectPropertyValues_ = values;
  const auto& style = screen_->documentViewerStyle();
  const auto& answerStore = screen_->answerStore();
  // Decides whether loaded values may overwrite the answers. Without a forcing style or a new
  // version, they do so only when there are values and no answers yet: three loaded values fill an
  // untouched form, but leave a form with one typed answer alone. The editor's own copy is
  // replaced in both cases.
  const bool replace = style->forceObjectUpdate() || style->disallowFolderDocumentObjectGet() || newVersion ||
                       (!values.empty() && answerStore && !answerStore->hasAnswers());
  if (!replace || !answerStore) {
    screen_->completionStates().updateFlatCompletionStateButtons();
    showPendingTopic();
    return;
  }
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  answerStore->updateFolderDocumentObjectPropertyValuesOnUpdatedFolderDocumentObjectPropertyValues(values, [weak] {
    auto screen = liveScreen(weak);
    if (!screen || !screen->document()) return;
    screen->refreshPages(true);
    screen->completionStates().updateFlatCompletionStateButtons();
    auto& self = screen->recordEditor();
    // The flag is set by a save that keeps the screen open, so the success notice waits until the
    // reloaded values are in the answers, and an ordinary load shows none.
    if (self.hasSavedFolderDocumentObjects_ && screen->documentViewerStyle()->showNotificationOnObjectSet()) {
      ZuDropdownNotification::showDescriptionNotificationWithDescription(
          ZuVapraSettings::localizedString("DVSetFolderDocumentObjectSuccess"));
    }
    self.hasSavedFolderDocumentObjects_ = false;
  });
}

// --- Values to write ------------------------------------------------------------------

PropertyValues ZuDocumentRecordEditor::getDefaultRefreshRuleProperties() const {
  // Gives the parent's id as a property value, or an empty list when there is no parent. Rules and
  // writes both start their lists with it.
  const auto& parentId = screen_->documentViewerStyle()->folderDocumentObjectParentId();
  if (!presentText(parentId)) return {};
  return {recordValue(kParentIdCode, *parentId)};
}

// Turns a list answer into nested values: each row becomes a value coded by its position, and its
// cells become that value's children. It calls itself for each cell, so lists within lists work,
// and it stops at an answer without inner values. Two rows with the cells A and B give "1" with A
// and B, then "2" with A and B; a plain answer gives an empty list.
PropertyValues ZuDocumentRecordEditor::getFolderDocumentObjectPropertyValuesWithInputAnswer(
    const ZuDocumentElementInputAnswer& answer) {
  PropertyValues rows;
  const auto& items = answer.inputAnswerValues();
  for (std::size_t row = 0; row < items.size(); ++row) {
    PropertyValues cells;
    if (items[row]) {
      for (const auto& cell : items[row]->inputAnswerValues()) {
        if (!cell) continue;
        cells.push_back(recordValue(cell->inputAnswerTypeCode(), cell->getValueAsString(),
                                    getFolderDocumentObjectPropertyValuesWithInputAnswer(*cell)));
      }
    }
    // A null row still takes its number, so later rows keep their positions: if the second of
    // three is null, the result is "1", an empty "2" and "3". The row has no text of its own, only
    // cells.
    rows.push_back(recordValue(std::to_string(row + 1), std::nullopt, std::move(cells)));
  }
  return rows;
}

// Builds the list that a write, a creation or a refresh rule sends. The first pass walks the
// values the record already has and prefers the person's answer to each; the second adds answers
// to visible inputs the record does not have yet. kAllInputKinds takes both in full, while any
// other number keeps only properties of that type. The parent id, when there is one, comes first
// and is not filtered.
PropertyValues ZuDocumentRecordEditor::getAllFolderDocumentObjectPropertyValuesWithDocumentPropertyType(
    std::int32_t documentPropertyType) const {
  const bool everyKind = documentPropertyType == kAllInputKinds;
  PropertyValues values = getDefaultRefreshRuleProperties();
  const auto& answerStore = screen_->answerStore();
  const auto answerOf = [&answerStore](const std::string& code) {
    return answerStore ? answerStore->getAnswerWithPropertyTypeCode(code) : nullptr;
  };
  for (const auto& value : folderDocumentObjectPropertyValues_) {
    if (!value || value->documentPropertyCode().empty()) continue;
    auto answer = answerOf(value->documentPropertyCode());
    // A value without an answer counts as type 0. A call for type 12 therefore skips it, and a
    // call for all kinds keeps it.
    if (!everyKind && (answer ? answer->inputAnswerPropertyType() : 0) != documentPropertyType) continue;
    if (!answer) {
      // Nobody answered this property, so the record's own text is sent back, as an empty string
      // if it had none.
      values.push_back(recordValue(value->documentPropertyCode(), value->documentPropertyValue().value_or("")));
      continue;
    }
    values.push_back(recordValue(value->documentPropertyCode(), answer->getValueAsString().value_or(""),
                                 getFolderDocumentObjectPropertyValuesWithInputAnswer(*answer)));
  }
  const auto& documentManager = screen_->documentManager();
  if (!documentManager || !answerStore) return values;
  // Looks through everything collected so far, including what this second pass has added, so an
  // input that appears on two topics is sent once.
  const auto has = [&values](const std::string& code) {
    return std::any_of(values.begin(), values.end(),
                       [&](const auto& value) { return value->documentPropertyCode() == code; });
  };
  const auto add = [&](const std::shared_ptr<ZuDocumentElementInputAnswer>& answer) {
    if (!answer || has(answer->inputAnswerTypeCode())) return;
    const auto text = answer->getValueAsString();
    const bool isList = !answer->inputAnswerValues().empty();
    // An answer with neither text nor rows is left out here, because the record has no value it
    // could change. In the first pass the same answer is sent as empty text, so an existing
    // property is still written when its answer has no text.
    if (!text && !isList) return;
    values.push_back(recordValue(answer->inputAnswerTypeCode(), text.value_or(""),
                                 getFolderDocumentObjectPropertyValuesWithInputAnswer(*answer)));
  };
  const auto content =
      documentManager->getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStoreTopicIndex(
          screen_->document(), screen_->insertProperties(), answerStore, -1);
  for (const auto& visible : content) {
    for (const auto& element : visible.elements) {
      if (!element) continue;
      // A new record keeps the rows of its input lists too.
      if (element->documentElementType() == ZuDocumentElement::kInputListBegin) {
        // A list's answer is found by the element's own code, not by a property code. A call for a
        // single property type leaves lists out of this pass.
        if (everyKind) add(answerOf(element->documentElementCode()));
        continue;
      }
      if (element->documentElementType() != ZuDocumentElement::kInputProperty ||
          element->documentProperties().empty()) {
        continue;
      }
      const auto& property = element->documentProperties().front();
      if (!property || (!everyKind && property->documentPropertyType() != documentPropertyType)) continue;
      add(answerOf(property->documentPropertyCode()));
      // Type 12 has a second answer beside it: for the code "Photo", both "Photo" and
      // "Photo_FileName" are looked up, and each is added only if it has content and is not in the
      // list yet.
      if (property->documentPropertyType() == 12) add(answerOf(property->documentPropertyCode() + "_FileName"));
    }
  }
  return values;
}

// Merges by property code: a given value takes the place of the first one with its code, a new
// code goes to the end, and values not mentioned stay. A=1, B=2 merged with B=3, C=4 becomes A=1,
// B=3, C=4.
void ZuDocumentRecordEditor::updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(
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

void ZuDocumentRecordEditor::updateUserDefaultsDocumentWithFolderDocumentObjectPropertyValues(
    const PropertyValues& values) {
  // Sends the user defaults document only when one exists and the values differ from those it
  // holds, so repeating a save with the same values sends nothing. The update comes before the
  // send, so that the new values are what goes out.
  const auto& userDefaultsDocument = screen_->userDefaultsDocument();
  if (!userDefaultsDocument ||
      !userDefaultsDocument->hasDifferentFolderDocumentObjectPropertyValuesThanFolderDocumentObjectPropertyValues(
          values)) {
    return;
  }
  userDefaultsDocument->updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(values);
  screen_->submission()->sendUserDefaultsDocument(userDefaultsDocument);
}

// Picks the target of a write. A property sheet without a rule code goes to the sheet's own call;
// with a rule code even a sheet takes the record call, because only that one accepts a rule. The
// record id may then be empty. The record manager is used without a test, so callers check for it
// first.
void ZuDocumentRecordEditor::writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
    const PropertyValues& values, const std::optional<std::string>& ruleCode,
    std::function<void(const std::optional<std::string>&, const std::optional<ZuException>&)> onWritten) {
  const auto& records = screen_->folderDocumentObjectManager();
  if (screen_->documentViewerStyle()->isUserPropertySheet() && !presentText(ruleCode)) {
    records->setUserPropertySheetWithFolderDocumentObjectPropertyValuesOnSetFolderDocumentObjectPropertyValues(
        values, std::move(onWritten));
    return;
  }
  const auto& document = screen_->document();
  records
      ->setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberRuleCodeDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
          document->folderDocumentId(), folderDocumentObjectId_.value_or(""), document->documentVersionNumber(),
          ruleCode, values, std::move(onWritten));
}

// Saves the shown record in steps, each started by the reply to the one before: edits stored,
// answers checked, user defaults updated, values written, result handled. With no record or sheet
// to write to, or with invalid answers, nothing is written and onFinished runs at once. A negative
// topicIndex leaves the page as it is.
void ZuDocumentRecordEditor::setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(
    std::int32_t topicIndex, bool closeDocument, const std::optional<std::string>& ruleCode,
    std::function<void()> onFinished) {
  screen_->endEditing(true);
  if ((!hasFolderDocumentObject() && !screen_->documentViewerStyle()->isUserPropertySheet()) ||
      !screen_->answerStore() || !screen_->folderDocumentObjectManager()) {
    if (onFinished) onFinished();
    return;
  }
  showLoading(*screen_, true);
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  screen_->answerStore()->checkSavingStateWithOnFinishedSaving([weak, topicIndex, closeDocument, ruleCode, onFinished] {
    auto screen = liveScreen(weak);
    if (!screen) return;
    // The check waits until storing has finished, so it covers the last edit too. No write follows
    // a failed check, so the loading view has to be hidden right here.
    if (!screen->validation().hasValidInputAnswersWithValidationModeCheck()) {
      showLoading(*screen, false);
      if (onFinished) onFinished();
      return;
    }
    screen->media().pauseVideos(false);
    auto& self = screen->recordEditor();
    const PropertyValues values = self.getAllFolderDocumentObjectPropertyValues();
    self.updateUserDefaultsDocumentWithFolderDocumentObjectPropertyValues(values);
    self.writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
        values, ruleCode,
        [weak, topicIndex, closeDocument, onFinished](const std::optional<std::string>&,
                                                      const std::optional<ZuException>& exception) {
          if (auto screen = liveScreen(weak)) {
            screen->recordEditor()
                .onSetFolderDocumentObjectPropertyValuesWithExceptionGoToTopicCloseDocumentRuleCodeOnFinished(
                    exception, topicIndex, closeDocument, onFinished);
          }
        });
  });
}

void ZuDocumentRecordEditor::
    onSetFolderDocumentObjectPropertyValuesWithExceptionGoToTopicCloseDocumentRuleCodeOnFinished(
        const std::optional<ZuException>& exception, std::int32_t topicIndex, bool closeDocument,
        const std::function<void()>& onFinished) {
  // Takes the result of the write. A failure resets the action buttons' state, shows the reason
  // and uploads nothing; a success uploads the binaries, and only the reply to that upload closes
  // or reloads the screen.
  showLoading(*screen_, false);
  if (exception) {
    ZuVapraStateManager::resetDocumentActionButtonState();
    showRecordFailure(*exception, ZuVapraSettings::localizedString("DVSetFolderDocumentObjectFailed"));
    if (onFinished) onFinished();
    return;
  }
  // The id is copied now, so the upload and the style's callback name the record that was written,
  // even if the editor is given another one in the meantime.
  const std::string recordId = folderDocumentObjectId_.value_or("");
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  screen_->answerStore()->uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
      recordId, screen_->insertProperties(), [weak, topicIndex, closeDocument, onFinished, recordId](const auto&) {
        auto screen = liveScreen(weak);
        if (!screen || !screen->document()) return;
        auto& self = screen->recordEditor();
        const std::string folderDocumentId = screen->document()->folderDocumentId();
        if (closeDocument) {
          if (screen->documentViewerStyle()->showNotificationOnObjectSet()) {
            ZuDropdownNotification::showDescriptionNotificationWithDescription(
                ZuVapraSettings::localizedString("DVSetFolderDocumentObjectSuccess"));
          }
          // The manager and the record id are taken before onCloseDocument, because the screen may
          // let go of its state there. The inbox and draft entries are removed after it, using
          // these copies.
          auto documents = screen->documentManager();
          const auto record = self.folderDocumentObjectId_;
          screen->sender().onCloseDocument();
          if (documents) {
            documents->removeFromInboxWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId, record);
            documents->removeFromDraftsWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId, record);
          }
          return;
        }
        // The page and the saved flag must be set before the reload, because a property sheet with
        // given values answers within that call and its handler reads them. A negative index keeps
        // a page that is already waiting.
        if (topicIndex >= 0) self.setFolderDocumentObjectGoToTopicIndex_ = topicIndex;
        self.hasSavedFolderDocumentObjects_ = true;
        // Held as a copy, so the style's callback can still be reached after onFinished has run,
        // whatever that did to the screen.
        auto style = screen->documentViewerStyle();
        self.getFolderDocumentObjectPropertyValuesWithIsInitialized(true);
        if (onFinished) onFinished();
        if (style->onDidSendDocumentPropertyValues())
          style->onDidSendDocumentPropertyValues()(folderDocumentId, recordId);
      });
}

// Creates a record from the answers: edits stored, answers checked, record created, binaries
// uploaded, viewer closed. The upload has to follow the creation because it needs the id that
// comes back. A missing store or manager, invalid answers and a failed creation all end in
// onFinished with the viewer still open.
void ZuDocumentRecordEditor::createFolderDocumentObjectWithRuleCodeElementNameOnFinished(
    const std::optional<std::string>& ruleCode, const std::string& /*elementName*/, std::function<void()> onFinished) {
  if (!screen_->answerStore() || !screen_->folderDocumentObjectManager()) {
    if (onFinished) onFinished();
    return;
  }
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  screen_->answerStore()->checkSavingStateWithOnFinishedSaving([weak, ruleCode, onFinished] {
    auto screen = liveScreen(weak);
    if (!screen) return;
    if (!screen->validation().hasValidInputAnswersWithValidationModeCheck()) {
      if (onFinished) onFinished();
      return;
    }
    // Shown only after the check has passed, so the invalid path above has no loading view to take
    // down.
    showLoading(*screen, true);
    auto& self = screen->recordEditor();
    const PropertyValues values = self.getAllFolderDocumentObjectPropertyValues();
    self.updateUserDefaultsDocumentWithFolderDocumentObjectPropertyValues(values);
    const std::string& folderId = screen->documentViewerStyle()->createObjectFolderId();
    screen->folderDocumentObjectManager()
        ->createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesFolderIdDocumentVersionNumberRuleCodeLocationOnCreatedFolderDocumentObject(
            screen->document()->folderDocumentId(), values,
            folderId.empty() ? std::nullopt : std::optional<std::string>(folderId),
            screen->document()->documentVersionNumber(), ruleCode, nullptr,
            [weak, onFinished](const std::optional<std::string>& recordId,
                               const std::optional<ZuException>& exception) {
              auto screen = liveScreen(weak);
              if (!screen || !screen->document()) return;
              showLoading(*screen, false);
              if (exception) {
                showRecordFailure(*exception, screen->documentViewerStyle()->createObjectFailedDescription());
                if (onFinished) onFinished();
                return;
              }
              const std::string created = recordId.value_or("");
              screen->answerStore()->uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
                  created, screen->insertProperties(), [weak, onFinished, created](const auto&) {
                    auto screen = liveScreen(weak);
                    if (!screen || !screen->document()) return;
                    const auto& style = screen->documentViewerStyle();
                    auto text = ZuVapraSettings::getDocumentCustomDescriptionWithDocumentTypeCodeCustomDescriptionType(
                        screen->document()->documentTypeCode(), 0);
                    // A text set for this document type comes before the style's own. If both are
                    // absent or empty, the record is created without a notice.
                    if (!presentText(text)) text = style->createObjectSuccessDescription();
                    if (presentText(text)) ZuDropdownNotification::showDescriptionNotificationWithDescription(text);
                    // The answers are removed only after the upload has replied. A failed creation
                    // returns earlier and so keeps them for another try.
                    if (screen->answerStore()) screen->answerStore()->removeAllAnswers();
                    if (onFinished) onFinished();
                    const auto& onDidSend = style->onDidSendDocumentPropertyValues();
                    if (onDidSend) onDidSend(screen->document()->folderDocumentId(), created);
                    // Closing comes last, because the lines above still read the style and the
                    // document from the screen.
                    screen->sender().closeDocumentViewer();
                  });
            });
  });
}

// --- Refresh rules ------------------------------------------------------------------------

void ZuDocumentRecordEditor::performRefreshRuleWithRefreshRuleCode(const std::optional<std::string>& refreshRuleCode) {
  // Does nothing without a rule code. The rule is sent the current answers laid over the record's
  // values, not the record as it was loaded, so it computes from what the person has entered so
  // far.
  const auto& records = screen_->folderDocumentObjectManager();
  if (!presentText(refreshRuleCode) || !records) return;
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  records->refreshByRuleFolderDocumentIdDocumentPropertyValuesOnRefreshByRule(
      *refreshRuleCode, screen_->document()->folderDocumentId(), getAllFolderDocumentObjectPropertyValues(),
      [weak](const std::optional<PropertyValues>& values, const std::optional<ZuException>& error) {
        auto screen = liveScreen(weak);
        // A failed rule computed nothing: the person's edits stay as they are.
        if (!screen || error || !values || !screen->answerStore()) {
          if (error) ZuSystemLog::write("[ZuDocumentDefaultViewer] refresh rule exception: " + error->reason());
          return;
        }
        // Merged and not assigned, because a rule may return only some of the properties.
        // Assigning its result would drop the others from the editor, and the next write would
        // miss those without an answer.
        screen->recordEditor().updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(*values);
        // Only what the rule computed reaches the answers: the record's older
        // values would undo the person's unsaved edits of other inputs.
        screen->answerStore()->updateFolderDocumentObjectPropertyValuesOnUpdatedFolderDocumentObjectPropertyValues(
            *values, [weak] {
              auto screen = liveScreen(weak);
              if (screen && screen->document()) screen->refreshPages(true);
            });
      });
}

// --- Checks and leaving ---------------------------------------------------------------------

bool ZuDocumentRecordEditor::hasValidConstraints() {
  // Checks the visible inputs that have an answer and stops at the first one its validator
  // rejects. An input without an answer, validator or text passes, so this does not test whether a
  // field is filled in. With no document manager or store there is nothing to test, and the result
  // is true.
  screen_->endEditing(true);
  const auto& documentManager = screen_->documentManager();
  const auto& answerStore = screen_->answerStore();
  if (!documentManager || !answerStore) return true;
  const auto content =
      documentManager->getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStoreTopicIndex(
          screen_->document(), screen_->insertProperties(), answerStore, -1);
  for (const auto& visible : content) {
    for (const auto& element : visible.elements) {
      if (!element || element->documentElementType() != ZuDocumentElement::kInputProperty) continue;
      auto answer = answerStore->getAnswerWithPropertyTypeCode(element->getPropertyTypeCode());
      if (!answer) continue;
      const std::int32_t kind = answer->inputAnswerPropertyType();
      // Only the types 1, 4, 5 and 6 are looked up as text fields; an input of any other type
      // passes unchecked.
      if (kind != 5 && kind != 6 && kind != 4 && kind != 1) continue;
      auto validator = screen_->validation().textFieldValidatorWithDocumentPropertyCodeTopicIndex(answer->inputAnswerTypeCode(), -1);
      if (validator && !validator->text().empty() && !validator->validate()) return false;
    }
  }
  return true;
}

// Answers whether a step back may happen right now: true lets it go ahead, false keeps the screen
// for a question, a correction or a save that closes it later. Without saveObjectOnClose, the only
// concern is whether to keep unsaved changes as a historic document. With it, the edits must first
// be stored and valid, and are then written to the record, either while the screen leaves or while
// it waits, depending on savingObjectDescription.
bool ZuDocumentRecordEditor::navigationShouldPopWithFolderDocumentObject() {
  const auto& style = screen_->documentViewerStyle();
  const auto answerStore = screen_->answerStore();
  if (!style->saveObjectOnClose()) {
    // The question appears only when historic documents are kept and something is unsaved; in all
    // other cases the screen may leave at once.
    if (!ZuVapraSettings::shouldStoreHistoricDocuments() || !answerStore || !answerStore->hasUnsavedChanges()) {
      return true;
    }
    showSaveToHistoricDocumentsAlert();
    return false;
  }
  setCloseDocumentAfterSave(true);
  // A write for leaving is already under way and will close the screen itself. Going on would
  // write the same record a second time.
  if (leavingSaveRunning_) return false;
  if (!answerStore || !screen_->folderDocumentObjectManager()) return true;
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  if (answerStore->isSaving() || answerStore->hasUnstoredAnswers()) {
    // The back tap is kept: the edits the disk refused are written again,
    // and the screen closes once every edit is written.
    answerStore->writeUnstoredAnswersWithOnFinishedSaving([weak] {
      auto screen = liveScreen(weak);
      if (!screen) return;
      if (screen->answerStore() && screen->answerStore()->hasUnstoredAnswers()) {
        // The disk refused an edit again: saving the rest would lose it
        // without a word.
        screen->recordEditor().setCloseDocumentAfterSave(false);
        ZuSupportFunctions::showAlertWithTitleAndText(
            "", ZuVapraSettings::localizedString("DVSetFolderDocumentObjectFailed"));
        return;
      }
      screen->sender().closeDocumentViewerAfterSave();
    });
    return false;
  }
  // Invalid answers keep the screen open with nothing written; returning true here would leave
  // before they could be corrected.
  if (!screen_->validation().hasValidInputAnswers()) return false;
  // Everything the write's reply needs is gathered now, because the reply may come after the
  // screen has gone. The store and the document manager are held weakly, so a running write does
  // not keep them alive.
  const auto answers = answerStore->getAnswers();
  const PropertyValues values = getAllFolderDocumentObjectPropertyValues();
  std::weak_ptr<ZuDocumentAnswerStore> store = answerStore;
  std::weak_ptr<ZuDocumentManager> documents = screen_->documentManager();
  const auto insertProperties = screen_->insertProperties();
  const auto& description = style->savingObjectDescription();
  // A description means that the screen leaves at once and the write finishes without it. The
  // reply below therefore captures no screen, only the copies and weak pointers made above.
  if (description) {
    auto document = screen_->document();
    const auto historicDocumentId = style->historicDocumentId();
    writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
        values, std::nullopt,
        [store, documents, document, historicDocumentId, answers, insertProperties](
            const std::optional<std::string>& recordId, const std::optional<ZuException>& exception) {
          if (exception) return;
          auto documentStore = documents.lock();
          // The historic copy is made after the write has succeeded, so it can carry the record id
          // that came back.
          if (documentStore && ZuVapraSettings::shouldStoreHistoricDocuments()) {
            documentStore
                ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
                    historicDocumentId, 1, document, recordId, answers);
          }
          if (auto answerStore = store.lock()) {
            answerStore->uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
                recordId.value_or(""), insertProperties, nullptr);
          }
        });
    // The notice depends on unsaved changes, but the write above has been started either way.
    if (answerStore->hasUnsavedChanges())
      ZuDropdownNotification::showDescriptionNotificationWithDescription(description);
    // The save is on its way and the screen goes: an edit stored later asks
    // for no second save.
    setCloseDocumentAfterSave(false);
    return true;
  }
  // Without a description the screen stays until the write and the upload have replied. The
  // navigation bar stops taking taps meanwhile, and leavingSaveRunning_ turns away a step back
  // that arrives some other way.
  showLoading(*screen_, true);
  auto hostScreen = screen_->host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  std::weak_ptr<UINavigationBar> bar = navigation ? navigation->navigationBar() : nullptr;
  if (auto shown = bar.lock()) shown->setUserInteractionEnabled(false);
  leavingSaveRunning_ = true;
  // Ends the waiting in one place for success and failure alike. The bar is released even if the
  // screen has gone, because it belongs to the navigation controller and serves other screens too.
  // The returned screen is null when it has gone, so callers test it before using it.
  const auto reopen = [weak, bar] {
    if (auto shown = bar.lock()) shown->setUserInteractionEnabled(true);
    auto screen = liveScreen(weak);
    if (screen) {
      showLoading(*screen, false);
      screen->recordEditor().leavingSaveRunning_ = false;
    }
    return screen;
  };
  writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
      values, std::nullopt,
      [store, insertProperties, reopen](const std::optional<std::string>& recordId,
                                        const std::optional<ZuException>& exception) {
        if (exception) {
          // The person stays with the answers and may leave again.
          if (auto screen = reopen()) {
            screen->recordEditor().setCloseDocumentAfterSave(false);
            showRecordFailure(*exception, ZuVapraSettings::localizedString("DVSetFolderDocumentObjectFailed"));
          }
          return;
        }
        auto answerStore = store.lock();
        if (!answerStore) {
          reopen();
          return;
        }
        answerStore->uploadBinariesWithFolderDocumentObjectIdInsertPropertiesOnUploadBinaries(
            recordId.value_or(""), insertProperties, [reopen](const auto&) {
              // The wait ends before the close, so the shared bar takes taps again and the flag is
              // cleared by the time the viewer closes.
              if (auto screen = reopen()) screen->sender().closeDocumentViewer();
            });
      });
  return false;
}

// Asks whether unsaved answers should be kept as a historic document. The reply comes after the
// step back has been refused, so Yes and No leave through the navigation controller themselves,
// while Cancel does nothing and the person stays.
void ZuDocumentRecordEditor::showSaveToHistoricDocumentsAlert() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("DVSaveToHistoricDocuments"), UIAlertControllerStyle::Alert);
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  // The handler tells the buttons apart by their place in this list: 0 stays, 1 stores and leaves,
  // 2 only leaves. Reordering the keys would change what each button does.
  const std::array<const char*, 3> keys = {"Cancel", "Yes", "No"};
  for (std::size_t index = 0; index < keys.size(); ++index) {
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
        ZuVapraSettings::localizedString(keys[index]),
        index == 0 ? UIAlertActionStyle::Cancel : UIAlertActionStyle::Default, [weak, index](UIAlertAction&) {
          auto screen = liveScreen(weak);
          if (!screen || index == 0) return;
          if (index == 1) {
            const auto& answerStore = screen->answerStore();
            // Stored before the pop, while the screen and its answers are still there. If the
            // answer store has gone, an empty set of answers is stored.
            screen->submission()->storeHistoricDocumentWithStateFolderDocumentObjectIdAnswers(
                0, screen->recordEditor().folderDocumentObjectId_,
                answerStore ? answerStore->getAnswers() : ZuDocumentDefaultViewer::Answers{});
          }
          auto hostScreen = screen->host();
          auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
          if (navigation) navigation->popViewControllerAnimated(true);
        }));
  }
  alert->view()->setTag(kSaveToHistoricDocumentsAlertTag);
  ZuSupportFunctions::presentAlert(alert);
}
