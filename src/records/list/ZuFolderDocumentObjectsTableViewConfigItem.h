#pragma once
// ZuFolderDocumentObjectsTableViewConfigItem: one segment of a record list:
// the server rule that fills it, how its rows look, its paging and search,
// its badge, sections and swipe actions, the nested list a row opens, and
// the callbacks that let the screen that built it take part. The list view
// writes its run-time state back here (loaded rows, paging flags), so that
// a segment keeps its rows across segment switches.
//
//   auto open = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
//   open->configItemDisplayName = "Open";
//   open->ruleCode = "QueryInspections";
//   open->maxRowCount = 5;
//   open->setHasLocalSearch(true);        // also ends the server search
//
// The fields are plain; the three with side effects have setters.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/list/ZuFolderDocumentObjectsTableViewBarButtonItem.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSectionsConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSwipeConfig.h"

class ZuDocumentViewer;
class ZuFolderDocument;
class ZuFolderDocumentObjectDynamicTableViewCellConfig;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectsTableView;
class ZuFolderDocumentObjectsTableViewConfig;

class ZuFolderDocumentObjectsTableViewConfigItem {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  using BarButtonItems = std::vector<std::shared_ptr<ZuFolderDocumentObjectsTableViewBarButtonItem>>;
  using FolderDocuments = std::vector<std::shared_ptr<ZuFolderDocument>>;
  // First thing on a row tap; NO stops the opening. Absent means YES.
  using OnShouldOpenFolderDocumentObject = std::function<bool(const std::shared_ptr<ZuFolderDocumentObject>& record,
                                                              ZuFolderDocumentObjectsTableViewConfigItem& item)>;
  // On a row tap, before anything opens.
  using OnDidSelectFolderDocumentObject = std::function<void(const std::shared_ptr<ZuFolderDocumentObject>& record)>;
  // Before each first-page request after the list's first reply.
  using OnWillLoadFolderDocumentObjects = std::function<void(ZuFolderDocumentObjectsTableView& list)>;
  // On every first-page reply (none after a failure) and every page of more.
  using OnDidLoadFolderDocumentObjects = std::function<void(const std::optional<Records>& records)>;

  // What the segment shows.
  static constexpr std::int32_t kDisplayModeList = 0;
  static constexpr std::int32_t kDisplayModeDocument = 1;
  static constexpr std::int32_t kDisplayModePhotoPager = 2;

  static std::shared_ptr<ZuFolderDocumentObjectsTableViewConfigItem> configItem() {
    return std::make_shared<ZuFolderDocumentObjectsTableViewConfigItem>();
  }

  bool hasLocalSearch() const { return hasLocalSearch_; }
  // YES also ends the server search; NO leaves it as it is.
  void setHasLocalSearch(bool local) {
    hasLocalSearch_ = local;
    if (local) hasSearch = false;
  }
  const std::optional<std::string>& documentTagsDocumentTypeCode() const { return documentTagsDocumentTypeCode_; }
  // A code also makes the list reload each time its screen comes back.
  void setDocumentTagsDocumentTypeCode(std::optional<std::string> code) {
    if (code && !code->empty()) shouldAlwaysRefresh = true;
    documentTagsDocumentTypeCode_ = std::move(code);
  }
  // The sections group the rows by a property's value.
  bool hasSectionFilter() const {
    return sectionsConfig && sectionsConfig->documentPropertyCode && !sectionsConfig->documentPropertyCode->empty();
  }

  std::string configItemId;  // a new GUID text
  std::optional<std::string> configItemDisplayName;
  std::string tableViewCellIdentifier = "TableViewCellIdentifier";
  std::optional<std::string> ruleCode;
  std::optional<std::string> rootRuleCode;
  std::optional<std::string> createDocumentTypeCode;
  std::optional<std::string> createDocumentPopupTitle;
  // The forms a new record is made with; the list fetches those of
  // createDocumentTypeCode when none are given. Not empty: an add button.
  std::optional<FolderDocuments> createFolderDocuments;
  std::optional<std::string> fileSharingDocumentPropertyCode;
  std::optional<BarButtonItems> leftBarButtonItems;
  std::optional<BarButtonItems> rightBarButtonItems;
  std::optional<std::string> sortedByDocumentPropertyCode;
  std::int32_t sortDirection = 1;
  std::int64_t tableViewCellType = 0;
  std::int32_t displayMode = kDisplayModeList;
  std::optional<std::string> photoDocumentPropertyCode;
  std::int64_t skipRowCount = 0;
  std::int64_t maxRowCount = 25;
  bool isLoadingMore = true;
  bool canLoadMore = true;
  bool hasSearch = true;
  bool hasItemCountBadge = false;
  bool hasPeriodFilter = false;
  std::string periodFilterDateFromPropertyCode = "DateFrom";
  std::string periodFilterDateToPropertyCode = "DateTo";
  std::optional<std::string> emptyTableViewText;
  double tableViewCellHeight = 0;
  std::int64_t tableViewSeparatorStyle = 1;
  std::optional<Records> folderDocumentObjects;
  std::shared_ptr<ZuDocumentViewer> documentViewer;
  bool disallowFolderDocumentObjectGet = false;
  bool isReadOnly = false;
  bool isDeletingAllowed = false;
  bool shouldPreloadMedia = false;
  bool shouldRefreshParentFolderDocumentObjects = false;
  bool shouldRefreshParentFolderDocumentObjectsUponDataChanges = false;
  bool shouldAlwaysRefresh = false;
  OnShouldOpenFolderDocumentObject onShouldOpenFolderDocumentObject;
  OnDidSelectFolderDocumentObject onDidSelectFolderDocumentObject;
  OnWillLoadFolderDocumentObjects onWillLoadFolderDocumentObjects;
  OnDidLoadFolderDocumentObjects onDidLoadFolderDocumentObjects;
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config;
  std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfig> sectionsConfig;
  std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfig> swipeConfig;
  // The slots of the configurable cell (cell type 0).
  std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> cellConfig;

  ZuFolderDocumentObjectsTableViewConfigItem();

 private:
  bool hasLocalSearch_ = false;
  std::optional<std::string> documentTagsDocumentTypeCode_;
};
