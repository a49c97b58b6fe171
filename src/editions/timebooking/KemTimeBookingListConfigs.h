#pragma once
// KemTimeBookingListConfigs: the record lists of the time-booking editions
// (Pendra, Astrel, Quenta): the user's time bookings and their lines, the
// declarations, their lines and a line's attachments, and the relations with
// their contacts, departments and addresses. Each call builds a new
// configuration, so that nothing of an earlier visit carries over.
//
//   KemTimeBookingListConfigs lists(KemTimeBookingListConfigs::quentaPlaceholders(), KemColor::darkGrayTextColor());
//   push(std::make_shared<ZuFolderDocumentObjectsViewController>(lists.getTimeBookingsConfig()));
//
// The editions differ only in the placeholder images and in the colour of
// the secondary lines (none keeps the row's own colour).

#include <memory>
#include <string>

class UIColor;
class ZuFolderDocumentObjectsTableViewConfig;

class KemTimeBookingListConfigs {
 public:
  using Config = std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig>;

  // The placeholder images of rows without a picture.
  struct Placeholders {
    std::string time;
    std::string money;
    std::string person;
    std::string department;
    std::string address;
  };
  static Placeholders astrelPlaceholders();
  static Placeholders quentaPlaceholders();

  KemTimeBookingListConfigs(Placeholders placeholders, std::shared_ptr<UIColor> defaultGrayColor)
      : placeholders_(std::move(placeholders)), defaultGrayColor_(std::move(defaultGrayColor)) {}

  // The bookings of the week chosen above the list, each opening its lines.
  Config getTimeBookingsConfig() const;
  Config getTimeBookingLinesConfig() const;
  // The declarations of the week, their lines and a line's form beside its
  // attachments.
  Config getDeclarationBookingsConfig() const;
  Config getDeclarationBookingLinesConfig() const;
  Config getDeclarationBookingLineAttachmentsConfig() const;
  // The relations, each opening its contacts, departments and addresses.
  Config getRelationsConfig() const;
  Config getRelationConfig() const;

 private:
  Placeholders placeholders_;
  std::shared_ptr<UIColor> defaultGrayColor_;
};
