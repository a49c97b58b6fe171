#include "platform/uikit/ZuUIScriptReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>

#include "platform/uikit/ZuUIScript.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// An input without end: the same piece again and again, one piece each time
// its reader runs dry. Counts the pieces handed out.
class EndlessScriptInput : public std::istream {
 public:
  explicit EndlessScriptInput(std::string piece) : std::istream(nullptr), pieces_(std::move(piece)) { rdbuf(&pieces_); }
  int piecesHandedOut() const { return pieces_.handedOut; }

 private:
  struct Pieces : std::streambuf {
    explicit Pieces(std::string text) : piece(std::move(text)) {}
    int_type underflow() override {
      ++handedOut;
      setg(piece.data(), piece.data(), piece.data() + piece.size());
      return traits_type::to_int_type(piece[0]);
    }
    std::string piece;
    std::atomic<int> handedOut{0};
  };
  Pieces pieces_;
};

class ZuUIScriptReaderTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  std::ostringstream out_;
  std::shared_ptr<ZuUIScript> script_ = std::make_shared<ZuUIScript>(out_);
};

TEST_F(ZuUIScriptReaderTest, AStreamIsReadALineAtATimeAsTheScriptGoes) {
  auto input = std::make_shared<std::istringstream>("back\n\n# a note\nquit\nback\n");
  ZuUIScriptReader reader(input, script_);
  ASSERT_TRUE(env_.runUntil([&] { return script_->isFinished(); }));
  EXPECT_EQ(out_.str(), "> back\nerror: line 1: no back button shows\n> quit\n");
}

TEST_F(ZuUIScriptReaderTest, AnEndlessInputIsDoneAsItIsRead) {
  auto input = std::make_shared<EndlessScriptInput>("back\n");
  ZuUIScriptReader reader(input, script_);
  auto done = [&] {
    std::size_t errors = 0;
    for (auto at = out_.str().find("error: "); at != std::string::npos; at = out_.str().find("error: ", at + 1)) {
      ++errors;
    }
    return errors;
  };
  ASSERT_TRUE(env_.runUntil([&] { return done() >= 5; }));
  // The line after the last one done may be on its way; no more.
  EXPECT_LE(input->piecesHandedOut(), static_cast<int>(done()) + 1);
  EXPECT_FALSE(script_->isFinished());
}

TEST_F(ZuUIScriptReaderTest, ALineWithoutEndEndsTheInput) {
  auto input = std::make_shared<EndlessScriptInput>(std::string(4096, '\0'));
  ZuUIScriptReader reader(input, script_);
  std::optional<bool> succeeded;
  script_->setOnFinished([&](bool done) { succeeded = done; });
  ASSERT_TRUE(env_.runUntil([&] { return script_->isFinished(); }));
  EXPECT_EQ(out_.str(), "error: line 1: the line is longer than 65536 bytes\n");
  EXPECT_EQ(succeeded, false);
  EXPECT_LE(input->piecesHandedOut(), static_cast<int>(ZuUIScriptReader::kLineLimit / 4096) + 1);
}

// Idle means no post of the reader can come before the script asks again:
// each line, and the end of the input, is on the loop by then.
TEST_F(ZuUIScriptReaderTest, IdleOnlyOnceTheLineAskedForIsOnTheLoop) {
  auto input = std::make_shared<std::istringstream>("back\n");
  ZuUIScriptReader reader(input, script_);
  // The first line is asked for at once (and may be on the loop already).
  // The loop runs nothing meanwhile.
  while (!reader.isIdle()) std::this_thread::yield();
  env_.runUntilIdle();
  EXPECT_EQ(out_.str(), "> back\nerror: line 1: no back button shows\n");
  while (!reader.isIdle()) std::this_thread::yield();
  env_.runUntilIdle();
  EXPECT_TRUE(script_->isFinished()) << "the end of the input";
  EXPECT_TRUE(reader.isIdle());
}

}  // namespace
