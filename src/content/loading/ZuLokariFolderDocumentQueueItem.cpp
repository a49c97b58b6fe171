/*
 * Saves and restores a queued folder query by keyed archiving. encodeWithCoder and initWithCoder
 * use the same six key strings, so a key changed in one must change in the other, and existing
 * archives would then lose that field.
 */
#include "content/loading/ZuLokariFolderDocumentQueueItem.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuValue.h"

namespace {

// The string given here must equal what className() returns, since it ties an archived class name
// to the function that rebuilds it.
const NSKeyedUnarchiver::Registration kZuLokariFolderDocumentQueueItem("ZuLokariFolderDocumentQueueItem",
                                                                       &ZuLokariFolderDocumentQueueItem::initWithCoder);

}  // namespace

ZuLokariFolderDocumentQueueItem::ZuLokariFolderDocumentQueueItem(std::vector<std::string> folderIds,
                                                                 std::int32_t sortDirection, std::int32_t sortOrder,
                                                                 std::int32_t maxRowCount, std::int32_t skipRowCount,
                                                                 std::string searchValue)
    : folderIds_(std::move(folderIds)),
      sortDirection_(sortDirection),
      sortOrder_(sortOrder),
      maxRowCount_(maxRowCount),
      skipRowCount_(skipRowCount),
      searchValue_(std::move(searchValue)) {}

void ZuLokariFolderDocumentQueueItem::encodeWithCoder(NSKeyedArchiver& coder) const {
  // The ids go in as a generic value array, which is why decoding has to check the type of each
  // element again.
  coder.encodeObjectForKey(ZuValue::Array(folderIds_.begin(), folderIds_.end()), "_folderIds");
  coder.encodeInt32ForKey(sortDirection_, "_sortDirection");
  coder.encodeInt32ForKey(sortOrder_, "_sortOrder");
  coder.encodeInt32ForKey(maxRowCount_, "_maxRowCount");
  coder.encodeInt32ForKey(skipRowCount_, "_skipRowCount");
  coder.encodeObjectForKey(searchValue_, "_searchValue");
}

std::shared_ptr<ZuLokariFolderDocumentQueueItem> ZuLokariFolderDocumentQueueItem::initWithCoder(
    NSKeyedUnarchiver& coder) {
  std::vector<std::string> folderIds;
  if (auto list = coder.decodeObjectOfClassForKey<ZuValue::Array>("_folderIds")) {
    for (const auto& id : *list) {
      // Elements that are not strings are dropped and the rest keep their order: "a", 7, "b" comes
      // back as "a", "b".
      if (const auto* text = id.getIf<std::string>()) folderIds.push_back(*text);
    }
  }
  // Each value is read by its key, so the order in which these arguments are evaluated does not
  // matter.
  return std::make_shared<ZuLokariFolderDocumentQueueItem>(
      std::move(folderIds), coder.decodeInt32ForKey("_sortDirection"), coder.decodeInt32ForKey("_sortOrder"),
      coder.decodeInt32ForKey("_maxRowCount"), coder.decodeInt32ForKey("_skipRowCount"),
      coder.decodeObjectOfClassForKey<std::string>("_searchValue").value_or(""));
}
