/*
 * Works out the counts on segment badges and writes them to the segmented control. updateBadges
 * asks for one count per badged segment and fills each in when its reply arrives, while
 * updateBadge takes the number of rows the selected segment has, without a request. Both end in
 * updateBadgeWithIndexBadgeCount, which turns the number into text through badgeTitleOfCount.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewBadges.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/foundation/ZuException.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "settings/ZuVapraSettings.h"
#include "ui/HeskSegmentedControl.h"

void ZuFolderDocumentObjectsTableViewBadges::updateBadges() {
  const auto& config = list_->config();
  const auto& records = list_->folderDocumentObjectManager();
  if (!config || config->configItems.size() < 2 || !records) return;
  // The reply may come after the list is gone, so the callback holds the list weakly and then does
  // nothing.
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak =
      std::static_pointer_cast<ZuFolderDocumentObjectsTableView>(list_->shared_from_this());
  std::int64_t index = -1;
  for (const auto& item : config->configItems) {
    // Counts before the skip, so index stays the segment's position: with badges on the first and
    // third items only, the replies carry 0 and 2.
    ++index;
    if (!item->hasItemCountBadge) continue;
    // Counted, not kept: the rule may select thousands of records where a page shows five.
    records->countByRuleSearchTextPropertiesOnCounted(
        item->ruleCode, std::nullopt, list_->getRuleProperties(),
        [weak, index, item](std::int64_t count, const std::optional<ZuException>& error) {
          auto list = weak.lock();
          if (!list) return;
          // A failure counts what the device holds.
          if (error) count = static_cast<std::int64_t>(list->storedFolderDocumentObjects(*item, item->ruleCode).size());
          list->badges().updateBadgeWithIndexBadgeCount(index, count);
        });
  }
}

void ZuFolderDocumentObjectsTableViewBadges::updateBadge() {
  const auto& item = list_->selectedConfigItem();
  const auto& config = list_->config();
  if (!item || !item->hasItemCountBadge || !config || config->configItems.size() < 2) return;
  // Compares pointers, so the selected item must be the very object in configItems; its distance
  // from begin() is the segment index.
  auto found = std::find(config->configItems.begin(), config->configItems.end(), item);
  if (found == config->configItems.end()) return;
  updateBadgeWithIndexBadgeCount(found - config->configItems.begin(),
                                 static_cast<std::int64_t>(list_->folderDocumentObjects().size()));
}

std::string ZuFolderDocumentObjectsTableViewBadges::badgeTitleOfCount(std::int64_t badgeCount) {
  if (badgeCount <= 0) return "";
  // With a maximum of 99, a count of 99 gives "99" and 100 gives "99+".
  const std::int64_t maximum = ZuVapraSettings::getMaximumBadgeCount();
  return badgeCount <= maximum ? std::to_string(badgeCount) : std::to_string(maximum) + "+";
}

void ZuFolderDocumentObjectsTableViewBadges::updateBadgeWithIndexBadgeCount(std::int64_t index,
                                                                           std::int64_t badgeCount) {
  list_->segmentedControl()->addBadgeViewWithTitleIndex(badgeTitleOfCount(badgeCount), index);
}
