#pragma once
// ZuPickerViewPopup: lets a person pick a date, a time or both on wheels on a
// card over the dimmed window (ZuCardPopup), then confirm or cancel. The
// delegate hears the choice once the background has faded.
//
//   auto popup = std::make_shared<ZuPickerViewPopup>("Pick a date", "Cancel", "OK", ZuPickerViewPopup::kTypeDate);
//   popup->setNeedFooterView(true);
//   popup->setDelegate(screen);
//   popup->setSelectedDate(answer);
//   popup->show();
//   ZuUIDriver::pickDate(popup->datePicker(), chosen);
//   ZuUIDriver::tapText("OK");       // after the fade: screen->zupickerViewDidConfirmWithDate
//
// Without a footer there are no buttons; only a background tap closes the
// popup, which reports a cancel. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuValue.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIDatePicker.h"
#include "ui/ZuPickerViewPopupDelegate.h"
#include "ui/internal/ZuCardPopup.h"

class ZuPickerViewPopup : public ZuCardPopup {
 public:
  using Date = std::chrono::system_clock::time_point;

  static constexpr std::int32_t kTypeDate = 0;
  static constexpr std::int32_t kTypeTime = 1;
  static constexpr std::int32_t kTypeDateAndTime = 2;
  static constexpr CGFloat kPickerHeight = 216;

  ZuPickerViewPopup(std::optional<std::string> headerTitle, std::string cancelButtonTitle,
                    std::string confirmButtonTitle, std::int32_t type);

  const std::string& confirmButtonTitle() const { return confirmButtonTitle_; }
  void setConfirmButtonTitle(std::string title) { confirmButtonTitle_ = std::move(title); }
  std::int32_t pickerViewType() const { return pickerViewType_; }
  void setPickerViewType(std::int32_t type) { pickerViewType_ = type; }
  // Not owned.
  std::shared_ptr<ZuPickerViewPopupDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ZuPickerViewPopupDelegate> delegate) { delegate_ = std::move(delegate); }
  // Free for the caller.
  const std::optional<std::string>& propertyCode() const { return propertyCode_; }
  void setPropertyCode(std::optional<std::string> code) { propertyCode_ = std::move(code); }
  const std::shared_ptr<UIColor>& confirmButtonNormalColor() const { return confirmButtonNormalColor_; }
  void setConfirmButtonNormalColor(std::shared_ptr<UIColor> color) { confirmButtonNormalColor_ = std::move(color); }
  const std::shared_ptr<UIColor>& confirmButtonHighlightedColor() const { return confirmButtonHighlightedColor_; }
  void setConfirmButtonHighlightedColor(std::shared_ptr<UIColor> color) {
    confirmButtonHighlightedColor_ = std::move(color);
  }
  const std::shared_ptr<UIColor>& confirmButtonBackgroundColor() const { return confirmButtonBackgroundColor_; }
  void setConfirmButtonBackgroundColor(std::shared_ptr<UIColor> color) {
    confirmButtonBackgroundColor_ = std::move(color);
  }
  // The date the wheels start on; none until set.
  const std::optional<Date>& datePickerDate() const { return datePickerDate_; }
  // Ignores none; otherwise keeps the date and moves the wheels when shown.
  void setSelectedDate(std::optional<Date> date);
  // Built at show; empty before.
  const std::shared_ptr<UIDatePicker>& datePicker() const { return datePicker_; }

  // Kept for the caller: positions of section 0.
  const std::vector<NSIndexPath>& selectedIndexPaths() const { return selectedIndexPaths_; }
  // A list of numbers replaces the positions, one per number (elements that
  // are not whole numbers are left out); anything else is ignored.
  void setSelectedRows(const ZuValue& rows);
  std::vector<std::int64_t> selectedRows() const;

  // Slides the card out; then runs the block and takes the popup away.
  void dismissPicker(std::function<void()> block) { closeWithBlock(std::move(block)); }
  // Closes and then tells the delegate of the date on the wheels.
  void confirmButtonPressed();
  // Closes and then tells the delegate of the cancel.
  void cancelButtonPressed() override;

 protected:
  std::shared_ptr<UIView> buildContentView(CGFloat width) override;
  std::shared_ptr<UIView> buildHeaderView(CGFloat width) override;
  std::shared_ptr<UIView> buildFooterView(CGFloat top, CGFloat width) override;
  std::shared_ptr<UIColor> containerBackgroundColor() const override;

 private:
  std::string confirmButtonTitle_;
  std::int32_t pickerViewType_;
  std::weak_ptr<ZuPickerViewPopupDelegate> delegate_;
  std::optional<std::string> propertyCode_;
  std::shared_ptr<UIColor> confirmButtonNormalColor_;
  std::shared_ptr<UIColor> confirmButtonHighlightedColor_;
  std::shared_ptr<UIColor> confirmButtonBackgroundColor_;
  std::optional<Date> datePickerDate_;
  std::vector<NSIndexPath> selectedIndexPaths_;
  std::shared_ptr<UIDatePicker> datePicker_;
};
