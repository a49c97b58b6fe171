// The document screen's pictures as a person takes them
// (ZuDocumentInputPickers): the image input's sheet, the system picker over
// the screen's host, the picture stored as the answer and sent through the
// outbox to the demo organisation.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentImageInputUnit.h"
#include "documents/screen/ZuDocumentInputPickers.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImagePickerController.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuViewController.h"

namespace {

// The form is filed under this id and storedPhoto() reads the answer store of the same id, so both
// must keep using this constant or the checks would look at another document's answers.
const char* const kDamage = "{00000000-0000-0000-0001-0000000000a1}";

// Builds a form of one page with one element, whose single property has type 11, the image kind of
// ZuDocumentInputUnit. Its code, "Photo", is also the key storedPhoto() and the direct picker
// calls use, so a change of the code must be made in all of them.
std::shared_ptr<ZuDocument> photoForm() {
  auto photo = std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = "Photo", .documentPropertyName = "Photo", .documentPropertyType = 11})},
      std::nullopt, ZuDocumentTopic::Expressions{});
  auto page = std::make_shared<ZuDocumentTopic>("Damage", "", 0, "", ZuDocumentTopic::Elements{photo},
                                                ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>(kDamage, "DAMAGE", "{folder}", "ORG", "Form", "Form", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{page}, 0, 1, 0, "", "", 4,
                                      "");
}

// A form's host that writes down when it leaves the screen and comes back.
class ZuWatchedHost : public ZuViewController {
 public:
  // The base class runs first, so the host behaves as a plain one and the log only adds to it.
  void viewWillDisappear(bool animated) override {
    ZuViewController::viewWillDisappear(animated);
    log += "willDisappear ";
  }
  void viewWillAppear(bool animated) override {
    ZuViewController::viewWillAppear(animated);
    log += "willAppear ";
  }
  // Calls are appended in the order they come, each followed by a space. A test clears it once the
  // form is up, so that only later calls count.
  std::string log;
};

class ZuDocumentInputPickersTest : public ZuDemoFormScreenTest {
 protected:
  ZuDocumentInputPickersTest() {
    for (const char* name : {"IconDefaultImageSquare", "IconFABShadow", "IconFABBackground", "ic_edit_white"}) {
      catalog_->setImageNamed(name, UIImage(8, 8, Bytes(8 * 8 * 4, 0x80), 2));
    }
  }

  std::shared_ptr<ZuDocumentDefaultViewer> show() { return showForm(photoForm()); }
  // Finds the first image input among the first page's rows. The screen must have at least one
  // page, since front() of an empty list is undefined, and a page without an image input gives
  // null.
  static std::shared_ptr<ZuDocumentImageInputUnit> imageInput(const ZuDocumentDefaultViewer& screen) {
    for (const auto& unit : screen.topicSubviews().front()) {
      if (auto input = std::dynamic_pointer_cast<ZuDocumentImageInputUnit>(unit)) return input;
    }
    return nullptr;
  }
  // Chooses the sheet's entry, then the picker's photo of that title.
  void pick(ZuDocumentDefaultViewer& screen, const std::string& entry, const std::string& photo) {
    // A failed ASSERT in this helper leaves only the helper: the calling test runs on, and its own
    // later checks then fail as well.
    ASSERT_TRUE(ZuUIDriver::tap(imageInput(screen)->control()));
    ASSERT_TRUE(ZuUIDriver::tapAlertButton(entry));
    // The presentation needs the test clock to move on before the host is asked what it presents.
    // The same wait after the choice covers the picker's closing and the storing of the picture.
    env_.fastForwardBy(std::chrono::seconds(1));
    ASSERT_TRUE(std::dynamic_pointer_cast<UIImagePickerController>(host_->presentedViewController()));
    ASSERT_TRUE(ZuUIDriver::tapText(photo));
    env_.fastForwardBy(std::chrono::seconds(1));
  }
  // The layout rules, less the floating button's shadow, disc and icon,
  // which lie on one another by design.
  std::string layoutProblems() const {
    std::istringstream lines(ZuLayoutCheck::problems(*window_));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
      // A line is dropped only when it names an IconFAB image and also reports an overlap. An
      // overlap of two other views is kept, and so is any other kind of problem with an IconFAB
      // image.
      if (line.find("image=IconFAB") == std::string::npos || line.find(" overlaps ") == std::string::npos) {
        kept += line + "\n";
      }
    }
    return kept;
  }
  // Reads through the answer store, not the screen, so it tells what was filed and not what is
  // shown. It gives nothing both when there is no answer and when the answer holds no data.
  std::optional<Bytes> storedPhoto() const {
    auto answer = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
                      kDamage, std::nullopt, store_)
                      ->getAnswerWithPropertyTypeCode("Photo");
    return answer ? answer->inputAnswerValueAsData() : std::nullopt;
  }
};

TEST_F(ZuDocumentInputPickersTest, APickedPhotoIsShownStoredAndSentThroughTheOutbox) {
  auto screen = show();
  pick(*screen, "DVImagePickerSelectImage", "Sample photo");
  EXPECT_FALSE(host_->presentedViewController()) << "dismissed";
  // The sample photo is 320 pixels wide; the same width is expected again from the decoded stored
  // bytes, so the picture was not scaled on its way into the answer.
  EXPECT_EQ(imageInput(*screen)->pictureView()->image()->pixelWidth(), 320u);
  const auto stored = storedPhoto();
  ASSERT_TRUE(stored);
  auto decoded = UIImageWithJPEGData(*stored);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 320u);
  // The stored JPEG may take at most 1024 * 1024 = 1,048,576 bytes.
  EXPECT_LE(stored->size(), 1024u * 1024u);
  EXPECT_EQ(layoutProblems(), "");

  screen->sender().sendInputAnswers();
  // Both conditions are needed: the server can have the post while the outbox is still busy with
  // it, and the check below that the outbox is empty would then come too early.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("Post") == 1 && !store_->outboxSending(); }));
  auto post = demo_.lastReceived("Post");
  ASSERT_TRUE(post && post->hasElement("DocumentPropertyValues"));
  auto entry = post->list("DocumentPropertyValues")->items().front();
  EXPECT_EQ(entry->attribute("DocumentPropertyCode")->optionalValue(), std::optional<std::string_view>("Photo"));
  // The bytes travel as hexadecimal text, and a JPEG starts with FF D8 FF. A missing value becomes
  // an empty text, which fails the check instead of reading an empty optional.
  EXPECT_TRUE(
      std::string(entry->attribute("DocumentPropertyValue")->optionalValue().value_or("")).starts_with("FFD8FF"));
  EXPECT_TRUE(store_->getOutboxDocuments().empty()) << "delivered";
}

TEST_F(ZuDocumentInputPickersTest, ThePickerShowsOverTheFormWhichStaysOnScreenBehindIt) {
  auto host = std::make_shared<ZuWatchedHost>();
  auto screen = showForm(photoForm(), ZuDocumentViewerStyle::defaultStyle(), host);
  // Drops what showing the form itself has logged, so the checks below see the picker's effect
  // alone.
  host->log.clear();
  ASSERT_TRUE(ZuUIDriver::tap(imageInput(*screen)->control()));
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("DVImagePickerSelectImage"));
  env_.fastForwardBy(std::chrono::seconds(1));
  ASSERT_TRUE(std::dynamic_pointer_cast<UIImagePickerController>(host->presentedViewController()));
  EXPECT_EQ(host->log, "") << "the form does not leave the screen for the picker";
  EXPECT_TRUE(screen->window());
  ASSERT_TRUE(ZuUIDriver::tapText("Sample photo"));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_FALSE(host->presentedViewController());
  EXPECT_EQ(host->log, "") << "nor comes back to it";
  EXPECT_TRUE(storedPhoto());
}

TEST_F(ZuDocumentInputPickersTest, TheCameraIsOfferedOnlyOnADeviceWithOne) {
  // The test keeps its own pointer to the shared media, so it can give the device a camera later
  // while the same screen stays open.
  auto media = std::make_shared<ZuDeviceMedia>();
  media->setHasCamera(false);
  ZuDeviceMedia::setShared(media);
  auto screen = show();
  ASSERT_TRUE(ZuUIDriver::tap(imageInput(*screen)->control()));
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("DVImagePickerCreateImage"));
  env_.fastForwardBy(std::chrono::seconds(1));
  auto alert = ZuUIDriver::presentedAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "Uw toestel heeft geen camera");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(std::chrono::seconds(1));
  // Nothing may be stored yet, or the last check of this test would prove nothing about the
  // camera's picture.
  EXPECT_FALSE(storedPhoto());

  media->setHasCamera(true);
  // This also shows that the refused request left no picker held: a held one would make this
  // request only let it go, and pick() would find no picker on the host.
  pick(*screen, "DVImagePickerCreateImage", UIImagePickerController::kTakePhotoTitle);
  EXPECT_TRUE(storedPhoto()) << "the camera's picture";
}

TEST_F(ZuDocumentInputPickersTest, ASecondRequestWhileAPickerIsHeldOnlyLetsItGo) {
  auto screen = show();
  auto input = imageInput(*screen);
  // Calls the pickers directly, without the input's sheet, so that two requests can follow each
  // other while the first picker is still up.
  screen->inputPickers().showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
      0, "Photo", 10, input->pictureView(), nullptr);
  env_.fastForwardBy(std::chrono::seconds(1));
  auto first = std::dynamic_pointer_cast<UIImagePickerController>(host_->presentedViewController());
  ASSERT_TRUE(first);
  screen->inputPickers().showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
      0, "Photo", 10, input->pictureView(), nullptr);
  // The first picker is still on the host and can still be used, so the pick is made on it after
  // it was let go.
  first->pickImage(ZuDeviceMedia::samplePhoto());
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_FALSE(storedPhoto()) << "the let-go picker reports to no one";
  EXPECT_FALSE(host_->presentedViewController()) << "and closes itself";
}

// Every change the pick makes to stored data may fail or be the app's last:
// started again, the form holds the whole picture or none, and what it
// holds reaches the server once.
TEST_F(ZuDocumentInputPickersTest, APickIsKeptWholeOrNotAtAllAtAnyStoredChange) {
  // The arguments are the form's id, how to open the form, the change under test, how to read the
  // answer back, and what counts as whole: here, bytes that decode as a JPEG.
  expectEachStoredChangeKeepsTheAnswerWholeOrNotAtAll(
      kDamage, [this] { return show(); },
      [this](ZuDocumentDefaultViewer& screen) { pick(screen, "DVImagePickerSelectImage", "Sample photo"); },
      [this] { return storedPhoto(); }, [](const Bytes& photo) { return UIImageWithJPEGData(photo) != nullptr; });
}

}  // namespace
