#pragma once
// NSNotificationCenter: delivers notifications by name to the observers that
// asked for them, at once and in the order they registered.
//
//   center->addObserverSelectorNameObject(screen, &Screen::onOpenFolderDocument, "OnOpenFolderDocument");
//   center->postNotificationNameObjectUserInfo("OnOpenFolderDocument", nullptr, {{"FolderDocumentId", "42"}});
//   center->removeObserverNameObject(screen.get(), "OnOpenFolderDocument");
//
// Observers are held weakly: one that has gone away is skipped and
// forgotten. An observer added twice is called twice, as on the phone.
// Observers added or removed while a notification is delivered take effect
// from the next one. Only valid on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSNotification.h"

class NSNotificationCenter {
 public:
  // The environment's centre (ZuEnvironment.h); each test environment has a
  // fresh one.
  static std::shared_ptr<NSNotificationCenter> defaultCenter();
  // Replaces the default centre; an empty pointer installs a fresh one.
  static void setDefaultCenter(std::shared_ptr<NSNotificationCenter> center);

  // Calls (observer.*selector)(notification) for every notification of that
  // name, from that object when one is given.
  template <class T>
  void addObserverSelectorNameObject(const std::shared_ptr<T>& observer, void (T::*selector)(const NSNotification&),
                                     const std::string& name, const void* object = nullptr) {
    std::weak_ptr<T> weak = observer;
    add(observer, name, object, [weak, selector](const NSNotification& notification) {
      if (auto o = weak.lock()) ((*o).*selector)(notification);
    });
  }

  // Forgets the observer for that name (and object, when given).
  void removeObserverNameObject(const void* observer, const std::string& name, const void* object = nullptr);
  // Forgets the observer for every name.
  void removeObserver(const void* observer);

  void postNotification(const NSNotification& notification);
  void postNotificationNameObjectUserInfo(const std::string& name, std::shared_ptr<void> object,
                                          ZuValue::Dictionary userInfo = {});

  // How many registrations of live observers there are for the name.
  std::size_t observerCountForName(const std::string& name) const;

 private:
  struct Registration {
    std::weak_ptr<const void> observer;
    const void* identity;
    std::string name;
    const void* object;
    std::function<void(const NSNotification&)> deliver;
  };
  void add(const std::shared_ptr<const void>& observer, const std::string& name, const void* object,
           std::function<void(const NSNotification&)> deliver);

  std::vector<Registration> registrations_;
};
