#pragma once
// ZuFolderDocumentObjectsHeaderViewConfig: what the header above a record
// list shows of its parent record: the lines, kept in order of their
// sequence numbers, the left image (a resource image, chosen by a property's
// value, or a type-1 line's picture), its shape, and whether the header may
// show the create-document button and its bottom divider.
//
//   auto header = ZuFolderDocumentObjectsHeaderViewConfig::configWithConfigItems({title, address});
//   header->defaultImageName = "IconDefaultImageSquare";
//   listConfig->headerViewConfig = header;

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/list/ZuFolderDocumentObjectsHeaderViewConfigItem.h"

enum class ZuFolderDocumentObjectsHeaderViewImageFormat : std::int32_t {
  Circular = 0,  // corner radius 41, clipped
  Plain = 1,
};

class ZuFolderDocumentObjectsHeaderViewConfig {
 public:
  using ConfigItems = std::vector<std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfigItem>>;

  explicit ZuFolderDocumentObjectsHeaderViewConfig(ConfigItems configItems) { setConfigItems(std::move(configItems)); }
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> config() { return configWithConfigItems({}); }
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> configWithConfigItems(ConfigItems items) {
    return std::make_shared<ZuFolderDocumentObjectsHeaderViewConfig>(std::move(items));
  }

  const ConfigItems& configItems() const { return configItems_; }
  // Stored sorted by sequence number, ascending.
  void setConfigItems(ConfigItems items);
  void addConfigItem(std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfigItem> item);
  // A default image, or any line of type Image.
  bool hasImage() const;

  std::optional<std::string> defaultImageName;
  std::optional<std::string> imagePropertyCode;
  std::optional<std::map<std::string, std::string>> imagePropertyValues;
  ZuFolderDocumentObjectsHeaderViewImageFormat imageViewFormat = ZuFolderDocumentObjectsHeaderViewImageFormat::Circular;
  bool showCreateDocumentButton = false;
  bool showBottomDividerView = true;

 private:
  ConfigItems configItems_;
};
