#pragma once
// KemTrainingMenuViewController: the dashboard of the training editions
// (Solvik, Brisko): the header with a settings button over the tiles of the
// user's type: a trainer ("UserType" "1") gets the trainer's trainings and
// inbox, every other user the edition's member tiles. Most tiles open a
// record list built anew on each tap.
//
//   auto menu = std::make_shared<KemSolvikMenuViewController>();
//
// The user type is read once, when the view loads. One tile opens at a
// time. Main loop only.

#include <string>

#include "editions/dashboard/KemDashboardMenuViewController.h"
#include "editions/training/KemTrainingListConfigs.h"

class UIButton;
class UIColor;

class KemTrainingMenuViewController : public KemDashboardMenuViewController {
 public:
  static constexpr CGFloat kSettingsButtonSize = 44;

  void loadView() override;
  void viewDidLoad() override;
  // A menu whose tiles were built for another user type than the stored
  // one (the trainer's form was just answered) makes way for a new menu
  // once it has appeared.
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // The trainer tiles for the user type "1", else the member tiles.
  Items getDashboardItems() const override;
  virtual Items getDefaultDashboardItems() const = 0;
  static Items getTrainerDashboardItems();
  // Pushes the settings scene of the storyboard "Main".
  void openSettings();
  // Pushes a record list of that configuration.
  void openFolderDocumentObjectTableViewWithConfig(std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config);
  // The edition's record lists, in the menu's gray.
  KemTrainingListConfigs listConfigs() const { return KemTrainingListConfigs(edition(), defaultGrayColor_); }

  const std::string& userType() const { return userType_; }
  const std::shared_ptr<UIButton>& accountSettingsButton() const { return accountSettingsButton_; }

 protected:
  void openDashboardItem(const KemDashboardItem& item) override;
  virtual KemTrainingListConfigs::Edition edition() const = 0;
  // The list of the edition's own member tiles: the service (type 1) and
  // the relations (type 6).
  virtual KemTrainingListConfigs::Config getEditionTileConfig(std::int64_t type) const = 0;

 private:
  // The persisted "UserType", or "".
  static std::string storedUserType();

  std::string userType_;
  std::shared_ptr<UIColor> defaultGrayColor_;
  std::shared_ptr<UIButton> accountSettingsButton_;
};
