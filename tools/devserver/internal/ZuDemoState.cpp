/*
 * Turns the users and folders of the data folder into maps that the areas look up by code or id.
 * The nested folder tree is flattened: each folder is one entry of folders that holds the ids of
 * its children, and topFolders holds the ids to start from. Lookups that begin with a message go
 * through its DeviceCode to a device, and from there to the linked user and that user's root.
 */
#include "devserver/internal/ZuDemoState.h"

#include <algorithm>
#include <sstream>

#include "devserver/internal/ZuDemoArea.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// The application codes whose anonymous users have the folder as root.
constexpr const char* kAnonymousApplicationCodes = "FolderAnonymousApplicationCodes";

}  // namespace

ZuDemoState::ZuDemoState(const std::filesystem::path& folder) {
  for (const auto& user : ZuDemoArea::loadItems(folder, "users", "Users")) {
    users[ZuDemoArea::text(*user, "UserCode")] = user;
  }
  loadFolders(ZuDemoArea::loadItems(folder, "folders", "Folders"), std::nullopt);
  // An edition's folder trees are the roots of its own users (GetRoot), not
  // top folders of the organisation's listing.
  const std::size_t mainTrees = ZuDemoArea::loadData(folder, "folders.xml")->list("Folders")->items().size();
  // With 3 trees in folders.xml and 2 more from editions, 5 ids are cut to the first 3, which
  // counts on loadItems listing folders.xml first. The cut trees stay in folders, where
  // topFoldersFor finds them.
  if (topFolders.size() > mainTrees) topFolders.resize(mainTrees);
}

void ZuDemoState::loadFolders(const std::vector<std::shared_ptr<ZuClass>>& list,
                              const std::optional<std::string>& parent) {
  for (const auto& item : list) {
    std::string id = ZuDemoArea::text(*item, "FolderId");
    if (id.empty() || folders.count(id))
      throw ZuException("InvalidDemoData", "folders.xml: a folder without a unique FolderId");
    (parent ? folders[*parent].children : topFolders).push_back(id);
    Folder folder;
    folder.record = std::make_shared<ZuClass>("Folders");
    std::istringstream codes(ZuDemoArea::text(*item, kAnonymousApplicationCodes));
    // Codes are separated by white space; one listed by two folders keeps the folder read last.
    for (std::string code; codes >> code;) anonymousRoots[code] = id;
    for (const auto& element : item->elements()) {
      if (element->name() != "Folders" && element->name() != "FolderDocuments" &&
          element->name() != kAnonymousApplicationCodes) {
        folder.record->attribute(element->name())->setValue(ZuDemoArea::text(*item, element->name()));
      }
    }
    for (const auto& document : ZuDemoArea::items(*item, "FolderDocuments")) {
      document->attribute("FolderId")->setValue(id);
      folder.documents.push_back(document);
    }
    // The folder is stored before its children are loaded, because they add their ids to
    // folders[*parent]; stored afterwards, this entry would overwrite the children already noted.
    folders[id] = std::move(folder);
    loadFolders(item->list("Folders")->items(), id);
  }
}

std::shared_ptr<ZuClass> ZuDemoState::userFor(const std::string& userCode) const {
  auto user = users.find(userCode);
  if (user == users.end()) throw ZuException("UnknownUser", "There is no user '" + userCode + "'");
  return user->second;
}

const std::string& ZuDemoState::linkedUser(const std::string& deviceCode) const {
  auto device = devices.find(deviceCode);
  if (device == devices.end() || !device->second.userCode) {
    throw ZuException("UnknownDevice", "The device '" + deviceCode + "' is linked to no user");
  }
  return *device->second.userCode;
}

std::optional<std::string> ZuDemoState::userOf(ZuClass& message) const {
  auto device = devices.find(ZuDemoArea::field(message, "DeviceCode").value_or(""));
  if (device == devices.end()) return std::nullopt;
  return device->second.userCode;
}

std::vector<std::string> ZuDemoState::topFoldersFor(ZuClass& message) const {
  const auto userCode = userOf(message);
  const auto user = userCode ? userFor(*userCode) : nullptr;
  const std::string root = user ? ZuDemoArea::text(*user, "RootFolderId") : "";
  // A root that is missing, unknown or itself a top folder gives the whole top list; another known
  // folder is answered alone.
  const bool editionTree = folders.count(root) && std::find(topFolders.begin(), topFolders.end(), root) == topFolders.end();
  return editionTree ? std::vector<std::string>{root} : topFolders;
}

// Searches folder by folder and returns the stored record itself, so a change to it is seen by
// later requests.
std::shared_ptr<ZuClass> ZuDemoState::folderDocument(const std::string& folderDocumentId) const {
  for (const auto& [folderId, folder] : folders) {
    for (const auto& document : folder.documents) {
      if (ZuDemoArea::text(*document, "FolderDocumentId") == folderDocumentId) return document;
    }
  }
  return nullptr;
}
