#pragma once
// ZuFolderEntries: the entries of a folder record, kept in the form they
// came in (a list, or the keyed archive they were stored as) and turned into
// the other form once, when first asked. A reader of a stored record's
// settings thus never decodes its entries, and a record stored again with
// the entries it was read with writes their archive as it was. Copies of a
// record share one; either form may be asked for from any thread.
//
//   auto entries = ZuFolderEntries::withArchive(bytes);   // nothing decoded
//   entries->files();                                      // decoded now, once
//
// The entries are never changed once made: a change is a new list.

#include <memory>
#include <mutex>
#include <vector>

#include "files/ZuFile.h"
#include "platform/foundation/Bytes.h"

class ZuFolderEntries {
 public:
  using Files = std::vector<std::shared_ptr<ZuFile>>;

  explicit ZuFolderEntries(Files files);
  // Entries kept as the keyed archive of their list (archive()).
  static std::shared_ptr<ZuFolderEntries> withArchive(Bytes archive);
  // The same, for make_shared.
  struct FromArchive {};
  ZuFolderEntries(FromArchive, Bytes archive);

  // The entries; an archive that is damaged or holds no list reads as none.
  const Files& files() const;
  // The keyed archive of the list.
  const Bytes& archive() const;

 private:
  mutable std::once_flag filesMade_;
  mutable Files files_;
  mutable std::once_flag archiveMade_;
  mutable Bytes archive_;
};
