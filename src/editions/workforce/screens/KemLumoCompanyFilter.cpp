/*
 * Shows a list of entries as text tabs and passes the picked entry to the owner's block. The
 * factory constructs the view and runs setup, which configures the tab strip and reports the first
 * entry itself. Later picks come from the strip as an index, which didSelectTabAtIndex turns back
 * into an entry.
 */
#include "editions/workforce/screens/KemLumoCompanyFilter.h"

#include <utility>

#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ScrollTab.h"

KemLumoCompanyFilter::KemLumoCompanyFilter(Passkey, CGRect frame, Items companyTabItems, OnDidSelectTab onDidSelectTab)
    : UIView(frame), companyTabItems_(std::move(companyTabItems)), onDidSelectTab_(std::move(onDidSelectTab)) {}

std::shared_ptr<KemLumoCompanyFilter> KemLumoCompanyFilter::companyFilterWithFrameCompanyTabItemsOnDidSelectTab(
    CGRect frame, Items companyTabItems, OnDidSelectTab onDidSelectTab) {
  auto filter =
      std::make_shared<KemLumoCompanyFilter>(Passkey{}, frame, std::move(companyTabItems), std::move(onDidSelectTab));
  // setup needs shared_from_this, which works only once a shared pointer owns the object, so it
  // cannot run in the constructor.
  filter->setup();
  return filter;
}

void KemLumoCompanyFilter::setup() {
  auto config = std::make_shared<ScrollTabConfig>();
  // A null entry still gets a tab, with an empty title, so that tab indexes and entry indexes stay
  // equal.
  for (const auto& item : companyTabItems_) config->items.push_back(item ? item->tabItemName : "");
  auto foreground = ZuVapraSettings::getNavigationBarForegroundColor();
  auto background = ZuVapraSettings::getNavigationBarBackgroundColor();
  config->showUnderlineIndicator = true;
  config->underlineIndicatorColor = foreground;
  config->selectedTextColor = foreground;
  config->unselectedTextColor = foreground;
  config->selectedBackgroundColor = background;
  config->unselectedBackgroundColor = background;
  config->font = UIFont::systemFontOfSizeWeight(12, UIFontWeight::Medium);
  config->itemPad = 5;
  companyFilterScrollTab_ = std::make_shared<ScrollTab>();
  // The block comes after the configuration, so that applying it reports nothing.
  companyFilterScrollTab_->setConfig(config);
  std::weak_ptr<KemLumoCompanyFilter> weak = std::static_pointer_cast<KemLumoCompanyFilter>(shared_from_this());
  companyFilterScrollTab_->setOnDidSelectTab([weak](const std::string&, std::int64_t index) {
    if (auto self = weak.lock()) self->didSelectTabAtIndex(index);
  });
  addSubview(companyFilterScrollTab_);
  // This runs before the factory returns, so the owner's block is called while the owner does not
  // hold the filter yet. An empty list or a null first entry reports nothing.
  if (onDidSelectTab_ && !companyTabItems_.empty() && companyTabItems_.front())
    onDidSelectTab_(*companyTabItems_.front());
}

void KemLumoCompanyFilter::didSelectTabAtIndex(std::int64_t index) const {
  ZuSystemLog::write("Selected tab with index " + std::to_string(index));
  // An index outside the list is dropped here, and a null entry below, so the block only ever gets
  // a real entry.
  if (!onDidSelectTab_ || index < 0 || index >= static_cast<std::int64_t>(companyTabItems_.size())) return;
  if (const auto& item = companyTabItems_[index]) onDidSelectTab_(*item);
}

void KemLumoCompanyFilter::layoutSubviews() {
  UIView::layoutSubviews();
  companyFilterScrollTab_->setFrame(bounds());
}
