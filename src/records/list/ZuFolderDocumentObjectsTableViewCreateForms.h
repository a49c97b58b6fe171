#pragma once
// ZuFolderDocumentObjectsTableViewCreateForms: fetches the forms that make a
// new record in each segment of a record list: the documents of the
// segment's create type under the organisation's root folder, from the
// store's type cache while it is fresh, else from the server, one segment
// after the other so that two queries never run at once.
//
//   ZuFolderDocumentObjectsTableViewCreateForms::loadCreateFolderDocumentsWithConfigItemsIndexStoreOnLoaded(
//       config->configItems, 0, store, [weakList](const auto& item, bool loaded) { ...; return list still there; });
//
// Main loop only.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class ZuFolderDocumentManager;
class ZuFolderDocumentObjectsTableViewConfigItem;

class ZuFolderDocumentObjectsTableViewCreateForms {
 public:
  using ConfigItem = ZuFolderDocumentObjectsTableViewConfigItem;
  using ConfigItems = std::vector<std::shared_ptr<ConfigItem>>;
  // After each reply of the server, whether it gave the item its forms;
  // NO ends the fetching.
  using OnLoaded = std::function<bool(const ConfigItem& item, bool loaded)>;

  // Fills `createFolderDocuments` of the items from `index` on that have a
  // create type and no forms yet; a failed query leaves the item without.
  static void loadCreateFolderDocumentsWithConfigItemsIndexStoreOnLoaded(ConfigItems items, std::size_t index,
                                                                        std::shared_ptr<ZuFolderDocumentManager> store,
                                                                        OnLoaded onLoaded);
};
