#pragma once
// ZuDocumentUnitContext: what an element unit reads from the document screen
// while it builds, and the one thing it hands back: the link target of a
// button, whose taps the screen answers. The document screen is the context
// of its units; a test gives a unit a small one of its own.
//
//   auto unit = ZuDocumentElementUnit::unitWithElementContextWidth(*element, *screen, page->width());
//
// Main thread only. A unit reads the context only while it is built.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/CGGeometry.h"

class UIButton;
class UIColor;
class UITextViewDelegate;
class WKWebView;
class YTPlayerView;
class ZuDocument;
class ZuDocumentElement;
class ZuDocumentListFileView;
class ZuDocumentManager;
class ZuDocumentVideoFileView;
class ZuDocumentViewerStyle;
class ZuFileInfo;
class ZuFileManager;

class ZuDocumentUnitContext {
 public:
  virtual ~ZuDocumentUnitContext() = default;

  // The document shown.
  virtual const std::shared_ptr<ZuDocument>& document() const = 0;
  // The store of the document's downloaded images; none has no images.
  virtual const std::shared_ptr<ZuDocumentManager>& documentManager() const = 0;
  virtual const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle() const = 0;
  // The colour of texts where the element names none.
  virtual const std::shared_ptr<UIColor>& textColor() const = 0;
  // Whether the element stands in a list, indented for its bullet.
  virtual bool listMode() const = 0;
  // The list's type (0 and 2 dots, 1 arrows, 3 a carousel) while in a list.
  virtual std::int32_t listModeType() const = 0;
  // The text with its text commands replaced by their values.
  virtual std::string getTranslatedElementTextFromTextWithCommands(const std::string& text) const = 0;
  // Gives the button the target's number as its tag and has its taps open
  // the target.
  virtual void addLinkButtonWithTarget(UIButton& button, std::string target) = 0;
  // Has the button's taps show the image full screen.
  virtual void addZoomButtonWithImageData(UIButton& /*button*/, Bytes /*imageData*/) {}

  // The store of the files that file links show; none shows none.
  virtual std::shared_ptr<ZuFileManager> fileManager() const { return nullptr; }
  // Asks the store for the file's fresh information, once in the screen's
  // life; information that is new builds the pages again.
  virtual void loadFileInfoOnceWithFileId(const std::string& /*fileId*/) {}
  // Has the button's taps open the row's file: the copy of its version in
  // the preview, else a download shown on the row, then the preview.
  virtual void addFileButtonWithFileInfoFileView(UIButton& /*button*/, std::shared_ptr<ZuFileInfo> /*info*/,
                                                 std::shared_ptr<ZuDocumentListFileView> /*fileView*/) {}

  // Asks the server to draw the graph element `size` points large for the
  // screen's record values, in its colours; the completion gets the
  // picture's bytes, or none. Nothing without a document store.
  using OnDidLoadGraphImage = std::function<void(const std::optional<Bytes>& image)>;
  virtual void loadGraphImageWithElementSizeOnDidLoadGraphImage(const ZuDocumentElement& /*element*/,
                                                                CGSize /*size*/,
                                                                OnDidLoadGraphImage /*onDidLoadGraphImage*/) {}
  // Whether the screen shows its one web page in place of the document.
  virtual bool webViewWebMode() const { return false; }
  // Has the screen decide the web view's navigations and give it its
  // page's height once loaded.
  virtual void addWebView(WKWebView& /*webView*/) {}
  // Has the screen keep one of its embedded players playing at a time.
  virtual void addYouTubePlayerView(YTPlayerView& /*playerView*/) {}
  // The follower of taps on the links in the element's texts; none lets
  // the system open them.
  virtual std::weak_ptr<UITextViewDelegate> linkTextViewDelegate() const { return {}; }
  // Has the screen start and pause the video element's player.
  virtual void addVideoFileView(ZuDocumentVideoFileView& /*videoView*/) {}
};
