/*
 * Builds the record lists as nested configurations. Each public method makes its items, mostly
 * through listItem, and where a row leads further it hangs the next level on the item's config:
 * bookings lead to their lines, declarations to lines and then attachments, relations to contacts,
 * departments and addresses. Calling a top method therefore builds the whole chain below it at
 * once. Every level is made by the same object, so the placeholders and the grey given to the
 * constructor reach all of them.
 */
#include "editions/timebooking/KemTimeBookingListConfigs.h"

#include "editions/dashboard/KemRecordRowSlots.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "settings/ZuVapraSettings.h"

namespace {

using Item = ZuFolderDocumentObjectsTableViewConfigItem;
using Config = KemTimeBookingListConfigs::Config;

// Shared by all the slot 3 pictures, so that the lists stay equally round.
constexpr double kImageCornerRadius = 34;

// A list segment titled by the key, its empty text by the other; the search
// only where the list asks for it.
std::shared_ptr<Item> listItem(const char* displayNameKey, const char* ruleCode, const char* emptyTextKey,
                               std::optional<std::string> createDocumentTypeCode, bool hasSearch,
                               std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> cellConfig) {
  auto item = Item::configItem();
  // The text is looked up while the configuration is built, so a configuration already in use
  // keeps the wording it was built with.
  item->configItemDisplayName = ZuVapraSettings::localizedString(displayNameKey);
  item->ruleCode = ruleCode;
  // Segments of one list lay their rows out differently: a reused row of
  // another segment would keep that segment's slots.
  item->tableViewCellIdentifier = ruleCode;
  item->emptyTableViewText = ZuVapraSettings::localizedString(emptyTextKey);
  // The relation lists pass nullopt and so name no document type to create; the booking,
  // declaration and attachment lists each name one.
  item->createDocumentTypeCode = std::move(createDocumentTypeCode);
  item->hasSearch = hasSearch;
  item->cellConfig = std::move(cellConfig);
  return item;
}

// The week chosen above the list goes with each query.
void filterByWeek(Item& item) {
  // Only the two top lists, bookings and declarations, get this filter. Both send their bounds
  // under the same TimeBooking codes, so a change to these names affects the declarations too.
  item.hasPeriodFilter = true;
  item.periodFilterDateFromPropertyCode = "TimeBookingDateFrom";
  item.periodFilterDateToPropertyCode = "TimeBookingDateTo";
}

// Departments and addresses are shown, not opened.
bool opensNothing(const std::shared_ptr<ZuFolderDocumentObject>&, Item&) { return false; }

}  // namespace

KemTimeBookingListConfigs::Placeholders KemTimeBookingListConfigs::astrelPlaceholders() {
  // The names are matched by position: time, money, person, department, address. All five are
  // strings, so two swapped entries would still compile and simply show the wrong picture.
  return {"placeholder-astrel-clock-light", "placeholder-astrel-euro-light", "placeholder-astrel-person-light",
          "placeholder-astrel-business-light", "placeholder-astrel-corporate-light"};
}

KemTimeBookingListConfigs::Placeholders KemTimeBookingListConfigs::quentaPlaceholders() {
  // The fourth image goes to departments and the fifth to addresses, although both names speak of
  // an address.
  return {"list-image-time", "list-image-money", "list-image-contact", "list-image-addrress-2",
          "list-image-address-1"};
}

Config KemTimeBookingListConfigs::getTimeBookingsConfig() const {
  // The grey may be null; it goes into the slots as it is, so no list needs a branch for an
  // edition without one.
  const auto& gray = defaultGrayColor_;
  // Slot 3 names no codes, only a placeholder, so each booking has the same clock picture. A
  // format repeats its codes by name, so a renamed code has to change in both places. The
  // designated initialisers must keep the order in which the slot's fields are declared, and a
  // field left out takes its default.
  auto item = listItem("QVXMenuTime", "AppQueryTimeBookings", "QVXEmptyTime", "TimeBooking", false,
                       KemRecordRowSlots::cellConfig({
                           {.slot = 3, .type = 4, .placeholder = placeholders_.time, .cornerRadius = kImageCornerRadius},
                           {.slot = 0, .codes = {"TimeBookingTotalHours"}, .format = "TimeBookingTotalHours uur",
                            .fontSize = 16},
                           {.slot = 4, .type = 6, .codes = {"TimeBookingDate"}, .fontSize = 12, .colour = gray},
                           {.slot = 1, .codes = {"TimeBookingOvertimeHours"},
                            .format = "Overuren: TimeBookingOvertimeHours", .fontSize = 12, .colour = gray},
                           {.slot = 2, .codes = {"TimeBookingLeisureHours"},
                            .format = "Snipperuren: TimeBookingLeisureHours", .fontSize = 12, .colour = gray},
                           {.slot = 6, .codes = {"TimeBookingIllnessHours"},
                            .format = "Ziekte uren: TimeBookingIllnessHours", .fontSize = 12, .colour = gray},
                       }));
  // The item is changed in place after listItem, which knows nothing of periods.
  filterByWeek(*item);
  item->config = getTimeBookingLinesConfig();
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
}

Config KemTimeBookingListConfigs::getTimeBookingLinesConfig() const {
  const auto& gray = defaultGrayColor_;
  // Title and empty text are those of the bookings list above. The rule code differs, and with it
  // the row identifier, so that a line is not drawn in a row laid out for a booking.
  auto item = listItem("QVXMenuTime", "AppQueryTimeBookingLines", "QVXEmptyTime", "TimeBooking", false,
                       KemRecordRowSlots::cellConfig({
                           {.slot = 0, .codes = {"ProjectCode", "ProjectName"}, .format = "ProjectCode - ProjectName"},
                           {.slot = 1, .codes = {"WorkCategoryCode", "WorkCategoryName"},
                            .format = "WorkCategoryCode - WorkCategoryName", .colour = gray},
                           {.slot = 2, .codes = {"TimeBookingLineDescription"}, .colour = gray},
                           {.slot = 5, .codes = {"TimeBookingLineHours"}, .format = "TimeBookingLineHours uur"},
                       }));
  // A booking's row shows its total hours, which a changed line can alter; without this flag the
  // list above could go on showing the old total. No config is set, so the chain of bookings ends
  // here.
  item->shouldRefreshParentFolderDocumentObjectsUponDataChanges = true;
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
}

Config KemTimeBookingListConfigs::getDeclarationBookingsConfig() const {
  // The amount uses slot type 3 and no format, unlike the hours of a booking, which are plain text
  // with a unit. The date is the booking's own code, TimeBookingDate, here too.
  auto item = listItem("QVXMenuCost", "AppQueryDeclarations", "QVXEmptyCost", "Declaration", false,
                       KemRecordRowSlots::cellConfig({
                           {.slot = 3, .type = 4, .placeholder = placeholders_.money, .cornerRadius = kImageCornerRadius},
                           {.slot = 0, .type = 3, .codes = {"TimeBookingDeclarationAmount"}, .fontSize = 16},
                           {.slot = 4, .type = 6, .codes = {"TimeBookingDate"}, .fontSize = 12,
                            .colour = defaultGrayColor_},
                       }));
  filterByWeek(*item);
  // This one call builds two more levels, as the lines bring their attachments with them.
  item->config = getDeclarationBookingLinesConfig();
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
}

Config KemTimeBookingListConfigs::getDeclarationBookingLinesConfig() const {
  const auto& gray = defaultGrayColor_;
  // The description may take three lines, the only slot in these lists that sets a line count. New
  // lines are created under the same "Declaration" type as the declarations themselves.
  auto item = listItem("QVXMenuCost", "AppQueryDeclarationBookingLines", "QVXEmptyCost", "Declaration", false,
                       KemRecordRowSlots::cellConfig({
                           {.slot = 3, .type = 4, .placeholder = placeholders_.money, .cornerRadius = kImageCornerRadius},
                           {.slot = 0, .type = 3, .codes = {"DeclarationBookingLineAmount"}},
                           {.slot = 1, .codes = {"DeclarationBookingLineDescription"}, .lines = 3, .colour = gray},
                           {.slot = 4, .codes = {"DeclarationCategoryName"}, .colour = gray},
                           {.slot = 8, .type = 1, .codes = {"DeclarationVatCode"}},
                       }));
  // As with the hours of a booking, a changed line can alter the amount shown in the declarations
  // list.
  item->shouldRefreshParentFolderDocumentObjectsUponDataChanges = true;
  item->config = getDeclarationBookingLineAttachmentsConfig();
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
}

Config KemTimeBookingListConfigs::getDeclarationBookingLineAttachmentsConfig() const {
  // The tapped line's own form, beside its attachments.
  auto form = Item::configItem();
  // The form has no query, empty text or row layout, so it is made without listItem. Its title is
  // fixed text and not looked up by key.
  form->configItemDisplayName = "Kosten";
  // The display mode is what sets this item apart from a list: it shows the document itself.
  form->displayMode = Item::kDisplayModeDocument;
  form->hasSearch = false;
  auto attachments =
      listItem("QVXMenuAttachments", "AppQueryDeclarationBookingLineAttachments", "QVXEmptyAttachments",
               "DeclarationBookingLineAttachment", false,
               KemRecordRowSlots::cellConfig({
                   {.slot = 3, .type = 4, .placeholder = placeholders_.money, .cornerRadius = kImageCornerRadius},
                   {.slot = 0, .codes = {"AttachmentName"}},
                   {.slot = 2, .codes = {"AttachmentCreateOrganisationUserDisplayName"}, .colour = defaultGrayColor_},
               }));
  // No other item here allows deleting, so bookings, declarations and their lines keep the
  // default.
  attachments->isDeletingAllowed = true;
  // Two items make two segments, with the form listed before the attachments.
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({form, attachments});
}

Config KemTimeBookingListConfigs::getRelationsConfig() const {
  const auto& gray = defaultGrayColor_;
  // Slot 3 names a code as well as a placeholder, so a relation can show its own logo, and the
  // person image serves those without one. Search is switched on here and in the three lists below
  // a relation, and nowhere else.
  auto item = listItem("QVXMenuRelations", "AppQueryRelations", "QVXEmptyRelations", std::nullopt, true,
                       KemRecordRowSlots::cellConfig({
                           {.slot = 3, .type = 4, .codes = {"RelationLogo"}, .placeholder = placeholders_.person,
                            .cornerRadius = kImageCornerRadius},
                           {.slot = 0, .codes = {"RelationName"}},
                           {.slot = 1, .codes = {"RelationEMailAddress"}, .format = "E: RelationEMailAddress",
                            .colour = gray},
                           {.slot = 2, .codes = {"RelationPhoneNumber"}, .format = "T: RelationPhoneNumber",
                            .fontSize = 12, .colour = gray},
                           {.slot = 6, .codes = {"RelationMobilePhoneNumber"},
                            .format = "M: RelationMobilePhoneNumber", .fontSize = 12, .colour = gray},
                       }));
  item->config = getRelationConfig();
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item});
}

Config KemTimeBookingListConfigs::getRelationConfig() const {
  const auto& gray = defaultGrayColor_;
  // The phone numbers swap places compared with a relation: a contact has the mobile number in
  // slot 2 and the other in slot 6. Slots 4 and 5 name the contact's department and address, which
  // the other two segments list in full.
  auto contacts =
      listItem("QVXMenuRelationContacts", "AppQueryRelationContacts", "QVXEmptyRelationsContacts", std::nullopt, true,
               KemRecordRowSlots::cellConfig({
                   {.slot = 3, .type = 4, .codes = {"RelationContactPicture"}, .placeholder = placeholders_.person,
                    .cornerRadius = kImageCornerRadius},
                   {.slot = 0, .codes = {"RelationContactName"}},
                   {.slot = 1, .codes = {"RelationContactEMailAddress"}, .format = "E: RelationContactEMailAddress",
                    .colour = gray},
                   {.slot = 2, .codes = {"RelationContactMobilePhoneNumber"},
                    .format = "M: RelationContactMobilePhoneNumber", .fontSize = 12, .colour = gray},
                   {.slot = 6, .codes = {"RelationContactPhoneNumber"}, .format = "T: RelationContactPhoneNumber",
                    .fontSize = 12, .colour = gray},
                   {.slot = 4, .codes = {"RelationDepartmentName"}, .fontSize = 12, .colour = gray},
                   {.slot = 5, .codes = {"RelationAddressName"}, .fontSize = 12, .colour = gray},
               }));
  // The name sits in slot 1 and slot 0 is not used, whereas contacts and addresses fill slot 0.
  // This is a case where the separate row identifiers matter: a row reused from the contacts would
  // still have a name slot that no department fills.
  auto departments =
      listItem("QVXMenuRelationDepartments", "AppQueryRelationDepartments", "QVXEmptyRelationsDepartments",
               std::nullopt, true,
               KemRecordRowSlots::cellConfig({
                   {.slot = 3, .type = 4, .codes = {"RelationDepartmentLogo"},
                    .placeholder = placeholders_.department, .cornerRadius = kImageCornerRadius},
                   {.slot = 1, .codes = {"RelationDepartmentName"}, .fontSize = 16},
               }));
  // The hook answers false for every row, whichever record is tapped. Contacts get no such hook
  // and keep the default behaviour.
  departments->onShouldOpenFolderDocumentObject = opensNothing;
  // The codes are listed city first, but the format puts the postal code in front, and the format
  // sets the order shown: 1234 AB and Utrecht read as "1234 AB Utrecht".
  auto addresses =
      listItem("QVXMenuRelationAddresses", "AppQueryRelationAddresses", "QVXEmptyRelationAddresses", std::nullopt,
               true,
               KemRecordRowSlots::cellConfig({
                   {.slot = 3, .type = 4, .codes = {"RelationAddressLogo"}, .placeholder = placeholders_.address,
                    .cornerRadius = kImageCornerRadius},
                   {.slot = 0, .codes = {"RelationAddressName"}},
                   {.slot = 1, .codes = {"RelationAddressStreet", "RelationAddressHouseNumber"},
                    .format = "RelationAddressStreet RelationAddressHouseNumber", .colour = gray},
                   {.slot = 2, .codes = {"RelationAddressCity", "RelationAddressPostalCode"},
                    .format = "RelationAddressPostalCode RelationAddressCity", .colour = gray},
               }));
  addresses->onShouldOpenFolderDocumentObject = opensNothing;
  // The three segments share one configuration, yet each has its own query, search and row
  // identifier from listItem.
  return ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({contacts, departments, addresses});
}
