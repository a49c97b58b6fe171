#pragma once
// ZuDocumentListFileView: the fixed row of one file: a white box with the
// icon of the file's type, the name, the size ("FileSize: 1.00 MB" from a
// MiB on, "FileSize: 12 KB" below), the last-modified date and, when the
// file waits for a download or an update, a mark on the icon. While it
// downloads, a spinner and "FileLoading" take the icon's and the date's
// places. The row only shows: its owner downloads and opens the file.
//
//   auto row = std::make_shared<ZuDocumentListFileView>(CGRect{0, 0, 320, 65}, "{F1}", "Plan.pdf", 2048, created,
//                                                        true, false);
//   row->showDownloadProgressDownloadSuccessful(true, false);    // downloading
//   row->showDownloadProgressDownloadSuccessful(false, true);    // done: no mark
//
// Main thread only.

#include <chrono>
#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UIActivityIndicatorView;
class UIImageView;
class UILabel;

class ZuDocumentListFileView : public UIView {
 public:
  using time_point = std::chrono::system_clock::time_point;

  ZuDocumentListFileView(CGRect frame, std::string fileId, const std::string& fileName, double fileSize,
                         time_point fileCreateTime, bool downloadAvailable, bool updateAvailable);

  // The part of the name after its last "." (all of it without one),
  // lower-cased.
  static std::string fileTypeOfFileName(const std::string& fileName);
  // ": 1.00 MB", ": 1024 KB", after the localised "FileSize".
  static std::string sizeTextOfFileSize(double fileSize);

  // Progress YES shows the loading state; NO leaves it, and a success also
  // clears both availabilities and the mark.
  void showDownloadProgressDownloadSuccessful(bool progress, bool successful);

  const std::string& fileId() const { return fileId_; }
  bool downloadAvailable() const { return downloadAvailable_; }
  bool updateAvailable() const { return updateAvailable_; }
  const std::shared_ptr<UIImageView>& icon() const { return icon_; }
  // None without a download or an update.
  const std::shared_ptr<UIImageView>& iconDownloadUpdate() const { return iconDownloadUpdate_; }
  const std::shared_ptr<UILabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<UILabel>& sizeLabel() const { return sizeLabel_; }
  const std::shared_ptr<UILabel>& fileCreateTimeLabel() const { return fileCreateTime_; }

 private:
  std::string fileId_;
  std::shared_ptr<UIImageView> iconDownloadUpdate_;
  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> sizeLabel_;
  std::shared_ptr<UILabel> fileCreateTime_;
  std::shared_ptr<UILabel> downloadingFile_;
  std::shared_ptr<UIActivityIndicatorView> downloading_;
  bool downloadAvailable_;
  bool updateAvailable_;
};
