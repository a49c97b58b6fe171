/*
 * Builds the trees of list configurations behind the training menus of the Solvik and Brisko
 * editions. A screen is a config of segments, a segment names the rule that fills it and the cell
 * that draws its rows, and a segment's own config is the screen that a tapped row opens. The
 * helpers in the unnamed namespace make one slot, segment, header line or swipe each, and the
 * members put them together. Nothing is cached: each call returns new objects, nested screens
 * included. The edition changes placeholders, some titles and some label slots, while the rules
 * are the same for both.
 */
#include "editions/training/KemTrainingListConfigs.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"
#include "records/ZuFolderDocumentObject.h"
#include "settings/ZuVapraSettings.h"

namespace {

using Item = ZuFolderDocumentObjectsTableViewConfigItem;
using CellItem = ZuFolderDocumentObjectDynamicTableViewCellConfigItem;
using Slot = ZuFolderDocumentObjectDynamicTableViewCellItem;
using Kind = ZuFolderDocumentObjectDynamicTableViewCellItemType;
using Line = ZuFolderDocumentObjectsHeaderViewConfigItem;
using LineType = ZuFolderDocumentObjectsHeaderViewConfigItemType;
using LineSubType = ZuFolderDocumentObjectsHeaderViewConfigItemSubType;
using Swipe = ZuFolderDocumentObjectsTableViewSwipeConfigItem;
using Names = std::map<std::string, std::string>;
using Codes = std::vector<std::string>;
using Config = KemTrainingListConfigs::Config;
using CellConfig = KemTrainingListConfigs::CellConfig;
using HeaderConfig = KemTrainingListConfigs::HeaderConfig;

constexpr CGFloat kImageSize = 68;
constexpr CGFloat kTitleFont = 16;
constexpr CGFloat kDetailFont = 12;
// Zero is a marker and not a size: text() sets a font only for sizes above 0.
constexpr CGFloat kCellFont = 0;  // the cell's own

// Maps the state as stored to the text in the row. State "3" is also the one isActiveSubscription
// tests, so the two have to change together.
Names subscriptionStates() {
  return {{"0", "Aangevraagd"}, {"1", "Goedgekeurd"}, {"2", "Gefactureerd"},
          {"3", "Actief"},      {"4", "Afgerond"},    {"5", "Geannuleerd"}};
}

// The attendance swipes of the trainer's list write "2" and "3" from this map.
Names participantStates() {
  return {{"0", "Aangevraagd"}, {"1", "Goedgekeurd"}, {"2", "Voltooid"}, {"3", "Afwezig"}, {"4", "Geannuleerd"}};
}

// One code stands alone; several, or one in a format, fill the format.
template <typename Holder>
void setCodes(Holder& holder, Codes codes, std::optional<std::string> format) {
  // {"ServiceTypeName"} without a format is stored as the single code. {"ServiceTypeMaxUseCount"}
  // with "ServiceTypeMaxUseCount strippen" is also one code but takes the other branch, and a
  // value of 10 reads "10 strippen". It is a template because cell slots and header lines have the
  // same three fields.
  if (codes.size() == 1 && !format) {
    holder.documentPropertyCode = codes.front();
  } else {
    holder.documentPropertyCodes = std::move(codes);
    holder.documentPropertyValueFormat = std::move(format);
  }
}

// Without a code the slot has no picture property to read and shows the placeholder in every row.
std::shared_ptr<CellItem> image(const std::string& placeholder, std::optional<std::string> code = std::nullopt) {
  auto item = CellItem::configItem();
  item->item = Slot::MainImage;
  item->defaultValue = placeholder;
  item->documentPropertyCode = std::move(code);
  item->itemSize = {kImageSize, kImageSize};
  // Half the side, 34 of 68, rounds the square to a full circle. A new size keeps the circle
  // because the radius is derived from it.
  item->cornerRadius = kImageSize / 2;
  // Fills the circle with the picture in its own proportions and crops what sticks out, where a
  // fitted picture would leave empty edges.
  item->imageContentMode = static_cast<std::int64_t>(UIViewContentMode::ScaleAspectFill);
  return item;
}

// A text slot: one code's value converted (and named), or a format filled
// from the codes' converted values.
std::shared_ptr<CellItem> text(Slot slot, Kind kind, Codes codes, std::optional<std::string> format, CGFloat fontSize,
                               std::shared_ptr<UIColor> color, std::optional<Names> names = std::nullopt) {
  auto item = CellItem::configItem();
  item->item = slot;
  item->itemType = kind;
  setCodes(*item, std::move(codes), std::move(format));
  // With names, a stored value is shown as its text, so "1" reads "Goedgekeurd" with the
  // subscription states.
  item->documentPropertyEnumValues = std::move(names);
  // kCellFont leaves the font unset, so the cell uses its own.
  if (fontSize > 0) item->font = UIFont::systemFontOfSize(fontSize);
  item->foregroundColor = std::move(color);
  return item;
}

CellConfig cell(ZuFolderDocumentObjectDynamicTableViewCellConfig::ConfigItems items) {
  return ZuFolderDocumentObjectDynamicTableViewCellConfig::configWithConfigItems(std::move(items));
}

// The base of every segment in these trees, which is why no list here has a search field. Rule,
// cell and display mode are added by the callers.
std::shared_ptr<Item> segment(const std::string& name) {
  auto item = Item::configItem();
  item->configItemDisplayName = name;
  item->hasSearch = false;
  return item;
}

// Makes a segment that runs a rule and draws rows. The name doubles as the cell identifier, so two
// lists on one screen must not have the same name, or rows laid out for one would be reused for
// the other.
std::shared_ptr<Item> list(const std::string& name, const char* rule, const std::string& empty, CellConfig cellConfig) {
  auto item = segment(name);
  // The segments of one screen share its table: each keeps cells of its own.
  item->tableViewCellIdentifier = name;
  item->ruleCode = rule;
  item->emptyTableViewText = empty;
  item->cellConfig = std::move(cellConfig);
  return item;
}

// The tapped record's own document.
std::shared_ptr<Item> document(const std::string& name, std::optional<std::string> fileSharingProperty) {
  // Such a segment has no rule and no cell, because it shows the record that was opened and no
  // rows. Without a file sharing property that field stays unset.
  auto item = segment(name);
  item->displayMode = Item::kDisplayModeDocument;
  item->fileSharingDocumentPropertyCode = std::move(fileSharingProperty);
  return item;
}

// The header is optional: a screen reached straight from the menu has none, while the detail
// screens pass the one that describes the opened record.
Config config(ZuFolderDocumentObjectsTableViewConfig::ConfigItems items, HeaderConfig header = nullptr) {
  auto made = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems(std::move(items));
  made->headerViewConfig = std::move(header);
  return made;
}

// A line filled from the record. The subtype says how its values are converted, as a date or a
// time, and None leaves them without such a conversion.
std::shared_ptr<Line> line(std::int64_t number, LineType type, Codes codes, std::optional<std::string> format = {},
                           LineSubType subType = LineSubType::None) {
  auto made = Line::configItem();
  made->sequenceNumber = number;
  made->type = type;
  made->subType = subType;
  setCodes(*made, std::move(codes), std::move(format));
  return made;
}

// A line with a text of its own and no property codes, so it reads the same for each record.
std::shared_ptr<Line> fixedLine(std::int64_t number, LineType type, const char* value) {
  auto made = Line::configItem();
  made->sequenceNumber = number;
  made->type = type;
  made->staticValue = value;
  return made;
}

// The default image is for records that bring no picture; only a header with an Image line names a
// property for one.
HeaderConfig header(const char* defaultImage, ZuFolderDocumentObjectsHeaderViewConfig::ConfigItems lines) {
  auto made = ZuFolderDocumentObjectsHeaderViewConfig::configWithConfigItems(std::move(lines));
  made->defaultImageName = defaultImage;
  made->imageViewFormat = ZuFolderDocumentObjectsHeaderViewImageFormat::Circular;
  made->showBottomDividerView = false;
  return made;
}

// Sets only what the swipes have in common. The caller adds the property value to write or the way
// the list is updated afterwards.
std::shared_ptr<Swipe> swipe(std::int32_t direction, const char* name, const char* rule) {
  auto made = Swipe::configItem();
  made->swipeName = name;
  made->swipeRuleCode = rule;
  made->setSwipeDirection(direction);
  return made;
}

// The moment's type, its day and its begin and end as short times.
std::shared_ptr<CellItem> momentTimes(Slot slot, const std::shared_ptr<UIColor>& gray, CGFloat fontSize) {
  // The format uses the property codes as its own placeholders, and both are replaced by times. No
  // day appears in this slot, so the cells that use it show the day in another one.
  return text(slot, Kind::Time, {"ServiceMomentBeginTime", "ServiceMomentEndTime"},
              "ServiceMomentBeginTime - ServiceMomentEndTime", fontSize, gray);
}

}  // namespace

// Solvik's names are the keys. For Brisko "placeholder-solvik-dog" becomes
// "placeholder-brisko-deelnemers", while a name that is not in the table comes back unchanged and
// shows Solvik's picture.
const char* KemTrainingListConfigs::placeholder(const char* solvikName) const {
  constexpr const char* kBrisko[][2] = {
      {"placeholder-solvik-dog", "placeholder-brisko-deelnemers"},
      {"placeholder-solvik-training", "placeholder-brisko-training-presentation"},
      {"placeholder-solvik-cursus_moment", "placeholder-brisko-cursus-moment"},
      {"placeholder-solvik-schema_info", "placeholder-brisko-schema"},
      {"placeholder-solvik-cursus_info", "placeholder-brisko-assignment"},
  };
  if (!brisko()) return solvikName;
  for (const auto& pair : kBrisko) {
    // The conversion to std::string makes this a comparison of text; two char pointers would be
    // compared by address.
    if (std::string(pair[0]) == solvikName) return pair[1];
  }
  return solvikName;
}

bool KemTrainingListConfigs::isActiveSubscription(const ZuFolderDocumentObject& record) {
  // An absent or non-numeric state reads as 0.
  return std::atoi(record.getDocumentPropertyValueWithPropertyCode("ServiceSubscriptionState").c_str()) == 3;
}

// ---- Trainings and calendar

Config KemTrainingListConfigs::getTrainingsConfig() const {
  // Two segments with different records: the member's own schedules and the types of training on
  // offer. That is why each has its own details screen and its own cell.
  auto mine = list(ZuVapraSettings::localizedString("SolvikMyTrainingsTitle"), "AppQueryRelationServiceSchedules", ZuVapraSettings::localizedString("SolvikMyTrainingsEmpty"),
                   getMyTrainingsCellConfig());
  mine->disallowFolderDocumentObjectGet = true;
  mine->config = getMyTrainingDetailsConfig();
  auto available = list(ZuVapraSettings::localizedString("SolvikAvailableTrainingsTitle"), "AppQueryServiceTypes",
                        ZuVapraSettings::localizedString("SolvikAvailableTrainingsEmpty"), getAvailableTrainingsCellConfig());
  available->disallowFolderDocumentObjectGet = true;
  available->config = getAvailableTrainingDetailsConfig();
  return config({mine, available});
}

Config KemTrainingListConfigs::getMyTrainingDetailsConfig() const {
  // The moments list has no config, so the tree ends here; it names a file sharing property like
  // the form beside it does.
  auto moments = list("Training momenten", "AppQueryServiceMoments", "Geen training momenten",
                      getMyTrainingMomentsCellConfig());
  moments->fileSharingDocumentPropertyCode = "FileSharingObjectId";
  // Only the title depends on the edition. Rule, cells and the property DogName are the same for
  // dogs and participants.
  auto dogs = list(brisko() ? "Mijn ingeschreven deelnemers" : "Mijn ingeschreven honden",
                   "AppQueryScheduledServiceSubscriptions", "Geen training momenten", getMySybscribedDogsCellConfig());
  return config({document("Training", "FileSharingObjectId"), moments, dogs}, getTrainingHeaderConfig());
}

Config KemTrainingListConfigs::getAvailableTrainingDetailsConfig() const {
  // The second of three steps from a type of training to signing up: type, schedule, sign-up form.
  // A row shows the schedule's name, its period and its state as text, such as "2" as "Vol".
  auto schedules = list(ZuVapraSettings::localizedString("SolvikTrainingTitle"), "AppQueryServiceSchedules", ZuVapraSettings::localizedString("SolvikTrainingEmpty"),
                        cell({image(placeholder("placeholder-solvik-schema_info")),
                              text(Slot::MainLabelTop, Kind::Date, {"ServiceScheduleTypeName"}, {}, kTitleFont, nullptr),
                              text(Slot::MainLabelCenter, Kind::Date, {"ServiceScheduleBeginDate", "ServiceScheduleEndDate"},
                                   "Van ServiceScheduleBeginDate tot ServiceScheduleEndDate", kCellFont, gray_),
                              text(Slot::MainLabelBottom, Kind::Text, {"ServiceScheduleState"}, {}, kDetailFont, gray_,
                                   Names{{"0", "Concept"}, {"1", "Beschikbaar"}, {"2", "Vol"}, {"3", "Historisch"}})}));
  // This link leads to the sign-up form; without it the path would end at the list of schedules.
  schedules->config = getAvailableTrainingScheduleDetailsConfig();
  return config({document("Training", "FileSharingObjectId"), schedules}, getTrainingHeaderConfig());
}

Config KemTrainingListConfigs::getAvailableTrainingScheduleDetailsConfig() const {
  // The schedule's own document is its sign-up form.
  auto signUp = document("Inschrijven", std::nullopt);
  signUp->disallowFolderDocumentObjectGet = true;
  auto moments = list("Training momenten", "AppQueryServiceMoments", "Geen training momenten",
                      getMyTrainingMomentsCellConfig());
  moments->fileSharingDocumentPropertyCode = "FileSharingObjectId";
  // The form comes first, so the member can sign up at once and look at the moments in the second
  // segment. The header describes the schedule, as that is the record opened here.
  return config({signUp, moments}, getTrainingMomentsHeaderConfig());
}

Config KemTrainingListConfigs::getCalendarConfig() const {
  // One begin time fills two slots: the center label converts it to a date, and momentTimes shows
  // it as the start of the time range. The top label joins the moment's type and the training's
  // name with a bar.
  auto calendar = list("Kalender", "AppQueryRelationServiceMoments", "Er zijn geen kalender items",
                       cell({image(placeholder("placeholder-solvik-cursus_moment")),
                             text(Slot::MainLabelTop, Kind::Text, {"ServiceMomentTypeName", "ServiceTypeName"},
                                  "ServiceMomentTypeName | ServiceTypeName", kTitleFont, nullptr),
                             text(Slot::MainLabelCenter, Kind::Date, {"ServiceMomentBeginTime"}, {}, kCellFont, gray_),
                             momentTimes(Slot::MainLabelBottom, gray_, kCellFont),
                             text(Slot::SecondaryLabelTop, Kind::DateTime, {"ServiceSubscriptionCreateTime"}, {},
                                  kDetailFont, gray_)}));
  calendar->disallowFolderDocumentObjectGet = true;
  return config({calendar});
}

CellConfig KemTrainingListConfigs::getMyTrainingsCellConfig() const {
  // Brisko stacks the name and the period in the main column. Solvik centers the name and moves
  // the period to the secondary column. Both choices test the same edition, so the two texts never
  // land in one slot.
  return cell({image(placeholder("placeholder-solvik-training")),
               text(brisko() ? Slot::MainLabelTop : Slot::MainLabelCenter, Kind::Text, {"ServiceTypeName"}, {},
                    kTitleFont, nullptr),
               text(brisko() ? Slot::MainLabelCenter : Slot::SecondaryLabelTop, Kind::Date,
                    {"ServiceScheduleBeginDate", "ServiceScheduleEndDate"},
                    "ServiceScheduleBeginDate - ServiceScheduleEndDate", kDetailFont, gray_)});
}

CellConfig KemTrainingListConfigs::getAvailableTrainingsCellConfig() const {
  // A row is a type of training and not a planned one, so it has no period to show and the name
  // stands alone in the center.
  return cell({image(placeholder("placeholder-solvik-training")),
               text(Slot::MainLabelCenter, Kind::Text, {"ServiceTypeName"}, {}, kTitleFont, nullptr)});
}

CellConfig KemTrainingListConfigs::getMyTrainingMomentsCellConfig() const {
  // Used by both details screens, for followed and for offered trainings, so a change here shows
  // in both. The day and the time range are again drawn from the same begin time.
  return cell({image(placeholder("placeholder-solvik-cursus_moment")),
               text(Slot::MainLabelTop, Kind::Text, {"ServiceMomentTypeName"}, {}, kTitleFont, nullptr),
               text(Slot::MainLabelCenter, Kind::Date, {"ServiceMomentBeginTime"}, {}, kDetailFont, gray_),
               momentTimes(Slot::MainLabelBottom, gray_, kDetailFont)});
}

CellConfig KemTrainingListConfigs::getMySybscribedDogsCellConfig() const {
  // The picture comes from the record, with the edition's placeholder as default. The state is
  // looked up in subscriptionStates, so "0" reads "Aangevraagd".
  return cell({image(placeholder("placeholder-solvik-dog"), "RelationContactPicture"),
               text(Slot::MainLabelTop, Kind::Text, {"DogName"}, {}, kCellFont, nullptr),
               text(Slot::MainLabelCenter, Kind::DateTime, {"ServiceSubscriptionCreateTime"}, {}, kCellFont, gray_),
               text(Slot::MainLabelBottom, Kind::Text, {"ServiceSubscriptionState"}, {}, kCellFont, gray_,
                    subscriptionStates())});
}

HeaderConfig KemTrainingListConfigs::getTrainingHeaderConfig() const {
  // The title is a single code without a format, while the period needs both dates in one text and
  // so takes the list of codes with a format.
  return header(placeholder("placeholder-solvik-training"),
                {line(1, LineType::Title, {"ServiceTypeName"}),
                 line(3, LineType::Detail, {"ServiceScheduleBeginDate", "ServiceScheduleEndDate"},
                      "ServiceScheduleBeginDate - ServiceScheduleEndDate", LineSubType::Date)});
}

HeaderConfig KemTrainingListConfigs::getTrainingMomentsHeaderConfig() const {
  // The title is the schedule's name and not the training's, because the screen under this header
  // is opened from a schedule.
  return header(placeholder("placeholder-solvik-schema_info"),
                {line(1, LineType::Title, {"ServiceScheduleTypeName"}),
                 line(3, LineType::Detail, {"ServiceScheduleBeginDate", "ServiceScheduleEndDate"},
                      "Van ServiceScheduleBeginDate tot ServiceScheduleEndDate", LineSubType::Date)});
}

// ---- Dogs, participants and subscriptions

Config KemTrainingListConfigs::relationsConfig(const std::string& title, const std::string& empty,
                                               const char* placeholderName) const {
  // Dogs and participants are one kind of record: both editions run the same rule and differ only
  // in title, empty text and placeholder. The name shown is the contact's given name.
  auto relations = list(title, "AppQueryRelationDogs", empty,
                        cell({image(placeholderName, "RelationContactPicture"),
                              text(Slot::MainLabelCenter, Kind::Text, {"RelationContactGivenName"}, {}, kTitleFont,
                                   nullptr)}));
  // A new participant in Brisko is therefore created as a "Dog" document as well, so changing this
  // code changes both editions.
  relations->createDocumentTypeCode = "Dog";
  relations->isDeletingAllowed = true;
  return config({relations});
}

Config KemTrainingListConfigs::getDogsConfig() const {
  return relationsConfig(ZuVapraSettings::localizedString("SideMenuRowDogs"), ZuVapraSettings::localizedString("SolvikDogsEmpty"), "placeholder-solvik-dog");
}

Config KemTrainingListConfigs::getParticipantsConfig() const {
  // The placeholder is given by its Brisko name and does not pass through placeholder(), so this
  // list shows it whichever edition the builder was made for.
  return relationsConfig(ZuVapraSettings::localizedString("SideMenuRowParticipants"), ZuVapraSettings::localizedString("BriskoParticipantsEmpty"),
                         "placeholder-brisko-deelnemers");
}

Config KemTrainingListConfigs::subscriptionsConfig(const char* placeholderName) const {
  // Shared by the dog-walking service and the strip cards. The three counts on the right are
  // separate properties and nothing is calculated here; values of 10, 7 and 3 read "10 strippen",
  // "7 beschikbaar" and "3 gebruikt".
  auto subscriptions = list(
      "Mijn abonnementen", "AppQueryConsumableServiceSubscriptions", "Geen abonnementen",
      cell({image(placeholderName, "RelationContactPicture"),
            text(Slot::MainLabelTop, Kind::Text, {"DogName"}, {}, kTitleFont, nullptr),
            text(Slot::MainLabelCenter, Kind::Text, {"ServiceSubscriptionState"}, {}, kCellFont, gray_,
                 subscriptionStates()),
            text(Slot::MainLabelBottom, Kind::Text, {"ServiceSubscriptionRenewState"}, {}, kCellFont, gray_,
                 Names{{"0", "Niet automatisch verlengen"}, {"1", "Automatisch verlengen"}}),
            text(Slot::SecondaryLabelTop, Kind::Text, {"ServiceTypeMaxUseCount"}, "ServiceTypeMaxUseCount strippen",
                 kDetailFont, gray_),
            text(Slot::SecondaryLabelCenter, Kind::Text, {"ServiceSubscriptionAvailableUseCount"},
                 "ServiceSubscriptionAvailableUseCount beschikbaar", kDetailFont, gray_),
            text(Slot::SecondaryLabelBottom, Kind::Text, {"ServiceMomentParticipantCompletedCount"},
                 "ServiceMomentParticipantCompletedCount gebruikt", kDetailFont, gray_)}));
  subscriptions->createDocumentTypeCode = "SubscribeToService";
  subscriptions->config = getDogWalkingMomentsConfig();
  // Every subscription is listed, but only one in state 3 opens the screen where moments are
  // booked. A null record is refused before it is dereferenced. The handler captures nothing, so
  // it does not depend on this builder staying alive.
  subscriptions->onShouldOpenFolderDocumentObject = [](const std::shared_ptr<ZuFolderDocumentObject>& record,
                                                       ZuFolderDocumentObjectsTableViewConfigItem&) {
    return record && isActiveSubscription(*record);
  };
  return config({subscriptions});
}

Config KemTrainingListConfigs::getDogWalkingServiceConfig() const {
  return subscriptionsConfig("placeholder-solvik-dog");
}

Config KemTrainingListConfigs::getStripCardsConfig() const {
  return subscriptionsConfig("placeholder-brisko-deelnemers");
}

Config KemTrainingListConfigs::getDogWalkingMomentsConfig() const {
  // The subscription's own form comes first, then the moments that can be booked, then those
  // already booked. Only the second segment gets swipes.
  auto subscription = document("Abonnement", "FileSharingObjectId");
  auto offered = list("Uitlaatmomenten", "AppQueryConsumableServiceMoments", "Er zijn nog geen uitlaatmomenten",
                      getDogWalkingMomentsCellConfig(false));
  // Either way a swipe offers the one booking; the counts change on the
  // server, so the whole list reloads.
  ZuFolderDocumentObjectsTableViewSwipeConfig::ConfigItems book;
  for (const auto direction : {Swipe::kLeft, Swipe::kRight}) {
    // The direction is a field of the swipe, so the same action needs one item for each side.
    auto made = swipe(direction, "Inschrijven", "AppSubscribeServiceMoment");
    made->setSwipeColor(UIColor::greenColor());
    made->swipeUpdateType = Swipe::kReloadList;
    book.push_back(made);
  }
  offered->swipeConfig = ZuFolderDocumentObjectsTableViewSwipeConfig::configWithConfigItems(book);
  // Brisko shows the booked moments as the offered ones.
  auto booked = list("Mijn uitlaatmomenten", "AppQuerySubscriptionConsumableServiceMoments",
                     "U heeft nog geen uitlaatmomenten", getDogWalkingMomentsCellConfig(!brisko()));
  // The braces copy the shared pointers and not the segments, so these settings reach both lists.
  for (const auto& moments : {offered, booked}) {
    moments->disallowFolderDocumentObjectGet = true;
    moments->setDocumentTagsDocumentTypeCode("FilterServiceMoment");
    // A booking made in the first list changes the second, whose rows would be out of date if it
    // were shown again without a query.
    moments->shouldAlwaysRefresh = true;
  }
  return config({subscription, offered, booked}, getDogWalkingMomentsHeaderConfig());
}

CellConfig KemTrainingListConfigs::getDogWalkingMomentsCellConfig(bool booked) const {
  // These two names are not in the table of placeholder(), so the edition is tested here.
  return momentCell(brisko() ? "placeholder-brisko-strippenkaart" : "placeholder-solvik-dogwalkservice", booked);
}

CellConfig KemTrainingListConfigs::momentCell(const char* placeholderName, bool booked) const {
  // The image and the main column are the same for offered and booked moments. The minutes in the
  // bottom line are a property of the moment's type and are not worked out from the two times.
  auto items = ZuFolderDocumentObjectDynamicTableViewCellConfig::ConfigItems{
      image(placeholderName, "RelationContactPicture"),
      text(Slot::MainLabelTop, Kind::Text, {"ServiceMomentTypeName"}, {}, kTitleFont, nullptr),
      text(Slot::MainLabelCenter, Kind::Date, {"ServiceMomentBeginTime"}, {}, kDetailFont, gray_),
      text(Slot::MainLabelBottom, Kind::Time,
           {"ServiceMomentBeginTime", "ServiceMomentEndTime", "ServiceMomentTypeDuration"},
           "ServiceMomentBeginTime - ServiceMomentEndTime (ServiceMomentTypeDuration minuten)", kDetailFont, gray_)};
  // A booked moment shows the state of the member's participation, an offered one its availability
  // and whether the member is signed up. Brisko's booked list passes false and so takes the second
  // branch.
  if (booked) {
    items.push_back(text(Slot::SecondaryLabelTop, Kind::Text, {"ServiceMomentParticipantState"}, {}, kDetailFont,
                         gray_, participantStates()));
  } else {
    // States "0" and "3" are mapped to an empty text on purpose of display: they print nothing,
    // where a missing entry would leave the code without a text.
    items.push_back(text(Slot::SecondaryLabelTop, Kind::Text, {"ServiceMomentState"}, {}, kDetailFont, gray_,
                         Names{{"0", ""}, {"1", "Beschikbaar"}, {"2", "Vol"}, {"3", ""}}));
    items.push_back(text(Slot::SecondaryLabelCenter, Kind::Text, {"SubscriptionServiceMomentState"}, {}, kDetailFont,
                         gray_, Names{{"0", ""}, {"1", "Ingeschreven"}}));
  }
  // Weekdays count from 1 for Monday to 7 for Sunday. This slot is filled for both kinds, which is
  // why it follows the branches.
  items.push_back(text(Slot::SecondaryLabelBottom, Kind::Text, {"ServiceMomentWeekDay"}, {}, kDetailFont, gray_,
                       Names{{"1", "Maandag"},
                             {"2", "Dinsdag"},
                             {"3", "Woensdag"},
                             {"4", "Donderdag"},
                             {"5", "Vrijdag"},
                             {"6", "Zaterdag"},
                             {"7", "Zondag"}}));
  return cell(std::move(items));
}

HeaderConfig KemTrainingListConfigs::getDogWalkingMomentsHeaderConfig() const {
  // Describes the subscription through its picture and the dog's name. The fixed line explains the
  // swipes set in getDogWalkingMomentsConfig and has to go or change when they do.
  return header("placeholder-solvik-training",
                {line(1, LineType::Image, {"RelationContactPicture"}), line(2, LineType::Title, {"DogName"}),
                 fixedLine(2, LineType::Description,
                           "Swipe door uitlaatmomenten heen om u in te schrijven voor een moment.")});
}

// ---- Trainer lists, photos and messages

Config KemTrainingListConfigs::getTrainerCalendarConfig() const {
  // The top of the trainer's path, four screens deep: trainings, the participants of one, the
  // photos of a participant and the photo pager. Each builder hangs the next one in its config.
  auto trainings = list("Trainingen", "AppQueryServiceMomentOwnerResources", "Er zijn geen trainingen gevonden.",
                        cell({image(placeholder("placeholder-solvik-training")),
                              text(Slot::MainLabelTop, Kind::Text, {"ServiceMomentTypeName"}, {}, kTitleFont, nullptr),
                              text(Slot::MainLabelCenter, Kind::Date, {"ServiceMomentBeginTime"}, {}, kCellFont, gray_),
                              momentTimes(Slot::MainLabelBottom, gray_, kCellFont)}));
  trainings->config = getTrainerCalendarParticipantsConfig();
  return config({trainings});
}

Config KemTrainingListConfigs::getTrainerCalendarParticipantsConfig() const {
  // The state stands in the secondary column as text from participantStates, which is where the
  // result of an attendance swipe can be read.
  auto participants =
      list("Deelnemers", "AppQueryServiceMomentParticipants", "Er zijn geen deelnemers gevonden.",
           cell({image(placeholder("placeholder-solvik-dog"), "RelationContactPicture"),
                 text(Slot::MainLabelCenter, Kind::Text, {"RelationContactName"}, {}, kTitleFont, nullptr),
                 text(Slot::SecondaryLabelTop, Kind::Text, {"ServiceMomentParticipantState"}, {}, kCellFont, gray_,
                      participantStates())}));
  // Attendance: the row alone is redrawn with the state set.
  auto absent = swipe(Swipe::kLeft, "Afwezig", "AppSetServiceMomentParticipantState");
  absent->swipeDocumentPropertyCode = "ServiceMomentParticipantState";
  absent->swipeDocumentPropertyValue = "3";
  auto present = swipe(Swipe::kRight, "Aanwezig", "AppSetServiceMomentParticipantState");
  present->swipeDocumentPropertyCode = "ServiceMomentParticipantState";
  present->swipeDocumentPropertyValue = "2";
  participants->swipeConfig = ZuFolderDocumentObjectsTableViewSwipeConfig::configWithConfigItems({absent, present});
  participants->config = getTrainerCalendarParticipantAttachmentsConfig();
  // The first segment is the form of the training itself; the header repeats its name, day and
  // times above both segments.
  return config({document("Training", std::nullopt), participants}, getTrainingParticipantHeaderConfig());
}

Config KemTrainingListConfigs::getTrainerCalendarParticipantAttachmentsConfig() const {
  // The trainer can add and delete photos of a participant here. The member's list in
  // getPhotosConfig runs the same rule with the same cell but sets neither.
  auto photos = list("Foto's", "AppQueryRelationAttachments", "Er zijn geen foto's gevonden.", photoCell());
  photos->maxRowCount = 1000;
  photos->disallowFolderDocumentObjectGet = true;
  photos->createDocumentTypeCode = "RelationPhotos";
  photos->isDeletingAllowed = true;
  photos->config = getTrainerCalendarParticipantAttachmentsPhotoViewerConfig();
  return config({document("Deelnemer", std::nullopt), photos});
}

Config KemTrainingListConfigs::getTrainerCalendarParticipantAttachmentsPhotoViewerConfig() const {
  // The pager has no rule and no cell of its own. It names the image property that photoCell draws
  // in the row, and serves the trainer's and the member's photo list alike.
  auto pager = segment("Foto's bekijken");
  pager->photoDocumentPropertyCode = "AttachmentImageData";
  pager->displayMode = Item::kDisplayModePhotoPager;
  return config({pager});
}

Config KemTrainingListConfigs::getPhotosConfig() const {
  // Without a create type or a deletion setting this list is for looking only; a tapped photo
  // opens the same pager as in the trainer's list.
  auto photos = list("Foto's", "AppQueryRelationAttachments", "Er zijn nog geen foto's", photoCell());
  photos->disallowFolderDocumentObjectGet = true;
  photos->config = getTrainerCalendarParticipantAttachmentsPhotoViewerConfig();
  return config({photos});
}

CellConfig KemTrainingListConfigs::photoCell() const {
  // The photo itself is the row's image, with the placeholder as default. The bottom line puts the
  // creator's display name after "Aangemaakt door".
  return cell({image(placeholder("placeholder-solvik-dog"), "AttachmentImageData"),
               text(Slot::MainLabelTop, Kind::Text, {"AttachmentName"}, {}, kTitleFont, nullptr),
               text(Slot::MainLabelBottom, Kind::Text, {"AttachmentCreateOrganisationUserDisplayName"},
                    "Aangemaakt door AttachmentCreateOrganisationUserDisplayName", kDetailFont, gray_)});
}

Config KemTrainingListConfigs::getMessagesConfig() const {
  // The member's messages. They differ from the trainer's inbox in the rule and in the flag that
  // places the time; neither list has a config for a next screen.
  auto messages = list("Berichten", "AppQueryParticipantNewsMessages", "Er zijn geen berichten.", messageCell(false));
  messages->disallowFolderDocumentObjectGet = true;
  return config({messages});
}

Config KemTrainingListConfigs::getTrainerInboxConfig() const {
  auto inbox = list("Inbox", "AppQueryTrainerNewsMessages", "Er zijn geen berichten.", messageCell(true));
  inbox->disallowFolderDocumentObjectGet = true;
  return config({inbox});
}

CellConfig KemTrainingListConfigs::messageCell(bool inbox) const {
  // Brisko puts the title on top and the time below it (the inbox: beside).
  const Slot title = brisko() ? Slot::MainLabelTop : Slot::MainLabelCenter;
  // The edition is tested first, so the inbox flag matters only for Brisko: there the time goes to
  // the secondary center in the inbox and to the main center in the messages. Solvik uses the
  // secondary top for both.
  const Slot time = !brisko() ? Slot::SecondaryLabelTop : inbox ? Slot::SecondaryLabelCenter : Slot::MainLabelCenter;
  return cell({image(placeholder("placeholder-solvik-cursus_info")),
               text(title, Kind::Text, {"NewsMessageTitle"}, {}, kTitleFont, nullptr),
               text(time, Kind::DateTime, {"NewsMessagePublicationTime"}, {}, kDetailFont, gray_)});
}

HeaderConfig KemTrainingListConfigs::getTrainingParticipantHeaderConfig() const {
  return header(placeholder("placeholder-solvik-training"),
                {line(1, LineType::Title, {"ServiceMomentTypeName"}),
                 line(2, LineType::Detail, {"ServiceMomentBeginTime"}, {}, LineSubType::Date),
                 line(3, LineType::Detail, {"ServiceMomentBeginTime", "ServiceMomentEndTime"},
                      "ServiceMomentBeginTime - ServiceMomentEndTime", LineSubType::Time),
                 fixedLine(4, LineType::Description,
                           "Swipe door de deelnemers heen om de aanwezigheid te registreren")});
}
