/*
 * Writes a folder document into a keyed archive and builds it again from one. The two directions
 * have to agree on each key and on its kind: texts and the date travel as objects, numbers as
 * 32-bit integers, the read mark as a bool. Reading fills a plain field struct first and makes the
 * object from it in one go, since the finished object has getters but no setters.
 */
#include "content/ZuFolderDocument.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Pairs the class name with its reader. The text has to stay equal to what className() returns, so
// change both together.
const NSKeyedUnarchiver::Registration kZuFolderDocument("ZuFolderDocument", &ZuFolderDocument::initWithCoder);

}  // namespace

// The keys are the stored format. Renaming one here and in the reader makes entries archived
// earlier come back with that field at its fallback value.
void ZuFolderDocument::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(fields_.documentCode, "_documentCode");
  coder.encodeInt32ForKey(fields_.documentLanguage, "_documentLanguage");
  coder.encodeObjectForKey(fields_.documentName, "_documentName");
  coder.encodeObjectForKey(fields_.documentTypeCode, "_documentTypeCode");
  coder.encodeInt32ForKey(fields_.documentTypeCompletionMode, "_documentTypeCompletionMode");
  coder.encodeInt32ForKey(fields_.documentTypeDirection, "_documentTypeDirection");
  coder.encodeObjectForKey(fields_.documentTypeLabelBackgroundColor, "_documentTypeLabelBackgroundColor");
  coder.encodeObjectForKey(fields_.documentTypeLabelCode, "_documentTypeLabelCode");
  coder.encodeInt32ForKey(fields_.documentTypeViewMode, "_documentTypeViewMode");
  coder.encodeInt32ForKey(fields_.documentVersionNumber, "_documentVersionNumber");
  coder.encodeObjectForKey(fields_.documentVersionPublishTime, "_documentVersionPublishTime");
  coder.encodeObjectForKey(fields_.folderDocumentId, "_folderDocumentId");
  coder.encodeBoolForKey(fields_.folderDocumentIsRead, "_folderDocumentIsRead");
  coder.encodeObjectForKey(fields_.folderId, "_folderId");
}

std::shared_ptr<ZuFolderDocument> ZuFolderDocument::initWithCoder(NSKeyedUnarchiver& coder) {
  // A text that is absent or no string becomes "", so one damaged key does not cost the whole
  // entry.
  auto text = [&](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  Fields fields;
  fields.documentCode = text("_documentCode");
  fields.documentLanguage = coder.decodeInt32ForKey("_documentLanguage");
  fields.documentName = text("_documentName");
  fields.documentTypeCode = text("_documentTypeCode");
  fields.documentTypeCompletionMode = coder.decodeInt32ForKey("_documentTypeCompletionMode");
  fields.documentTypeDirection = coder.decodeInt32ForKey("_documentTypeDirection");
  fields.documentTypeLabelBackgroundColor = text("_documentTypeLabelBackgroundColor");
  fields.documentTypeLabelCode = text("_documentTypeLabelCode");
  fields.documentTypeViewMode = coder.decodeInt32ForKey("_documentTypeViewMode");
  fields.documentVersionNumber = coder.decodeInt32ForKey("_documentVersionNumber");
  // Without a readable date the entry gets the clock's epoch, the same value the manager gives a
  // record that has no publish time.
  fields.documentVersionPublishTime =
      coder.decodeObjectOfClassForKey<ZuValue::Date>("_documentVersionPublishTime").value_or(time_point{});
  fields.folderDocumentId = text("_folderDocumentId");
  fields.folderDocumentIsRead = coder.decodeBoolForKey("_folderDocumentIsRead");
  fields.folderId = text("_folderId");
  return std::make_shared<ZuFolderDocument>(std::move(fields));
}
