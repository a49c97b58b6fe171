#pragma once
// ZuFolderDocumentObjectSearchItemSource: the searches of the inputs' popups
// answered by the record manager over the server connection.
//
//   auto source = std::make_shared<ZuFolderDocumentObjectSearchItemSource>(recordManager);
//   source->querySearchItemsByRuleItemSearchTextOnQueriedSearchItems("SearchLocations", "office", done);
//
// Every completion is posted to the main loop, also where the manager
// answers at once (a cached answer, no connection), so a popup never hears
// back inside its own call. A failure arrives as the failure with no items;
// an answer the manager gives without items or a failure counts as a
// failure too, never as an empty search.

#include <memory>

#include "documents/components/ZuSearchItemSource.h"

class ZuFolderDocumentObjectManager;

class ZuFolderDocumentObjectSearchItemSource : public ZuSearchItemSource {
 public:
  explicit ZuFolderDocumentObjectSearchItemSource(std::shared_ptr<ZuFolderDocumentObjectManager> manager);

  void querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
      const std::string& ruleCode, const std::string& itemSearchText, const PropertyValues& propertyValues,
      bool isCachable, OnQueriedSearchItems onQueriedSearchItems) override;
  void querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(const std::string& ruleCode,
                                                                const std::string& itemSearchText,
                                                                OnQueriedSearchItems onQueriedSearchItems) override;
  void querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(const std::string& ruleCode,
                                                                const std::string& itemSearchText,
                                                                OnQueriedSearchWords onQueriedSearchWords) override;
  // The item is the id asked for with the name the server reads for it.
  void readSearchItemByRuleSearchItemIdOnReadSearchItem(const std::string& ruleCode,
                                                        const std::string& searchItemId,
                                                        OnReadSearchItem onReadSearchItem) override;

 private:
  std::shared_ptr<ZuFolderDocumentObjectManager> manager_;
};
