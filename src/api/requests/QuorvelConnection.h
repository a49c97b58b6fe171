/*
 * Declares a connection that is complete only when it comes from one of its static factories,
 * since the constructor alone leaves every interface pointer null. A factory constructs the
 * object, lets createInterfaces() fill the typed pointers and the list, and returns it. Callers
 * then pick an interface through its accessor and create messages from it; those messages reach
 * the connection through the interface object. The typed pointers and the list share ownership of
 * the same objects, so code can use one interface by its type or walk through them all as
 * ZuInterface.
 */
#pragma once
// QuorvelConnection: the connection the app uses, with one interface object
// per interface of the server API.
//
//   auto connection = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(
//       "gw1.example", "Services", key);
//   auto message = connection->DocumentControlInterface()->createLoadDocumentsMessage();
//
// The twenty interface objects are made with the connection, in a fixed
// order, and live as long as it; each refers back to it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/requests/ApplicationControlInterface.h"
#include "api/requests/DocumentControlInterface.h"
#include "api/requests/FileControlInterface.h"
#include "api/requests/FolderControlInterface.h"
#include "api/requests/FolderDocumentControlInterface.h"
#include "api/requests/FolderDocumentObjectControlInterface.h"
#include "api/requests/FolderMeasurementControlInterface.h"
#include "api/requests/GeocodingControlInterface.h"
#include "api/requests/GeofenceControlInterface.h"
#include "api/requests/GoAboutInterface.h"
#include "api/requests/LocationControlInterface.h"
#include "api/requests/LocationMessageControlInterface.h"
#include "api/requests/MessageControlInterface.h"
#include "api/requests/NotificationControlInterface.h"
#include "api/requests/OrganisationControlInterface.h"
#include "api/requests/PoiControlInterface.h"
#include "api/requests/SurveyControlInterface.h"
#include "api/requests/ThreadControlInterface.h"
#include "api/requests/TraceControlInterface.h"
#include "api/requests/WebParserControlInterface.h"
#include "runtime/ZuConnection.h"

class QuorvelConnection : public ZuConnection {
  // Tags the constructor as internal. std::make_shared calls the constructor from outside the
  // class, so it has to be public, while this type is private and cannot be named by outside code.
  struct Passkey {};

 public:
  // Leaves out the key and otherwise does the same as the factory below. An application code of
  // std::nullopt is passed on as absent, not turned into an empty string.
  static std::shared_ptr<QuorvelConnection> initWithAddressApplicationCode(std::string address,
                                                                           std::optional<std::string> applicationCode);
  // An encryptor is made only for a present, non-empty key.
  static std::shared_ptr<QuorvelConnection> initWithAddressApplicationCodeEncryptionKey(
      std::string address, std::optional<std::string> applicationCode, const std::optional<std::string>& encryptionKey);

  // Only for the two operations above, which make the interface objects.
  QuorvelConnection(Passkey, std::string address, std::optional<std::string> applicationCode,
                    const std::optional<std::string>& encryptionKey);

  // Each accessor has the name of the type it returns, which is why the types are written with a
  // leading ::. The result is a reference to the connection's own pointer: it is valid only while
  // the connection lives, and a caller that wants to keep the interface object longer has to copy
  // the pointer. After a factory has returned, none of these pointers is null.
  const std::shared_ptr<::ApplicationControlInterface>& ApplicationControlInterface() const { return applicationControlInterface_; }
  const std::shared_ptr<::NotificationControlInterface>& NotificationControlInterface() const { return notificationControlInterface_; }
  const std::shared_ptr<::GeocodingControlInterface>& GeocodingControlInterface() const { return geocodingControlInterface_; }
  const std::shared_ptr<::GeofenceControlInterface>& GeofenceControlInterface() const { return geofenceControlInterface_; }
  const std::shared_ptr<::GoAboutInterface>& GoAboutInterface() const { return goAboutInterface_; }
  const std::shared_ptr<::LocationControlInterface>& LocationControlInterface() const { return locationControlInterface_; }
  const std::shared_ptr<::MessageControlInterface>& MessageControlInterface() const { return messageControlInterface_; }
  const std::shared_ptr<::PoiControlInterface>& PoiControlInterface() const { return poiControlInterface_; }
  const std::shared_ptr<::SurveyControlInterface>& SurveyControlInterface() const { return surveyControlInterface_; }
  const std::shared_ptr<::TraceControlInterface>& TraceControlInterface() const { return traceControlInterface_; }
  const std::shared_ptr<::WebParserControlInterface>& WebParserControlInterface() const { return webParserControlInterface_; }
  const std::shared_ptr<::DocumentControlInterface>& DocumentControlInterface() const { return documentControlInterface_; }
  const std::shared_ptr<::FileControlInterface>& FileControlInterface() const { return fileControlInterface_; }
  const std::shared_ptr<::FolderDocumentControlInterface>& FolderDocumentControlInterface() const { return folderDocumentControlInterface_; }
  const std::shared_ptr<::FolderDocumentObjectControlInterface>& FolderDocumentObjectControlInterface() const { return folderDocumentObjectControlInterface_; }
  const std::shared_ptr<::FolderMeasurementControlInterface>& FolderMeasurementControlInterface() const { return folderMeasurementControlInterface_; }
  const std::shared_ptr<::LocationMessageControlInterface>& LocationMessageControlInterface() const { return locationMessageControlInterface_; }
  const std::shared_ptr<::OrganisationControlInterface>& OrganisationControlInterface() const { return organisationControlInterface_; }
  const std::shared_ptr<::FolderControlInterface>& FolderControlInterface() const { return folderControlInterface_; }
  const std::shared_ptr<::ThreadControlInterface>& ThreadControlInterface() const { return threadControlInterface_; }

  // All twenty, in the order they were made.
  const std::vector<std::shared_ptr<ZuInterface>>& interfaces() const { return interfaces_; }

 private:
  // Has to run after a std::shared_ptr owns the connection, and is called once, by the factory
  // with the key parameter. A second call would replace the interface objects, and pointers copied
  // earlier would no longer match those of the accessors.
  void createInterfaces();

  // Holds the same objects as the typed pointers below, seen through their base class. Position
  // counts: index 0 is the ApplicationControl interface and index 19 the ThreadControl one.
  std::vector<std::shared_ptr<ZuInterface>> interfaces_;

  // Null until createInterfaces() has run. Members are destroyed in reverse order of declaration,
  // so these pointers go first and interfaces_ then drops the connection's last reference to each
  // object.
  std::shared_ptr<::ApplicationControlInterface> applicationControlInterface_;
  std::shared_ptr<::NotificationControlInterface> notificationControlInterface_;
  std::shared_ptr<::GeocodingControlInterface> geocodingControlInterface_;
  std::shared_ptr<::GeofenceControlInterface> geofenceControlInterface_;
  std::shared_ptr<::GoAboutInterface> goAboutInterface_;
  std::shared_ptr<::LocationControlInterface> locationControlInterface_;
  std::shared_ptr<::MessageControlInterface> messageControlInterface_;
  std::shared_ptr<::PoiControlInterface> poiControlInterface_;
  std::shared_ptr<::SurveyControlInterface> surveyControlInterface_;
  std::shared_ptr<::TraceControlInterface> traceControlInterface_;
  std::shared_ptr<::WebParserControlInterface> webParserControlInterface_;
  std::shared_ptr<::DocumentControlInterface> documentControlInterface_;
  std::shared_ptr<::FileControlInterface> fileControlInterface_;
  std::shared_ptr<::FolderDocumentControlInterface> folderDocumentControlInterface_;
  std::shared_ptr<::FolderDocumentObjectControlInterface> folderDocumentObjectControlInterface_;
  std::shared_ptr<::FolderMeasurementControlInterface> folderMeasurementControlInterface_;
  std::shared_ptr<::LocationMessageControlInterface> locationMessageControlInterface_;
  std::shared_ptr<::OrganisationControlInterface> organisationControlInterface_;
  std::shared_ptr<::FolderControlInterface> folderControlInterface_;
  std::shared_ptr<::ThreadControlInterface> threadControlInterface_;
};
