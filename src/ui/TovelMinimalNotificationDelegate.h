#pragma once
// TovelMinimalNotificationDelegate: what an in-app top banner tells its
// delegate before and after it slides in and out. Every operation is
// optional.
//
//   struct Tracker : TovelMinimalNotificationDelegate {
//     void didDismissNotification(TovelMinimalNotification&) override { ++dismissed; }
//   };
//   banner->setDelegate(tracker);   // held weakly

class TovelMinimalNotification;

class TovelMinimalNotificationDelegate {
 public:
  virtual ~TovelMinimalNotificationDelegate() = default;

  virtual void willShowNotification(TovelMinimalNotification&) {}
  // Once the slide in has ended.
  virtual void didShowNotification(TovelMinimalNotification&) {}
  virtual void willDisimissNotification(TovelMinimalNotification&) {}
  // Once the slide out has ended.
  virtual void didDismissNotification(TovelMinimalNotification&) {}
};
