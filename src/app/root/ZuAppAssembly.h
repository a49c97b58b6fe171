#pragma once
// ZuAppAssembly: puts the app together at start-up, from the top of the link
// graph, where every layer is in reach: the composition root (installed,
// started by its first use), the storyboard "Main", the application
// delegate's class "ZuAppDelegate", and the app's services that the screens
// and stores below use (ZuAppAssemblyServices).
//
//   ZuAppAssembly::assemble();
//   UIApplicationMain(argc, argv, std::nullopt, "ZuAppDelegate");
//
// Main thread only; once per environment.

class ZuAppAssembly {
 public:
  ZuAppAssembly() = delete;

  static void assemble();
};
