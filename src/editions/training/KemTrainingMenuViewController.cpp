/*
 * Extends the dashboard menu with a settings button and with tiles chosen by the persisted user
 * type. The type is copied when the view loads and compared with the stored one on each
 * appearance; a difference asks the tab bar controller for a new menu, so a loaded menu never
 * changes its own tiles. A tapped tile's number selects a record list, document or folder.
 */
#include "editions/training/KemTrainingMenuViewController.h"

#include "editions/dashboard/KemDashboardRootTabBarController.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITabBarController.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuViewController.h"

void KemTrainingMenuViewController::loadView() {
  KemDashboardMenuViewController::loadView();
  accountSettingsButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  // The white gear reads on the header's picture; the insets bring the
  // larger artwork to the gear's size.
  accountSettingsButton_->setImageNamedForState("instellingen-wit", UIControlStateNormal);
  accountSettingsButton_->setImageEdgeInsets({12, 12, 12, 12});
  view()->addSubview(accountSettingsButton_);
}

void KemTrainingMenuViewController::viewDidLoad() {
  // The gray and the user type are set before the base viewDidLoad runs, because listConfigs() and
  // getDashboardItems() read them.
  defaultGrayColor_ = KemColor::lightGrayTextColor();
  accountSettingsButton_->setTintColor(KemColor::appButtonBackgroundColor());
  accountSettingsButton_->addTargetActionForControlEvents(
      std::static_pointer_cast<KemTrainingMenuViewController>(shared_from_this()),
      &KemTrainingMenuViewController::openSettings, UIControlEventTouchUpInside);
  userType_ = storedUserType();
  // The tiles follow the user type.
  KemDashboardMenuViewController::viewDidLoad();
}

void KemTrainingMenuViewController::viewDidAppear(bool animated) {
  KemDashboardMenuViewController::viewDidAppear(animated);
  // A type that was never stored counts as "". A menu built for "" therefore stays while nothing
  // is stored and goes once "1" is.
  if (storedUserType() == userType_) return;
  // The tab bar is still telling its screens that this menu appeared: it
  // is replaced next.
  std::weak_ptr<UIViewController> weak = weak_from_this();
  // The weak pointer lets the menu be released before the task runs. The task does nothing if the
  // menu is gone or stands outside a dashboard tab bar.
  NSRunLoop::mainRunLoop()->postTask([weak] {
    auto self = weak.lock();
    auto tabs = self ? std::dynamic_pointer_cast<KemDashboardRootTabBarController>(self->tabBarController()) : nullptr;
    if (tabs) tabs->renewMenu();
  });
}

void KemTrainingMenuViewController::viewDidLayoutSubviews() {
  KemDashboardMenuViewController::viewDidLayoutSubviews();
  // Read after the base layout, so the button follows the header's current frame, kMargin / 3 in
  // from its top and right edges.
  const CGRect header = headerBackgroundImageView()->frame();
  accountSettingsButton_->setFrame({header.origin.x + header.size.width - kSettingsButtonSize - kMargin / 3,
                                    header.origin.y + kMargin / 3, kSettingsButtonSize, kSettingsButtonSize});
}

std::string KemTrainingMenuViewController::storedUserType() {
  auto services = ZuAppServices::installed();
  return services ? services->persistedDocumentConfigValue("UserType") : "";
}

KemTrainingMenuViewController::Items KemTrainingMenuViewController::getDashboardItems() const {
  // The comparison is of text, not of numbers: "01" and "" both give the member tiles.
  return userType_ == "1" ? getTrainerDashboardItems() : getDefaultDashboardItems();
}

KemTrainingMenuViewController::Items KemTrainingMenuViewController::getTrainerDashboardItems() {
  return dashboardItems({{8, ZuVapraSettings::localizedString("SideMenuRowTrainings"), "ic_today_216pixels"},
                         {9, ZuVapraSettings::localizedString("SideMenuRowInbox"), "ic_email_216pixels"}});
}

void KemTrainingMenuViewController::openDashboardItem(const KemDashboardItem& item) {
  const auto lists = listConfigs();
  switch (item.dashboardItemType) {
    case 0:
      return openFolderDocumentObjectTableViewWithConfig(lists.getTrainingsConfig());
    // These two tiles differ by edition, so the subclass supplies their lists.
    case 1:
    case 6:
      return openFolderDocumentObjectTableViewWithConfig(getEditionTileConfig(item.dashboardItemType));
    case 2:
      return openFolderDocumentObjectTableViewWithConfig(lists.getCalendarConfig());
    case 3:
      return openFolderDocumentObjectTableViewWithConfig(lists.getPhotosConfig());
    case 4:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Contact");
    case 5:
      return openFolderDocumentObjectTableViewWithConfig(lists.getMessagesConfig());
    case 7:
      return openFolderWithFolderTypeCode("FAQ");
    case 8:
      return openFolderDocumentObjectTableViewWithConfig(lists.getTrainerCalendarConfig());
    case 9:
      return openFolderDocumentObjectTableViewWithConfig(lists.getTrainerInboxConfig());
    // An unknown type goes to push without a screen, as a missing settings scene does.
    default:
      push(nullptr);
  }
}

void KemTrainingMenuViewController::openFolderDocumentObjectTableViewWithConfig(
    std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config) {
  push(std::make_shared<ZuFolderDocumentObjectsViewController>(std::move(config)));
}

void KemTrainingMenuViewController::openSettings() {
  // The cast gives null for a missing scene or one of another class, and push then gets no screen.
  auto settings = std::dynamic_pointer_cast<ZuViewController>(mainScene("SBDefaultSettings"));
  if (settings) settings->setHideMenuButton(true);
  push(settings);
}
