#pragma once
// ZuDocumentAutocompleteControl: remembers the last three different values
// entered for each document property on this device, and drives the strip
// (ZuDocumentAutocompleteView) that offers them while an input of that
// property is edited; a chosen value replaces the input's text. The
// document screen owns one control for all its inputs; a password input
// is never handed to it.
//
//   auto control = ZuDocumentAutocompleteControl::defaultControl();
//   control->setSelectedDocumentPropertyCodeDocumentPropertyView("Street", field);   // editing begins
//   control->didEndEditingWithDocumentPropertyValue(field->text());                // editing ends
//   control->getDocumentPropertyValues();                                          // newest first
//
// Each property's values are keyed archives of their texts in a caches
// folder of their own, named by the time they were entered, so that the
// names sort oldest first. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ZuFiles.h"

class UIView;
class ZuDocumentAutocompleteView;

class ZuDocumentAutocompleteControl : public std::enable_shared_from_this<ZuDocumentAutocompleteControl> {
 public:
  // The most values kept per property.
  static constexpr std::size_t kKeptValues = 3;

  ZuDocumentAutocompleteControl();
  static std::shared_ptr<ZuDocumentAutocompleteControl> defaultControl();

  // The strip as wide as the main screen; its taps reach a live control only.
  const std::shared_ptr<ZuDocumentAutocompleteView>& documentAutocompleteView() const {
    return documentAutocompleteView_;
  }
  const std::string& documentPropertyCode() const { return documentPropertyCode_; }

  // An input of that property begins editing: the strip shows its values.
  // The input is kept weakly.
  void setSelectedDocumentPropertyCodeDocumentPropertyView(const std::string& code,
                                                           const std::shared_ptr<UIView>& view);
  // The input ends editing with that text: a text that is not empty becomes
  // the newest value of the property, once; the oldest beyond three go.
  void didEndEditingWithDocumentPropertyValue(const std::string& value);
  // The selected property's values, newest first; unreadable files are left out.
  std::vector<std::string> getDocumentPropertyValues() const;
  // Puts the value into the selected input when it is a text field or a
  // text view; the input's own editing end stores it.
  void updateDocumentPropertyViewWithDocumentPropertyValue(const std::string& value);

 private:
  std::shared_ptr<ZuDocumentAutocompleteView> documentAutocompleteView_;
  std::string documentPropertyCode_;
  std::weak_ptr<UIView> documentPropertyView_;
  std::optional<ZuFiles> documentPropertyValuesStore_;
};
