/*
 * Plants marker files in a set of folders and builds ids that would lead to those folders if
 * joined to a store's path as they stand. The test hands the ids to the code it checks, and
 * lostTargets() then names the folders whose marker is gone.
 */
#include "testing/ZuHostileIds.h"

#include <fstream>
#include <system_error>

namespace {

constexpr const char* kPlantedFile = "planted";

const char* const kAppStores[] = {
    "OutboxDocuments",     "InboxDocuments",          "FolderDocuments", "FolderInfo",
    "DraftDocumentIds",    "HistoricDocuments",       "ObjectStoreIds",  "AllAnswerStoreIdentifiers",
    "ZuFilesUserDefaults", "DocumentsLoadedDocuments", "DraftHistoricDocumentIds"};

void plantIn(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / kPlantedFile) << "kept";
}

}  // namespace

// The outside folder is a sibling of home: "/tmp/h1" gives "/tmp/h1-outside".
ZuHostileIds::ZuHostileIds(const std::filesystem::path& home)
    : outside_(home.parent_path() / (home.filename().string() + "-outside")) {
  const std::filesystem::path caches = home / "Library" / "Caches";
  targets_.push_back(home / "Library" / "Beside");
  targets_.push_back(outside_);
  for (const char* store : kAppStores) targets_.push_back(caches / store);
  for (const auto& target : targets_) plantIn(target);

  std::string climb;
  // The parent of the root is the root itself, so from up to 64 levels deep the climb ends there,
  // and the absolute path of outside_ leads on.
  for (int level = 0; level < 64; ++level) climb += "/..";
  // The texts with a zero byte need their lengths, as a plain literal would end at the zero:
  // "OutboxDocuments" has 15 bytes, and the zero, "/" and "x" make 18.
  ids_ = {{"relative", "../Beside"},
          {"relative in braces", "{../Beside}"},
          {"absolute", climb + outside_.string()},
          {"over-long", std::string(300, 'f')},
          {"zero byte", std::string("OutboxDocuments\0/x", 18)},
          {"zero byte then climb", std::string("F\0/../../Beside", 15)}};
  for (const char* store : kAppStores) {
    ids_.push_back({store, store});
    ids_.push_back({std::string(store) + " in braces", "{" + std::string(store) + "}"});
  }
}

ZuHostileIds::~ZuHostileIds() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(outside_, ignored);
}

std::string ZuHostileIds::lostTargets() const {
  std::string lost;
  for (const auto& target : targets_) {
    std::error_code error;
    // A check that fails with an error also answers false, so that target counts as lost.
    if (!std::filesystem::exists(target / kPlantedFile, error)) {
      lost += (lost.empty() ? "" : " ") + target.filename().string();
    }
  }
  return lost;
}
