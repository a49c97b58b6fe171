#pragma once
// ZuJovStartRallyViewController: the start screen of one rally of the
// member's list: its name, date, route and organiser from the list's record,
// and, once the rally manager keeps the rally on the device, the start-code
// entry (a rally not yet started, on its day), a continue button (a running
// rally) or the finished notice. The right start code, letter case ignored,
// starts the drive clock and opens the run screen. Reset discards the kept
// rally and its vote.
//
//   auto start = std::make_shared<ZuJovStartRallyViewController>();
//   start->setSelectedFolderDocumentObject(record);   // "RallyId", "RallyName", ...
//   navigation->pushViewControllerAnimated(start, true);
//
// While the rally is not kept, the network is reachable and the rally
// manager is loading the rally, the screen looks into the store once a
// second; the look ends with the screen, or when the manager has given the
// rally up. Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuViewController.h"

class NSTimer;
class UIButton;
class UIImageView;
class UILabel;
class UITextField;
class ZuFolderDocumentObject;
class ZuJovRally;
class ZuLoadingView;

class ZuJovStartRallyViewController : public ZuViewController, public UITextFieldDelegate {
 public:
  static constexpr double kCheckRallyInterval = 1.0;

  void setSelectedFolderDocumentObject(std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject);
  const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject() const { return folderDocumentObject_; }
  const std::string& rallyId() const { return rallyId_; }
  const std::shared_ptr<ZuJovRally>& rally() const { return rally_; }
  bool isActive() const { return isActive_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void checkRally();
  void updateView();
  void updateVisibilities();
  void startRally();
  void toRally();

  void didPressStartRallyButton() { startRally(); }
  void didPressResetRallyButton();
  bool textFieldShouldReturn(UITextField& textField) override;

  std::shared_ptr<UILabel> rallyTitleLabel() const { return rallyTitleLabel_.lock(); }
  std::shared_ptr<UILabel> rallyLocationLabel() const { return rallyLocationLabel_.lock(); }
  std::shared_ptr<UILabel> rallyDateLabel() const { return rallyDateLabel_.lock(); }
  std::shared_ptr<UILabel> rallyProviderLabel() const { return rallyProviderLabel_.lock(); }
  std::shared_ptr<UIImageView> rallyProviderIconImageView() const { return rallyProviderIconImageView_.lock(); }
  std::shared_ptr<UILabel> enterStartCodeLabel() const { return enterStartCodeLabel_.lock(); }
  std::shared_ptr<UITextField> startCodeTextField() const { return startCodeTextField_.lock(); }
  std::shared_ptr<UIButton> startRallyButton() const { return startRallyButton_.lock(); }
  std::shared_ptr<UILabel> rallyUnavailableLabel() const { return rallyUnavailableLabel_.lock(); }
  std::shared_ptr<UIButton> resetRallyButton() const { return resetRallyButton_.lock(); }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }
  // Whether the store is looked into again.
  bool isCheckingRally() const;

 private:
  void buildViews();

  std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject_;
  std::string rallyId_;
  std::shared_ptr<ZuJovRally> rally_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  // Owned here, so that it ends with the screen.
  std::shared_ptr<NSTimer> checkRallyTimer_;
  bool isActive_ = false;
  std::weak_ptr<UILabel> rallyTitleLabel_;
  std::weak_ptr<UILabel> rallyLocationLabel_;
  std::weak_ptr<UILabel> rallyDateLabel_;
  std::weak_ptr<UILabel> rallyProviderLabel_;
  std::weak_ptr<UIImageView> rallyProviderIconImageView_;
  std::weak_ptr<UILabel> enterStartCodeLabel_;
  std::weak_ptr<UITextField> startCodeTextField_;
  std::weak_ptr<UIButton> startRallyButton_;
  std::weak_ptr<UILabel> rallyUnavailableLabel_;
  std::weak_ptr<UIButton> resetRallyButton_;
};
