#pragma once
// ZuDocumentFileSharingView: the card at the end of each page of a document
// that owns a share: a folder image, the localised "Files" and what the
// share's root holds ("2 folders and 1 file"), with a disclosure arrow. A tap
// runs the handler with the card; the document screen opens the shared
// files then.
//
//   auto card = std::make_shared<ZuDocumentFileSharingView>(CGRect{0, 0, 320, 88}, 2, 1,
//       [](ZuDocumentFileSharingView&) { openSharedFiles(); });
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UIButton;
class UIImageView;
class UILabel;
class ZuCardView;

class ZuDocumentFileSharingView : public UIView {
 public:
  using OnDidSelectFileSharingView = std::function<void(ZuDocumentFileSharingView&)>;

  ZuDocumentFileSharingView(CGRect frame, std::int64_t folderCount, std::int64_t fileCount,
                            OnDidSelectFileSharingView onDidSelectFileSharingView);
  explicit ZuDocumentFileSharingView(CGRect frame) : ZuDocumentFileSharingView(frame, 0, 0, nullptr) {}

  // The counts in words: folders, the lower-cased "And", files; empty for
  // neither.
  static std::string descriptionOfFolderCountFileCount(std::int64_t folderCount, std::int64_t fileCount);

  std::int64_t folderCount() const { return folderCount_; }
  std::int64_t fileCount() const { return fileCount_; }
  const std::shared_ptr<UILabel>& fileSharingNameLabel() const { return fileSharingNameLabel_; }
  const std::shared_ptr<UILabel>& fileSharingDescriptionLabel() const { return fileSharingDescriptionLabel_; }
  const std::shared_ptr<UIButton>& selectButton() const { return selectButton_; }

  // The card's tap: the handler, when there is one.
  void onSelect();

  void layoutSubviews() override;

 private:
  std::int64_t folderCount_;
  std::int64_t fileCount_;
  OnDidSelectFileSharingView onDidSelectFileSharingView_;
  std::shared_ptr<ZuCardView> fileSharingCardView_;
  std::shared_ptr<UIView> fileSharingImageBackgroundView_;
  std::shared_ptr<UIImageView> fileSharingImageView_;
  std::shared_ptr<UILabel> fileSharingNameLabel_;
  std::shared_ptr<UILabel> fileSharingDescriptionLabel_;
  std::shared_ptr<UIImageView> fileSharingDisclosureIndicatorImageView_;
  std::shared_ptr<UIButton> selectButton_;
};
