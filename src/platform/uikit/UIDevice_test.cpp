/*
 * Checks the identifiers and Wi-Fi addresses that UIDevice reports against a real file system and
 * the machine's own interfaces. The identifier tests each work in a test home, one where the
 * identifier can be stored and one where it cannot. The address test names its interface through
 * an environment variable held by a scoped guard.
 */
#include "platform/uikit/UIDevice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "testing/ZuTestHome.h"

namespace {

// Also true for an empty text, so the caller checks the length as well.
bool isLowerHex(const std::string& text) { return text.find_first_not_of("0123456789abcdef") == std::string::npos; }

// Names the Wi-Fi interface for one test.
class WifiInterface {
 public:
  explicit WifiInterface(const char* name) { setenv("ZU_WIFI_INTERFACE", name, 1); }
  ~WifiInterface() { unsetenv("ZU_WIFI_INTERFACE"); }
};

TEST(UIDeviceTest, UniqueDeviceIdIsKeptPrivatelyUnderTheHome) {
  ZuTestHome home;
  const std::string id = UIDevice::uniqueDeviceId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(UIDevice::uniqueDeviceId(), id);
  const auto file = home.path() / "Library" / "Keychain" / "DeviceIdentifier";
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
  // owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::string stored;
  std::getline(std::ifstream(file), stored);
  EXPECT_EQ(stored, id);
}

TEST(UIDeviceTest, UniqueDeviceIdFallsBackToADigestOfANewGuid) {
  ZuTestHome home;
  std::ofstream(home.path() / "Library");  // a file where the folder should be
  const std::string first = UIDevice::uniqueDeviceId();
  // An MD5 digest is 32 hex digits, whereas a stored GUID has 36 characters, so the length tells
  // which path was taken.
  EXPECT_EQ(first.size(), 32u);
  EXPECT_TRUE(isLowerHex(first)) << first;
  EXPECT_NE(UIDevice::uniqueDeviceId(), first);
}

TEST(UIDeviceTest, AddressesOfTheWifiInterface) {
  {
    // The loopback interface has a fixed IPv4 address and a hardware address of six zero bytes,
    // which makes both results predictable.
    WifiInterface loopback("lo");
    EXPECT_EQ(UIDevice::ipAddress(), "127.0.0.1");
    EXPECT_EQ(UIDevice::macAddress(), "00:00:00:00:00:00");
  }
  WifiInterface missing("zu-no-such-interface");
  EXPECT_EQ(UIDevice::ipAddress(), "error");
  EXPECT_EQ(UIDevice::macAddress(), std::nullopt);
}

TEST(UIDeviceTest, AdvertisingIdIsNewOnEveryCall) {
  const std::string id = UIDevice::advertisingId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_NE(UIDevice::advertisingId(), id);
}

}  // namespace
