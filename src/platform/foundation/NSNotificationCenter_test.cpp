/*
 * Checks which observers hear a posted notification, by letting each Listener append what it
 * receives to a string. Registrations filter by name and optionally by sender, and the assertions
 * follow one center through posting, removal and the death of an observer. The steps build on each
 * other, so their order matters.
 */
#include "platform/foundation/NSNotificationCenter.h"

#include <gtest/gtest.h>

namespace {

struct Listener {
  std::string heard;
  void onPing(const NSNotification& n) {
    auto it = n.userInfo.find("n");
    heard += n.name + (it == n.userInfo.end() ? "" : it->second.description()) + " ";
  }
};

TEST(NSNotificationCenterTest, DeliversByNameAndObjectToLiveObservers) {
  NSNotificationCenter center;
  auto a = std::make_shared<Listener>();
  auto b = std::make_shared<Listener>();
  auto sender = std::make_shared<int>(1);
  center.addObserverSelectorNameObject(a, &Listener::onPing, "Ping");
  // b asks for one sender: the post with a null object reaches only a, the next one reaches both.
  center.addObserverSelectorNameObject(b, &Listener::onPing, "Ping", sender.get());
  center.postNotificationNameObjectUserInfo("Ping", nullptr, {{"n", 1}});
  center.postNotificationNameObjectUserInfo("Ping", sender, {{"n", 2}});
  center.postNotificationNameObjectUserInfo("Other", nullptr);
  EXPECT_EQ(a->heard, "Ping1 Ping2 ");
  EXPECT_EQ(b->heard, "Ping2 ");

  // With a removed, b holds the only registration left for "Ping", hence 1.
  center.removeObserverNameObject(a.get(), "Ping");
  EXPECT_EQ(center.observerCountForName("Ping"), 1u);
  b.reset();  // gone: skipped and forgotten
  center.postNotificationNameObjectUserInfo("Ping", sender);
  EXPECT_EQ(center.observerCountForName("Ping"), 0u);
  EXPECT_EQ(a->heard, "Ping1 Ping2 ");

  center.addObserverSelectorNameObject(a, &Listener::onPing, "Ping");
  center.addObserverSelectorNameObject(a, &Listener::onPing, "Pong");
  center.removeObserver(a.get());
  center.postNotificationNameObjectUserInfo("Pong", nullptr);
  EXPECT_EQ(a->heard, "Ping1 Ping2 ");
}

}  // namespace
