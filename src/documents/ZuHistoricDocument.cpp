/*
 * Creates history records, writes their answers to disk and moves the records in and out of keyed
 * archives. A record holds only the identifier of its answer folder, derived from the id at
 * construction and archived as a value of its own. Saving answers and archiving the record are
 * therefore separate steps, and neither triggers the other. The custom title in the user defaults
 * is one value for the whole program and is not copied into a record here.
 */
#include "documents/ZuHistoricDocument.h"

#include <set>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/internal/model/ZuDocumentCoding.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "runtime/NSString.h"

namespace {

// Ties the archived class name to the function that rebuilds the object, while the program's
// static objects are set up. The string has to stay equal to className().
const NSKeyedUnarchiver::Registration kZuHistoricDocument("ZuHistoricDocument", &ZuHistoricDocument::initWithCoder);

constexpr const char* kAnswersPrefix = "HistoricDocumentInputAnswers_";

}  // namespace

ZuHistoricDocument::ZuHistoricDocument(std::shared_ptr<ZuDocument> document,
                                       std::optional<std::string> folderDocumentObjectId)
    : ZuHistoricDocument(std::move(document), std::move(folderDocumentObjectId), NSString::createGUID()) {}

// The identifier is built from the member, because the parameter has been moved from by then. This
// works only while historicDocumentId_ is declared before answerStoreIdentifier_.
ZuHistoricDocument::ZuHistoricDocument(std::shared_ptr<ZuDocument> document,
                                       std::optional<std::string> folderDocumentObjectId,
                                       std::string historicDocumentId)
    : historicDocumentId_(std::move(historicDocumentId)),
      answerStoreIdentifier_(kAnswersPrefix + historicDocumentId_),
      folderDocumentObjectId_(std::move(folderDocumentObjectId)),
      document_(std::move(document)),
      lastUpdateTime_(NSRunLoop::mainRunLoop()->wallNow()) {}

bool ZuHistoricDocument::setDocumentElementInputAnswers(
    const std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>>& answers) const {
  const ZuFiles folder = ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(answerStoreIdentifier_);
  // The new answers replace the old ones file by file before the rest goes,
  // so a crash never leaves the record without answers.
  std::set<std::string> written;
  for (const auto& answer : answers) {
    if (!answer) continue;
    // A failed write returns before the removal pass, so codes not yet reached keep their old
    // files beside the new ones.
    if (!folder.archiveObjectToFile(answer, answer->inputAnswerTypeCode())) return false;
    written.insert(answer->inputAnswerTypeCode());
  }
  bool removed = true;
  // A folder that cannot be listed counts as empty. With an answer for Name and files Name and
  // Remark, Remark is deleted; an empty list of answers deletes every listed file.
  for (const auto& name : folder.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // removeFile stands left of && so that one failed removal does not stop the later ones.
    if (!written.count(name)) removed = folder.removeFile(name) && removed;
  }
  return removed;
}

std::optional<std::string> ZuHistoricDocument::getHistoricDocumentCustomTitle() {
  return NSUserDefaults::standardUserDefaults()->stringForKey(kCustomTitleKey);
}

void ZuHistoricDocument::setHistoricDocumentCustomTitleForAll(const std::optional<std::string>& title) {
  // User defaults are written through on every change here.
  auto defaults = NSUserDefaults::standardUserDefaults();
  // An empty title is stored as a value; only none removes the key.
  if (title) {
    defaults->setObjectForKey(*title, kCustomTitleKey);
  } else {
    defaults->removeObjectForKey(kCustomTitleKey);
  }
}

void ZuHistoricDocument::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeInt32ForKey(state_, "state");
  coder.encodeObjectForKey(historicDocumentId_, "historicDocumentId");
  coder.encodeObjectForKey(historicDocumentCustomTitle_, "historicDocumentCustomTitle");
  coder.encodeObjectForKey(answerStoreIdentifier_, "answerStoreIdentifier");
  coder.encodeObjectForKey(folderDocumentObjectId_, "folderDocumentObjectId");
  coder.encodeObjectForKey(document_, "document");
  coder.encodeObjectForKey(lastUpdateTime_, "lastUpdateTime");
}

std::shared_ptr<ZuHistoricDocument> ZuHistoricDocument::initWithCoder(NSKeyedUnarchiver& coder) {
  // The tag constructor makes no GUID and reads no clock, so the lines below have to fill every
  // field, under the keys encodeWithCoder writes.
  auto record = std::make_shared<ZuHistoricDocument>(ArchivedTag{});
  record->state_ = coder.decodeInt32ForKey("state");
  record->historicDocumentId_ = ZuDocumentCoding::decodeText(coder, "historicDocumentId");
  record->historicDocumentCustomTitle_ = coder.decodeObjectOfClassForKey<std::string>("historicDocumentCustomTitle");
  record->answerStoreIdentifier_ = ZuDocumentCoding::decodeText(coder, "answerStoreIdentifier");
  record->folderDocumentObjectId_ = coder.decodeObjectOfClassForKey<std::string>("folderDocumentObjectId");
  record->document_ = coder.decodeObjectForKey("document").objectOfClass<ZuDocument>();
  record->lastUpdateTime_ = ZuDocumentCoding::decodeDate(coder, "lastUpdateTime");
  return record;
}
