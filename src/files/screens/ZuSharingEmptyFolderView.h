#pragma once
// ZuSharingEmptyFolderView: the footer of a share path without items: one
// centred text, "NoNewsItems" until told otherwise.
//
//   footer->setDescriptionText(searching ? "NoResults" text : "NoNewsItems" text);
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/UICollectionReusableView.h"

class UILabel;

class ZuSharingEmptyFolderView : public UICollectionReusableView {
 public:
  static constexpr const char* kReuseIdentifier = "SharingEmptyFolderView";

  explicit ZuSharingEmptyFolderView(CGRect frame = CGRectZero);

  void setDescriptionText(const std::string& text);
  const std::shared_ptr<UILabel>& emptyFolderLabel() const { return emptyFolderLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> emptyFolderLabel_;
};

// ZuSharingFooterView: the 1-point footer under a section of items.
class ZuSharingFooterView : public UICollectionReusableView {
 public:
  static constexpr const char* kReuseIdentifier = "SharingFooterView";

  explicit ZuSharingFooterView(CGRect frame = CGRectZero) : UICollectionReusableView(frame) {}
};
