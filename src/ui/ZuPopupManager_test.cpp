// The popup queue and its in-app popups, driven as a person would on the
// virtual clock.

#include "ui/ZuPopupManager.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

// Records the button calls in order as words with a trailing space, so that a test checks both
// which button was reported and how often by comparing one string: a single press of OK gives "ok
// ".
struct Log : ZuPopupDelegate {
  std::string log;
  void okButtonPressed() override { log += "ok "; }
  void cancelButtonPressed() override { log += "cancel "; }
};

// A square of one colour, so that the images show in pictures.
UIImage filled(std::size_t width, std::size_t height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // Four bytes a pixel, filled with 0xff; the loop writes the first three, so the fourth, alpha,
  // stays opaque.
  Bytes pixels(width * height * 4, 0xff);
  for (std::size_t i = 0; i < width * height; ++i) {
    pixels[i * 4] = red;
    pixels[i * 4 + 1] = green;
    pixels[i * 4 + 2] = blue;
  }
  return UIImage(width, height, std::move(pixels));
}

// Gives each test a 320 by 480 screen at scale 2, a visible key window and an empty queue. The
// images are registered before any popup is made. The popups the helpers build share log_, so a
// test that presses several buttons reads them in one string or clears it in between.
class ZuPopupManagerTest : public ::testing::Test {
 protected:
  ZuPopupManagerTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    UIAssetCatalog::setMainCatalog(catalog_);
    catalog_->setImageNamed("GradientPopup", filled(4, 4, 0xf4, 0xf4, 0xf6));
    catalog_->setImageNamed("IconLogWarning", filled(4, 4, 0xf5, 0xa6, 0x23));
    catalog_->setImageNamed("InnovationBackground_PopupTop", filled(4, 4, 0x33, 0x33, 0x36));
    catalog_->setImageNamed("InnovationBackground_PopupMiddle", filled(4, 4, 0x33, 0x33, 0x36));
    catalog_->setImageNamed("InnovationBackground_PopupBottom", filled(4, 4, 0x33, 0x33, 0x36));
    window_->makeKeyAndVisible();
  }

  std::shared_ptr<ZuPopup> narrowcast(const std::string& name, std::int32_t level = 1) {
    return std::make_shared<ZuPopup>(ZuPopup::Narrowcast{level, name, "Use the east gate today"}, log_);
  }
  std::shared_ptr<ZuPopup> general(const std::string& id, std::int32_t type = ZuPopup::kTypePlain) {
    return std::make_shared<ZuPopup>(CGRect{0, 40, 320, 0}, id, type, "Title " + id, "Later", "Open", log_);
  }
  // True only for a direct child of the window; a popup that was merely queued has no such
  // superview.
  bool onScreen(const std::shared_ptr<ZuPopup>& popup) const { return popup->superview() == window_; }
  // Lists the store from oldest to newest. A popup without an id appears as "narrowcast" if it is
  // of that type and as "?" otherwise, so the tests can compare order and content at once.
  std::string queued() const {
    std::string out;
    for (const auto& popup : queue_->queuedPopups()) {
      out += popup->popupId().value_or(popup->type() == ZuPopup::kTypeNarrowcast ? "narrowcast" : "?") + " ";
    }
    return out;
  }

  // Declared first, so it is built before the window and the queue and destroyed after them.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
  std::shared_ptr<ZuPopupManager> queue_ = std::make_shared<ZuPopupManager>();
};

// Runs the same two popups through three ways of closing the first. The rows share one window and
// queue, so each must leave both empty for the next to start clean; the checks at the end of the
// loop prove that it did.
TEST_F(ZuPopupManagerTest, SecondNarrowcastIsDroppedWhenTheFirstCloses) {
  struct Row {
    const char* name;
    std::function<void()> close;
    const char* log;
  };
  const Row rows[] = {
      {"by the close button", [] { ASSERT_TRUE(ZuUIDriver::tapText("Close")); }, "cancel "},
      {"by the message button", [] { ASSERT_TRUE(ZuUIDriver::tapText("ToMessage")); }, "ok "},
      {"after 4.0 s",
       [this] {
         // Stops just short of the limit, at 3.9 s, to show that the popup is still up, then moves
         // the last 0.1 s to reach 4.0 s.
         env_.fastForwardBy(ZuClock::seconds(3.9));
         EXPECT_TRUE(queue_->currentPopup()->showing());
         env_.fastForwardBy(ZuClock::seconds(0.1));
       },
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    log_->log.clear();
    auto first = narrowcast("Road works");
    auto second = narrowcast("Second");
    queue_->addPopupItem(first);
    queue_->addPopupItem(second);
    EXPECT_TRUE(onScreen(first));
    EXPECT_TRUE(first->showing());
    EXPECT_FALSE(onScreen(second));
    EXPECT_EQ(queued(), "narrowcast narrowcast ");  // never refused as duplicates
    EXPECT_TRUE(ZuUIDriver::findViewWithText("Road works"));
    row.close();
    EXPECT_EQ(log_->log, row.log);
    EXPECT_FALSE(onScreen(first));
    EXPECT_FALSE(onScreen(second));
    EXPECT_EQ(queued(), "");
    EXPECT_FALSE(queue_->currentPopup());
    // Lets time pass, so that a late timer could not bring up the dropped popup unnoticed.
    env_.fastForwardBy(ZuClock::seconds(10));
    EXPECT_FALSE(second->showing());
    queue_->checkForPopups();  // nothing left to show
    EXPECT_EQ(window_->subviews().size(), 0U);
  }
}

// Guards against a timer that outlives its popup. The first popup is closed at 1 s but would have
// timed out at 4.0 s; the next one is added at 2 s. At 4.5 s it must still be up, and at 2 + 4 =
// 6.0 s it must be gone.
TEST_F(ZuPopupManagerTest, AClosedNarrowcastDoesNotHideTheNextOneAtItsOwnTime) {
  auto first = narrowcast("First");
  queue_->addPopupItem(first);
  env_.fastForwardBy(ZuClock::seconds(1));
  ASSERT_TRUE(ZuUIDriver::tapText("Close"));
  env_.fastForwardBy(ZuClock::seconds(1));
  auto next = narrowcast("Next");
  queue_->addPopupItem(next);
  env_.fastForwardBy(ZuClock::seconds(2.5));  // past the first popup's 4.0 s
  EXPECT_TRUE(onScreen(next));
  EXPECT_TRUE(next->showing());
  env_.fastForwardBy(ZuClock::seconds(1.5));  // the next popup's own 4.0 s
  EXPECT_FALSE(onScreen(next));
}

TEST_F(ZuPopupManagerTest, GeneralPopupsWithTheSameIdAreRefused) {
  auto first = general("welcome");
  queue_->addPopupItem(first);
  queue_->addPopupItem(general("welcome"));
  queue_->addPopupItem(general("survey"));
  EXPECT_EQ(queued(), "welcome survey ");
  EXPECT_TRUE(onScreen(first));
  // The clock has not moved since the popup was added, so a general popup is opaque at once,
  // without fading in.
  EXPECT_EQ(first->alpha(), 1);

  ASSERT_TRUE(ZuUIDriver::tapText("Open"));  // the next one shows, the closed one leaves the queue
  EXPECT_EQ(log_->log, "ok ");
  EXPECT_EQ(queued(), "survey ");
  EXPECT_EQ(queue_->currentPopup()->popupId(), "survey");
  // The closed popup has already left the queue, but its view is checked only after the fade has
  // had time to end.
  env_.fastForwardBy(ZuClock::seconds(ZuPopup::kFadeDuration));
  EXPECT_FALSE(onScreen(first));
  // Duplicates are looked for only in the store, so an id can be used again once its popup was
  // dropped. "survey" is still showing, so this one waits behind it.
  queue_->addPopupItem(general("welcome"));  // its namesake has gone
  EXPECT_EQ(queued(), "survey welcome ");
}

TEST_F(ZuPopupManagerTest, AlertWaitsForItsDateAndClearingKeepsSurveysAndAlerts) {
  auto alert = general("alert", ZuPopup::kTypeAlert);
  alert->setAlertDate(env_.wallNow() + std::chrono::hours(1));
  auto plain = general("plain");
  auto survey = general("survey");
  survey->setSurvey(true);
  queue_->addPopupItem(alert);
  // With only an alert that is not yet due, the choice finds nothing and leaves no current popup,
  // so the next popup added is shown at once.
  EXPECT_FALSE(onScreen(alert));
  EXPECT_FALSE(queue_->currentPopup());
  queue_->addPopupItem(plain);
  queue_->addPopupItem(survey);
  EXPECT_TRUE(onScreen(plain));  // the alert is skipped and stays queued
  EXPECT_EQ(queued(), "alert plain survey ");

  // One second past the hour, because an alert is due only when the time is later than its date,
  // not equal to it.
  env_.fastForwardBy(std::chrono::hours(1) + std::chrono::seconds(1));
  ASSERT_TRUE(ZuUIDriver::tapText("Later"));  // now the alert is due
  // The alert is at the front of the store, so it wins over the survey now that it is due; the
  // closed plain popup is dropped in the same choice.
  EXPECT_EQ(queue_->currentPopup(), alert);
  EXPECT_EQ(queued(), "alert survey ");

  // Waits behind the alert. clearStore then drops this one alone: the alert is kept for its type
  // and the survey for its flag.
  queue_->addPopupItem(general("other"));
  queue_->clearStore();
  EXPECT_EQ(queued(), "alert survey ");
  EXPECT_FALSE(queue_->currentPopup());
  queue_->clearAlerts();
  EXPECT_EQ(queued(), "survey ");
}

// Finding and tapping the buttons by their translated texts shows that the popup takes them from
// the bundle under the keys "Close" and "ToMessage".
TEST_F(ZuPopupManagerTest, NarrowcastButtonsTakeTheLocalisedTexts) {
  bundle_.setLocalizedString("Close", "Sluiten");
  bundle_.setLocalizedString("ToMessage", "Naar bericht");
  queue_->addPopupItem(narrowcast("Werk aan de weg"));
  ASSERT_TRUE(ZuUIDriver::tapText("Naar bericht"));
  EXPECT_EQ(log_->log, "ok ");
  EXPECT_EQ(queue_->currentPopup(), nullptr);
  queue_->addPopupItem(narrowcast("Opnieuw"));
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Sluiten"));
}

// Level 1 shows an icon and level 3 does not, yet the frames are the same for both, so the text
// does not shift when the icon is missing. The box is centred: (320 - 270) / 2 = 25 and (480 -
// 154) / 2 = 163.
TEST_F(ZuPopupManagerTest, NarrowcastPopupLayout) {
  struct Row {
    std::int32_t level;
    bool icon;
  };
  for (const Row& row : {Row{1, true}, Row{3, false}}) {
    SCOPED_TRACE(row.level);
    auto popup = narrowcast("A name far too long for one line of the popup", row.level);
    EXPECT_EQ(popup->frame(), (CGRect{0, 0, 320, 480}));
    // The box is the popup's last subview, and icon, name and text are its subviews 1 to 3. Adding
    // a view before them in the popup breaks these casts.
    auto box = popup->subviews().back();
    EXPECT_EQ(box->frame(), (CGRect{25, 163, 270, 154}));
    auto icon = std::static_pointer_cast<UIImageView>(box->subviews()[1]);
    EXPECT_EQ(icon->frame(), (CGRect{15, 39.5, 30, 30}));
    EXPECT_EQ(icon->image() != nullptr, row.icon);
    auto name = std::static_pointer_cast<UILabel>(box->subviews()[2]);
    auto text = std::static_pointer_cast<UILabel>(box->subviews()[3]);
    EXPECT_EQ(name->numberOfLines(), 1U);
    EXPECT_EQ(text->numberOfLines(), 2U);
    EXPECT_EQ(text->frame(), (CGRect{60, 40, 185, 50}));
  }
}

// The form is 59 points plus its content, which counts up to 200, and the buttons begin 8 points
// below its bottom edge. Being outside the popup's bounds, they can be pressed only if touches
// there still reach them, which the last tap checks.
TEST_F(ZuPopupManagerTest, GeneralFormGrowsWithItsRowsAndItsButtonsHangBelow) {
  auto popup = general("news");
  popup->addTextMessage("The canteen is closed on Friday.");
  const std::int32_t first = popup->contentSize();
  EXPECT_EQ(first, 18 + 20);  // one 15-point line of 18 points, and 20 between rows
  popup->addTextMessage("Parking moves to the north side from Monday, please use the north gate.");
  EXPECT_EQ(popup->itemCount(), 2);
  EXPECT_EQ(popup->frame().height(), 59 + popup->contentSize());
  EXPECT_EQ(popup->okButton()->frame(), (CGRect{168, popup->frame().height() + 8, 120, 43}));
  // Makes ten rows; at the 38 points the first one took, they need 380, well over the limit.
  for (int i = 0; i < 8; ++i) popup->addTextMessage("Row " + std::to_string(i));
  EXPECT_EQ(popup->frame().height(), 59 + 200);  // the content scrolls beyond 200 points

  queue_->addPopupItem(popup);
  // Finds a row by the index it was made with. The static cast is sound because the search accepts
  // only views that are a ZuPopupItem.
  auto rowAt = [&](std::int32_t index) {
    return std::static_pointer_cast<ZuPopupItem>(ZuUIDriver::findView(
        [&](const UIView& v) {
          auto item = dynamic_cast<const ZuPopupItem*>(&v);
          return item && item->itemCount() == index;
        },
        popup));
  };
  auto row = rowAt(1);
  ASSERT_TRUE(ZuUIDriver::tap(row));
  EXPECT_EQ(popup->selectedItemView(), row);
  EXPECT_TRUE(row->isSelected());
  // Selecting another row must clear the earlier one, as the popup keeps a single selected row.
  ASSERT_TRUE(ZuUIDriver::tap(rowAt(0)));
  EXPECT_FALSE(row->isSelected());
  ASSERT_TRUE(ZuUIDriver::tap(popup->cancelButton()));  // below the popup's bounds
  EXPECT_EQ(log_->log, "cancel ");
}

TEST_F(ZuPopupManagerTest, PicturesOfThePopups) {
  window_->setBackgroundColor(KemColor::defaultBackgroundColor());
  queue_->addPopupItem(narrowcast("Road works"));
  // Lets the fade finish, so that the picture shows the popup at full strength.
  env_.fastForwardBy(ZuClock::seconds(ZuPopup::kFadeDuration));
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/popup-narrowcast.png"));
  // The name's 20-point label is a little lower than its 18-point font's
  // line, as the popup was drawn; its one line shows whole.
  EXPECT_EQ(ZuLayoutCheck::cutTexts(*window_), "");
  // While the narrowcast is showing, the general popup would only be queued and the second picture
  // would miss it.
  ASSERT_TRUE(ZuUIDriver::tapText("Close"));

  auto popup = general("news");
  popup->addTextMessage("The canteen is closed on Friday.");
  popup->addTextMessage("Parking moves to the north side from Monday.");
  queue_->addPopupItem(popup);
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/popup-general.png"));
  EXPECT_EQ(ZuLayoutCheck::cutTexts(*window_), "");
}

}  // namespace
