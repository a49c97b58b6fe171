/*
 * Keeps the application's state and routes to the delegate and views what happens to the app:
 * touches, moves to and from the background, and local notifications. Presented and scheduled
 * notifications become main-loop tasks that meet in fireLocalNotification, which records them and,
 * while the app is active, passes them to the delegate. The object must be owned by a shared_ptr,
 * as several methods call shared_from_this. Callbacks can call back in, so state and lists are
 * brought up to date, or copied, before they run.
 */
#include "platform/uikit/UIApplication.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/uikit/UILocalNotification.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIView.h"

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
  return ZuEnvironment::current()->slot<UIApplication>().getOrMake([] { return std::make_shared<UIApplication>(); });
}

void UIApplication::setSharedApplication(std::shared_ptr<UIApplication> application) {
  ZuEnvironment::current()->slot<UIApplication>().set(std::move(application));
}

void UIApplication::registerDelegateClassWithName(const std::string& name, DelegateFactory factory) {
  // Registering a name again replaces its factory.
  delegateClasses_[name] = std::move(factory);
}

std::shared_ptr<UIApplicationDelegate> UIApplication::makeDelegateOfClassWithName(const std::string& name) const {
  auto found = delegateClasses_.find(name);
  // An empty factory counts as unregistered; calling it would throw.
  return found == delegateClasses_.end() || !found->second ? nullptr : found->second();
}

void UIApplication::sendEvent(UITouch& touch) {
  auto view = touch.view();
  if (!view) return;
  // The empty body is deliberate: the calls to nextResponder are themselves the effect, since
  // views and screens may override it to notice touches. The walk ends at a null link.
  for (std::shared_ptr<UIResponder> link = view; link; link = link->nextResponder()) {
  }
  if (touch.phase() == UITouchPhase::Ended) {
    // The nearest view with an enabled recognizer takes a tap lifted inside it.
    for (auto v = view; v; v = v->superview()) {
      // Collected into a separate list, so a recognizer's action may change the view's recognizers
      // without upsetting the loop that runs them.
      std::vector<std::shared_ptr<UITapGestureRecognizer>> recognizers;
      for (const auto& recognizer : v->gestureRecognizers()) {
        if (recognizer->isEnabled()) recognizers.push_back(recognizer);
      }
      if (recognizers.empty()) continue;
      // The nearest view with an enabled recognizer decides alone. If the touch was lifted outside
      // it, views further up are not tried and the touched view gets an ordinary end.
      if (!v->pointInside(touch.locationInView(v.get()))) break;
      // The phase changes and the touched view hears the cancellation before any recognizer runs,
      // so a button inside a tappable view does not also act on the tap. The touch object stays
      // cancelled afterwards.
      touch.setPhase(UITouchPhase::Cancelled);
      view->touchesCancelled(touch);
      for (const auto& recognizer : recognizers) recognizer->recognize(touch.locationInWindow());
      return;
    }
  }
  switch (touch.phase()) {
    case UITouchPhase::Began:
      return view->touchesBegan(touch);
    case UITouchPhase::Moved:
    case UITouchPhase::Stationary:
      return view->touchesMoved(touch);
    case UITouchPhase::Ended:
      return view->touchesEnded(touch);
    case UITouchPhase::Cancelled:
      return view->touchesCancelled(touch);
  }
}

UIApplication::UIBackgroundTaskIdentifier UIApplication::beginBackgroundTaskWithExpirationHandler(
    std::function<void()> handler) {
  // Incremented before use, so the first identifier is 1 and 0 remains the invalid one. An empty
  // handler still counts as a running task.
  backgroundTasks_[++lastBackgroundTask_] = std::move(handler);
  return lastBackgroundTask_;
}

void UIApplication::expireBackgroundTasks() {
  // Iterates over a copy because a handler usually ends its own task, which erases it from the
  // map. Expiring removes nothing itself: a task counts until endBackgroundTask is called.
  auto tasks = backgroundTasks_;
  for (auto& [identifier, handler] : tasks) {
    if (handler) handler();
  }
}

void UIApplication::presentLocalNotificationNow(const std::shared_ptr<UILocalNotification>& notification) {
  if (!notification) return;
  // A weak pointer, so a waiting task neither keeps the application alive nor acts on one that is
  // gone. This notification never joins the scheduled list, so cancelling does not reach it.
  std::weak_ptr<UIApplication> weak = shared_from_this();
  NSRunLoop::mainRunLoop()->postTask([weak, notification] {
    if (auto application = weak.lock()) application->fireLocalNotification(notification);
  });
}

void UIApplication::scheduleLocalNotification(const std::shared_ptr<UILocalNotification>& notification) {
  if (!notification) return;
  auto loop = NSRunLoop::mainRunLoop();
  // Stays zero for a missing or past fire date: a date 90 seconds ahead waits 90 seconds, one 90
  // seconds ago fires on the loop's next chance.
  ZuDuration delay{0};
  if (notification->fireDate() && *notification->fireDate() > loop->wallNow()) {
    delay = std::chrono::duration_cast<ZuDuration>(*notification->fireDate() - loop->wallNow());
  }
  std::weak_ptr<UIApplication> weak = shared_from_this();
  auto task = loop->postDelayedTask(delay, [weak, notification] {
    auto application = weak.lock();
    if (!application) return;
    // Removed before firing, so a delegate that reads the scheduled list no longer finds this
    // notification there.
    std::erase_if(application->scheduledLocalNotifications_,
                  [&](const auto& entry) { return entry.first == notification; });
    application->fireLocalNotification(notification);
  });
  scheduledLocalNotifications_.emplace_back(notification, task);
}

std::vector<std::shared_ptr<UILocalNotification>> UIApplication::scheduledLocalNotifications() const {
  std::vector<std::shared_ptr<UILocalNotification>> scheduled;
  for (const auto& entry : scheduledLocalNotifications_) scheduled.push_back(entry.first);
  return scheduled;
}

void UIApplication::cancelLocalNotification(const std::shared_ptr<UILocalNotification>& notification) {
  // Matches by pointer, not content. The predicate also cancels the loop task of each entry it
  // removes; erasing the entry alone would leave the task to fire.
  std::erase_if(scheduledLocalNotifications_, [&](const auto& entry) {
    if (entry.first != notification) return false;
    NSRunLoop::mainRunLoop()->cancelTask(entry.second);
    return true;
  });
}

void UIApplication::cancelAllLocalNotifications() {
  for (const auto& entry : scheduledLocalNotifications_) NSRunLoop::mainRunLoop()->cancelTask(entry.second);
  scheduledLocalNotifications_.clear();
}

void UIApplication::openLocalNotification(const std::shared_ptr<UILocalNotification>& notification) {
  if (delegate_) {
    delegate_->applicationDidReceiveLocalNotification(shared_from_this(),
                                                      notification);
  }
}

void UIApplication::fireLocalNotification(const std::shared_ptr<UILocalNotification>& notification) {
  // Recorded whatever the state is. When the app is inactive or in the background the delegate
  // hears nothing until openLocalNotification is called.
  deliveredLocalNotifications_.push_back(notification);
  if (state_ == UIApplicationState::Active) openLocalNotification(notification);
}

void UIApplication::enterBackground() {
  if (state_ == UIApplicationState::Background) return;
  auto self = shared_from_this();
  // The delegate still sees the earlier state while resigning, and Background from the next call
  // on; observers are told last.
  if (delegate_) delegate_->applicationWillResignActive(self);
  state_ = UIApplicationState::Background;
  if (delegate_) delegate_->applicationDidEnterBackground(self);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(UIApplicationDidEnterBackgroundNotification,
                                                                             self);
}

void UIApplication::enterForeground() {
  // Returns only from Background; an Inactive application stays as it is.
  if (state_ != UIApplicationState::Background) return;
  auto self = shared_from_this();
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(UIApplicationWillEnterForegroundNotification,
                                                                             self);
  if (delegate_) delegate_->applicationWillEnterForeground(self);
  // Set between the two delegate calls: applicationWillEnterForeground still sees Background,
  // applicationDidBecomeActive sees Active.
  state_ = UIApplicationState::Active;
  if (delegate_) delegate_->applicationDidBecomeActive(self);
}
