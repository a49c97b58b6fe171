#pragma once
// ZuLokariFolderDocumentQueueItem: one document query of folders waiting in
// the loader queue: folder ids, sort direction and order, page size, rows to
// skip and a search text. Read-only; it is equal only to itself, so two
// queries with the same values are two entries. Archived under "_folderIds",
// "_sortDirection", "_sortOrder", "_maxRowCount", "_skipRowCount" and
// "_searchValue".
//
//   auto item = std::make_shared<ZuLokariFolderDocumentQueueItem>(ids, 1, 0, 25, 0, "");

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuLokariFolderDocumentQueueItem : public NSCoding {
 public:
  ZuLokariFolderDocumentQueueItem(std::vector<std::string> folderIds, std::int32_t sortDirection,
                                  std::int32_t sortOrder, std::int32_t maxRowCount, std::int32_t skipRowCount,
                                  std::string searchValue = "");

  const std::vector<std::string>& folderIds() const { return folderIds_; }
  std::int32_t sortDirection() const { return sortDirection_; }
  std::int32_t sortOrder() const { return sortOrder_; }
  // 0 or less sends no limit.
  std::int32_t maxRowCount() const { return maxRowCount_; }
  // 0 or less skips nothing.
  std::int32_t skipRowCount() const { return skipRowCount_; }
  const std::string& searchValue() const { return searchValue_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuLokariFolderDocumentQueueItem"; }
  // A missing or mistyped key reads as empty or 0.
  static std::shared_ptr<ZuLokariFolderDocumentQueueItem> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::vector<std::string> folderIds_;
  std::int32_t sortDirection_;
  std::int32_t sortOrder_;
  std::int32_t maxRowCount_;
  std::int32_t skipRowCount_;
  std::string searchValue_;
};
