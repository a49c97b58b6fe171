/*
 * Numbers the screen orientations and gives each known one a mask bit, 1 shifted left by its
 * number, so that LandscapeLeft (4) has the bit 16 and Unknown appears in no mask.
 */
#pragma once
// Screen orientations, with the platform's numbers.

#include <cstdint>

enum class UIInterfaceOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

// Unscoped, so masks combine and test as plain integers; a combination made with | needs a cast to
// become a mask again.
enum UIInterfaceOrientationMask : std::uint32_t {
  UIInterfaceOrientationMaskPortrait = 1 << 1,
  UIInterfaceOrientationMaskPortraitUpsideDown = 1 << 2,
  UIInterfaceOrientationMaskLandscapeRight = 1 << 3,
  UIInterfaceOrientationMaskLandscapeLeft = 1 << 4,
  UIInterfaceOrientationMaskLandscape = (1 << 3) | (1 << 4),
  UIInterfaceOrientationMaskAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4),
  UIInterfaceOrientationMaskAllButUpsideDown = (1 << 1) | (1 << 3) | (1 << 4),
};
