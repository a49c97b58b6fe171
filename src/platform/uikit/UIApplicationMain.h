#pragma once
// UIApplicationMain: the platform's application main, which a process entry
// hands control to.
//
//   int main(int argc, char* argv[]) {
//     ZuEnvironment::install(ZuEnvironment::makeForProcess());
//     UIApplication::sharedApplication()->registerDelegateClassWithName(
//         "AppDelegate", [] { return std::make_shared<AppDelegate>(); });
//     return UIApplicationMain(argc, argv, std::nullopt, "AppDelegate");
//   }
//
// It makes the delegate of the named class and gives it to the shared
// application. When the bundle names a main storyboard ("UIMainStoryboardFile"),
// it makes a window of the main screen's size with the storyboard's initial
// screen as root and hands it to the delegate. Then the delegate's launch
// runs, the window (if any) becomes key and visible, the delegate hears that
// the app became active, and the main run loop runs until it is told to quit.
//
// The arguments are the process's; the stand-in reads none of them (the
// process entry takes its own options first). Call on the main loop's
// thread.

#include <optional>
#include <string>

// Raises "NSInvalidArgumentException" for a principal class other than
// "UIApplication", a delegate class nobody registered, or a main storyboard
// nobody registered. Answers 0 once the main run loop quits.
int UIApplicationMain(int argc, char* argv[], const std::optional<std::string>& principalClassName,
                      const std::optional<std::string>& delegateClassName);
