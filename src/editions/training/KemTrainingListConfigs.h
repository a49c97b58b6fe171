#pragma once
// KemTrainingListConfigs: the record lists behind the tiles of the training
// editions' menus: the member's trainings and calendar, the dogs (Brisko:
// participants) and the dog-walking subscriptions (Brisko: strip cards)
// with their moments, photos and messages, and the trainer's trainings with
// their participants, attendance swipes and photos. Each call builds a new
// configuration with its whole drill-down tree, so nothing chosen in one
// visit carries over to the next.
//
//   KemTrainingListConfigs lists(KemTrainingListConfigs::Edition::Solvik, KemColor::lightGrayTextColor());
//   auto screen = std::make_shared<ZuFolderDocumentObjectsViewController>(lists.getTrainingsConfig());
//
// The two editions differ in placeholder images, a few cell slots and
// segment names. Main loop only (the titles are localised).

#include <memory>

#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfig.h"
#include "records/list/ZuFolderDocumentObjectsHeaderViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"

class UIColor;

class KemTrainingListConfigs {
 public:
  enum class Edition { Solvik, Brisko };
  using Config = std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig>;
  using CellConfig = std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig>;
  using HeaderConfig = std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig>;

  // `gray` colours every secondary text.
  KemTrainingListConfigs(Edition edition, std::shared_ptr<UIColor> gray)
      : edition_(edition), gray_(std::move(gray)) {}

  // Trainings and calendar of a member.
  Config getTrainingsConfig() const;
  Config getMyTrainingDetailsConfig() const;
  Config getAvailableTrainingDetailsConfig() const;
  Config getAvailableTrainingScheduleDetailsConfig() const;
  Config getCalendarConfig() const;
  CellConfig getMyTrainingsCellConfig() const;
  CellConfig getAvailableTrainingsCellConfig() const;
  CellConfig getMyTrainingMomentsCellConfig() const;
  CellConfig getMySybscribedDogsCellConfig() const;
  HeaderConfig getTrainingHeaderConfig() const;
  HeaderConfig getTrainingMomentsHeaderConfig() const;

  // The dogs (Solvik) or participants (Brisko), and the subscriptions whose
  // active ones open their moments: the dog-walking service (Solvik) or
  // strip cards (Brisko).
  Config getDogsConfig() const;
  Config getParticipantsConfig() const;
  Config getDogWalkingServiceConfig() const;
  Config getStripCardsConfig() const;
  Config getDogWalkingMomentsConfig() const;
  // booked: the member's own moments; else the moments on offer.
  CellConfig getDogWalkingMomentsCellConfig(bool booked) const;
  HeaderConfig getDogWalkingMomentsHeaderConfig() const;

  // Photos, messages and the trainer's lists.
  Config getTrainerCalendarConfig() const;
  Config getTrainerCalendarParticipantsConfig() const;
  Config getTrainerCalendarParticipantAttachmentsConfig() const;
  Config getTrainerCalendarParticipantAttachmentsPhotoViewerConfig() const;
  Config getTrainerInboxConfig() const;
  Config getPhotosConfig() const;
  Config getMessagesConfig() const;
  HeaderConfig getTrainingParticipantHeaderConfig() const;

  // A subscription opens its moments only while active (state 3).
  static bool isActiveSubscription(const ZuFolderDocumentObject& record);

 private:
  bool brisko() const { return edition_ == Edition::Brisko; }
  // The edition's picture for a placeholder of the trainings and trainer lists.
  const char* placeholder(const char* solvikName) const;
  Config subscriptionsConfig(const char* placeholderName) const;
  Config relationsConfig(const std::string& title, const std::string& empty, const char* placeholderName) const;
  CellConfig momentCell(const char* placeholderName, bool booked) const;
  CellConfig messageCell(bool inbox) const;
  CellConfig photoCell() const;

  Edition edition_;
  std::shared_ptr<UIColor> gray_;
};
