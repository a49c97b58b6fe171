/*
 * Builds bar buttons from the selected segment's settings and puts them on the host's navigation
 * item. setNavigationBarButtons empties the right side, drops the old press targets, then gathers
 * the new buttons and sets a side in one go. Search and add act on the list directly, while
 * configured buttons and the filter go through a ZuRecordListBarButtonTarget, which wraps a
 * closure and is kept in targets_. The closures made here hold the list and the entries weakly, so
 * a button keeps neither alive.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewBarButtons.h"

#include "documents/lists/KemDocumentTagCategoriesViewController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIViewController.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewBarButtonItem.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfigItem.h"
#include "settings/ZuVapraSettings.h"

namespace {

// A button's press, which the bar button holds weakly.
class ZuRecordListBarButtonTarget {
 public:
  explicit ZuRecordListBarButtonTarget(std::function<void()> press) : press_(std::move(press)) {}
  // Calling an empty std::function throws std::bad_function_call, so press_ must hold a callable.
  void pressed() { press_(); }

 private:
  std::function<void()> press_;
};

}  // namespace

std::shared_ptr<UIBarButtonItem> ZuFolderDocumentObjectsTableViewBarButtons::barButtonOf(
    const std::shared_ptr<ZuFolderDocumentObjectsTableViewBarButtonItem>& entry, ParentRecord parentRecord) {
  if (!entry || (entry->barButtonItemImageName.empty() && entry->barButtonItemName.empty())) return nullptr;
  std::shared_ptr<UIBarButtonItem> button;
  if (entry->showsImage()) {
    // The typed null pointer picks the image constructor over the title one; the artwork is then
    // set by name.
    button = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
    button->setImageNamed(entry->barButtonItemImageName);
    button->barView()->setAccessibilityLabel(entry->barButtonItemName.empty() ? entry->barButtonItemImageName
                                                                              : entry->barButtonItemName);
  } else {
    button = std::make_shared<UIBarButtonItem>(entry->barButtonItemName, UIBarButtonItemStyle::Plain);
  }
  // The entry is looked up again at the press: if it is gone or has no handler, nothing happens.
  // parentRecord() also runs only then, so the handler gets the parent of that moment, not the one
  // from when the button was made.
  std::weak_ptr<ZuFolderDocumentObjectsTableViewBarButtonItem> weakEntry = entry;
  auto target = std::make_shared<ZuRecordListBarButtonTarget>([weakEntry, parentRecord] {
    auto pressed = weakEntry.lock();
    if (pressed && pressed->onDidSelectBarButtonItem) pressed->onDidSelectBarButtonItem(*pressed, parentRecord());
  });
  button->setTargetAction(target, &ZuRecordListBarButtonTarget::pressed);
  // The button's weak hold would let the target die on return, so it is kept here;
  // shared_ptr<void> still destroys it as its real type.
  targets_.push_back(target);
  return button;
}

std::shared_ptr<UIBarButtonItem> ZuFolderDocumentObjectsTableViewBarButtons::imageButtonWithImageNameLabelPress(
    const std::string& imageName, const std::string& label, std::function<void()> press) {
  auto target = std::make_shared<ZuRecordListBarButtonTarget>(std::move(press));
  auto button = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
  button->setImageNamed(imageName);
  button->setTargetAction(target, &ZuRecordListBarButtonTarget::pressed);
  button->barView()->setAccessibilityLabel(label);
  targets_.push_back(target);
  return button;
}

void ZuFolderDocumentObjectsTableViewBarButtons::setNavigationBarButtons() {
  auto screen = list_->host();
  const auto& item = list_->selectedConfigItem();
  // Leaves before anything is changed, so without a host or a segment the bar stays as it was.
  if (!screen || !item) return;
  // The right buttons leave the bar before clear() frees the targets they press.
  screen->navigationItem()->setRightBarButtonItems({});
  clear();
  auto self = std::static_pointer_cast<ZuFolderDocumentObjectsTableView>(list_->shared_from_this());
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self;
  // Gives null once the list is gone, so an entry's handler must be ready for a null parent.
  const ParentRecord parentRecord = [weak] {
    auto list = weak.lock();
    return list ? list->getParentFolderDocumentObject() : nullptr;
  };
  std::vector<std::shared_ptr<UIBarButtonItem>> right;
  const auto imageButton = [&](const std::string& image, const std::string& label, UIBarButtonItemStyle style,
                               void (ZuFolderDocumentObjectsTableView::*action)()) {
    auto button = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), style);
    button->setImageNamed(image);
    // The list itself is the target here, so nothing goes into targets_.
    button->setTargetAction(self, action);
    button->barView()->setAccessibilityLabel(label);
    right.push_back(button);
  };
  if (item->hasSearch || item->hasLocalSearch()) {
    imageButton(ZuVapraSettings::bundleString("NavigationBarSearchIconName").value_or("IconNavigationBarSearch"),
                ZuVapraSettings::localizedString("Search"), UIBarButtonItemStyle::Done,
                &ZuFolderDocumentObjectsTableView::displaySearchBar);
  }
  if (item->createFolderDocuments && !item->createFolderDocuments->empty()) {
    const auto& config = list_->config();
    // The header shows the create button in this case, so it is updated and the bar gets no add
    // button.
    if (config && config->headerViewConfig && config->headerViewConfig->showCreateDocumentButton) {
      list_->updateHeaderView();
    } else {
      imageButton("ic_add", ZuVapraSettings::localizedString("Add"), UIBarButtonItemStyle::Plain,
                  &ZuFolderDocumentObjectsTableView::showFolderDocumentSelectionView);
    }
  }
  // value_or returns a copy of the vector, which lives until the loop ends. The entries are shared
  // with the item, so the weak pointers taken in barButtonOf stay valid after the copy is gone.
  for (const auto& entry : item->rightBarButtonItems.value_or(ZuFolderDocumentObjectsTableViewConfigItem::BarButtonItems{})) {
    if (auto button = barButtonOf(entry, parentRecord)) right.push_back(button);
  }
  if (const auto code = item->documentTagsDocumentTypeCode(); code && !code->empty()) {
    // The press carries its own copy of the code, so it does not depend on the item still being
    // there or still selected.
    right.push_back(imageButtonWithImageNameLabelPress(
        "IconNavigationBarFilter", ZuVapraSettings::localizedString("Filters"), [weak, code = *code] {
          auto list = weak.lock();
          if (!list) return;
          auto filters = std::make_shared<KemDocumentTagCategoriesViewController>();
          filters->setFilterDocumentTypeCode(code);
          list->pushScreen(filters);
        }));
  }
  screen->navigationItem()->setRightBarButtonItems(std::move(right));
  // A segment without left buttons leaves those of the segment before.
  if (item->leftBarButtonItems && !item->leftBarButtonItems->empty()) {
    std::vector<std::shared_ptr<UIBarButtonItem>> left;
    for (const auto& entry : *item->leftBarButtonItems) {
      if (auto button = barButtonOf(entry, parentRecord)) left.push_back(button);
    }
    screen->navigationItem()->setLeftBarButtonItems(std::move(left));
  }
}
