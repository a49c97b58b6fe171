#include "ui/ScrollTabConfig.h"

ScrollTabConfig::ScrollTabConfig()
    : font(UIFont::systemFontOfSize(16)),
      selectedTextColor(UIColor::blueColor()),
      unselectedTextColor(UIColor::darkGrayColor()),
      selectedBackgroundColor(UIColor::lightGrayColor()),
      unselectedBackgroundColor(UIColor::grayColor()),
      underlineIndicatorColor(selectedTextColor) {}
