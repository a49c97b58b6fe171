#include "app/ZuLokari.h"

void ZuLokari::start() {
  if (started_) return;
  // Started before it builds anything, so that a manager asking
  // ZuStatic::lokari while it is built finds this root as it is.
  started_ = true;
  buildFirstStage();
}
