#pragma once
// ZuFreedCheck: shows that an object is freed once nothing should hold it any
// more, such as a screen popped off a navigation stack or dismissed. A
// handler, timer or observer that keeps the screen alive makes the check
// fail, naming the type and how many still hold it.
//
//   ZuFreedCheck details(detailsScreen);
//   detailsScreen.reset();                       // the test lets go too
//   ASSERT_TRUE(ZuUIDriver::goBack());
//   EXPECT_TRUE(details.isFreedAfter(env_));     // the transition has run by then
//
// The check holds the object weakly, so watching it changes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "testing/ZuTaskEnvironment.h"

class ZuFreedCheck {
 public:
  // Time that lets animated transitions and their completions run.
  static constexpr ZuDuration kSettle = std::chrono::seconds(1);

  template <class T>
  explicit ZuFreedCheck(const std::shared_ptr<T>& object) : object_(object), type_(typeid(*object).name()) {}

  // Runs what is due on the main loop and fast-forwards `settle`; succeeds
  // when the object is gone.
  ::testing::AssertionResult isFreedAfter(ZuTaskEnvironment& env, ZuDuration settle = kSettle) const;

 private:
  std::weak_ptr<const void> object_;
  std::string type_;
};
