/*
 * Checks the fan-out with small handlers that write what they hear into one shared log, whose
 * order shows who was called and when. The update manager works with a real trace manager, so the
 * failures it records can be read back from the stored traces. The tests fire events directly or
 * by logging a trace, then compare the log, the stored traces or both. Events fired on the main
 * loop reach the log at once; a trace from another thread arrives only after the loop has run.
 */
#include "library/MapUpdateManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "library/MapConnectionManager.h"
#include "library/MapTrace.h"
#include "library/MapTraceManager.h"
#include "library/testing/MapStoredTraces.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Writes what it hears into a shared log, as "name:event".
class Recorder : public MapUpdateHandler {
 public:
  // Keeps a reference to the log, not a copy, so no event may reach a recorder once the log is
  // gone.
  Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

  void onLogon() override {
    log_.push_back(name_ + ":logon");
    // The entry is written before the raise, so a handler that fails still shows in the log.
    if (raiseOnLogon) throw ZuException("HandlerFailed", "logon went wrong");
  }
  void onLogoff() override {
    log_.push_back(name_ + ":logoff");
    // Runs in the middle of a fan-out, which lets a test change the registration there. Calling an
    // empty std::function would throw, hence the check.
    if (onLogoffDo) onLogoffDo();
  }
  void onTraceLogWithCodeSourceTextType(const std::string& code, const std::string&, const std::string& text,
                                        std::int32_t type) override {
    // The source is left out. An empty code leaves two spaces after "trace".
    log_.push_back(name_ + ":trace " + code + " " + text + " " + std::to_string(type));
    // Once false it stays false, so a single trace heard on another thread is enough to fail the
    // check.
    onMainThread = onMainThread && NSRunLoop::mainRunLoop()->isLoopThread();
  }

  bool raiseOnLogon = false;
  bool onMainThread = true;
  std::function<void()> onLogoffDo;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// Hears only log-offs.
class LogoffOnly : public MapUpdateHandler {
 public:
  void onLogoff() override { ++logoffs; }
  int logoffs = 0;
};

class MapUpdateManagerTest : public ::testing::Test {
 protected:
  // The trace manager has to exist before the update manager that refers to it, and is then told
  // of the update manager, which closes the circle through weak pointers.
  MapUpdateManagerTest() {
    connection_ = MapConnectionManager::initWithApplicationCodeServerConnectionApplicationCodeEncryptionKey(
        "Demo", "server.example", "Services", std::nullopt);
    traces_ = std::make_shared<MapTraceManager>(connection_, "Demo");
    updates_ = std::make_shared<MapUpdateManager>(traces_);
    traces_->setUpdateManager(updates_);
  }

  // The result may be ignored, since the registration keeps the handler alive; tests keep it to
  // set its switches after registering.
  std::shared_ptr<Recorder> recorder(const std::string& name) {
    auto handler = std::make_shared<Recorder>(name, log_);
    updates_->registerUpdateHandler(handler);
    return handler;
  }

  // "type source: text" of every stored trace.
  std::vector<std::string> storedTraces() const {
    std::vector<std::string> lines;
    for (const auto& t : MapStoredTraces::of(*traces_)) {
      // Unreadable traces are skipped, so counts taken from this list cover the readable ones
      // only.
      if (t) lines.push_back(std::to_string(t->type()) + " " + t->source() + ": " + t->text());
    }
    return lines;
  }

  // The environment, the test home and the fake HTTP client are members, so they are in place
  // before the constructor's body creates the connection.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuFakeHttpClient http_;
  std::shared_ptr<MapConnectionManager> connection_;
  std::shared_ptr<MapTraceManager> traces_;
  std::shared_ptr<MapUpdateManager> updates_;
  std::vector<std::string> log_;
};

TEST_F(MapUpdateManagerTest, EachHandlerOnceAndOnlyWhatItImplements) {
  updates_->fireLogon();  // nobody registered: nothing happens
  auto a = recorder("a");
  // The same handler again: the log below must still show each event once.
  updates_->registerUpdateHandler(a);
  auto logoffOnly = std::make_shared<LogoffOnly>();
  updates_->registerUpdateHandler(logoffOnly);

  updates_->fireLogon();
  updates_->fireLogoff();

  EXPECT_EQ(log_, (std::vector<std::string>{"a:logon", "a:logoff"}));
  EXPECT_EQ(logoffOnly->logoffs, 1);
  EXPECT_EQ(updates_->getUpdateHandlers().size(), 2u);
  try {
    updates_->registerUpdateHandler(nullptr);
    ADD_FAILURE() << "no handler is refused";
  } catch (const ZuException& e) {
    EXPECT_EQ(e.name(), "MapUpdateHandlerRequired");
  }
  // The refused null has left the list as it was.
  EXPECT_EQ(updates_->getUpdateHandlers().size(), 2u);
  updates_->unregisterUpdateHandler(std::make_shared<LogoffOnly>());  // unknown: ignored
  EXPECT_EQ(updates_->getUpdateHandlers().size(), 2u);
}

TEST_F(MapUpdateManagerTest, AHandlerThatRaisesStopsTheFanOutAndIsTracedOnce) {
  recorder("first");
  recorder("second")->raiseOnLogon = true;
  recorder("third");

  updates_->fireLogon();

  // The handler named third is missing because the fan-out ended at second.
  EXPECT_EQ(log_, (std::vector<std::string>{"first:logon", "second:logon"}));
  // Type 2, then the operation as source, then the exception's name and reason.
  EXPECT_EQ(storedTraces(), std::vector<std::string>{"2 MapUpdateManager.fireLogon: HandlerFailed: logon went wrong"});
  log_.clear();
  updates_->fireLogon();
  // A handler that raised stays registered, so the next fan-out takes the same course.
  EXPECT_EQ(log_, (std::vector<std::string>{"first:logon", "second:logon"}));
}

TEST_F(MapUpdateManagerTest, AHandlerLeavingDuringAFanOutDoesNotStopIt) {
  auto leaving = recorder("leaving");
  recorder("staying");
  // Capturing the pointer by reference keeps the handler from owning itself through its own
  // function; the local variable outlives both fan-outs.
  leaving->onLogoffDo = [&] { updates_->unregisterUpdateHandler(leaving); };

  updates_->fireLogoff();
  updates_->fireLogoff();

  // In the first fan-out staying is still called after leaving has gone; the second reaches
  // staying alone.
  EXPECT_EQ(log_, (std::vector<std::string>{"leaving:logoff", "staying:logoff", "staying:logoff"}));
}

TEST_F(MapUpdateManagerTest, TracesReachHandlersAsTypesZeroToThreeOnTheMainLoop) {
  auto handler = recorder("h");
  // Logged on the main loop's own thread, so the handler has heard all five before the loop runs.
  // The types 4 and -1 both arrive as 3.
  for (int type : {0, 2, 3, 4, -1}) traces_->logTraceWithCodeSourceTextType("{C}", "S", "t", type);
  EXPECT_EQ(log_, (std::vector<std::string>{"h:trace {C} t 0", "h:trace {C} t 2", "h:trace {C} t 3", "h:trace {C} t 3",
                                            "h:trace {C} t 3"}));

  log_.clear();
  std::thread writer([&] { traces_->logTraceWithSourceTextType("Worker", "", 1); });
  // After the join the trace has been written and its task posted, but the loop has not run, so
  // the log must still be empty.
  writer.join();
  EXPECT_TRUE(log_.empty()) << "posted to the main loop";
  env_.runUntilIdle();
  EXPECT_EQ(log_, std::vector<std::string>{"h:trace  No text 1"});
  EXPECT_TRUE(handler->onMainThread);

  // A handler's failure on a trace is dropped, not traced again.
  std::size_t stored = storedTraces().size();
  struct Raising : MapUpdateHandler {
    void onTraceLogWithCodeSourceTextType(const std::string&, const std::string&, const std::string&,
                                          std::int32_t) override {
      throw ZuException("Boom", "trace handler");
    }
  };
  updates_->registerUpdateHandler(std::make_shared<Raising>());
  traces_->logTraceWithSourceTextType("S", "one more", 0);
  // Only "one more" is added; a record of the "Boom" failure would make it two.
  EXPECT_EQ(storedTraces().size(), stored + 1);
}

}  // namespace
