/*
 * Keeps a map from address to the largest size known for it, and beside it a queue that holds each
 * of those addresses once, in order of first arrival; both change under one lock.
 */
#include "platform/foundation/ZuOversizedDownloads.h"

#include <algorithm>

#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<ZuOversizedDownloads> ZuOversizedDownloads::shared() {
  return ZuEnvironment::current()->slot<ZuOversizedDownloads>().getOrMake(
      [] { return std::make_shared<ZuOversizedDownloads>(); });
}

void ZuOversizedDownloads::remember(const std::string& url, std::uint64_t size) {
  std::lock_guard lock(mutex_);
  auto [known, added] = sizes_.try_emplace(url, size);
  if (!added) {
    // A repeat can only raise the size; the address keeps its place in the queue, so repeats don't
    // put off its removal.
    known->second = std::max(known->second, size);
    return;
  }
  order_.push_back(url);
  if (order_.size() > kMostAddresses) {
    sizes_.erase(order_.front());
    order_.pop_front();
  }
}

bool ZuOversizedDownloads::isLargerThan(const std::string& url, std::uint64_t maximumSize) const {
  std::lock_guard lock(mutex_);
  const auto known = sizes_.find(url);
  return known != sizes_.end() && known->second > maximumSize;
}
