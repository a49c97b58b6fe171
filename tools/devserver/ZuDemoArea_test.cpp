/*
 * Checks which files of a folder loadItems joins into one list and in what order, with each item
 * reduced to a one-letter code so that a whole result reads as a short string.
 */
#include "devserver/internal/ZuDemoArea.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/ZuClass.h"
#include "testing/ZuTestHome.h"

namespace {

// Makes one Rules item for each character: "AB" gives two items, A before B.
void write(const std::filesystem::path& file, const std::string& codes) {
  std::ofstream out(file);
  out << "<Class Name=\"Data\"><ClassList Name=\"Rules\">";
  for (char code : codes) out << "<Class Name=\"Rules\"><Attribute Name=\"RuleCode\">" << code << "</Attribute></Class>";
  out << "</ClassList></Class>";
}

std::string codesOf(const ZuDemoArea::Items& items) {
  std::string codes;
  for (const auto& item : items) codes += ZuDemoArea::text(*item, "RuleCode");
  return codes;
}

}  // namespace

TEST(ZuDemoAreaTest, AnEditionsFilesFollowTheMainFileInNameOrder) {
  ZuTestHome home;
  write(home.path() / "records.xml", "AB");
  // Written before the alpha file, so that the order of writing cannot pass for the order of
  // names.
  write(home.path() / "records-zeta.xml", "Z");
  write(home.path() / "records-alpha.xml", "C");
  write(home.path() / "records-.txt", "X");
  write(home.path() / "recordsalpha.xml", "Y");
  write(home.path() / "chats-alpha.xml", "W");
  EXPECT_EQ(codesOf(ZuDemoArea::loadItems(home.path(), "records", "Rules")), "ABCZ");
  EXPECT_EQ(codesOf(ZuDemoArea::loadItems(home.path(), "threads", "Rules")), "") << "no file at all is no item";
}
