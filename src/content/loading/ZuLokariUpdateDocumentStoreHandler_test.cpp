// The loading-event registry connected to a real document store: a refresh
// runs the store's synchronisation against the demo organisation and its
// reports drive the progress estimate.
#include "content/loading/ZuLokariUpdateManager.h"

#include <gtest/gtest.h>

#include "app/ZuInternetConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocumentManager.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/ZuDeviceNetwork.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Runs the loading-event registry on a real document store and listens to what it reports. SetUp
// signs a library in anonymously, builds the store on it and the registry on both, and registers
// the listener before a test calls refresh. One test follows a refresh to its end; the other takes
// the network away and then checks that the registry can be released.
class Progress : public ZuLokariUpdateHandler {
 public:
  void onLoadingFailed() override { heard += "failed "; }
  void onFinishedLoading() override { heard += "finished "; }
  void onProgressUpdate(float progress) override { steps.push_back(progress); }
  // Events are appended in order, so comparing the whole string also rules out repeated or
  // additional ones.
  std::string heard;
  std::vector<float> steps;
};

class ZuLokariUpdateDocumentStoreHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    library_->logonAnonymous();
    ASSERT_TRUE(env_.runUntil([&] { return library_->state() != MapLibraryManager::kLoggedOff; }));
    store_ = std::make_shared<ZuDocumentManager>(library_, "DEMO");
    // The registry takes the finished store and library, so it comes last, and the listener joins
    // before a refresh can report anything.
    registry_ = ZuLokariUpdateManager::initWithDocumentManagerMapLibraryManager(connection_, store_, library_);
    registry_->registerUpdateHandler(progress_);
  }

  int typeQueries() const {
    return static_cast<int>(demo_.receivedCount("QueryDocumentTypes"));
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuInternetConnection> connection_ = std::make_shared<ZuInternetConnection>();
  std::shared_ptr<ZuDocumentManager> store_;
  std::shared_ptr<ZuLokariUpdateManager> registry_;
  std::shared_ptr<Progress> progress_ = std::make_shared<Progress>();
};

TEST_F(ZuLokariUpdateDocumentStoreHandlerTest, ARefreshSynchronisesTheStoreAndReportsItsProgress) {
  registry_->refresh();
  ASSERT_TRUE(env_.runUntil([&] { return progress_->heard == "finished "; }));
  // Fatal, because the lines below index into the steps.
  ASSERT_GE(progress_->steps.size(), 3U);
  // 0.02 and 0.04 have no exact binary form, hence the tolerance; the closing 1.0 has one and is
  // compared exactly.
  EXPECT_NEAR(progress_->steps[0], 0.02F, 1e-6) << "types";
  EXPECT_NEAR(progress_->steps[1], 0.04F, 1e-6) << "query";
  EXPECT_EQ(progress_->steps.back(), 1.0F);
  EXPECT_TRUE(registry_->documentsLoaded());
  EXPECT_EQ(typeQueries(), 1);
}

TEST_F(ZuLokariUpdateDocumentStoreHandlerTest, WithoutAConnectionTheStoreIsNotAskedAndNothingKeepsTheRegistry) {
  ZuDeviceNetwork::current()->setStatus(ZuDeviceNetwork::kNotReachable);
  // Lets the change of network status be delivered before the refresh.
  env_.runUntilIdle();
  registry_->refresh();
  env_.runUntilIdle();
  EXPECT_EQ(progress_->heard, "failed ");
  EXPECT_EQ(typeQueries(), 0);

  std::weak_ptr<ZuLokariUpdateManager> gone = registry_;
  // Drops the fixture's reference while the store, the connection and the listener are still
  // alive, so a strong reference held by one of them would keep the registry from expiring.
  registry_.reset();
  EXPECT_TRUE(gone.expired()) << "the store holds its listener, not the registry";
}

}  // namespace
