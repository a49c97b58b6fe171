#pragma once
// ZuFileUpdateHandler: what a listener of the file store hears; every
// operation is optional.

#include <memory>
#include <string>

class ZuException;
class ZuFolder;

class ZuFileUpdateHandler {
 public:
  virtual ~ZuFileUpdateHandler() = default;
  // A file read answered or failed; the store keeps no content, so it
  // carries nothing.
  virtual void onReadFile() {}
  // A folder query without completion: the stored record, or none after a
  // failure.
  virtual void onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& /*folder*/) {}
  // That query of the folder failed; called before onQueryFilesWithFolder
  // hears none.
  virtual void onQueryFilesFailedWithFolderIdError(const std::string& /*folderId*/, const ZuException& /*error*/) {}
};
