/*
 * Answers requests about the folder tree, the documents filed in it, read marks, tags and document
 * types. Folders and their documents come from the shared state_, while whole documents, types and
 * tag categories are loaded here. Read marks are kept in reads_ by user: the two register handlers
 * fill it, and readsOf hands it to the statistics, the read flags and the withdrawal test. Most
 * queries give answerList a function that builds the records; queryDocuments builds its own reply,
 * because it also filters, pages and describes the result.
 */
#include "devserver/internal/ZuDemoFoldersArea.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "devserver/internal/ZuDemoState.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// A folder document of folders.xml that the organisation withdraws once the
// user has read it (not sent back).
constexpr const char* kWithdrawnOnceRead = "FolderDocumentWithdrawnOnceRead";

}  // namespace

ZuDemoFoldersArea::ZuDemoFoldersArea(const std::filesystem::path& folder, ZuDemoState& state)
    : ZuDemoArea(state),
      documentTypes_(loadData(folder, "document-types.xml")->list("DocumentTypes")->items()),
      tagCategories_(loadData(folder, "tags.xml")->list("DocumentTagCategories")->items()) {
  // Indexed by code for loadDocuments; if a code occurs twice, the later document wins.
  for (const auto& document : loadItems(folder, "documents", "Documents")) {
    documents_[text(*document, "DocumentCode")] = document;
  }
}

void ZuDemoFoldersArea::serveOn(const Serve& serve) {
  serve(kFolderDocumentControl, "GetRoot", handler(this, &ZuDemoFoldersArea::getRoot));
  serve(kFolderDocumentControl, "QueryFolders", handler(this, &ZuDemoFoldersArea::queryFolders));
  serve(kFolderDocumentControl, "QueryDocuments", handler(this, &ZuDemoFoldersArea::queryDocuments));
  serve(kFolderDocumentControl, "QueryDocumentVersions", handler(this, &ZuDemoFoldersArea::queryDocumentVersions));
  serve(kFolderDocumentControl, "CheckFolderDocuments", handler(this, &ZuDemoFoldersArea::checkFolderDocuments));
  serve(kFolderDocumentControl, "RegisterItemReads", handler(this, &ZuDemoFoldersArea::registerItemReads));
  serve(kFolderDocumentControl, "RegisterAllItemsAsRead", handler(this, &ZuDemoFoldersArea::registerAllItemsAsRead));
  serve(kFolderDocumentControl, "QueryDocumentTagCategories",
        handler(this, &ZuDemoFoldersArea::queryDocumentTagCategories));
  serve(kFolderDocumentControl, "QueryDocumentTags", handler(this, &ZuDemoFoldersArea::queryDocumentTags));
  serve(kDocumentControl, "LoadDocuments", handler(this, &ZuDemoFoldersArea::loadDocuments));
  serve(kDocumentControl, "QueryDocumentTypes", handler(this, &ZuDemoFoldersArea::queryDocumentTypes));
  // The same operation name is served under two controls with different meanings: under
  // kFolderDocumentControl it searches folders, here it lists the loaded documents whether or not
  // they are filed anywhere.
  serve(kDocumentControl, "QueryDocuments", handler(this, &ZuDemoFoldersArea::queryDocumentList));
}

// Returns a copy of the user's read marks, taken as they are at the call. A message that leads to
// no user, or a user who has read nothing, gives an empty set; find is used so that asking adds no
// entry to reads_.
std::set<std::string> ZuDemoFoldersArea::readsOf(ZuClass& message) const {
  const auto user = state_.userOf(message);
  auto reads = user ? reads_.find(*user) : reads_.end();
  return reads == reads_.end() ? std::set<std::string>() : reads->second;
}

// Both conditions must hold, and the second depends on the user: a document marked this way
// disappears for the one who has read it and stays visible to the others.
bool ZuDemoFoldersArea::isWithdrawn(ZuClass& document, const std::set<std::string>& read) {
  return text(document, kWithdrawnOnceRead) == "true" && read.count(text(document, "FolderDocumentId")) > 0;
}

// --- the folder tree ---

ZuDevServer::Response ZuDemoFoldersArea::getRoot(const Request& request) {
  required(*request.message, "ApplicationCode");
  // The root differs by user: the device leads to its linked user, and that user's record names
  // the folder.
  const std::string& userCode = state_.linkedUser(required(*request.message, "DeviceCode"));
  ZuClass reply("Message");
  reply.attribute("FolderId")->setValue(text(*state_.userFor(userCode), "RootFolderId"));
  return replyWith(request.operation, reply);
}

std::size_t ZuDemoFoldersArea::documentCount(const std::string& folderId, bool aggregated,
                                             const std::set<std::string>* read) const {
  // A null read set counts every document, otherwise only those whose id is in the set. Aggregated
  // counts add the whole subtree: a folder with 2 documents and one child with 3 gives 2 plain and
  // 5 aggregated. The folder and its children must exist in state_.folders, since at() throws
  // std::out_of_range and not a ZuException.
  const ZuDemoState::Folder& folder = state_.folders.at(folderId);
  std::size_t count = read ? std::count_if(folder.documents.begin(), folder.documents.end(),
                                           [&](const auto& d) { return read->count(text(*d, "FolderDocumentId")) > 0; })
                           : folder.documents.size();
  if (aggregated) {
    for (const std::string& child : folder.children) count += documentCount(child, true, read);
  }
  return count;
}

std::shared_ptr<ZuClass> ZuDemoFoldersArea::folderReply(const std::string& folderId, std::int64_t depth,
                                                        const Statistics& statistics) const {
  auto found = state_.folders.find(folderId);
  if (found == state_.folders.end()) throw ZuException("UnknownFolder", "There is no folder '" + folderId + "'");
  auto record = copyOf(*found->second.record, "Folders");
  auto count = [&](const char* name, bool aggregated, const std::set<std::string>* read) {
    record->attribute(name)->setValue(std::to_string(documentCount(folderId, aggregated, read)));
  };
  // The counts come from documentCount, which walks the tree by itself, so the requested depth
  // does not change the aggregated numbers.
  if (statistics.folders) {
    count("FolderDocumentCount", false, nullptr);
    count("FolderDocumentAggregatedCount", true, nullptr);
  }
  if (statistics.reads) {
    count("FolderDocumentReadCount", false, &statistics.read);
    count("FolderDocumentAggregatedReadCount", true, &statistics.read);
  }
  Items children;
  // Depth 0 stops here and 1 adds one level. A negative depth only moves further from 0, so -1
  // descends to the leaves; this relies on the tree having no cycles.
  if (depth != 0) {
    for (const std::string& child : found->second.children) {
      children.push_back(folderReply(child, depth - 1, statistics));
    }
  }
  // Set even when there are no children, so a leaf or a folder at the depth limit carries an empty
  // list.
  record->list("Folders")->setItems(children);
  return record;
}

ZuDevServer::Response ZuDemoFoldersArea::queryFolders(const Request& request) {
  ZuClass& message = *request.message;
  return answerList(request, {}, "Folders", [&](const Codes&) {
    // Without a depth the whole tree below each starting folder is sent.
    std::int64_t depth = number(message, "FilterFolderRecursionDepth").value_or(-1);
    std::vector<std::string> start;
    for (const auto& filter : items(message, "FilterFolders")) start.push_back(required(*filter, "FolderId"));
    // Whether the element is present decides, not whether it has items: a request without
    // FilterFolders starts at the user's top folders, while one with an empty list gets no
    // folders.
    if (!message.hasElement("FilterFolders")) start = state_.topFoldersFor(message);
    Statistics statistics;
    // Statistics are included unless the request says "false", in upper or lower case; a missing
    // field leaves them on.
    statistics.folders = lower(field(message, "IncludeFolderStatistics").value_or("")) != "false";
    statistics.reads = lower(field(message, "IncludeReadStatistics").value_or("")) != "false";
    // Read once for the request, so that all folders are counted against the same marks.
    statistics.read = readsOf(message);
    Items records;
    for (const std::string& id : start) records.push_back(folderReply(id, depth, statistics));
    return records;
  });
}

// --- folder documents ---

void ZuDemoFoldersArea::collectDocuments(const std::string& folderId, std::int64_t depth, Items& documents) const {
  auto found = state_.folders.find(folderId);
  if (found == state_.folders.end()) throw ZuException("UnknownFolder", "There is no folder '" + folderId + "'");
  // A folder's own documents come before those of its sub-folders, which gives the order of the
  // reply.
  documents.insert(documents.end(), found->second.documents.begin(), found->second.documents.end());
  // Zero and negative depths both stop at this folder, unlike folderReply, where a negative depth
  // means no limit.
  if (depth <= 0) return;
  for (const std::string& child : found->second.children) collectDocuments(child, depth - 1, documents);
}

ZuDevServer::Response ZuDemoFoldersArea::queryDocuments(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  // Without a depth only the named folders themselves are searched, not their sub-folders.
  std::int64_t depth = number(message, "FilterFolderRecursionDepth").value_or(0);
  Items found;
  for (const auto& filter : items(message, "FilterFolders")) {
    collectDocuments(required(*filter, "FolderId"), depth, found);
  }
  std::string search = lower(field(message, "FilterValue").value_or(""));
  std::string type = field(message, "FilterDocumentTypeCode").value_or("");
  std::vector<std::string> tags = tagFilter(message);
  const std::set<std::string> read = readsOf(message);
  // A document has to pass every test to stay. An empty search text or type code does not restrict
  // anything, and documents withdrawn for this user are dropped whatever the filters say.
  std::erase_if(found, [&](const std::shared_ptr<ZuClass>& document) {
    return (!search.empty() && !contains(text(*document, "DocumentName"), search)) ||
           (!type.empty() && text(*document, "DocumentTypeCode") != type) || !carriesTags(*document, tags) ||
           isWithdrawn(*document, read);
  });
  ZuClass reply("Message");
  if (lower(field(message, "IncludeResultSetProperties").value_or("")) == "true") {
    // The one document type of what was found, by its id without braces.
    std::set<std::string> types;
    for (const auto& document : found) types.insert(text(*document, "DocumentTypeCode"));
    Items properties;
    for (const auto& category : tagCategories_) {
      std::string id = text(*category, "DocumentTypeId");
      // The property is given only when everything found has one type. The size test on types also
      // comes first because begin() of an empty set must not be dereferenced, and ids shorter than
      // 2 are skipped because size() - 2 would wrap around. For example, "{ab}" has size 4, and
      // substr(1, 2) gives "ab".
      if (types.size() != 1 || text(*category, "DocumentTypeCode") != *types.begin() || id.size() < 2) continue;
      auto property = std::make_shared<ZuClass>("ResultSetProperties");
      property->attribute("SearchProperty")->setValue("documenttypeid:" + id.substr(1, id.size() - 2));
      properties.push_back(property);
      // Several tag categories can belong to the same type, and one of them is enough to learn its
      // id.
      break;
    }
    reply.list("ResultSetProperties")->setItems(properties);
  }
  // Comes after the filters and the type property, so that both are worked out from the complete
  // result and not from one page. The loop below sends what is then left in found.
  page(message, found, reply);
  Items records;
  for (const auto& document : found) {
    auto record = copyOf(*document, "FolderDocuments", {"DocumentTags", kWithdrawnOnceRead});
    // The flag belongs to the asking user, so it is set on the record for the reply and not on the
    // shared document.
    record->attribute("FolderDocumentIsRead")
        ->setValue(read.count(text(*document, "FolderDocumentId")) ? "true" : "false");
    records.push_back(record);
  }
  reply.list("FolderDocuments")->setItems(records);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoFoldersArea::queryDocumentVersions(const Request& request) {
  return answerList(request, {}, "FolderDocumentVersions", [&](const Codes&) {
    Items versions;
    // Each requested id gets one answer, in the order of the request.
    for (const auto& wanted : items(*request.message, "FolderDocumentVersions")) {
      std::string id = required(*wanted, "FolderDocumentId");
      auto version = std::make_shared<ZuClass>("FolderDocumentVersions");
      version->attribute("FolderDocumentId")->setValue(id);
      // An unknown folder document has no version: the client reads 0 and reloads nothing.
      auto document = state_.folderDocument(id);
      for (const char* name : {"DocumentVersionNumber", "DocumentVersionPublishTime"}) {
        version->attribute(name)->setValue(document ? field(*document, name) : std::nullopt);
      }
      versions.push_back(version);
    }
    return versions;
  });
}

ZuDevServer::Response ZuDemoFoldersArea::checkFolderDocuments(const Request& request) {
  return answerList(request, {}, "FolderDocumentChecks", [&](const Codes&) {
    const std::set<std::string> read = readsOf(*request.message);
    Items checks;
    for (const auto& wanted : items(*request.message, "FolderDocumentChecks")) {
      std::string id = required(*wanted, "FolderDocumentId");
      auto check = std::make_shared<ZuClass>("FolderDocumentChecks");
      check->attribute("FolderDocumentId")->setValue(id);
      auto document = state_.folderDocument(id);
      // The pointer is tested before it is dereferenced. A document withdrawn for this user counts
      // as not found, in line with queryDocuments, which no longer lists it.
      check->attribute("Found")->setValue(document && !isWithdrawn(*document, read) ? "true" : "false");
      checks.push_back(check);
    }
    return checks;
  });
}

// --- read marks ---

ZuDevServer::Response ZuDemoFoldersArea::registerItemReads(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  // The user's first mark creates the set here. The reference then serves the whole loop.
  auto& read = reads_[state_.linkedUser(required(message, "DeviceCode"))];
  for (const auto& mark : items(message, "FolderItemReads")) {
    std::string id = required(*mark, "FolderItemId");
    // Marks of other kinds or of unknown items are taken and forgotten, so
    // that one stale mark never blocks the client's queue.
    if (number(*mark, "FolderItemType").value_or(0) == 0 && state_.folderDocument(id)) read.insert(id);
  }
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoFoldersArea::registerAllItemsAsRead(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  const std::string& userCode = state_.linkedUser(required(message, "DeviceCode"));
  std::string folderId = required(message, "FolderId");
  auto folder = state_.folders.find(folderId);
  // Here an unknown folder raises an error, while registerItemReads passes over unknown items.
  if (folder == state_.folders.end()) throw ZuException("UnknownFolder", "There is no folder '" + folderId + "'");
  // Only the documents directly in this folder are marked; those in sub-folders keep their state.
  for (const auto& document : folder->second.documents) reads_[userCode].insert(text(*document, "FolderDocumentId"));
  return emptyReply(request.operation);
}

// --- document tags ---

ZuDemoArea::Items ZuDemoFoldersArea::tagCategoriesFor(ZuClass& message) const {
  std::string code = field(message, "FilterDocumentTypeCode").value_or("");
  std::string id = field(message, "FilterDocumentTypeId").value_or("");
  Items categories;
  // Code and id must both match when both are given, and an empty one matches everything. With
  // neither given, all categories are returned, which queryDocumentTagCategories permits and
  // queryDocumentTags rules out beforehand.
  std::copy_if(tagCategories_.begin(), tagCategories_.end(), std::back_inserter(categories), [&](const auto& c) {
    return (code.empty() || text(*c, "DocumentTypeCode") == code) && (id.empty() || text(*c, "DocumentTypeId") == id);
  });
  return categories;
}

ZuDevServer::Response ZuDemoFoldersArea::queryDocumentTagCategories(const Request& request) {
  return answerList(request, {}, "DocumentTagCategories", [&](const Codes&) {
    Items categories;
    for (const auto& category : tagCategoriesFor(*request.message)) {
      categories.push_back(copyOf(*category, "DocumentTagCategories", {"DocumentTypeCode", "DocumentTypeId"}));
    }
    return categories;
  });
}

ZuDevServer::Response ZuDemoFoldersArea::queryDocumentTags(const Request& request) {
  ZuClass& message = *request.message;
  return answerList(request, {}, "DocumentTags", [&](const Codes&) {
    // An empty filter is treated like a missing one; at least one must have a value, or the tags
    // of all types would be mixed in one answer.
    if (field(message, "FilterDocumentTypeCode").value_or("").empty() &&
        field(message, "FilterDocumentTypeId").value_or("").empty()) {
      throw ZuException("MissingRequiredField", "FilterDocumentTypeCode or FilterDocumentTypeId is required");
    }
    Items tags;
    for (const auto& category : tagCategoriesFor(message)) {
      auto carried = items(*category, "DocumentTags");
      tags.insert(tags.end(), carried.begin(), carried.end());
    }
    return tags;
  });
}

// --- whole documents and document types ---

std::optional<std::string> ZuDemoFoldersArea::firstFolderDocumentOf(const std::string& documentCode) const {
  // A document can be filed in several folders. The first match in the order of state_.folders is
  // taken, and a document filed nowhere gives no id.
  for (const auto& [folderId, folder] : state_.folders) {
    for (const auto& document : folder.documents) {
      if (text(*document, "DocumentCode") == documentCode) return text(*document, "FolderDocumentId");
    }
  }
  return std::nullopt;
}

ZuDevServer::Response ZuDemoFoldersArea::loadDocuments(const Request& request) {
  ZuClass& message = *request.message;
  return answerList(request, {}, "Documents", [&](const Codes&) {
    // (code, the folder document it is answered as)
    std::vector<std::pair<std::string, std::optional<std::string>>> wanted;
    for (const auto& item : items(message, "DocumentRequests")) {
      std::string code = required(*item, "DocumentCode");
      // A document that lies in no folder is still answered, with no folder document id.
      wanted.emplace_back(code, firstFolderDocumentOf(code));
    }
    for (const auto& item : items(message, "FolderDocumentRequests")) {
      std::string id = required(*item, "FolderDocumentId");
      auto document = state_.folderDocument(id);
      // One unknown id or code ends the whole request with an error, unlike checkFolderDocuments,
      // which reports each id separately.
      if (!document) throw ZuException("UnknownFolderDocument", "There is no folder document '" + id + "'");
      wanted.emplace_back(text(*document, "DocumentCode"), id);
    }
    Items documents;
    for (const auto& [code, folderDocumentId] : wanted) {
      auto document = documents_.find(code);
      if (document == documents_.end()) throw ZuException("UnknownDocument", "There is no document '" + code + "'");
      auto record = copyOf(*document->second, "Documents");
      // Set on the record for this request, since the same loaded document can be answered under
      // different folder documents.
      record->attribute("FolderDocumentId")->setValue(folderDocumentId);
      documents.push_back(record);
    }
    return documents;
  });
}

ZuDevServer::Response ZuDemoFoldersArea::queryDocumentTypes(const Request& request) {
  return answerList(request, {}, "DocumentTypes", [&](const Codes&) { return documentTypes_; });
}

ZuDevServer::Response ZuDemoFoldersArea::queryDocumentList(const Request& request) {
  return answerList(request, {}, "Documents", [&](const Codes&) {
    std::set<std::string> types;
    for (const auto& filter : items(*request.message, "FilterDocumentTypes")) {
      types.insert(required(*filter, "DocumentTypeCode"));
    }
    Items records;
    for (const auto& [code, document] : documents_) {
      // Without any type filter every loaded document is listed.
      if (!types.empty() && !types.count(text(*document, "DocumentTypeCode"))) continue;
      // Built from a fixed choice of fields instead of copied, so the list stays a summary;
      // loadDocuments gives the whole document.
      auto record = std::make_shared<ZuClass>("Documents");
      for (const char* name : {"DocumentCode", "DocumentName", "DocumentTypeCode", "DocumentTypeDirection",
                               "DocumentLanguage", "DocumentVersionNumber", "DocumentVersionPublishTime"}) {
        // A field that the document lacks is left out instead of being sent without a value.
        if (document->hasElement(name)) record->attribute(name)->setValue(field(*document, name));
      }
      records.push_back(record);
    }
    return records;
  });
}
