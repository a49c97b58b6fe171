/*
 * Checks which folders a ZuDemoState knows after reading the folder files of a home directory, and
 * which of them it gives a device as top folders. The test writes small XML files first, since the
 * state is built from that path, then fills the state's users and devices by hand to steer
 * topFoldersFor.
 */
#include "devserver/internal/ZuDemoState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTestHome.h"

namespace {

// A folders file of top folders, each with one child "<id>-child".
void writeFolders(const std::filesystem::path& file, const std::vector<std::string>& ids) {
  std::ofstream out(file);
  out << "<Class Name=\"Folders\"><ClassList Name=\"Folders\">";
  for (const auto& id : ids) {
    out << "<Class Name=\"Folders\"><Attribute Name=\"FolderId\">" << id
        << "</Attribute><ClassList Name=\"Folders\"><Class Name=\"Folders\"><Attribute Name=\"FolderId\">" << id
        << "-child</Attribute></Class></ClassList></Class>";
  }
  out << "</ClassList></Class>";
}

}  // namespace

TEST(ZuDemoStateTest, AnEditionsFolderTreesAreKnownButNoTopFolders) {
  ZuTestHome home;
  writeFolders(home.path() / "folders.xml", {"{A}", "{B}"});
  writeFolders(home.path() / "folders-alpha.xml", {"{C}"});
  ZuDemoState state(home.path());
  EXPECT_EQ(state.topFolders, (std::vector<std::string>{"{A}", "{B}"}));
  // Three top folders over both files, each with one child, make 3 * 2 = 6; {C} counts here
  // although topFolders leaves it out.
  EXPECT_EQ(state.folders.size(), 6u);
  EXPECT_EQ(state.folders.at("{C}").children, std::vector<std::string>{"{C}-child"});

  // A device sees its user's edition tree in place of the top folders.
  auto user = std::make_shared<ZuClass>("Users");
  user->attribute("RootFolderId")->setValue("{C}");
  state.users["trainer"] = user;
  state.devices["D1"].userCode = "trainer";
  ZuClass message("Request");
  message.attribute("DeviceCode")->setValue("D1");
  EXPECT_EQ(state.topFoldersFor(message), std::vector<std::string>{"{C}"});
  // The state holds this same shared user, so the change reaches it without storing the user
  // again.
  user->attribute("RootFolderId")->setValue("{B}");
  EXPECT_EQ(state.topFoldersFor(message), (std::vector<std::string>{"{A}", "{B}"})) << "a main root: all tops";
  message.attribute("DeviceCode")->setValue("D2");
  EXPECT_EQ(state.topFoldersFor(message), (std::vector<std::string>{"{A}", "{B}"})) << "an unknown device";

  // A second home is needed because the first already holds folders.xml.
  ZuTestHome bare;
  writeFolders(bare.path() / "folders-alpha.xml", {"{C}"});
  EXPECT_TRUE(ZuDemoState(bare.path()).topFolders.empty()) << "without the main file no folder is a top folder";
}
