#pragma once
// ZuDocumentFormSubmission: the send of a form's answers, apart from the
// screen that shows it. It names the invalid inputs of the shown topics,
// takes the road the post type picks (the outbox, or a direct post for
// post type 1), keeps the user-defaults document and the history, and
// takes the document out of the inbox and the drafts as each road says.
// The screen shows the outcomes and closes on them.
//
//   auto submission = std::make_shared<ZuDocumentFormSubmission>(document, documentManager, records,
//       [style] { return style->historicDocumentId(); });
//   auto invalid = submission->invalidInputsForTopicIndexAnswerStoreInsertPropertiesInputChecks(
//       -1, answerStore, insertProperties, checks);                      // {count, "Name, Place"}
//   submission->sendInputAnswersWithFolderDocumentObjectIdOnOutcome(answers, recordId,
//       [](Outcome outcome, const std::optional<std::string>& recordId) { ... });
//
// The answers are never lost nor sent twice: they leave the drafts only
// once the outbox holds them or the server took them, and a refused queue
// or post leaves them where they were; a direct post sent again carries the
// signature of the first (ZuDocumentDirectPostSignature). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "documents/ZuExpression.h"

class ZuDocument;
class ZuDocumentAnswerStore;
class ZuDocumentElement;
class ZuDocumentElementInputAnswer;
class ZuDocumentManager;
class ZuFolderDocumentObjectManager;
class ZuHistoricDocument;

class ZuDocumentFormSubmission : public std::enable_shared_from_this<ZuDocumentFormSubmission> {
 public:
  using Answers = ZuExpression::Answers;
  using InsertProperties = ZuExpression::InsertProperties;

  // What only the screen's inputs know: whether the text of an answer of
  // that kind passes its field's or text view's own check (true when it
  // has none), and an image input's mode
  // (1: the picture must differ from the one it started with).
  struct InputChecks {
    std::function<bool(std::int32_t kind, const std::string& propertyCode, std::int32_t topicIndex,
                       const std::string& text)>
        textPasses;
    std::function<std::int32_t(const ZuDocumentElement& element)> imageInputMode;
  };

  // The invalid inputs: how many, and their names joined by ", ".
  struct InvalidInputs {
    std::int32_t count = 0;
    std::string names;
  };

  enum class Outcome {
    // In the outbox, and out of the inbox and the drafts.
    kQueued,
    // Nothing was queued: the answers stay where they are.
    kNotQueued,
    // Posted at once and out of the inbox; the drafts keep the answers
    // until the server took them.
    kPosting,
    // No document store to post with.
    kNotPosted,
    // The server took the answers (the record id is its reply's): out of the drafts.
    kPosted,
    // The server refused them: they stay.
    kPostFailed,
  };
  using OnOutcome = std::function<void(Outcome outcome, const std::optional<std::string>& folderDocumentObjectId)>;
  // The history entry the answers update, read when they are sent (the
  // viewer style's, which its opener may set after the screen is made).
  using HistoricDocumentId = std::function<std::optional<std::string>()>;

  ZuDocumentFormSubmission(std::shared_ptr<ZuDocument> document, std::shared_ptr<ZuDocumentManager> documentManager,
                           std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager,
                           HistoricDocumentId historicDocumentId);

  // 1 posts the answers at once, other values through the outbox.
  std::int32_t documentPostType() const { return documentPostType_; }
  void setDocumentPostType(std::int32_t postType) { documentPostType_ = postType; }

  // --- Validation ------------------------------------------------------------
  // The invalid inputs of the shown elements of the 0-based topic (-1: every
  // shown topic), input lists row by row; none without a document store or
  // answer store.
  InvalidInputs invalidInputsForTopicIndexAnswerStoreInsertPropertiesInputChecks(
      std::int32_t topicIndex, const std::shared_ptr<ZuDocumentAnswerStore>& answerStore,
      const InsertProperties& insertProperties, const InputChecks& checks) const;
  // Whether the answer satisfies the element's input. No answer is always valid.
  static bool hasValidInputAnswersWithElementInputAnswerTopicIndexInputChecks(
      const ZuDocumentElement& element, const std::shared_ptr<ZuDocumentElementInputAnswer>& answer,
      std::int32_t topicIndex, const InputChecks& checks);

  // --- Sending -----------------------------------------------------------------
  // Sends by the post type. The outbox's outcome (kQueued, kNotQueued) and
  // the start of a direct post (kPosting, kNotPosted) are told before this
  // returns; the post's reply (kPosted, kPostFailed) later, while the
  // submission lives. A direct post whose signature the disk refused to
  // keep is not sent: kPosting and kPostFailed before this returns.
  void sendInputAnswersWithFolderDocumentObjectIdOnOutcome(const Answers& answers,
                                                           const std::optional<std::string>& folderDocumentObjectId,
                                                           OnOutcome onOutcome);
  // Queues the answers in the outbox and takes the document out of the
  // inbox and the drafts; NO when nothing was queued, which removes nothing.
  bool queueInputAnswersWithFolderDocumentObjectId(const Answers& answers,
                                                   const std::optional<std::string>& folderDocumentObjectId);
  // Copies the answers into the user-defaults document's record values and,
  // when they differ, sends them and stores it.
  void updateUserDefaultsDocumentWithAnswers(const std::shared_ptr<ZuDocument>& userDefaultsDocument,
                                             const Answers& answers);
  // Sends the user-defaults document's record values and stores it.
  void sendUserDefaultsDocument(const std::shared_ptr<ZuDocument>& userDefaultsDocument);
  // The history record of the answers, when the configuration keeps one:
  // the opener's record, else the listed draft's, else the one the last send
  // began from; none makes a new one.
  std::shared_ptr<ZuHistoricDocument> storeHistoricDocumentWithStateFolderDocumentObjectIdAnswers(
      std::int32_t state, const std::optional<std::string>& recordId, const Answers& answers);
  // Keeps unsent answers as a draft (and in the history as unsent). The
  // draft remembers its history record, which keeping it again and its
  // send update.
  void keepDraftWithFolderDocumentObjectIdAnswers(const std::optional<std::string>& recordId, const Answers& answers);

 private:
  // The history record of the form's listed draft, while it exists.
  std::optional<std::string> draftHistoricDocumentId() const;
  void onDirectPostWithSentRecordIdFolderDocumentObjectIdError(const std::optional<std::string>& sentRecordId,
                                                               const std::optional<std::string>& folderDocumentObjectId,
                                                               bool failed, const OnOutcome& onOutcome);

  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  HistoricDocumentId historicDocumentId_;
  std::int32_t documentPostType_ = 0;
  // The draft's record as the last send began; a direct post's history is
  // kept after the draft has gone.
  std::optional<std::string> sentDraftHistoricDocumentId_;
};
