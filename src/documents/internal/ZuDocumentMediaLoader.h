#pragma once
// ZuDocumentMediaLoader: the download of a document's media from the
// Documents service into the store's media folders, so that documents show
// them offline and fetch each one once per document version. One loader
// runs one call of the document loader (one stored document, its images
// and audio among the images, its topic backgrounds), of the folder loader
// (the documents of a folder's document files, kept under their code file
// names: images and audio each in its own folder) or of the list loader
// (given documents: the same folders, and topic backgrounds), downloading
// one medium after the other. Every loader streams a video to disk as it
// arrives, as "<element id>.mp4" in the videos folder; the rest is held
// whole until it is kept.
//
//   ZuDocumentMediaLoader::loadDocument(store, "{D1}", 60, 40, [](bool stored) { ... });
//   ZuDocumentMediaLoader::loadFolder(store, "{F1}");
//   ZuDocumentMediaLoader::loadDocuments(store, documents);
//
// Images are asked at the size they are shown (imageSizeParameters). A
// medium is kept only when the server sends it; one it refuses stays
// unloaded and is asked again by the next run. Runs on the main loop and
// reports there: the document loader to its completion, or to the listeners
// when it has none and stored something; the folder and list loaders to the
// listeners.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "documents/ZuDocumentManager.h"
#include "library/ZuDocumentServices.h"
#include "platform/foundation/ZuDownloadLimits.h"

class ZuDocumentElement;
class ZuDocumentTopic;

class ZuDocumentMediaLoader : public std::enable_shared_from_this<ZuDocumentMediaLoader> {
  // Only the loaders' own operations make a loader.
  struct Key {
    explicit Key() = default;
  };

 public:
  using OnDocumentImagesLoaded = std::function<void(bool stored)>;
  enum class Loader { kDocument, kFolder, kList };

  // The document loader for the document stored under `fileName`, else
  // for `shown` (a copy kept only under another name, as a document loaded
  // by its code is), which is then kept under `fileName` too; width and
  // height in points, 0 for none. Nothing for no file name, or while a call
  // for that name runs (its completion is then never called).
  static void loadDocument(ZuDocumentManager& store, const std::string& fileName, float width, float height,
                           OnDocumentImagesLoaded onDocumentImagesLoaded,
                           std::shared_ptr<ZuDocument> shown = nullptr);
  // The folder loader; a folder the file store does not have reports at once.
  static void loadFolder(ZuDocumentManager& store, const std::string& folderId);
  // The list loader; an empty list reports at once.
  static void loadDocuments(ZuDocumentManager& store, const ZuDocumentManager::Documents& documents);

  // The image size a topic's images are asked at, by the first rule that
  // applies: 44 x 44 in a list topic of an app form (not for the list
  // loader); twice the caller's size in a list topic (document loader
  // only); the screen's pixels in a full-screen topic (whole points for the
  // list loader); 200 x 150 in a list
  // topic of a folder with list image format 1, 200 x 200 with 2 or 3.
  // Empty when none applies.
  static ZuDocumentServices::Parameters imageSizeParameters(Loader loader, const ZuDocumentTopic& topic, bool appForm,
                                                            std::int32_t listImageFormat, float width, float height);

  ZuDocumentMediaLoader(Key, std::shared_ptr<ZuDocumentManager> store, Loader loader)
      : store_(std::move(store)), loader_(loader) {}

 private:
  // One medium to fetch and where it goes once fetched.
  struct Medium {
    std::string url;
    const ZuFiles* folder = nullptr;
    std::string fileName;
    bool plainFile = false;
    std::shared_ptr<ZuDocumentElement> element;
    std::shared_ptr<ZuDocumentTopic> topic;
    std::size_t documentIndex = 0;
    ZuDownloadLimits::Kind kind = ZuDownloadLimits::Kind::kImage;
  };

  // Queues the media of the document that need loading.
  void addMediaOfDocument(std::size_t documentIndex, float width, float height);
  void addMediaOfElement(const std::shared_ptr<ZuDocumentElement>& element, const ZuDocumentServices::Parameters& size,
                         std::size_t documentIndex);
  void loadNext();
  void keep(const Medium& medium, const Bytes& bytes);
  // Marks the medium's element or topic loaded, once its file is written.
  void markKept(const Medium& medium);
  void finish();

  std::shared_ptr<ZuDocumentManager> store_;
  Loader loader_;
  // The document loader's file name, or the folder loader's folder id.
  std::string fileName_;
  ZuDocumentManager::Documents documents_;
  // The folder loader's names of the documents, by index.
  std::vector<std::string> documentFileNames_;
  std::vector<Medium> media_;
  std::size_t next_ = 0;
  bool stored_ = false;
  // The documents whose media marks changed, by index.
  std::set<std::size_t> changed_;
};
