#pragma once
// ZuLocationMessageView: the card the map screen slides up from the bottom
// for the selected place: its name, its description, a hint that a tap
// opens its document, and optionally a button that opens its organisation.
//
//   auto card = std::make_shared<ZuLocationMessageView>(CGRect(0, 600, 320, 117), nullptr, false, screen);
//   card->updateWithLocationMessage(message);
//
// Keeps a weak link to its delegate. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UIButton;
class UILabel;
class ZuLocationMessage;
class ZuLocationMessageViewUpdateHandler;

class ZuLocationMessageView : public UIView {
 public:
  static constexpr CGFloat kMargin = 15;
  // The width the organisation button and its margins take from the texts.
  static constexpr CGFloat kOrganisationButtonSpace = 102;

  ZuLocationMessageView(CGRect frame, std::shared_ptr<ZuLocationMessage> locationMessage, bool showOrganisationButton,
                        std::weak_ptr<ZuLocationMessageViewUpdateHandler> delegate);

  // Shows the message; none shows empty texts.
  void updateWithLocationMessage(std::shared_ptr<ZuLocationMessage> locationMessage);
  // The shown message has a document to open.
  bool documentCodeAvailable() const;
  // The height, in whole points, that the description needs for the text.
  std::int32_t getLabelHeightWithText(const std::string& text) const;
  void onOpenDocumentPressed();
  void onOpenOrganisationPressed();
  void didMoveToSuperview() override;

  const std::shared_ptr<ZuLocationMessage>& locationMessage() const { return locationMessage_; }
  const std::shared_ptr<UILabel>& title() const { return title_; }
  const std::shared_ptr<UILabel>& description() const { return description_; }
  const std::shared_ptr<UILabel>& moreInformation() const { return moreInformation_; }
  // Holds the texts; a tap on it opens the document.
  const std::shared_ptr<UIView>& documentTapArea() const { return documentTapArea_; }
  // Empty without the organisation button.
  const std::shared_ptr<UIButton>& organisationButton() const { return organisationButton_; }

 private:
  CGFloat textWidth() const;

  std::shared_ptr<UILabel> title_;
  std::shared_ptr<UILabel> description_;
  std::shared_ptr<UILabel> moreInformation_;
  std::shared_ptr<UIView> documentTapArea_;
  std::shared_ptr<UIButton> organisationButton_;
  std::shared_ptr<ZuLocationMessage> locationMessage_;
  std::weak_ptr<ZuLocationMessageViewUpdateHandler> delegate_;
  bool showOrganisationButton_;
  bool buttonsConnected_ = false;
};
