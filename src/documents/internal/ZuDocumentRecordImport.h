#pragma once
// ZuDocumentRecordImport: a record's values taken into an answer store when
// a form opens for that record. Each value fills the answer filed under its
// code (or a new one for the document's input, or an input-list item):
// dates parsed by the input's kind, image, file and video contents from
// their content descriptors or hexadecimal text, any other kind as text;
// nested values fill the items of an input list. Every answer is filed at
// once; content that the record holds in a newer version than the answer
// is then downloaded (Documents service for images and files,
// GetWebDocument for videos) and kept only when the server sends it (a 2xx
// reply with bytes): a refusal leaves the answer's bytes and version as they
// were, so a later import asks again, and a current version asks nothing.
// Content taken on the device and still waiting for its upload is kept.
//
//   ZuDocumentRecordImport::importValuesIntoStoreOnImported(answers, record->values(), [] { show(); });
//
// Runs on the main loop and calls back there once every download ended. A
// downloaded content goes into the answer as filed by then, so an edit made
// meanwhile is kept; it is dropped when the answer names other content by
// then. A value that cannot be read (a bad date or hexadecimal text) is
// logged and skipped; an answer that cannot be written keeps its old file.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/ZuDocumentAnswerStore.h"

class ZuFolderDocumentObjectPropertyValue;

class ZuDocumentRecordImport : public std::enable_shared_from_this<ZuDocumentRecordImport> {
  // Only importValuesIntoStoreOnImported makes an import.
  struct Key {
    explicit Key() = default;
  };

 public:
  using Values = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;
  using Answer = ZuDocumentAnswerStore::Answer;

  static void importValuesIntoStoreOnImported(const std::shared_ptr<ZuDocumentAnswerStore>& store,
                                              const Values& values, std::function<void()> onImported);

  ZuDocumentRecordImport(Key, std::shared_ptr<ZuDocumentAnswerStore> store) : store_(std::move(store)) {}

 private:
  // Where a downloaded content goes: the top-level answer's code and the
  // item indexes down to the answer.
  struct Download {
    std::string topCode;
    std::vector<std::size_t> path;
    std::string contentId;
    std::int64_t version = 0;
    bool keepOriginal = false;
    std::string url;
  };

  // The answers of `values` under `parent` (none at the top), each filed
  // when at the top.
  ZuDocumentAnswerStore::Answers importValues(const Values& values, const Answer& parent, const std::string& topCode,
                                              const std::vector<std::size_t>& path);
  // Takes the value by the answer's kind; false when it cannot be read.
  bool takeValue(ZuDocumentElementInputAnswer& answer, const ZuFolderDocumentObjectPropertyValue& value,
                 const std::string& topCode, const std::vector<std::size_t>& path);
  void startDownloads();
  void keepDownloaded(const Download& download, const Bytes& bytes);
  void downloadEnded();

  std::shared_ptr<ZuDocumentAnswerStore> store_;
  std::vector<Download> downloads_;
  std::size_t running_ = 0;
  std::function<void()> onImported_;
};
