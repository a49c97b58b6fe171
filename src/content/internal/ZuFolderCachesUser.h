#pragma once
// ZuFolderCachesUser: whom the folder store's caches are kept for, the
// logon state and user code of the device when they were written, so that
// no earlier user's folders answer for the next one: once the device's user
// is another, the caches are emptied before they take that user's folders.
//
//   ZuFolderCachesUser owner(library.state, library.user);
//   const std::string asking = owner.currentUser();   // when a question goes
//   if (owner.currentUser() == asking) owner.forgetFoldersOfAnotherUser({&folderInfo, &folderDocuments});
//
// Main loop only.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "runtime/ZuFiles.h"

class ZuFolderCachesUser {
 public:
  using State = std::function<int()>;
  using User = std::function<std::optional<std::string>()>;

  // Without `user` the caches belong to whoever asks and are never emptied.
  ZuFolderCachesUser(State state, User user);

  // The logon state and the user code: the state too, since a sign-in's
  // user code is set before the server has taken it, while the device
  // still acts for the user before.
  std::string currentUser() const;
  // Empties the stores when they were kept for another user than the
  // current one, or for nobody known, and notes the current one.
  void forgetFoldersOfAnotherUser(std::initializer_list<const ZuFiles*> stores) const;

 private:
  State state_;
  User user_;
  ZuFiles store_;
};
