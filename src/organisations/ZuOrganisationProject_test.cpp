/*
 * Checks which document the project screen picks, over a real folder store and one cached
 * document. SetUp places "PROJECT" in the root folder while the selected organisation points at
 * "News", so the two lookup routes give different answers. Each table row sets the bundle default,
 * opens a new screen through the navigation controller, reads the result and pops the screen
 * again.
 */
#include "organisations/ZuOrganisationProject.h"

#include <gtest/gtest.h>

#include "content/ZuFolderDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/testing/ZuViewerTest.h"
#include "platform/uikit/UINavigationItem.h"

namespace {

// An empty screen at the bottom of the stack, so that the project screen above it can be popped.
struct Below : UIViewController {};

class ZuOrganisationProjectTest : public ZuViewerTest {
 protected:
  static constexpr const char* kRootFolder = "{00000000-0000-0000-0000-000000000001}";

  void SetUp() override {
    ZuViewerTest::SetUp();
    // The folder store learns the demo's folders and their types.
    auto folders = ZuStatic::lokari()->getFolderDocumentManager();
    folders->queryFoldersWithLanguages({});
    // The folders arrive later than the query returns, so the loop runs until "Root" is known.
    // Without this wait the lookup in viewDidLoad could find no folder.
    ASSERT_TRUE(waitFor([&] { return folders->getFolderInfoForFolderWithTypeCode("Root") != nullptr; }));
    store_->setDocumentFolderId(
        std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000e1}", "PROJECT", kRootFolder, "", "Our project",
                                     "Project", 1, std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 2),
        kRootFolder);
    organisation_ = std::make_shared<ZuOrganisation>();
    // "News" is a folder without the document, so a row that shows it must have gone through the
    // root flag.
    organisation_->organisationProjectFolderTypeCode = "News";
    ZuVariables::setSelectedOrganisation(organisation_);
    navigation_ = show(std::make_shared<Below>());
  }

  std::shared_ptr<ZuOrganisationProject> open(std::optional<std::string> code, bool useRootFolder) {
    auto project = std::make_shared<ZuOrganisationProject>();
    // Code and flag are set before the push, because viewDidLoad reads them once.
    project->setDocumentCode(std::move(code));
    project->setUseRootFolder(useRootFolder);
    navigation_->pushViewControllerAnimated(project, false);
    env_.runUntilIdle();
    return project;
  }

  std::shared_ptr<ZuOrganisation> organisation_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuOrganisationProjectTest, TheProjectDocumentComesFromTheChosenFolderByCode) {
  const struct {
    const char* name;
    std::optional<std::string> code;
    const char* defaultCode;
    bool useRootFolder;
    const char* shown;
  } rows[] = {
      {"no code anywhere", std::nullopt, nullptr, true, ""},
      {"the bundle's default code", std::nullopt, "PROJECT", true, "Our project"},
      {"the project folder does not hold it", "PROJECT", nullptr, false, ""},
      {"the root folder, whatever the project type", "PROJECT", nullptr, true, "Our project"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.defaultCode) bundle_.setObjectForInfoDictionaryKey("DefaultProjectDocumentCode", row.defaultCode);
    else bundle_.setObjectForInfoDictionaryKey("DefaultProjectDocumentCode", ZuValue());
    auto project = open(row.code, row.useRootFolder);
    EXPECT_EQ(project->document() ? project->document()->documentName() : "", row.shown);
    // A viewer exists exactly when a document was found: an empty expected name means neither.
    EXPECT_EQ(project->documentViewer() != nullptr, *row.shown != '\0');
    if (project->document()) {
      EXPECT_EQ(project->navigationItem()->title(), row.shown);
      // Rows that find the document all use the root folder, so its id replaces whatever an
      // earlier row stored, such as the one for "News".
      EXPECT_EQ(organisation_->organisationProjectFolderId, kRootFolder);
    }
    EXPECT_TRUE(project->navigationShouldPopOnBackButton());
    // Back to the bottom screen, so that the next row starts from the same stack.
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

}  // namespace
