#pragma once
// The application's directories, all under one home folder.
//
// The home is the folder named by the environment variable ZU_HOME when it is
// set, else "zu" in the user's data folder ($XDG_DATA_HOME, or
// ~/.local/share). Below it the directories sit as in the phone's sandbox:
//
//   home/Documents                      NSDocumentDirectory
//   home/Library                        NSLibraryDirectory
//   home/Library/Caches                 NSCachesDirectory
//   home/Library/Application Support    NSApplicationSupportDirectory
//   home/Applications                   NSApplicationDirectory
//   home/tmp/                           NSTemporaryDirectory()
//
//   std::string caches = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory);
//
// The environment is read on every call, so a test's fresh home applies at
// once. Nothing here creates a folder.

#include <string>

enum class NSSearchPathDirectory {
  NSDocumentDirectory,
  NSCachesDirectory,
  NSApplicationDirectory,
  NSApplicationSupportDirectory,
  NSLibraryDirectory,
};

// The application's home folder, without a trailing "/".
std::string NSHomeDirectory();

// The path of `directory` in the user domain, without a trailing "/".
std::string NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory directory);

// The temporary directory; it ends with "/".
std::string NSTemporaryDirectory();
