#pragma once
// ZuMapSearchDelegate: what the map's search screen asks of the map screen
// when a person chooses a place from its list.
//
//   class Map : public ZuMapSearchDelegate {
//     void onSetSelectedLocationMessage(const std::shared_ptr<ZuLocationMessage>& message) override;
//   };
//
// Called on the main loop.

#include <memory>

class ZuLocationMessage;

class ZuMapSearchDelegate {
 public:
  virtual ~ZuMapSearchDelegate() = default;
  // The chosen place, to show on the card with its marker selected.
  virtual void onSetSelectedLocationMessage(const std::shared_ptr<ZuLocationMessage>& locationMessage) = 0;
};
