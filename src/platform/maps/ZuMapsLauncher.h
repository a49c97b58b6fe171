#pragma once
// ZuMapsLauncher: hands a route to an outside maps app: from a start to a
// destination by a travel mode, with a callback address the maps app can
// offer to come back by, and browsers to fall back on when the device has no
// maps app. Headless: the launcher keeps what it opened, and tests say
// whether the device has the maps app.
//
//   ZuMapsLauncher::current()->openDirectionsRequest({start, destination, ZuTravelMode::Driving,
//                                                    "demo://", {"first browser", "system browser"}});
//   ZuMapsLauncher::current()->opened();   // what a person would now see
//
// The environment (ZuEnvironment.h) holds it, so every test starts with a
// device that has the maps app and has opened nothing. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/corelocation/CLLocationCoordinate2D.h"

enum class ZuTravelMode { Driving = 1, Transit = 2, Walking = 4 };

struct ZuDirectionsRequest {
  CLLocationCoordinate2D start;
  CLLocationCoordinate2D destination;
  ZuTravelMode travelMode = ZuTravelMode::Driving;
  std::string callbackURL;
  // Browsers to open the route in, first first, without the maps app.
  std::vector<std::string> fallbackBrowsers;
};

class ZuMapsLauncher {
 public:
  // Where a request was opened.
  struct Opened {
    ZuDirectionsRequest request;
    // "maps app", or the browser it fell back on.
    std::string openedIn;
  };

  static std::shared_ptr<ZuMapsLauncher> current();

  void setMapsAppInstalled(bool installed) { mapsAppInstalled_ = installed; }
  bool isMapsAppInstalled() const { return mapsAppInstalled_; }

  // Opens the maps app with the route, else the first fallback browser;
  // answers whether anything opened.
  bool openDirectionsRequest(const ZuDirectionsRequest& request);
  const std::vector<Opened>& opened() const { return opened_; }

 private:
  bool mapsAppInstalled_ = true;
  std::vector<Opened> opened_;
};
