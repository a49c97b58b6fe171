#pragma once
// KemDocumentLabelsView: a strip of document labels (KemDocumentLabelView)
// under the title "PROFESSIONALS", in rows that wrap at the screen's width;
// choosing a label reports its document.
//
//   auto strip = std::make_shared<KemDocumentLabelsView>(CGRect{0, 0, 375, 0}, store);
//   strip->setOnDidSelectDocument([](const auto& document) { open(document); });
//   strip->setDocuments(documents);   // the strip takes the rows' height
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/UIView.h"

class ZuDocument;
class ZuDocumentManager;

class KemDocumentLabelsView : public UIView {
 public:
  using OnDidSelectDocument = std::function<void(const std::shared_ptr<ZuDocument>& document)>;

  // The store holds the labels' pictures; none shows the default one.
  KemDocumentLabelsView(CGRect frame, std::shared_ptr<ZuDocumentManager> documentManager);

  const OnDidSelectDocument& onDidSelectDocument() const { return onDidSelectDocument_; }
  void setOnDidSelectDocument(OnDidSelectDocument onDidSelectDocument) {
    onDidSelectDocument_ = std::move(onDidSelectDocument);
  }
  // Adds the title and a label per document, in order; the strip's frame
  // becomes the screen's width and the rows' height (0 without documents).
  void setDocuments(const std::vector<std::shared_ptr<ZuDocument>>& documents);

 private:
  std::shared_ptr<ZuDocumentManager> documentManager_;
  OnDidSelectDocument onDidSelectDocument_;
};
