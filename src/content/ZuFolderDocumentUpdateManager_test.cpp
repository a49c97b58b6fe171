/*
 * Exercises the handler registry with handlers that append what they hear to one shared string. A
 * single comparison of that string therefore checks who was told, in which order and with which
 * arguments. The tests cover ordering and duplicates, changes made from inside a callback, and the
 * refusal of a null handler.
 */
#include "content/ZuFolderDocumentUpdateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Handler = ZuFolderDocumentUpdateHandler;

// Writes what it hears into a shared text; `inFolders` runs inside its
// folder callback.
class Recorder : public Handler {
 public:
  Recorder(std::string name, std::string& heard) : name_(std::move(name)), heard_(heard) {}
  void onQueryFoldersFolderIdsException(const Folders& folders, const FolderIds& folderIds,
                                        const std::optional<ZuException>& exception) override {
    // An absent list is passed on as -1 so that it reads "none", while a list that is there but
    // empty reads "0".
    heard_ +=
        name_ + ":folders(" + describe(folders ? static_cast<long>(folders->size()) : -1L, folderIds, exception) + ") ";
    // Runs after the text is written, so the record stands even when the hook unregisters this
    // handler.
    if (inFolders) inFolders();
  }
  void onQueryDocumentsFolderIdsException(const Documents& documents, const FolderIds& folderIds,
                                          const std::optional<ZuException>& exception) override {
    heard_ += name_ + ":documents(" +
              describe(documents ? static_cast<long>(documents->size()) : -1L, folderIds, exception) + ") ";
  }
  std::function<void()> inFolders;

 private:
  // Two folders for one id without a failure give "2 ids=1"; no list, no ids and a failure give
  // "none no ids" followed by the failure's name.
  static std::string describe(long count, const FolderIds& folderIds, const std::optional<ZuException>& exception) {
    std::string out = count < 0 ? "none" : std::to_string(count);
    out += folderIds ? " ids=" + std::to_string(folderIds->size()) : " no ids";
    return out + (exception ? " " + exception->name() : "");
  }
  std::string name_;
  std::string& heard_;
};

// Hears document announcements only.
class DocumentsOnly : public Handler {
 public:
  explicit DocumentsOnly(std::string& heard) : heard_(heard) {}
  // The folder callback is not overridden, so the base class's empty one takes folder
  // announcements and they leave no trace in the text.
  void onQueryDocumentsFolderIdsException(const Documents&, const FolderIds&,
                                          const std::optional<ZuException>&) override {
    heard_ += "documents-only ";
  }

 private:
  std::string& heard_;
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty registry and
// an empty text.
class ZuFolderDocumentUpdateManagerTest : public testing::Test {
 protected:
  ZuFolderDocumentUpdateManager registry_;
  std::string heard_;
};

TEST_F(ZuFolderDocumentUpdateManagerTest, AnnouncesResultsAndFailuresInRegistrationOrder) {
  auto first = std::make_shared<Recorder>("a", heard_);
  registry_.registerUpdateHandler(first);
  // The same pointer a second time must not add an entry, which is why three handlers are counted
  // after four registrations.
  registry_.registerUpdateHandler(first);
  registry_.registerUpdateHandler(std::make_shared<DocumentsOnly>(heard_));
  registry_.registerUpdateHandler(std::make_shared<Recorder>("b", heard_));
  EXPECT_EQ(registry_.getUpdateHandlers().size(), 3u);

  // std::in_place builds a list that is present but empty, the successful query without results;
  // std::nullopt would mean that there is no list.
  registry_.fireQueryFoldersFolderIdsException(Handler::Folders(std::in_place), std::vector<std::string>{"{F1}"},
                                               std::nullopt);
  registry_.fireQueryDocumentsFolderIdsException(
      std::nullopt, std::nullopt, ZuException("QueryDocuments.Failed", "The server could not be reached"));
  EXPECT_EQ(
      heard_,
      "a:folders(0 ids=1) b:folders(0 ids=1) "
      "a:documents(none no ids QueryDocuments.Failed) documents-only b:documents(none no ids QueryDocuments.Failed) ");
  // The current handler is set only while an announcement runs, so it must be empty again here.
  EXPECT_FALSE(registry_.updateHandler());
}

TEST_F(ZuFolderDocumentUpdateManagerTest, ChangesDuringAnAnnouncementCountFromTheNextOne) {
  auto leaving = std::make_shared<Recorder>("leaving", heard_);
  auto staying = std::make_shared<Recorder>("staying", heard_);
  auto late = std::make_shared<Recorder>("late", heard_);
  // The hook is stored inside the handler it names. Capturing by reference keeps the handler from
  // owning itself through its own shared pointer; the locals outlive both announcements.
  leaving->inFolders = [&] {
    EXPECT_EQ(registry_.updateHandler(), leaving);
    registry_.unregisterUpdateHandler(leaving);
    registry_.registerUpdateHandler(late);
  };
  registry_.registerUpdateHandler(leaving);
  registry_.registerUpdateHandler(staying);
  registry_.fireQueryFoldersFolderIdsException(std::nullopt, std::nullopt, std::nullopt);
  // "late" was registered before "staying" had been told, yet it is missing here because the round
  // runs over the list as it was at the start.
  EXPECT_EQ(heard_, "leaving:folders(none no ids) staying:folders(none no ids) ");
  heard_.clear();
  registry_.fireQueryFoldersFolderIdsException(std::nullopt, std::nullopt, std::nullopt);
  // "leaving" is gone, so its hook does not run again, and "late" comes last because it registered
  // last.
  EXPECT_EQ(heard_, "staying:folders(none no ids) late:folders(none no ids) ");
}

TEST_F(ZuFolderDocumentUpdateManagerTest, RefusesNoHandler) {
  try {
    registry_.registerUpdateHandler(nullptr);
    FAIL() << "registered no handler";
  } catch (const ZuException& failure) {
    EXPECT_EQ(failure.name(), "ZuFolderDocumentUpdateHandlerRequired");
    EXPECT_EQ(failure.reason(), "The target handler must implement the ZuFolderDocumentUpdateHandler protocol.");
  }
  // The refused registration must leave the list as it was.
  EXPECT_TRUE(registry_.getUpdateHandlers().empty());
  // Removing an unknown handler has to pass quietly; an exception escaping here would fail the
  // test.
  registry_.unregisterUpdateHandler(std::make_shared<DocumentsOnly>(heard_));  // never registered
}

}  // namespace
