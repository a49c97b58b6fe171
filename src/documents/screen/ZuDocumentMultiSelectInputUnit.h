#pragma once
// ZuDocumentMultiSelectInputUnit: what the editors of a multi-select input
// share. The input's settings text names its choices (or a search rule of
// the server), the counts and the form; the editor starts from the stored
// codes (or the default value, or a user-defaults value, which replaces
// both), files a new answer with the counts, and stores each new choice as
// its codes joined by "," with the names as the display value.
//
//   auto editor = ZuDocumentMultiSelectInputUnit::addInputMultiSelectToViewElementProperty(
//       element, property, *screen, 320);
//   if (editor) screen->addDocumentTopicSubview(editor);   // the list or the popup form
//
// Main thread only.

#include <string>
#include <vector>

#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/internal/ZuDocumentSelectSettings.h"

class ZuDocumentMultiSelectInputUnit : public ZuDocumentInputUnit {
 public:
  // The button-list form in mode 1; else the popup form for more choices
  // than the threshold or a search rule, else the list form; none (and no tag taken) for settings that are not
  // XML with the root "Class", or that give neither choices nor a rule.
  static std::shared_ptr<ZuDocumentMultiSelectInputUnit> addInputMultiSelectToViewElementProperty(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width);

 protected:
  ZuDocumentMultiSelectInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                 const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                                 CGFloat width, ZuDocumentSelectSettings settings);

  const ZuDocumentSelectSettings& settings() const { return settings_; }
  // The stored answer's value, else the default; a user-defaults value
  // replaces both.
  const std::string& initialValue() const { return initialValue_; }
  // The codes of the initial value.
  std::vector<std::string> initialCodes() const { return ZuDocumentSelectSettings::codesOfValue(initialValue_); }
  // Files the answer with the initial value; the tag counter moves on.
  void storeInitialAnswer(ZuDocumentInputContext& context);
  void prepareNewAnswer(ZuDocumentElementInputAnswer& answer) const override;

  // Stores the codes and their display names; `onStored` runs once written.
  using SelectionWriter =
      std::function<void(const std::string& codes, const std::string& names, std::function<void()> onStored)>;
  SelectionWriter selectionWriter() const;

 private:
  ZuDocumentSelectSettings settings_;
  std::string initialValue_;
};
