#include "platform/uikit/UIDocumentInteractionController.h"

#include <filesystem>
#include <system_error>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"

namespace {

constexpr const char* kFileScheme = "file://";

// The preview's screen: the name, the file's size and Done.
class UIDocumentPreviewScreen : public UIViewController {
 public:
  UIDocumentPreviewScreen(std::weak_ptr<UIDocumentInteractionController> owner, std::string name, std::string path)
      : owner_(std::move(owner)), name_(std::move(name)), path_(std::move(path)) {}

  void viewDidLoad() override {
    const CGRect bounds = UIScreen::mainScreen()->bounds();
    view()->setBackgroundColor(UIColor::whiteColor());
    auto done = std::make_shared<UIButton>(CGRect{10, 30, 70, 44});
    done->setTitleForState("Done", UIControlStateNormal);
    done->setTitleColorForState(UIColor::blueColor(), UIControlStateNormal);
    done->addTargetActionForControlEvents(std::static_pointer_cast<UIDocumentPreviewScreen>(shared_from_this()),
                                          &UIDocumentPreviewScreen::donePressed, UIControlEventTouchUpInside);
    auto title = std::make_shared<UILabel>(CGRect{10, 80, bounds.width() - 20, 24});
    title->setFont(UIFont::boldSystemFontOfSize(18));
    title->setText(name_);
    std::error_code error;
    const auto size = std::filesystem::file_size(path_, error);
    auto detail = std::make_shared<UILabel>(CGRect{10, 110, bounds.width() - 20, 20});
    detail->setFont(UIFont::systemFontOfSize(14));
    detail->setTextColor(UIColor::grayColor());
    detail->setText(error ? std::string("The file cannot be read") : std::to_string(size) + " bytes");
    view()->addSubview(done);
    view()->addSubview(title);
    view()->addSubview(detail);
  }

  void donePressed() {
    if (auto controller = owner_.lock()) controller->dismissPreviewAnimated(true);
  }

 private:
  std::weak_ptr<UIDocumentInteractionController> owner_;
  std::string name_;
  std::string path_;
};

}  // namespace

std::shared_ptr<UIDocumentInteractionController> UIDocumentInteractionController::interactionControllerWithURL(
    std::string url) {
  return std::make_shared<UIDocumentInteractionController>(std::move(url));
}

bool UIDocumentInteractionController::presentPreviewAnimated(bool animated) {
  auto delegate = delegate_.lock();
  if (!delegate || preview_) return false;
  auto presenter = delegate->documentInteractionControllerViewControllerForPreview(*this);
  if (!presenter) return false;
  const std::string path = url_.starts_with(kFileScheme) ? url_.substr(std::char_traits<char>::length(kFileScheme))
                                                         : url_;
  preview_ = std::make_shared<UIDocumentPreviewScreen>(weak_from_this(), name_, path);
  presenter->presentViewControllerAnimatedCompletion(preview_, animated, nullptr);
  return true;
}

void UIDocumentInteractionController::dismissPreviewAnimated(bool animated) {
  if (!preview_) return;
  auto self = shared_from_this();
  auto preview = std::move(preview_);
  preview_.reset();
  preview->dismissViewControllerAnimatedCompletion(animated, nullptr);
  if (auto delegate = delegate_.lock()) delegate->documentInteractionControllerDidEndPreview(*this);
}
