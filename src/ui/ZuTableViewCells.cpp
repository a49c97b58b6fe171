/*
 * Builds the cells that a ZuTableView shows. The dispatcher picks a builder from the table type
 * and the row's position; the builder creates a cell of its kind, attaches the controls and, for
 * kinds with type-dependent content, lets ZuTableViewValues write into them. Small helpers hold
 * what builders share: the cell's basic set-up, the text field's defaults, the tag formula and the
 * slider's end labels. Nothing is cached, so a control's state lasts only as long as its cell.
 */
#include "ui/ZuTableViewCells.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISlider.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "platform/uikit/UIViewController.h"
#include "ui/ZuSwitch.h"
#include "ui/ZuTableViewCell.h"
#include "ui/ZuTableViewValues.h"

namespace {

// Records the kind on the cell, which isAnswered in ZuTableView later uses to choose where to look
// for an answer, so the kind must agree with the controls the builder adds.
std::shared_ptr<ZuTableViewCell> newCell(UITableViewCellStyle style, const char* identifier, std::int32_t kind,
                                         bool highlights = false) {
  auto cell = std::make_shared<ZuTableViewCell>(style, identifier);
  cell->setCellType(kind);
  if (!highlights) cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  return cell;
}

// Gives a field the defaults shared by both text kinds. Callers may change them afterwards, as the
// label-and-field builder does by passing the field to ZuTableViewValues.
std::shared_ptr<UITextField> textField(CGRect frame, const ZuTableViewCells::Delegate& delegate) {
  auto field = std::make_shared<UITextField>(frame);
  field->setTextColor(UIColor::blackColor());
  field->setAdjustsFontSizeToFitWidth(true);
  field->inputTraits().keyboardType = UIKeyboardType::Default;
  field->setBackgroundColor(UIColor::clearColor());
  field->setTag(ZuTableViewCells::kTextFieldTag);
  field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
  field->inputTraits().autocorrectionType = UITextAutocorrectionType::No;
  field->setText("");
  field->inputTraits().returnKeyType = UIReturnKeyType::Next;
  field->setEnabled(true);
  // A null screen, or one that does not implement UITextFieldDelegate, casts to null, and the
  // field then has no delegate.
  field->setDelegate(std::dynamic_pointer_cast<UITextFieldDelegate>(delegate));
  return field;
}

// Folds type, section and row into one number: type 1, section 1, row 2 gives 1102. Tags stay
// distinct only while rows are below 100 and sections below 10; row 100 of section 0 would equal
// row 0 of section 1. The cast comes first so that the product is computed in 64 bits.
std::int64_t controlTag(std::int32_t type, const NSIndexPath& indexPath) {
  return static_cast<std::int64_t>(type) * 1000 + indexPath.section * 100 + indexPath.row;
}

std::shared_ptr<UILabel> boundLabel(CGRect frame, float bound) {
  auto label = std::make_shared<UILabel>(frame);
  label->setTextAlignment(NSTextAlignment::Center);
  // The divisor is written as 255.0 because 109 / 255 in integers would be 0 and turn the grey
  // black.
  label->setTextColor(UIColor::colorWithRedGreenBlueAlpha(109 / 255.0, 109 / 255.0, 114 / 255.0, 1));
  // The cast drops the fraction, so a bound of 2.9 reads "2".
  label->setText(std::to_string(static_cast<long long>(bound)));
  return label;
}

}  // namespace

// Chooses by type first and, for the account type, by section and row. A branch may leave the cell
// empty, and the fallback at the end makes sure that the caller still gets one.
std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellForTableTypeIndexPathDelegate(
    const std::shared_ptr<UITableView>& tableView, std::int32_t type, const NSIndexPath& indexPath,
    const Delegate& delegate, const Source& source) {
  std::shared_ptr<ZuTableViewCell> cell;
  if (type == ZuTableViewValues::kNarrowcastType) {
    cell = getCellWithCustomViewForTableViewTypeIndexPath(type, indexPath, source);
  } else if (type == ZuTableViewValues::kChangePasswordType) {
    // Every row of this type is built alike; the row's index only matters to ZuTableViewValues
    // when it fills in the label and field.
    cell = getCellWithLabelAndTextFieldWithTypeIndexPathDelegate(type, indexPath, delegate);
  } else if (type == ZuTableViewValues::kAccountType && indexPath.section == 0) {
    // This branch must come before the general account branch, or the first section would be built
    // as switches. Its rows from 2 on match neither test and get the default cell.
    if (indexPath.row == 0) cell = getCellWithDetailWithTableViewTypeIndexPath(type, indexPath, source);
    if (indexPath.row == 1) cell = getCellWithDisclosureIndicatorWithTypeIndexPath(type, indexPath);
  } else if (type == ZuTableViewValues::kAccountType) {
    cell = getCellWithSwitchWithTableViewTypeIndexPathDelegateTableView(type, indexPath, delegate, tableView);
  }
  // Also reached when the custom view is missing. The cell keeps kind 0 and requirement 0 from its
  // initial values, so isAnswered counts it as answered although it holds no text field.
  if (!cell) cell = std::make_shared<ZuTableViewCell>(UITableViewCellStyle::Default, "DefaultCell");
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithTextFieldWithTableViewTypeIndexPathDelegate(
    std::int32_t /*type*/, const NSIndexPath& /*indexPath*/, const Delegate& delegate) {
  auto cell = newCell(UITableViewCellStyle::Default, "CellWithTextfield", ZuTableViewCell::kCellWithTextField);
  cell->contentView()->addSubview(textField({10, 10, 286, 25}, delegate));
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithLabelAndTextFieldWithTypeIndexPathDelegate(
    std::int32_t type, const NSIndexPath& indexPath, const Delegate& delegate) {
  auto cell = newCell(UITableViewCellStyle::Default, "CellWithLabelAndTextfield",
                      ZuTableViewCell::kCellWithLabelAndTextField);
  auto label = std::make_shared<UILabel>(CGRect{10, 8, 116, 25});
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 17));
  label->setAdjustsFontSizeToFitWidth(true);
  label->setBackgroundColor(UIColor::clearColor());
  const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
  // The width follows the screen and leaves 15 points at the right: on a 320-point screen the
  // field is 95 wide and ends at 305, on a 375-point screen it is 150 wide and ends at 360.
  auto field = textField({210, 10, screenWidth - 225, 25}, delegate);
  cell->contentView()->addSubview(label);
  cell->contentView()->addSubview(field);
  // Runs last, so that the type's values stand over the defaults set above.
  ZuTableViewValues::setLabelAndTextfieldValuesForCellWithTypeIndexPathLabelTextfieldCell(type, indexPath, *label,
                                                                                        *field, *cell);
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithDisclosureIndicatorWithTypeIndexPath(
    std::int32_t type, const NSIndexPath& indexPath) {
  auto cell = newCell(UITableViewCellStyle::Default, "CellWithDisclosureIndicator",
                      ZuTableViewCell::kCellWithDisclosureIndicator);
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  cell->setTag(kDisclosureIndicatorTag);
  cell->textLabel()->setText(ZuTableViewValues::getCellNameForDisclosureIndicatorCellWithTypeIndexPath(type, indexPath));
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithDisclosureIndicatorAndDetailWithTableViewTypeIndexPath(
    std::int32_t type, const NSIndexPath& indexPath, const Source& source) {
  // Value1 is needed for the detail label: UIKit's Default style has none, and the label is
  // dereferenced below.
  auto cell = newCell(UITableViewCellStyle::Value1, "CellWithDisclosureIndicatorAndDetail",
                      ZuTableViewCell::kCellWithDisclosureIndicatorAndDetail);
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  ZuTableViewValues::setCellNameAndDetailForDisclosureIndicatorCellWithTableViewTypeLabelDetailLabelIndexPathCell(
      type, *cell->textLabel(), *cell->detailTextLabel(), indexPath, *cell, source);
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithSwitchWithTableViewTypeIndexPathDelegateTableView(
    std::int32_t type, const NSIndexPath& indexPath, const Delegate& delegate,
    const std::shared_ptr<UITableView>& tableView) {
  auto cell = newCell(UITableViewCellStyle::Default, "CellWithSwitch", ZuTableViewCell::kCellWithSwitch);
  auto toggle = std::make_shared<ZuSwitch>();
  toggle->setTag(controlTag(type, indexPath));
  // ZuSwitch keeps both the screen and the table as weak pointers, so a switch inside a cell does
  // not keep alive the table that shows it.
  toggle->setViewDelegate(delegate);
  toggle->setViewTable(tableView);
  // The switch has to be the accessory view, since isAnswered looks for it there and not in the
  // content view.
  cell->setAccessoryView(toggle);
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithCheckmarkWithTableViewTypeIndexPath(
    std::int32_t /*type*/, const NSIndexPath& /*indexPath*/) {
  auto cell = newCell(UITableViewCellStyle::Default, "CellWithCheckmark", ZuTableViewCell::kCellWithCheckmark);
  cell->textLabel()->setText("");
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithSliderWithTableViewTypeIndexPath(
    std::int32_t type, const NSIndexPath& indexPath) {
  auto cell = newCell(UITableViewCellStyle::Default, "CellWithSlider", ZuTableViewCell::kCellWithSlider);
  auto slider = std::make_shared<UISlider>(CGRect{0, 0, 227, 23});
  slider->setTag(controlTag(type, indexPath));
  // Value changes are reported once, when the drag ends, and not at each step of it.
  slider->setContinuous(false);
  slider->setMinimumValue(0);
  slider->setMaximumValue(0);
  slider->setValue(0);
  // The centre is taken from the content view's size at this moment: a width of 320 puts it at
  // 160. It is not recomputed here if the cell is resized later.
  const CGRect content = cell->contentView()->bounds();
  slider->setCenter({content.size.width / 2, content.size.height / 2});
  // The end labels copy the bounds as text once, so the bounds must already be set on the slider.
  cell->contentView()->addSubview(boundLabel({0, 2, 40, 40}, slider->minimumValue()));
  cell->contentView()->addSubview(boundLabel({267, 2, 53, 40}, slider->maximumValue()));
  cell->contentView()->addSubview(slider);
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithLabelWithTypeIndexPath(std::int32_t /*type*/,
                                                                                   const NSIndexPath& /*indexPath*/) {
  auto cell = newCell(UITableViewCellStyle::Default, "CellWithLabel", ZuTableViewCell::kCellWithLabel);
  cell->textLabel()->setText("");
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithDetailWithTableViewTypeIndexPath(
    std::int32_t type, const NSIndexPath& indexPath, const Source& source) {
  auto cell = newCell(UITableViewCellStyle::Value1, "CellWithDetail", ZuTableViewCell::kCellWithDetail);
  // Uses the same filling routine as the disclosure kind; this builder just leaves out the arrow.
  ZuTableViewValues::setCellNameAndDetailForDisclosureIndicatorCellWithTableViewTypeLabelDetailLabelIndexPathCell(
      type, *cell->textLabel(), *cell->detailTextLabel(), indexPath, *cell, source);
  return cell;
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCells::getCellWithCustomViewForTableViewTypeIndexPath(
    std::int32_t type, const NSIndexPath& indexPath, const Source& source) {
  auto view = ZuTableViewValues::getCustomViewForTableViewTypeIndexPath(type, indexPath, source);
  // Null tells the dispatcher to use its default cell; other callers must check for it.
  if (!view) return nullptr;
  // Built without newCell, so the kind stays 0 and the selection style is not switched off.
  auto cell = std::make_shared<ZuTableViewCell>(UITableViewCellStyle::Default, "CellWithCustomView");
  cell->addSubview(view);
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  return cell;
}
