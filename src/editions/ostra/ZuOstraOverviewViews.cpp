/*
 * Builds the segmented band and the list into a screen's view, and can later cover them with a
 * placeholder. The public template calls make first and hooks up the change action afterwards, so
 * selecting the first segment here happens before the action is attached.
 */
#include "editions/ostra/ZuOstraOverviewViews.h"

#include "editions/ostra/ZuOstraMatch.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITableView.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuNoItemsView.h"

ZuOstraOverviewViews ZuOstraOverviewViews::make(UIView& view, std::vector<std::string> titles,
                                                std::weak_ptr<UITableViewDataSource> dataSource,
                                                std::weak_ptr<UITableViewDelegate> delegate) {
  const CGRect bounds = view.bounds();
  const CGFloat band = ZuOstraMatch::kSegmentsHeight;
  ZuOstraOverviewViews views;
  view.setBackgroundColor(UIColor::whiteColor());
  views.band = std::make_shared<UIView>(CGRect{0, 0, bounds.width(), band});
  views.segmentedControl = std::make_shared<UISegmentedControl>(std::move(titles));
  // The control sits centred in the band: 15 points free on both sides, and 10 above and below its
  // 30 make up the 50. A 320 wide view gives it 290.
  views.segmentedControl->setFrame({15, 10, bounds.width() - 30, 30});
  // The screen's view takes its final size in its container (a tab bar's
  // page is shorter than the screen).
  views.band->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  views.segmentedControl->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  views.segmentedControl->setSelectedSegmentIndex(0);
  views.band->addSubview(views.segmentedControl);
  view.addSubview(views.band);
  // The list takes what the band leaves: in a 480 high view it starts at 50 and is 430 high. Its
  // flexible height then absorbs later changes, while the band keeps its own.
  views.tableView = std::make_shared<UITableView>(CGRect{0, band, bounds.width(), bounds.height() - band});
  views.tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  views.tableView->setDataSource(std::move(dataSource));
  views.tableView->setDelegate(std::move(delegate));
  view.addSubview(views.tableView);
  return views;
}

std::shared_ptr<ZuNoItemsView> ZuOstraOverviewViews::showUnavailable(UIView& view) const {
  band->setHidden(true);
  auto placeholder = std::make_shared<ZuNoItemsView>(CGRect{0, 0, view.bounds().width(), 1},
                                                     ZuVapraSettings::localizedString("OqvScreenUnavailable"));
  tableView->setBackgroundColor(placeholder->backgroundColor());
  view.setBackgroundColor(placeholder->backgroundColor());
  // Added last, so it lies above the list, which stays in place in the same colour.
  view.addSubview(placeholder);
  return placeholder;
}
