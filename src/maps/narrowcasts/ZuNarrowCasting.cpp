/*
 * Shows the library's narrowcasts in a table and keeps that table in step with the library. A pull
 * runs refresh(), which only asks the library; the answer, good or bad, comes back through the
 * registered handler to refreshFinished(), which reloads the rows and stops the animation. The row
 * source holds no copy of the messages, so a reload is enough to show a change. A tap is passed on
 * as an index in ZuVariables, which the detail screen looks up when it loads.
 */
#include "maps/narrowcasts/ZuNarrowCasting.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "library/MapNarrowcast.h"
#include "library/MapNarrowcastManager.h"
#include "maps/narrowcasts/ZuNarrowCastView.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuClock.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UITableView.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuTableView.h"
#include "ui/ZuTableViewSource.h"
#include "ui/ZuTableViewValues.h"

namespace {

constexpr CGFloat kListBottomMargin = 35;

// The library's narrowcasts as the rows of the list.
class ZuNarrowCastingSource : public ZuTableViewSource {
 public:
  explicit ZuNarrowCastingSource(std::shared_ptr<MapNarrowcastManager> narrowcasts)
      : narrowcasts_(std::move(narrowcasts)) {}

  std::size_t narrowcastCount() override { return current().size(); }
  std::shared_ptr<UIView> narrowcastViewAtIndex(std::size_t index) override {
    auto narrowcasts = current();
    // The list is read again for each call and may have shrunk since the table asked for the
    // count.
    if (index >= narrowcasts.size()) return nullptr;
    const auto& narrowcast = narrowcasts[index];
    return std::make_shared<ZuNarrowCastView>(narrowcast->messageCreateTime(), narrowcast->messageName(),
                                              narrowcast->messageText(), narrowcast->messageLevel());
  }
  void deleteNarrowcastAtIndex(std::size_t index) override {
    // The local list keeps the message, and so its id, alive while the library removes it.
    auto narrowcasts = current();
    if (index < narrowcasts.size()) narrowcasts_->deleteMessageWithMessageId(narrowcasts[index]->messageId());
  }
  void selectNarrowcastAtIndex(std::size_t index) override {
    ZuVariables::setSelectedNarrowcastIndexWithIndex(static_cast<std::int32_t>(index));
  }

 private:
  // A missing library and a library without a list both read as no rows.
  std::vector<std::shared_ptr<MapNarrowcast>> current() const {
    if (!narrowcasts_) return {};
    return narrowcasts_->narrowcasts().value_or(std::vector<std::shared_ptr<MapNarrowcast>>{});
  }

  std::shared_ptr<MapNarrowcastManager> narrowcasts_;
};

// Hands the library's reports to the screen while it lives.
class ZuNarrowCastingHandler : public MapNarrowcastingUpdateHandler {
 public:
  // The screen owns this handler, so a strong pointer back would form a cycle and neither would be
  // freed.
  explicit ZuNarrowCastingHandler(std::weak_ptr<ZuNarrowCasting> screen) : screen_(std::move(screen)) {}
  void onNarrowcastRefresh(const Narrowcasts&) override {
    if (auto screen = screen_.lock()) screen->refreshFinished();
  }
  void onErrorWithException(const std::string&, const ZuException&) override {
    // A failed refresh must end too, or the control would keep spinning; the rows are reloaded as
    // they stand.
    if (auto screen = screen_.lock()) screen->refreshFinished();
  }

 private:
  std::weak_ptr<ZuNarrowCasting> screen_;
};

}  // namespace

void ZuNarrowCasting::viewDidLoad() {
  auto lokari = ZuStatic::lokari();
  narrowcastManager_ = lokari ? lokari->getNarrowcastManager() : nullptr;
  handler_ = std::make_shared<ZuNarrowCastingHandler>(
      std::static_pointer_cast<ZuNarrowCasting>(shared_from_this()));
  if (narrowcastManager_) narrowcastManager_->registerUpdateHandler(handler_);
  // Needs narrowcastManager_ set, since the row source takes its own copy of the pointer here.
  setUI();
  ZuViewController::viewDidLoad();
}

void ZuNarrowCasting::setUI() {
  // The side menu's name of the screen.
  setTitle(ZuVapraSettings::localizedString("Messages"));
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  tableViewNarrowCasting_ = ZuTableView::initWithTypeFrameStyleScrollEnabledDelegate(
      ZuTableViewValues::kNarrowcastType, CGRect{0, 0, view()->width(), 0}, UITableViewStyle::Grouped, true,
      shared_from_this(), std::make_shared<ZuNarrowCastingSource>(narrowcastManager_));
  auto table = tableViewNarrowCasting_->tableView();
  view()->addSubview(table);
  tableViewRefreshControl_ = std::make_shared<UIRefreshControl>();
  tableViewRefreshControl_->setAttributedTitle(NSAttributedString(""));
  tableViewRefreshControl_->addTargetActionForControlEvents(std::static_pointer_cast<ZuNarrowCasting>(shared_from_this()),
                                                            &ZuNarrowCasting::refresh, UIControlEventValueChanged);
  table->setRefreshControl(tableViewRefreshControl_);
  std::weak_ptr<UIRefreshControl> control = tableViewRefreshControl_;
  // Runs after the current main loop work; the weak pointer makes it do nothing if the control has
  // gone by then.
  NSRunLoop::mainRunLoop()->postTask([control] {
    if (auto strong = control.lock()) {
      strong->beginRefreshing();
      strong->endRefreshing();
    }
  });
  // The table was created with a height of 0; this gives it the view's size at once.
  viewDidLayoutSubviews();
}

void ZuNarrowCasting::viewDidLayoutSubviews() {
  if (!tableViewNarrowCasting_) return;
  auto table = tableViewNarrowCasting_->tableView();
  // The screen's width, where a fixed 320 points left a strip on wider phones.
  const CGFloat width = view()->width();
  const CGFloat height = view()->height();
  table->setFrame({0, 0, width, height});
  // Rows of 600 points in a view of 480 give a content height of 635; rows of 100 give 480, the
  // height of the view.
  table->setContentSize({width, std::max(tableViewNarrowCasting_->getTableViewHeight() + kListBottomMargin, height)});
}

void ZuNarrowCasting::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  if (tableViewNarrowCasting_) tableViewNarrowCasting_->tableView()->reloadData();
}

void ZuNarrowCasting::viewDidAppear(bool animated) {
  ZuViewController::viewDidAppear(animated);
  // The flag is read now and not again when the delay ends, so clearing it in between does not
  // stop the opening.
  if (!ZuVariables::getViewLatestNarrowcast()) return;
  NSRunLoop::mainRunLoop()->performAfterDelay<ZuNarrowCasting>(
      std::static_pointer_cast<ZuNarrowCasting>(shared_from_this()), ZuClock::seconds(kOpenLatestDelay),
      [](ZuNarrowCasting& screen) { screen.performSegueWithIdentifierSender("toNarrowcast", {}); });
}

void ZuNarrowCasting::refresh() {
  if (narrowcastManager_) narrowcastManager_->refreshNarrowcasts();
}

void ZuNarrowCasting::refreshFinished() {
  if (!tableViewNarrowCasting_) return;
  tableViewNarrowCasting_->tableView()->reloadData();
  tableViewRefreshControl_->endRefreshing();
}
