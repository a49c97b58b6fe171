/*
 * Shows a graph whose picture arrives later. The factory reads the designed size from the
 * element's settings, scales it to the given width, creates the unit with its loading text and
 * asks the context for a picture of that size. The reply reaches showGraphImage, which puts up the
 * picture or turns the loading text into a failure text.
 */
#include "documents/screen/ZuDocumentGraphUnit.h"

#include <cstdlib>
#include <string>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Gives 0 for a missing setting and for text that does not start with a number, which the caller's
// size check then refuses.
double graphSetting(const std::string& settings, const char* key) {
  const auto text = ZuDocumentInputSettings::textSetting(settings, "DocumentGraph", key);
  return text ? std::strtod(text->c_str(), nullptr) : 0;
}

}  // namespace

std::shared_ptr<ZuDocumentGraphUnit> ZuDocumentGraphUnit::addGraphToViewElement(const ZuDocumentElement& element,
                                                                                ZuDocumentUnitContext& context,
                                                                                CGFloat width) {
  const std::string settings = element.getDocumentPropertyValueWithDocumentPropertyCode("Graph");
  if (settings.empty()) return nullptr;
  const double designedWidth = graphSetting(settings, "DocumentGraphWidth");
  const double designedHeight = graphSetting(settings, "DocumentGraphHeight");
  // Written as negated comparisons so that NaN, which strtod can return, is refused as well; it
  // would pass a test for "<= 0".
  if (!(designedWidth > 0) || !(designedHeight > 0)) return nullptr;
  // Designed as 400 by 300 and shown 320 wide, the graph becomes 300 * (320 / 400) = 240 high.
  const CGSize size{width, designedHeight * (width / designedWidth)};
  auto unit = std::make_shared<ZuDocumentGraphUnit>(element, size);
  // The callback holds the unit weakly, so a pending load does not keep a discarded unit alive,
  // and a reply that comes after it is gone does nothing.
  std::weak_ptr<ZuDocumentGraphUnit> weak = unit;
  context.loadGraphImageWithElementSizeOnDidLoadGraphImage(element, size, [weak](const std::optional<Bytes>& image) {
    if (auto shown = weak.lock()) shown->showGraphImage(image);
  });
  return unit;
}

ZuDocumentGraphUnit::ZuDocumentGraphUnit(const ZuDocumentElement& element, CGSize size)
    : ZuDocumentElementUnit(element, {0, 0, size.width, size.height}, element.visibilityExpressions()) {
  imageView_ = std::make_shared<UIImageView>(CGRect{0, 0, size.width, size.height});
  imageView_->setUserInteractionEnabled(false);
  imageView_->setBackgroundColor(KemColor::documentElementGraphBackgroundColor());
  imageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  loadingLabel_ = std::make_shared<UILabel>(CGRect{0, 0, size.width, size.height});
  loadingLabel_->setText(ZuVapraSettings::localizedString("DVGraphLoading"));
  loadingLabel_->setTextAlignment(NSTextAlignment::Center);
  loadingLabel_->setTextColor(KemColor::grayTextColor());
  loadingLabel_->setFont(UIFont::systemFontOfSize(16));
  addSubview(imageView_);
  // Added after the image view so that it lies on top; that is why showGraphImage hides it once
  // there is a picture.
  addSubview(loadingLabel_);
}

void ZuDocumentGraphUnit::showGraphImage(const std::optional<Bytes>& image) {
  // The server's error reply is an XML text, which is no picture; nor is
  // anything else that does not decode as one.
  std::shared_ptr<UIImage> picture;
  if (image) {
    // The reply carries no format here, so JPEG is tried first and then PNG; bytes that neither
    // decoder accepts count as a failure.
    picture = UIImageWithJPEGData(*image);
    if (!picture) picture = UIImageWithPNGData(*image, 1);
  }
  if (!picture) {
    loadingLabel_->setText(ZuVapraSettings::localizedString("DVGraphLoadingFailed"));
    return;
  }
  imageView_->setImage(picture);
  loadingLabel_->setHidden(true);
}
