/*
 * Passes sensed motion to the handler only when it is a change seen while detecting.
 */
#include "platform/maps/ZuMotionDetector.h"

#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<ZuMotionDetector> ZuMotionDetector::sharedInstance() {
  return ZuEnvironment::current()->slot<ZuMotionDetector>().getOrMake(
      [] { return std::make_shared<ZuMotionDetector>(); });
}

void ZuMotionDetector::senseMotionType(ZuMotionType type) {
  if (!detecting_ || type == type_) return;
  // Stored before the call, so a handler reading motionType() gets the new type.
  type_ = type;
  if (motionTypeChangedBlock) motionTypeChangedBlock(type);
}
