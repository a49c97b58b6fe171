// Loads arbitrary bytes as the user-defaults file and as the bundle's
// Info.plist, as a launch reads them from disk. Nothing may abort: a damaged
// defaults file reads as empty defaults and is set aside, a damaged
// Info.plist gives no bundle. Whatever defaults load must write and read
// back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

// Removed when the fuzzer exits, so that runs leave nothing in shared memory.
struct Folder {
  std::filesystem::path path;
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::filesystem::path& folder() {
  static const Folder made{[] {
    // Shared memory when there is some: every write of the defaults is flushed.
    std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string name = (base / "zu-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) std::abort();
    return std::filesystem::path(name);
  }()};
  return made.path;
}

void write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = folder() / "defaults.plist";
  write(file, data, size);
  {
    NSUserDefaults defaults(file);
    auto before = defaults.objectForKey("Key");
    // Writes every value that was read, then reads them all again.
    defaults.setBoolForKey(true, "Fuzz");
    NSUserDefaults reread(file);
    // Descriptions, so that a NaN read back counts as the same.
    auto described = [](const std::optional<ZuValue>& value) { return value ? value->description() : "absent"; };
    if (described(reread.objectForKey("Key")) != described(before) || !reread.boolForKey("Fuzz")) std::abort();
  }
  write(folder() / "Info.plist", data, size);
  (void)NSBundle::bundleWithPath(folder());
  return 0;
}
