#pragma once
// ZuFloatsOverContent: the role of a view that floats over the content drawn
// before it by design, such as a floating action button over a list or a
// map. The layout check does not read such a view as laid over that content.
//
//   class ZuFAB : public UIButton, public ZuFloatsOverContent { ... };

class ZuFloatsOverContent {
 public:
  virtual ~ZuFloatsOverContent() = default;
};
