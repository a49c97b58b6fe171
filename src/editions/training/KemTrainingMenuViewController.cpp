#include "editions/training/KemTrainingMenuViewController.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "documents/ZuDocumentManager.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuViewController.h"

void KemTrainingMenuViewController::loadView() {
  KemDashboardMenuViewController::loadView();
  accountSettingsButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  accountSettingsButton_->setImageForState(UIImage::imageNamed("baseline_settings_black_24pt"), UIControlStateNormal);
  view()->addSubview(accountSettingsButton_);
}

void KemTrainingMenuViewController::viewDidLoad() {
  accountSettingsButton_->setTintColor(KemColor::appButtonBackgroundColor());
  accountSettingsButton_->addTargetActionForControlEvents(
      std::static_pointer_cast<KemTrainingMenuViewController>(shared_from_this()),
      &KemTrainingMenuViewController::openSettings, UIControlEventTouchUpInside);
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto documents = root ? root->getDocumentManager() : nullptr;
  userType_ = documents ? documents->getPersistedDocumentConfigValueWithCode("UserType") : "";
  // The tiles follow the user type.
  KemDashboardMenuViewController::viewDidLoad();
}

void KemTrainingMenuViewController::viewDidLayoutSubviews() {
  KemDashboardMenuViewController::viewDidLayoutSubviews();
  const CGRect header = headerBackgroundImageView()->frame();
  accountSettingsButton_->setFrame({header.origin.x + header.size.width - kSettingsButtonSize - kMargin / 3,
                                    header.origin.y + kMargin / 3, kSettingsButtonSize, kSettingsButtonSize});
}

KemTrainingMenuViewController::Items KemTrainingMenuViewController::getDashboardItems() const {
  return userType_ == "1" ? getTrainerDashboardItems() : getDefaultDashboardItems();
}

KemTrainingMenuViewController::Items KemTrainingMenuViewController::getTrainerDashboardItems() {
  return dashboardItems({{8, ZuVapraSettings::localizedString("SideMenuRowTrainings"), "ic_today_216pixels"},
                         {9, ZuVapraSettings::localizedString("SideMenuRowInbox"), "ic_email_216pixels"}});
}

void KemTrainingMenuViewController::openDashboardItem(const KemDashboardItem& item) {
  switch (item.dashboardItemType) {
    case 4:
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Contact");
    case 7:
      return openFolderWithFolderTypeCode("FAQ");
    // The trainings, services, calendar, photos, messages, dogs or
    // participants and the trainer's lists have no record list in this
    // build: their tiles open nothing.
    default:
      push(nullptr);
  }
}

void KemTrainingMenuViewController::openSettings() {
  auto settings = std::dynamic_pointer_cast<ZuViewController>(mainScene("SBDefaultSettings"));
  if (settings) settings->setHideMenuButton(true);
  push(settings);
}
