#pragma once
// ZuJovPictureStore: a folder of route pictures in the caches directory, one
// file per picture under a new lower-case GUID. Route nodes and quiz
// questions each keep their pictures in a store of their own.
//
//   ZuJovPictureStore store("ZuJovRouteNodeImages");
//   std::string id = store.saveImageWithHexString("89504e47");
//   std::optional<Bytes> bytes = store.getImageDataWithId(id);

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"
#include "runtime/ZuFiles.h"

class ZuJovPictureStore {
 public:
  explicit ZuJovPictureStore(std::string folderName);

  // Stores the bytes of the hexadecimal text under a new id and answers it;
  // an empty text stores nothing readable, yet still gets its id.
  std::string saveImageWithHexString(std::string_view hexString) const;
  // The bytes saved under the id; none for an absent or empty id or a
  // missing file.
  std::optional<Bytes> getImageDataWithId(const std::optional<std::string>& id) const;

  const ZuFiles& files() const { return files_; }

 private:
  ZuFiles files_;
};
