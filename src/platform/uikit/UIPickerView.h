#pragma once
// UIPickerView: wheels of rows, one per component, each with one selected
// row. The data source tells how many; the delegate gives the titles and
// hears a person's choice (ZuUIDriver::pickRow). Neither is owned.
//
//   picker->setDataSource(screen);
//   picker->setDelegate(screen);
//   picker->selectRowInComponentAnimated(3, 0, true);   // tells nobody
//   picker->selectedRowInComponent(0);                   // 3
//
// Each wheel shows its selected row's title in the middle of its column.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

class UIPickerView;

class UIPickerViewDataSource {
 public:
  virtual ~UIPickerViewDataSource() = default;
  virtual std::int64_t numberOfComponentsInPickerView(UIPickerView& pickerView) = 0;
  virtual std::int64_t pickerViewNumberOfRowsInComponent(UIPickerView& pickerView, std::int64_t component) = 0;
};

class UIPickerViewDelegate {
 public:
  virtual ~UIPickerViewDelegate() = default;
  // The title of a row; none shows an empty row.
  virtual std::optional<std::string> pickerViewTitleForRowForComponent(UIPickerView& /*pickerView*/,
                                                                       std::int64_t /*row*/,
                                                                       std::int64_t /*component*/) {
    return std::nullopt;
  }
  // A person turned a wheel to the row.
  virtual void pickerViewDidSelectRowInComponent(UIPickerView& /*pickerView*/, std::int64_t /*row*/,
                                                 std::int64_t /*component*/) {}
};

class UIPickerView : public UIView {
 public:
  explicit UIPickerView(CGRect frame = CGRectZero);

  void setDataSource(std::weak_ptr<UIPickerViewDataSource> dataSource);
  void setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate);

  // From the data source; 0 without one.
  std::int64_t numberOfComponents();
  std::int64_t numberOfRowsInComponent(std::int64_t component);

  // The selected row of the wheel: the first row until another is chosen,
  // -1 when the wheel has no rows or does not exist.
  std::int64_t selectedRowInComponent(std::int64_t component) const;
  // Selects the row; a row or wheel that does not exist is ignored. Tells
  // nobody.
  void selectRowInComponentAnimated(std::int64_t row, std::int64_t component, bool animated);
  // Asks the data source and the delegate again.
  void reloadAllComponents();

  // A person turned the wheel to the row: selects it and tells the delegate.
  // NO, changing nothing, when the row does not exist.
  bool pickRowInComponent(std::int64_t row, std::int64_t component);

  void layoutSubviews() override;
  // " selected=[2, 0]".
  std::string debugAttributes() const override;

 private:
  void updateLabels();

  std::weak_ptr<UIPickerViewDataSource> dataSource_;
  std::weak_ptr<UIPickerViewDelegate> delegate_;
  std::vector<std::int64_t> selected_;
  std::vector<std::shared_ptr<UILabel>> labels_;
};
