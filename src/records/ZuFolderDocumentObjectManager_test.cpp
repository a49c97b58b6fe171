#include "records/ZuFolderDocumentObjectManager.h"

#include <gtest/gtest.h>

#include <string>

#include "devserver/ZuDemoOrganisation.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuFolderDocumentObjectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
  }

  // "rule records available readOnly" or "failed Name".
  std::string query(ZuFolderDocumentObjectManager& manager, const std::optional<std::string>& rule,
                    std::int64_t maxRowCount, std::int64_t skipRowCount) {
    std::optional<std::string> heard;
    manager.queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
        rule, std::nullopt, maxRowCount, skipRowCount,
        [&](const std::string& code, const auto& records, std::int64_t available, bool readOnly, const auto& error) {
          if (error) {
            heard = "failed " + error->name();
            return;
          }
          heard = code + " " + std::to_string(records.size()) + " " + std::to_string(available) +
                  (readOnly ? " read-only" : "");
          if (!records.empty()) *heard += " " + records.front()->getDocumentPropertyValueWithPropertyCode("Title");
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  std::shared_ptr<ZuClass> lastQuery() const {
    std::shared_ptr<ZuClass> found;
    for (const auto& request : demo_.received()) {
      if (request.operation == "QueryByRule") found = request.message;
    }
    return found;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
};

TEST_F(ZuFolderDocumentObjectManagerTest, ARulePagesItsRecordsAndNumbersAreSentOnlyAboveZero) {
  ZuFolderDocumentObjectManager manager(library_, "DEMO");
  EXPECT_EQ(query(manager, "QueryIncidents", 2, 0), "QueryIncidents 2 3 Broken window");
  auto sent = lastQuery();
  ASSERT_TRUE(sent);
  EXPECT_FALSE(sent->hasElement("SkipRowCount"));
  EXPECT_EQ(sent->attribute("OrganisationCode")->value(), "DEMO");
  EXPECT_EQ(query(manager, "QueryIncidents", 2, 2), "QueryIncidents 1 3 Blocked exit");
  EXPECT_EQ(query(manager, "QueryArchivedIncidents", 0, 0).substr(0, 24), "QueryArchivedIncidents 1");
  EXPECT_FALSE(lastQuery()->hasElement("MaxRowCount"));
}

TEST_F(ZuFolderDocumentObjectManagerTest, AMissingRuleIsRefusedAtOnceAndAnUnknownOneByTheServer) {
  ZuFolderDocumentObjectManager manager(library_, std::nullopt);
  for (const std::optional<std::string>& rule : {std::optional<std::string>(), std::optional<std::string>("")}) {
    std::optional<std::string> heard;
    manager.queryByRulePropertiesMaxRowCountSkipRowCountOnQueriedByRule(
        rule, std::nullopt, 25, 0, [&](const auto&, const auto&, auto, bool, const auto& error) {
          heard = error ? error->name() : "ok";
        });
    EXPECT_EQ(heard, "RuleCodeMandatory") << "answered at once";
  }
  EXPECT_FALSE(lastQuery());
  EXPECT_EQ(query(manager, "Nothing", 25, 0), "failed UnknownRule");
  EXPECT_FALSE(lastQuery()->hasElement("OrganisationCode"));
}

}  // namespace
