#pragma once
// ZuDocumentMultiSelectListInputUnit: the multi-select editor for a short
// list of choices: every choice is a row of the document, which a tap
// turns on (a check mark) and off. Turning a row on when the maximum is
// already on turns all of them off first, so a maximum of 1 (or 0) acts as
// a radio list. A choice with its two pictures is an image toggle in place
// of a text row. Each change stores the codes of the rows that are on, in
// the order of the choices, then the screen runs its rules and the input's
// refresh rule. A read-only input shows one line of the chosen names. On a
// tablet with label position 1 the name (and the info button) stands to
// the left of the rows.
//
//   auto editor = ZuDocumentMultiSelectInputUnit::addInputMultiSelectToViewElementProperty(
//       element, property, *screen, 320);
//   ZuUIDriver::tap(listEditor->rows()[1]);   // stores "other"
//
// Main thread only.

#include <memory>
#include <vector>

#include "documents/screen/ZuDocumentMultiSelectInputUnit.h"

class UIControl;
class UILabel;
class ZuDocumentMultipleSelectImageButton;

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
  // The list form, its rows connected; the counts, the choices and the
  // chosen codes come with the settings.
  static std::shared_ptr<ZuDocumentMultiSelectListInputUnit>
  addInputMultiSelectListWithViewElementPropertySelectTypeMinimumCountSelectTypeMaximumCountSelectValuesMultiSelectValues(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings);

  // The box of rows, which carries the editor's tag.
  std::shared_ptr<UIView> control() const override;
  // One row per choice; none when read-only.
  const std::vector<std::shared_ptr<UIControl>>& rows() const { return rows_; }
  bool isRowOn(std::size_t index) const { return index < rightItems_.size() && rightItems_[index] != nullptr; }
  // The image toggle of each choice with two pictures; none for a text row.
  const std::vector<std::shared_ptr<ZuDocumentMultipleSelectImageButton>>& imageToggles() const {
    return toggles_;
  }

 private:
  // A tablet's left background, name and info button beside the rows.
  void addLeftLabelToBox(CGFloat height);
  void rowTapped(UIControl& row);
  void imageTogglePressed(ZuDocumentMultipleSelectImageButton& button, bool selected);
  // At the maximum, turns every row off so that one more can go on.
  void makeRoomForOneMore();
  void turnRowOn(std::size_t index);
  void turnRowOff(std::size_t index);
  void storeSelection();

  std::shared_ptr<UIView> box_;
  std::vector<std::shared_ptr<UIControl>> rows_;
  // The name of each text row; none for an image row.
  std::vector<std::shared_ptr<UILabel>> names_;
  std::vector<std::shared_ptr<ZuDocumentMultipleSelectImageButton>> toggles_;
  // What marks a row on: a text row's check mark, an image row's empty
  // view; none for a row that is off.
  std::vector<std::shared_ptr<UIView>> rightItems_;
  // The unit, for the image toggles made before it could hand itself out.
  std::shared_ptr<std::weak_ptr<ZuDocumentMultiSelectListInputUnit>> self_ =
      std::make_shared<std::weak_ptr<ZuDocumentMultiSelectListInputUnit>>();
  std::shared_ptr<UIColor> textColor_;
  SelectionWriter write_;
  std::function<void()> completion_;
};
