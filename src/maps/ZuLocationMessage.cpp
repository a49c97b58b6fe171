/*
 * Builds a location message from its parts, names its document file and carries it through a keyed
 * archive. encodeWithCoder and initWithCoder mirror each other key by key, and the registration
 * below links the class name to the reading side. The timestamp takes its own path, since the
 * constructor leaves it out.
 */
#include "maps/ZuLocationMessage.h"

#include "maps/ZuLocationMessageOrganisation.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Constructed during static initialisation. The name has to stay the same as the one className()
// returns, since both stand for this class in an archive.
const NSKeyedUnarchiver::Registration kZuLocationMessageRegistration("ZuLocationMessage",
                                                                     &ZuLocationMessage::initWithCoder);

}  // namespace

// Texts are taken by value and moved in, so a caller may hand over temporaries without a copy. The
// timestamp stays unset here.
ZuLocationMessage::ZuLocationMessage(std::string locationMessageCode, std::string locationMessageDescription,
                                     std::string locationMessageName, std::string locationMapCode,
                                     std::int32_t locationMessageDelay, std::string documentTypeMapMarkerCode,
                                     std::string folderDocumentId, std::string documentCode,
                                     std::int32_t documentVersionNumber, std::string folderId,
                                     std::string geofenceCode, std::int32_t triggerType,
                                     std::shared_ptr<ZuLocationMessageOrganisation> organisation)
    : locationMessageCode_(std::move(locationMessageCode)),
      locationMessageDescription_(std::move(locationMessageDescription)),
      locationMessageName_(std::move(locationMessageName)),
      locationMapCode_(std::move(locationMapCode)),
      locationMessageDelay_(locationMessageDelay),
      documentTypeMapMarkerCode_(std::move(documentTypeMapMarkerCode)),
      folderDocumentId_(std::move(folderDocumentId)),
      documentCode_(std::move(documentCode)),
      documentVersionNumber_(documentVersionNumber),
      folderId_(std::move(folderId)),
      geofenceCode_(std::move(geofenceCode)),
      triggerType_(triggerType),
      organisation_(std::move(organisation)) {}

// Without an organisation the part after the dot is empty but the dot stays: version 3, folder "F"
// and document "D" give "3|F|D.".
std::string ZuLocationMessage::documentFileName() const {
  return std::to_string(documentVersionNumber_) + "|" + folderId_ + "|" + documentCode_ + "." +
         (organisation_ ? organisation_->organisationCode() : std::string());
}

// A key changed here must change in initWithCoder too, or the field reads back as its default.
void ZuLocationMessage::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(locationMessageCode_, "locationMessageCode");
  coder.encodeObjectForKey(locationMessageDescription_, "locationMessageDescription");
  coder.encodeObjectForKey(locationMessageName_, "locationMessageName");
  coder.encodeObjectForKey(locationMapCode_, "locationMapCode");
  coder.encodeInt32ForKey(locationMessageDelay_, "locationMessageDelay");
  coder.encodeObjectForKey(locationMessageTimestamp_, "locationMessageTimestamp");
  coder.encodeObjectForKey(documentTypeMapMarkerCode_, "documentTypeMapMarkerCode");
  coder.encodeObjectForKey(folderDocumentId_, "folderDocumentId");
  coder.encodeObjectForKey(documentCode_, "documentCode");
  coder.encodeInt32ForKey(documentVersionNumber_, "documentVersionNumber");
  coder.encodeObjectForKey(folderId_, "folderId");
  coder.encodeObjectForKey(geofenceCode_, "geofenceCode");
  coder.encodeInt32ForKey(triggerType_, "triggerType");
  coder.encodeObjectForKey(organisation_, "organisation");
}

std::string ZuLocationMessage::className() const { return "ZuLocationMessage"; }

std::shared_ptr<ZuLocationMessage> ZuLocationMessage::initWithCoder(NSKeyedUnarchiver& coder) {
  // A text that does not decode becomes "", so after reading, a missing text and an empty one look
  // the same.
  auto text = [&coder](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  auto message = std::make_shared<ZuLocationMessage>(
      text("locationMessageCode"), text("locationMessageDescription"), text("locationMessageName"),
      text("locationMapCode"), coder.decodeInt32ForKey("locationMessageDelay"), text("documentTypeMapMarkerCode"),
      text("folderDocumentId"), text("documentCode"), coder.decodeInt32ForKey("documentVersionNumber"),
      text("folderId"), text("geofenceCode"), coder.decodeInt32ForKey("triggerType"),
      coder.decodeObjectOfClassForKey<ZuLocationMessageOrganisation>("organisation"));
  // Set after construction because the constructor has no parameter for it; a message archived
  // before it was recorded comes back without one.
  message->locationMessageTimestamp_ =
      coder.decodeObjectOfClassForKey<std::chrono::system_clock::time_point>("locationMessageTimestamp");
  return message;
}
