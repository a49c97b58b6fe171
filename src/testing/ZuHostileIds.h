#pragma once
// ZuHostileIds: outside ids that aim at paths beyond their store or at the
// app's own stores, with a planted file at each target, for the tests of
// every store named from an id.
//
//   ZuTestHome home;
//   ZuHostileIds hostile(home.path());
//   for (const auto& [label, id] : hostile.ids()) {
//     SCOPED_TRACE(label);
//     store.removeEverythingOfFolder(id);
//     EXPECT_EQ(hostile.lostTargets(), "");
//   }

#include <filesystem>
#include <string>
#include <vector>

class ZuHostileIds {
 public:
  struct Id {
    std::string label;
    std::string id;
  };

  // Plants a file in a folder beside the caches, in one outside the home
  // and in each app store of the caches directory.
  explicit ZuHostileIds(const std::filesystem::path& home);
  ~ZuHostileIds();
  ZuHostileIds(const ZuHostileIds&) = delete;
  ZuHostileIds& operator=(const ZuHostileIds&) = delete;

  // "../", an absolute path, an over-long id, ids with a zero byte and each
  // app store's name (bare and in braces).
  const std::vector<Id>& ids() const { return ids_; }

  // The target folders that lost their planted file, by name; empty when
  // all kept it.
  std::string lostTargets() const;

 private:
  std::vector<std::filesystem::path> targets_;
  std::filesystem::path outside_;
  std::vector<Id> ids_;
};
