/*
 * Fetches the images, audio, video and topic backgrounds of documents and marks what was stored. A
 * static entry point makes a loader, fills documents_ and queues a Medium for each missing piece,
 * then calls loadNext, which takes one medium at a time and calls itself from the download's
 * completion. Once a medium's file is written, its element or topic is marked and its document's
 * index goes into changed_. When the queue is used up, finish writes those documents back and
 * reports. The queue must be complete before the first loadNext, since the downloads hold
 * references into it.
 */
#include "documents/internal/ZuDocumentMediaLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentTopic.h"
#include "files/ZuFile.h"
#include "files/ZuFileManager.h"
#include "files/ZuFolder.h"
#include "library/ZuDocumentDownload.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIScreen.h"
#include "runtime/NSString.h"

namespace {

constexpr std::int32_t kAudio = 6;
constexpr std::int32_t kVideo = 12;

// Matches anywhere in the code and in any letter case, so a longer code that contains the word
// counts too.
bool isFullScreenTopic(const ZuDocumentTopic& topic) {
  return NSString::lowercaseString(topic.documentTopicTypeCode()).find("fullscreen") != std::string::npos;
}

// Full screen wins: a code such as "FullScreenList" holds both words and is not a list topic.
bool isListTopic(const ZuDocumentTopic& topic) {
  return !isFullScreenTopic(topic) &&
         NSString::lowercaseString(topic.documentTopicTypeCode()).find("list") != std::string::npos;
}

// Rounds to a whole number without decimals: 60 points doubled give "120".
std::string pixels(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

ZuDocumentServices::Parameters sizeOf(const std::string& width, const std::string& height) {
  return {{"ImageWidth", width}, {"ImageHeight", height}};
}

// The main screen in pixels; the list loader cuts the points to whole ones.
ZuDocumentServices::Parameters screenSize(bool wholePoints) {
  const auto screen = UIScreen::mainScreen();
  // Points are cut before scaling, so the result can differ by more than rounding: 375.5 points at
  // scale 2 give 751 pixels, but 750 when cut first.
  double width = screen->bounds().size.width;
  double height = screen->bounds().size.height;
  if (wholePoints) width = std::trunc(width), height = std::trunc(height);
  return sizeOf(pixels(width * screen->scale()), pixels(height * screen->scale()));
}

// Null means the type has no medium of its own, and addMediaOfElement then queues nothing for the
// element itself.
const char* queryKeyOf(std::int32_t elementType) {
  switch (elementType) {
    case ZuDocumentElement::kImage:
      return "DocumentElementImageId";
    case kAudio:
      return "DocumentElementAudioId";
    case kVideo:
      return "DocumentElementVideoId";
    default:
      return nullptr;
  }
}

}  // namespace

// The order of the tests decides. For a list topic at 60 x 40 points the document loader asks for
// 120 x 80, whatever the folder's format, but for 44 x 44 in an app form. Without a caller's size
// the format rules apply, and an empty result leaves the size out of the request.
ZuDocumentServices::Parameters ZuDocumentMediaLoader::imageSizeParameters(Loader loader, const ZuDocumentTopic& topic,
                                                                          bool appForm, std::int32_t listImageFormat,
                                                                          float width, float height) {
  const bool list = isListTopic(topic);
  if (list && appForm && loader != Loader::kList) return sizeOf("44", "44");
  if (list && loader == Loader::kDocument && width > 0 && height > 0) {
    return sizeOf(pixels(width * 2.0), pixels(height * 2.0));
  }
  if (isFullScreenTopic(topic)) return screenSize(loader == Loader::kList);
  if (list && listImageFormat == 1) return sizeOf("200", "150");
  if (list && (listImageFormat == 2 || listImageFormat == 3)) return sizeOf("200", "200");
  return {};
}

void ZuDocumentMediaLoader::loadDocument(ZuDocumentManager& store, const std::string& fileName, float width,
                                         float height, OnDocumentImagesLoaded onDocumentImagesLoaded,
                                         std::shared_ptr<ZuDocument> shown) {
  if (fileName.empty()) return;
  // A call for a document whose media are loading joins that load: one
  // download, and every caller hears how it ended.
  auto& queue = store.documentImageLoadingQueue_;
  // An entry in the queue means a load for this name is running; finish takes it out. An empty
  // completion is queued as well, because finish answers it through the listeners.
  if (auto running = queue.find(fileName); running != queue.end()) {
    running->second.push_back(std::move(onDocumentImagesLoaded));
    return;
  }
  // The entry must exist before loadNext, which runs finish at once when there is nothing to
  // download.
  queue[fileName].push_back(std::move(onDocumentImagesLoaded));
  auto loader = std::make_shared<ZuDocumentMediaLoader>(Key(), store.shared_from_this(), Loader::kDocument);
  loader->fileName_ = fileName;
  // A screen shows the same pictures whichever road stored its copy.
  auto document = store.readDocument(store.loadedDocuments_.files(), fileName);
  // The stored copy comes first, as it carries the loaded marks of earlier runs. The shown one
  // stands in only if its own id is the file name. With neither, the run ends at once and reports
  // false.
  if (!document && shown && shown->folderDocumentId() == fileName) document = std::move(shown);
  if (document) {
    loader->documents_.push_back(std::move(document));
    loader->addMediaOfDocument(0, width, height);
  }
  loader->loadNext();
}

void ZuDocumentMediaLoader::loadFolder(ZuDocumentManager& store, const std::string& folderId) {
  auto folder = store.fileManager_ ? store.fileManager_->getFolderWithId(folderId) : nullptr;
  if (!folder) {
    store.updateManager_.fireLoadMediaReadyWithFolderId(true, folderId);
    return;
  }
  auto loader = std::make_shared<ZuDocumentMediaLoader>(Key(), store.shared_from_this(), Loader::kFolder);
  loader->fileName_ = folderId;
  for (const auto& file : folder->folderFiles()) {
    if (!file || file->fileType() != ZuFile::kDocument) continue;
    std::string name =
        store.getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(file->fileCode(), folderId, true);
    // A document that does not read back is skipped before either list grows, so documents_ and
    // documentFileNames_ share their indexes, which finish relies on.
    auto document = store.readDocument(store.loadedDocuments_.files(), name);
    if (!document) continue;
    loader->documents_.push_back(std::move(document));
    loader->documentFileNames_.push_back(std::move(name));
    loader->addMediaOfDocument(loader->documents_.size() - 1, 0, 0);
  }
  loader->loadNext();
}

void ZuDocumentMediaLoader::loadDocuments(ZuDocumentManager& store, const ZuDocumentManager::Documents& documents) {
  auto loader = std::make_shared<ZuDocumentMediaLoader>(Key(), store.shared_from_this(), Loader::kList);
  loader->documents_ = documents;
  // Nulls go before indexes are handed out: addMediaOfDocument dereferences each entry, and a
  // later removal would shift the indexes kept in the media.
  std::erase(loader->documents_, nullptr);
  for (std::size_t index = 0; index < loader->documents_.size(); ++index) loader->addMediaOfDocument(index, 0, 0);
  loader->loadNext();
}

void ZuDocumentMediaLoader::addMediaOfDocument(std::size_t documentIndex, float width, float height) {
  const ZuDocument& document = *documents_[documentIndex];
  const bool appForm = store_->isAppFormDocument(document.folderDocumentId());
  const std::int32_t listImageFormat = store_->getFolderTypeListImageFormat(document.documentFolderId());
  for (const auto& topic : document.documentTopics()) {
    if (!topic) continue;
    const auto size = imageSizeParameters(loader_, *topic, appForm, listImageFormat, width, height);
    for (const auto& element : topic->documentElements()) addMediaOfElement(element, size, documentIndex);
    const std::string& backgroundId = topic->documentTopicBackgroundImageId();
    // A folder's lists show no topic backgrounds.
    if (loader_ == Loader::kFolder || backgroundId.empty() || topic->documentTopicBackgroundImageLoaded()) continue;
    // The request carries the id without brackets, while the file is stored under the id as the
    // topic gives it.
    ZuDocumentServices::Parameters parameters = {
        {"DocumentTopicBackgroundImageId", NSString::stringByStrippingBrackets(backgroundId)}};
    for (auto& pair : screenSize(false)) parameters.push_back(std::move(pair));
    media_.push_back({ZuDocumentServices::urlWithServiceParameters("Documents", parameters), &store_->loadedImages_,
                      backgroundId, false, nullptr, topic, documentIndex});
  }
}

void ZuDocumentMediaLoader::addMediaOfElement(const std::shared_ptr<ZuDocumentElement>& element,
                                              const ZuDocumentServices::Parameters& size, std::size_t documentIndex) {
  if (!element) return;
  // The media of blocks and columns are the document's too.
  for (const auto& inner : element->documentElements()) addMediaOfElement(inner, size, documentIndex);
  const std::int32_t type = element->documentElementType();
  const char* key = queryKeyOf(type);
  const std::string id = NSString::stringByStrippingBrackets(element->getDocumentPropertyValueWithDocumentPropertyCode("ElementId"));
  if (key == nullptr || id.empty()) return;
  // The mark holds only for the version it was made at: an element loaded at version 6 is fetched
  // again once its document is at version 7.
  if (element->documentElementLoaded() &&
      element->documentElementDataVersionNumber() == documents_[documentIndex]->documentVersionNumber()) {
    return;
  }
  ZuDocumentServices::Parameters parameters = {{key, id}};
  // Images carry the size in every loader, audio and video only in the document loader.
  if (type == ZuDocumentElement::kImage || loader_ == Loader::kDocument) {
    parameters.insert(parameters.end(), size.begin(), size.end());
  }
  Medium medium{ZuDocumentServices::urlWithServiceParameters("Documents", parameters), &store_->loadedImages_,
                element->documentElementId(), false, element, nullptr, documentIndex};
  if (type == kAudio) medium.kind = ZuDownloadLimits::Kind::kAudio;
  if (type == kVideo) medium.kind = ZuDownloadLimits::Kind::kVideo;
  // The document loader leaves audio in the images folder, the default set above.
  if (loader_ != Loader::kDocument && type == kAudio) medium.folder = &store_->loadedAudio_;
  // Every loader streams a video to disk: it may be far larger than memory
  // should hold.
  if (type == kVideo) {
    medium.folder = &store_->loadedVideos_;
    medium.fileName = id + ".mp4";
    medium.plainFile = true;
  }
  media_.push_back(std::move(medium));
}

void ZuDocumentMediaLoader::loadNext() {
  if (next_ == media_.size()) {
    finish();
    return;
  }
  const Medium& medium = media_[next_++];
  // The completions hold the loader, and nothing else keeps it once the static call returns. It
  // also keeps media_ alive, so the captured reference to the medium stays valid as long as media_
  // does not grow.
  auto self = shared_from_this();
  const std::uint64_t maximumSize = ZuDownloadLimits::maximumSizeOfKind(medium.kind);
  // A plain file goes to disk as it comes; an archived medium is held whole.
  if (medium.plainFile) {
    ZuDocumentDownload::downloadWithUrlToFileMaximumSizeOnDownloadedFile(
        medium.url, *medium.folder, medium.fileName, maximumSize, [self, &medium](const std::optional<NSError>& error) {
          // A failed download is passed over without a mark, and the run goes on with the next
          // medium.
          if (!error) self->markKept(medium);
          self->loadNext();
        });
    return;
  }
  ZuDocumentDownload::downloadWithUrlMaximumSizeOnDownload(medium.url, maximumSize,
                                                          [self, &medium](const std::optional<Bytes>& bytes) {
                                                            if (bytes) self->keep(medium, *bytes);
                                                            self->loadNext();
                                                          });
}

void ZuDocumentMediaLoader::keep(const Medium& medium, const Bytes& bytes) {
  // A medium that could not be kept stays unloaded and is asked again.
  if (medium.folder->archiveObjectToFile(bytes, medium.fileName)) markKept(medium);
}

void ZuDocumentMediaLoader::markKept(const Medium& medium) {
  if (medium.element) {
    medium.element->setDocumentElementLoaded(true);
    // The version is stored with the mark because addMediaOfElement compares it with the
    // document's on the next run.
    medium.element->setDocumentElementDataVersionNumber(documents_[medium.documentIndex]->documentVersionNumber());
  }
  if (medium.topic) medium.topic->setDocumentTopicBackgroundImageLoaded(true);
  stored_ = true;
  changed_.insert(medium.documentIndex);
}

void ZuDocumentMediaLoader::finish() {
  // Each document whose media changed is written once, with its loaded marks.
  for (std::size_t index : changed_) {
    const auto& document = documents_[index];
    if (loader_ == Loader::kFolder) {
      store_->loadedDocuments_.archiveDocumentToFile(document, documentFileNames_[index]);
      continue;
    }
    if (loader_ == Loader::kDocument) {
      document->setDocumentCreateDate(NSRunLoop::mainRunLoop()->wallNow());
      store_->loadedDocuments_.archiveDocumentToFile(document, fileName_);
    }
    // In the document loader this adds a second copy when the document's own id differs from the
    // file name. The list loader never sets fileName_, so this is its only write, under the
    // document's id.
    if (document->folderDocumentId() != fileName_) {
      store_->loadedDocuments_.archiveDocumentToFile(document, document->folderDocumentId());
    }
  }
  if (loader_ == Loader::kFolder) {
    store_->updateManager_.fireLoadMediaReadyWithFolderId(true, fileName_);
    return;
  }
  if (loader_ == Loader::kList) {
    store_->updateManager_.fireLoadMediaReadyWithFolderDocuments(true, documents_);
    return;
  }
  // Taking the entry out before the completions run lets one of them start a new load of the same
  // name instead of joining this finished one.
  auto waiting = store_->documentImageLoadingQueue_.extract(fileName_);
  if (!waiting) return;
  // Callers without a completion share one report to the listeners.
  bool told = false;
  for (const auto& onDocumentImagesLoaded : waiting.mapped()) {
    if (onDocumentImagesLoaded) {
      onDocumentImagesLoaded(stored_);
    } else if (stored_ && !told) {
      told = true;
      // The front document exists here, since stored_ is set only after a medium of a queued
      // document was kept.
      store_->updateManager_.fireLoadDocumentImagesReadyWithDocument(true, documents_.front());
    }
  }
}
