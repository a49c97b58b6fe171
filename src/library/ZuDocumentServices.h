#pragma once
// ZuDocumentServices: the addresses of the server's document services beside
// the protocol (Documents, GetWebDocument, PutWebDocument). The host is the
// bundle's "DefaultServer"; the scheme is the connection's, HTTPS when it
// uses HTTPS, so the device's codes never travel in the clear beside an
// encrypted connection; each value is percent-encoded on its own, so no
// name or value can end itself or add a parameter.
//
//   std::string url = ZuDocumentServices::urlWithServiceParameters(
//       "PutWebDocument", {{"ApplicationCode", "Demo"}, {"FolderDocumentObjectBinaryCode", "Clip"}});
//   // http://host/scripts/kawebconnector.dll/~services/PutWebDocument?ApplicationCode=Demo&...

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ZuDocumentServices {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  // The service's address with the parameters as its query, in order.
  static std::string urlWithServiceParameters(std::string_view service, const Parameters& parameters);
};
