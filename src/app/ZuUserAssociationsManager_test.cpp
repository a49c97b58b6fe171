/*
 * Runs the manager against a demo server started for each test, with a demo library pointed at the
 * server's address. A test makes a call, runs the task environment until the completion has stored
 * its result, and compares that result or the request the server recorded. Associations are
 * compared as short texts, so one string checks tokens, types and order together. The last test
 * needs no request and covers the archive round trip.
 */
#include "app/ZuUserAssociationsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ZuUserAssociation.h"
#include "devserver/ZuDemoOrganisation.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Associations = ZuUserAssociationsManager::Associations;

std::shared_ptr<ZuUserAssociation> association(const std::string& token, std::int32_t type) {
  return std::make_shared<ZuUserAssociation>(token, type);
}

// "token:type" per association, joined by blanks.
std::string describe(const Associations& associations) {
  // The blank goes in only before the second and later entries, so an empty list gives an empty
  // text. Entries must not be null.
  std::string text;
  for (const auto& a : associations) {
    text += (text.empty() ? "" : " ") + a->userAssociationToken().value_or("(none)") + ":" +
            std::to_string(a->userAssociationType());
  }
  return text;
}

class ZuUserAssociationsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A start result of 0 counts as failure and stops the set-up before the address is used.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    manager_ = std::make_shared<ZuUserAssociationsManager>(library_);
  }

  // The request of `operation` that the server received last.
  // What the server received for the user's associations, as describe() writes it.
  std::string sentAssociations() const {
    auto request = demo_.lastReceived("ModifyUserAssociations");
    // A separate text for a missing request or list keeps it apart from a list that was sent
    // empty, which describes as "".
    if (!request || !request->hasElement("UserAssociations")) return "no list";
    Associations sent;
    auto list = request->list("UserAssociations");
    for (std::size_t i = 0; i < list->count(); ++i) {
      auto item = list->itemAt(i);
      // Rebuilds associations from the raw attributes so that describe() serves both directions;
      // the type must be numeric text, or std::stoi throws.
      sent.push_back(association(std::string(item->attribute("UserAssociationToken")->value()),
                                 std::stoi(std::string(item->attribute("UserAssociationType")->value()))));
    }
    return describe(sent);
  }

  // Members are destroyed in reverse order: the manager and the library go before the demo server,
  // and the environment goes last.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuUserAssociationsManager> manager_;
};

TEST_F(ZuUserAssociationsManagerTest, ATokenNamesItsUserOrNone) {
  struct Row {
    std::optional<std::string> token;
    std::int32_t type;
    // The user code, a blank, then the failure's name or "-". An empty code therefore leaves a
    // leading blank, as in the last two rows.
    const char* heard;
  } rows[] = {
      {"fb-1001", ZuUserAssociation::kFacebook, "demo -"},
      {"demo@example.org", ZuUserAssociation::kEmailAddress, "demo -"},
      {"fb-1001", ZuUserAssociation::kLinkedIn, "(none) -"},  // the type must match too
      {"nobody", ZuUserAssociation::kEmailAddress, "(none) -"},
      {"", ZuUserAssociation::kEmailAddress, " MissingUserAssociationToken"},
      {std::nullopt, ZuUserAssociation::kEmailAddress, " MissingUserAssociationToken"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.token.value_or("(absent)"));
    // Fresh for each row, so an earlier answer cannot end the wait below.
    std::optional<std::string> heard;
    manager_->checkUserAssociationTokenWithTokenTypeOnCheckedUserAssociationToken(
        row.token, row.type, [&](const std::optional<std::string>& userCode, const auto& failure) {
          heard = userCode.value_or("(none)") + " " + (failure ? failure->name() : "-");
        });
    ASSERT_TRUE(env_.runUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(*heard, row.heard);
  }
  // Six rows less the two with an empty or absent token leave four requests.
  EXPECT_EQ(demo_.receivedCount("CheckUserAssociationToken"), 4u) << "a missing token is never sent";
}

TEST_F(ZuUserAssociationsManagerTest, AUsersAssociationsComeInReplyOrder) {
  std::optional<std::string> heard;
  manager_->obtainUserAssociationsWithUserCodeOnObtainedUserAssociations(
      "demo", [&](const std::optional<Associations>& associations, const auto& failure) {
        // An absent list means failure here, so the failure is read only in that case.
        heard = associations ? describe(*associations) : "failed " + failure->name();
      });
  ASSERT_TRUE(env_.runUntil([&] { return heard.has_value(); }));
  EXPECT_EQ(*heard, "demo@example.org:0 fb-1001:1");
}

// In the first row the walk from the end takes c for type 0, then fb-b for type 1, and drops a
// because type 0 is taken. The empty row must still produce a request with a list in it.
TEST_F(ZuUserAssociationsManagerTest, ModifyingSendsTheLastOfEachTypeInReverseOrder) {
  const struct {
    Associations given;
    const char* sent;
  } rows[] = {
      {{association("a@example.org", 0), association("fb-b", 1), association("c@example.org", 0)},
       "c@example.org:0 fb-b:1"},
      {{}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sent);
    bool done = false;
    manager_->modifyUserAssociationsWithUserAssociationsOnModifiedUserAssociations(row.given,
                                                                                  [&](const auto&) { done = true; });
    ASSERT_TRUE(env_.runUntil([&] { return done; }));
    EXPECT_EQ(sentAssociations(), row.sent);
  }
}

// Decoding by class name relies on the registration made next to the class's code.
TEST_F(ZuUserAssociationsManagerTest, AnAssociationSurvivesTheArchive) {
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(
                  NSKeyedArchiver::archivedDataWithRootObject(association("fb-7", ZuUserAssociation::kFacebook)))
                  .objectOfClass<ZuUserAssociation>();
  // Must stop the test on null, because the lines below dereference the pointer.
  ASSERT_TRUE(back);
  EXPECT_EQ(describe({back}), "fb-7:1");
  EXPECT_TRUE(back->isValidUserAssociationToken());
  EXPECT_FALSE(ZuUserAssociation(std::string(), 0).isValidUserAssociationToken());
}

}  // namespace
