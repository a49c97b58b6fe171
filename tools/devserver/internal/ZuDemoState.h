#pragma once
// ZuDemoState: what more than one area of the demo organisation reads: the
// users, the devices and their links, the folder tree with its folder
// documents, and the one counter that numbers everything the server makes.
// Loaded from users.xml and folders.xml of the data folder; raises
// "InvalidDemoData" when one cannot be read.
//
//   ZuDemoState state(folder);
//   const std::string& userCode = state.linkedUser(deviceCode);
//
// Only touched under the organisation's lock.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"

class ZuClass;
class ZuClassList;

class ZuDemoState {
 public:
  struct Folder {
    std::shared_ptr<ZuClass> record;  // without its Folders and FolderDocuments lists
    std::vector<std::string> children;
    std::vector<std::shared_ptr<ZuClass>> documents;
  };

  explicit ZuDemoState(const std::filesystem::path& folder);

  // The user of that code; raises "UnknownUser".
  std::shared_ptr<ZuClass> userFor(const std::string& userCode) const;
  // The user the device is linked to; raises "UnknownDevice" when there is none.
  const std::string& linkedUser(const std::string& deviceCode) const;
  // The user linked to the message's device, if any.
  std::optional<std::string> userOf(ZuClass& message) const;
  // The top folders the message's device sees: its user's own root when
  // that is an edition's tree, else the organisation's top folders.
  std::vector<std::string> topFoldersFor(ZuClass& message) const;
  // The folder document of that id in any folder, or nullptr.
  std::shared_ptr<ZuClass> folderDocument(const std::string& folderDocumentId) const;
  // The next number for an id the server makes.
  std::int64_t nextId() { return nextId_++; }

  std::map<std::string, std::shared_ptr<ZuClass>> users;
  std::map<std::string, ZuDemoOrganisation::Device> devices;
  // The top folders of folders.xml; an edition's trees are not among them.
  std::vector<std::string> topFolders;
  std::map<std::string, Folder> folders;
  // The root folder of each application code's anonymous users: an
  // edition's tree whose root lists the code in its
  // "FolderAnonymousApplicationCodes" (not sent back).
  std::map<std::string, std::string> anonymousRoots;

 private:
  void loadFolders(const std::vector<std::shared_ptr<ZuClass>>& list, const std::optional<std::string>& parent);

  std::int64_t nextId_ = 1;
};
