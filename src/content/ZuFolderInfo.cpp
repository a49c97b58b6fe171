/*
 * Archives a folder with its counters, settings and child folders, restores it, and works out its
 * unread count. Encoder and decoder go through the same list of underscored keys, and a folder's
 * children are stored within it, so one archive carries a whole subtree. The values are plain
 * public fields, which the decoder fills one at a time on a default object.
 */
#include "content/ZuFolderInfo.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Child folders are archived objects of this same class, so the registration serves them as well
// as the root.
const NSKeyedUnarchiver::Registration kZuFolderInfo("ZuFolderInfo", &ZuFolderInfo::initWithCoder);

}  // namespace

// The difference of the two aggregated counters: 3 documents with 1 read give 2. It is not
// clamped, so 3 with 5 read gives -2.
std::int32_t ZuFolderInfo::aggregatedUnreadDocumentCount() const {
  // The subtraction is done in 64 bits because signed 32-bit overflow is undefined: 2147483647
  // minus -1 would not fit. Only the result is narrowed.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(folderDocumentAggregatedCount) -
                                   folderDocumentAggregatedReadCount);
}

void ZuFolderInfo::encodeWithCoder(NSKeyedArchiver& coder) const {
  // Each key has to match the one in initWithCoder letter for letter. A key changed on one side
  // alone raises no error; the field just reads as its default. A new field needs a line in both
  // methods.
  coder.encodeInt32ForKey(folderSequenceNumber, "_folderSequenceNumber");
  // The aggregated counters are stored as they stand and are not summed from the children, so
  // changing a child's counter does not alter its parent's.
  coder.encodeInt32ForKey(folderDocumentAggregatedCount, "_folderDocumentAggregatedCount");
  coder.encodeInt32ForKey(folderDocumentAggregatedReadCount, "_folderDocumentAggregatedReadCount");
  coder.encodeInt32ForKey(folderDocumentCount, "_folderDocumentCount");
  coder.encodeInt32ForKey(folderDocumentReadCount, "_folderDocumentReadCount");
  coder.encodeInt32ForKey(folderFileAggregatedCount, "_folderFileAggregatedCount");
  coder.encodeInt32ForKey(folderFileAggregatedReadCount, "_folderFileAggregatedReadCount");
  coder.encodeInt32ForKey(folderFileCount, "_folderFileCount");
  coder.encodeInt32ForKey(folderFileReadCount, "_folderFileReadCount");
  coder.encodeObjectForKey(folderHeaderDocumentId, "_folderHeaderDocumentId");
  coder.encodeInt32ForKey(folderHeaderDocumentVersionNumber, "_folderHeaderDocumentVersionNumber");
  coder.encodeObjectForKey(folderId, "_folderId");
  coder.encodeObjectForKey(folderName, "_folderName");
  coder.encodeObjectForKey(folderTypeCode, "_folderTypeCode");
  coder.encodeBoolForKey(folderTypeListAdvertisementsVisible, "_folderTypeListAdvertisementsVisible");
  coder.encodeInt32ForKey(folderTypeListImageFormat, "_folderTypeListImageFormat");
  // Sort order and direction are written as plain integers without a range check, so a value this
  // code does not know survives the round trip.
  coder.encodeInt32ForKey(folderDocumentSortOrder, "_folderDocumentSortOrder");
  coder.encodeInt32ForKey(folderDocumentSortDirection, "_folderDocumentSortDirection");
  coder.encodeBoolForKey(folderTypePreloadDocuments, "_folderTypePreloadDocuments");
  coder.encodeBoolForKey(folderTypePreloadMediaData, "_folderTypePreloadMediaData");
  coder.encodeBoolForKey(folderTypeDocumentThreadsAllowed, "_folderTypeDocumentThreadsAllowed");
  coder.encodeBoolForKey(folderTypePrivateThreadsAllowed, "_folderTypePrivateThreadsAllowed");
  coder.encodeBoolForKey(folderTypePublicThreadsAllowed, "_folderTypePublicThreadsAllowed");
  // Archiving a folder takes its descendants along, so the size of the archive grows with the
  // depth and width of the tree.
  coder.encodeObjectForKey(folders, "_folders");
}

std::shared_ptr<ZuFolderInfo> ZuFolderInfo::initWithCoder(NSKeyedUnarchiver& coder) {
  auto info = std::make_shared<ZuFolderInfo>();
  // One rule for the text fields: a missing key and a stored empty text both come back as "", and
  // cannot be told apart afterwards.
  auto text = [&](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  info->folderSequenceNumber = coder.decodeInt32ForKey("_folderSequenceNumber");
  info->folderDocumentAggregatedCount = coder.decodeInt32ForKey("_folderDocumentAggregatedCount");
  info->folderDocumentAggregatedReadCount = coder.decodeInt32ForKey("_folderDocumentAggregatedReadCount");
  info->folderDocumentCount = coder.decodeInt32ForKey("_folderDocumentCount");
  info->folderDocumentReadCount = coder.decodeInt32ForKey("_folderDocumentReadCount");
  info->folderFileAggregatedCount = coder.decodeInt32ForKey("_folderFileAggregatedCount");
  info->folderFileAggregatedReadCount = coder.decodeInt32ForKey("_folderFileAggregatedReadCount");
  info->folderFileCount = coder.decodeInt32ForKey("_folderFileCount");
  info->folderFileReadCount = coder.decodeInt32ForKey("_folderFileReadCount");
  info->folderHeaderDocumentId = text("_folderHeaderDocumentId");
  info->folderHeaderDocumentVersionNumber = coder.decodeInt32ForKey("_folderHeaderDocumentVersionNumber");
  info->folderId = text("_folderId");
  info->folderName = text("_folderName");
  info->folderTypeCode = text("_folderTypeCode");
  info->folderTypeListAdvertisementsVisible = coder.decodeBoolForKey("_folderTypeListAdvertisementsVisible");
  info->folderTypeListImageFormat = coder.decodeInt32ForKey("_folderTypeListImageFormat");
  info->folderDocumentSortOrder = coder.decodeInt32ForKey("_folderDocumentSortOrder");
  info->folderDocumentSortDirection = coder.decodeInt32ForKey("_folderDocumentSortDirection");
  info->folderTypePreloadDocuments = coder.decodeBoolForKey("_folderTypePreloadDocuments");
  info->folderTypePreloadMediaData = coder.decodeBoolForKey("_folderTypePreloadMediaData");
  info->folderTypeDocumentThreadsAllowed = coder.decodeBoolForKey("_folderTypeDocumentThreadsAllowed");
  info->folderTypePrivateThreadsAllowed = coder.decodeBoolForKey("_folderTypePrivateThreadsAllowed");
  info->folderTypePublicThreadsAllowed = coder.decodeBoolForKey("_folderTypePublicThreadsAllowed");
  // Restores the children as folders that carry their own children, so the nesting returns without
  // any linking step here.
  info->folders = coder.decodeArrayOfObjectsOfClassForKey<ZuFolderInfo>("_folders");
  return info;
}
