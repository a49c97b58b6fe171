#include "ui/ZuScreenEnvironment.h"

#include "platform/foundation/ZuEnvironment.h"

ZuScreenEnvironment& ZuScreenEnvironment::shared() {
  return *ZuEnvironment::current()->screenEnvironment.getOrMake([] { return std::make_shared<ZuScreenEnvironment>(); });
}
