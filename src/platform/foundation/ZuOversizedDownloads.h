#pragma once
// ZuOversizedDownloads: the addresses whose download was refused in this
// run for the size its server announced, each with that size, so that what
// was refused is not fetched again to be refused again.
//
//   auto oversized = ZuOversizedDownloads::shared();
//   oversized->remember(url, 600 << 20);
//   oversized->isLargerThan(url, 512 << 20);   // YES: refused at once
//
// The environment holds one (ZuEnvironment.h), so a run starts without any.
// It keeps the newest kMostAddresses. Safe from any thread.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class ZuOversizedDownloads {
 public:
  // Outside input gives the addresses: older ones go beyond this many.
  static constexpr std::size_t kMostAddresses = 1024;

  static std::shared_ptr<ZuOversizedDownloads> shared();

  // The download of `url` is known to be at least `size` bytes.
  void remember(const std::string& url, std::uint64_t size);
  // Whether the download of `url` is known to be larger than `maximumSize`.
  bool isLargerThan(const std::string& url, std::uint64_t maximumSize) const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::uint64_t> sizes_;
  // Oldest first.
  std::deque<std::string> order_;
};
