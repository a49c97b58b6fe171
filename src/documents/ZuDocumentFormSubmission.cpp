/*
 * Carries a filled-in form from its check to its delivery. The check walks the visible content and
 * judges each input's answer by its kind; it is not part of the send, so the caller runs it first.
 * Sending either queues the answers in the outbox or posts them directly, and tells what happened
 * through a callback. Writing the history is a separate call too, and it can still find the
 * draft's record after a send because the send notes that record before the draft can disappear.
 */
#include "documents/ZuDocumentFormSubmission.h"

#include <algorithm>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentDirectPostSignature.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuExpressionAnd.h"
#include "documents/ZuHistoricDocument.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/ZuFiles.h"
#include "settings/ZuVapraSettings.h"

namespace {

// How many comma-separated pieces a multiple choice holds, empty ones
// included, as the platform splits texts.
std::int32_t submissionChoiceCount(const std::string& value) {
  // One more piece than there are commas: 1,3 gives 2 and 1,,3 gives 3. An empty text gives 1, so
  // the caller has to treat it as nothing chosen before it gets here.
  std::int32_t count = 1;
  for (const char c : value) count += c == ',' ? 1 : 0;
  return count;
}

bool submissionExpressionsHold(const std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>& expressions,
                               const ZuDocumentFormSubmission::InsertProperties& insertProperties,
                               const ZuDocumentFormSubmission::Answers& answers) {
  // No expressions means no condition, so the input is shown. Otherwise they are joined with a
  // logical and, and judged against the answers handed in, which for a list are those of one row.
  if (expressions.empty()) return true;
  return ZuExpressionAnd::expressionWithExpressionList(expressions)
      ->executeWithInsertPropertiesDocumentElementInputAnswers(insertProperties, answers);
}

// Which history record each kept draft made, one file per folder document
// id holding the record's id, so that keeping the draft again or sending it
// updates that record instead of leaving a "Draft" entry beside it.
ZuFiles draftHistoricDocumentIds() { return ZuFiles("DraftHistoricDocumentIds", 1); }

}  // namespace

ZuDocumentFormSubmission::ZuDocumentFormSubmission(
    std::shared_ptr<ZuDocument> document, std::shared_ptr<ZuDocumentManager> documentManager,
    std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager,
    HistoricDocumentId historicDocumentId)
    : document_(std::move(document)),
      documentManager_(std::move(documentManager)),
      folderDocumentObjectManager_(std::move(folderDocumentObjectManager)),
      historicDocumentId_(std::move(historicDocumentId)) {}

// --- Validation ---------------------------------------------------------------------

ZuDocumentFormSubmission::InvalidInputs
ZuDocumentFormSubmission::invalidInputsForTopicIndexAnswerStoreInsertPropertiesInputChecks(
    std::int32_t topicIndex, const std::shared_ptr<ZuDocumentAnswerStore>& answerStore,
    const InsertProperties& insertProperties, const InputChecks& checks) const {
  InvalidInputs invalid;
  if (!documentManager_ || !answerStore) return invalid;
  auto count = [&](const std::shared_ptr<ZuDocumentElementInputAnswer>& answer) {
    invalid.count += 1;
    const std::string& name = answer ? answer->inputAnswerPropertyName() : std::string();
    invalid.names += invalid.names.empty() ? name : ", " + name;
  };
  // Hidden elements are not in this content, so a required input that the form does not show
  // cannot make the form invalid.
  const auto content =
      documentManager_->getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStoreTopicIndex(
          document_, insertProperties, answerStore, topicIndex);
  for (const auto& visible : content) {
    for (const auto& element : visible.elements) {
      if (!element) continue;
      if (element->documentElementType() == ZuDocumentElement::kInputListBegin) {
        const std::string& listCode = element->documentElementCode();
        auto list = answerStore->getAnswerWithPropertyTypeCodeTopicIndex(listCode, topicIndex);
        if (!list) continue;
        const auto& rows = list->inputAnswerValues();
        for (std::size_t row = 0; row < rows.size(); ++row) {
          if (!rows[row]) continue;
          // Each row is judged with its own answers, so the same question can be shown in row 0
          // and hidden in row 1. The index is the row's place in the list, and skipped null rows
          // still count towards it.
          const Answers rowAnswers =
              answerStore->getAnswersWithInputListCodeInputListItemIndex(listCode, static_cast<std::int64_t>(row));
          for (const auto& child : element->documentElements()) {
            // The code used for the match below comes from the child's properties, so a child
            // without them has nothing to match on and is passed over, as are hidden children and
            // those that are not inputs.
            if (!child || child->documentElementType() != ZuDocumentElement::kInputProperty ||
                child->documentProperties().empty() ||
                !submissionExpressionsHold(child->visibilityExpressions(), insertProperties, rowAnswers)) {
              continue;
            }
            std::shared_ptr<ZuDocumentElementInputAnswer> answer;
            // The first sub-answer with the child's code is taken. Without a match the answer
            // stays null, which passes the check.
            for (const auto& candidate : rows[row]->inputAnswerValues()) {
              if (candidate && candidate->inputAnswerTypeCode() == child->getPropertyTypeCode()) {
                answer = candidate;
                break;
              }
            }
            if (!hasValidInputAnswersWithElementInputAnswerTopicIndexInputChecks(*child, answer, topicIndex, checks)) {
              count(answer);
            }
          }
        }
      } else if (element->documentElementType() == ZuDocumentElement::kInputProperty) {
        auto answer = answerStore->getAnswerWithPropertyTypeCode(element->getPropertyTypeCode());
        if (!hasValidInputAnswersWithElementInputAnswerTopicIndexInputChecks(*element, answer, topicIndex, checks)) {
          count(answer);
        }
      }
    }
  }
  return invalid;
}

bool ZuDocumentFormSubmission::hasValidInputAnswersWithElementInputAnswerTopicIndexInputChecks(
    const ZuDocumentElement& element, const std::shared_ptr<ZuDocumentElementInputAnswer>& answer,
    std::int32_t topicIndex, const InputChecks& checks) {
  if (element.documentElementType() != ZuDocumentElement::kInputProperty || !answer) return true;
  const std::int32_t kind = answer->inputAnswerPropertyType();
  // The screen's own check comes before the test for required, so an optional field with a bad
  // text is refused too. It gets the text meant for the server, or an empty one for no value:
  // under a Dutch locale a float typed as 3,5 is checked as 3.5.
  if ((kind == 5 || kind == 6 || kind == 4 || kind == 1) && checks.textPasses &&
      !checks.textPasses(kind, answer->inputAnswerTypeCode(), topicIndex, answer->getValueAsString().value_or(""))) {
    return false;
  }
  if (answer->inputAnswerRequirementType() != 1) return true;
  const auto& value = answer->inputAnswerValue();
  const bool noValue = !value || value->empty();
  switch (kind) {
    case 7:
      // A required yes or no must be yes: false fails just like a missing value.
      return value && *value == "true";
    case 8:
    case 9:
    case 10:
      // Dates are judged by the date field, so a typed text alone does not satisfy a required
      // date.
      return answer->inputAnswerValueAsDate().has_value();
    case 5:
    case 6:
    case 4:
    case 1:
    case 3:
      return !noValue;
    case 2: {
      const std::int32_t minimum = answer->inputAnswerMinimumCount();
      const std::int32_t maximum = answer->inputAnswerMaximumCount();
      // The bounds count only when both are above zero; with a minimum of 2 and a maximum of 0,
      // one choice is enough.
      if (minimum <= 0 || maximum <= 0) return !noValue;
      // With bounds 2 to 3, the value 1,3 is two choices and passes, while 4 is one choice and
      // fails.
      const std::int32_t selected = noValue ? 0 : submissionChoiceCount(*value);
      return selected >= minimum && selected <= maximum;
    }
    case 11: {
      const std::int32_t mode = checks.imageInputMode ? checks.imageInputMode(element) : -1;
      const auto& original = answer->inputAnswerOriginalValueAsData();
      // In mode 1 the bytes are compared with the original: equal ones fail, different or removed
      // ones pass. Without an original, or in another mode, it is enough that there is a picture.
      if (mode == 1 && original)
        return !answer->inputAnswerValueAsData() || *answer->inputAnswerValueAsData() != *original;
      return answer->inputAnswerValueAsData().has_value();
    }
    case 12:
      return answer->inputAnswerValueAsData().has_value();
    default:
      return true;
  }
}

// --- Sending --------------------------------------------------------------------------

void ZuDocumentFormSubmission::sendInputAnswersWithFolderDocumentObjectIdOnOutcome(
    const Answers& answers, const std::optional<std::string>& folderDocumentObjectId, OnOutcome onOutcome) {
  // Read before the road takes the draft away.
  sentDraftHistoricDocumentId_ = draftHistoricDocumentId();
  if (documentPostType_ != 1) {
    const bool queued = queueInputAnswersWithFolderDocumentObjectId(answers, folderDocumentObjectId);
    onOutcome(queued ? Outcome::kQueued : Outcome::kNotQueued, folderDocumentObjectId);
    return;
  }
  if (!documentManager_) {
    onOutcome(Outcome::kNotPosted, folderDocumentObjectId);
    return;
  }
  const std::string folderDocumentId = document_->folderDocumentId();
  // One signature for these answers until the server confirms them: a send
  // again after a lost reply is then known to the server as the same.
  const auto signature = ZuDocumentDirectPostSignature::signatureForDraftAnswers(
      ZuDocumentManager::getDraftAnswerStoreForFolderDocumentFolderDocumentObjectId(folderDocumentId,
                                                                                   folderDocumentObjectId),
      answers);
  if (!signature) {
    // Not sent, and told as a post that failed at once: the answers stay.
    onOutcome(Outcome::kPosting, folderDocumentObjectId);
    onOutcome(Outcome::kPostFailed, folderDocumentObjectId);
    return;
  }
  // A reply that is still due must not keep the submission alive, and one that arrives after it
  // has gone is dropped, callback included. The object has to be owned by a shared_ptr: otherwise
  // this pointer is empty and the reply is not told to the caller.
  std::weak_ptr<ZuDocumentFormSubmission> weak = weak_from_this();
  documentManager_->setDocumentElementInputAnswersWithAnswersFolderDocumentIdSignatureOnSetDocumentElementInputAnswers(
      answers, folderDocumentId, *signature,
      [weak, folderDocumentObjectId, onOutcome](const std::optional<std::string>& recordId,
                                                const ZuDocumentManager::Error& error) {
        if (auto self = weak.lock()) {
          // Two ids go along: the one the answers were sent with, for finding the draft, and the
          // one from the reply, for the outcome.
          self->onDirectPostWithSentRecordIdFolderDocumentObjectIdError(folderDocumentObjectId, recordId,
                                                                        error.has_value(), onOutcome);
        }
      });
  // The drafts keep the answers until the server took them.
  documentManager_->removeFromInboxWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId, folderDocumentObjectId);
  onOutcome(Outcome::kPosting, folderDocumentObjectId);
}

void ZuDocumentFormSubmission::onDirectPostWithSentRecordIdFolderDocumentObjectIdError(
    const std::optional<std::string>& sentRecordId, const std::optional<std::string>& folderDocumentObjectId,
    bool failed, const OnOutcome& onOutcome) {
  if (failed) {
    onOutcome(Outcome::kPostFailed, folderDocumentObjectId);
    return;
  }
  // The draft is removed under the id it was sent with, since the id in the reply can be a
  // different one.
  documentManager_->removeFromDraftsWithFolderDocumentIdFolderDocumentObjectId(document_->folderDocumentId(),
                                                                               sentRecordId);
  onOutcome(Outcome::kPosted, folderDocumentObjectId);
}

bool ZuDocumentFormSubmission::queueInputAnswersWithFolderDocumentObjectId(
    const Answers& answers, const std::optional<std::string>& folderDocumentObjectId) {
  if (!documentManager_) return false;
  // The outbox updates the draft's history record once it delivers.
  if (document_->historicDocumentId().empty()) {
    if (auto kept = draftHistoricDocumentId()) document_->setHistoricDocumentId(*kept);
  }
  if (!documentManager_->addDocumentElementInputAnswersToOutboxWithAnswersDocument(answers, document_)) return false;
  const std::string& folderDocumentId = document_->folderDocumentId();
  documentManager_->removeFromInboxWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId, folderDocumentObjectId);
  documentManager_->removeFromDraftsWithFolderDocumentIdFolderDocumentObjectId(folderDocumentId,
                                                                               folderDocumentObjectId);
  return true;
}

void ZuDocumentFormSubmission::updateUserDefaultsDocumentWithAnswers(
    const std::shared_ptr<ZuDocument>& userDefaultsDocument, const Answers& answers) {
  if (!userDefaultsDocument ||
      !userDefaultsDocument->hasDifferentFolderDocumentObjectPropertyValuesThanInputAnswers(answers)) {
    return;
  }
  // The new values go into the document first, because the send reads them from it.
  userDefaultsDocument->updateFolderDocumentObjectPropertyValuesWithInputAnswers(answers);
  sendUserDefaultsDocument(userDefaultsDocument);
}

void ZuDocumentFormSubmission::sendUserDefaultsDocument(const std::shared_ptr<ZuDocument>& userDefaultsDocument) {
  // Without a manager there is no send, but the document is still stored below. The null callback
  // means that storing it does not depend on the server's reply.
  if (folderDocumentObjectManager_) {
    folderDocumentObjectManager_
        ->setFolderDocumentObjectPropertyValuesWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentVersionNumberDocumentPropertyValuesOnSetFolderDocumentObjectPropertyValues(
            userDefaultsDocument->folderDocumentId(), userDefaultsDocument->folderDocumentObjectId(),
            userDefaultsDocument->documentVersionNumber(), userDefaultsDocument->folderDocumentObjectPropertyValues(),
            nullptr);
  }
  ZuDocumentManager::setUserDefaultsDocument(userDefaultsDocument);
}

std::shared_ptr<ZuHistoricDocument> ZuDocumentFormSubmission::storeHistoricDocumentWithStateFolderDocumentObjectIdAnswers(
    std::int32_t state, const std::optional<std::string>& recordId, const Answers& answers) {
  if (!documentManager_ || !ZuVapraSettings::shouldStoreHistoricDocuments()) return nullptr;
  std::optional<std::string> id = historicDocumentId_ ? historicDocumentId_() : std::nullopt;
  if (!id || id->empty()) id = draftHistoricDocumentId();
  // After a direct post the draft may be gone and the look-up above finds nothing; the id noted
  // when the send began then keeps a second entry from being made.
  if (!id) id = sentDraftHistoricDocumentId_;
  return documentManager_
      ->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
          id, state, document_, recordId, answers);
}

void ZuDocumentFormSubmission::keepDraftWithFolderDocumentObjectIdAnswers(const std::optional<std::string>& recordId,
                                                                          const Answers& answers) {
  if (!documentManager_) return;
  // The record first: a draft listed without it makes a new one later.
  if (auto record = storeHistoricDocumentWithStateFolderDocumentObjectIdAnswers(0, recordId, answers)) {
    draftHistoricDocumentIds().archiveObjectToFile(record->historicDocumentId(), document_->folderDocumentId());
  }
  documentManager_->addToDraftsWithFolderDocumentId(document_->folderDocumentId());
}

std::optional<std::string> ZuDocumentFormSubmission::draftHistoricDocumentId() const {
  if (!documentManager_) return std::nullopt;
  const std::string& folderDocumentId = document_->folderDocumentId();
  // Only while the draft is listed: a deleted draft's record stays as it was.
  const auto drafts = documentManager_->getDraftFolderDocumentIds();
  if (std::find(drafts.begin(), drafts.end(), folderDocumentId) == drafts.end()) return std::nullopt;
  // Content that is not a text, or is empty, counts as no id, and so does the id of a record the
  // history no longer has. The caller then goes on as if the draft had no record.
  const ZuValue kept = draftHistoricDocumentIds().unarchiveObjectFromFile(folderDocumentId);
  const std::string* id = kept.getIf<std::string>();
  if (!id || id->empty() || !documentManager_->getHistoricDocumentWithHistoricDocumentId(*id)) return std::nullopt;
  return *id;
}
