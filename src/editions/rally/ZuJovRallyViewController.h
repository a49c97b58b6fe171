#pragma once
// ZuJovRallyViewController: the screen a crew drives a started rally on.

#include <memory>

#include "ui/ZuViewController.h"

class ZuJovRally;

class ZuJovRallyViewController : public ZuViewController {
 public:
  const std::shared_ptr<ZuJovRally>& rally() const { return rally_; }
  void setRally(std::shared_ptr<ZuJovRally> rally) { rally_ = std::move(rally); }

 private:
  std::shared_ptr<ZuJovRally> rally_;
};
