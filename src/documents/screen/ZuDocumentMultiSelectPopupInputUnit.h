#pragma once
// ZuDocumentMultiSelectPopupInputUnit: the multi-select editor for a long
// list of choices or for a server search rule: one line in the document
// with the chosen names (or the input's hint), which a tap turns into a
// popup over the window: the multiple-select popup for the choices, the
// search popup for a rule. What the popup hands back is stored (codes and
// names, or the item's id and name), the line grows to show it and the
// screen runs its rules and the input's refresh rule. With a rule, a
// stored id shows the item's name once the search source has read it. On
// a tablet with label position 1 the name stands to the left of the line.
//
//   auto editor = ZuDocumentMultiSelectInputUnit::addInputMultiSelectToViewElementProperty(
//       element, property, *screen, 320);
//   ZuUIDriver::tap(popupEditor->control());   // opens the popup
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "documents/screen/ZuDocumentMultiSelectInputUnit.h"

class UIControl;
class UILabel;
class ZuSearchItemSource;

class ZuDocumentMultiSelectPopupInputUnit : public ZuDocumentMultiSelectInputUnit {
 public:
  // The line that shows the choice carries this tag.
  static constexpr std::int64_t kTextLineTag = 111;

  ZuDocumentMultiSelectPopupInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                      const std::shared_ptr<ZuDocumentProperty>& property,
                                      ZuDocumentInputContext& context, CGFloat width,
                                      ZuDocumentSelectSettings settings);
  // The popup form, its line connected. The maximum count, whether items
  // may be cached, the search and refresh rules, the choices and the chosen
  // codes come with the settings.
  static std::shared_ptr<ZuDocumentMultiSelectPopupInputUnit>
  addInputMultiSelectControllerWithViewElementPropertySelectTypeMaximumCountIsCachableSearchRuleCodeRefreshRuleCodeSelectValuesMultiSelectValues(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings);
  // Has the line's taps open the popup and reads a stored item's name;
  // once, after the editor is made.
  void connectTextLine();

  // The tappable row, which carries the editor's tag.
  std::shared_ptr<UIView> control() const override;
  // The text shown: the names, the item's name, or the hint.
  const std::shared_ptr<UILabel>& textLine() const { return textLine_; }
  // Empties the line (no hint either) when the code is the input's.
  void clearInputPropertyWithDocumentPropertyCode(const std::string& propertyCode) override;

 private:
  void showPicker();
  void onValuesSelected(const ZuDocumentSelectValue::Values& chosen);
  void onSearchItemSelected(const std::string& searchItemId, const std::string& searchItemName);
  // Shows the text, or for none the hint in the placeholder colour when
  // asked, and fits the heights to it.
  void showText(const std::string& text, bool hintWhenEmpty = true);

  std::shared_ptr<UIControl> row_;
  // Behind a tablet's left label; as high as the line.
  std::shared_ptr<UIView> leftBackground_;
  std::shared_ptr<UILabel> textLine_;
  std::shared_ptr<UIColor> textColor_;
  std::shared_ptr<ZuSearchItemSource> searchItemSource_;
  std::vector<std::string> currentSelection_;
  SelectionWriter write_;
  std::function<void()> completion_;
};
