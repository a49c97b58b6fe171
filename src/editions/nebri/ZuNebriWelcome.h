#pragma once
// ZuNebriWelcome: the Nebri edition's welcome: the organisation's document
// "WelcomeDocument" above the scene's go button and a Twitter sign-in
// button, which only says that this sign-in is no longer offered.
//
//   edition->addSceneWithIdentifier("ZuNebriWelcome", [] { return std::make_shared<ZuNebriWelcome>(); });
//   edition->addSegue("ZuNebriWelcome", ZuNebriWelcome::kGoSegue, "ZuSlidingMenu", UIStoryboardSegueKind::Show);
//
// The scene (loadView) places the go button at the foot of the screen; the
// Twitter button sits 59 points above it, as large, and the viewer takes
// the rest. Main loop only.

#include <memory>

#include "ui/ZuViewController.h"

class UIButton;
class ZuDocumentViewer;
class ZuSocialMediaButton;

class ZuNebriWelcome : public ZuViewController {
 public:
  static constexpr const char* kGoSegue = "toStart";

  // The scene: the view and its go button, which leads on by kGoSegue.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void buttonTwitterPressed();
  void buttonGoPressed();

  std::shared_ptr<UIButton> buttonGo() const { return buttonGo_.lock(); }
  const std::shared_ptr<ZuSocialMediaButton>& buttonTwitter() const { return buttonTwitter_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }

 protected:
  // The scene's outlet.
  void setButtonGo(const std::shared_ptr<UIButton>& button) { buttonGo_ = button; }

 private:
  std::weak_ptr<UIButton> buttonGo_;
  std::shared_ptr<ZuSocialMediaButton> buttonTwitter_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
};
