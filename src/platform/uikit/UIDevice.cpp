/*
 * Answers questions about the device from environment variables, the system's interface list and a
 * small identifier file. The two address lookups share one walk over the Wi-Fi interface and
 * differ in the address family they keep. Most answers are worked out anew on each call; the
 * orientation set by the app lives in the current environment's UIDevice, which the static methods
 * reach through currentDevice().
 */
#include "platform/uikit/UIDevice.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuMD5.h"
#include "platform/foundation/ZuUUID.h"

namespace {

// An empty variable counts as not set.
std::string wifiInterfaceName() {
  const char* name = std::getenv("ZU_WIFI_INTERFACE");
  return name != nullptr && *name != '\0' ? name : "en0";
}

// Calls `visit` with every address of the Wi-Fi interface; false when the
// interfaces cannot be listed.
template <typename Visit>
bool forEachWifiAddress(Visit visit) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  // Frees the whole list however the function is left.
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, &freeifaddrs);
  const std::string name = wifiInterfaceName();
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // An interface has one entry for each of its addresses, so `visit` may run several times or
    // not at all. An entry may also carry no address, hence the null check.
    if (entry->ifa_addr != nullptr && name == entry->ifa_name) visit(*entry->ifa_addr);
  }
  return true;
}

// The keychain's device identifier: a file in a folder of the user's own
// (atomic writes make files readable by the user alone).
std::string persistentIdentifier() {
  const std::filesystem::path folder =
      std::filesystem::path(NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSLibraryDirectory)) /
      "Keychain";
  const std::string file = (folder / "DeviceIdentifier").string();
  // An empty file counts as missing and is replaced by a new identifier.
  if (auto stored = NSData::dataWithContentsOfFile(file); stored && !stored->empty()) {
    return std::string(stored->begin(), stored->end());
  }
  if (!NSData::createPrivateDirectory(folder.string())) return {};
  const std::string identifier = ZuUUID::randomString();
  const Bytes bytes(identifier.begin(), identifier.end());
  // The identifier is handed out only once it is stored. An empty result tells uniqueDeviceId() to
  // fall back, so a value that would be lost is not passed off as persistent.
  return NSData::writeToFileAtomically(bytes, file) ? identifier : std::string();
}

}  // namespace

std::string UIDevice::uniqueDeviceId() {
  std::string identifier = persistentIdentifier();
  if (!identifier.empty()) return identifier;
  const std::string guid = ZuUUID::randomString();
  return ZuMD5::hexDigest({reinterpret_cast<const std::uint8_t*>(guid.data()), guid.size()});
}

std::string UIDevice::ipAddress() {
  std::string address;
  const bool listed = forEachWifiAddress([&](const sockaddr& socketAddress) {
    if (socketAddress.sa_family != AF_INET) return;
    char text[INET_ADDRSTRLEN];
    const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(socketAddress);
    // Each IPv4 address overwrites the one before, so the last one listed is returned.
    if (inet_ntop(AF_INET, &ipv4.sin_addr, text, sizeof text) != nullptr) address = text;
  });
  return listed && !address.empty() ? address : "error";
}

std::optional<std::string> UIDevice::macAddress() {
  std::optional<std::string> address;
  forEachWifiAddress([&](const sockaddr& socketAddress) {
    // On Linux, AF_PACKET entries carry the hardware address.
    if (socketAddress.sa_family != AF_PACKET) return;
    const auto& link = reinterpret_cast<const sockaddr_ll&>(socketAddress);
    // The format below prints exactly six bytes, so addresses of another length are passed over.
    if (link.sll_halen != 6) return;
    // Six pairs of digits, five colons and the terminator: 12 + 5 + 1 = 18.
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", link.sll_addr[0], link.sll_addr[1],
                  link.sll_addr[2], link.sll_addr[3], link.sll_addr[4], link.sll_addr[5]);
    address = text;
  });
  return address;
}

std::string UIDevice::advertisingId() { return ZuUUID::randomString(); }

std::string UIDevice::model() {
  const char* model = std::getenv("ZU_DEVICE_MODEL");
  return model != nullptr && *model != '\0' ? model : "iPhone";
}

std::string UIDevice::name() {
  if (const char* name = std::getenv("ZU_DEVICE_NAME"); name != nullptr && *name != '\0') return name;
  // Zero-filled and one byte longer than the length passed on, so the name ends in a terminator
  // even if it is cut short.
  char host[256] = {};
  return gethostname(host, sizeof host - 1) == 0 ? std::string(host) : std::string();
}

UIUserInterfaceIdiom UIDevice::userInterfaceIdiom() {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  return model().rfind("iPad", 0) == 0 ? UIUserInterfaceIdiom::Pad : UIUserInterfaceIdiom::Phone;
}

std::int64_t UIDevice::orientation() {
  if (auto set = currentDevice()->orientation_) return *set;
  const char* text = std::getenv("ZU_DEVICE_ORIENTATION");
  // Accepts exactly one character from 1 to 6: "3" gives 3, while "", "7" and "33" give 0. The
  // order matters, as text[1] is read only once text[0] is known not to be the terminator.
  if (text == nullptr || text[0] < '1' || text[0] > '6' || text[1] != '\0') return 0;
  return text[0] - '0';
}

void UIDevice::setOrientation(std::int64_t orientation) { currentDevice()->orientation_ = orientation; }

std::shared_ptr<UIDevice> UIDevice::currentDevice() {
  // Made on the first request in an environment and shared after that, which is how
  // setOrientation() reaches orientation().
  return ZuEnvironment::current()->slot<UIDevice>().getOrMake([] { return std::make_shared<UIDevice>(); });
}
