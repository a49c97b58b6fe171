#pragma once
// ZuFileButton: the tile of one folder entry: a rounded box with the icon of
// the file's type, its name and, for a file, its size ("Grootte: 512 KB",
// "Grootte: 3.00 MB" from a MiB on), its date ("Aangepast: 05-01-2026") and
// a badge when a download or an update waits; while it downloads, a spinner
// and "Bestand wordt gedownload..." show instead.
//
//   auto tile = std::make_shared<ZuFileButton>(CGRect{15, 15, 0, 0}, entry, true, false);
//   tile->showDownloadProgressDownloadSuccessful(true, false);   // downloading
//   tile->showDownloadProgressDownloadSuccessful(false, true);   // done: no badge
//
// Its size is the box's: a phone's width less 30 (half the width less 30 on
// a pad), 57 high for a sub-folder and 90 otherwise (90 on a pad). Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "files/ZuFile.h"
#include "platform/uikit/UIButton.h"

class UIActivityIndicatorView;
class UIImageView;
class UILabel;

class ZuFileButton : public UIButton {
 public:
  ZuFileButton(CGRect frame, std::shared_ptr<ZuFile> file, bool downloadAvailable, bool updateAvailable);

  // "Grootte: %.0f KB" below a MiB, else "Grootte: %.2f MB".
  static std::string sizeTextOfFileSize(std::int64_t fileSize);

  // Progress YES shows the downloading state; NO shows the result, and a
  // success clears both flags for good.
  void showDownloadProgressDownloadSuccessful(bool progress, bool successful);

  const std::shared_ptr<ZuFile>& file() const { return file_; }
  bool downloadAvailable() const { return downloadAvailable_; }
  bool updateAvailable() const { return updateAvailable_; }
  const std::shared_ptr<UIImageView>& iconView() const { return icon_; }
  // None without a download or an update.
  const std::shared_ptr<UIImageView>& badgeView() const { return badge_; }
  const std::shared_ptr<UILabel>& nameLabel() const { return name_; }
  // None for a sub-folder.
  const std::shared_ptr<UILabel>& sizeLabel() const { return size_; }

 private:
  std::shared_ptr<ZuFile> file_;
  bool downloadAvailable_;
  bool updateAvailable_;
  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UIImageView> badge_;
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UILabel> size_;
  std::shared_ptr<UILabel> date_;
  std::shared_ptr<UILabel> downloading_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
};
