#pragma once
// ZuIdStoreName: the one rule that names a store folder after an outside id.
//
// Folder, document and record ids, organisation codes and query keys come
// from the server or from typed text; each store made from one is named by a
// fixed prefix for its kind of store and the id when the id is safe as a
// name, else "~" and the SHA-256 digest of the id. A safe id keeps a readable
// name; no id names a path outside its directory, and no id names one of the
// app's own stores, since none of them starts with one of these prefixes.
//
//   ZuFiles(ZuIdStoreName::forFolderId("{F1}"), 1);   // Library/Caches/Folder_F1
//   ZuIdStoreName::forId(ZuIdStoreName::kQueryPrefix, "../x");   // "Query_~3f0a..."
//
// Nothing is deleted or created through a bare id: a store named from an id
// is always opened through this rule.

#include <cstddef>
#include <string>
#include <string_view>

class ZuIdStoreName {
 public:
  // The documents of one folder.
  static constexpr std::string_view kFolderPrefix = "Folder_";
  // The cached result of one query of folder documents.
  static constexpr std::string_view kQueryPrefix = "Query_";
  // The property values of one record.
  static constexpr std::string_view kRecordValuesPrefix = "DocumentObjectPropertyValues_";

  // The longest id kept readable; longer ones are digested, so that every
  // name stays far below the file system's 255 bytes.
  static constexpr std::size_t kLongestReadableId = 128;

  // `prefix` followed by `id` when the id is safe, else by "~" and its digest.
  static std::string forId(std::string_view prefix, std::string_view id);

  // The store of a folder's documents: its id without braces, under kFolderPrefix.
  static std::string forFolderId(std::string_view folderId);

  // True when `id` may stand in a name as it is: 1 to kLongestReadableId
  // letters, digits and "-_.{}", not starting with ".".
  static bool isSafeId(std::string_view id);
};
