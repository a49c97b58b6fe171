/*
 * Turns taps on a document page's buttons into opened links, zoomed images and file previews, and
 * looks after the page's web views and videos. While a page is built, the add methods store what a
 * button stands for in a list and put its index into the button's tag; a later tap looks the entry
 * up by that tag. A tapped file is previewed from its copy on the device or downloaded first, and
 * both ways end in the same preview object. Tags count from the start of the lists, so
 * resetForBuild must run before the pages are built again. Callbacks that may come late check a
 * weak reference before they touch the screen.
 */
#include "documents/screen/ZuDocumentScreenMedia.h"

#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentListFileView.h"
#include "documents/media/ZuDocumentVideoFileView.h"
#include "documents/media/ZuDocumentVideoPlayerView.h"
#include "documents/media/ZuDocumentWebViewer.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentFilePreview.h"
#include "documents/screen/ZuDocumentImageZoomViewer.h"
#include "documents/screen/ZuDocumentPlayerGroup.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentVideoInputUnit.h"
#include "documents/screen/ZuDocumentWebNavigation.h"
#include "files/ZuFileInfo.h"
#include "files/ZuFileManager.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/WKWebView.h"
#include "platform/uikit/YTPlayerView.h"
#include "runtime/ZuFiles.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

void showDownloadingFailed() {
  ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("DownloadingDocumentFailed"));
}

}  // namespace

// The screen is held by plain pointer and must outlive this object. The documents directory is
// looked up once here; while that string is empty, as after reset,
// getFilePathForFileFileVersionNumber names no path.
ZuDocumentScreenMedia::ZuDocumentScreenMedia(ZuDocumentDefaultViewer& screen,
                                             std::shared_ptr<ZuFileManager> fileManager)
    : screen_(&screen),
      fileManager_(std::move(fileManager)),
      documentDirectory_(NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory)) {}

// Empties what the buttons' tags index, so the next build counts from 0 again. The file ids
// already asked for stay, otherwise each rebuild would ask the file manager for the same
// information once more. The preview, the web navigation and the player group also carry over to
// the next build.
void ZuDocumentScreenMedia::resetForBuild() {
  urls_.clear();
  zoomImageData_.clear();
  videoFileViews_.clear();
  hasVideoFile_ = false;
  fileLinks_.clear();
  webViewCount_ = 0;
}

// Afterwards a tapped file link does nothing, loadFileFileView only shows the failure alert, and
// data can no longer be previewed because no path can be formed.
void ZuDocumentScreenMedia::reset() {
  fileManager_.reset();
  documentDirectory_.clear();
}

void ZuDocumentScreenMedia::addLinkButtonWithTarget(UIButton& button, std::string target) {
  // The tag is the list's size before the push, which is the index the target is about to get: the
  // first button gets 0, the second 1. Setting it after the push would point each button one entry
  // too far.
  button.setTag(static_cast<std::int64_t>(urls_.size()));
  button.addTargetActionForControlEvents(shared_from_this(), &ZuDocumentScreenMedia::buttonPressed,
                                         UIControlEventTouchUpInside);
  urls_.push_back(std::move(target));
}

void ZuDocumentScreenMedia::addZoomButtonWithImageData(UIButton& button, Bytes imageData) {
  button.setTag(static_cast<std::int64_t>(zoomImageData_.size()));
  button.addTargetActionForControlEvents(shared_from_this(), &ZuDocumentScreenMedia::zoomPressed,
                                         UIControlEventTouchUpInside);
  zoomImageData_.push_back(std::move(imageData));
}

void ZuDocumentScreenMedia::zoomPressed(UIButton& button) {
  // A negative tag becomes a huge unsigned number, so the one comparison with the size turns away
  // both kinds of bad index.
  const auto index = static_cast<std::size_t>(button.tag());
  if (index < zoomImageData_.size()) showFullScreenImageWithData(zoomImageData_[index]);
}

void ZuDocumentScreenMedia::addFileButtonWithFileInfoFileView(UIButton& button, std::shared_ptr<ZuFileInfo> info,
                                                              std::shared_ptr<ZuDocumentListFileView> fileView) {
  button.setTag(static_cast<std::int64_t>(fileLinks_.size()));
  button.addTargetActionForControlEvents(shared_from_this(), &ZuDocumentScreenMedia::fileButtonPressed,
                                         UIControlEventTouchUpInside);
  // The row is kept weakly in the link, so this list doesn't keep a row alive once its page has
  // dropped it.
  fileLinks_.push_back({std::move(info), std::move(fileView)});
}

void ZuDocumentScreenMedia::buttonPressed(UIButton& button) {
  const auto index = static_cast<std::size_t>(button.tag());
  if (index >= urls_.size()) return;
  // A copy, so that the address stays valid even if one of the calls below leads to a rebuild that
  // empties the list.
  const std::string target = urls_[index];
  auto root = ZuStatic::lokari();
  if (root && root->getMapLibraryManager()) {
    // The click is logged before the target opens and whichever way it opens, under the folder id
    // and document code joined by a dot.
    root->getMapLibraryManager()->logTraceWithCodeSourceTextType(
        screen_->document()->documentFolderId() + "." + screen_->document()->documentCode(), "Document", "Click", 4);
  }
  auto host = screen_->host();
  auto navigation = host ? host->navigationController() : nullptr;
  if (ZuVapraSettings::documentsShouldOpenURLInApp() && navigation && !target.starts_with("tel:")) {
    openWebViewerWithUrl(target);
    return;
  }
  UIApplication::sharedApplication()->openURL(target);
}

bool ZuDocumentScreenMedia::viewingDocument() const { return filePreview_ && filePreview_->viewingDocument(); }

void ZuDocumentScreenMedia::loadFileInfoOnceWithFileId(const std::string& fileId) {
  // insert reports false for an id already in the set, which makes this once per id. Without a
  // file manager the test stops before the insert, so the id isn't marked as asked.
  if (!fileManager_ || !loadedFileIds_.insert(fileId).second) return;
  // Read before the request starts, so the answer is compared with what was known at the time of
  // asking and not with what the answer itself may have stored.
  auto stored = fileManager_->getFileInfoWithFileId(fileId);
  // Pages are built while the screen is made, before it can hand out a
  // weak reference to itself: its media, which die with it, stand in.
  std::weak_ptr<ZuDocumentScreenMedia> alive = weak_from_this();
  fileManager_->loadFileInfoWithFileIdOnLoadFileInfo(
      fileId, [this, alive, stored](const std::shared_ptr<ZuFileInfo>& info, const ZuFileManager::Error&) {
        // The weak reference is tested first, because this and screen_ may be used only while the
        // media live. An answer without information leaves the pages as they are.
        if (!alive.lock() || !info || !screen_->document()) return;
        // With nothing stored, any information rebuilds the pages, since a row can now be shown.
        // With version 3 stored, an answer of 3 changes nothing and an answer of 4 rebuilds.
        if (!stored || stored->fileVersionNumber() != info->fileVersionNumber()) screen_->refreshPages(true);
      });
}

void ZuDocumentScreenMedia::fileButtonPressed(UIButton& button) {
  const auto index = static_cast<std::size_t>(button.tag());
  if (!fileManager_ || index >= fileLinks_.size()) return;
  const auto info = fileLinks_[index].info;
  auto fileView = fileLinks_[index].fileView.lock();
  if (!fileView) return;
  // No download available means the copy of exactly this version is already on the device, so it's
  // previewed at once without a request.
  if (!fileManager_->hasDownloadAvailableForFileWithFileNameFileVersionNumber(info->fileName(),
                                                                              info->fileVersionNumber())) {
    previewFileWithFilePathFileName(
        fileManager_->getFilePathWithFileNameFileVersionNumber(info->fileName(), info->fileVersionNumber()),
        info->fileName());
    return;
  }
  loadFileFileView(info, fileView);
}

void ZuDocumentScreenMedia::loadFileFileView(const std::shared_ptr<ZuFileInfo>& info,
                                             const std::shared_ptr<ZuDocumentListFileView>& fileView) {
  // Checked before the row shows any progress, so a file that can't be requested never leaves a
  // running progress display behind.
  if (!fileManager_ || !info || info->fileId().empty()) {
    showDownloadingFailed();
    return;
  }
  if (fileView) fileView->showDownloadProgressDownloadSuccessful(true, false);
  // A download may outlast the screen or its row, so the callback holds both weakly. The row can
  // vanish in a rebuild while the screen lives on, and then the file is still previewed.
  std::weak_ptr<UIView> weak = screen_->weak_from_this();
  std::weak_ptr<ZuDocumentListFileView> row = fileView;
  fileManager_->loadFileWithFileInfoOnLoadFile(
      info, [weak, row, name = info->fileName()](const std::optional<std::string>& path, const ZuFileManager::Error&) {
        // The row leaves its progress state first, on success and failure alike. A missing path
        // means failure, and the alert then appears even if row and screen are gone.
        if (auto shown = row.lock()) shown->showDownloadProgressDownloadSuccessful(false, path.has_value());
        if (!path) {
          showDownloadingFailed();
          return;
        }
        if (auto screen = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) {
          screen->media().previewFileWithFilePathFileName(*path, name);
        }
      });
}

void ZuDocumentScreenMedia::showFullScreenImageWithData(const Bytes& imageData) {
  auto hostScreen = screen_->host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  if (!navigation) return;
  auto zoom = std::make_shared<ZuDocumentImageZoomViewer>();
  zoom->setImageDataToZoom(imageData);
  navigation->pushViewControllerAnimated(zoom, true);
}

std::optional<std::string> ZuDocumentScreenMedia::getFilePathForFileFileVersionNumber(const std::string& fileName,
                                                                                      std::int64_t fileVersionNumber) const {
  // The name comes from the device's file providers or the server: one that
  // is no file name of the folder names no path.
  const std::string copyName = std::to_string(fileVersionNumber) + "__" + fileName;
  // Both names are tested because the prefix can hide a bad one: ".." with version 3 becomes
  // "3__..", which no longer reads as the parent folder. The joined name is also longer than the
  // name alone.
  if (documentDirectory_.empty() || !ZuFiles::isUsableName(fileName) || !ZuFiles::isUsableName(copyName)) {
    return std::nullopt;
  }
  return documentDirectory_ + "/" + copyName;
}

void ZuDocumentScreenMedia::previewFileWithFileDataFileName(const Bytes& fileData, const std::string& fileName) {
  // The data's length stands for the version of a file that has none.
  const auto path = getFilePathForFileFileVersionNumber(fileName, static_cast<std::int64_t>(fileData.size()));
  if (!path) return;
  // Cuts the directory and its slash off again, since ZuFiles is given the bare name:
  // "/docs/3__Plan.pdf" with the directory "/docs" leaves "3__Plan.pdf".
  const std::string copyName = path->substr(documentDirectory_.size() + 1);
  const ZuFiles documents("", 0, ZuFiles::Keeping::kCache);
  // A copy that exists is used as it is. Three bytes named "Plan.pdf" map to "3__Plan.pdf" each
  // time, so a second preview writes nothing.
  if (!documents.hasFile(copyName) && !documents.writeDataToFile(fileData, copyName)) {
    showDownloadingFailed();
    return;
  }
  previewFileWithFilePathFileName(*path, fileName);
}

void ZuDocumentScreenMedia::previewFileWithFilePathFileName(const std::string& path, const std::string& fileName) {
  auto host = screen_->host();
  if (!host) return;
  // Made on the first preview with the host of that moment and reused for later files. The screen
  // is marked as showing a modal only if the preview reports that it opened.
  if (!filePreview_) filePreview_ = std::make_shared<ZuDocumentFilePreview>(host);
  if (filePreview_->previewFileWithFilePathFileName(path, fileName)) screen_->setShowingModalViewController(true);
}

void ZuDocumentScreenMedia::loadGraphImageWithElementSizeOnDidLoadGraphImage(const ZuDocumentElement& element,
                                                                             CGSize size,
                                                                             OnDidLoadGraphImage onDidLoadGraphImage) {
  const auto& documentManager = screen_->documentManager();
  if (!documentManager) return;
  // The size comes in points and the picture is asked for in pixels: 100 by 50 points at a scale
  // of 2 asks for 200 by 100.
  const CGFloat scale = UIScreen::mainScreen()->scale();
  documentManager
      ->loadGraphDataWithElementFolderDocumentObjectPropertyValuesGraphBackgroundColorGraphForegroundColorGraphWidthGraphHeightOnDidLoadGraphImage(
          element, screen_->recordEditor().getAllFolderDocumentObjectPropertyValues(), screen_->backgroundColor(),
          screen_->textColor(), static_cast<float>(size.width * scale), static_cast<float>(size.height * scale),
          std::move(onDidLoadGraphImage));
}

void ZuDocumentScreenMedia::addWebView(WKWebView& webView) {
  // One navigation object serves all web views and is made with the first. It survives rebuilds,
  // so its callbacks guard this with a weak reference. The link callback answers false when the
  // screen has no host, and nothing is opened then.
  if (!webNavigation_) {
    std::weak_ptr<ZuDocumentScreenMedia> alive = weak_from_this();
    webNavigation_ = std::make_shared<ZuDocumentWebNavigation>(
        [this, alive](const std::string& url) {
          if (!alive.lock() || !screen_->host()) return false;
          openWebViewerWithUrl(url);
          return true;
        },
        [this, alive] {
          if (alive.lock()) screen_->setElementVisibilities();
        });
  }
  webView.setNavigationDelegate(webNavigation_);
  webViewCount_ += 1;
}

void ZuDocumentScreenMedia::openWebViewerWithUrl(const std::string& url) {
  auto host = screen_->host();
  auto navigation = host ? host->navigationController() : nullptr;
  if (!navigation) return;
  auto web = std::make_shared<ZuDocumentWebViewer>();
  web->setWebUrl(url);
  navigation->pushViewControllerAnimated(web, true);
}

void ZuDocumentScreenMedia::addYouTubePlayerView(YTPlayerView& playerView) {
  if (!playerGroup_) playerGroup_ = std::make_shared<ZuDocumentPlayerGroup>();
  playerView.setDelegate(playerGroup_);
}

void ZuDocumentScreenMedia::addVideoFileView(ZuDocumentVideoFileView& videoView) {
  // Held weakly, so a view that is gone is skipped when playing or pausing. hasVideoFile_ doesn't
  // follow that: it stays true until the next resetForBuild.
  videoFileViews_.push_back(std::static_pointer_cast<ZuDocumentVideoFileView>(videoView.shared_from_this()));
  hasVideoFile_ = true;
}

void ZuDocumentScreenMedia::playVideo() {
  // Plays the first view still alive in the order they were added; the return ends the loop there.
  for (const auto& weak : videoFileViews_) {
    if (auto video = weak.lock()) return video->playVideo();
  }
}

void ZuDocumentScreenMedia::pauseVideos(bool willDisappear) {
  // Videos come from two places: input units are found by walking the page's subviews, while video
  // file views were registered through addVideoFileView. Input units are only paused;
  // willDisappear matters to the file views alone, which are paused before they are told.
  for (const auto& units : screen_->topicSubviews()) {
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
