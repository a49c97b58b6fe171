#pragma once
// ZuJovRankingsViewController: the club's published rally rankings on the
// one record list: the active rally series, a series' rallies by date, and
// a rally's ranking with a tab per category, participants in rank order.
// Opened with a rally id (the run screen), it shows that rally's ranking at
// once.
//
//   auto rankings = std::make_shared<ZuJovRankingsViewController>();
//   rankings->setRallyId("{R1}");     // before the screen loads; none for the series
//   navigation->pushViewControllerAnimated(rankings, true);
//
// Whether a rally's ranking opens is decided on the device: a public
// ranking always, else a rally of an earlier day, or of today once its
// release time has come; otherwise an alert. Main loop only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "records/list/ZuFolderDocumentObjectsHostViewController.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"

class ZuFolderDocumentObject;

class ZuJovRankingsViewController : public ZuFolderDocumentObjectsHostViewController {
 public:
  using Config = ZuFolderDocumentObjectsTableViewConfig;
  using ConfigItem = ZuFolderDocumentObjectsTableViewConfigItem;

  static constexpr std::int64_t kSeriesCellType = 73;
  static constexpr std::int64_t kRallyCellType = 70;
  static constexpr std::int64_t kRankingCellType = 71;

  void setRallyId(std::string rallyId) { rallyId_ = std::move(rallyId); }
  const std::string& rallyId() const { return rallyId_; }
  std::int32_t selectedRallyCarOfDayMode() const { return selectedRallyCarOfDayMode_; }

  std::shared_ptr<Config> getSeriesConfig();
  std::shared_ptr<Config> getRalliesConfig();
  std::shared_ptr<Config> getRankingCategoriesConfig() const;

  // The rally row's open check: a public ranking takes the rally's number
  // of categories; a ranking that may not open yet shows the alert.
  bool shouldOpenRallyWithFolderDocumentObjectConfigItem(const std::shared_ptr<ZuFolderDocumentObject>& rally,
                                                         ConfigItem& item);
  // Whether a rally's ranking that is not public opens at `now`: an earlier
  // day, or today from its release time (none or unreadable: 00:00).
  static bool isRankingReleasedWithFolderDocumentObjectNow(const ZuFolderDocumentObject& rally,
                                                           std::chrono::system_clock::time_point now);
  // One tab per category for a car-of-the-day mode other than 0 (overall,
  // cool, classic, cabriolet), the classic tab alone for 0; each rule is
  // the prefix and the category ("AppRallyRanking" gives
  // "AppRallyRankingOverall", ...). At most 1000 rows, no search, the
  // record opens without being fetched again.
  static Config::ConfigItems categoryItemsWithModeRuleCodePrefixCellTypeCellHeight(std::int32_t mode,
                                                                                  const std::string& ruleCodePrefix,
                                                                                  std::int64_t cellType,
                                                                                  double cellHeight);
  // "RallyCarOfDayMode" read as a number; 0 when it is none.
  static std::int32_t carOfDayModeOf(const ZuFolderDocumentObject& rally);

 protected:
  std::shared_ptr<Config> makeConfig() override;

 private:
  std::string rallyId_;
  std::int32_t selectedRallyCarOfDayMode_ = 0;
};
