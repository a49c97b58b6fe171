#pragma once
// KemDocumentTagSelectedHeaderView: one chip of the selected-tags strip: the
// names of one category's selected tags in a rounded box with a clear mark;
// tapping anywhere on it reports its tags.
//
//   auto chip = std::make_shared<KemDocumentTagSelectedHeaderView>(CGRect{0, 0, 320, 0}, tags,
//       [](const auto& tags) { clear(tags); });
//   chip->width();   // the names' width + 38; at least 32 high

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

class ZuDocumentTag;

class KemDocumentTagSelectedHeaderView : public UIView {
 public:
  using DocumentTags = std::vector<std::shared_ptr<ZuDocumentTag>>;
  using OnDidSelectHeaderView = std::function<void(const DocumentTags& documentTags)>;

  // Builds the chip at the frame's origin, sized to its names; the frame's
  // size is not used.
  KemDocumentTagSelectedHeaderView(CGRect frame, DocumentTags documentTags, OnDidSelectHeaderView onDidSelectHeaderView);
  // A chip without tags.
  explicit KemDocumentTagSelectedHeaderView(CGRect frame = CGRectZero);

  // The button's action: reports the chip's tags.
  void onDidSelectDocumentTagsButton();

  const DocumentTags& documentTags() const { return documentTags_; }
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<UILabel>& documentTagsLabel() const { return documentTagsLabel_; }
  const std::shared_ptr<UIView>& clearButtonView() const { return clearButtonView_; }
  const std::shared_ptr<UIImageView>& clearButtonImageView() const { return clearButtonImageView_; }
  // Covers the whole chip.
  const std::shared_ptr<UIButton>& documentTagsButton() const { return documentTagsButton_; }

  // Attaches the button's action, which needs the chip's own pointer.
  void didMoveToSuperview() override;

 private:
  void commonInit();

  DocumentTags documentTags_;
  OnDidSelectHeaderView onDidSelectHeaderView_;
  std::shared_ptr<UIView> backgroundView_;
  std::shared_ptr<UILabel> documentTagsLabel_;
  std::shared_ptr<UIView> clearButtonView_;
  std::shared_ptr<UIImageView> clearButtonImageView_;
  std::shared_ptr<UIButton> documentTagsButton_;
  bool actionAttached_ = false;
};
