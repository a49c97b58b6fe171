// The media of documents: the size each image is asked at, what each loader
// asks and where it keeps it, and the graph pictures drawn by the server.
#include "documents/internal/ZuDocumentMediaLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentUpdateHandler.h"
#include "documents/testing/ZuDocumentServicesTest.h"
#include "documents/testing/ZuTestForms.h"
#include "files/ZuFile.h"
#include "files/ZuFileManager.h"
#include "files/ZuFolder.h"
#include "platform/foundation/NSData.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

namespace {

using Loader = ZuDocumentMediaLoader::Loader;
using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;

// Element types passed to medium() as plain numbers. The queries expected below show what each
// leads to: 6 is asked as DocumentElementAudioId, 12 as DocumentElementVideoId and 22 as
// DocumentElementGraphId.
constexpr std::int32_t kAudioElement = 6;
constexpr std::int32_t kVideoElement = 12;
constexpr std::int32_t kGraphElement = 22;

// The id goes in as the ElementId property, which is what the queries carry, without its braces.
// An empty id leaves the property out altogether; that is how a test makes an image that has
// nothing to ask for.
std::shared_ptr<ZuDocumentElement> medium(std::int32_t type, std::string elementId) {
  std::vector<std::shared_ptr<ZuDocumentProperty>> properties;
  if (!elementId.empty()) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = "ElementId", .documentPropertyValue = elementId}));
  }
  return ZuTestForms::element(type, std::move(properties));
}

// The type code decides the size an image is asked at. The background is not an element: its id
// belongs to the topic and is asked by a query of its own, DocumentTopicBackgroundImageId.
std::shared_ptr<ZuDocumentTopic> mediaTopic(std::string typeCode, Elements elements, std::string backgroundId = "") {
  return std::make_shared<ZuDocumentTopic>("Page", std::move(typeCode), 0, std::move(backgroundId),
                                           std::move(elements), std::vector<std::shared_ptr<ZuDocumentLink>>{}, 0,
                                           std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>{});
}

// The code "Tour" and the folder "{F1}" are fixed, and the folder test looks its document up by
// both. The version starts at 4, so a test makes a newer document by setting 5.
std::shared_ptr<ZuDocument> mediaDocument(std::string id, std::vector<std::shared_ptr<ZuDocumentTopic>> topics,
                                          std::int32_t version = 4) {
  return std::make_shared<ZuDocument>(std::move(id), "Tour", "{F1}", "", "Tour", "Info", version,
                                      std::chrono::system_clock::time_point{}, std::move(topics), 2);
}

// What each query asks, without the service's address.
std::string queryOf(const std::string& url) {
  // An address without a question mark comes back whole, so a wrong one shows in the failure
  // message instead of as an empty text.
  const auto question = url.find('?');
  return question == std::string::npos ? url : url.substr(question + 1);
}

// "(none)" keeps a missing picture apart from one of zero bytes, which gives an empty text.
std::string bytesText(const std::optional<Bytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

// Records the three kinds of report without their success flag. For a list of documents it keeps
// how many were reported, so a report for an empty list leaves a 0 and differs from no report at
// all.
struct MediaHeard : ZuDocumentUpdateHandler {
  void onLoadDocumentImagesReadyWithDocument(bool, const std::shared_ptr<ZuDocument>&) override { ++imagesReady; }
  void onLoadMediaReadyWithFolderDocuments(bool, const Documents& documents) override {
    mediaReady.push_back(documents.size());
  }
  void onLoadMediaReadyWithFolderId(bool, const std::string& folderId) override { foldersReady.push_back(folderId); }
  int imagesReady = 0;
  std::vector<std::size_t> mediaReady;
  std::vector<std::string> foldersReady;
};

std::shared_ptr<ZuFile> folderEntry(std::string code, std::int32_t type) {
  ZuFile::Fields fields;
  fields.fileCode = std::move(code);
  fields.fileType = type;
  return std::make_shared<ZuFile>(std::move(fields));
}

class ZuDocumentMediaLoaderTest : public ZuDocumentServicesTest {
 protected:
  // The base set-up comes first because the lines after it use the store and the HTTP client of
  // the base class. A test that needs other replies sets its own handler, which takes the place of
  // this one.
  void SetUp() override {
    ZuDocumentServicesTest::SetUp();
    store_->registerUpdateHandler(heard_);
    // Every medium is there except the audio {A1}.
    http_.setHandler([](const NSURLRequest& request) {
      // The id stands in the query without braces, and the search is for part of the address, so
      // it matches "DocumentElementAudioId=A1" but not the audio A2 or A3 of the other tests.
      const bool missing = request.URL().find("AudioId=A1") != std::string::npos;
      return ZuFakeHttpClient::Reply::withStatus(missing ? 404 : 200, Bytes{'m'});
    });
  }

  // The queries of the Documents service asked since the last call.
  std::vector<std::string> asked() {
    // Calling this uses the queries up: seen_ is the index of the first request not yet looked at,
    // so a second call without new requests gives an empty list. Tests rely on that to prove that
    // nothing was asked again.
    std::vector<std::string> found;
    for (std::size_t i = seen_; i < http_.requests().size(); ++i) {
      const std::string& url = http_.requests()[i].URL();
      if (url.find("/~services/Documents?") != std::string::npos) found.push_back(queryOf(url));
    }
    // Set to the count of all requests, those of other services too, so that the next call starts
    // after everything skipped here.
    seen_ = http_.requests().size();
    return found;
  }

  std::shared_ptr<MediaHeard> heard_ = std::make_shared<MediaHeard>();
  std::size_t seen_ = 0;
};

TEST_F(ZuDocumentMediaLoaderTest, ImagesAreAskedAtTheSizeTheyAreShown) {
  // Full-screen sizes are the screen's points times its scale: 375 by 667 at 2.0 gives 750x1334.
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 375, 667}, 2.0));
  const auto fullScreen = mediaTopic("FullScreenTopic", {});
  const auto list = mediaTopic("ListTopic", {});
  const auto plain = mediaTopic("Text", {});
  // A width and height of 0 stand for no size given, and an empty expected text for no size
  // parameters at all. The type code "FullScreenTopic" here and "FullScreen" in later tests both
  // count as full screen.
  struct Case {
    const char* name;
    Loader loader;
    const ZuDocumentTopic* topic;
    bool appForm;
    std::int32_t listImageFormat;
    float width, height;
    std::string expected;
  } cases[] = {
      {"full screen, document loader", Loader::kDocument, fullScreen.get(), false, 1, 0, 0, "750x1334"},
      {"full screen, list loader", Loader::kList, fullScreen.get(), true, 3, 60, 40, "750x1334"},
      {"app form list, with a size too", Loader::kDocument, list.get(), true, 3, 60, 40, "44x44"},
      {"app form list, list loader: by format", Loader::kList, list.get(), true, 1, 0, 0, "200x150"},
      {"list with a size", Loader::kDocument, list.get(), false, 1, 60, 40, "120x80"},
      {"list, list loader ignores the size", Loader::kList, list.get(), false, 2, 60, 40, "200x200"},
      {"folder format 3", Loader::kDocument, list.get(), false, 3, 0, 0, "200x200"},
      {"folder format 0", Loader::kDocument, list.get(), false, 0, 0, 0, ""},
      {"plain topic", Loader::kDocument, plain.get(), true, 3, 60, 40, ""},
  };
  // The rows fix which rule wins. Full screen beats the rest; then, for the document loader, an
  // app form's list gives 44x44 and a given size is doubled by the scale, 60 by 40 becoming
  // 120x80. The list loader passes over both and goes by the format: 1 gives 200x150, 2 gives
  // 200x200. A plain topic gets no size even with everything else set.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string size;
    for (const auto& [name, value] : ZuDocumentMediaLoader::imageSizeParameters(c.loader, *c.topic, c.appForm,
                                                                                 c.listImageFormat, c.width, c.height)) {
      // Joins the values in the order they are returned, width before height, so swapped
      // parameters fail the comparison too.
      size += (size.empty() ? "" : "x") + value;
    }
    EXPECT_EQ(size, c.expected);
  }
  // The list loader cuts the screen to whole points first.
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 375.75, 667}, 2.0));
  // Cut first, 375.75 becomes 375 and then 750. The document loader multiplies before it makes a
  // whole number: 375.75 times 2 is 751.5, asked as 752.
  EXPECT_EQ(ZuDocumentMediaLoader::imageSizeParameters(Loader::kList, *fullScreen, false, 1, 0, 0).front().second, "750");
  EXPECT_EQ(ZuDocumentMediaLoader::imageSizeParameters(Loader::kDocument, *fullScreen, false, 1, 0, 0).front().second,
            "752");
}

TEST_F(ZuDocumentMediaLoaderTest, TheDocumentLoaderFetchesEachMediumOncePerVersion) {
  // One document holds the cases together: an image that arrives, an audio that is refused, an
  // image without an id, a topic background, and a list topic that takes the caller's 60 by 40.
  store_->setFolderDocument(mediaDocument(
      "{D1}", {mediaTopic("FullScreen", {medium(ZuDocumentElement::kImage, "{I1}"), medium(kAudioElement, "{A1}"),
                                         medium(ZuDocumentElement::kImage, "")},
                          "{B1}"),
               mediaTopic("List", {medium(ZuDocumentElement::kImage, "{I2}")})}));
  // A second call while the first runs joins it: one download of each
  // medium, and both callers hear the answer.
  std::vector<bool> completions;
  store_->loadImagesForDocumentWithFileNameWidthHeightOnDocumentImagesLoaded(
      "{D1}", 60, 40, [&](bool stored) { completions.push_back(stored); });
  store_->loadImagesForDocumentWithFileNameWidthHeightOnDocumentImagesLoaded(
      "{D1}", 60, 40, [&](bool stored) { completions.push_back(stored); });
  // The loop has not run between the two calls, so the second one finds the first still
  // unfinished. Running it earlier would test two separate loads instead of a joined one.
  env_.runUntilIdle();
  // The order is a topic's elements, then its background, then the next topic. This loader puts
  // the topic's image size on the audio query too, which the list loader does not.
  EXPECT_EQ(asked(), (std::vector<std::string>{"DocumentElementImageId=I1&ImageWidth=750&ImageHeight=1334",
                                               "DocumentElementAudioId=A1&ImageWidth=750&ImageHeight=1334",
                                               "DocumentTopicBackgroundImageId=B1&ImageWidth=750&ImageHeight=1334",
                                               "DocumentElementImageId=I2&ImageWidth=120&ImageHeight=80"}))
      << "one after the other; an image without an id is not asked";
  // Both hear true although the audio {A1} was refused: one missing medium does not turn the
  // answer to false when others were stored.
  EXPECT_EQ(completions, (std::vector<bool>{true, true}));
  EXPECT_EQ(heard_->imagesReady, 0) << "the callers heard it, not the listeners";
  const auto document = store_->getDocumentWithFolderDocumentId("{D1}");
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->documentCreateDate().has_value());
  // An element's image is looked up by documentElementId(), not by the "{I1}" it was asked with,
  // while a background is looked up by the id its topic was given.
  EXPECT_EQ(bytesText(store_->getImageWithDocumentElementId(document->documentTopics()[0]->documentElements()[0]->documentElementId())), "m");
  EXPECT_EQ(bytesText(store_->getImageWithDocumentElementId("{B1}")), "m");

  // Without a completion the listeners hear what was stored; only the
  // refused audio is asked again.
  store_->loadImagesForDocument(document);
  env_.runUntilIdle();
  EXPECT_EQ(asked(), (std::vector<std::string>{"DocumentElementAudioId=A1&ImageWidth=750&ImageHeight=1334"}));
  EXPECT_EQ(heard_->imagesReady, 0) << "nothing stored, nothing told";

  // A new version asks every element again, the background not.
  auto newer = store_->getDocumentWithFolderDocumentId("{D1}");
  // The stored copy is raised from version 4 to 5 and put back before loading, so that the
  // document handed to the loader and the one in the store agree.
  newer->setDocumentVersionNumber(5);
  store_->setFolderDocument(newer);
  store_->loadImagesForDocument(newer);
  store_->loadImagesForDocument(newer);
  env_.runUntilIdle();
  // The three are I1, A1 and I2. The image without an id is still skipped, and the background {B1}
  // is not asked although the version changed.
  EXPECT_EQ(asked().size(), 3u);
  EXPECT_EQ(heard_->imagesReady, 1) << "two calls that joined, one report";
}

// A video may be far larger than memory should hold: the document loader
// streams it into its plain file as the other loaders do, and keeps no copy
// of it among the images.
TEST_F(ZuDocumentMediaLoaderTest, TheDocumentLoaderStreamsAVideoToItsFile) {
  // This makes 196613 bytes, 5 more than three times the 65536 passed with the reply. A file that
  // lost its short last part, or kept just one part, would differ in the comparison below.
  const Bytes video(3 * 64 * 1024 + 5, 'v');
  // The handler refers to the local bytes, so the requests must be over before the test returns;
  // runUntilIdle sees to that.
  http_.setHandler([&](const NSURLRequest&) { return ZuFakeHttpClient::Reply::withStatus(200, video, 64 * 1024); });
  store_->setFolderDocument(mediaDocument("{D4}", {mediaTopic("Text", {medium(kVideoElement, "{V4}")})}));
  std::vector<bool> completions;
  store_->loadImagesForDocumentWithFileNameWidthHeightOnDocumentImagesLoaded(
      "{D4}", 0, 0, [&](bool stored) { completions.push_back(stored); });
  env_.runUntilIdle();
  EXPECT_EQ(asked(), std::vector<std::string>{"DocumentElementVideoId=V4"});
  EXPECT_EQ(completions, std::vector<bool>{true});
  // The file is named by the element's id without braces plus ".mp4", so "{V4}" becomes "V4.mp4".
  EXPECT_EQ(NSData::dataWithContentsOfFile(ZuFiles("DocumentVideos", 1).fullPathForFile("V4.mp4")), video);
  const auto document = store_->getDocumentWithFolderDocumentId("{D4}");
  ASSERT_TRUE(document);
  const auto& element = document->documentTopics()[0]->documentElements()[0];
  EXPECT_TRUE(element->documentElementLoaded());
  EXPECT_FALSE(store_->getImageWithDocumentElementId(element->documentElementId())) << "not held as an image";
}

TEST_F(ZuDocumentMediaLoaderTest, TheListLoaderKeepsAudioAndVideoInTheirFolders) {
  // The report is checked without running the loop, so it must come from within the call itself.
  store_->loadMediaForFolderDocuments({});
  EXPECT_EQ(heard_->mediaReady, std::vector<std::size_t>{0}) << "an empty list reports at once";

  // The document is handed straight to the loader and never put in the store by the test. That it
  // can be read back below shows that the loader stored it.
  auto document = mediaDocument("{D2}", {mediaTopic("Text", {medium(kVideoElement, "{V1}"), medium(kAudioElement, "{A2}")})});
  store_->loadMediaForFolderDocuments({document});
  env_.runUntilIdle();
  EXPECT_EQ(asked(), (std::vector<std::string>{"DocumentElementVideoId=V1", "DocumentElementAudioId=A2"}))
      << "no size for audio and video";
  EXPECT_EQ(bytesText(NSData::dataWithContentsOfFile(ZuFiles("DocumentVideos", 1).fullPathForFile("V1.mp4"))), "m")
      << "the video as a plain file";
  // Audio is kept under documentElementId(), unlike the video, whose file name comes from the id
  // it was asked with.
  EXPECT_TRUE(ZuFiles("DocumentAudio", 1).hasFile(document->documentTopics()[0]->documentElements()[1]->documentElementId()));
  EXPECT_EQ(heard_->mediaReady, (std::vector<std::size_t>{0, 1}));
  const auto stored = store_->getDocumentWithFolderDocumentId("{D2}");
  ASSERT_TRUE(stored) << "kept with its loaded marks";
  EXPECT_TRUE(stored->documentTopics()[0]->documentElements()[0]->documentElementLoaded());
}

TEST_F(ZuDocumentMediaLoaderTest, TheFolderLoaderFetchesTheMediaOfTheFoldersDocumentFiles) {
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 375, 667}, 2.0));
  // The folder loader finds a folder's documents through the file manager, so this test builds a
  // store that has one. The listener is registered there as well, and the reports checked below
  // come from this second store.
  auto files = std::make_shared<ZuFileManager>(library_, "DEMO");
  auto store = std::make_shared<ZuDocumentManager>(library_, files, "DEMO");
  store->registerUpdateHandler(heard_);
  store->loadMediaForFolderWithId("{F1}");
  EXPECT_EQ(heard_->foldersReady, std::vector<std::string>{"{F1}"}) << "a folder the file store lacks reports at once";
  EXPECT_TRUE(asked().empty());

  // The folder record as the file store keeps it.
  ZuFiles("ZuFileManagerFolders", 1)
      .archiveObjectToFile(std::make_shared<ZuFolder>("{F1}", "", 0, false, 1,
                                                      ZuFolder::Files{folderEntry("Tour", ZuFile::kDocument),
                                                                      folderEntry("{F2}", ZuFile::kSubFolder),
                                                                      folderEntry("Gone", ZuFile::kDocument)},
                                                      false, true),
                           files->getFolderKeyForFolderWithId("{F1}"));
  // Kept under its code file name "{F1}|Tour.demo", as the synchronisation keeps a folder's documents.
  store->setDocumentFolderId(
      mediaDocument("{D3}", {mediaTopic("FullScreen",
                                        {medium(ZuDocumentElement::kImage, "{I3}"), medium(kVideoElement, "{V3}"),
                                         medium(kAudioElement, "{A3}")},
                                        "{B3}"),
                             mediaTopic("List", {medium(ZuDocumentElement::kImage, "{I4}")})}),
      "{F1}");
  // Of the folder's three entries just "Tour" leads to queries: "{F2}" is a subfolder, and no
  // document was stored for "Gone". Neither keeps the folder from being reported at the end.
  store->loadMediaForFolderWithId("{F1}");
  env_.runUntilIdle();
  EXPECT_EQ(asked(), (std::vector<std::string>{"DocumentElementImageId=I3&ImageWidth=750&ImageHeight=1334",
                                               "DocumentElementVideoId=V3", "DocumentElementAudioId=A3",
                                               "DocumentElementImageId=I4&ImageWidth=200&ImageHeight=150"}))
      << "sizes for images only, the list's by its folder's format, no topic backgrounds";
  // The first report is the early one for the folder that was not there yet, the second belongs to
  // this load.
  EXPECT_EQ(heard_->foldersReady, (std::vector<std::string>{"{F1}", "{F1}"}));
  EXPECT_EQ(bytesText(NSData::dataWithContentsOfFile(ZuFiles("DocumentVideos", 1).fullPathForFile("V3.mp4"))), "m");
  const auto stored = store->getDocumentWithDocumentCodeFolderIdOrganisationCode("Tour", "{F1}", "DEMO");
  ASSERT_TRUE(stored);
  const auto& audio = stored->documentTopics()[0]->documentElements()[2];
  EXPECT_TRUE(audio->documentElementLoaded()) << "the copy under its code file name keeps the marks";
  EXPECT_TRUE(ZuFiles("DocumentAudio", 1).hasFile(audio->documentElementId()));

  store->loadMediaForFolderWithId("{F1}");
  env_.runUntilIdle();
  EXPECT_TRUE(asked().empty()) << "each medium once per version";
  // The third report comes although nothing had to be fetched: a caller waiting for the folder
  // hears of it either way.
  EXPECT_EQ(heard_->foldersReady.size(), 3u);
}

TEST_F(ZuDocumentMediaLoaderTest, AGraphIsDrawnForTheRecordsValues) {
  std::vector<std::string> pictures;
  // Asks for the same picture with a given element type. The loop runs before the lambda returns,
  // so the answer is already in the list of pictures when the caller looks.
  const auto load = [&](std::int32_t type) {
    store_
        ->loadGraphDataWithElementFolderDocumentObjectPropertyValuesGraphBackgroundColorGraphForegroundColorGraphWidthGraphHeightOnDidLoadGraphImage(
            *medium(type, "{G1}"),
            {std::make_shared<ZuFolderDocumentObjectPropertyValue>("Year", "{2024}"),
             std::make_shared<ZuFolderDocumentObjectPropertyValue>("Region", ""),
             std::make_shared<ZuFolderDocumentObjectPropertyValue>("A&B", "1=2")},
            UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1), nullptr, 300, 0,
            [&](const std::optional<Bytes>& image) { pictures.push_back(bytesText(image)); });
    env_.runUntilIdle();
  };
  // For an image element there is neither a request nor a callback, so a caller must not wait for
  // an answer here.
  load(ZuDocumentElement::kImage);
  EXPECT_TRUE(asked().empty());
  EXPECT_TRUE(pictures.empty()) << "only a graph element is drawn";

  load(kGraphElement);
  const auto graph = asked();
  ASSERT_EQ(graph.size(), 1u);
  // The braces of "{2024}" are dropped, and codes and values are escaped, "A&B" becoming A%26B and
  // "1=2" becoming 1%3D2, or they would split the query. The height of 0 adds no ImageHeight after
  // the width. The colour's own text is left open here.
  EXPECT_NE(graph[0].find("&DocumentElementGraphId=G1&Year=2024&A%26B=1%3D2&ImageWidth=300&DocumentGraphBackgroundColor="),
            std::string::npos)
      << graph[0];
  EXPECT_EQ(graph[0].find("Region"), std::string::npos) << "an empty value is left out";
  EXPECT_EQ(pictures, std::vector<std::string>{"m"});
}

}  // namespace
