// The document screen's files and media: the file links' information and
// taps, the downloads of their versions and the previews of local files,
// the graphs the server draws, the web views' navigations and the
// embedded players.
#include <utility>

#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentListFileView.h"
#include "documents/media/ZuDocumentVideoFileView.h"
#include "documents/media/ZuDocumentVideoPlayerView.h"
#include "documents/media/ZuDocumentWebViewer.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentFilePreview.h"
#include "documents/screen/ZuDocumentImageZoomViewer.h"
#include "documents/screen/ZuDocumentPlayerGroup.h"
#include "documents/screen/ZuDocumentVideoInputUnit.h"
#include "documents/screen/ZuDocumentWebNavigation.h"
#include "files/ZuFileInfo.h"
#include "files/ZuFileManager.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/WKWebView.h"
#include "platform/uikit/YTPlayerView.h"
#include "runtime/ZuFiles.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The one alert for a file that can't be had: a link without a file id, a failed download, or a
// local copy that could not be written.
void showDownloadingFailed() {
  ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("DownloadingDocumentFailed"));
}

}  // namespace

// False until the first preview, since filePreview_ is only made when a file is first shown.
bool ZuDocumentDefaultViewer::viewingDocument() const { return filePreview_ && filePreview_->viewingDocument(); }

// The set of loaded ids does the "once": insert reports false for an id already in it, so a page
// built again does not ask a second time. The id goes in before the load starts and stays there
// whatever the result.
void ZuDocumentDefaultViewer::loadFileInfoOnceWithFileId(const std::string& fileId) {
  if (!fileManager_ || !loadedFileIds_.insert(fileId).second) return;
  // Read before the load is started, so the callback compares with the version that was known when
  // the page was built.
  auto stored = fileManager_->getFileInfoWithFileId(fileId);
  // Pages are built while the screen is made, before it can hand out a
  // weak reference to itself: its receiver, which dies with it, stands in.
  std::weak_ptr<Receiver> alive = receiver_;
  fileManager_->loadFileInfoWithFileIdOnLoadFileInfo(
      fileId, [this, alive, stored](const std::shared_ptr<ZuFileInfo>& info, const ZuFileManager::Error&) {
        // The captured this is a bare pointer and may only be used after alive has been locked, so
        // that test has to stay first. The pages are refreshed when nothing was stored or the
        // version changed: stored 3 and loaded 3 leaves them alone, stored 3 and loaded 4 rebuilds
        // them.
        if (!alive.lock() || !info || !document_) return;
        if (!stored || stored->fileVersionNumber() != info->fileVersionNumber()) refreshPages(true);
      });
}

// The button's tag is the index of its link in fileLinks_, so tags and list must be filled in the
// same order. A tag outside the list is ignored, as is a link whose row view no longer exists.
void ZuDocumentDefaultViewer::fileButtonPressed(UIButton& button) {
  const auto index = static_cast<std::size_t>(button.tag());
  if (!fileManager_ || index >= fileLinks_.size()) return;
  const auto info = fileLinks_[index].info;
  auto fileView = fileLinks_[index].fileView.lock();
  if (!fileView) return;
  // When no download is available for this name and version, the file is opened straight from its
  // local path. Otherwise it is fetched first, and the preview follows from the download's
  // callback.
  if (!fileManager_->hasDownloadAvailableForFileWithFileNameFileVersionNumber(info->fileName(),
                                                                              info->fileVersionNumber())) {
    previewFileWithFilePathFileName(
        fileManager_->getFilePathWithFileNameFileVersionNumber(info->fileName(), info->fileVersionNumber()),
        info->fileName());
    return;
  }
  loadFileFileView(info, fileView);
}

// A null fileView is accepted: the download then runs without showing progress. Without a manager
// or a file id there is nothing to request, and the person gets the failure alert instead.
void ZuDocumentDefaultViewer::loadFileFileView(const std::shared_ptr<ZuFileInfo>& info,
                                               const std::shared_ptr<ZuDocumentListFileView>& fileView) {
  if (!fileManager_ || !info || info->fileId().empty()) {
    showDownloadingFailed();
    return;
  }
  if (fileView) fileView->showDownloadProgressDownloadSuccessful(true, false);
  // Screen and row are held weakly and on their own, because either may go away while the download
  // runs. A living row still gets its end state when the screen is gone, and a failure is still
  // told.
  std::weak_ptr<UIView> weak = weak_from_this();
  std::weak_ptr<ZuDocumentListFileView> row = fileView;
  fileManager_->loadFileWithFileInfoOnLoadFile(
      info, [weak, row, name = info->fileName()](const std::optional<std::string>& path, const ZuFileManager::Error&) {
        if (auto shown = row.lock()) shown->showDownloadProgressDownloadSuccessful(false, path.has_value());
        if (!path) {
          showDownloadingFailed();
          return;
        }
        if (auto screen = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) {
          screen->previewFileWithFilePathFileName(*path, name);
        }
      });
}

void ZuDocumentDefaultViewer::showFullScreenImageWithData(const Bytes& imageData) {
  auto hostScreen = host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  if (!navigation) return;
  auto zoom = std::make_shared<ZuDocumentImageZoomViewer>();
  zoom->setImageDataToZoom(imageData);
  navigation->pushViewControllerAnimated(zoom, true);
}

// Writes the bytes to a file of the cache and previews that. The copy's name starts with the byte
// count, so 2048 bytes of "a.pdf" become "2048__a.pdf" and data of another length under the same
// name gets its own file. A copy already there is not written again.
void ZuDocumentDefaultViewer::previewFileWithFileDataFileName(const Bytes& fileData, const std::string& fileName) {
  // The name comes from the device's file providers or the server: one that
  // is no file name of the folder is not written.
  const std::string copyName = std::to_string(fileData.size()) + "__" + fileName;
  if (documentDirectory_.empty() || !ZuFiles::isUsableName(fileName) || !ZuFiles::isUsableName(copyName)) return;
  const ZuFiles documents("", 0, ZuFiles::Keeping::kCache);
  if (!documents.hasFile(copyName) && !documents.writeDataToFile(fileData, copyName)) {
    showDownloadingFailed();
    return;
  }
  previewFileWithFilePathFileName(documentDirectory_ + "/" + copyName, fileName);
}

// The preview object is made with the host at the first call and reused afterwards. The modal flag
// is set only when the preview reports that it opened, so a refused file leaves the screen's state
// as it was.
void ZuDocumentDefaultViewer::previewFileWithFilePathFileName(const std::string& path, const std::string& fileName) {
  auto host = this->host();
  if (!host) return;
  if (!filePreview_) filePreview_ = std::make_shared<ZuDocumentFilePreview>(host);
  if (filePreview_->previewFileWithFilePathFileName(path, fileName)) showingModalViewController_ = true;
}

void ZuDocumentDefaultViewer::loadGraphImageWithElementSizeOnDidLoadGraphImage(
    const ZuDocumentElement& element, CGSize size, OnDidLoadGraphImage onDidLoadGraphImage) {
  if (!documentManager_) return;
  // The size arrives in points and the graph is requested in pixels: 100 by 50 at a scale of 3
  // asks for 300 by 150. The values sent with it come from the current answers, so the graph also
  // reflects edits not yet written to the record.
  const CGFloat scale = UIScreen::mainScreen()->scale();
  documentManager_
      ->loadGraphDataWithElementFolderDocumentObjectPropertyValuesGraphBackgroundColorGraphForegroundColorGraphWidthGraphHeightOnDidLoadGraphImage(
          element, getAllFolderDocumentObjectPropertyValues(), backgroundColor(), textColor(),
          static_cast<float>(size.width * scale), static_cast<float>(size.height * scale),
          std::move(onDidLoadGraphImage));
}

// The web views of the screen share one navigation delegate, made with the first of them. Its
// callbacks hold a bare this and lock the receiver before using it. The first returns true when
// the screen has taken the address over, false when the screen or its host is gone.
void ZuDocumentDefaultViewer::addWebView(WKWebView& webView) {
  if (!webNavigation_) {
    std::weak_ptr<Receiver> alive = receiver_;
    webNavigation_ = std::make_shared<ZuDocumentWebNavigation>(
        [this, alive](const std::string& url) {
          if (!alive.lock() || !host()) return false;
          openWebViewerWithUrl(url);
          return true;
        },
        [this, alive] {
          if (alive.lock()) setElementVisibilities();
        });
  }
  webView.setNavigationDelegate(webNavigation_);
  webViewCount_ += 1;
}

void ZuDocumentDefaultViewer::openWebViewerWithUrl(const std::string& url) {
  auto navigation = host() ? host()->navigationController() : nullptr;
  if (!navigation) return;
  auto web = std::make_shared<ZuDocumentWebViewer>();
  web->setWebUrl(url);
  navigation->pushViewControllerAnimated(web, true);
}

// One group, made with the first player, is the delegate of the players added here.
void ZuDocumentDefaultViewer::addYouTubePlayerView(YTPlayerView& playerView) {
  if (!playerGroup_) playerGroup_ = std::make_shared<ZuDocumentPlayerGroup>();
  playerView.setDelegate(playerGroup_);
}

// The list keeps weak references, so a video view removed with its page needs no sign-off here.
// The view must already be owned by a shared pointer, or shared_from_this throws.
void ZuDocumentDefaultViewer::addVideoFileView(ZuDocumentVideoFileView& videoView) {
  videoFileViews_.push_back(std::static_pointer_cast<ZuDocumentVideoFileView>(videoView.shared_from_this()));
  hasVideoFile_ = true;
}

// Starts only the first video that still exists, in the order they were added.
void ZuDocumentDefaultViewer::playVideo() {
  for (const auto& weak : videoFileViews_) {
    if (auto video = weak.lock()) return video->playVideo();
  }
}

// Covers both kinds of video: the input units among the topics' subviews and the file views
// registered by addVideoFileView. With willDisappear the file views are also told that the screen
// is leaving, after they were paused.
void ZuDocumentDefaultViewer::pauseVideos(bool willDisappear) {
  for (const auto& units : topicSubviews_) {
    for (const auto& unit : units) {
      if (auto input = std::dynamic_pointer_cast<ZuDocumentVideoInputUnit>(unit)) input->player()->pause();
    }
  }
  for (const auto& weak : videoFileViews_) {
    auto video = weak.lock();
    if (!video) continue;
    video->pauseVideo();
    if (willDisappear) video->viewWillDisappear();
  }
}
