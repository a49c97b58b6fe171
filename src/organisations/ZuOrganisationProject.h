#pragma once
// ZuOrganisationProject: the screen that shows the project document of the
// project the user chose: the document of the set code (else the bundle's
// "DefaultProjectDocumentCode") among the cached documents of the folder of
// the organisation's project folder type (or of type "Root"), titled by its
// name; blank when there is no such folder or document.
//
//   auto project = std::make_shared<ZuOrganisationProject>();
//   project->setDocumentCode("PROJECT-A");
//   project->setUseRootFolder(true);
//   navigation->pushViewControllerAnimated(project, true);
//
// The content is built once, when the view loads; set the code and the flag
// before. Leaving the navigation stack resets the viewer. Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "ui/ZuViewController.h"

class ZuDocument;
class ZuDocumentViewer;
class ZuOrganisation;

class ZuOrganisationProject : public ZuViewController {
 public:
  void setDocumentCode(std::optional<std::string> documentCode) { documentCode_ = std::move(documentCode); }
  void setUseRootFolder(bool useRootFolder) { useRootFolder_ = useRootFolder; }
  // The project the user chose (a menu row, the onboarding): its folder type
  // becomes the organisation's project folder type, which is kept, and the
  // organisation the selected one.
  static void chooseProjectFolderTypeCodeOfOrganisation(const std::string& folderTypeCode,
                                                        const std::shared_ptr<ZuOrganisation>& organisation);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // The viewer's answer; YES without a viewer.
  bool navigationShouldPopOnBackButton() override;

  // None while the screen is blank.
  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }

 private:
  std::optional<std::string> documentCode_;
  bool useRootFolder_ = false;
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
};
