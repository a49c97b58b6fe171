/*
 * Keeps two lists of places: the full one, filled by the setter or by the store's answer, and the
 * shown one, which the table reads for its rows, its footer and the choice of a row. Appearing
 * registers the handler, then shows the full list or, when that is empty, asks the store. Typed
 * text rebuilds the shown list from the full one and reloads the table, so the rows on screen and
 * the indices into the list stay in step. viewDidLoad has to run before the screen appears, as it
 * makes the views and the handler used from then on.
 */
#include "maps/overview/ZuMapSearch.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageManager.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "maps/ZuLocationMessageUpdateHandler.h"
#include "maps/overview/ZuLocationMessageCellView.h"
#include "maps/overview/ZuMapArea.h"
#include "maps/overview/ZuMapSearchDelegate.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITouch.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

constexpr const char* kSearchCellIdentifier = "cell";

// Works on its own copy, so the organisation's texts keep their case for display. The bytes go
// through unsigned char because tolower is undefined for negative values other than EOF, which a
// plain char can hold.
std::string searchFolded(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Climbs the superviews from the touched view. The ancestor itself counts as within, and a null
// view gives false, so a touch without a view is taken as outside.
bool isWithin(const UIView* view, const UIView& ancestor) {
  for (; view; view = view->superview().get()) {
    if (view == &ancestor) return true;
  }
  return false;
}

}  // namespace

// Hands the store's area answers to the screen while it lives.
class ZuMapSearch::Handler : public ZuLocationMessageUpdateHandler {
 public:
  // The weak reference breaks the chain store, handler, screen. With a shared one, a registered
  // handler would keep the screen alive and its destructor could not run to unregister it.
  explicit Handler(std::weak_ptr<ZuMapSearch> screen) : screen_(std::move(screen)) {}
  void onObtainLocationMessagesForArea(const Messages& messages) override {
    // The lock holds the screen for the length of the call. An answer that comes after the screen
    // is gone is dropped.
    if (auto screen = screen_.lock()) screen->onObtainLocationMessagesForArea(messages);
  }

 private:
  std::weak_ptr<ZuMapSearch> screen_;
};

ZuMapSearch::ZuMapSearch() = default;

ZuMapSearch::~ZuMapSearch() {
  // Covers a screen destroyed without viewWillDisappear. Both members are still null if the view
  // was never loaded, hence the check.
  if (locationMessageManager_ && handler_) locationMessageManager_->unregisterUpdateHandler(handler_);
}

void ZuMapSearch::viewDidLoad() {
  UIViewController::viewDidLoad();
  auto lokari = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  locationMessageManager_ = lokari ? lokari->getLocationMessageManager() : nullptr;
  // shared_from_this needs the screen to be owned by a shared_ptr already, so it has to be created
  // with make_shared and not on the stack.
  auto self = std::static_pointer_cast<ZuMapSearch>(shared_from_this());
  handler_ = std::make_shared<Handler>(self);
  const CGRect bounds = view()->bounds();
  view()->setBackgroundColor(UIColor::whiteColor());
  // The footer methods dereference this view whenever the shown list is empty, so it is made
  // before the table that asks for it.
  noResultsView_ = std::make_shared<ZuTableViewFooterView>(CGRect(0, 0, bounds.size.width, 1),
                                                           ZuVapraSettings::localizedString("NoResults"));

  tableViewSearchBar_ = std::make_shared<UISearchBar>(CGRect(0, 0, bounds.size.width, kSearchBarHeight));
  tableViewSearchBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  tableViewSearchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  tableViewSearchBar_->setDelegate(self);
  view()->addSubview(tableViewSearchBar_);
  // The table takes what the search bar leaves: in a view 568 points high it starts at 44 and is
  // 524 high.
  tableView_ = std::make_shared<UITableView>(
      CGRect(0, kSearchBarHeight, bounds.size.width, bounds.size.height - kSearchBarHeight));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  view()->addSubview(tableView_);
}

void ZuMapSearch::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Registering comes before the request below, so that the handler is in place however soon the
  // store answers.
  if (locationMessageManager_) locationMessageManager_->registerUpdateHandler(handler_);
  if (allLocationMessages_.empty()) {
    loadLocationMessages();
  } else {
    // The setter fills only the full list; places handed over before the push become rows here.
    locationMessages_ = allLocationMessages_;
    tableView_->reloadData();
  }
}

void ZuMapSearch::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  if (locationMessageManager_) locationMessageManager_->unregisterUpdateHandler(handler_);
}

void ZuMapSearch::loadLocationMessages() { ZuMapArea::obtainLocationMessagesFromStore(locationMessageManager_); }

void ZuMapSearch::onObtainLocationMessagesForArea(const std::optional<Messages>& messages) {
  // No answer and an empty answer become the same empty list, so both end at the placeholder
  // below.
  allLocationMessages_ = messages.value_or(Messages{});
  locationMessages_ = allLocationMessages_;
  if (!locationMessages_.empty()) {
    tableView_->reloadData();
    return;
  }
  auto empty = std::make_shared<ZuNoItemsView>(CGRect(0, 0, view()->width(), 0),
                                               ZuVapraSettings::localizedString("NoLocationMessagesFound"));
  view()->addSubview(empty);
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  tableView_->setHidden(true);
  tableViewSearchBar_->setHidden(true);
}

void ZuMapSearch::searchBarTextDidBeginEditing(UISearchBar& /*searchBar*/) {
  // With its touches off, the table lets a tap on the list pass to the view behind it and on to
  // touchesBegan, which ends the editing instead of choosing a row. endSearchEditing has to undo
  // this, or the list would stay dead.
  tableView_->setUserInteractionEnabled(false);
}

void ZuMapSearch::searchBarTextDidChange(UISearchBar& /*searchBar*/, const std::string& searchText) {
  if (searchText.empty()) {
    locationMessages_ = allLocationMessages_;
  } else {
    const std::string wanted = searchFolded(searchText);
    // Each change filters the full list afresh, not the rows left by the previous text, so
    // deleting a letter brings places back. The order of the full list is kept.
    locationMessages_.clear();
    for (const auto& message : allLocationMessages_) {
      const auto& organisation = message->organisation();
      // A place without an organisation matches no text and is listed only while the search is
      // empty. Otherwise either field is enough: "plein" finds the address "Museumplein 4"
      // whatever the name is.
      if (organisation && (searchFolded(organisation->organisationName()).find(wanted) != std::string::npos ||
                           searchFolded(organisation->organisationAddress()).find(wanted) != std::string::npos)) {
        locationMessages_.push_back(message);
      }
    }
  }
  tableView_->reloadData();
}

void ZuMapSearch::searchBarSearchButtonClicked(UISearchBar& /*searchBar*/) { endSearchEditing(); }

void ZuMapSearch::touchesBegan(UITouch& touch) {
  // The bar is null until the view has loaded. A touch inside the bar must not end the editing, or
  // moving the cursor would close the keyboard.
  if (tableViewSearchBar_ && tableViewSearchBar_->isFirstResponder() &&
      !isWithin(touch.view().get(), *tableViewSearchBar_)) {
    endSearchEditing();
  }
  ZuViewController::touchesBegan(touch);
}

void ZuMapSearch::endSearchEditing() {
  tableViewSearchBar_->resignFirstResponder();
  tableView_->setUserInteractionEnabled(true);
}

std::int64_t ZuMapSearch::tableViewNumberOfRowsInSection(UITableView& /*tableView*/, std::int64_t /*section*/) {
  return static_cast<std::int64_t>(locationMessages_.size());
}

std::shared_ptr<UITableViewCell> ZuMapSearch::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                             const NSIndexPath& indexPath) {
  // A new cell for every row, as the list is short and its rows change with each key.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kSearchCellIdentifier);
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  // A row outside the shown list gets a bare cell instead of a read past the end.
  if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(locationMessages_.size())) {
    cell->contentView()->addSubview(std::make_shared<ZuLocationMessageCellView>(
        CGRect(0, 0, tableView.width(), kRowHeight), locationMessages_[static_cast<std::size_t>(indexPath.row)]));
  }
  return cell;
}

std::optional<CGFloat> ZuMapSearch::tableViewHeightForRowAtIndexPath(UITableView& /*tableView*/,
                                                                     const NSIndexPath& /*indexPath*/) {
  return kRowHeight;
}

std::optional<CGFloat> ZuMapSearch::tableViewHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                      std::int64_t /*section*/) {
  return 1;
}

std::shared_ptr<UIView> ZuMapSearch::tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t /*section*/) {
  auto header = std::make_shared<UIView>(CGRect(0, 0, tableView.width(), 1));
  header->setBackgroundColor(UIColor::clearColor());
  return header;
}

std::optional<CGFloat> ZuMapSearch::tableViewHeightForFooterInSection(UITableView& /*tableView*/,
                                                                      std::int64_t /*section*/) {
  // Tests the same condition as the footer's view below. The two must agree, or the "NoResults"
  // text would be squeezed into a height of 1.
  return locationMessages_.empty() ? noResultsView_->height() : 1;
}

std::shared_ptr<UIView> ZuMapSearch::tableViewViewForFooterInSection(UITableView& /*tableView*/,
                                                                     std::int64_t /*section*/) {
  if (locationMessages_.empty()) return noResultsView_;
  auto line = std::make_shared<UIView>(CGRect(0, 0, UIScreen::mainScreen()->bounds().size.width, 1));
  line->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.698, 0.5));
  return line;
}

void ZuMapSearch::tableViewDidSelectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(locationMessages_.size())) return;
  // A copy of the pointer, not a reference into the list, so the place stays valid if the
  // delegate's work replaces the list.
  auto chosen = locationMessages_[static_cast<std::size_t>(indexPath.row)];
  // The delegate hears of the choice before the pop, so the place is already set when the screen
  // below comes back. If the delegate is gone, the screen still closes.
  if (auto delegate = delegate_.lock()) delegate->onSetSelectedLocationMessage(chosen);
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
