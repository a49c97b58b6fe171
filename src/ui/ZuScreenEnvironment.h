#pragma once
// ZuScreenEnvironment: what the base screens use of the app around them: the
// idle time-out, the beacon manager, the document screens, the sign-in
// screen, the in-app banner; and the UI kit's own emoji manager. Each subsystem that provides
// one of them fills its member at start; a member left empty makes the base
// screens skip what needs it.
//
//   auto& environment = ZuScreenEnvironment::shared();
//   environment.didReceiveInput = [idle] { idle->didReceiveInput(); };
//   environment.getOpenedFolderDocumentId = [] { return ZuDocumentViewer::getOpenedFolderDocumentId(); };
//
// The app's environment (ZuEnvironment.h) holds it, so each test environment
// starts with every member empty; tests set the members they need. Only valid
// on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ZuInstalled.h"
#include "platform/uikit/UINavigationController.h"
#include "ui/ZuInAppBanner.h"

class ZuDocumentManager;
class ZuDocumentViewerStyle;
class ZuEmojiManager;

struct ZuScreenEnvironment {
  // Makes a document screen when called.
  using DocumentScreenMaker = std::function<std::shared_ptr<UIViewController>()>;

  // The hooks of the installed environment.
  static ZuScreenEnvironment& shared();

  // Restarts the idle period: the user did something.
  std::function<void()> didReceiveInput;
  // Hands the beacon manager the navigation controller of the base screen
  // that loaded last.
  std::function<void(const std::shared_ptr<UINavigationController>&)> setBeaconNavigationController;
  // The folder document id of the document screen open now; empty for none.
  std::function<std::string()> getOpenedFolderDocumentId;
  // Makes the document-viewer style now, with the record id set on it when
  // that is not empty, and answers a maker of the screen that shows the
  // folder document with that style (empty link name, full-width images,
  // auto refresh, the app's document manager).
  std::function<DocumentScreenMaker(const std::string& folderDocumentId, const std::string& folderDocumentObjectId)>
      prepareDocumentScreen;
  // Makes the shared files screen of the root of the share that the record
  // of that id owns.
  std::function<std::shared_ptr<UIViewController>(const std::string& folderDocumentObjectId)> makeSharedFilesScreen;
  // Makes the screen of the folder document that a document's button links
  // to, under that link name, with those image and refresh settings, viewer
  // style and document manager.
  std::function<std::shared_ptr<UIViewController>(
      const std::string& folderDocumentId, const std::string& documentLinkName, bool fullWidthImages, bool autoRefresh,
      const std::shared_ptr<ZuDocumentViewerStyle>& style, const std::shared_ptr<ZuDocumentManager>& documentManager)>
      makeLinkedDocumentScreen;
  // Makes the sign-in screen with its back button, for a screen inside the
  // app to push.
  std::function<std::shared_ptr<UIViewController>()> makeLoginScreen;
  // Makes an in-app banner of that style, title, subtitle and dismissal
  // delay (seconds) that runs the handler when tapped.
  std::function<std::shared_ptr<ZuInAppBanner>(int style, const std::string& title, const std::string& subTitle,
                                               double dismissalDelay, std::function<void()> touchHandler)>
      notificationWithStyleTitleSubTitleDismissalDelayTouchHandler;

  // The emoji tags and size (ZuEmojiManager::defaultManager), made on first use.
  ZuInstalled<ZuEmojiManager> emojiManager;
};
