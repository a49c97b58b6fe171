#pragma once
// ZuFolderDocumentObjectsTableViewBarButtonItem: a button a record list
// asks for in its screen's navigation bar, by title or by artwork, with the
// handler that its press runs.
//
//   auto add = ZuFolderDocumentObjectsTableViewBarButtonItem::barButtonItemWithBarButtonItemNameOnDidSelectBarButtonItem(
//       "Add", [](auto& item, const auto& parentRecord) { ... });

#include <functional>
#include <memory>
#include <string>

class ZuFolderDocumentObject;

class ZuFolderDocumentObjectsTableViewBarButtonItem {
 public:
  // (this item, the parent record of the hosting screen's configuration or none).
  using OnDidSelectBarButtonItem = std::function<void(ZuFolderDocumentObjectsTableViewBarButtonItem& item,
                                                      const std::shared_ptr<ZuFolderDocumentObject>& parent)>;

  ZuFolderDocumentObjectsTableViewBarButtonItem(std::string barButtonItemName, std::string barButtonItemImageName,
                                                OnDidSelectBarButtonItem onDidSelectBarButtonItem)
      : barButtonItemName(std::move(barButtonItemName)),
        barButtonItemImageName(std::move(barButtonItemImageName)),
        onDidSelectBarButtonItem(std::move(onDidSelectBarButtonItem)) {}
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewBarButtonItem> barButtonItem() {
    return std::make_shared<ZuFolderDocumentObjectsTableViewBarButtonItem>("", "", nullptr);
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewBarButtonItem>
  barButtonItemWithBarButtonItemNameOnDidSelectBarButtonItem(std::string name, OnDidSelectBarButtonItem onSelect) {
    return std::make_shared<ZuFolderDocumentObjectsTableViewBarButtonItem>(std::move(name), "", std::move(onSelect));
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewBarButtonItem>
  barButtonItemWithBarButtonItemImageNameOnDidSelectBarButtonItem(std::string imageName,
                                                                 OnDidSelectBarButtonItem onSelect) {
    return std::make_shared<ZuFolderDocumentObjectsTableViewBarButtonItem>("", std::move(imageName),
                                                                           std::move(onSelect));
  }

  // The artwork wins over the title when it is not empty.
  bool showsImage() const { return !barButtonItemImageName.empty(); }

  std::string barButtonItemName;
  std::string barButtonItemImageName;
  OnDidSelectBarButtonItem onDidSelectBarButtonItem;
};
