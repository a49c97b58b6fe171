#pragma once
// MapNarrowcastingUpdateHandler: what the narrowcast manager tells the screens
// that show the server's messages. Every operation is optional.
//
//   class NarrowcastList : public MapNarrowcastingUpdateHandler {
//     void onNarrowcastRefresh(const Narrowcasts& all) override { reload(all); }
//   };
//
// Called on the main loop.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"

class MapNarrowcast;

class MapNarrowcastingUpdateHandler {
 public:
  using Narrowcasts = std::vector<std::shared_ptr<MapNarrowcast>>;

  virtual ~MapNarrowcastingUpdateHandler() = default;

  // The whole list changed (after a fetch or a removal), newest first.
  virtual void onNarrowcastRefresh(const Narrowcasts&) {}
  // One message arrived by a server event.
  virtual void onNarrowcastReceived(const std::shared_ptr<MapNarrowcast>&) {}
  // A request failed: "queryMessages" or "deleteMessage", and why.
  virtual void onErrorWithException(const std::string&, const ZuException&) {}
};
