/*
 * Keeps the recent values of the selected property as small files and feeds them to the strip.
 * Selecting an input opens the property's store and shows its values; ending the edit rewrites the
 * store; a tap on the strip comes back through a callback and changes the input's text. The file
 * names carry the order, so reading and trimming both start from the same sorted list of names.
 * Nothing is read or stored until an input has been selected.
 */
#include "documents/components/ZuDocumentAutocompleteControl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "documents/components/ZuDocumentAutocompleteView.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "runtime/ZuIdStoreName.h"

namespace {

constexpr std::string_view kAutocompleteStorePrefix = "ZuDocumentAutocompleteControl_";

// The store's names, oldest first: by the time each one names.
std::vector<std::string> autocompleteNamesOldestFirst(const ZuFiles& store) {
  // A folder that cannot be listed counts as empty.
  auto names = store.contentsOfFolder().value_or(std::vector<std::string>{});
  // Compares as numbers, because as text "10.000000" would sort before "9.000000".
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::strtod(a.c_str(), nullptr) < std::strtod(b.c_str(), nullptr);
  });
  return names;
}

std::string autocompleteFileName(double seconds) {
  char name[64];
  std::snprintf(name, sizeof name, "%f", seconds);
  return name;
}

}  // namespace

ZuDocumentAutocompleteControl::ZuDocumentAutocompleteControl()
    : documentAutocompleteView_(std::make_shared<ZuDocumentAutocompleteView>(
          CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 50})) {}

// Connects the strip's taps, which the constructor alone does not do. The control owns the strip
// and the strip owns the callback, so a strong pointer in the callback would keep all of them
// alive for good.
std::shared_ptr<ZuDocumentAutocompleteControl> ZuDocumentAutocompleteControl::defaultControl() {
  auto control = std::make_shared<ZuDocumentAutocompleteControl>();
  std::weak_ptr<ZuDocumentAutocompleteControl> weak = control;
  control->documentAutocompleteView_->setOnDocumentPropertyValueSelected([weak](const std::string& value) {
    if (auto live = weak.lock()) live->updateDocumentPropertyViewWithDocumentPropertyValue(value);
  });
  return control;
}

void ZuDocumentAutocompleteControl::setSelectedDocumentPropertyCodeDocumentPropertyView(
    const std::string& code, const std::shared_ptr<UIView>& view) {
  documentPropertyCode_ = code;
  documentPropertyView_ = view;
  // The code comes from the document: it names the folder only through the safe-name rule.
  documentPropertyValuesStore_.emplace(ZuIdStoreName::forId(kAutocompleteStorePrefix, code), 1,
                                       ZuFiles::Keeping::kCache);
  // Must follow the new store, since getDocumentPropertyValues() reads from whichever store is
  // current.
  documentAutocompleteView_->setDocumentPropertyValues(getDocumentPropertyValues());
}

// Removes equal values first, then the oldest files until two are left, so that the new one makes
// three. Trimming stops at the first file that cannot be removed, which keeps the loop from
// running forever. The strip is not refreshed here; it shows the new value at the next selection.
void ZuDocumentAutocompleteControl::didEndEditingWithDocumentPropertyValue(const std::string& value) {
  if (value.empty() || !documentPropertyValuesStore_) return;
  const ZuFiles& store = *documentPropertyValuesStore_;
  auto names = autocompleteNamesOldestFirst(store);
  // A name leaves the list only when its file is really gone, so a file that could not be removed
  // still counts towards the limit.
  std::erase_if(names, [&](const std::string& name) {
    const ZuValue stored = store.unarchiveObjectFromFile(name);
    const auto* text = stored.getIf<std::string>();
    return text && *text == value && store.removeFile(name);
  });
  while (names.size() >= kKeptValues && store.removeFile(names.front())) names.erase(names.begin());
  const double now = std::chrono::duration<double>(NSRunLoop::mainRunLoop()->wallNow().time_since_epoch()).count();
  // Two values entered within a microsecond still take their own files, in order.
  const double newest = names.empty() ? 0 : std::strtod(names.back().c_str(), nullptr);
  // With a newest name of 100.000005 and a clock at 100.000005 or earlier, the file becomes
  // 100.000006. The new value therefore sorts last even if the clock was set back.
  store.archiveObjectToFile(ZuValue(value), autocompleteFileName(std::max(now, newest + 1e-6)));
}

std::vector<std::string> ZuDocumentAutocompleteControl::getDocumentPropertyValues() const {
  std::vector<std::string> values;
  if (!documentPropertyValuesStore_) return values;
  const auto names = autocompleteNamesOldestFirst(*documentPropertyValuesStore_);
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const ZuValue stored = documentPropertyValuesStore_->unarchiveObjectFromFile(*name);
    if (const auto* text = stored.getIf<std::string>()) values.push_back(*text);
  }
  return values;
}

void ZuDocumentAutocompleteControl::updateDocumentPropertyViewWithDocumentPropertyValue(const std::string& value) {
  // If the input is gone, the lock gives null, both casts fail and nothing happens.
  auto view = documentPropertyView_.lock();
  if (auto field = std::dynamic_pointer_cast<UITextField>(view)) {
    field->setText(value);
  } else if (auto textView = std::dynamic_pointer_cast<UITextView>(view)) {
    textView->setText(value);
  }
}
