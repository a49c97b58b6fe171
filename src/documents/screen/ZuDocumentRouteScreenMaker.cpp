/*
 * Creates the environment's route screen maker on first request; its make stays empty until
 * someone assigns it.
 */
#include "documents/screen/ZuDocumentRouteScreenMaker.h"

#include "platform/foundation/ZuEnvironment.h"

ZuDocumentRouteScreenMaker& ZuDocumentRouteScreenMaker::shared() {
  return *ZuEnvironment::current()->slot<ZuDocumentRouteScreenMaker>().getOrMake(
      [] { return std::make_shared<ZuDocumentRouteScreenMaker>(); });
}
