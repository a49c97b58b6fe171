/*
 * Keeps the server's facts about a file and moves them through an archive. The static maker and
 * the decoder both end in the one constructor, and no setter changes the object afterwards, so
 * newer facts mean a new object. Encoder and decoder must use the same key names for stored
 * records to be read back.
 */
#include "files/ZuFileInfo.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuValue.h"

namespace {

// Must be the same name as className() returns, or stored records would not lead to this decoder.
const NSKeyedUnarchiver::Registration kZuFileInfo("ZuFileInfo", &ZuFileInfo::initWithCoder);

}  // namespace

ZuFileInfo::ZuFileInfo(std::string fileId, std::string fileName, time_point fileCreateTime,
                       std::int64_t fileVersionNumber, std::int64_t fileSize)
    : fileId_(std::move(fileId)),
      fileName_(std::move(fileName)),
      fileCreateTime_(fileCreateTime),
      fileVersionNumber_(fileVersionNumber),
      fileSize_(fileSize) {}

std::shared_ptr<ZuFileInfo> ZuFileInfo::fileInfoWithFileIdFileNameFileCreateTimeFileVersionNumberFileSize(
    std::string fileId, std::string fileName, time_point fileCreateTime, std::int64_t fileVersionNumber,
    std::int64_t fileSize) {
  return std::make_shared<ZuFileInfo>(std::move(fileId), std::move(fileName), fileCreateTime, fileVersionNumber,
                                      fileSize);
}

void ZuFileInfo::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(fileId_, "fileId");
  coder.encodeObjectForKey(fileName_, "fileName");
  // Wrapped as a ZuValue::Date, the class the decoder asks for under this key.
  coder.encodeObjectForKey(ZuValue::Date{fileCreateTime_}, "fileCreateTime");
  coder.encodeInt64ForKey(fileVersionNumber_, "fileVersionNumber");
  coder.encodeInt64ForKey(fileSize_, "fileSize");
}

std::shared_ptr<ZuFileInfo> ZuFileInfo::initWithCoder(NSKeyedUnarchiver& coder) {
  // Version and size are neighbouring 64-bit integers, so swapping the two would compile
  // unnoticed.
  return std::make_shared<ZuFileInfo>(
      coder.decodeObjectOfClassForKey<std::string>("fileId").value_or(""),
      coder.decodeObjectOfClassForKey<std::string>("fileName").value_or(""),
      coder.decodeObjectOfClassForKey<ZuValue::Date>("fileCreateTime").value_or(time_point{}),
      coder.decodeInt64ForKey("fileVersionNumber"), coder.decodeInt64ForKey("fileSize"));
}
