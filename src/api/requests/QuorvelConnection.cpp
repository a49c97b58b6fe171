/*
 * Builds a connection in two steps: construct it, then give it its interface objects. Both static
 * factories end in the one with the key parameter, which puts the connection in a std::shared_ptr
 * before it calls createInterfaces(). That order matters, because each interface object is handed
 * a shared pointer to the connection, and shared_from_this() can give one only when a
 * std::shared_ptr already owns the object. The typed pointers and the interfaces_ list are filled
 * in that one call and are not changed here afterwards.
 */
#include "api/requests/QuorvelConnection.h"

#include <utility>

std::shared_ptr<QuorvelConnection> QuorvelConnection::initWithAddressApplicationCode(
    std::string address, std::optional<std::string> applicationCode) {
  // std::nullopt stands for no key, so a connection made this way gets no encryptor.
  return initWithAddressApplicationCodeEncryptionKey(std::move(address), std::move(applicationCode), std::nullopt);
}

std::shared_ptr<QuorvelConnection> QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(
    std::string address, std::optional<std::string> applicationCode, const std::optional<std::string>& encryptionKey) {
  auto connection =
      std::make_shared<QuorvelConnection>(Passkey{}, std::move(address), std::move(applicationCode), encryptionKey);
  // This cannot move into the constructor: no std::shared_ptr owns the object there yet, and
  // shared_from_this() would throw std::bad_weak_ptr.
  connection->createInterfaces();
  return connection;
}

QuorvelConnection::QuorvelConnection(Passkey, std::string address, std::optional<std::string> applicationCode,
                                     const std::optional<std::string>& encryptionKey)
    : ZuConnection(std::move(address), std::move(applicationCode), encryptionKey) {}

void QuorvelConnection::createInterfaces() {
  auto self = shared_from_this();
  // The leading :: is needed, because inside this class the plain name means the accessor
  // ApplicationControlInterface(), which hides the type of the same name.
  applicationControlInterface_ = std::make_shared<::ApplicationControlInterface>(self);
  notificationControlInterface_ = std::make_shared<::NotificationControlInterface>(self);
  geocodingControlInterface_ = std::make_shared<::GeocodingControlInterface>(self);
  geofenceControlInterface_ = std::make_shared<::GeofenceControlInterface>(self);
  goAboutInterface_ = std::make_shared<::GoAboutInterface>(self);
  locationControlInterface_ = std::make_shared<::LocationControlInterface>(self);
  messageControlInterface_ = std::make_shared<::MessageControlInterface>(self);
  poiControlInterface_ = std::make_shared<::PoiControlInterface>(self);
  surveyControlInterface_ = std::make_shared<::SurveyControlInterface>(self);
  traceControlInterface_ = std::make_shared<::TraceControlInterface>(self);
  webParserControlInterface_ = std::make_shared<::WebParserControlInterface>(self);
  documentControlInterface_ = std::make_shared<::DocumentControlInterface>(self);
  fileControlInterface_ = std::make_shared<::FileControlInterface>(self);
  folderDocumentControlInterface_ = std::make_shared<::FolderDocumentControlInterface>(self);
  folderDocumentObjectControlInterface_ = std::make_shared<::FolderDocumentObjectControlInterface>(self);
  folderMeasurementControlInterface_ = std::make_shared<::FolderMeasurementControlInterface>(self);
  locationMessageControlInterface_ = std::make_shared<::LocationMessageControlInterface>(self);
  organisationControlInterface_ = std::make_shared<::OrganisationControlInterface>(self);
  folderControlInterface_ = std::make_shared<::FolderControlInterface>(self);
  threadControlInterface_ = std::make_shared<::ThreadControlInterface>(self);
  // Copies the pointers, so the list and the accessors give the same objects. The order has to
  // follow the assignments above, and a new interface must be added in both places.
  interfaces_ = {
      applicationControlInterface_, notificationControlInterface_, geocodingControlInterface_,
      geofenceControlInterface_, goAboutInterface_, locationControlInterface_, messageControlInterface_,
      poiControlInterface_, surveyControlInterface_, traceControlInterface_, webParserControlInterface_,
      documentControlInterface_, fileControlInterface_, folderDocumentControlInterface_,
      folderDocumentObjectControlInterface_, folderMeasurementControlInterface_, locationMessageControlInterface_,
      organisationControlInterface_, folderControlInterface_, threadControlInterface_
  };
}
