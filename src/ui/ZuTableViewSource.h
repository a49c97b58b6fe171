#pragma once
// ZuTableViewSource: what a settings-style table (ZuTableView) shows that the
// UI kit does not hold: the sign-in for the account table (type 1) and the
// device's server messages for the message list (type 3). The screen that
// owns the table hands one in, built from the library and the stored user;
// the table asks afresh on every request, so a reload shows current data.
//
//   auto table = ZuTableView::initWithTypeFrameStyleScrollEnabledDelegate(
//       1, frame, UITableViewStyle::Grouped, true, screen, accountSource);

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UIView;

class ZuTableViewSource {
 public:
  virtual ~ZuTableViewSource() = default;

  // The library's login type; 0 lets the user change the password.
  virtual std::int32_t loginType() { return -1; }
  // The stored e-mail address and user code.
  virtual std::optional<std::string> userEmail() { return std::nullopt; }
  virtual std::optional<std::string> userCode() { return std::nullopt; }

  // The server's messages to the device, newest first.
  virtual std::size_t narrowcastCount() { return 0; }
  // The view showing message `index`; its frame height is the row's height.
  virtual std::shared_ptr<UIView> narrowcastViewAtIndex(std::size_t /*index*/) { return nullptr; }
  // Deletes message `index` here and on the server.
  virtual void deleteNarrowcastAtIndex(std::size_t /*index*/) {}
  // Remembers message `index` as the one the user opened.
  virtual void selectNarrowcastAtIndex(std::size_t /*index*/) {}
};
