#include "devserver/internal/ZuDemoState.h"

#include "devserver/internal/ZuDemoArea.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

ZuDemoState::ZuDemoState(const std::filesystem::path& folder) {
  for (const auto& user : ZuDemoArea::loadItems(folder, "users", "Users")) {
    users[ZuDemoArea::text(*user, "UserCode")] = user;
  }
  loadFolders(ZuDemoArea::loadItems(folder, "folders", "Folders"), std::nullopt);
  // An edition's tree (folders-<edition>.xml) stands beside the main one: its
  // users reach it as their root and by id, and a listing of the top folders
  // keeps to the main tree.
  const auto mainTops = ZuDemoArea::loadData(folder, "folders.xml")->list("Folders")->items().size();
  if (topFolders.size() > mainTops) topFolders.resize(mainTops);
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
    for (const auto& element : item->elements()) {
      if (element->name() != "Folders" && element->name() != "FolderDocuments") {
        folder.record->attribute(element->name())->setValue(ZuDemoArea::text(*item, element->name()));
      }
    }
    for (const auto& document : ZuDemoArea::items(*item, "FolderDocuments")) {
      document->attribute("FolderId")->setValue(id);
      folder.documents.push_back(document);
    }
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

std::shared_ptr<ZuClass> ZuDemoState::folderDocument(const std::string& folderDocumentId) const {
  for (const auto& [folderId, folder] : folders) {
    for (const auto& document : folder.documents) {
      if (ZuDemoArea::text(*document, "FolderDocumentId") == folderDocumentId) return document;
    }
  }
  return nullptr;
}
