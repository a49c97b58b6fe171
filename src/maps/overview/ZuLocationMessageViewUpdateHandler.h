#pragma once
// ZuLocationMessageViewUpdateHandler: what the location message card asks
// of its owner. Both operations are optional: a handler that does not
// override one leaves that tap without effect.
//
//   class Map : public ZuLocationMessageViewUpdateHandler {
//     void onLocationMessageOpenDocumentDocumentVersionNumberFolderIdOrganisationCode(...) override;
//   };
//
// Called on the main loop.

#include <cstdint>
#include <memory>
#include <string>

class ZuLocationMessageOrganisation;

class ZuLocationMessageViewUpdateHandler {
 public:
  virtual ~ZuLocationMessageViewUpdateHandler() = default;
  // The card's text was tapped and its message has a document.
  virtual void onLocationMessageOpenDocumentDocumentVersionNumberFolderIdOrganisationCode(
      const std::string& /*documentCode*/, std::int32_t /*documentVersionNumber*/, const std::string& /*folderId*/,
      const std::string& /*organisationCode*/) {}
  // The card's organisation button was tapped and its message has an organisation.
  virtual void onLocationMessageOpenOrganisation(const std::shared_ptr<ZuLocationMessageOrganisation>& /*organisation*/) {}
};
