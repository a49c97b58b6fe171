/*
 * Sorts a list's records into rows per section and narrows them by a local search. The update
 * fills filtered_, keyed by section identifier or by one fixed key for a search without sections.
 * The reading methods work from that map, so the update must run again whenever the records, the
 * item or the search text change. An empty map means that nothing is filtered and the records are
 * shown as they came.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewSections.h"

#include <algorithm>

#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfigItem.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSectionsConfig.h"

bool ZuFolderDocumentObjectsTableViewSections::hasActiveLocalSearch(const ConfigItem* item,
                                                                    const std::string& searchValue) {
  return item && item->hasLocalSearch() && !searchValue.empty();
}

void ZuFolderDocumentObjectsTableViewSections::updateWithConfigItemFolderDocumentObjectsSearchValue(
    const ConfigItem* item, const Records& records, const std::string& searchValue) {
  filtered_.clear();
  if (!item) return;
  const bool sectioned = item->hasSectionFilter();
  const bool searching = hasActiveLocalSearch(item, searchValue);
  if (!sectioned && !searching) return;
  Records matches;
  if (searching) {
    for (const auto& record : records) {
      if (record->containsValue(searchValue)) matches.push_back(record);
    }
  }
  if (!sectioned) {
    filtered_[kLocalSearchFilteredFolderDocumentObjects] = matches;
    return;
  }
  // The search comes first, so a section holds just the records that also match the text.
  const Records& source = searching ? matches : records;
  const std::string& code = *item->sectionsConfig->documentPropertyCode;
  for (const auto& section : item->sectionsConfig->configItems) {
    auto values = section->sectionValues();
    // A section without values gets no entry in the map, so readers must look it up with find.
    if (!values) continue;
    Records rows;
    for (const auto& record : source) {
      const auto& recordValues = record->documentPropertyValues();
      // One matching value is enough. A record can land in several sections, or in none, and is
      // then not shown.
      const bool belongs = std::any_of(recordValues.begin(), recordValues.end(), [&](const auto& value) {
        return value && value->documentPropertyCode() == code && value->documentPropertyValue() &&
               std::find(values->begin(), values->end(), *value->documentPropertyValue()) != values->end();
      });
      if (belongs) rows.push_back(record);
    }
    filtered_[section->identifier] = std::move(rows);
  }
}

std::int64_t ZuFolderDocumentObjectsTableViewSections::numberOfSections() const {
  if (filtered_.empty()) return 1;
  const auto withRows =
      std::count_if(filtered_.begin(), filtered_.end(), [](const auto& entry) { return !entry.second.empty(); });
  // Sections without rows are not counted, but one remains even when a search finds nothing.
  return std::max<std::int64_t>(1, withRows);
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem>
ZuFolderDocumentObjectsTableViewSections::sectionItemOfSection(const ConfigItem* item, std::int64_t section) const {
  if (!item || !item->sectionsConfig || item->sectionsConfig->configItems.empty()) return nullptr;
  if (!item->hasSectionFilter()) return item->sectionsConfig->configItems.front();
  // Turns the visible position into a section item by counting those with rows. With 0, 3 and 2
  // rows, position 0 is the second item and position 1 the third.
  std::int64_t shown = 0;
  for (const auto& sectionItem : item->sectionsConfig->configItems) {
    auto rows = filtered_.find(sectionItem->identifier);
    if (rows == filtered_.end() || rows->second.empty()) continue;
    if (shown++ == section) return sectionItem;
  }
  return nullptr;
}

ZuFolderDocumentObjectsTableViewSections::Records ZuFolderDocumentObjectsTableViewSections::getFolderDocumentObjectsWithSection(
    const ConfigItem* item, const Records& records, const std::string& searchValue, std::int64_t section) const {
  if (item && !item->hasSectionFilter()) {
    auto matches = filtered_.find(kLocalSearchFilteredFolderDocumentObjects);
    if (filtered_.size() == 1 && hasActiveLocalSearch(item, searchValue) && matches != filtered_.end()) {
      return matches->second;
    }
  }
  if (filtered_.empty()) return records;
  auto sectionItem = sectionItemOfSection(item, section);
  if (!sectionItem || !item->hasSectionFilter()) return {};
  // The entry exists here, because sectionItemOfSection skips sections that are missing from the
  // map.
  return filtered_.at(sectionItem->identifier);
}
