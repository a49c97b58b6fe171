#pragma once
// KemLumoLibraryServer: what the workforce data layer asks of the server:
// one record read and one record write by rule (the record manager's Get
// and Set), and the folder and document queries that find the settings
// documents (the folder store's). The app's own is KemLumoLibraryServerOnManagers;
// a test gives the data layer one that answers as it is told.
//
// Completions run once, on the main loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class ZuFolderDocument;
class ZuFolderInfo;

class KemLumoLibraryServer {
 public:
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using Error = std::optional<ZuException>;
  using FolderInfos = std::vector<std::shared_ptr<ZuFolderInfo>>;
  using FolderDocuments = std::vector<std::shared_ptr<ZuFolderDocument>>;
  // (the reply's values, none on failure; the failure).
  using OnRead = std::function<void(const std::optional<Values>& values, const Error& error)>;
  using OnWrite = std::function<void(const Error& error)>;
  // (the reply's top-level folders with their children, or the failure).
  using OnQueryFolders = std::function<void(const FolderInfos& folders, const Error& error)>;
  using OnQueryDocuments = std::function<void(const FolderDocuments& documents, const Error& error)>;

  virtual ~KemLumoLibraryServer() = default;

  // A record Get: the record id ("" for none), the rule and the filter values.
  virtual void readRecord(const std::string& folderDocumentObjectId, const std::string& ruleCode,
                          const Values& properties, OnRead onRead) = 0;
  // A record Set without folder document and with version 0.
  virtual void writeRecord(const std::string& folderDocumentObjectId, const std::string& ruleCode, const Values& values,
                           OnWrite onWrite) = 0;
  // The folders under `folderId`, `depth` levels down, in no language.
  virtual void queryFolders(const std::string& folderId, std::int64_t depth, OnQueryFolders onQueryFolders) = 0;
  // The documents of the folder, in no language.
  virtual void queryDocuments(const std::string& folderId, OnQueryDocuments onQueryDocuments) = 0;
};
