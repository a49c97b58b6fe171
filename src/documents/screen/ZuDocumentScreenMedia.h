#pragma once
// ZuDocumentScreenMedia: the document screen's files, links and media. It
// keeps what each build of the pages hands it (link targets, zoomable
// images, file links, web views, players and recorded videos), answers
// their taps, downloads and previews files, has the server draw graphs and
// opens web pages in the app.
//
//   auto media = std::make_shared<ZuDocumentScreenMedia>(*screen, fileManager);
//   media->addLinkButtonWithTarget(*button, "https://...");   // while a page is built
//   media->resetForBuild();                                   // before the next build
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <cstdint>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "documents/screen/ZuDocumentUnitContext.h"
#include "platform/foundation/Bytes.h"

class UIButton;
class ZuDocumentDefaultViewer;
class ZuDocumentFilePreview;
class ZuDocumentListFileView;
class ZuDocumentPlayerGroup;
class ZuDocumentVideoFileView;
class ZuDocumentWebNavigation;
class ZuFileInfo;
class ZuFileManager;

class ZuDocumentScreenMedia : public std::enable_shared_from_this<ZuDocumentScreenMedia> {
 public:
  using OnDidLoadGraphImage = ZuDocumentUnitContext::OnDidLoadGraphImage;

  // Does not take ownership of the screen. Files are previewed from the
  // documents directory.
  ZuDocumentScreenMedia(ZuDocumentDefaultViewer& screen, std::shared_ptr<ZuFileManager> fileManager);

  // A build of every page starts: none of the last build's links, files,
  // web views or videos.
  void resetForBuild();
  // The screen let go of everything.
  void reset();

  // --- Links and images ----------------------------------------------------
  // The button opens the target: in the in-app web screen when the edition
  // asks for it and the host has a navigation (telephone links aside),
  // else with the system.
  void addLinkButtonWithTarget(UIButton& button, std::string target);
  void buttonPressed(UIButton& button);
  // The button shows the image full screen.
  void addZoomButtonWithImageData(UIButton& button, Bytes imageData);
  void zoomPressed(UIButton& button);
  // Pushes the image's full-screen screen onto the host's navigation.
  void showFullScreenImageWithData(const Bytes& imageData);
  // Pushes the in-app web page screen for the address on the host's
  // navigation stack; nothing without one.
  void openWebViewerWithUrl(const std::string& url);

  // --- Files ------------------------------------------------------------------
  const std::shared_ptr<ZuFileManager>& fileManager() const { return fileManager_; }
  // Asks once per file id for fresh information; a newer version rebuilds
  // the pages.
  void loadFileInfoOnceWithFileId(const std::string& fileId);
  void addFileButtonWithFileInfoFileView(UIButton& button, std::shared_ptr<ZuFileInfo> info,
                                         std::shared_ptr<ZuDocumentListFileView> fileView);
  // Opens the file of the file-link button: its copy, or a download first.
  void fileButtonPressed(UIButton& button);
  // Downloads the file's version into its copy, showing progress on the
  // row, and previews it. A file without id, a refused or empty reply or a
  // failed write keeps what was on the device and shows the localised
  // "DownloadingDocumentFailed".
  void loadFileFileView(const std::shared_ptr<ZuFileInfo>& info,
                        const std::shared_ptr<ZuDocumentListFileView>& fileView);
  // The path of a file's copy of that version in the documents directory,
  // "<version>__<name>"; none for a name that is no file name.
  std::optional<std::string> getFilePathForFileFileVersionNumber(const std::string& fileName,
                                                                 std::int64_t fileVersionNumber) const;
  // Previews the bytes as a file named "<length>__<name>" in the documents
  // directory, written first when it is not there.
  void previewFileWithFileDataFileName(const Bytes& fileData, const std::string& fileName);
  void previewFileWithFilePathFileName(const std::string& path, const std::string& fileName);
  // The preview of the file shown last; none before the first.
  const std::shared_ptr<ZuDocumentFilePreview>& filePreview() const { return filePreview_; }
  // YES while a file's preview is on screen.
  bool viewingDocument() const;
  // The server's picture of the graph element for the record's values.
  void loadGraphImageWithElementSizeOnDidLoadGraphImage(const ZuDocumentElement& element, CGSize size,
                                                        OnDidLoadGraphImage onDidLoadGraphImage);

  // --- Web views and players --------------------------------------------------
  // Web links open with the system, as long as there is no in-app viewer.
  void addWebView(WKWebView& webView);
  std::int32_t webViewCount() const { return webViewCount_; }
  void addYouTubePlayerView(YTPlayerView& playerView);
  // The screen's embedded players, one playing at a time; none before the first.
  const std::shared_ptr<ZuDocumentPlayerGroup>& playerGroup() const { return playerGroup_; }
  void addVideoFileView(ZuDocumentVideoFileView& videoView);
  bool hasVideoFile() const { return hasVideoFile_; }
  // Plays the first video element of the screen.
  void playVideo();
  // Pauses every video element and recorded video; going off screen, the
  // elements also let go of their players' updates.
  void pauseVideos(bool willDisappear);

 private:
  ZuDocumentDefaultViewer* screen_;
  std::shared_ptr<ZuFileManager> fileManager_;
  std::string documentDirectory_;
  std::vector<std::string> urls_;
  std::vector<Bytes> zoomImageData_;
  std::int32_t webViewCount_ = 0;
  bool hasVideoFile_ = false;
  // File ids whose fresh information this screen asked for, and the file
  // links of the pages built, by their buttons' tags.
  std::set<std::string> loadedFileIds_;
  struct FileLink {
    std::shared_ptr<ZuFileInfo> info;
    std::weak_ptr<ZuDocumentListFileView> fileView;
  };
  std::vector<FileLink> fileLinks_;
  std::shared_ptr<ZuDocumentFilePreview> filePreview_;
  std::shared_ptr<ZuDocumentWebNavigation> webNavigation_;
  std::shared_ptr<ZuDocumentPlayerGroup> playerGroup_;
  std::vector<std::weak_ptr<ZuDocumentVideoFileView>> videoFileViews_;
};
