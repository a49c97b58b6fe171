#include "ui/ZuScreenEnvironment.h"

ZuScreenEnvironment& ZuScreenEnvironment::shared() {
  static ZuScreenEnvironment environment;
  return environment;
}

void ZuScreenEnvironment::reset() { shared() = ZuScreenEnvironment(); }
