#pragma once
// ZuLogoffSteps: the clearing steps that both ways of logging off share
// (the delegate's completion path and the root's event path), and the
// window's root screen that both dismiss over. Main thread only.

#include <memory>

class UIViewController;

class ZuLogoffSteps {
 public:
  ZuLogoffSteps() = delete;

  // With "OnboardingEnabled", and only when both onboarding and tour are
  // finished: neither is any more.
  static void resetOnboarding();
  // Removes the user-defaults keys listed in "OnLogoffResetStandardUserDefaults".
  static void resetKeys();
  static void resetManualRegistration();
  // The configured organisation's custom folders, the user's root folders,
  // records, answers, active conversations and kept pictures; each only where its manager
  // exists; then the matching edition's values.
  static void clearContent();
  // What the device keeps of the signed-in user besides content: the
  // user-defaults document, the stored user code, e-mail address, password
  // file and forced-reset flag. With the user code gone, the persisted
  // document values ("UserType", which picks the trainer's menu) are read
  // for no one but that user at a next sign-in. The next person starts
  // from none of them.
  static void clearUserValues();
  // The application window's root screen (the first screen of a navigation
  // controller), or nothing.
  static std::shared_ptr<UIViewController> windowRootScreen();
  // Dismisses, without animation, whatever that screen presents.
  static void dismissPresented();
};
