/*
 * Presents a screen describing a local file and takes it down again, telling the delegate when it
 * ends. The controller holds the preview screen strongly while it is shown, and that pointer also
 * marks a preview as in progress. The screen points back weakly, and its Done button goes through
 * the controller's dismissal, so a tap and a direct call end the preview in the same way.
 */
#include "platform/uikit/UIDocumentInteractionController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/internal/ZuPresentedBar.h"

namespace {

constexpr const char* kFileScheme = "file://";
constexpr std::uintmax_t kShortTextSize = 4096;

// The preview's screen: the name, the file's size and Done.
class UIDocumentPreviewScreen : public UIViewController {
 public:
  // The owner is weak because the controller already holds this screen; a strong pointer back
  // would keep both alive for good.
  UIDocumentPreviewScreen(std::weak_ptr<UIDocumentInteractionController> owner, std::string name, std::string path)
      : owner_(std::move(owner)), name_(std::move(name)), path_(std::move(path)) {}

  void viewDidLoad() override {
    const CGRect bounds = UIScreen::mainScreen()->bounds();
    view()->setBackgroundColor(UIColor::whiteColor());
    auto done = std::make_shared<UIBarButtonItem>("Done", UIBarButtonItemStyle::Done);
    // Needs a shared_ptr to this screen, which exists here but would not yet in the constructor.
    done->setTargetAction(std::static_pointer_cast<UIDocumentPreviewScreen>(shared_from_this()),
                          &UIDocumentPreviewScreen::donePressed);
    ZuPresentedBar::addToViewWithTitleItems(*view(), name_, done, nullptr);
    const CGFloat top = ZuPresentedBar::kContentTop + 16;
    auto title = std::make_shared<UILabel>(CGRect{10, top, bounds.width() - 20, 24});
    title->setFont(UIFont::boldSystemFontOfSize(18));
    title->setText(name_);
    std::error_code error;
    // With an error_code a missing or unreadable file is reported instead of thrown, and the label
    // below says so.
    const auto size = std::filesystem::file_size(path_, error);
    auto detail = std::make_shared<UILabel>(CGRect{10, top + 30, bounds.width() - 20, 20});
    detail->setFont(UIFont::systemFontOfSize(14));
    detail->setTextColor(UIColor::grayColor());
    detail->setText(error ? std::string("The file cannot be read") : std::to_string(size) + " bytes");
    view()->addSubview(title);
    view()->addSubview(detail);
    // A short text file shows its text, as the platform's preview does.
    if (auto text = shortText(error ? 0 : size)) {
      // Starts with no height; the text is measured at this width first and the label then sized
      // to fit.
      auto body = std::make_shared<UILabel>(CGRect{10, top + 62, bounds.width() - 20, 0});
      body->setFont(UIFont::systemFontOfSize(15));
      body->setNumberOfLines(0);
      body->setText(*text);
      // Long text is cut at the bottom of the screen: with 480 points of height and the label at
      // 150, it gets at most 330.
      body->setHeight(std::min(body->sizeThatFits({body->width(), 0}).height, bounds.height() - body->originY()));
      view()->addSubview(body);
    }
  }

  // The file's text when it is a readable text of at most kShortTextSize bytes.
  std::optional<std::string> shortText(std::uintmax_t size) const {
    // The caller passes 0 when the size could not be read, so a failed lookup and an empty file
    // both show no text. Exactly 4096 bytes is still shown.
    if (size == 0 || size > kShortTextSize) return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A read that yields fewer bytes than the size promised fails here, and bytes that are not
    // valid UTF-8 are not shown as text.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())) || !ZuUTF8::isValid(text)) return std::nullopt;
    return text;
  }

  void donePressed() {
    // If the controller is already gone, Done does nothing.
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
  // Set before presenting, so previewViewController() and the check against a second preview
  // already hold while the presenter works.
  preview_ = std::make_shared<UIDocumentPreviewScreen>(weak_from_this(), name_, path);
  presenter->presentViewControllerAnimatedCompletion(preview_, animated, nullptr);
  return true;
}

void UIDocumentInteractionController::dismissPreviewAnimated(bool animated) {
  if (!preview_) return;
  // Keeps the controller alive to the end, even if the delegate drops its last reference in the
  // callback.
  auto self = shared_from_this();
  // Cleared before the dismissal and the callback, so a repeated call returns early and the
  // delegate may start a new preview from its callback.
  auto preview = std::move(preview_);
  preview_.reset();
  preview->dismissViewControllerAnimatedCompletion(animated, nullptr);
  if (auto delegate = delegate_.lock()) delegate->documentInteractionControllerDidEndPreview(*this);
}
