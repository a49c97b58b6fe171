#pragma once
// ZuDocumentDirectPostSignature: the signature of a form's direct post, kept
// in the form's draft beside its answers until the server has confirmed the
// post, as the outbox keeps one with each entry. A send again after a reply
// that never came (the server may have made the record) carries the
// signature the first send had, so the server recognises the repeat instead
// of making a second record; answers that changed since are another set and
// get a new signature. It leaves with the draft's answers, in the same step.
//
//   auto draft = ZuDocumentManager::getDraftAnswerStoreForFolderDocumentFolderDocumentObjectId(id, recordId);
//   if (auto signature = ZuDocumentDirectPostSignature::signatureForDraftAnswers(draft, answers)) {
//     ... post the answers with *signature ...
//   }   // else the disk refused to keep it: nothing is posted
//
// Main loop only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZuDocumentElementInputAnswer;
class ZuFiles;

class ZuDocumentDirectPostSignature {
 public:
  using Answers = std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>>;

  // The draft's file that keeps it: a name no answer has, since answers are
  // named by property codes, which never start with a dot.
  static constexpr const char* kFileName = ".DirectPostSignature";

  // The signature the draft keeps for these answers, else a new one, kept
  // (and on the disk) before it is returned. None when it could not be
  // kept: a post without it could not be recognised when sent again.
  static std::optional<std::string> signatureForDraftAnswers(const ZuFiles& draft, const Answers& answers);
};
