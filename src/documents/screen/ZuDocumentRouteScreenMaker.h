#pragma once
// ZuDocumentRouteScreenMaker: makes the route map that the document screen's
// route button opens. The route map stands on the map screen, above the
// document screen, so the app's assembly installs it; without it a document
// with a route shows no route button.
//
//   ZuDocumentRouteScreenMaker::shared().make = [](const std::string& kml, auto document, auto style) {
//     return std::make_shared<RouteScreen>(kml, document, style);
//   };
//
// The environment holds it, so each test environment starts without one.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

class UIViewController;
class ZuDocument;
class ZuDocumentViewerStyle;

struct ZuDocumentRouteScreenMaker {
  using Make = std::function<std::shared_ptr<UIViewController>(
      const std::string& kmlRoute, std::shared_ptr<ZuDocument> document, std::shared_ptr<ZuDocumentViewerStyle> style)>;

  // The maker of the installed environment.
  static ZuDocumentRouteScreenMaker& shared();

  Make make;
};
