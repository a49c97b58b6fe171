#pragma once
// ZuLocationMessage: something the server attaches to a position (a place):
// its organisation, a marker code for the map, optionally a document to
// open and a geofence that announces it, and a delay in minutes before a
// notice about it is due. Archived with each field's name as its key.
//
//   auto message = std::make_shared<ZuLocationMessage>(
//       "LM1", "Fresh bread", "Bakery", "MAP", 0, "", "FD1", "D1", 3, "F1", "G1",
//       ZuLocationMessage::kTriggerNone, organisation);
//   message->setLocationMessageTimestamp(now);   // the one field that changes
//
// Trigger types, the same in messages, triggers and requests: 0 activated,
// 1 entered, 2 left, 3 none (every message fetched for an area).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuLocationMessageOrganisation;

class ZuLocationMessage : public NSCoding {
 public:
  static constexpr std::int32_t kTriggerActivated = 0;
  static constexpr std::int32_t kTriggerEntered = 1;
  static constexpr std::int32_t kTriggerLeft = 2;
  static constexpr std::int32_t kTriggerNone = 3;

  // Every field but the timestamp.
  ZuLocationMessage(std::string locationMessageCode, std::string locationMessageDescription,
                    std::string locationMessageName, std::string locationMapCode, std::int32_t locationMessageDelay,
                    std::string documentTypeMapMarkerCode, std::string folderDocumentId, std::string documentCode,
                    std::int32_t documentVersionNumber, std::string folderId, std::string geofenceCode,
                    std::int32_t triggerType, std::shared_ptr<ZuLocationMessageOrganisation> organisation);

  const std::string& locationMessageCode() const { return locationMessageCode_; }
  const std::string& locationMessageDescription() const { return locationMessageDescription_; }
  const std::string& locationMessageName() const { return locationMessageName_; }
  const std::string& locationMapCode() const { return locationMapCode_; }
  // Minutes before a notice is due.
  std::int32_t locationMessageDelay() const { return locationMessageDelay_; }
  // When the beacon manager recorded the message; none until then.
  const std::optional<std::chrono::system_clock::time_point>& locationMessageTimestamp() const {
    return locationMessageTimestamp_;
  }
  void setLocationMessageTimestamp(std::optional<std::chrono::system_clock::time_point> timestamp) {
    locationMessageTimestamp_ = timestamp;
  }
  const std::string& documentTypeMapMarkerCode() const { return documentTypeMapMarkerCode_; }
  const std::string& folderDocumentId() const { return folderDocumentId_; }
  const std::string& documentCode() const { return documentCode_; }
  std::int32_t documentVersionNumber() const { return documentVersionNumber_; }
  const std::string& folderId() const { return folderId_; }
  const std::string& geofenceCode() const { return geofenceCode_; }
  std::int32_t triggerType() const { return triggerType_; }
  // Never empty once made by the store; an archive without one reads empty.
  const std::shared_ptr<ZuLocationMessageOrganisation>& organisation() const { return organisation_; }

  // The file name of the message's document among the beacon documents:
  // "version|folder id|document code.organisation code", "3|F|D.O".
  std::string documentFileName() const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuLocationMessage> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string locationMessageCode_;
  std::string locationMessageDescription_;
  std::string locationMessageName_;
  std::string locationMapCode_;
  std::int32_t locationMessageDelay_ = 0;
  std::optional<std::chrono::system_clock::time_point> locationMessageTimestamp_;
  std::string documentTypeMapMarkerCode_;
  std::string folderDocumentId_;
  std::string documentCode_;
  std::int32_t documentVersionNumber_ = 0;
  std::string folderId_;
  std::string geofenceCode_;
  std::int32_t triggerType_ = kTriggerNone;
  std::shared_ptr<ZuLocationMessageOrganisation> organisation_;
};
