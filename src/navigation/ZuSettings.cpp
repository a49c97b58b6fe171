#include "navigation/ZuSettings.h"

#include "app/ZuLogoffQuestion.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/signin/ZuLogin.h"
#include "library/MapLibraryManager.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIStoryboardSegue.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuTableView.h"
#include "ui/ZuTableViewSource.h"

namespace {

// The signed-in account as the stored user and the library give it, asked
// afresh on every reload.
class ZuSettingsAccount : public ZuTableViewSource {
 public:
  std::int32_t loginType() override {
    auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
    auto library = root ? root->getMapLibraryManager() : nullptr;
    return library ? library->loginType() : -1;
  }
  std::optional<std::string> userEmail() override { return ZuUser::getUserEmail(); }
  std::optional<std::string> userCode() override { return ZuUser::getUserCode(); }
};

constexpr std::int32_t kAccountTableType = 1;
constexpr CGFloat kLogoffButtonMargin = 8;

}  // namespace

void ZuSettings::viewDidLoad() {
  ZuViewController::viewDidLoad();
  setUI();
}

void ZuSettings::setUI() {
  setTitle(ZuVapraSettings::localizedString("SideMenuRowSettings"));
  if (hideMenuButton()) navigationItem()->setLeftBarButtonItem(nullptr);
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  const CGFloat width = view()->bounds().width();
  const CGFloat usableHeight = view()->bounds().height();
  const CGFloat buttonTop = usableHeight - kLogoffButtonHeight - kLogoffButtonMargin;
  // The table ends above the button, so that its rows never lie under it.
  settingsTable_ = ZuTableView::initWithTypeFrameStyleScrollEnabledDelegate(
      kAccountTableType, {0, 0, width, buttonTop - kLogoffButtonMargin}, UITableViewStyle::Grouped, true,
      shared_from_this(), std::make_shared<ZuSettingsAccount>());
  auto table = settingsTable_->tableView();
  table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(table);
  buttonLogoff_ = std::make_shared<UIButton>(CGRect{16, buttonTop, width - 32, kLogoffButtonHeight});
  buttonLogoff_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  buttonLogoff_->setTitleForState(ZuVapraSettings::localizedString("SideMenuRowLogoff"), UIControlStateNormal);
  buttonLogoff_->setTitleColorForState(KemColor::appButtonForegroundColor(), UIControlStateNormal);
  buttonLogoff_->setBackgroundColor(KemColor::appButtonBackgroundColor());
  buttonLogoff_->addTargetActionForControlEvents(std::static_pointer_cast<ZuSettings>(shared_from_this()),
                                                 &ZuSettings::logoff, UIControlEventTouchUpInside);
  buttonLogoff_->setHidden(false);
  view()->addSubview(buttonLogoff_);
  view()->bringSubviewToFront(buttonLogoff_);
}

void ZuSettings::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  if (settingsTable_) settingsTable_->tableView()->reloadData();
}

void ZuSettings::prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) {
  ZuViewController::prepareForSegueSender(segue, sender);
  if (segue.identifier() != "toLogin") return;
  if (auto login = std::dynamic_pointer_cast<ZuLogin>(segue.destinationViewController())) login->setFromSegue(true);
}

void ZuSettings::logoff() { ZuLogoffQuestion::ask(); }
