#pragma once
// ZuFolderDocumentObjectsTableViewSections: how the record list groups the
// loaded records of its selected segment into the table's sections. With
// neither sections nor a search on the device the records show as loaded,
// in one section; a search on the device keeps the records holding the
// text; a sections configuration gives each section item the records whose
// section property holds one of its values (a record may stand in two) and
// leaves empty sections out.
//
//   sections.updateWithConfigItemFolderDocumentObjectsSearchValue(item, records, "Hoek");
//   sections.numberOfSections();
//   sections.getFolderDocumentObjectsWithSection(item, records, "Hoek", 1);
//
// Holds no records of its own beyond the groups: the loaded records and the
// search are the list's, passed in. Main loop only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ZuFolderDocumentObject;
class ZuFolderDocumentObjectsTableViewConfigItem;
class ZuFolderDocumentObjectsTableViewSectionsConfigItem;

class ZuFolderDocumentObjectsTableViewSections {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using ConfigItem = ZuFolderDocumentObjectsTableViewConfigItem;

  // The key of the local search's rows when there are no sections.
  static constexpr const char* kLocalSearchFilteredFolderDocumentObjects = "LocalSearchFilteredFolderDocumentObjects";

  // Whether the item searches on the device and there is a text to search.
  static bool hasActiveLocalSearch(const ConfigItem* item, const std::string& searchValue);

  // Groups the records anew for the item (none leaves no groups).
  void updateWithConfigItemFolderDocumentObjectsSearchValue(const ConfigItem* item, const Records& records,
                                                            const std::string& searchValue);
  void clear() { filtered_.clear(); }
  // Empty while the records show as loaded; else one entry per section
  // item's identifier, or the local search's single entry.
  const std::map<std::string, Records>& filteredFolderDocumentObjects() const { return filtered_; }

  // The sections with records, at least one.
  std::int64_t numberOfSections() const;
  // The section item whose rows a section shows (a labelling list: the first).
  std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem> sectionItemOfSection(const ConfigItem* item,
                                                                                          std::int64_t section) const;
  // The records a section shows.
  Records getFolderDocumentObjectsWithSection(const ConfigItem* item, const Records& records,
                                              const std::string& searchValue, std::int64_t section) const;

 private:
  std::map<std::string, Records> filtered_;
};
