/*
 * Converts hexadecimal text to bytes, archives them under a generated id, and reads them back by
 * that id.
 */
#include "editions/rally/ZuJovPictureStore.h"

#include "runtime/NSString.h"

ZuJovPictureStore::ZuJovPictureStore(std::string folderName)
    : files_(std::move(folderName), 1, ZuFiles::Keeping::kCache) {}

std::string ZuJovPictureStore::saveImageWithHexString(std::string_view hexString) const {
  std::string id = NSString::lowercaseString(NSString::createGUID());
  // Text that does not convert writes no file, and the returned id does not tell the caller so.
  if (auto bytes = NSString::hexToData(hexString)) files_.archiveObjectToFile(ZuValue(std::move(*bytes)), id);
  return id;
}

std::optional<Bytes> ZuJovPictureStore::getImageDataWithId(const std::optional<std::string>& id) const {
  if (!id || id->empty()) return std::nullopt;
  const ZuValue stored = files_.unarchiveObjectFromFile(*id);
  const Bytes* bytes = stored.getIf<Bytes>();
  return bytes ? std::optional<Bytes>(*bytes) : std::nullopt;
}
