#pragma once
// ZuScreenEnvironment: what the base screens keep of their own for the life
// of the environment: the UI kit's emoji manager. What they use of the app
// around them is its services (ZuAppServices.h).
//
// The app's environment (ZuEnvironment.h) holds it, so each test environment
// starts with it empty. Only valid on the main thread.

#include <memory>

#include "platform/foundation/ZuInstalled.h"

class ZuEmojiManager;

struct ZuScreenEnvironment {
  // The state of the installed environment.
  static ZuScreenEnvironment& shared();

  // The emoji tags and size (ZuEmojiManager::defaultManager), made on first use.
  ZuInstalled<ZuEmojiManager> emojiManager;
};
