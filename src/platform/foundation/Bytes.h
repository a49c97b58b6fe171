#pragma once
// Binary data as it travels through the system: frames, digests, archives.

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
