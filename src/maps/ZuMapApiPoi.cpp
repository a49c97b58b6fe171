/*
 * Sends two kinds of point-of-interest request over the library's server connection and reports
 * the outcomes to a single delegate. A query creates its message from the connection, fills it in
 * and sends it with this object as the receiver, so the answer comes back through the reply or the
 * exception method. The name given at sending returns as the transaction identifier, which tells
 * the delegate which query was answered. The object has to be owned by a shared_ptr before a query
 * is sent.
 */
#include "maps/ZuMapApiPoi.h"

#include <utility>
#include <variant>

#include "api/requests/PoiControlInterface.h"
#include "api/requests/PoiControl_QueryPoiTypesMessage.h"
#include "api/requests/PoiControl_QueryPoisForPositionMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "app/ZuMapApiDelegate.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "maps/ZuMapApiRules.h"
#include "runtime/ZuMessageSend.h"

ZuMapApiPoi::ZuMapApiPoi(std::shared_ptr<MapLibraryManager> mapLibraryManager,
                         std::shared_ptr<ZuMapApiDelegate> delegate)
    : delegate_(std::move(delegate)), libraryManager_(std::move(mapLibraryManager)) {
  // The member is tested because the parameter has been moved from and is empty by now. The reply
  // and exception methods call delegate_ without a check and rely on this one.
  if (!delegate_) {
    ZuException::throwExceptionWithNameReason("ZuMapApiPoi",
                                              "The target handler must implement the ZuMapApiDelegate protocol.");
  }
  // Looked up once and kept. It is null without a library or a connection module; construction
  // still succeeds then, and the queries report the failure.
  connection_ = ZuMapApiRules::serverConnectionOf(libraryManager_);
}

void ZuMapApiPoi::queryPoiTypesWithApplicationCode(const std::string& applicationCode) {
  // A missing connection takes the same route as a server failure, so the delegate hears of it
  // before this call returns.
  if (!connection_) return processExceptionWithException(kQueryPoiTypes, ZuMessageSend::noServerConnection());
  auto message = connection_->PoiControlInterface()->createQueryPoiTypesMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode);
  // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns this object, so an instance
  // on the stack cannot send.
  message->asyncSendWithAsyncDelegate(kQueryPoiTypes, shared_from_this());
}

void ZuMapApiPoi::queryPoisForPositionWithApplicationCodePoiTypeCodeBoundingRadiusLocation(
    const std::string& applicationCode, const std::string& poiTypeCode, float boundingRadius,
    const MapCoordinate& location) {
  if (!connection_) return processExceptionWithException(kQueryPoisForPosition, ZuMessageSend::noServerConnection());
  auto message = connection_->PoiControlInterface()->createQueryPoisForPositionMessage();
  ZuRequestCodes::setApplicationCode(*message, applicationCode);
  message->setFilterPoiTypeCode(poiTypeCode);
  message->setLocationBoundingRadius(static_cast<double>(boundingRadius));
  message->setLocationLatitude(location.latitude());
  message->setLocationLongitude(location.longitude());
  message->asyncSendWithAsyncDelegate(kQueryPoisForPosition, shared_from_this());
}

void ZuMapApiPoi::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                          const std::shared_ptr<ZuMessage>& message) {
  // An absent identifier reaches the delegate as an empty string.
  delegate_->onSuccessWithMessage(transactionId.value_or(""), message);
}

void ZuMapApiPoi::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                const ZuException& exception) {
  ZuMapApiRules::traceFailure(libraryManager_, transactionId, exception);
  delegate_->onFailureWithException(transactionId.value_or(""), exception);
}
