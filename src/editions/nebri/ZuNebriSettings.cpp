/*
 * Lists the content languages in a table, each with a switch that turns it on or off. loadView
 * builds the table with this object as data source and delegate, and viewDidLoad fetches the
 * languages that the row callbacks index. A switch carries its row number as its tag, which
 * languageSwitched uses to find the language again, so the list must keep its order while the
 * screen is open.
 */
#include "editions/nebri/ZuNebriSettings.h"

#include "content/loading/ZuLokariLanguage.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"

namespace {

constexpr CGFloat kHeaderHeight = 48;
constexpr CGFloat kRowHeight = 44;

std::shared_ptr<UIColor> backgroundColor() { return UIColor::colorWithRedGreenBlueAlpha(0.937, 0.937, 0.957, 1); }

std::shared_ptr<UIView> line(CGFloat top, CGFloat width) {
  auto line = std::make_shared<UIView>(CGRect{0, top, width, 1});
  line->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.698, 0.5));
  return line;
}

}  // namespace

void ZuNebriSettings::loadView() {
  ZuViewController::loadView();
  auto table = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
  table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // shared_from_this needs a shared_ptr that already owns this object, so the controller has to be
  // created with make_shared or the like. The cast restores the derived type, which the data
  // source and delegate calls need.
  auto self = std::static_pointer_cast<ZuNebriSettings>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  view()->addSubview(table);
  tableView_ = table;
}

void ZuNebriSettings::viewDidLoad() {
  ZuViewController::viewDidLoad();
  if (auto table = tableView()) table->setBackgroundColor(backgroundColor());
  view()->setBackgroundColor(backgroundColor());
  auto services = ZuAppServices::installed();
  // Without installed services the list is empty and the table shows its header and footer with no
  // rows.
  availableLanguages_ = services ? services->contentLanguages() : std::vector<std::shared_ptr<ZuLokariLanguage>>{};
}

std::int64_t ZuNebriSettings::numberOfSectionsInTableView(UITableView& /*tableView*/) { return 1; }

std::int64_t ZuNebriSettings::tableViewNumberOfRowsInSection(UITableView& /*tableView*/, std::int64_t /*section*/) {
  return static_cast<std::int64_t>(availableLanguages_.size());
}

std::optional<CGFloat> ZuNebriSettings::tableViewHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                          std::int64_t /*section*/) {
  return kHeaderHeight;
}

std::shared_ptr<UIView> ZuNebriSettings::tableViewViewForHeaderInSection(UITableView& tableView,
                                                                         std::int64_t /*section*/) {
  const CGFloat width = tableView.frame().width();
  auto header = std::make_shared<UIView>(CGRect{0, 0, width, kHeaderHeight});
  header->setBackgroundColor(backgroundColor());
  // Inset by 15 on both sides, hence width - 30; the height of 43 from a top of 5 ends exactly at
  // the header's 48.
  auto title = std::make_shared<UILabel>(CGRect{15, 5, width - 30, 43});
  title->setText(ZuVapraSettings::localizedString("Languages"));
  title->setTextColor(UIColor::colorWithWhiteAlpha(0.639, 1));
  title->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  header->addSubview(title);
  // The line is 1 high, so a top of 47 puts it on the header's bottom edge.
  header->addSubview(line(47, width));
  return header;
}

std::optional<CGFloat> ZuNebriSettings::tableViewHeightForFooterInSection(UITableView& /*tableView*/,
                                                                          std::int64_t /*section*/) {
  return 1;
}

std::shared_ptr<UIView> ZuNebriSettings::tableViewViewForFooterInSection(UITableView& tableView,
                                                                         std::int64_t /*section*/) {
  return line(0, tableView.frame().width());
}

std::optional<CGFloat> ZuNebriSettings::tableViewHeightForRowAtIndexPath(UITableView& /*tableView*/,
                                                                         const NSIndexPath& /*indexPath*/) {
  return kRowHeight;
}

std::shared_ptr<UITableViewCell> ZuNebriSettings::tableViewCellForRowAtIndexPath(UITableView& /*tableView*/,
                                                                                 const NSIndexPath& indexPath) {
  // An index outside the list gives no cell instead of reading past the vector's end.
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(availableLanguages_.size())) return nullptr;
  const auto& language = availableLanguages_[static_cast<std::size_t>(indexPath.row)];
  // A new row each time: the switch must show this language's flag.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
  cell->textLabel()->setText(language->languageName());
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  cell->setAccessoryType(UITableViewCellAccessoryType::None);
  auto toggle = std::make_shared<UISwitch>();
  // The tag ties the switch to its position in availableLanguages_; languageSwitched receives
  // nothing but the switch.
  toggle->setTag(indexPath.row);
  // Set from the language object, which languageSwitched updates, so a row built again later shows
  // the latest choice.
  toggle->setOn(language->languageActive());
  toggle->setAccessibilityIdentifier(language->languageCode());
  toggle->addTargetActionForControlEvents(std::static_pointer_cast<ZuNebriSettings>(shared_from_this()),
                                          &ZuNebriSettings::languageSwitched, UIControlEventValueChanged);
  cell->setAccessoryView(toggle);
  return cell;
}

// Selecting a row does nothing: a language changes through its switch alone.
void ZuNebriSettings::tableViewDidSelectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {}

// Applies a switch's new value twice: to the language object, which rebuilt rows read, and to the
// installed services by language code. The tag is checked against the list first, so one that
// matches no language is ignored.
void ZuNebriSettings::languageSwitched(UISwitch& sender) {
  if (sender.tag() < 0 || sender.tag() >= static_cast<std::int64_t>(availableLanguages_.size())) return;
  const auto& language = availableLanguages_[static_cast<std::size_t>(sender.tag())];
  // The list keeps the position while the screen is open.
  language->setLanguageActive(sender.isOn());
  // Without services the change stays in the language object alone.
  if (auto services = ZuAppServices::installed())
    services->setContentLanguageActive(language->languageCode(), sender.isOn());
}
