#pragma once
// UIUserInterfaceIdiom: the kind of device, phone or tablet, as the device
// (UIDevice) and its screen (UIScreen) tell it.

enum class UIUserInterfaceIdiom { Unspecified = -1, Phone = 0, Pad = 1 };
