#pragma once
// ZuSearchToggling: a screen whose search bar can be shown and hidden from
// outside, as a tab bar's search tab does for the tab on screen.
//
//   if (auto searchable = std::dynamic_pointer_cast<ZuSearchToggling>(screen)) searchable->toggleSearch();

class ZuSearchToggling {
 public:
  virtual ~ZuSearchToggling() = default;
  // Shows the search bar when hidden, hides it when shown.
  virtual void toggleSearch() = 0;
};
