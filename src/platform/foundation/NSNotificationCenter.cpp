/*
 * Delivers notifications synchronously, on the posting thread, to callbacks registered by name and
 * optionally by sender. Registrations form one list in the order they were added; posting first
 * drops those whose observer has died, then walks a copy of the rest.
 */
#include "platform/foundation/NSNotificationCenter.h"

#include <algorithm>

#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<NSNotificationCenter> NSNotificationCenter::defaultCenter() {
  return ZuEnvironment::current()->notificationCenter.getOrMake([] { return std::make_shared<NSNotificationCenter>(); });
}

// Registrations stay with the center they were made on; they do not move to the new one.
void NSNotificationCenter::setDefaultCenter(std::shared_ptr<NSNotificationCenter> center) {
  ZuEnvironment::current()->notificationCenter.set(std::move(center));
}

void NSNotificationCenter::add(const std::shared_ptr<const void>& observer, const std::string& name, const void* object,
                               std::function<void(const NSNotification&)> deliver) {
  // The observer's raw address is kept beside the expiring reference, so removal can still match
  // once the observer has expired. Adding the same observer twice delivers twice.
  registrations_.push_back({observer, observer.get(), name, object, std::move(deliver)});
}

// A null object matches registrations for any sender under that name; otherwise the sender must be
// equal.
void NSNotificationCenter::removeObserverNameObject(const void* observer, const std::string& name, const void* object) {
  std::erase_if(registrations_, [&](const Registration& r) {
    return r.identity == observer && r.name == name && (!object || r.object == object);
  });
}

void NSNotificationCenter::removeObserver(const void* observer) {
  std::erase_if(registrations_, [&](const Registration& r) { return r.identity == observer; });
}

void NSNotificationCenter::postNotification(const NSNotification& notification) {
  std::erase_if(registrations_, [](const Registration& r) { return r.observer.expired(); });
  // The registrations of now; changes made by observers count from the next post.
  const auto registrations = registrations_;
  for (const auto& r : registrations) {
    if (r.name != notification.name) continue;
    // A registration without a sender accepts every post of its name; one with a sender also skips
    // posts that carry no object.
    if (r.object && r.object != notification.object.get()) continue;
    r.deliver(notification);
  }
}

void NSNotificationCenter::postNotificationNameObjectUserInfo(const std::string& name, std::shared_ptr<void> object,
                                                              ZuValue::Dictionary userInfo) {
  postNotification({name, std::move(object), std::move(userInfo)});
}

// Expired registrations may linger until the next post, so they are left out of the count here.
std::size_t NSNotificationCenter::observerCountForName(const std::string& name) const {
  return static_cast<std::size_t>(
      std::count_if(registrations_.begin(), registrations_.end(),
                    [&](const Registration& r) { return r.name == name && !r.observer.expired(); }));
}
