#pragma once
// ZuSharingHeaderView: the header above the files of a share: the localised
// "Files" and, while any file lacks its copy, a 37-point row offering to
// download every file, whose tap runs the handler once its label says the
// run has started. The text sits at the header's bottom, the row below it.
//
//   header->setHasDownloadsAvailable(true);      // the row shows
//   header->setOnDownloadAll([] { run(); });
//
// Main thread only.

#include <functional>
#include <memory>

#include "platform/uikit/UICollectionReusableView.h"

class UIButton;
class UIImageView;
class UILabel;

class ZuSharingHeaderView : public UICollectionReusableView {
 public:
  static constexpr const char* kReuseIdentifier = "SharingHeaderView";
  static constexpr CGFloat kTitleHeight = 19;
  static constexpr CGFloat kDownloadRowHeight = 37;

  explicit ZuSharingHeaderView(CGRect frame = CGRectZero);

  bool hasDownloadsAvailable() const { return hasDownloadsAvailable_; }
  // Keeps the flag, says "DownloadAllFiles" again and sizes the row: 37
  // with downloads, 0 without.
  void setHasDownloadsAvailable(bool available);
  void setOnDownloadAll(std::function<void()> onDownloadAll) { onDownloadAll_ = std::move(onDownloadAll); }
  // The row's tap: says "DownloadingAllFiles" and runs the handler; nothing
  // without one.
  void onDownloadAllPressed();

  const std::shared_ptr<UILabel>& headerLabel() const { return headerLabel_; }
  const std::shared_ptr<UIView>& downloadView() const { return downloadView_; }
  const std::shared_ptr<UILabel>& downloadLabel() const { return downloadLabel_; }
  const std::shared_ptr<UIButton>& downloadButton() const { return downloadButton_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> headerLabel_;
  std::shared_ptr<UIView> downloadView_;
  std::shared_ptr<UIImageView> downloadIcon_;
  std::shared_ptr<UILabel> downloadLabel_;
  std::shared_ptr<UIButton> downloadButton_;
  bool hasDownloadsAvailable_ = false;
  std::function<void()> onDownloadAll_;
};
