/*
 * Shows the log manager's entries and edits its filters. The settings live in the manager, so the
 * screen copies them into its controls whenever it is about to appear. Loading the view builds the
 * controls and registers for updates; layout then gives them their frames. An action that changes
 * a filter or the count writes it to the manager and rebuilds the list from a fresh query. A new
 * entry rebuilds the list in the same way instead of being inserted, so filters, order and limit
 * hold for live entries too.
 */
#include "app/ZuLogging.h"

#include <algorithm>

#include "app/ZuLogView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kMargin = 10;
constexpr CGFloat kRowHeight = 30;
constexpr CGFloat kPickerHeight = 216;
constexpr CGFloat kPickerBarHeight = 44;
// Row r stands for r * 10 + 10 entries, so ten rows run from 10 to 100; the titles, the opening
// selection and the Done action all rely on this.
constexpr std::int64_t kPickerRows = 10;

// The filter type of each segment (all, error, warning, information).
constexpr std::int32_t kSegmentTypes[] = {0, 2, 4, 3};

// Reaches the screen weakly, so that the log manager never keeps it.
class Registration : public ZuLogUpdateHandler {
 public:
  explicit Registration(std::weak_ptr<ZuLogging> screen) : screen_(std::move(screen)) {}
  void onLogUpdate(const std::shared_ptr<ZuLog>& log) override {
    // A failed lock means the screen is gone and the entry is ignored; a successful one keeps the
    // screen alive for the length of the call.
    if (auto screen = screen_.lock()) screen->onLogUpdate(log);
  }

 private:
  std::weak_ptr<ZuLogging> screen_;
};

std::shared_ptr<UITextField> filterField(const char* placeholder) {
  auto field = std::make_shared<UITextField>();
  field->setPlaceholder(placeholder);
  field->setBorderStyle(UITextBorderStyle::RoundedRect);
  field->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 14));
  return field;
}

}  // namespace

ZuLogging::ZuLogging(std::shared_ptr<ZuLogManager> logManager) : logManager_(std::move(logManager)) {
  // The controls begin below the bars.
  setEdgesForExtendedLayout(UIRectEdgeNone);
}

ZuLogging::~ZuLogging() {
  if (registration_) logManager_->unregisterUpdateHandler(registration_);
}

void ZuLogging::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // Needs a shared_ptr that already owns the screen, so this wiring can't move into the
  // constructor.
  auto self = std::static_pointer_cast<ZuLogging>(shared_from_this());
  auto view = this->view();
  view->setBackgroundColor(UIColor::whiteColor());

  logTypes_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{"All", "Error", "Warning", "Info"});
  logTypes_->addTargetActionForControlEvents(self, &ZuLogging::traceTypePressed, UIControlEventValueChanged);
  view->addSubview(logTypes_);

  logSource_ = filterField("Source");
  logCode_ = filterField("Code");
  for (const auto& field : {logSource_, logCode_}) {
    field->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
    view->addSubview(field);
  }

  logUpdates_ = UIButton::buttonWithType(UIButtonType::Custom);
  logUpdates_->addTargetActionForControlEvents(self, &ZuLogging::buttonPlayPausePressed, UIControlEventTouchUpInside);
  view->addSubview(logUpdates_);

  // The count is what a person taps to choose how many entries show.
  amountOfItems_ = UIButton::buttonWithType(UIButtonType::Custom);
  amountOfItems_->setAccessibilityIdentifier("logCount");
  amountOfItems_->addTargetActionForControlEvents(self, &ZuLogging::buttonAmountOfItemsPressed,
                                                  UIControlEventTouchUpInside);
  logCount_ = std::make_shared<UILabel>();
  logCount_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 16));
  amountOfItems_->addSubview(logCount_);
  view->addSubview(amountOfItems_);

  scrollViewLogs_ = std::make_shared<UIScrollView>();
  view->addSubview(scrollViewLogs_);

  noLogsFound_ = std::make_shared<UILabel>();
  noLogsFound_->setText("No log entries found");
  noLogsFound_->setTextAlignment(NSTextAlignment::Center);
  noLogsFound_->setTextColor(KemColor::lightGrayTextColor());
  noLogsFound_->setHidden(true);
  view->addSubview(noLogsFound_);

  viewLogCountPicker_ = std::make_shared<UIView>();
  viewLogCountPicker_->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.96, 1));
  viewLogCountPicker_->setHidden(true);
  logCountPicker_ = std::make_shared<UIPickerView>();
  logCountPicker_->setDataSource(std::static_pointer_cast<UIPickerViewDataSource>(self));
  logCountPicker_->setDelegate(std::static_pointer_cast<UIPickerViewDelegate>(self));
  viewLogCountPicker_->addSubview(logCountPicker_);
  amountOfItemsSelected_ = UIButton::buttonWithType(UIButtonType::System);
  amountOfItemsSelected_->setTitleForState("Done", UIControlStateNormal);
  amountOfItemsSelected_->addTargetActionForControlEvents(self, &ZuLogging::buttonAmountOfItemsSelectedPressed,
                                                          UIControlEventTouchUpInside);
  viewLogCountPicker_->addSubview(amountOfItemsSelected_);
  // Added after the list, so the open picker is drawn above the rows.
  view->addSubview(viewLogCountPicker_);

  // Kept in a member because the destructor must hand the manager the same pointer to remove it.
  registration_ = std::make_shared<Registration>(self);
  logManager_->registerUpdateHandler(registration_);
}

void ZuLogging::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  const CGRect bounds = view()->bounds();
  const CGFloat width = bounds.width();
  // At 320 wide each field gets (320 - 30) / 2 = 145: the first spans 10 to 155, the second 165 to
  // 310.
  const CGFloat fieldWidth = (width - 3 * kMargin) / 2;
  logTypes_->setFrame({kMargin, kMargin, width - 2 * kMargin, 29});
  logSource_->setFrame({kMargin, 49, fieldWidth, kRowHeight});
  logCode_->setFrame({2 * kMargin + fieldWidth, 49, fieldWidth, kRowHeight});
  logUpdates_->setFrame({kMargin, 89, kRowHeight, kRowHeight});
  amountOfItems_->setFrame({50, 89, width - 60, kRowHeight});
  logCount_->setFrame(amountOfItems_->bounds());
  // 89 + 30 + 10 = 129, just below the buttons; a view shorter than that gets a list of height 0,
  // not a negative one.
  const CGFloat listTop = 89 + kRowHeight + kMargin;
  scrollViewLogs_->setFrame({0, listTop, width, std::max<CGFloat>(bounds.height() - listTop, 0)});
  noLogsFound_->setFrame({kMargin, listTop + 40, width - 2 * kMargin, kRowHeight});
  const CGFloat pickerBoxHeight = kPickerBarHeight + kPickerHeight;
  // Placed even while hidden, 44 + 216 = 260 high at the bottom edge, so opening the picker only
  // has to show it.
  viewLogCountPicker_->setFrame({0, bounds.height() - pickerBoxHeight, width, pickerBoxHeight});
  logCountPicker_->setFrame({0, kPickerBarHeight, width, kPickerHeight});
  amountOfItemsSelected_->setFrame({width - 90, 7, 80, kRowHeight});
}

void ZuLogging::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // The manager's settings can change while the screen is away, so the controls and the list are
  // both brought up to date.
  setSettings();
  refreshLogs();
}

void ZuLogging::setSettings() {
  const std::int32_t type = logManager_->type();
  // Filter 1 (crashes) has no segment: the control stays as it is.
  const auto* segment = std::find(std::begin(kSegmentTypes), std::end(kSegmentTypes), type);
  // The position in kSegmentTypes is the segment: filter 4 is found at 2, the Warning segment.
  if (segment != std::end(kSegmentTypes)) logTypes_->setSelectedSegmentIndex(segment - std::begin(kSegmentTypes));
  logSource_->setText(logManager_->source());
  logCode_->setText(logManager_->code());
  showUpdatesImage();
  logCount_->setText(std::to_string(logManager_->showCount()));
}

void ZuLogging::showUpdatesImage() {
  logUpdates_->setImageForState(UIImage::imageNamed(logManager_->updates() ? "ButtonPause" : "ButtonPlay"),
                                UIControlStateNormal);
}

void ZuLogging::traceTypePressed() {
  const std::int64_t segment = logTypes_->selectedSegmentIndex();
  // A control without a selection reports -1, which must not reach the array.
  if (segment < 0 || segment >= static_cast<std::int64_t>(std::size(kSegmentTypes))) return;
  const std::int32_t type = kSegmentTypes[segment];
  if (type == logManager_->type()) return;
  logManager_->setType(type);
  refreshLogs();
}

bool ZuLogging::textFieldShouldReturn(UITextField& textField) {
  // Return in either field applies both, so text left waiting in the other field counts too. An
  // empty field clears its filter.
  logManager_->setSource(logSource_->text());
  logManager_->setCode(logCode_->text());
  refreshLogs();
  textField.resignFirstResponder();
  return true;
}

void ZuLogging::buttonPlayPausePressed() {
  // This doesn't rebuild the list: entries that came while paused were stored, and they appear at
  // the next rebuild.
  logManager_->setUpdates(!logManager_->updates());
  showUpdatesImage();
}

void ZuLogging::buttonAmountOfItemsPressed() {
  viewLogCountPicker_->setHidden(false);
  // The row rule in reverse: 100 / 10 - 1 is row 9. A count between two rows selects the lower
  // one: 25 gives row 1, which stands for 20.
  logCountPicker_->selectRowInComponentAnimated(logManager_->showCount() / 10 - 1, 0, true);
}

void ZuLogging::buttonAmountOfItemsSelectedPressed() {
  // Without a selection the picker reports -1; raising it to 0 makes Done mean 10 entries.
  const std::int64_t row = std::max<std::int64_t>(logCountPicker_->selectedRowInComponent(0), 0);
  logManager_->setShowCount(static_cast<std::int32_t>(row * 10 + 10));
  logCount_->setText(std::to_string(logManager_->showCount()));
  viewLogCountPicker_->setHidden(true);
  refreshLogs();
}

void ZuLogging::onLogUpdate(const std::shared_ptr<ZuLog>& /*log*/) {
  // Asking for the view would load it, so the loaded check comes first. Off screen nothing is
  // lost, as viewWillAppear reads the list again.
  if (isViewLoaded() && view()->window()) refreshLogs();
}

std::int64_t ZuLogging::numberOfComponentsInPickerView(UIPickerView& /*pickerView*/) { return 1; }

std::int64_t ZuLogging::pickerViewNumberOfRowsInComponent(UIPickerView& /*pickerView*/, std::int64_t /*component*/) {
  return kPickerRows;
}

std::optional<std::string> ZuLogging::pickerViewTitleForRowForComponent(UIPickerView& /*pickerView*/, std::int64_t row,
                                                                        std::int64_t /*component*/) {
  return std::to_string(row * 10 + 10) + " " + NSString::lowercaseString(ZuVapraSettings::localizedString("Messages"));
}

void ZuLogging::refreshLogs() {
  // One query result serves the empty label, the rows and the content size, so they agree with
  // each other.
  const auto logs = logManager_->getLogs();
  while (!scrollViewLogs_->subviews().empty()) scrollViewLogs_->subviews().back()->removeFromSuperview();
  noLogsFound_->setHidden(!logs.empty());
  CGFloat height = 0;
  // The running height is both the next row's top and the content's height so far: rows 110 and 90
  // high start at 0 and 110, with a line at 110, and end at 200.
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const auto& log = logs[i];
    auto row = std::make_shared<ZuLogView>(log->code(), log->source(), log->text(), log->type(), log->date());
    row->setOriginY(height);
    scrollViewLogs_->addSubview(row);
    height += row->height();
    if (i + 1 < logs.size()) {
      // On the next row's top edge.
      auto line = std::make_shared<UIView>(CGRect{0, height, ZuLogView::kWidth, 1});
      line->setBackgroundColor(UIColor::colorWithWhiteAlpha(215.0 / 255, 1));
      scrollViewLogs_->addSubview(line);
    }
  }
  scrollViewLogs_->setContentSize({ZuLogView::kWidth, height});
}
