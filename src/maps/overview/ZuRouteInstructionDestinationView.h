#pragma once
// ZuRouteInstructionDestinationView: the end of a route: a parking icon,
// "Destination:" over the destination's name, and a parking ticket icon
// when the destination has parking.
//
//   auto end = std::make_shared<ZuRouteInstructionDestinationView>(CGRect(0, 0, 320, 80), "Canal desk", true);
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UIImageView;
class UILabel;

class ZuRouteInstructionDestinationView : public UIView {
 public:
  ZuRouteInstructionDestinationView(CGRect frame, const std::string& destinationName, bool parkingAvailable);

  const std::shared_ptr<UILabel>& destinationName() const { return destinationName_; }
  // Empty without parking.
  const std::shared_ptr<UIImageView>& parkingTicket() const { return parkingTicket_; }

 private:
  std::shared_ptr<UILabel> destinationName_;
  std::shared_ptr<UIImageView> parkingTicket_;
};
