#pragma once
// ZuDocumentMultiSelectButtonListInputUnit: the multi-select editor of mode
// 1: the choices as buttons in rows that wrap, of which one is chosen at a
// time, with the input's info button flowing after them. Each choice stores
// its one code, then the screen runs its rules and the input's refresh
// rule. A read-only input shows the buttons disabled. On a tablet with
// label position 1 the name stands to the left of the buttons.
//
//   auto editor = ZuDocumentMultiSelectInputUnit::addInputMultiSelectToViewElementProperty(
//       element, property, *screen, 320);
//   ZuUIDriver::tap(buttonListEditor->buttonList()->buttons()[1]);   // stores that choice's code
//
// Main thread only.

#include <memory>

#include "documents/screen/ZuDocumentMultiSelectInputUnit.h"

class ZuDocumentButtonList;

class ZuDocumentMultiSelectButtonListInputUnit : public ZuDocumentMultiSelectInputUnit {
 public:
  ZuDocumentMultiSelectButtonListInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                           const std::shared_ptr<ZuDocumentProperty>& property,
                                           ZuDocumentInputContext& context, CGFloat width,
                                           ZuDocumentSelectSettings settings);
  // The button-list form; the settings bring the choices and the chosen
  // codes, and the counts, which this form does not use.
  static std::shared_ptr<ZuDocumentMultiSelectButtonListInputUnit>
  addInputMultiSelectButtonListWithViewElementPropertySelectTypeMinimumCountSelectTypeMaximumCountSelectValuesMultiSelectValues(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings);

  // The button list, which carries the editor's tag.
  std::shared_ptr<UIView> control() const override;
  const std::shared_ptr<ZuDocumentButtonList>& buttonList() const { return buttonList_; }

 private:
  std::shared_ptr<ZuDocumentButtonList> buttonList_;
};
