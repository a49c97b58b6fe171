#pragma once
// ZuOrganisationNewsDetail: one document full-screen in a document viewer,
// titled after the document. The content overview pushes it to open a
// document; the news list shows its choice in it, beside the list.
//
//   auto detail = std::make_shared<ZuOrganisationNewsDetail>(document, folderId, style);
//   navigation->pushViewControllerAnimated(detail, true);
//   detail->showDocumentFolderId(other, "");      // replaces the viewer
//
// Main loop only.

#include <memory>
#include <string>

#include "ui/ZuViewController.h"

class ZuDocument;
class ZuDocumentViewer;
class ZuDocumentViewerStyle;

class ZuOrganisationNewsDetail : public ZuViewController {
 public:
  // A missing style is the app's shared viewer style.
  ZuOrganisationNewsDetail(std::shared_ptr<ZuDocument> document, std::string folderId,
                           std::shared_ptr<ZuDocumentViewerStyle> documentViewerStyle = nullptr);

  // The title of a document: its type label code when it has one, else its
  // name, else "Bericht".
  static std::string titleForDocument(const ZuDocument* document);

  void showDocumentFolderId(std::shared_ptr<ZuDocument> document, std::string folderId);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool navigationShouldPopOnBackButton() override;

  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  const std::string& folderId() const { return folderId_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }

 private:
  void refreshUI();

  std::shared_ptr<ZuDocument> document_;
  std::string folderId_;
  std::shared_ptr<ZuDocumentViewerStyle> documentViewerStyle_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  // The size of the screen the viewer was made for.
  CGSize shownSize_{};
};
