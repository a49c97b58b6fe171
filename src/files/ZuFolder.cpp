/*
 * Writes a folder record to a keyed archive and rebuilds it from one. encodeWithCoder and
 * initWithCoder share their key strings, so a key changed in one must change in the other. The
 * entries travel as a nested archive that is only carried along here: a record is first built with
 * no entries, then given its stored ones undecoded.
 */
#include "files/ZuFolder.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Must equal className(): a record stored under that name is rebuilt through initWithCoder.
const NSKeyedUnarchiver::Registration kZuFolder("ZuFolder", &ZuFolder::initWithCoder);

}  // namespace

ZuFolder::ZuFolder(std::string folderId, std::string folderHeaderDocumentCode,
                   std::int32_t folderHeaderDocumentVersionNumber, bool folderTypeListAdvertisementsVisible,
                   std::int32_t folderTypeListImageFormat, Files folderFiles, bool folderTypePreloadDocuments,
                   bool folderTypePreloadMediaData)
    : folderId_(std::move(folderId)),
      folderHeaderDocumentCode_(std::move(folderHeaderDocumentCode)),
      folderHeaderDocumentVersionNumber_(folderHeaderDocumentVersionNumber),
      folderTypeListAdvertisementsVisible_(folderTypeListAdvertisementsVisible),
      folderTypeListImageFormat_(folderTypeListImageFormat),
      folderFiles_(std::make_shared<ZuFolderEntries>(std::move(folderFiles))),
      folderTypePreloadDocuments_(folderTypePreloadDocuments),
      folderTypePreloadMediaData_(folderTypePreloadMediaData) {}

void ZuFolder::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(folderId_, "folderId");
  coder.encodeObjectForKey(folderHeaderDocumentCode_, "folderHeaderDocumentCode");
  coder.encodeInt32ForKey(folderHeaderDocumentVersionNumber_, "folderHeaderDocumentVersionNumber");
  coder.encodeBoolForKey(folderTypeListAdvertisementsVisible_, "folderTypeListAdvertisementsVisible");
  coder.encodeInt32ForKey(folderTypeListImageFormat_, "folderTypeListImageFormat");
  // The bytes are made once per list, so a file altered in place after that is not written;
  // setFolderFiles starts afresh.
  coder.encodeObjectForKey(folderFiles_->archive(), "folderFilesArchive");
  coder.encodeBoolForKey(folderLoaded_, "folderLoaded");
  coder.encodeBoolForKey(folderTypePreloadDocuments_, "folderTypePreloadDocuments");
  coder.encodeBoolForKey(folderTypePreloadMediaData_, "folderTypePreloadMediaData");
}

std::shared_ptr<ZuFolder> ZuFolder::initWithCoder(NSKeyedUnarchiver& coder) {
  auto folder = std::make_shared<ZuFolder>(
      coder.decodeObjectOfClassForKey<std::string>("folderId").value_or(""),
      coder.decodeObjectOfClassForKey<std::string>("folderHeaderDocumentCode").value_or(""),
      coder.decodeInt32ForKey("folderHeaderDocumentVersionNumber"),
      coder.decodeBoolForKey("folderTypeListAdvertisementsVisible"), coder.decodeInt32ForKey("folderTypeListImageFormat"),
      Files{}, coder.decodeBoolForKey("folderTypePreloadDocuments"), coder.decodeBoolForKey("folderTypePreloadMediaData"));
  // An archive wins whenever its key holds bytes, even damaged ones: those read as no entries,
  // with no second try at "folderFiles".
  if (auto archive = coder.decodeObjectOfClassForKey<Bytes>("folderFilesArchive")) {
    folder->folderFiles_ = ZuFolderEntries::withArchive(std::move(*archive));
  } else {
    // Builds entries from a list, so storing this record again writes them under
    // "folderFilesArchive".
    folder->setFolderFiles(coder.decodeArrayOfObjectsOfClassForKey<ZuFile>("folderFiles"));
  }
  // The constructor takes no loaded flag and starts at false, so the stored one is set afterwards.
  folder->folderLoaded_ = coder.decodeBoolForKey("folderLoaded");
  return folder;
}
