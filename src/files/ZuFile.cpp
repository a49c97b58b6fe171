/*
 * Turns a folder entry into an archive and back. encodeWithCoder and initWithCoder mirror each
 * other key by key, and both work on the one Fields value that the constructor takes over. A
 * renamed key must change on both sides, and archives already written would then lose that field.
 * A decoded entry has an empty fileFolderId until someone sets it.
 */
#include "files/ZuFile.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The name has to equal what className() returns, since it ties archives written under that name
// to this decoder.
const NSKeyedUnarchiver::Registration kZuFile("ZuFile", &ZuFile::initWithCoder);

}  // namespace

ZuFile::ZuFile(Fields fields) : fields_(std::move(fields)) {}

void ZuFile::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(fields_.fileCode, "fileCode");
  coder.encodeObjectForKey(fields_.fileCreateTime, "fileCreateTime");
  coder.encodeBoolForKey(fields_.fileIsHidden, "fileIsHidden");
  coder.encodeInt32ForKey(fields_.fileLanguage, "fileLanguage");
  coder.encodeObjectForKey(fields_.fileName, "fileName");
  coder.encodeInt32ForKey(fields_.fileSize, "fileSize");
  coder.encodeInt32ForKey(fields_.fileType, "fileType");
  coder.encodeObjectForKey(fields_.fileTypeCode, "fileTypeCode");
  coder.encodeInt32ForKey(fields_.fileVersionNumber, "fileVersionNumber");
  coder.encodeObjectForKey(fields_.fileData, "fileData");
  coder.encodeObjectForKey(fields_.fileHeaderDocumentCode, "fileHeaderDocumentCode");
  coder.encodeInt32ForKey(fields_.fileHeaderDocumentVersionNumber, "fileHeaderDocumentVersionNumber");
  coder.encodeBoolForKey(fields_.folderTypeListAdvertisementsVisible, "folderTypeListAdvertisementsVisible");
  coder.encodeInt32ForKey(fields_.folderTypeListImageFormat, "folderTypeListImageFormat");
  coder.encodeBoolForKey(fields_.folderTypePreloadDocuments, "folderTypePreloadDocuments");
  coder.encodeBoolForKey(fields_.folderTypePreloadMediaData, "folderTypePreloadMediaData");
}

std::shared_ptr<ZuFile> ZuFile::initWithCoder(NSKeyedUnarchiver& coder) {
  Fields fields;
  fields.fileCode = coder.decodeObjectOfClassForKey<std::string>("fileCode").value_or("");
  // Kept optional, so an entry without a creation time stays apart from one at the epoch.
  fields.fileCreateTime = coder.decodeObjectOfClassForKey<ZuValue::Date>("fileCreateTime");
  fields.fileIsHidden = coder.decodeBoolForKey("fileIsHidden");
  // A missing number reads as 0, not as the default in Fields: the language becomes 0 rather than
  // kNoLanguage, and the image format below 0 rather than 1.
  fields.fileLanguage = coder.decodeInt32ForKey("fileLanguage");
  fields.fileName = coder.decodeObjectOfClassForKey<std::string>("fileName").value_or("");
  fields.fileSize = coder.decodeInt32ForKey("fileSize");
  fields.fileType = coder.decodeInt32ForKey("fileType");
  fields.fileTypeCode = coder.decodeObjectOfClassForKey<std::string>("fileTypeCode").value_or("");
  fields.fileVersionNumber = coder.decodeInt32ForKey("fileVersionNumber");
  // No value_or here: an entry without data decodes to none, not to empty bytes.
  fields.fileData = coder.decodeObjectOfClassForKey<Bytes>("fileData");
  fields.fileHeaderDocumentCode = coder.decodeObjectOfClassForKey<std::string>("fileHeaderDocumentCode").value_or("");
  fields.fileHeaderDocumentVersionNumber = coder.decodeInt32ForKey("fileHeaderDocumentVersionNumber");
  fields.folderTypeListAdvertisementsVisible = coder.decodeBoolForKey("folderTypeListAdvertisementsVisible");
  fields.folderTypeListImageFormat = coder.decodeInt32ForKey("folderTypeListImageFormat");
  fields.folderTypePreloadDocuments = coder.decodeBoolForKey("folderTypePreloadDocuments");
  fields.folderTypePreloadMediaData = coder.decodeBoolForKey("folderTypePreloadMediaData");
  return std::make_shared<ZuFile>(std::move(fields));
}
