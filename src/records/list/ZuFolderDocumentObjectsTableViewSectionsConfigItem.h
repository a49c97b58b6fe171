#pragma once
// ZuFolderDocumentObjectsTableViewSectionsConfigItem: one section of a
// record list: its title, the values of the grouping property that put a
// record in it, and whether its header counts its rows.
//
//   auto open = ZuFolderDocumentObjectsTableViewSectionsConfigItem::configItemWithSectionTitleDocumentPropertyValue(
//       "Open", "Open");
//   open->showSectionItemCount = true;

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/NSString.h"

class ZuFolderDocumentObjectsTableViewSectionsConfigItem {
 public:
  // A new GUID text as identifier.
  ZuFolderDocumentObjectsTableViewSectionsConfigItem(std::optional<std::string> sectionTitle,
                                                     std::optional<std::string> documentPropertyValue,
                                                     std::optional<std::vector<std::string>> documentPropertyValues)
      : identifier(NSString::createGUID()),
        sectionTitle(std::move(sectionTitle)),
        documentPropertyValue(std::move(documentPropertyValue)),
        documentPropertyValues(std::move(documentPropertyValues)) {}
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem> configItem() {
    return configItemWithSectionTitle(std::nullopt);
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem> configItemWithSectionTitle(
      std::optional<std::string> title) {
    return std::make_shared<ZuFolderDocumentObjectsTableViewSectionsConfigItem>(std::move(title), std::nullopt,
                                                                                std::nullopt);
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem>
  configItemWithSectionTitleDocumentPropertyValue(std::optional<std::string> title, std::optional<std::string> value) {
    return std::make_shared<ZuFolderDocumentObjectsTableViewSectionsConfigItem>(std::move(title), std::move(value),
                                                                                std::nullopt);
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem>
  configItemWithSectionTitleDocumentPropertyValues(std::optional<std::string> title, std::vector<std::string> values) {
    return std::make_shared<ZuFolderDocumentObjectsTableViewSectionsConfigItem>(std::move(title), std::nullopt,
                                                                                std::move(values));
  }

  // The values that put a record in the section: documentPropertyValues when
  // set, else the one value when set; none for a section that only labels.
  std::optional<std::vector<std::string>> sectionValues() const {
    if (documentPropertyValues) return documentPropertyValues;
    if (documentPropertyValue) return std::vector<std::string>{*documentPropertyValue};
    return std::nullopt;
  }

  std::string identifier;
  std::optional<std::string> sectionTitle;
  std::optional<std::string> documentPropertyValue;
  std::optional<std::vector<std::string>> documentPropertyValues;
  bool showSectionItemCount = false;
};
