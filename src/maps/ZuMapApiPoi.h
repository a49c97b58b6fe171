#pragma once
// ZuMapApiPoi: a client of the server's points of interest (PoiControl):
// the kinds of points and the points near a position, reported to one
// delegate.
//
//   auto pois = std::make_shared<ZuMapApiPoi>(library, screen);
//   pois->queryPoisForPositionWithApplicationCodePoiTypeCodeBoundingRadiusLocation(
//       "Demo", "Parking", 500, MapCoordinate(52.37, 4.89));
//   // later: screen->onSuccessWithMessage("QueryPoisForPosition", reply)
//
// A failure is written to the library's trace log before the delegate hears
// of it. Neither request carries a device code. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "runtime/ZuMessageDelegate.h"

class MapCoordinate;
class MapLibraryManager;
class QuorvelConnection;
class ZuMapApiDelegate;

class ZuMapApiPoi : public ZuMessageReplyDelegate, public std::enable_shared_from_this<ZuMapApiPoi> {
 public:
  static constexpr const char* kQueryPoiTypes = "QueryPoiTypes";
  static constexpr const char* kQueryPoisForPosition = "QueryPoisForPosition";

  // Raises "ZuMapApiPoi" without a delegate. The delegate is held strongly.
  ZuMapApiPoi(std::shared_ptr<MapLibraryManager> mapLibraryManager, std::shared_ptr<ZuMapApiDelegate> delegate);

  void queryPoiTypesWithApplicationCode(const std::string& applicationCode);
  // The points of the type within `boundingRadius` metres of `location`.
  void queryPoisForPositionWithApplicationCodePoiTypeCodeBoundingRadiusLocation(const std::string& applicationCode,
                                                                               const std::string& poiTypeCode,
                                                                               float boundingRadius,
                                                                               const MapCoordinate& location);

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;

 private:
  std::shared_ptr<ZuMapApiDelegate> delegate_;
  std::shared_ptr<MapLibraryManager> libraryManager_;
  std::shared_ptr<QuorvelConnection> connection_;
};
