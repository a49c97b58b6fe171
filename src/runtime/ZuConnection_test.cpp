/*
 * Checks what a new connection holds, how fail-over draws map to hosts, which trace texts are sent
 * and how the packing text is reused. The fixture sets the random draw by hand, so each pick can
 * be worked out from the number of candidates and the step between them. Host tests build on state
 * in order: a pick makes a host current, marking it removes it from later draws, and setting the
 * host names again brings it back. The packing test likewise depends on the order of its calls, as
 * each finds the text the one before left.
 */
#include "runtime/ZuConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ZuInterface.h"
#include "runtime/ZuMessage.h"
#include "runtime/ZuMessagingTraceHandler.h"
#include "runtime/ZuPackedText.h"
#include "testing/ZuFixedRandom.h"
#include "testing/ZuTestFailure.h"

namespace {

// Records information texts as "code/source: text" so that a whole sequence can be compared in
// order, and fails the running test if an exception text arrives.
class TraceLog : public ZuMessagingTraceHandler {
 public:
  std::vector<std::string> lines;
  void onLogInformationWithCodeSourceText(const std::string& code, const std::string& source,
                                          const std::string& text) override {
    lines.push_back(code + "/" + source + ": " + text);
  }
  void onLogExceptionWithCodeSourceText(const std::string&, const std::string&, const std::string&) override {
    ADD_FAILURE() << "the connection sends information only";
  }
};

class ZuConnectionTest : public ::testing::Test {
 protected:
  ZuFixedRandom random_;
  // Held by a shared_ptr because creating an interface object calls shared_from_this().
  std::shared_ptr<ZuConnection> connection_ = std::make_shared<ZuConnection>("gw1", "Services");
};

TEST_F(ZuConnectionTest, Creation) {
  EXPECT_EQ(connection_->serverAddress(), "gw1");
  EXPECT_EQ(connection_->currentServerAddress(), "gw1");
  EXPECT_EQ(connection_->applicationCode(), "Services");
  EXPECT_FALSE(connection_->encryptor());
  EXPECT_FALSE(connection_->availableServerAddresses());
  // An empty key and an absent one must both leave the encryptor unset. These connections can be
  // plain temporaries because nothing here asks them for a shared pointer.
  EXPECT_FALSE(ZuConnection("gw1", std::nullopt, "").encryptor()) << "an empty key makes no encryptor";
  EXPECT_FALSE(ZuConnection("gw1", std::nullopt, std::nullopt).encryptor());
  EXPECT_TRUE(ZuConnection("gw1", std::nullopt, "key").encryptor());

  auto interface = connection_->createInterfaceComponentPath("Moltrix.Document.Generic.DocumentControl",
                                                              "\\Moltrix\\DocumentControlMgr");
  EXPECT_EQ(interface->connection(), connection_);
  EXPECT_EQ(interface->interfaceName(), "Moltrix.Document.Generic.DocumentControl");
  EXPECT_EQ(interface->componentPath(), "\\Moltrix\\DocumentControlMgr");
  auto message = interface->createMessage("LoadDocuments");
  EXPECT_EQ(message->name(), "LoadDocuments");
  EXPECT_TRUE(message->isMessage());
  EXPECT_TRUE(message->returnOutputOnly());
  EXPECT_EQ(message->interface(), interface);
}

TEST_F(ZuConnectionTest, FailOverDrawBoundariesWithOneHostUnavailable) {
  connection_->setHostNames({"A", "B", "C"});
  random_.setValue(50);  // three candidates, step 33: 50 picks B
  ASSERT_EQ(connection_->failOverAddress(), "B");
  // Marks B, because the pick just above made B the current address. Without that pick, gw1 would
  // be marked and all three hosts would stay candidates.
  connection_->setUnavailableHostName();
  ASSERT_EQ(connection_->unavailableServerAddresses(), std::vector<std::string>{"B"});

  struct Case {
    std::uint32_t draw;
    std::string host;
  };
  // Candidates A and C, step 50; draws are taken modulo 100.
  for (const Case& c : {Case{0, "A"}, Case{50, "A"}, Case{51, "C"}, Case{99, "C"}, Case{150, "A"}, Case{151, "C"}}) {
    SCOPED_TRACE(c.draw);
    random_.setValue(c.draw);
    EXPECT_EQ(connection_->failOverAddress(), c.host);
    EXPECT_EQ(connection_->currentServerAddress(), c.host);
  }
}

TEST_F(ZuConnectionTest, DrawsAboveTheLastStepPickNoHost) {
  struct Case {
    std::vector<std::string> hosts;
    std::uint32_t draw;
    std::string host;
  };
  // Whole-number division leaves draws over. Six hosts have step 16, so the last band ends at 96
  // and 97 picks none; seven have step 14 and end at 98. A single host has step 100 and takes any
  // draw.
  const std::vector<std::string> six = {"1", "2", "3", "4", "5", "6"};
  const std::vector<std::string> seven = {"1", "2", "3", "4", "5", "6", "7"};
  for (const Case& c : {Case{six, 96, "6"}, Case{six, 97, ""}, Case{seven, 98, "7"}, Case{seven, 99, ""},
                        Case{{"only"}, 99, "only"}}) {
    SCOPED_TRACE(testing::Message() << c.hosts.size() << " hosts, draw " << c.draw);
    connection_->setHostNames(c.hosts);
    random_.setValue(c.draw);
    EXPECT_EQ(connection_->failOverAddress(), c.host);
    // This draws a second time, but the fixed value gives the same result as the call above.
    EXPECT_EQ(connection_->hasFailOverAddress(), !c.host.empty());
  }
  // The last case picked this host. Draws that pick none leave the current address unchanged.
  EXPECT_EQ(connection_->currentServerAddress(), "only");
}

TEST_F(ZuConnectionTest, NoCandidateDrawsNothing) {
  // No host names have been set yet, so there is no list to draw from, a different path from the
  // list below whose only host is marked.
  EXPECT_EQ(connection_->failOverAddress(), "");
  connection_->setHostNames({"gw1"});
  connection_->setUnavailableHostName();  // marks the server address itself, gw1
  EXPECT_EQ(connection_->failOverAddress(), "");
  // Both calls returned before drawing, since neither had a candidate.
  EXPECT_EQ(random_.drawCount(), 0);
  connection_->setHostNames({"gw1"});
  EXPECT_TRUE(connection_->unavailableServerAddresses().empty());
  // One candidate has step 100, so the host is found whatever value the fixture draws.
  EXPECT_EQ(connection_->failOverAddress(), "gw1");
}

TEST_F(ZuConnectionTest, TraceTexts) {
  auto log = std::make_shared<TraceLog>();
  connection_->setHostNames({"A"});  // no handler yet: no trace
  connection_->registerTraceHandler(log);
  connection_->setHostNames({"A", "B"});
  // Sends two texts, the pick from failOverAddress first and then the answer. With two hosts the
  // step is 50, so the expected A needs a draw of 0 to 50.
  connection_->hasFailOverAddress();
  connection_->setUnavailableHostName();
  // Marking the same host again is not filtered: it is traced again and takes a second place in
  // the list.
  connection_->setUnavailableHostName();
  EXPECT_EQ(log->lines, (std::vector<std::string>{
                            "ZuConnection/setHostNames: Setting hostnames. Host count: 2. Also resetting unavailable "
                            "host names.",
                            "ZuConnection/failOverAddress: Found failover hostname: A",
                            "ZuConnection/hasFailOverAddress: Failover hostname is available",
                            "ZuConnection/setUnavailableHostName: Added A to the unavailable hosts",
                            "ZuConnection/setUnavailableHostName: Added A to the unavailable hosts",
                        }));
  EXPECT_EQ(connection_->unavailableServerAddresses().size(), 2u) << "a host may be listed twice";

  // The null check comes before the assignment, so the failed call leaves the log registered for
  // the steps below.
  EXPECT_EQ(ZuTestFailure::nameAndReasonOf([&] { connection_->registerTraceHandler(nullptr); }),
            "ZuMessagingTraceHandlerRequired: The target handler must implement the ZuMessagingTraceHandler protocol.");
  log->lines.clear();
  // Seven hosts leave draw 99 without a host, which gives the UNAVAILABLE text.
  random_.setValue(99);
  connection_->setHostNames({"A", "B", "C", "D", "E", "F", "G"});
  connection_->hasFailOverAddress();
  // Only the last line is compared, because setting the host names traced a line first.
  EXPECT_EQ(log->lines.back(), "ZuConnection/hasFailOverAddress: Failover hostname is UNAVAILABLE")
      << "the handler registered before stays";

  connection_->unregisterTraceHandler();
  log->lines.clear();
  // The host is still marked; only the trace text is gone.
  connection_->setUnavailableHostName();
  EXPECT_TRUE(log->lines.empty());
}

// Each send packs into the text the one before packed into, emptied, with
// its room in place; a send while it is in use gets a text of its own, and a
// text grown past the kept size is let go.
TEST_F(ZuConnectionTest, SendsPackIntoTheTextKeptFromTheLastSend) {
  // Asks for room at the end of the text, fills it, then moves the end past the new bytes so that
  // size() counts them.
  auto write = [](ZuPackedText& text, std::size_t size) {
    char* to = text.room(text.end(), size);
    std::fill_n(to, size, 'x');
    text.setEnd(to + size);
  };
  // Remembers the address of the connection's own text, to tell it from a text made for a single
  // call.
  ZuPackedText* kept = nullptr;
  connection_->packIntoKeptText([&](ZuPackedText& text) {
    kept = &text;
    write(text, 100);
  });
  connection_->packIntoKeptText([&](ZuPackedText& text) {
    EXPECT_EQ(&text, kept);
    EXPECT_EQ(text.size(), 0u) << "emptied";
    EXPECT_NE(text.end(), nullptr) << "its room kept";
    connection_->packIntoKeptText([&](ZuPackedText& inner) { EXPECT_NE(&inner, kept) << "in use"; });
    // One byte over the limit, 8388609, is the smallest size that is let go; a text of exactly
    // 8388608 bytes would be kept. The check runs after this function returns, so the text stays
    // usable until then.
    write(text, ZuConnection::kKeptPackedTextSize + 1);
  });
  connection_->packIntoKeptText([&](ZuPackedText& text) {
    // Looks for missing room rather than a different address, since a new text may be allocated
    // where the old one was.
    EXPECT_EQ(text.end(), nullptr) << "a new text, without room";
  });
}

}  // namespace
