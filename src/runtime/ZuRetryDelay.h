#pragma once
// ZuRetryDelay: how long to wait before the next try of a request that
// failed for want of a connection or by a fault of the server. The first
// wait is `first`, each one after it twice the one before, never longer than
// `longest`; a success starts again from `first`. The owner schedules the
// try on the run loop with the delay it is given, so that a server that
// keeps failing is asked a few times a minute at most, then a few an hour.
//
//   ZuRetryDelay delay;
//   loop->performAfterDelay<Screen>(self, delay.next(), [](Screen& s) { s.tryAgain(); });
//   ...
//   delay.reset();   // it answered

#include "platform/foundation/ZuClock.h"

class ZuException;

class ZuRetryDelay {
 public:
  // YES for a failure that another try may mend: the server could not be
  // reached ("CommunicationError") or answered with an error status
  // ("HTTPError"). A fault the server replied with, or a reply that cannot
  // be read, comes again on every try.
  static bool isWorthRetrying(const ZuException& failure);

  static constexpr ZuDuration kFirst = std::chrono::seconds(5);
  static constexpr ZuDuration kLongest = std::chrono::minutes(5);

  explicit ZuRetryDelay(ZuDuration first = kFirst, ZuDuration longest = kLongest);

  // The wait before the next try; the wait after it doubles.
  ZuDuration next();
  // The wait next() gives now, without moving on.
  ZuDuration peek() const { return next_; }
  void reset() { next_ = first_; }

 private:
  ZuDuration first_;
  ZuDuration longest_;
  ZuDuration next_;
};
