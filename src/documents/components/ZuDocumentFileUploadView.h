#pragma once
// ZuDocumentFileUploadView: the input row of a file answer. Without a file
// it is an empty box (100 high) with a paperclip and "DVEmptyFile" whose
// tap asks the owner to pick a file; with one, a row (62 high) with the
// file type's icon and the name without its extension, whose tap asks the
// owner to open the file, and, unless display-only, a delete button at its
// right end. The view only shows and reports: the owner picks, stores and
// deletes, then tells the view.
//
//   auto row = ZuDocumentFileUploadView::initWithFrameFileDataFileNameViewModeOnOpenOnModifyOnDelete(
//       {0, 0, 320, 0}, std::nullopt, std::nullopt, false, open, pick, remove);
//   row->updateFileWithFileNameFileData("report.pdf", bytes);   // after the owner stored it
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/UIView.h"

class UIButton;
class UIImageView;
class UILabel;

class ZuDocumentFileUploadView : public UIView {
 public:
  using Action = std::function<void()>;

  static constexpr CGFloat kHeightWithFile = 62;
  static constexpr CGFloat kHeightWithoutFile = 100;

  // The view for the frame's width; shows the file when both data and a
  // non-empty name are given.
  static std::shared_ptr<ZuDocumentFileUploadView> initWithFrameFileDataFileNameViewModeOnOpenOnModifyOnDelete(
      CGRect frame, std::optional<Bytes> fileData, std::optional<std::string> fileName, bool viewMode, Action onOpen,
      Action onModify, Action onDelete);
  // Use the factory, which builds the rows.
  ZuDocumentFileUploadView(CGRect frame, bool viewMode, Action onOpen, Action onModify, Action onDelete);

  const std::optional<Bytes>& fileData() const { return fileData_; }
  const std::optional<std::string>& fileName() const { return fileName_; }

  void updateFileWithFileNameFileData(const std::string& fileName, const Bytes& fileData);
  void fileDeleted();
  // 62 with file data, 100 without.
  void updateHeight();

  const std::shared_ptr<UIView>& viewFileAvailable() const { return viewFileAvailable_; }
  const std::shared_ptr<UIView>& viewFileUnavailable() const { return viewFileUnavailable_; }
  const std::shared_ptr<UIImageView>& imageViewFileTypeIcon() const { return imageViewFileTypeIcon_; }
  const std::shared_ptr<UILabel>& labelFileName() const { return labelFileName_; }
  // None in display-only mode.
  const std::shared_ptr<UIButton>& deleteButton() const { return deleteButton_; }

 private:
  void build(const std::optional<Bytes>& fileData, const std::optional<std::string>& fileName);
  void openTapped();
  void modifyTapped();
  void deleteTapped();

  std::optional<Bytes> fileData_;
  std::optional<std::string> fileName_;
  bool viewMode_;
  Action onOpen_;
  Action onModify_;
  Action onDelete_;
  std::shared_ptr<UIView> viewUploadFile_;
  std::shared_ptr<UIView> viewFileAvailable_;
  std::shared_ptr<UIView> viewFileUnavailable_;
  std::shared_ptr<UIImageView> imageViewFileTypeIcon_;
  std::shared_ptr<UILabel> labelFileName_;
  std::shared_ptr<UIButton> deleteButton_;
};
