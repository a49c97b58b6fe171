/*
 * Blocks the background queue with a task that waits until release() fulfils a promise.
 */
#include "testing/ZuHeldBackgroundQueue.h"

#include "platform/foundation/NSRunLoop.h"

ZuHeldBackgroundQueue::ZuHeldBackgroundQueue() {
  NSRunLoop::mainRunLoop()->postBackgroundTask([held = held_.get_future().share()] { held.wait(); });
}

ZuHeldBackgroundQueue::~ZuHeldBackgroundQueue() { release(); }

void ZuHeldBackgroundQueue::release() {
  // A second set_value would throw, and the destructor calls release() again after an explicit
  // one.
  if (!released_) held_.set_value();
  released_ = true;
}
