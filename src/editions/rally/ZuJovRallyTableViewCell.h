#pragma once
// ZuJovRallyTableViewCell: the rally row of the record lists (cell type 70):
// the rally's name, its route as the location, its date, its organiser
// after the provider prefix, and the active mark on the rally's own day.
//
//   auto row = std::make_shared<ZuJovRallyTableViewCell>("Rallies");
//   row->setFolderDocumentObject(rallyRecord);   // "RallyName", "RallyDate", ...
//
// Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITableViewCell.h"
#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;
class UILabel;

class ZuJovRallyTableViewCell : public ZuRecordTableViewCell {
 public:
  static constexpr std::int32_t kCellType = 70;
  static constexpr CGFloat kRowHeight = 96;

  explicit ZuJovRallyTableViewCell(std::optional<std::string> reuseIdentifier = std::nullopt);

  void awakeFromNib();
  // Missing values read as empty; a date that does not read shows "-" and no mark.
  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject) override;
  void layoutSubviews() override;

  std::shared_ptr<UILabel> rallyNameLabel() const { return rallyNameLabel_.lock(); }
  std::shared_ptr<UILabel> rallyLocationLabel() const { return rallyLocationLabel_.lock(); }
  std::shared_ptr<UILabel> rallyDateLabel() const { return rallyDateLabel_.lock(); }
  std::shared_ptr<UIView> rallyIsActiveView() const { return rallyIsActiveView_.lock(); }
  std::shared_ptr<UILabel> rallyIsActiveLabel() const { return rallyIsActiveLabel_.lock(); }
  std::shared_ptr<UILabel> rallyProviderLabel() const { return rallyProviderLabel_.lock(); }
  std::shared_ptr<UIImageView> rallyProviderIconImageView() const { return rallyProviderIconImageView_.lock(); }

 private:
  // Held by the content view.
  std::weak_ptr<UILabel> rallyNameLabel_;
  std::weak_ptr<UILabel> rallyLocationLabel_;
  std::weak_ptr<UILabel> rallyDateLabel_;
  std::weak_ptr<UIView> rallyIsActiveView_;
  std::weak_ptr<UILabel> rallyIsActiveLabel_;
  std::weak_ptr<UILabel> rallyProviderLabel_;
  std::weak_ptr<UIImageView> rallyProviderIconImageView_;
};
