/*
 * Assembles a service address from scheme, host, fixed path, service name and query, taking the
 * scheme from the user defaults and the host from the bundle settings.
 */
#include "library/ZuDocumentServices.h"

#include "platform/foundation/NSUserDefaults.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

std::string ZuDocumentServices::urlWithServiceParameters(std::string_view service, const Parameters& parameters) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  const bool https = defaults->objectForKey("ZuUseHTTPS") && defaults->boolForKey("ZuUseHTTPS");
  std::string url = https ? "https://" : "http://";
  url += ZuVapraSettings::bundleString("DefaultServer").value_or("");
  url += "/scripts/kawebconnector.dll/~services/";
  url += service;
  // Written before the first parameter, then replaced by '&'; without parameters the address ends
  // at the service name.
  char separator = '?';
  for (const auto& [name, value] : parameters) {
    url += separator;
    url += NSString::percentEncodedQueryValue(name) + "=" + NSString::percentEncodedQueryValue(value);
    separator = '&';
  }
  return url;
}
