#pragma once
// ZuDocumentServicesTest: the fixture of tests of the document services
// (uploads, downloads, media): a document store of organisation "DEMO"
// whose library and services live at "docs.example:8080", over a scripted
// HTTP client.
//
//   class MyTest : public ZuDocumentServicesTest {};
//   TEST_F(MyTest, ...) { http_.setHandler(...); store_->...; env_.runUntilIdle(); }

#include <gtest/gtest.h>

#include <memory>

#include "documents/ZuDocumentManager.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

class ZuDocumentServicesTest : public ::testing::Test {
 protected:
  static constexpr const char* kServer = "docs.example:8080";

  void SetUp() override {
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", kServer);
    library_ = MapDemoLibrary::on(kServer);
    store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuFakeHttpClient http_;
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuDocumentManager> store_;
};
