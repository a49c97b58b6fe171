#include "platform/uikit/ZuUIScriptReader.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/ZuUIScript.h"

// What the script asks of the reading thread.
struct ZuUIScriptReader::Demand {
  std::mutex mutex;
  std::condition_variable changed;
  bool lineWanted = true;
  bool stopped = false;
  // From the script's ask until the line is posted; read without the lock,
  // which is held while posting.
  std::atomic<bool> busy{true};
};

namespace {

enum class ScriptLineRead { kLine, kTooLong, kEnd };

// Reads up to the next line break, which is dropped; a last line without
// one counts.
ScriptLineRead readScriptLine(std::istream& input, std::string& line) {
  line.clear();
  std::streambuf* buffer = input.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return line.empty() ? ScriptLineRead::kEnd : ScriptLineRead::kLine;
    if (c == '\n') return ScriptLineRead::kLine;
    if (line.size() == ZuUIScriptReader::kLineLimit) return ScriptLineRead::kTooLong;
    line.push_back(static_cast<char>(c));
  }
}

void handOver(ZuUIScript& script, ScriptLineRead read, std::string line) {
  switch (read) {
    case ScriptLineRead::kLine:
      return script.addLine(std::move(line));
    case ScriptLineRead::kTooLong:
      return script.endInput("the line is longer than " + std::to_string(ZuUIScriptReader::kLineLimit) + " bytes");
    case ScriptLineRead::kEnd:
      return script.endInput();
  }
}

}  // namespace

ZuUIScriptReader::ZuUIScriptReader(std::shared_ptr<std::istream> input, const std::shared_ptr<ZuUIScript>& script)
    : demand_(std::make_shared<Demand>()) {
  script->setOnNeedsLine([demand = demand_] {
    {
      std::lock_guard lock(demand->mutex);
      demand->lineWanted = true;
      demand->busy = true;
    }
    demand->changed.notify_one();
  });
  std::weak_ptr<NSRunLoop> loop = NSRunLoop::mainRunLoop();
  std::weak_ptr<ZuUIScript> target = script;
  // Detached: a read of standard input cannot be interrupted.
  std::thread([demand = demand_, input = std::move(input), loop, target] {
    for (;;) {
      {
        std::unique_lock lock(demand->mutex);
        demand->changed.wait(lock, [&] { return demand->lineWanted || demand->stopped; });
        if (demand->stopped) return;
        demand->lineWanted = false;
      }
      std::string line;
      const ScriptLineRead read = readScriptLine(*input, line);
      // Posted under the lock, so the reader's owner, who still holds the
      // loop, waits for it: the loop never goes on this thread.
      std::lock_guard lock(demand->mutex);
      if (demand->stopped) return;
      if (auto mainLoop = loop.lock()) {
        mainLoop->postTask([target, read, line = std::move(line)]() mutable {
          if (auto script = target.lock()) handOver(*script, read, std::move(line));
        });
      }
      // Still busy when the script asked for the next line meanwhile.
      demand->busy = demand->lineWanted && read == ScriptLineRead::kLine;
      if (read != ScriptLineRead::kLine) return;
    }
  }).detach();
}

bool ZuUIScriptReader::isIdle() const { return !demand_->busy; }

ZuUIScriptReader::~ZuUIScriptReader() {
  {
    std::lock_guard lock(demand_->mutex);
    demand_->stopped = true;
  }
  demand_->changed.notify_one();
}
