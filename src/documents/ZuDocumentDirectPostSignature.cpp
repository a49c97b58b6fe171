/*
 * Gives a draft's post a signature that stays the same while its answers do. The answers are
 * archived as they would be posted and digested, and the digest is compared with the one kept in
 * the draft beside the last signature. A match returns the kept signature; otherwise a new one is
 * stored with the new digest.
 */
#include "documents/ZuDocumentDirectPostSignature.h"

#include "documents/ZuDocumentManager.h"
#include "platform/foundation/ZuMD5.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/ZuFiles.h"

namespace {

constexpr const char* kSignature = "signature";
constexpr const char* kAnswersDigest = "answers";

// The digest of what a post of the answers sends.
std::optional<std::string> postedDigest(const ZuDocumentDirectPostSignature::Answers& answers) {
  const auto archive =
      ZuFiles::archiveOf(ZuDocumentManager::getFolderDocumentObjectPropertyValuesWithDocumentElementInputAnswers(answers));
  if (!archive) return std::nullopt;
  return ZuMD5::hexDigest(*archive);
}

}  // namespace

std::optional<std::string> ZuDocumentDirectPostSignature::signatureForDraftAnswers(const ZuFiles& draft,
                                                                                  const Answers& answers) {
  const auto digest = postedDigest(answers);
  if (!digest) return std::nullopt;
  const ZuValue kept = draft.unarchiveObjectFromFile(kFileName);
  if (const auto* entry = kept.getIf<ZuValue::Dictionary>()) {
    const auto signature = entry->find(kSignature);
    const auto keptDigest = entry->find(kAnswersDigest);
    const auto* text = signature != entry->end() ? signature->second.getIf<std::string>() : nullptr;
    const auto* sent = keptDigest != entry->end() ? keptDigest->second.getIf<std::string>() : nullptr;
    // A missing entry, one of another type or an empty signature counts as no match.
    if (text && !text->empty() && sent && *sent == *digest) return *text;
  }
  std::string signature = ZuDocumentManager::getObjectSignature();
  // Stored before it is returned, since a signature that was not kept could not be found again for
  // the same answers.
  if (!draft.archiveObjectToFile(ZuValue::Dictionary{{kSignature, signature}, {kAnswersDigest, *digest}}, kFileName)) {
    return std::nullopt;
  }
  return signature;
}
