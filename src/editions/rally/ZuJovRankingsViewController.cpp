/*
 * Builds the nested list configuration for the rally rankings and decides whether a chosen rally
 * may open. Without a rally id, the series item holds the rallies config, whose item in turn holds
 * the ranking tabs; with one, the tabs stand at the top under that rally as parent. The open check
 * runs as a callback on the rallies item and shares the stored car-of-the-day mode with the tab
 * builder: a public ranking stores its mode, then swaps in tabs built from it.
 */
#include "editions/rally/ZuJovRankingsViewController.h"

#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

using Config = ZuJovRankingsViewController::Config;
using ConfigItem = ZuJovRankingsViewController::ConfigItem;

// Caps the series list and each category tab; the rallies list sets no cap.
constexpr std::int64_t kMaxRows = 1000;

// The categories in tab order: the rule's ending and the tab title's key.
constexpr std::pair<const char*, const char*> kCategories[] = {{"Overall", "JovRankingTypeOverall"},
                                                               {"Cool", "JovRankingTypeCool"},
                                                               {"Classic", "JovRankingTypeClassic"},
                                                               {"Cabriolet", "JovRankingTypeCabrio"}};

std::shared_ptr<ConfigItem> listItem(const char* ruleCode, std::int64_t cellType, double cellHeight) {
  auto item = ConfigItem::configItem();
  item->ruleCode = ruleCode;
  item->tableViewCellType = cellType;
  item->tableViewCellHeight = cellHeight;
  item->hasSearch = false;
  return item;
}

}  // namespace

std::shared_ptr<Config> ZuJovRankingsViewController::makeConfig() {
  if (rallyId_.empty()) return getSeriesConfig();
  // The running rally's ranking: no release rule, the single category.
  auto config = getRankingCategoriesConfig();
  // The parent carries the rally's id but no property values, so the rally's own mode is not known
  // here. The tabs follow the stored mode, which starts at 0 and gives the classic tab alone.
  config->parentFolderDocumentObject =
      ZuFolderDocumentObject::documentObjectWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentObjectCreateTimeDocumentPropertyValues(
          "", rallyId_, NSRunLoop::mainRunLoop()->wallNow(), {});
  return config;
}

std::shared_ptr<Config> ZuJovRankingsViewController::getSeriesConfig() {
  auto series = listItem("AppActiveRallySeries", kSeriesCellType, 95);
  series->maxRowCount = kMaxRows;
  series->config = getRalliesConfig();
  return Config::configWithTitleConfigItems("Series", {series});
}

// Needs a controller already owned by a shared_ptr, because shared_from_this fails without one.
std::shared_ptr<Config> ZuJovRankingsViewController::getRalliesConfig() {
  auto rallies = listItem("AppRalliesForSeries", kRallyCellType, 96);
  rallies->sortedByDocumentPropertyCode = "RallyDate";
  rallies->sortDirection = 0;
  rallies->emptyTableViewText = ZuVapraSettings::localizedString("JovEmptyActiveRallies");
  std::weak_ptr<ZuJovRankingsViewController> weak =
      std::static_pointer_cast<ZuJovRankingsViewController>(shared_from_this());
  // The callback lives in a config this controller builds, so it holds a weak pointer: a shared
  // one could keep the controller alive in a cycle. Once the controller is gone, the row does not
  // open.
  rallies->onShouldOpenFolderDocumentObject = [weak](const std::shared_ptr<ZuFolderDocumentObject>& rally,
                                                     ConfigItem& item) {
    auto self = weak.lock();
    return self && self->shouldOpenRallyWithFolderDocumentObjectConfigItem(rally, item);
  };
  // Built for the mode stored now, these tabs serve rallies that open by date until a public
  // ranking replaces them.
  rallies->config = getRankingCategoriesConfig();
  return Config::configWithTitleConfigItems(ZuVapraSettings::localizedString("JovRallies"), {rallies});
}

std::shared_ptr<Config> ZuJovRankingsViewController::getRankingCategoriesConfig() const {
  auto items =
      categoryItemsWithModeRuleCodePrefixCellTypeCellHeight(selectedRallyCarOfDayMode_, "AppRallyRanking",
                                                            kRankingCellType, 89);
  return Config::configWithTitleConfigItems(ZuVapraSettings::localizedString("JovRankings"), std::move(items));
}

Config::ConfigItems ZuJovRankingsViewController::categoryItemsWithModeRuleCodePrefixCellTypeCellHeight(
    std::int32_t mode, const std::string& ruleCodePrefix, std::int64_t cellType, double cellHeight) {
  Config::ConfigItems items;
  for (const auto& [category, titleKey] : kCategories) {
    // The category is a char pointer; wrapping it in a string compares the text and not the
    // addresses.
    if (mode == 0 && std::string(category) != "Classic") continue;
    auto item = ConfigItem::configItem();
    item->ruleCode = ruleCodePrefix + category;
    item->configItemDisplayName = ZuVapraSettings::localizedString(titleKey);
    item->tableViewCellType = cellType;
    item->tableViewCellHeight = cellHeight;
    item->hasSearch = false;
    item->maxRowCount = kMaxRows;
    item->disallowFolderDocumentObjectGet = true;
    item->emptyTableViewText = ZuVapraSettings::localizedString("JovEmptyRankingCategory");
    items.push_back(std::move(item));
  }
  return items;
}

std::int32_t ZuJovRankingsViewController::carOfDayModeOf(const ZuFolderDocumentObject& rally) {
  return NSString::intValue(rally.getDocumentPropertyValueWithPropertyCode("RallyCarOfDayMode"));
}

bool ZuJovRankingsViewController::shouldOpenRallyWithFolderDocumentObjectConfigItem(
    const std::shared_ptr<ZuFolderDocumentObject>& rally, ConfigItem& item) {
  if (!rally) return false;
  if (NSString::boolValue(rally->getDocumentPropertyValueWithPropertyCode("RallyShowPublicRanking"))) {
    // The mode must be stored before the tabs are built, because getRankingCategoriesConfig reads
    // it from the member. Mode 1 gives the item four tabs, mode 0 one.
    selectedRallyCarOfDayMode_ = carOfDayModeOf(*rally);
    item.config = getRankingCategoriesConfig();
    return true;
  }
  if (isRankingReleasedWithFolderDocumentObjectNow(*rally, NSRunLoop::mainRunLoop()->wallNow())) return true;
  ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("JovRankingUnavailable"));
  return false;
}

bool ZuJovRankingsViewController::isRankingReleasedWithFolderDocumentObjectNow(
    const ZuFolderDocumentObject& rally, std::chrono::system_clock::time_point now) {
  const auto day = ::NSString::toDate(rally.getDocumentPropertyValueWithPropertyCode("RallyDate"));
  // The current time goes to day text and back, so both sides have the same form and the time of
  // day drops out.
  const auto today = ::NSString::toDate(NSDate::toDate(now));
  if (!day || !today) return false;
  if (*day < *today) return true;
  if (*day != *today) return false;
  const auto release = ::NSString::toTime(rally.getDocumentPropertyValueWithPropertyCode("RallyScoresReleaseTime"));
  const int releaseHour = release ? NSDate::getHour(*release) : 0;
  const int releaseMinute = release ? NSDate::getMinute(*release) : 0;
  // Hours and minutes as one number, as the club's release rule compares them.
  const float nowValue = static_cast<float>(NSDate::getHour(now) + NSDate::getMinute(now) * 0.01);
  // Minutes become hundredths, at most 0.59, so they cannot reach the next hour: 14:29 gives 14.29
  // and 14:30 gives 14.3. Both sides use the same arithmetic, so equal times compare equal and the
  // ranking opens within the release minute itself; seconds do not count.
  const float releaseValue = static_cast<float>(releaseHour + releaseMinute * 0.01);
  return nowValue >= releaseValue;
}
