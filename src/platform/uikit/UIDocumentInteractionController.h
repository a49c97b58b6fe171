#pragma once
// UIDocumentInteractionController: the platform's preview of a local file.
// Asked to preview, it takes the screen to present from from its delegate
// and presents a screen titled with its name, which shows the file's size
// and a "Done" button; the user's Done (dismissPreviewAnimated) ends the
// preview and tells the delegate. A headless process shows nothing of the
// file's content.
//
//   auto preview = UIDocumentInteractionController::interactionControllerWithURL("file:///home/3__Plan.pdf");
//   preview->setName("Plan");
//   preview->setDelegate(screen);
//   preview->presentPreviewAnimated(true);
//
// Main thread only.

#include <memory>
#include <string>

class UIDocumentInteractionController;
class UIViewController;

class UIDocumentInteractionControllerDelegate {
 public:
  virtual ~UIDocumentInteractionControllerDelegate() = default;
  // The screen the preview is presented from; none presents nothing.
  virtual std::shared_ptr<UIViewController> documentInteractionControllerViewControllerForPreview(
      UIDocumentInteractionController& controller) = 0;
  // The preview has gone.
  virtual void documentInteractionControllerDidEndPreview(UIDocumentInteractionController& /*controller*/) {}
};

class UIDocumentInteractionController : public std::enable_shared_from_this<UIDocumentInteractionController> {
 public:
  // `url` is a file URL ("file://" and the path).
  static std::shared_ptr<UIDocumentInteractionController> interactionControllerWithURL(std::string url);

  const std::string& URL() const { return url_; }
  // The title of the preview.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  void setDelegate(std::weak_ptr<UIDocumentInteractionControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // NO, showing nothing, without a delegate or a screen to present from,
  // or while a preview is shown.
  bool presentPreviewAnimated(bool animated);
  // The user's Done: the preview goes and the delegate hears it. Nothing
  // without a preview.
  void dismissPreviewAnimated(bool animated);
  // The preview's screen while it is shown, else none.
  const std::shared_ptr<UIViewController>& previewViewController() const { return preview_; }

  explicit UIDocumentInteractionController(std::string url) : url_(std::move(url)) {}

 private:
  std::string url_;
  std::string name_;
  std::weak_ptr<UIDocumentInteractionControllerDelegate> delegate_;
  std::shared_ptr<UIViewController> preview_;
};
