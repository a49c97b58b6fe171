/*
 * Runs a table of texts through translate and checks both the result and the codes asked for,
 * using a lookup that knows three record values and no configuration values.
 */
#include "documents/ZuTextCommands.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ZuTextCommandsTest, CommandsAreFilledOrDroppedPieceByPiece) {
  // Insert commands take the record's values, none giving the empty text;
  // a configuration command is dropped with the rest of its piece.
  const std::map<std::string, std::string> record{{"Name", "Smith"}, {"N", "7"}, {"Date", "1 May"}};
  std::string asked;
  const ZuTextCommands::ValueOf valueOf = [&](ZuTextCommands::Kind kind,
                                              const std::string& code) -> std::optional<std::string> {
    // Records each request in order, so a row also proves how often the lookup is called and that
    // a format never reaches it.
    asked += code + " ";
    if (kind == ZuTextCommands::Kind::Config) return std::nullopt;
    auto found = record.find(code);
    return found == record.end() ? std::string() : found->second;
  };
  struct Row {
    const char* text;
    const char* result;
    const char* codes;
  };
  // The rows cover, in order, a known code, an unknown one, a dropped piece, a plain "$" beside a
  // command, a format, a missing semicolon and a text without commands, where the lookup is not
  // called.
  const Row rows[] = {
      {"Report $InsertProperty:Name; of today", "Report Smith of today", "Name "},
      {"Report $InsertProperty:Surname; of today", "Report  of today", "Surname "},
      {"Hello $ConfigProperty:Greeting; world", "Hello ", "Greeting "},
      {"Price $5 for $InsertProperty:N;", "Price 5 for 7", "N "},
      {"$InsertProperty:Date:dd-MM;", "1 May", "Date "},
      {"Dear $InsertProperty:Name", "Dear Smith", "Name "},
      {"Cost $5, no command", "Cost $5, no command", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    asked.clear();
    EXPECT_EQ(ZuTextCommands::translate(row.text, valueOf), row.result);
    EXPECT_EQ(asked, row.codes);
  }
}

}  // namespace
