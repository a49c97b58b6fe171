#pragma once
// ZuViewerTest: the fixture of the viewer's tests: the sign-in screens'
// fixture (the demo organisation on loopback, the composition root, a key
// window) whose root has logged on anonymously, so that its document store
// talks to the demo; documents are put into the store's cache by hand.

#include <chrono>
#include <memory>
#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"

class ZuViewerTest : public ZuSignInTest {
 protected:
  // The demo's folder documents (folders.xml).
  static constexpr const char* kNewsFolder = "{00000000-0000-0000-0000-000000000002}";
  static constexpr const char* kWelcome = "{00000000-0000-0000-0001-000000000001}";
  static constexpr const char* kOpeningHours = "{00000000-0000-0000-0001-000000000002}";
  static constexpr const char* kUnknown = "{00000000-0000-0000-0001-0000000000ff}";

  void SetUp() override {
    ZuSignInTest::SetUp();
    auto root = ZuStatic::lokari();
    root->getMapLibraryManager()->logonAnonymous();
    ASSERT_TRUE(env_.runUntil([&] { return root->getDocumentManager() != nullptr; }));
    env_.runUntilIdle();
    store_ = root->getDocumentManager();
  }

  // A document of the news folder in the cache, under its folder document
  // id and its code.
  std::shared_ptr<ZuDocument> cache(const std::string& folderDocumentId, const std::string& code,
                                    std::int32_t version, const std::string& name = "Cached") {
    auto document = std::make_shared<ZuDocument>(folderDocumentId, code, kNewsFolder, "", name, "News", version,
                                                 std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 2);
    store_->setDocumentFolderId(document, kNewsFolder);
    return document;
  }

  // How many requests of the operation the demo received.
  int received(const std::string& operation) const {
    return static_cast<int>(ZuSignInTest::received({operation}).size());
  }

  std::shared_ptr<ZuDocumentManager> store_;
};
