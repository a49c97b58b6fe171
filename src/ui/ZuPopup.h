#pragma once
// ZuPopup: an in-app popup laid over the whole key window, shown one at a
// time by the popup queue (ZuPopupManager). Two forms:
//
// - the narrowcast popup (type 2): a server message to the device, with its
//   level icon, name and text, a "Close" and a "ToMessage" button; it hides
//   by itself 4.0 s after it starts to show;
// - the general form: a popup id (the queue refuses a second popup with the
//   same id), a type (1 alert popup, 0 plain), a stored title, two buttons
//   and text rows (ZuPopupItem) in a content area at most 200 points high.
//
//   auto popup = std::make_shared<ZuPopup>(ZuPopup::Narrowcast{0, "Road works", "Use the east gate"}, handler);
//   manager->addPopupItem(popup);            // shows when none is showing
//   ZuUIDriver::tapText("ToMessage");        // handler->okButtonPressed()
//
// The buttons hang below the general form's bounds and take touches there
// (ZuView). The delegate is held strongly. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "ui/ZuPopupDelegate.h"
#include "ui/ZuPopupItem.h"
#include "ui/ZuView.h"

class ZuPopupManager;

class ZuPopup : public ZuView {
 public:
  static constexpr std::int32_t kTypePlain = 0;
  static constexpr std::int32_t kTypeAlert = 1;
  static constexpr std::int32_t kTypeNarrowcast = 2;
  // Seconds a narrowcast popup shows before it hides by itself.
  static constexpr double kNarrowcastShowTime = 4.0;
  static constexpr double kFadeDuration = 0.5;

  // What the popup shows of a server message to the device.
  struct Narrowcast {
    std::int32_t messageLevel = 0;  // 0 information, 1 warning, 2 error
    std::string messageName;
    std::string messageText;
  };

  // The narrowcast popup, as large as the screen.
  ZuPopup(const Narrowcast& narrowcast, std::shared_ptr<ZuPopupDelegate> delegate);
  // The general form, transparent until shown.
  ZuPopup(CGRect frame, std::optional<std::string> popupId, std::int32_t type, std::string title,
          std::string cancelButtonTitle, std::string okButtonTitle, std::shared_ptr<ZuPopupDelegate> delegate);

  const std::optional<std::string>& popupId() const { return popupId_; }
  std::int32_t type() const { return type_; }
  const std::string& title() const { return title_; }
  bool showing() const { return showing_; }
  void setShowing(bool showing) { showing_ = showing; }
  bool survey() const { return survey_; }
  void setSurvey(bool survey) { survey_ = survey; }
  bool surveyDelete() const { return surveyDelete_; }
  void setSurveyDelete(bool surveyDelete) { surveyDelete_ = surveyDelete; }
  const std::string& surveyId() const { return surveyId_; }
  void setSurveyId(std::string surveyId) { surveyId_ = std::move(surveyId); }
  // An alert popup shows only when the present time is later; one without a
  // date is due at once.
  const std::optional<std::chrono::system_clock::time_point>& alertDate() const { return alertDate_; }
  void setAlertDate(std::optional<std::chrono::system_clock::time_point> date) { alertDate_ = date; }
  std::int32_t contentSize() const { return contentSize_; }
  std::int32_t itemCount() const { return itemCount_; }
  const std::shared_ptr<ZuPopupItem>& selectedItemView() const { return selectedItem_; }
  const std::shared_ptr<UIButton>& okButton() const { return buttonOk_; }
  const std::shared_ptr<UIButton>& cancelButton() const { return buttonCancel_; }

  // The queue that shows the popup; set when it is queued.
  void setManager(std::weak_ptr<ZuPopupManager> manager) { manager_ = std::move(manager); }

  // Puts the popup on the key window and fades it in (0.5 s); it counts as
  // showing from the start. A narrowcast popup hides itself 4.0 s later
  // when it still shows then.
  void showPopup();
  // Fades the popup out (0.5 s) and takes it off the window; it stops
  // counting as showing at once. A narrowcast popup also takes every queued
  // popup off the screen and drops all but survey and alert popups.
  void hidePopup();

  // Appends a text row to the general form's content.
  void addTextMessage(const std::string& text);
  // Remembers the tapped row and selects it in place of the one before.
  void selectedItem(const std::shared_ptr<ZuPopupItem>& item);

  // The buttons: tell the delegate, hide, and let the queue show the next.
  void pressedOkButton();
  void pressedCancelButton();

 private:
  static constexpr std::int32_t kContentMaxSize = 200;

  void setUI();
  void setPopupPositions();
  void connectButtons();
  void closeAfter(void (ZuPopupDelegate::*operation)());

  std::shared_ptr<ZuPopupDelegate> delegate_;
  std::shared_ptr<UIView> view_;              // content area of types 0 and 1
  std::shared_ptr<UIScrollView> scrollView_;  // content area of types above 1
  std::shared_ptr<UIImageView> popupTop_;
  std::shared_ptr<UIImageView> popupMiddle_;
  std::shared_ptr<UIImageView> popupBottom_;
  std::optional<std::string> popupId_;
  std::string title_;
  std::string cancelButtonTitle_;
  std::string okButtonTitle_;
  std::shared_ptr<UIButton> buttonOk_;
  std::shared_ptr<UIButton> buttonCancel_;
  std::int32_t type_ = kTypePlain;
  std::int32_t contentSize_ = 0;
  std::int32_t itemCount_ = 0;
  std::shared_ptr<ZuPopupItem> selectedItem_;
  bool showing_ = false;
  bool survey_ = false;
  bool surveyDelete_ = false;
  std::string surveyId_;
  std::optional<std::chrono::system_clock::time_point> alertDate_;
  std::weak_ptr<ZuPopupManager> manager_;
  bool buttonsConnected_ = false;
};
