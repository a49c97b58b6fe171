#pragma once
// MapTraceManager: the library's trace log as the handler of a connection's
// trace texts. The library registers it on every connection it makes while
// verbose logging is on; information becomes a trace record of type 0, an
// exception one of type 2.
//
//   connection->registerTraceHandler(traceManager);

#include "runtime/ZuMessagingTraceHandler.h"

class MapTraceManager : public ZuMessagingTraceHandler {};
