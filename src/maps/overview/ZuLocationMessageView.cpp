/*
 * Builds the card's views once and refills them for each selected place. The constructor stores
 * its message without showing it, so the texts come from updateWithLocationMessage, which also
 * sizes the description and hides the hint when there is no document. Taps are connected when the
 * card first enters a view. They end in the two press methods, which check the message again and
 * call the delegate if it is still alive.
 */
#include "maps/overview/ZuLocationMessageView.h"

#include <cmath>
#include <utility>

#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "maps/overview/ZuLocationMessageViewUpdateHandler.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kTitleY = 15;
constexpr CGFloat kTitleHeight = 22;
constexpr CGFloat kDescriptionY = 40;
// Just below the title, which a one-line description would touch at 35.
constexpr CGFloat kOneLineDescriptionY = 37;
constexpr CGFloat kMoreInformationY = 90;
constexpr CGFloat kMoreInformationHeight = 17;
constexpr CGFloat kTapAreaInset = 10;
constexpr CGFloat kOrganisationButtonSize = 60;
constexpr CGFloat kBackdropAlpha = 0.1F;
// A description shorter than this is one line and sits higher.
constexpr CGFloat kOneLineHeight = 45;

std::shared_ptr<UIFont> cardDescriptionFont() { return UIFont::fontWithNameSize("HelveticaNeue", 13); }

}  // namespace

ZuLocationMessageView::ZuLocationMessageView(CGRect frame, std::shared_ptr<ZuLocationMessage> locationMessage,
                                             bool showOrganisationButton,
                                             std::weak_ptr<ZuLocationMessageViewUpdateHandler> delegate)
    : UIView(frame),
      locationMessage_(std::move(locationMessage)),
      delegate_(std::move(delegate)),
      showOrganisationButton_(showOrganisationButton) {
  // These sizes are taken once from the frame given, so a card that is resized later keeps its
  // inner layout.
  const CGFloat width = frame.size.width;
  const CGFloat height = frame.size.height;
  setBackgroundColor(UIColor::clearColor());
  auto backdrop = std::make_shared<UIView>(CGRect(0, 0, width, height));
  backdrop->setBackgroundColor(UIColor::whiteColor());
  backdrop->setAlpha(kBackdropAlpha);
  addSubview(backdrop);
  // The nearly clear backdrop alone leaves the texts over the map's streets.
  addSubview(std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Light, CGRect(0, 0, width, height)));

  // textWidth() can be used here because the base view already has its frame and
  // showOrganisationButton_ is set in the initialiser list.
  title_ = std::make_shared<UILabel>(CGRect(kMargin, kTitleY, textWidth(), kTitleHeight));
  title_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 18));
  title_->setTextColor(UIColor::blackColor());
  title_->setText("Test titel");

  description_ = std::make_shared<UILabel>(CGRect(kMargin, kDescriptionY, width - kOrganisationButtonSpace,
                                                  documentCodeAvailable() ? 65 : kOneLineHeight));
  description_->setFont(cardDescriptionFont());
  description_->setTextColor(UIColor::colorWithRedGreenBlueAlpha(0.459, 0.459, 0.459, 1));
  description_->setNumberOfLines(0);

  moreInformation_ = std::make_shared<UILabel>(
      CGRect(kMargin, kMoreInformationY, width - kOrganisationButtonSpace, kMoreInformationHeight));
  moreInformation_->setFont(cardDescriptionFont());
  moreInformation_->setText(ZuVapraSettings::localizedString("PressForMoreInformation"));
  moreInformation_->setTextColor(UIColor::colorWithRedGreenBlueAlpha(0.153, 0.553, 1, 1));

  // The texts lie in the tap area, so that a tap on any of them opens the
  // document, and a person reads them as they are.
  documentTapArea_ = std::make_shared<UIView>(
      CGRect(kTapAreaInset, kTapAreaInset, width - kOrganisationButtonSpace, height - kTapAreaInset));
  addSubview(documentTapArea_);
  // The labels were framed in the card's coordinates. Taking off the inset keeps them in place
  // inside the tap area: the title at 15,15 in the card becomes 5,5 in an area that starts at
  // 10,10.
  for (const auto& text : {title_, description_, moreInformation_}) {
    const CGRect card = text->frame();
    text->setFrame(CGRect(card.origin.x - kTapAreaInset, card.origin.y - kTapAreaInset, card.size.width,
                          card.size.height));
    documentTapArea_->addSubview(text);
  }

  if (showOrganisationButton_) {
    organisationButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    // On a card 320 wide the button runs from 247 to 307. The tap area ends at 10 + 218 = 228, so
    // a tap on the button does not also fall on the area that opens the document.
    organisationButton_->setFrame(CGRect(width - 73, 42, kOrganisationButtonSize, kOrganisationButtonSize));
    organisationButton_->setImageForState(UIImage::imageNamed("ButtonToOrganisation"), UIControlStateNormal);
    // The button shows only its picture: its label names it for a person who cannot see it.
    organisationButton_->setAccessibilityLabel(ZuVapraSettings::localizedString("LocationMessageToOrganisation"));
    addSubview(organisationButton_);
  }
}

void ZuLocationMessageView::didMoveToSuperview() {
  // The buttons call the card, which exists as a shared object only now.
  if (buttonsConnected_) return;
  // Set on the first call, because the view can change superviews again and a second pass would
  // add another recogniser and report each tap twice.
  buttonsConnected_ = true;
  // shared_from_this needs a shared owner, so the card has to be created with make_shared.
  auto self = std::static_pointer_cast<ZuLocationMessageView>(shared_from_this());
  auto tap = std::make_shared<UITapGestureRecognizer>();
  tap->addTargetAction(self, &ZuLocationMessageView::onOpenDocumentPressed);
  documentTapArea_->addGestureRecognizer(tap);
  if (organisationButton_) {
    organisationButton_->addTargetActionForControlEvents(self, &ZuLocationMessageView::onOpenOrganisationPressed,
                                                         UIControlEventTouchUpInside);
  }
}

CGFloat ZuLocationMessageView::textWidth() const {
  // For a width of 320 this gives 218 beside the organisation button and 290 without it, which
  // leaves a margin of 15 on both sides.
  return width() - (showOrganisationButton_ ? kOrganisationButtonSpace : 2 * kMargin);
}

void ZuLocationMessageView::updateWithLocationMessage(std::shared_ptr<ZuLocationMessage> locationMessage) {
  locationMessage_ = std::move(locationMessage);
  title_->setText(locationMessage_ ? locationMessage_->locationMessageName() : "");
  const std::string text = locationMessage_ ? locationMessage_->locationMessageDescription() : "";
  // Measured on a separate label without a line limit, so the limit set below does not cut the
  // result.
  const auto measured = static_cast<CGFloat>(getLabelHeightWithText(text));
  const bool withDocument = documentCodeAvailable();
  description_->setNumberOfLines(0);
  description_->setText(text);
  // The hint takes the room below the second line; without a document it is hidden and a third
  // line fits.
  description_->setNumberOfLines(withDocument ? 2 : 3);
  description_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
  // A text measuring 32 starts at 37, one measuring 48 at 40. With a document the frame is then 90
  // - 37 = 53 or 90 - 40 = 50 high.
  const CGFloat y = measured < kOneLineHeight ? kOneLineDescriptionY : kDescriptionY;
  // With a document the description ends where the hint below it begins.
  description_->setFrame(
      CGRect(kMargin - kTapAreaInset, y - kTapAreaInset, textWidth(), withDocument ? kMoreInformationY - y : 70));
  moreInformation_->setHidden(!withDocument);
}

bool ZuLocationMessageView::documentCodeAvailable() const {
  // True implies a message, so callers may use locationMessage_ after this check without testing
  // it for null.
  return locationMessage_ && !locationMessage_->documentCode().empty();
}

std::int32_t ZuLocationMessageView::getLabelHeightWithText(const std::string& text) const {
  UILabel scratch(CGRect(kMargin, kDescriptionY, width() - kOrganisationButtonSpace, 100));
  scratch.setNumberOfLines(0);
  scratch.setFont(cardDescriptionFont());
  scratch.setText(text);
  scratch.sizeToFit();
  // The fraction is dropped, so a height of 44.7 becomes 44 and still counts as one line.
  return static_cast<std::int32_t>(std::floor(scratch.height()));
}

void ZuLocationMessageView::onOpenDocumentPressed() {
  // The locked pointer keeps the owner alive until the call returns.
  auto delegate = delegate_.lock();
  if (!documentCodeAvailable() || !delegate) return;
  // A document can be opened for a place without an organisation; the delegate then gets an empty
  // organisation code.
  const auto& organisation = locationMessage_->organisation();
  delegate->onLocationMessageOpenDocumentDocumentVersionNumberFolderIdOrganisationCode(
      locationMessage_->documentCode(), locationMessage_->documentVersionNumber(), locationMessage_->folderId(),
      organisation ? organisation->organisationCode() : "");
}

void ZuLocationMessageView::onOpenOrganisationPressed() {
  auto delegate = delegate_.lock();
  if (!locationMessage_ || !locationMessage_->organisation() || !delegate) return;
  delegate->onLocationMessageOpenOrganisation(locationMessage_->organisation());
}
