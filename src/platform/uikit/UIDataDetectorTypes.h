#pragma once
// UIDataDetectorTypes: which kinds of text a text view turns into links a
// person can tap.

#include <cstdint>

using UIDataDetectorTypes = std::uint32_t;
inline constexpr UIDataDetectorTypes UIDataDetectorTypeNone = 0;
inline constexpr UIDataDetectorTypes UIDataDetectorTypePhoneNumber = 1 << 0;
inline constexpr UIDataDetectorTypes UIDataDetectorTypeLink = 1 << 1;
inline constexpr UIDataDetectorTypes UIDataDetectorTypeAddress = 1 << 2;
