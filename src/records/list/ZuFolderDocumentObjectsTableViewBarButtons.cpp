#include "records/list/ZuFolderDocumentObjectsTableViewBarButtons.h"

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "records/list/ZuFolderDocumentObjectsTableViewBarButtonItem.h"

namespace {

// A button's press, which the bar button holds weakly.
class ZuRecordListBarButtonTarget {
 public:
  explicit ZuRecordListBarButtonTarget(std::function<void()> press) : press_(std::move(press)) {}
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
    button = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
    button->setImageNamed(entry->barButtonItemImageName);
    button->barView()->setAccessibilityLabel(entry->barButtonItemName.empty() ? entry->barButtonItemImageName
                                                                              : entry->barButtonItemName);
  } else {
    button = std::make_shared<UIBarButtonItem>(entry->barButtonItemName, UIBarButtonItemStyle::Plain);
  }
  std::weak_ptr<ZuFolderDocumentObjectsTableViewBarButtonItem> weakEntry = entry;
  auto target = std::make_shared<ZuRecordListBarButtonTarget>([weakEntry, parentRecord] {
    auto pressed = weakEntry.lock();
    if (pressed && pressed->onDidSelectBarButtonItem) pressed->onDidSelectBarButtonItem(*pressed, parentRecord());
  });
  button->setTargetAction(target, &ZuRecordListBarButtonTarget::pressed);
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
