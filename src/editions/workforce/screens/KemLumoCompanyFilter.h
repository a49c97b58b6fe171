#pragma once
// KemLumoCompanyFilter: the strip of text tabs under a workforce screen's
// navigation bar from which the person picks one entry (a company, or on
// the settings screen a settings document). It reports the first entry
// once while it is created, then every tapped entry.
//
//   auto filter = KemLumoCompanyFilter::companyFilterWithFrameCompanyTabItemsOnDidSelectTab(
//       CGRectZero, items, [](const KemLumoCompanyFilterTabItem& item) { ... });
//
// The tabs take the bundle's navigation-bar colours; the picked tab differs
// from the others only by its underline. Main loop only.

#include <functional>
#include <memory>
#include <vector>

#include "editions/workforce/screens/KemLumoCompanyFilterTabItem.h"
#include "platform/uikit/UIView.h"

class ScrollTab;

class KemLumoCompanyFilter : public UIView {
  struct Passkey {};

 public:
  using Items = std::vector<std::shared_ptr<KemLumoCompanyFilterTabItem>>;
  using OnDidSelectTab = std::function<void(const KemLumoCompanyFilterTabItem& item)>;

  KemLumoCompanyFilter(Passkey, CGRect frame, Items companyTabItems, OnDidSelectTab onDidSelectTab);
  static std::shared_ptr<KemLumoCompanyFilter> companyFilterWithFrameCompanyTabItemsOnDidSelectTab(
      CGRect frame, Items companyTabItems, OnDidSelectTab onDidSelectTab);

  const std::shared_ptr<ScrollTab>& companyFilterScrollTab() const { return companyFilterScrollTab_; }
  const Items& companyTabItems() const { return companyTabItems_; }

  void layoutSubviews() override;

 private:
  void setup();
  void didSelectTabAtIndex(std::int64_t index) const;

  std::shared_ptr<ScrollTab> companyFilterScrollTab_;
  Items companyTabItems_;
  OnDidSelectTab onDidSelectTab_;
};
