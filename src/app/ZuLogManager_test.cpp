/*
 * Runs the log manager against a test home folder and a clock moved by hand, and checks its limit,
 * filters, handlers and treatment of foreign files. The fixture's helper stores an entry and then
 * steps the clock a second, so storage order and name order agree. Lists are mostly compared as
 * strings of codes, which check content and order at once.
 */
#include "app/ZuLogManager.h"

#include <gtest/gtest.h>

#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestFailure.h"
#include "testing/ZuTestHome.h"

namespace {

// Collects the codes it is told of, so a second call for the same entry would show as a repeated
// code.
class LogManagerRecorder : public ZuLogUpdateHandler {
 public:
  void onLogUpdate(const std::shared_ptr<ZuLog>& log) override { seen += log->code() + " "; }
  std::string seen;
};

std::string codes(const std::vector<std::shared_ptr<ZuLog>>& logs) {
  std::string out;
  for (const auto& log : logs) out += log->code() + " ";
  return out;
}

class ZuLogManagerTest : public testing::Test {
 protected:
  // One entry per second, so every entry has a name of its own.
  void add(const std::string& code, std::int32_t type, const std::string& source = "S") {
    manager_.addTraceLogWithCodeSourceTextType(code, source, "text", type);
    env_.advanceClock(std::chrono::seconds(1));
  }

  // Built in this order and destroyed in reverse, so the clock and the home folder exist for the
  // manager's whole life.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuLogManager manager_;
};

TEST_F(ZuLogManagerTest, KeepsTheNewest150) {
  for (int i = 0; i < 151; ++i) add("C" + std::to_string(i), 0);
  auto names = manager_.logStore().contentsOfFolder();
  ASSERT_TRUE(names);
  EXPECT_EQ(names->size(), 150u);
  // Above 150, so the default limit of 100 doesn't hide what the folder holds.
  manager_.setShowCount(200);
  auto logs = manager_.getLogs();
  ASSERT_EQ(logs.size(), 150u);
  EXPECT_EQ(logs.front()->code(), "C150");
  EXPECT_EQ(logs.back()->code(), "C1") << "the oldest has gone";
}

TEST_F(ZuLogManagerTest, FiltersByFileTypeCodeAndSource) {
  add("a", 0);
  add("b", 3, "Crash");
  add("c", 2);
  add("d", 1);
  add("ERR-net", 2, "Network");
  add("e", 7);
  EXPECT_EQ(codes(manager_.getLogs()), "e ERR-net d c b a ");
  struct Case {
    std::int32_t type;
    const char* code;
    const char* source;
    const char* expected;
  } cases[] = {
      {1, "", "", "b "},           // crash entries are type 3, files end in ".crash"
      {2, "", "", "ERR-net c "},
      {3, "", "", "a "},
      {4, "", "", "d "},
      {9, "", "", "e "},           // a type without a word
      {0, "err", "", "ERR-net "},  // case-insensitive containment
      {0, "", "NET", "ERR-net "},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.type);
    // Each row sets all three filters, so nothing carries over from the row before.
    manager_.setType(row.type);
    manager_.setCode(row.code);
    manager_.setSource(row.source);
    EXPECT_EQ(codes(manager_.getLogs()), row.expected);
  }
  manager_.setType(0);
  manager_.setCode("");
  manager_.setSource("");
  manager_.setShowCount(2);
  EXPECT_EQ(codes(manager_.getLogs()), "e ERR-net ");
}

TEST_F(ZuLogManagerTest, HandlersHearNewEntriesWhileUpdatesAreOn) {
  auto recorder = std::make_shared<LogManagerRecorder>();
  manager_.registerUpdateHandler(recorder);
  // Registering twice must still give one call per entry.
  manager_.registerUpdateHandler(recorder);
  add("a", 0);
  manager_.setUpdates(false);
  add("b", 0);
  EXPECT_EQ(recorder->seen, "a ");
  EXPECT_EQ(codes(manager_.getLogs()), "b a ") << "stored while paused";
  manager_.setUpdates(true);
  manager_.unregisterUpdateHandler(recorder);
  add("c", 0);
  EXPECT_EQ(recorder->seen, "a ");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { manager_.registerUpdateHandler(nullptr); }), "ZuLogUpdateHandlerRequired");
}

TEST_F(ZuLogManagerTest, UnreadableFilesAreSkipped) {
  add("a", 0);
  // The 2099 name sorts last, so the query meets this file first and must go on to the real entry.
  manager_.logStore().archiveObjectToFile(ZuValue("not a log"), "2099-01-01 00:00:00 +0000.info");
  EXPECT_EQ(codes(manager_.getLogs()), "a ");
}

}  // namespace
