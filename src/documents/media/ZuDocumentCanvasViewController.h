#pragma once
// ZuDocumentCanvasViewController: the canvas input's full-screen editor:
// the last page to draw on, titled by the input's name, and, with two
// pages or more, a 50-point strip of numbered page buttons (the last one
// bold) that show the earlier pages read-only. Back reports the drawing
// (at view size, and at the page's size) to the canvas; the bar's delete
// button resets the drawing to the page after asking.
//
//   auto editor = std::make_shared<ZuDocumentCanvasViewController>(property, pages, page, updated, onUpdatedCanvas);
//   navigationController->pushViewControllerAnimated(editor, true);
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "ui/ZuViewController.h"

class SignatureView;
class UIButton;
class UIImageView;
class UIScrollView;
class ZuDocumentProperty;

class ZuDocumentCanvasViewController : public ZuViewController {
 public:
  using OnUpdatedCanvas =
      std::function<void(const std::optional<Bytes>& updatedData, const std::optional<Bytes>& originalSizeData)>;
  static constexpr CGFloat kPagesStripHeight = 50;

  ZuDocumentCanvasViewController(std::shared_ptr<ZuDocumentProperty> documentProperty, std::vector<Bytes> imagesData,
                                 std::optional<Bytes> imageData, std::optional<Bytes> updatedImageData,
                                 OnUpdatedCanvas onUpdatedCanvas);

  // Asks whether to reset the drawing ("DVResetImageCanvas"); runs
  // `onDelete` on Delete, nothing on Cancel.
  static void confirmReset(std::function<void()> onDelete);

  void viewDidLoad() override;
  // Reports the drawing and lets Back pop the editor.
  bool navigationShouldPopOnBackButton() override;

  void onDidSelectImagePage(UIButton& button);
  const std::shared_ptr<SignatureView>& signatureView() const { return signatureView_; }
  const std::shared_ptr<UIView>& imagePagesView() const { return imagePagesView_; }
  const std::vector<std::shared_ptr<UIButton>>& pageButtons() const { return pageButtons_; }
  const std::shared_ptr<UIView>& canvasView() const { return canvasView_; }
  const std::shared_ptr<UIView>& imagesView() const { return imagesView_; }

 private:
  void setImagePages();
  void setNavigationBarButtons();
  void deleteDrawing();

  std::shared_ptr<ZuDocumentProperty> documentProperty_;
  std::vector<Bytes> imagesData_;
  std::optional<Bytes> imageData_;
  std::optional<Bytes> updatedImageData_;
  OnUpdatedCanvas onUpdatedCanvas_;
  std::shared_ptr<SignatureView> signatureView_;
  std::shared_ptr<UIView> imagePagesView_;
  std::shared_ptr<UIScrollView> imagePagesScrollView_;
  std::vector<std::shared_ptr<UIButton>> pageButtons_;
  std::shared_ptr<UIView> canvasView_;
  std::shared_ptr<UIView> imagesView_;
  std::shared_ptr<UIImageView> imagesImageView_;
};
