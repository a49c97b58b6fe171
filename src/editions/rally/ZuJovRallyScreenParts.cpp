/*
 * Stateless helpers that fetch strings, pick a language, and build or style views. activeLanguage
 * supplies the number that textInLanguage turns into one of four optional texts. showImage sets a
 * picture and reports the height it needs, so the caller can close the gap when there is none.
 */
#include "editions/rally/ZuJovRallyScreenParts.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "content/loading/ZuLokariLanguage.h"
#include "content/loading/ZuLokariManager.h"
#include "editions/rally/ZuJovTexts.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuDropdownNotification.h"

std::string ZuJovRallyScreenParts::localizedString(const std::string& key) {
  return ZuVapraSettings::localizedString(key);
}

void ZuJovRallyScreenParts::showBanner(const std::string& text) {
  ZuDropdownNotification::showDescriptionNotificationWithDescription(text);
}

std::shared_ptr<UILabel> ZuJovRallyScreenParts::label(CGFloat size, bool bold) {
  auto made = std::make_shared<UILabel>();
  made->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
  made->setTextColor(KemColor::blackTextColor());
  return made;
}

std::int32_t ZuJovRallyScreenParts::activeLanguage() {
  auto lokari = ZuStatic::lokari();
  auto manager = lokari ? lokari->getLokariManager() : nullptr;
  // A missing app object, a missing manager, an empty list and a null first entry all end in 0.
  if (!manager) return 0;
  const auto languages = manager->getActiveLanguages();
  return languages.empty() || !languages.front() ? 0 : languages.front()->language();
}

std::string ZuJovRallyScreenParts::textInLanguage(const ZuJovTexts& texts, std::int32_t language) {
  const std::optional<std::string>* chosen = nullptr;
  switch (language) {
    case 0: chosen = &texts.nl; break;
    case 1: chosen = &texts.en; break;
    case 2: chosen = &texts.de; break;
    case 3: chosen = &texts.fr; break;
    default: return "";
  }
  // A text absent in the chosen language gives an empty string; no other language is tried.
  return chosen->value_or("");
}

void ZuJovRallyScreenParts::addShadowToView(UIView& view) {
  view.layer()->setShadowColor(UIColor::colorFromHex("000000"));
  view.layer()->setShadowOffset({0, 0});
  view.layer()->setShadowOpacity(0.1f);
  // The shadow is drawn outside the view's bounds, so clipping to them would cut it off.
  view.layer()->setMasksToBounds(false);
}

CGFloat ZuJovRallyScreenParts::showImage(UIImageView& imageView, const std::optional<Bytes>& data) {
  auto image = data ? UIImage::imageWithData(*data) : nullptr;
  // Also runs with a null image, which clears a picture shown earlier; the height is then 0
  // instead of 220.
  imageView.setImage(image);
  return image ? kImageHeight : 0;
}
