/*
 * Lists the items of shared folders and finds the stored file behind an item. The constructor
 * sorts the items of all shares into one map by record id and folder path; queryItems and
 * fileIdOfItem both look up there, so both must strip the brackets from the id as the constructor
 * did.
 */
#include "devserver/internal/ZuDemoSharingArea.h"

#include "runtime/NSString.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassList.h"

namespace {

constexpr const char* kRootPath = "\\";

}  // namespace

ZuDemoSharingArea::ZuDemoSharingArea(const std::filesystem::path& folder, ZuDemoState& state) : ZuDemoArea(state) {
  for (const auto& share : loadData(folder, "sharing.xml")->list("Shares")->items()) {
    const std::string recordId = NSString::stringByStrippingBrackets(text(*share, "FolderDocumentObjectId"));
    for (const auto& item : share->list("Items")->items()) {
      // Shares with the same record id merge, and items keep their loading order.
      items_[{recordId, text(*item, "ItemPath")}].push_back(item);
    }
  }
}

void ZuDemoSharingArea::serveOn(const Serve& serve) {
  serve(kFolderControl, "QueryItems", handler(this, &ZuDemoSharingArea::queryItems));
}

ZuDevServer::Response ZuDemoSharingArea::queryItems(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  required(message, "DeviceCode");
  const std::string path = required(message, "ItemPath");
  const std::string recordId =
      NSString::stringByStrippingBrackets(field(message, "FolderDocumentObjectId").value_or(""));
  Items found;
  auto listed = items_.find({recordId, path});
  if (listed != items_.end()) {
    for (const auto& item : listed->second) found.push_back(copyOf(*item, "Items", {"ItemPath", "ItemFileId"}));
  }
  ZuClass reply("Message");
  page(message, found, reply);
  reply.list("Items")->setItems(found);
  return replyWith(request.operation, reply);
}

std::optional<std::string> ZuDemoSharingArea::fileIdOfItem(const std::string& recordId,
                                                           const std::string& itemPath) const {
  const auto slash = itemPath.rfind('\\');
  // A path needs a folder before its last backslash, so "name" and "\name" are unknown.
  if (slash == std::string::npos || slash == 0) return std::nullopt;
  // The root's items join with a second backslash: "\\name".
  const bool inRoot = slash == 1 && itemPath[0] == '\\';
  // "\\Plans\floor.pdf" gives the folder "\\Plans", while "\\name" gives the root "\" and not an
  // empty folder.
  const std::string folder = inRoot ? kRootPath : itemPath.substr(0, slash);
  const std::string name = itemPath.substr(slash + 1);
  auto listed = items_.find({NSString::stringByStrippingBrackets(recordId), folder});
  if (listed == items_.end()) return std::nullopt;
  for (const auto& item : listed->second) {
    if (text(*item, "ItemName") == name && text(*item, "ItemType") == "1") {
      const std::string id = text(*item, "ItemFileId");
      // An entry without a file id does not end the search; a later one of the same name can still
      // answer.
      if (!id.empty()) return id;
    }
  }
  return std::nullopt;
}
