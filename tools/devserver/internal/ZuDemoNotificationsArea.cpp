/*
 * Answers which notifications changed since a given time, from a list that is loaded at
 * construction and can be replaced as a whole.
 */
#include "devserver/internal/ZuDemoNotificationsArea.h"

#include "platform/foundation/ZuException.h"
#include "runtime/NSString.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassList.h"

ZuDemoNotificationsArea::ZuDemoNotificationsArea(const std::filesystem::path& folder, ZuDemoState& state)
    : ZuDemoArea(state), notifications_(loadData(folder, "notifications.xml")->list("NotificationUpdates")->items()) {}

void ZuDemoNotificationsArea::serveOn(const Serve& serve) {
  serve(kNotificationControl, "ObtainNotificationUpdates",
        handler(this, &ZuDemoNotificationsArea::obtainNotificationUpdates));
}

void ZuDemoNotificationsArea::setNotificationUpdates(ZuClass& notifications) {
  notifications_ = notifications.list("NotificationUpdates")->items();
}

ZuDevServer::Response ZuDemoNotificationsArea::obtainNotificationUpdates(const Request& request) {
  // Stays empty when the request sends no time or an empty one, which means no lower limit.
  std::optional<std::chrono::system_clock::time_point> since;
  if (auto sent = field(*request.message, "LastUpdateTimestamp"); sent && !sent->empty()) {
    since = NSString::toDateTime(*sent);
    // Raised before any notification is looked at, so a malformed time isn't taken for a missing
    // one.
    if (!since) throw ZuException("InvalidField", "LastUpdateTimestamp is not a date");
  }
  return answerList(request, {}, "NotificationUpdates", [&](const Codes&) {
    Items changed;
    for (const auto& notification : notifications_) {
      auto updated = NSString::toDateTime(text(*notification, "NotificationUpdateTimestamp"));
      // The comparison is strict: with 10:00:00 sent, an update of 10:00:00 is left out and one of
      // 10:00:01 is sent. A notification without a readable time appears only when no limit was
      // given.
      if (!since || (updated && *updated > *since)) changed.push_back(notification);
    }
    return changed;
  });
}
