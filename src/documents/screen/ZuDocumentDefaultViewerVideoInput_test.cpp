// The document screen's video answers: recorded through the camera stand-in,
// stored, played, sent once through the outbox and uploaded to the record
// the send made, deleted after a question, and kept whole or not at all
// whatever the disk does.
#include <gtest/gtest.h>

#include <string>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/media/ZuDocumentVideoPlayerView.h"
#include "documents/media/ZuDocumentVideoRecorderController.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentScreenMedia.h"
#include "documents/screen/ZuDocumentVideoInputUnit.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/media/AVPlayer.h"
#include "platform/media/ZuMovieFile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

// Drives a form with a single video question through its whole life on the demo server: recording,
// storing, playing, sending and deleting. The helpers work the screen as a user would, by tapping
// texts and buttons, and move the test's clock for whatever takes time. What was kept is read from
// the answer store, and what was sent from the demo server, so the screen's own state is never the
// only proof. This id ties the two ends together: the form is built with it and its answer store
// is opened by it.
const char* const kClipForm = "{00000000-0000-0000-0001-0000000000c1}";

// The form has one page with one input of property type 13. Its limits are in the XML of the
// property value, which names both a duration of 30 and a length of 9, so that the first test can
// see which of the two the input takes.
std::shared_ptr<ZuDocument> clipForm() {
  auto clip = std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = "Clip",
          .documentPropertyName = "Show us",
          .documentPropertyType = 13,
          .documentPropertyValue =
              "<Class><VideoType><VideoTypeMaximumDuration>30</VideoTypeMaximumDuration>"
              "<VideoTypeMaximumLength>9</VideoTypeMaximumLength></VideoType></Class>"})},
      std::nullopt, ZuDocumentTopic::Expressions{});
  auto page = std::make_shared<ZuDocumentTopic>("Clip", "", 0, "", ZuDocumentTopic::Elements{clip},
                                                ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>(kClipForm, "CLIP", "{folder}", "ORG", "Form", "Form", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{page}, 0, 1, 0, "", "",
                                      4, "");
}

class ZuDocumentDefaultViewerVideoInputTest : public ZuDemoFormScreenTest {
 protected:
  void beforeStore() override {
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
    // These words are looked up by the tests: deleteAnswering finds the delete row by "Delete the
    // recording", so the two have to stay the same.
    bundle_.setLocalizedString("DVRecordNewVideo", "Record a new video");
    bundle_.setLocalizedString("DVDeleteVideoRecording", "Delete the recording");
  }
  std::shared_ptr<ZuDocumentDefaultViewer> show() {
    auto screen = showForm(clipForm());
    env_.runUntilIdle();
    return screen;
  }
  // Searches the first page only, the only one this form has. The result is null when there is no
  // video input, so callers assert it before use.
  static std::shared_ptr<ZuDocumentVideoInputUnit> videoInput(const ZuDocumentDefaultViewer& screen) {
    for (const auto& unit : screen.topicSubviews().front()) {
      if (auto input = std::dynamic_pointer_cast<ZuDocumentVideoInputUnit>(unit)) return input;
    }
    return nullptr;
  }
  // Records that long on the recorder the tap opened and saves.
  void recordAndSave(std::chrono::seconds length) {
    // Needs the recorder on top of the navigation stack, so startRecording has to come first. A
    // failed assertion here ends this helper only, and the calling test goes on.
    auto recorder = std::dynamic_pointer_cast<ZuDocumentVideoRecorderController>(navigation_->topViewController());
    ASSERT_TRUE(recorder);
    ASSERT_TRUE(ZuUIDriver::tap(recorder->recordButton()));
    // The same button starts and stops the recording. The clock moved between the two taps is the
    // length of the movie, so 12 seconds here give a stored movie of 12 seconds.
    env_.fastForwardBy(length);
    ASSERT_TRUE(ZuUIDriver::tap(recorder->recordButton()));
    ASSERT_TRUE(ZuUIDriver::tap(recorder->saveButton()));
    // Gives the work that follows the save a second of test time before the caller looks at the
    // store or the navigation stack.
    env_.fastForwardBy(std::chrono::seconds(1));
  }
  // Scrolls the page to the player's delete row, taps it and answers the
  // question with `button`.
  void deleteAnswering(const ZuDocumentDefaultViewer& screen, const char* button) {
    auto input = videoInput(screen);
    ASSERT_TRUE(input);
    // Climbs from the input to the nearest scroll view around it. The loop also stops at the top
    // of the tree, where `page` is null and the assertion below catches it.
    auto page = input->superview();
    while (page && !std::dynamic_pointer_cast<UIScrollView>(page)) page = page->superview();
    ASSERT_TRUE(page);
    // The loop above has already tested the type, so the static cast is valid. The scrolling comes
    // before the tap because the delete row lies under the video.
    ASSERT_TRUE(ZuUIDriver::scroll(std::static_pointer_cast<UIScrollView>(page), {0, 200}));
    ASSERT_TRUE(ZuUIDriver::tapText("Delete the recording"));
    ASSERT_TRUE(ZuUIDriver::presentedAlert());
    EXPECT_EQ(ZuUIDriver::presentedAlert()->message(), ZuDocumentVideoInputUnit::kDeleteConfirmation);
    ASSERT_TRUE(ZuUIDriver::tapAlertButton(button));
    env_.fastForwardBy(std::chrono::seconds(1));
  }
  // Only opens the recorder; the recording itself begins in recordAndSave. The tapped text is
  // shown while there is no video, so this can't be used on an input that already holds one.
  void startRecording() {
    ASSERT_TRUE(ZuUIDriver::tapText("Nog geen video opgenomen.\rDruk hier om een video te maken."));
    env_.runUntilIdle();
  }
  // Every upload the demo took is a whole movie of the clip, one per post.
  void expectOneWholeUploadPerPost() {
    // Compares totals over everything the demo server received in the test, so it also holds after
    // many runs of the same form. A movie counts as whole when a duration can be read from its
    // data.
    const auto uploads = demo_.uploads();
    EXPECT_EQ(uploads.size(), demo_.receivedCount("Post"));
    for (const auto& upload : uploads) {
      EXPECT_EQ(upload.binaryCode, "Clip");
      EXPECT_TRUE(ZuMovieFile::durationOfData(upload.data).has_value()) << "whole";
    }
  }
  std::optional<Bytes> storedClip() const {
    // Opens the store by the form's id instead of asking the screen, so it shows what was really
    // kept. The result is empty both when there is no answer and when the answer has no data.
    auto answer = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
                      kClipForm, std::nullopt, store_)
                      ->getAnswerWithPropertyTypeCode("Clip");
    return answer ? answer->inputAnswerValueAsData() : std::nullopt;
  }
};

TEST_F(ZuDocumentDefaultViewerVideoInputTest, ARecordingIsStoredPlaysAndIsSentOnce) {
  auto screen = show();
  auto input = videoInput(*screen);
  ASSERT_TRUE(input);
  EXPECT_EQ(input->maximumDuration(), 30);
  EXPECT_EQ(input->maximumLength(), -1) << "a duration leaves the length unread";
  // Without a video the height is 1.25 times the width, so a width of 320 would give 400. The
  // player's rows add kRowsHeight once there is a recording, and the tests use that difference to
  // tell the two states apart.
  EXPECT_EQ(input->height(), input->width() * 1.25) << "no video, no rows";
  startRecording();
  recordAndSave(std::chrono::seconds(12));
  EXPECT_FALSE(std::dynamic_pointer_cast<ZuDocumentVideoRecorderController>(navigation_->topViewController()));
  // Kept as a copy, to compare byte for byte with the upload further on.
  const auto stored = storedClip();
  ASSERT_TRUE(stored);
  EXPECT_DOUBLE_EQ(ZuMovieFile::durationOfData(*stored)->seconds(), 12);
  EXPECT_EQ(input->height(), input->width() * 1.25 + ZuDocumentVideoPlayerView::kRowsHeight);

  ASSERT_TRUE(ZuUIDriver::tap(input->player()->playVideoButton()));
  env_.fastForwardBy(std::chrono::seconds(2));
  EXPECT_TRUE(input->player()->player()->isPlaying());
  screen->media().pauseVideos(false);
  EXPECT_FALSE(input->player()->player()->isPlaying()) << "the screen pauses it";

  screen->sender().sendInputAnswers();
  // Both conditions are needed. The recording is uploaded after the post, so waiting for the post
  // alone could end before the upload has arrived.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("Post") == 1 && !store_->outboxSending(); }));
  EXPECT_EQ(demo_.receivedCount("Post"), 1u) << "sent once, through the outbox";
  const auto uploads = demo_.uploads();
  ASSERT_EQ(uploads.size(), 1u) << "the recording follows the post";
  EXPECT_EQ(uploads.front().binaryCode, "Clip");
  EXPECT_EQ(uploads.front().data, *stored);
  EXPECT_EQ(uploads.front().folderDocumentObjectId, "post-1") << "to the record the post made";
  EXPECT_TRUE(store_->getOutboxDocuments().empty());
}

TEST_F(ZuDocumentDefaultViewerVideoInputTest, ADeletionAsksFirstAndLeavesNothingToUpload) {
  auto screen = show();
  auto input = videoInput(*screen);
  ASSERT_TRUE(input);
  startRecording();
  recordAndSave(std::chrono::seconds(4));
  ASSERT_TRUE(storedClip());

  // "Annuleren" cancels: the stored clip and the player's rows must both still be there. The same
  // question is then answered with "Verwijderen", which deletes.
  deleteAnswering(*screen, "Annuleren");
  EXPECT_TRUE(storedClip()) << "kept when the question is cancelled";
  EXPECT_EQ(input->height(), input->width() * 1.25 + ZuDocumentVideoPlayerView::kRowsHeight);

  deleteAnswering(*screen, "Verwijderen");
  EXPECT_FALSE(storedClip());
  EXPECT_EQ(input->height(), input->width() * 1.25) << "no video, no rows";
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Nog geen video opgenomen.\rDruk hier om een video te maken.", input));

  screen->sender().sendInputAnswers();
  // The form is still posted without its video. Waiting until the outbox has stopped sending gives
  // an unwanted upload the time to appear, so the empty list below means something.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("Post") == 1 && !store_->outboxSending(); }));
  EXPECT_TRUE(demo_.uploads().empty()) << "a deleted recording is not uploaded";
}

TEST_F(ZuDocumentDefaultViewerVideoInputTest, WithoutCameraAccessTheSettingsAreOfferedInstead) {
  // Set before the tap, because the tap is what leads either to the recorder or to the alert.
  ZuDeviceMedia::shared()->setCameraAuthorizationStatus(ZuDeviceMedia::AuthorizationStatus::Denied);
  auto screen = show();
  ASSERT_TRUE(ZuUIDriver::tapText("Nog geen video opgenomen.\rDruk hier om een video te maken."));
  ASSERT_TRUE(ZuUIDriver::presentedAlert());
  EXPECT_EQ(ZuUIDriver::presentedAlert()->message(), ZuDocumentVideoInputUnit::kNoCameraAccess);
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Instellingen"));
  env_.fastForwardBy(std::chrono::seconds(1));
  // Choosing the settings must not open the recorder after all, also not after the second that was
  // given to it.
  EXPECT_FALSE(std::dynamic_pointer_cast<ZuDocumentVideoRecorderController>(navigation_->topViewController()));
}

// Every change that storing a recording makes may fail or be the app's
// last: started again, the form holds the whole recording or none, and
// what it holds reaches the server once.
TEST_F(ZuDocumentDefaultViewerVideoInputTest, ARecordingIsKeptWholeOrNotAtAllAtAnyStoredChange) {
  // The functions passed are, in order: open the form, make the change under test, read what was
  // kept, and decide whether that is whole. Nothing has to be prepared, since a recording starts
  // from an empty form.
  expectEachStoredChangeKeepsTheAnswerWholeOrNotAtAll(
      kClipForm, [this] { return show(); },
      [this](ZuDocumentDefaultViewer&) {
        startRecording();
        recordAndSave(std::chrono::seconds(3));
      },
      [this] { return storedClip(); },
      [](const Bytes& movie) { return ZuMovieFile::durationOfData(movie).has_value(); });
  expectOneWholeUploadPerPost();
}

// A deletion that fails or is the app's last leaves the recording whole,
// and then sent and uploaded once, or gone.
TEST_F(ZuDocumentDefaultViewerVideoInputTest, ADeletionKeepsTheRecordingWholeOrRemovesItAtAnyStoredChange) {
  // Here the change under test is the deletion, so the last function makes the recording
  // beforehand. Without it there would be no delete row for deleteAnswering to tap.
  expectEachStoredChangeKeepsTheAnswerWholeOrNotAtAll(
      kClipForm, [this] { return show(); }, [this](ZuDocumentDefaultViewer& screen) { deleteAnswering(screen, "Verwijderen"); },
      [this] { return storedClip(); },
      [](const Bytes& movie) { return ZuMovieFile::durationOfData(movie).has_value(); },
      [this](ZuDocumentDefaultViewer&) {
        startRecording();
        recordAndSave(std::chrono::seconds(3));
      });
  expectOneWholeUploadPerPost();
}

}  // namespace
