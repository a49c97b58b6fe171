#pragma once
// ZuDocumentMultiSelectListInputUnit: the multi-select editor for a short
// list of choices: every choice is a row of the document, which a tap
// turns on (a check mark) and off. Turning a row on when the maximum is
// already on turns all of them off first, so a maximum of 1 (or 0) acts as
// a radio list. Each change stores the codes of the rows that are on, in
// the order of the choices, then the screen runs its rules and the input's
// refresh rule. A read-only input shows one line of the chosen names.
//
//   auto editor = ZuDocumentMultiSelectInputUnit::unitWithElementPropertyContextWidth(element, property, *screen, 320);
//   ZuUIDriver::tap(listEditor->rows()[1]);   // stores "other"
//
// Main thread only.

#include <memory>
#include <vector>

#include "documents/screen/ZuDocumentMultiSelectInputUnit.h"

class UIControl;
class UIImageView;
class UILabel;

class ZuDocumentMultiSelectListInputUnit : public ZuDocumentMultiSelectInputUnit {
 public:
  // Row i carries the tag 10000 + i.
  static constexpr std::int64_t kRowTagBase = 10000;

  ZuDocumentMultiSelectListInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                     const std::shared_ptr<ZuDocumentProperty>& property,
                                     ZuDocumentInputContext& context, CGFloat width,
                                     ZuDocumentSelectSettings settings);
  // Has the rows' taps reach the editor; once, after it is made.
  void connectRows();

  // The box of rows, which carries the editor's tag.
  std::shared_ptr<UIView> control() const override;
  // One row per choice; none when read-only.
  const std::vector<std::shared_ptr<UIControl>>& rows() const { return rows_; }
  bool isRowOn(std::size_t index) const { return index < checkMarks_.size() && checkMarks_[index] != nullptr; }

 private:
  void rowTapped(UIControl& row);
  void turnRowOn(std::size_t index);
  void turnRowOff(std::size_t index);
  void storeSelection();

  std::shared_ptr<UIView> box_;
  std::vector<std::shared_ptr<UIControl>> rows_;
  std::vector<std::shared_ptr<UILabel>> names_;
  // The check mark of each row that is on; none for a row that is off.
  std::vector<std::shared_ptr<UIImageView>> checkMarks_;
  std::shared_ptr<UIColor> textColor_;
  SelectionWriter write_;
  std::function<void()> completion_;
};
