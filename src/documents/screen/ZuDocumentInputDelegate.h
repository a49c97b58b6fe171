#pragma once
// ZuDocumentInputDelegate: what the document screen does once an editor's
// edit is stored: it lays the pages out again by their rules, runs the
// input's refresh rule and, for text fields, may close or refresh its
// completion headers. Editors hold it weakly, so a write that completes
// after the screen is gone does nothing.
//
//   if (auto delegate = weakDelegate.lock()) delegate->setElementVisibilitiesWithPropertyCode("Weight");
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class ZuDocumentInputDelegate {
 public:
  virtual ~ZuDocumentInputDelegate() = default;

  // Runs the visibility pass when a rule reads that property code.
  virtual void setElementVisibilitiesWithPropertyCode(const std::string& propertyCode) = 0;
  // The same pass once quick edits have settled; at once by default.
  virtual void setElementVisibilitiesAfterDelayWithPropertyCode(const std::string& propertyCode) {
    setElementVisibilitiesWithPropertyCode(propertyCode);
  }
  // Nothing for the empty code.
  virtual void performRefreshRuleWithRefreshRuleCode(const std::string& refreshRuleCode) = 0;
  // Closes the screen when it is set to close after a save.
  virtual void closeDocumentViewerAfterSave() {}
  // Refreshes the completion state shown in the page headers.
  virtual void refreshHeaderCompletionStateViews() {}
  // Ends the editing of every field on the screen.
  virtual void endEditing() {}
  // Offers a date (type 0), time (1) or date and time (2) picker starting
  // at `date`; the confirmed date goes to the field of that tag and to the
  // answer of that code.
  virtual void showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
      std::int32_t /*type*/, const std::string& /*propertyCode*/,
      const std::optional<std::chrono::system_clock::time_point>& /*date*/, std::int64_t /*textFieldTag*/) {}
};
