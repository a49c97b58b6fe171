#pragma once
// ZuRegisterDocumentViewController: the screen that shows the registration
// form, the document of code "Register" in the app's root folder, in a
// document viewer. The viewer sends the answers and shows the success text
// itself; the screen only finds the document, logging on anonymously first
// when the library is logged off.
//
//   auto registration = std::make_shared<ZuRegisterDocumentViewController>();
//   navigation->pushViewControllerAnimated(registration, true);
//
// Until the document is there the loading view shows; a failed logon, a root
// folder the server does not give or a missing "Register" document leave it
// showing. The login screen hides the navigation bar, so this screen shows it
// while it is on the stack, for its back button, and lays its content out
// below it. Main loop only.

#include <memory>
#include <string>

#include "app/signin/ZuShownNavigationBar.h"
#include "platform/uikit/UIViewController.h"

class MapLibraryManager;
class UINavigationController;
class ZuDocumentViewer;
class ZuLoadingView;

class ZuRegisterDocumentViewController : public UIViewController {
 public:
  // The code of the registration document in the root folder.
  static constexpr const char* kRegisterDocumentCode = "Register";

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Goes on to the root folder, after an anonymous logon when logged off.
  void loadAccount();
  // The cached root folder, else the one the server lists (depth 2).
  void loadAppFormsFolder();
  // The cached "Register" document of the folder, else the one the server
  // lists there, loaded.
  void loadDocumentWithFolderId(const std::string& folderId);
  // Replaces the viewer by one of the document and hides the loading view.
  void showDocumentWithFolderDocumentId(const std::string& folderDocumentId);

  const std::shared_ptr<MapLibraryManager>& mapLibraryManager() const { return mapLibraryManager_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }

 private:
  std::weak_ptr<ZuRegisterDocumentViewController> weakSelf();

  // The navigation the screen showed its bar in, and whether the bar was
  // hidden before, to hide it again when the screen leaves.
  ZuShownNavigationBar navigationBar_;

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
};
