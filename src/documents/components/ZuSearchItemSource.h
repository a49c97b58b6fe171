#pragma once
// ZuSearchItemSource: the searches of the server's rules that the inputs'
// search popups send: the items of a rule (by a search text, optionally
// narrowed by record values and answered from a cache), the search words of
// a rule, and one item by its id. The record manager answers them over the
// server connection; a test gives the popups a scripted one.
//
//   source->querySearchItemsByRuleItemSearchTextOnQueriedSearchItems("LOCATIONS", "mai",
//       [](const auto& items, const auto& error) { ... });
//
// Each completion runs once, on the main loop; on failure it gets the
// failure and no items.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/components/ZuSearchItem.h"
#include "platform/foundation/ZuException.h"

class ZuSearchItemSource {
 public:
  using Items = std::vector<std::shared_ptr<ZuSearchItem>>;
  // A record value that narrows the items: (property code, value).
  using PropertyValues = std::vector<std::pair<std::string, std::string>>;
  using OnQueriedSearchItems = std::function<void(const Items& items, const std::optional<ZuException>& error)>;
  using OnQueriedSearchWords =
      std::function<void(const std::vector<std::string>& words, const std::optional<ZuException>& error)>;
  using OnReadSearchItem =
      std::function<void(const std::shared_ptr<ZuSearchItem>& item, const std::optional<ZuException>& error)>;

  virtual ~ZuSearchItemSource() = default;

  virtual void querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
      const std::string& ruleCode, const std::string& itemSearchText, const PropertyValues& propertyValues,
      bool isCachable, OnQueriedSearchItems onQueriedSearchItems) = 0;
  virtual void querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(const std::string& ruleCode,
                                                                        const std::string& itemSearchText,
                                                                        OnQueriedSearchItems onQueriedSearchItems) = 0;
  virtual void querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(const std::string& ruleCode,
                                                                        const std::string& itemSearchText,
                                                                        OnQueriedSearchWords onQueriedSearchWords) = 0;
  virtual void readSearchItemByRuleSearchItemIdOnReadSearchItem(const std::string& ruleCode,
                                                                const std::string& searchItemId,
                                                                OnReadSearchItem onReadSearchItem) = 0;
};
