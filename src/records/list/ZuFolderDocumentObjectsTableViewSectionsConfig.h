#pragma once
// ZuFolderDocumentObjectsTableViewSectionsConfig: the sections of a record
// list: the property whose value puts each record in its sections, and the
// sections in the order they show. Without a property code the sections
// only label the list.
//
//   auto sections = ZuFolderDocumentObjectsTableViewSectionsConfig::configWithDocumentPropertyCode("Status");
//   sections->addConfigItem(open);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/list/ZuFolderDocumentObjectsTableViewSectionsConfigItem.h"

class ZuFolderDocumentObjectsTableViewSectionsConfig {
 public:
  using ConfigItems = std::vector<std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem>>;

  explicit ZuFolderDocumentObjectsTableViewSectionsConfig(std::optional<std::string> documentPropertyCode)
      : documentPropertyCode(std::move(documentPropertyCode)) {}
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfig> config() {
    return configWithDocumentPropertyCode(std::nullopt);
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfig> configWithDocumentPropertyCode(
      std::optional<std::string> code) {
    return std::make_shared<ZuFolderDocumentObjectsTableViewSectionsConfig>(std::move(code));
  }

  void addConfigItem(std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem> item) {
    configItems.push_back(std::move(item));
  }

  std::optional<std::string> documentPropertyCode;
  ConfigItems configItems;
};
