/*
 * Compares the owner text noted at the last emptying with the current user's, and on a difference
 * empties the given stores and then notes the new owner.
 */
#include "content/internal/ZuFolderCachesUser.h"

#include <utility>

namespace {

constexpr int kOwnerDirectory = 1;  // the caches
const char* const kOwnerFile = "User";

}  // namespace

ZuFolderCachesUser::ZuFolderCachesUser(State state, User user)
    : state_(std::move(state)),
      user_(std::move(user)),
      store_("FolderCachesUser", kOwnerDirectory, ZuFiles::Keeping::kCache) {}

std::string ZuFolderCachesUser::currentUser() const {
  return std::to_string(state_ ? state_() : 0) + " " + (user_ ? user_().value_or("") : "");
}

void ZuFolderCachesUser::forgetFoldersOfAnotherUser(std::initializer_list<const ZuFiles*> stores) const {
  if (!user_) return;
  const std::string user = currentUser();
  ZuValue kept = store_.unarchiveObjectFromFile(kOwnerFile);
  const std::string* owner = kept.getIf<std::string>();
  if (owner != nullptr && *owner == user) return;
  // The owner is noted last, so a stop halfway leaves the old note and the next call empties
  // again.
  for (const ZuFiles* store : stores) store->removeAllFiles();
  store_.archiveObjectToFile(ZuValue(user), kOwnerFile);
}
