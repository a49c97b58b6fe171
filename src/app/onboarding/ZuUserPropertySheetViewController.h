#pragma once
// ZuUserPropertySheetViewController: the signed-in user's profile: the root
// folder's document of code "UserPropertySheet", shown in a document viewer
// with the values of the user's property-sheet record. The screen only
// chooses the document and hands the viewer its style; the viewer reads
// and saves the values.
//
//   auto profile = std::make_shared<ZuUserPropertySheetViewController>();
//   profile->setSaveObjectOnClose(true);
//   profile->setHideMenuButton(true);
//   navigation->pushViewControllerAnimated(profile, true);
//
// Each time the screen comes back from a screen over it the record is read
// again and the viewer replaced (an alert over it, such as the viewer's own
// question on leaving, keeps the viewer and the answers typed); a failed
// read shows "Failed to load your profile." instead.
// Without a "UserPropertySheet" document the screen keeps its loading view.
// Main loop only.

#include <memory>

#include "ui/ZuViewController.h"

class ZuDocument;
class ZuDocumentManager;
class ZuDocumentViewer;
class ZuFolderDocumentManager;
class ZuLoadingView;
class ZuNoItemsView;

class ZuUserPropertySheetViewController : public ZuViewController {
 public:
  static constexpr const char* kDocumentCode = "UserPropertySheet";
  static constexpr const char* kFailedText = "Failed to load your profile.";
  static constexpr const char* kNoDocumentText = "There is no profile to fill in.";

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Reads the property sheet and shows it in a new viewer, or the
  // placeholder when the read fails (or, from the start, when the
  // organisation has no property-sheet document).
  void loadUserPropertySheet();
  // The viewer's answer; YES without a viewer.
  bool navigationShouldPopOnBackButton() override;

  // The viewer saves the record before the screen closes (default NO).
  bool saveObjectOnClose() const { return saveObjectOnClose_; }
  void setSaveObjectOnClose(bool save) { saveObjectOnClose_ = save; }

  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<ZuNoItemsView>& noItemsView() const { return noItemsView_; }

 private:
  void showNoItemsViewWithText(const std::string& text);

  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  bool saveObjectOnClose_ = false;
};
