#pragma once
// ZuLogging: the device-log screen: filters by type (segments all, error,
// warning, information), source and code, a play/pause button for live
// updates, the number of entries shown with a picker of 10 to 100, and the
// entries newest first, one ZuLogView per row in a scroll view.
//
//   auto screen = std::make_shared<ZuLogging>(logManager);
//   navigation->pushViewControllerAnimated(screen, true);
//
// It registers with the log manager when its view loads and stays
// registered while it lives (the manager holds a stand-in that reaches the
// screen weakly, so the manager never keeps a closed screen); a new entry
// refreshes the list only while the screen is in a window. Main thread only.

#include <cstdint>
#include <memory>

#include "app/ZuLogManager.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPickerView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuViewController.h"

class ZuLogging : public ZuViewController,
                  public ZuLogUpdateHandler,
                  public UIPickerViewDataSource,
                  public UIPickerViewDelegate,
                  public UITextFieldDelegate {
 public:
  explicit ZuLogging(std::shared_ptr<ZuLogManager> logManager);
  ~ZuLogging() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // The actions.
  void traceTypePressed();
  bool textFieldShouldReturn(UITextField& textField) override;
  void buttonPlayPausePressed();
  void buttonAmountOfItemsPressed();
  void buttonAmountOfItemsSelectedPressed();
  void onLogUpdate(const std::shared_ptr<ZuLog>& log) override;

  // The count picker: one column of 10 rows, "10 messages" to "100 messages".
  std::int64_t numberOfComponentsInPickerView(UIPickerView& pickerView) override;
  std::int64_t pickerViewNumberOfRowsInComponent(UIPickerView& pickerView, std::int64_t component) override;
  std::optional<std::string> pickerViewTitleForRowForComponent(UIPickerView& pickerView, std::int64_t row,
                                                               std::int64_t component) override;

  const std::shared_ptr<ZuLogManager>& logManager() const { return logManager_; }
  const std::shared_ptr<UISegmentedControl>& logTypes() const { return logTypes_; }
  const std::shared_ptr<UITextField>& logSource() const { return logSource_; }
  const std::shared_ptr<UITextField>& logCode() const { return logCode_; }
  const std::shared_ptr<UIButton>& logUpdates() const { return logUpdates_; }
  const std::shared_ptr<UILabel>& logCount() const { return logCount_; }
  const std::shared_ptr<UIScrollView>& scrollViewLogs() const { return scrollViewLogs_; }
  const std::shared_ptr<UIView>& viewLogCountPicker() const { return viewLogCountPicker_; }
  const std::shared_ptr<UIPickerView>& logCountPicker() const { return logCountPicker_; }
  const std::shared_ptr<UILabel>& noLogsFound() const { return noLogsFound_; }

 private:
  // Shows the manager's filters, update state and count.
  void setSettings();
  // Lists the manager's entries again.
  void refreshLogs();
  void showUpdatesImage();

  std::shared_ptr<ZuLogManager> logManager_;
  std::shared_ptr<ZuLogUpdateHandler> registration_;
  std::shared_ptr<UISegmentedControl> logTypes_;
  std::shared_ptr<UITextField> logSource_;
  std::shared_ptr<UITextField> logCode_;
  std::shared_ptr<UIButton> logUpdates_;
  std::shared_ptr<UILabel> logCount_;
  std::shared_ptr<UIButton> amountOfItems_;
  std::shared_ptr<UIScrollView> scrollViewLogs_;
  std::shared_ptr<UIView> viewLogCountPicker_;
  std::shared_ptr<UIPickerView> logCountPicker_;
  std::shared_ptr<UIButton> amountOfItemsSelected_;
  std::shared_ptr<UILabel> noLogsFound_;
};
