#pragma once
// ZuJovRallySerieTableViewCell: the rally-series row of the record lists
// (cell type 73): the series name, its region as the location and its
// organiser after the provider prefix.
//
//   auto row = std::make_shared<ZuJovRallySerieTableViewCell>("Series");
//   row->setFolderDocumentObject(seriesRecord);   // "RallySeriesName", "RegionName", "RallyProviderName"
//
// Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITableViewCell.h"
#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;
class UILabel;

class ZuJovRallySerieTableViewCell : public ZuRecordTableViewCell {
 public:
  static constexpr std::int32_t kCellType = 73;
  static constexpr CGFloat kRowHeight = 76;

  explicit ZuJovRallySerieTableViewCell(std::optional<std::string> reuseIdentifier = std::nullopt);

  void awakeFromNib();
  // Missing values read as empty.
  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject) override;
  void layoutSubviews() override;

  std::shared_ptr<UILabel> rallySerieNameLabel() const { return rallySerieNameLabel_.lock(); }
  std::shared_ptr<UILabel> rallySerieLocationLabel() const { return rallySerieLocationLabel_.lock(); }
  std::shared_ptr<UILabel> rallySerieProviderNameLabel() const { return rallySerieProviderNameLabel_.lock(); }
  std::shared_ptr<UIImageView> rallyProviderIconImageView() const { return rallyProviderIconImageView_.lock(); }

 private:
  std::weak_ptr<UILabel> rallySerieNameLabel_;
  std::weak_ptr<UILabel> rallySerieLocationLabel_;
  std::weak_ptr<UILabel> rallySerieProviderNameLabel_;
  std::weak_ptr<UIImageView> rallyProviderIconImageView_;
};
