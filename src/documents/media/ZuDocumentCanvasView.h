#pragma once
// ZuDocumentCanvasView: the editor of an image input in drawing mode: a
// framed drawing surface (SignatureView) over the answer's last page, or
// white without one, and a bar with full-screen and delete buttons. A
// canvas without a page is drawn on in place; a page is drawn on in the
// full-screen editor. Every change goes to the host as (the drawing at view
// size as PNG, the drawing at the page's size when there is a page).
//
// An answer may hold several pages in an "imglist" container: the tag (any
// letter case), a 3-digit page count, then each page as an 8-digit byte
// length and its bytes. Only the last page is drawn on.
//
//   auto canvas = std::make_shared<ZuDocumentCanvasView>(CGRect{0, 0, 320, 180}, property, answer, style,
//       documentManager, screen, [](const std::optional<Bytes>& drawn, const std::optional<Bytes>& page) { ... });
//   canvas->build();
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/UIView.h"

class SignatureView;
class UIButton;
class UIViewController;
class ZuDocumentElementInputAnswer;
class ZuDocumentManager;
class ZuDocumentProperty;
class ZuDocumentViewerStyle;

class ZuDocumentCanvasView : public UIView {
 public:
  using OnUpdatedCanvas =
      std::function<void(const std::optional<Bytes>& updatedData, const std::optional<Bytes>& originalSizeData)>;

  // Keeps the arguments (the screen weakly); build() makes the views. The
  // document store gives the device's codes for a page the server keeps.
  ZuDocumentCanvasView(CGRect frame, std::shared_ptr<ZuDocumentProperty> documentProperty,
                       std::shared_ptr<ZuDocumentElementInputAnswer> inputAnswer,
                       const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle,
                       std::shared_ptr<ZuDocumentManager> documentManager,
                       std::weak_ptr<UIViewController> viewController, OnUpdatedCanvas onUpdatedCanvas);
  // Makes the views and reads the pages; a page the server keeps is
  // fetched first, with the loading view showing until it is there.
  void build();

  // The pages of the data by the container's rules: none for 6 bytes or
  // fewer, the whole data when it is no container.
  static std::vector<Bytes> getImagesWithImageData(const std::optional<Bytes>& data);

  // Shows the data as the drawing surface's picture.
  void setCanvasData(const std::optional<Bytes>& data);
  // Asks first, then resets the drawing to the page (white without one).
  void clearSignature();
  // Opens the full-screen editor; nothing without a host or while loading.
  void showFullScreen();
  // Takes the view apart; it is not used again.
  void reset();

  const std::vector<Bytes>& imagesData() const { return imagesData_; }
  const std::optional<Bytes>& imageData() const { return imageData_; }
  const std::optional<Bytes>& updatedImageData() const { return updatedImageData_; }
  const std::optional<Bytes>& originalSizeImageData() const { return originalSizeImageData_; }
  const std::shared_ptr<SignatureView>& signatureView() const { return signatureView_; }
  const std::shared_ptr<UIView>& loadingView() const { return loadingView_; }

  // The full-screen editor's report on leaving: the same as a change.
  void applyFullScreenDrawing(const std::optional<Bytes>& updatedData, const std::optional<Bytes>& originalSizeData);

 private:
  // The answer's updated page: its data unless it still holds the
  // unchanged container.
  std::optional<Bytes> getImageData() const;
  void setPages(const std::optional<Bytes>& original);
  void buildSurface();
  void report(const std::optional<Bytes>& updated, const std::optional<Bytes>& originalSize);

  std::shared_ptr<ZuDocumentProperty> documentProperty_;
  std::shared_ptr<ZuDocumentElementInputAnswer> inputAnswer_;
  std::shared_ptr<ZuDocumentViewerStyle> style_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::weak_ptr<UIViewController> viewController_;
  OnUpdatedCanvas onUpdatedCanvas_;

  std::shared_ptr<UIView> optionsView_;
  std::shared_ptr<UIView> borderView_;
  std::shared_ptr<UIView> loadingView_;
  std::shared_ptr<SignatureView> signatureView_;
  std::vector<Bytes> imagesData_;
  std::optional<Bytes> imageData_;
  std::optional<Bytes> updatedImageData_;
  std::optional<Bytes> originalSizeImageData_;
};
