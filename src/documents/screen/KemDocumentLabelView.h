#pragma once
// KemDocumentLabelView: one document as a rounded label: a small round
// picture and the document's name, as wide as the name needs; tapping it
// reports the document.
//
//   auto label = std::make_shared<KemDocumentLabelView>(CGRect{0, 0, 375, 0}, document, store,
//                                                       [](const auto& document) { open(document); });
//   label->frame();   // its own size: the name's width + 44, at least 32 high
//
// The picture is the downloaded image of the last image element of the
// document's "List" topic, else "IconProfileDefault"; nothing is fetched.
// Main thread only.

#include <functional>
#include <memory>

#include "platform/uikit/UIView.h"

class UIButton;
class UIImageView;
class UILabel;
class ZuDocument;
class ZuDocumentManager;

class KemDocumentLabelView : public UIView {
 public:
  using OnDidSelectDocumentLabelView = std::function<void(const std::shared_ptr<ZuDocument>& document)>;

  // Builds at once; the frame's size is replaced by the label's own.
  KemDocumentLabelView(CGRect frame, std::shared_ptr<ZuDocument> document,
                       std::shared_ptr<ZuDocumentManager> documentManager,
                       OnDidSelectDocumentLabelView onDidSelectDocumentLabelView);

  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<UILabel>& documentNameLabel() const { return documentNameLabel_; }
  const std::shared_ptr<UIImageView>& userPictureImageView() const { return userPictureImageView_; }
  const std::shared_ptr<UIButton>& documentLabelButton() const { return documentLabelButton_; }

  // Shows the document's list picture when the device holds it.
  void updateUserPicture();
  // The tap: reports the document when someone listens.
  void onDidSelectDocumentLabel();

 private:
  class Taps;

  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  OnDidSelectDocumentLabelView onDidSelectDocumentLabelView_;
  std::shared_ptr<UIView> backgroundView_;
  std::shared_ptr<UILabel> documentNameLabel_;
  std::shared_ptr<UIView> userPictureView_;
  std::shared_ptr<UIImageView> userPictureImageView_;
  std::shared_ptr<UIButton> documentLabelButton_;
  std::shared_ptr<Taps> taps_;
};
