// The document screen's drawn answers and video elements: a signature
// drawn on a canvas input is stored as PNG and sent once, whatever the disk
// does; a video element shows its player and is started and paused by the
// screen.
#include <gtest/gtest.h>

#include <string>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/media/SignatureView.h"
#include "documents/media/ZuDocumentCanvasView.h"
#include "documents/media/ZuDocumentVideoFileView.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentCanvasInputUnit.h"
#include "documents/screen/ZuDocumentScreenMedia.h"
#include "documents/screen/ZuDocumentVideoUnit.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/media/AVPlayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

// The folder document id links the parts of these tests: the form carries it, and storedSignature
// looks the answer up under it.
const char* const kSignatureForm = "{00000000-0000-0000-0001-0000000000b1}";
// The demo organisation's welcome video.
const char* const kWelcomeVideo = "{00000000-0000-0000-0013-000000000001}";

// A form of one topic with two elements, the video above the signature. Both kinds of test use it,
// so each finds its own unit by type with unitOf.
std::shared_ptr<ZuDocument> signatureForm() {
  auto video = std::make_shared<ZuDocumentElement>(
      12, 1,
      ZuDocumentElement::Properties{
          std::make_shared<ZuDocumentProperty>(
              ZuDocumentProperty::Fields{.documentPropertyCode = "ElementId", .documentPropertyValue = kWelcomeVideo}),
          std::make_shared<ZuDocumentProperty>(
              ZuDocumentProperty::Fields{.documentPropertyCode = "Name", .documentPropertyValue = "How to sign"})},
      std::nullopt, ZuDocumentTopic::Expressions{});
  // The property code "Signature" is the key for the whole trip: the answer is stored under it,
  // storedSignature reads it back by it and sentSignature looks for it in the post.
  auto signature = std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = "Signature",
          .documentPropertyName = "Signature",
          .documentPropertyType = 11,
          .documentPropertyValue = "<Class><ImageType><ImageTypeInputMode>1</ImageTypeInputMode></ImageType></Class>"})},
      std::nullopt, ZuDocumentTopic::Expressions{});
  auto page = std::make_shared<ZuDocumentTopic>("Sign", "", 0, "", ZuDocumentTopic::Elements{video, signature},
                                                ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>(kSignatureForm, "SIGN", "{folder}", "ORG", "Form", "Form", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{page}, 0, 1, 0, "", "",
                                      4, "");
}

// Gives the first unit of the wanted type on the first topic, or null if there is none. The screen
// must have at least one topic, since front() of an empty list is undefined.
template <class Unit>
std::shared_ptr<Unit> unitOf(const ZuDocumentDefaultViewer& screen) {
  for (const auto& unit : screen.topicSubviews().front()) {
    if (auto found = std::dynamic_pointer_cast<Unit>(unit)) return found;
  }
  return nullptr;
}

// Drives the form as a person would and then looks at both ends: what the store holds on disk and
// what the demo server received.
class ZuDocumentDefaultViewerCanvasTest : public ZuDemoFormScreenTest {
 protected:
  // Points the app at the demo server, so that the video download and the sent answers end there.
  void beforeStore() override {
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
  }
  // The run loop is drained before the screen is handed out, so the tests start from a form whose
  // queued work is done.
  std::shared_ptr<ZuDocumentDefaultViewer> show() {
    auto screen = showForm(signatureForm());
    env_.runUntilIdle();
    return screen;
  }
  // Draws one stroke through four points. The wait afterwards lets the work the stroke queues
  // finish before a caller reads the store. A failed ASSERT here leaves this helper alone, not the
  // test that called it; the caller's own checks have to notice the lack of an answer.
  void sign(const ZuDocumentDefaultViewer& screen) {
    auto canvas = unitOf<ZuDocumentCanvasInputUnit>(screen);
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(ZuUIDriver::drag(canvas->canvas()->signatureView(), {{20, 60}, {80, 20}, {140, 70}, {220, 30}}));
    env_.runUntilIdle();
  }
  // Reads through the answer store, not from the canvas, so it shows what was kept and not what is
  // on screen. No answer at all and an answer without data both give nullopt.
  std::optional<Bytes> storedSignature() const {
    auto answer = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
                      kSignatureForm, std::nullopt, store_)
                      ->getAnswerWithPropertyTypeCode("Signature");
    return answer ? answer->inputAnswerValueAsData() : std::nullopt;
  }
  // Looks at the last post received. No post, no list of values and no signature among them all
  // give an empty string, which fails the caller's check on the first bytes.
  std::string sentSignature() const {
    auto post = demo_.lastReceived("Post");
    if (!post || !post->hasElement("DocumentPropertyValues")) return "";
    for (const auto& entry : post->list("DocumentPropertyValues")->items()) {
      if (attributeText(*entry, "DocumentPropertyCode") == "Signature") return attributeText(*entry, "DocumentPropertyValue");
    }
    return "";
  }
};

// Follows one drawing from the stroke to the server: first the stored bytes, then the sent text,
// and last the outbox, which must be empty again.
TEST_F(ZuDocumentDefaultViewerCanvasTest, ASignatureIsStoredAsPNGAndSentOnce) {
  auto screen = show();
  sign(*screen);
  const auto stored = storedSignature();
  ASSERT_TRUE(stored);
  // Decoded at scale 1, the picture's width counts pixels. A canvas 280 points wide would have to
  // give 560 on this screen of scale 2.
  auto picture = UIImageWithPNGData(*stored, 1);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size().width, unitOf<ZuDocumentCanvasInputUnit>(*screen)->canvas()->signatureView()->width() * 2)
      << "the drawing at the canvas's size, at the screen's scale";
  screen->sender().sendInputAnswers();
  // Waits for the outbox to come to rest as well as for the post to arrive: the server has the
  // post before the client has handled the reply, and looking at the outbox in between could still
  // find the document there.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("Post") == 1 && !store_->outboxSending(); }));
  // A PNG begins with the byte 89 and then the letters P, N and G, which are 50, 4E and 47.
  EXPECT_TRUE(sentSignature().starts_with("89504E47")) << "the PNG's bytes in hexadecimal";
  EXPECT_TRUE(store_->getOutboxDocuments().empty()) << "delivered";
}

// Every change the stroke makes to stored data may fail or be the app's
// last: started again, the form holds the whole drawing or none, and what
// it holds reaches the server once.
TEST_F(ZuDocumentDefaultViewerCanvasTest, ASignatureIsKeptWholeOrNotAtAllAtAnyStoredChange) {
  // The lambdas give the shared check its parts in order: open the form, make the change, read
  // what is stored, and judge whether it is whole. A drawing counts as whole when its bytes decode
  // as a PNG.
  expectEachStoredChangeKeepsTheAnswerWholeOrNotAtAll(
      kSignatureForm, [this] { return show(); }, [this](ZuDocumentDefaultViewer& screen) { sign(screen); },
      [this] { return storedSignature(); }, [](const Bytes& png) { return UIImageWithPNGData(png, 1) != nullptr; });
}

// Starting and pausing go through the screen's media object, while the results are read from the
// player itself, so the test covers the link between the two.
TEST_F(ZuDocumentDefaultViewerCanvasTest, TheVideoElementShowsItsPlayerWhichTheScreenStartsAndPauses) {
  auto screen = show();
  auto unit = unitOf<ZuDocumentVideoUnit>(*screen);
  ASSERT_TRUE(unit);
  // The player keeps a 16 to 9 shape: 320 points wide gives 320 * 9 / 16 = 180 high.
  EXPECT_EQ(unit->height(), unit->width() * 9 / 16);
  auto video = unit->videoView();
  // The player appears after the download, so the test must wait here before it may use player()
  // below.
  ASSERT_TRUE(env_.runUntil([&] { return video->player() != nullptr; })) << "downloaded from the demo";
  EXPECT_TRUE(screen->media().hasVideoFile());
  ASSERT_TRUE(video->startButton());
  screen->media().playVideo();
  EXPECT_TRUE(video->player()->isPlaying());
  EXPECT_EQ(video->controlsView()->alpha(), 1) << "its controls show";
  screen->media().pauseVideos(true);
  EXPECT_FALSE(video->player()->isPlaying());
}

}  // namespace
