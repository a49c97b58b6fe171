/*
 * Shows an image answer as a drawing surface and passes changes on to the host. build() lays out
 * the frame and bar, then finds the answer's data at hand or by download; both ways end in
 * setPages(), which splits the pages, takes the last one and has buildSurface() make the surface.
 * Drawing in place, the full-screen editor and the delete button each update the kept drawing and
 * then go through report(). The view must be owned by a shared_ptr before build() runs, and
 * callbacks hold it weakly. After reset() late callbacks find nothing to act on.
 */
#include "documents/media/ZuDocumentCanvasView.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/SignatureView.h"
#include "documents/media/ZuDocumentCanvasViewController.h"
#include "library/ZuDocumentDownload.h"
#include "platform/foundation/ZuDownloadLimits.h"
#include "library/ZuDocumentServices.h"
#include "platform/foundation/NSString.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// With these lengths the first page's length field starts at byte 7 + 3 = 10 and its content at
// byte 18.
constexpr std::size_t kTagLength = 7;
constexpr std::size_t kCountLength = 3;
constexpr std::size_t kPageLengthLength = 8;

// The digits at `at` as the platform reads an integer; 0 past the end.
std::int32_t numberAt(const Bytes& data, std::size_t at, std::size_t length) {
  if (at >= data.size()) return 0;
  // A field cut off by the end of the data is read from what is left: in the 8 bytes "imglist2"
  // the count comes from the single digit and is 2.
  const std::size_t end = std::min(data.size(), at + length);
  return NSString::intValue(std::string(data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(end)));
}

}  // namespace

ZuDocumentCanvasView::ZuDocumentCanvasView(CGRect frame, std::shared_ptr<ZuDocumentProperty> documentProperty,
                                           std::shared_ptr<ZuDocumentElementInputAnswer> inputAnswer,
                                           const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle,
                                           std::shared_ptr<ZuDocumentManager> documentManager,
                                           std::weak_ptr<UIViewController> viewController,
                                           OnUpdatedCanvas onUpdatedCanvas)
    : UIView(frame),
      documentProperty_(std::move(documentProperty)),
      inputAnswer_(std::move(inputAnswer)),
      style_(documentViewerStyle),
      documentManager_(std::move(documentManager)),
      viewController_(std::move(viewController)),
      onUpdatedCanvas_(std::move(onUpdatedCanvas)) {}

std::vector<Bytes> ZuDocumentCanvasView::getImagesWithImageData(const std::optional<Bytes>& data) {
  if (!data || data->size() < kTagLength) return {};
  // Only a copy of the tag is lowered, so data that is no container is returned byte for byte as
  // its own single page.
  std::string tag(data->begin(), data->begin() + kTagLength);
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (tag != "imglist") return {*data};
  std::vector<Bytes> pages;
  // A count of zero or less skips the loop and gives no pages.
  const std::int32_t count = numberAt(*data, kTagLength, kCountLength);
  std::size_t at = kTagLength + kCountLength;
  for (std::int32_t page = 0; page < count; ++page) {
    // A container cut short keeps the pages read before the cut.
    if (at + kPageLengthLength > data->size()) break;
    // For "imglist001", "00000004" and "abcd", 22 bytes in all, the length read at 10 is 4, the
    // position moves to 18, and 22 - 18 = 4 bytes are left, so the page just fits.
    const std::int32_t length = numberAt(*data, at, kPageLengthLength);
    at += kPageLengthLength;
    // The check above keeps the position within the data, so the subtraction cannot wrap below
    // zero. Comparing with the bytes left also avoids adding an unchecked length to the position.
    // A length of zero passes and gives an empty page.
    if (length < 0 || static_cast<std::size_t>(length) > data->size() - at) break;
    pages.emplace_back(data->begin() + std::ptrdiff_t(at), data->begin() + std::ptrdiff_t(at) + length);
    at += static_cast<std::size_t>(length);
  }
  return pages;
}

// Relies on imagesData_, so setPages() must fill that first. With fewer than two pages the current
// value is the drawing itself. With more, a current value of the same byte count as the original
// is taken to be the container still, which cannot be shown as a picture, and none is returned.
std::optional<Bytes> ZuDocumentCanvasView::getImageData() const {
  if (!inputAnswer_) return std::nullopt;
  const auto& current = inputAnswer_->inputAnswerValueAsData();
  if (imagesData_.size() < 2) return current;
  const auto& original = inputAnswer_->inputAnswerOriginalValueAsData();
  if (current && original && current->size() == original->size()) return std::nullopt;
  return current;
}

void ZuDocumentCanvasView::build() {
  const CGFloat W = width(), H = height();
  // In a 320 x 180 view the frame is 290 x 148 at x 15, and the bar takes the 32 points below it.
  // The content is inset by 1 on each side, 288 x 146, so the frame's background shows as a
  // one-point border.
  borderView_ = std::make_shared<UIView>(CGRect{15, 0, W - 30, H - 32});
  borderView_->setBackgroundColor(style_ ? style_->inputPropertyBorderColor() : nullptr);
  addSubview(borderView_);
  const CGRect inner{1, 1, borderView_->width() - 2, borderView_->height() - 2};
  loadingView_ = std::make_shared<UIView>(inner);
  loadingView_->setBackgroundColor(UIColor::whiteColor());
  auto loadingLabel = std::make_shared<UILabel>(CGRect{0, inner.height() * 0.5 + 30, inner.width(), 18});
  loadingLabel->setTextColor(UIColor::lightGrayColor());
  loadingLabel->setText(ZuVapraSettings::localizedString("LoadingData"));
  loadingLabel->setTextAlignment(NSTextAlignment::Center);
  loadingLabel->setFont(UIFont::systemFontOfSize(14));
  loadingView_->addSubview(loadingLabel);
  auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
  spinner->setCenter({inner.width() / 2, inner.height() / 2});
  spinner->startAnimating();
  loadingView_->addSubview(spinner);
  borderView_->addSubview(loadingView_);

  optionsView_ = std::make_shared<UIView>(CGRect{15, H - 32, W - 30, 32});
  std::weak_ptr<ZuDocumentCanvasView> weak = std::static_pointer_cast<ZuDocumentCanvasView>(shared_from_this());
  const auto addOption = [&](CGFloat x, const char* image, void (ZuDocumentCanvasView::*action)()) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({x, 4, 24, 24});
    button->setImageNamedForState(image, UIControlStateNormal);
    button->setAccessibilityIdentifier(image);
    button->addTargetActionForControlEvents(std::static_pointer_cast<ZuDocumentCanvasView>(shared_from_this()), action,
                                            UIControlEventTouchUpInside);
    optionsView_->addSubview(button);
  };
  // Positions count from the bar's right edge: in a bar 290 wide the buttons stand at 262 and 234,
  // each 24 wide with 4 points to its right.
  addOption(optionsView_->width() - 28, "full-screen", &ZuDocumentCanvasView::showFullScreen);
  addOption(optionsView_->width() - 56, "delete", &ZuDocumentCanvasView::clearSignature);
  addSubview(optionsView_);

  // The sources are tried in order: the original value held in memory, then a page named by the
  // binary value. With neither, the surface starts white.
  if (!inputAnswer_) return setPages(std::nullopt);
  if (inputAnswer_->inputAnswerOriginalValueAsData()) return setPages(inputAnswer_->inputAnswerOriginalValueAsData());
  const auto& binary = inputAnswer_->inputAnswerBinaryValue();
  if (!binary || binary->empty()) return setPages(std::nullopt);
  // A page the server keeps: fetched through the main loop, the loading
  // view showing (and the editor closed) until it is there.
  auto descriptor = inputAnswer_->getBinaryValueDict();
  auto parameters = ZuDocumentServices::Parameters{
      {"FolderDocumentObjectId", NSString::stringByStrippingBrackets(descriptor["binaryid"])}};
  auto device = documentManager_ ? documentManager_->getDocumentServiceDeviceParameters() : ZuDocumentServices::Parameters{};
  parameters.insert(parameters.end(), device.begin(), device.end());
  parameters.push_back({"DocumentPropertyCode", inputAnswer_->inputAnswerTypeCode()});
  parameters.push_back({"Name", descriptor["filename"]});
  ZuDocumentDownload::downloadWithUrlMaximumSizeOnDownload(ZuDocumentServices::urlWithServiceParameters("Documents", parameters),
                                                ZuDownloadLimits::maximumSizeOfKind(ZuDownloadLimits::Kind::kImage),
                                                [weak](const std::optional<Bytes>& bytes) {
                                                  // reset() clears loadingView_, so a download that
                                                  // ends after it is dropped even if the view itself
                                                  // is still alive.
                                                  if (auto self = weak.lock(); self && self->loadingView_) {
                                                    self->setPages(bytes);
                                                  }
                                                });
}

// Also runs with no data, as after a download that brought none; the canvas is then white and can
// be drawn on in place. Hiding the loading view is also what lets showFullScreen() open the
// editor.
void ZuDocumentCanvasView::setPages(const std::optional<Bytes>& original) {
  loadingView_->setHidden(true);
  imagesData_ = getImagesWithImageData(original);
  imageData_ = imagesData_.empty() ? std::nullopt : std::optional<Bytes>(imagesData_.back());
  updatedImageData_ = getImageData();
  // Without an update of its own the surface starts from the untouched last page.
  if (imageData_ && !updatedImageData_) updatedImageData_ = imageData_;
  buildSurface();
}

void ZuDocumentCanvasView::buildSurface() {
  std::weak_ptr<ZuDocumentCanvasView> weak = std::static_pointer_cast<ZuDocumentCanvasView>(shared_from_this());
  // The surface takes the loading view's frame and so fills the same area inside the border. Its
  // callback must not hold this view strongly, as this view owns the surface and neither would be
  // freed.
  signatureView_ = std::make_shared<SignatureView>(
      loadingView_->frame(), updatedImageData_,
      [weak](const std::optional<Bytes>& drawn, const std::optional<Bytes>& pageSized, const std::shared_ptr<UIImage>&) {
        auto self = weak.lock();
        if (!self) return;
        // The page-sized drawing is replaced even by none, so it never outlasts the stroke it
        // belongs to; the view-sized one is kept when the report carries none.
        self->originalSizeImageData_ = pageSized;
        if (drawn) self->updatedImageData_ = drawn;
        self->report(drawn, pageSized);
      });
  signatureView_->setBackgroundColor(UIColor::whiteColor());
  // The input's code names the surface for scripts and assistive tools.
  if (documentProperty_) signatureView_->setAccessibilityIdentifier(documentProperty_->documentPropertyCode());
  borderView_->addSubview(signatureView_);
  borderView_->bringSubviewToFront(loadingView_);
  // Without a page the surface gets the touches itself. With one, the clear button added last lies
  // over the whole frame, so a tap opens the full-screen editor instead of drawing.
  if (!imageData_) return;
  auto cover = UIButton::buttonWithType(UIButtonType::Custom);
  cover->setFrame(borderView_->bounds());
  cover->addTargetActionForControlEvents(std::static_pointer_cast<ZuDocumentCanvasView>(shared_from_this()),
                                         &ZuDocumentCanvasView::showFullScreen, UIControlEventTouchUpInside);
  borderView_->addSubview(cover);
}

void ZuDocumentCanvasView::report(const std::optional<Bytes>& updated, const std::optional<Bytes>& originalSize) {
  if (!onUpdatedCanvas_) return;
  // The host may call reset() from inside the callback, which empties onUpdatedCanvas_. The copy
  // keeps the running function alive until it returns.
  auto onUpdated = onUpdatedCanvas_;
  onUpdated(updated, originalSize);
}

void ZuDocumentCanvasView::setCanvasData(const std::optional<Bytes>& data) {
  if (signatureView_) signatureView_->setSignatureData(data);
}

void ZuDocumentCanvasView::clearSignature() {
  std::weak_ptr<ZuDocumentCanvasView> weak = std::static_pointer_cast<ZuDocumentCanvasView>(shared_from_this());
  // The answer to the question comes later, so the view and its surface are looked up again before
  // anything is changed.
  ZuDocumentCanvasViewController::confirmReset([weak] {
    auto self = weak.lock();
    if (!self || !self->signatureView_) return;
    // The drawing goes back to the page, not to none, and the host is told the same: the page as
    // the update and no page-sized drawing. Without a page both are none.
    self->updatedImageData_ = self->imageData_;
    self->originalSizeImageData_.reset();
    self->signatureView_->clearWithImageData(self->imageData_);
    self->report(self->imageData_, std::nullopt);
  });
}

void ZuDocumentCanvasView::showFullScreen() {
  auto host = viewController_.lock();
  // A loading view that is missing or still showing means the pages are not ready, so the editor
  // would open on nothing.
  if (!host || !host->navigationController() || !loadingView_ || !loadingView_->isHidden()) return;
  std::weak_ptr<ZuDocumentCanvasView> weak = std::static_pointer_cast<ZuDocumentCanvasView>(shared_from_this());
  auto editor = std::make_shared<ZuDocumentCanvasViewController>(
      documentProperty_, imagesData_, imageData_, updatedImageData_,
      [weak](const std::optional<Bytes>& updated, const std::optional<Bytes>& originalSize) {
        if (auto self = weak.lock()) self->applyFullScreenDrawing(updated, originalSize);
      });
  host->navigationController()->pushViewControllerAnimated(editor, true);
}

void ZuDocumentCanvasView::applyFullScreenDrawing(const std::optional<Bytes>& updatedData,
                                                  const std::optional<Bytes>& originalSizeData) {
  updatedImageData_ = updatedData;
  originalSizeImageData_ = originalSizeData;
  setCanvasData(updatedData);
  // setCanvasData() leaves the old picture in place when there is no data, so a drawing emptied in
  // the editor has to be cleared here, back to the page or to white.
  if (!updatedData && signatureView_) signatureView_->clearWithImageData(imageData_);
  report(updatedData, originalSizeData);
}

void ZuDocumentCanvasView::reset() {
  // The list holds the addresses of the members, so each pointer is emptied itself and not a copy.
  // The surface has another type and is handled after the loop.
  for (auto* view : {&optionsView_, &borderView_, &loadingView_}) {
    if (*view) (*view)->removeFromSuperview();
    view->reset();
  }
  if (signatureView_) signatureView_->removeFromSuperview();
  signatureView_.reset();
  // The first call resets the answer object, which others may share; the next one only lets go of
  // this view's hold on it.
  if (inputAnswer_) inputAnswer_->reset();
  inputAnswer_.reset();
  documentProperty_.reset();
  imagesData_.clear();
  imageData_.reset();
  updatedImageData_.reset();
  originalSizeImageData_.reset();
  viewController_.reset();
  onUpdatedCanvas_ = nullptr;
}
