#pragma once
// ZuDocumentBarButtons: the document screen's buttons in its host's
// navigation bar, after the host's own: the switch between the document and
// its single web page, archive (or unarchive, for the archived version when
// the edition names an icon for it) when archiving is on, and, when the
// style allows a conversation, the conversation's button once its unread
// count arrives ("IconChat" for none, "IconChatNewMessage" otherwise),
// which opens it.
//
//   auto bar = std::make_shared<ZuDocumentBarButtons>(*screen);
//   bar->setBarButtonItems();          // as the screen appears
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <memory>
#include <string>

class TovelMinimalNotification;
class ZuDocumentDefaultViewer;

class ZuDocumentBarButtons : public std::enable_shared_from_this<ZuDocumentBarButtons> {
 public:
  // Does not take ownership of the screen.
  explicit ZuDocumentBarButtons(ZuDocumentDefaultViewer& screen);

  // Nothing without a host or on a header document; the host's own
  // buttons stay while the screen has none to show.
  void setBarButtonItems();
  // One topic with exactly one web element laid out.
  bool hasSingleWebView() const;
  // Shows the web page instead of the document, or back.
  void switchWebViews();
  bool webViewWebMode() const { return webViewWebMode_; }
  // Keeps the document in the archive, tells so in a banner (made once)
  // and updates the bar; nothing without a host.
  void archiveDocument();
  void unarchiveDocument();
  const std::shared_ptr<TovelMinimalNotification>& archivedNotification() const { return archivedNotification_; }

 private:
  // Whether the archive holds this version of the document.
  bool isDocumentArchived() const;
  void openDocumentThread();

  ZuDocumentDefaultViewer* screen_;
  std::shared_ptr<TovelMinimalNotification> archivedNotification_;
  // The host's right bar buttons are the screen's.
  bool hasSetBarButtonItems_ = false;
  bool webViewWebMode_ = false;
};
