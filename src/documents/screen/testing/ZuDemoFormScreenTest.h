#pragma once
// A document screen showing a form above a list, as tapping the form in a
// folder does, with the demo organisation behind a document store: what the
// screen's tests against the demo share.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "conversations/ZuThreadManager.h"
#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuViewController.h"

class ZuDemoFormScreenTest : public ::testing::Test {
 protected:
  ZuDemoFormScreenTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    UIAssetCatalog::setMainCatalog(catalog_);
  }

  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    beforeStore();
    store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
    navigation_ = std::make_shared<UINavigationController>(std::make_shared<ZuViewController>());
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // What a test needs in place, over the library, before the store is built.
  virtual void beforeStore() {}

  // Shows the form above the list in `host` (a plain screen when none).
  std::shared_ptr<ZuDocumentDefaultViewer> showForm(
      std::shared_ptr<ZuDocument> form,
      std::shared_ptr<ZuDocumentViewerStyle> style = ZuDocumentViewerStyle::defaultStyle(),
      std::shared_ptr<UIViewController> host = nullptr) {
    host_ = host ? std::move(host) : std::make_shared<ZuViewController>();
    navigation_->pushViewControllerAnimated(host_, false);
    env_.runUntilIdle();
    auto screen = std::make_shared<ZuDocumentDefaultViewer>(CGRect{0, 64, 320, 416}, std::move(form), true, true,
                                                            false, true, ZuDocumentDefaultViewer::InsertProperties{},
                                                            0, host_, store_, std::move(style));
    host_->view()->addSubview(screen);
    return screen;
  }

  // The editor of the code; null when the screen has none.
  std::shared_ptr<ZuDocumentInputUnit> editor(const ZuDocumentDefaultViewer& screen, const std::string& code) {
    for (const auto& units : screen.topicSubviews()) {
      for (const auto& unit : units) {
        auto found = std::dynamic_pointer_cast<ZuDocumentInputUnit>(unit);
        if (found && found->inputPropertyCode() == code) return found;
      }
    }
    return nullptr;
  }
  // The text the editor of the code shows.
  std::string shownText(const ZuDocumentDefaultViewer& screen, const std::string& code) {
    auto found = editor(screen, code);
    auto field = found ? std::dynamic_pointer_cast<UITextField>(found->control()) : nullptr;
    return field ? field->text() : "no field for " + code;
  }

  // Types into the editor of the code and leaves the field.
  void type(const ZuDocumentDefaultViewer& screen, const std::string& code, const std::string& text) {
    auto found = editor(screen, code);
    ASSERT_TRUE(found) << "no editor for " << code;
    ASSERT_TRUE(ZuUIDriver::tap(found->control()));
    ASSERT_TRUE(ZuUIDriver::typeText(found->control(), text + "\n"));
    env_.runUntilIdle();
  }

  // A composition root with a thread manager over the demo, as the app's.
  std::shared_ptr<ZuThreadManager> installThreadManager() {
    auto threads = std::make_shared<ZuThreadManager>(library_, "DEMO");
    auto root = std::make_shared<ZuTestLokari>(library_);
    root->setThreadManager(threads);
    ZuStatic::setLokari(root);
    return threads;
  }

  // Every change that `change` makes to the document store's files may fail
  // or be the app's last: for each in turn, as a full disk and as the end,
  // the store starts again from disk, and the answer that `stored` reads is
  // whole (`whole`) or absent, and what the form holds reaches the server
  // once. `show` opens the form of that folder document afresh; `prepare`,
  // when given, runs on it before the faults, as what the change acts on.
  void expectEachStoredChangeKeepsTheAnswerWholeOrNotAtAll(
      const std::string& folderDocumentId, const std::function<std::shared_ptr<ZuDocumentDefaultViewer>()>& show,
      const std::function<void(ZuDocumentDefaultViewer&)>& change, const std::function<std::optional<Bytes>()>& stored,
      const std::function<bool(const Bytes&)>& whole,
      const std::function<void(ZuDocumentDefaultViewer&)>& prepare = nullptr) {
    const auto documentStoreOnly = [](const std::string& path) {
      const std::string caches = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory) + "/";
      return path.starts_with(caches) && !path.substr(caches.size()).starts_with("Map") &&
             !path.substr(caches.size()).starts_with("DocumentVideos");
    };
    std::int64_t changes = 0;
    for (std::int64_t k = 0; k == 0 || k <= changes; ++k) {
      for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
        if (k == 0 && fault == ZuFileFaults::Fault::kStop) continue;
        SCOPED_TRACE(std::string(fault == ZuFileFaults::Fault::kStop ? "ended" : "full") + " at change " +
                     std::to_string(k) + " of " + std::to_string(changes));
        const std::size_t postsBefore = demo_.receivedCount("Post");
        auto screen = show();
        if (prepare) prepare(*screen);
        auto faults = std::make_shared<ZuFileFaults>(k, fault, documentStoreOnly);
        ZuEnvironment::current()->fileFaults.set(faults);
        change(*screen);
        if (k == 0) changes = faults->changeCount();
        ZuEnvironment::current()->fileFaults.set(nullptr);

        // The app starts again from disk and sends what the form holds.
        store_ = std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO");
        const auto kept = stored();
        if (kept) {
          EXPECT_TRUE(whole(*kept)) << "whole";
        }
        navigation_->popToRootViewControllerAnimated(false);
        env_.runUntilIdle();
        if (kept) {
          auto again = show();
          again->sender().sendInputAnswers();
          env_.runUntil([&] { return demo_.receivedCount("Post") > postsBefore && !store_->outboxSending(); });
          EXPECT_EQ(demo_.receivedCount("Post"), postsBefore + 1) << "once";
          navigation_->popToRootViewControllerAnimated(false);
          env_.runUntilIdle();
        }
        while (ZuUIDriver::presentedAlert()) {
          ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
          env_.fastForwardBy(std::chrono::seconds(1));
        }
        ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
            folderDocumentId, std::nullopt, store_)
            ->removeAllAnswers();
      }
    }
    EXPECT_GE(changes, 1) << "the change stores the answer";
  }

  // "code=value" of the values a request carried, as the server received them.
  static std::string sentValues(ZuClass& message) {
    std::string out;
    if (!message.hasElement("DocumentPropertyValues")) return out;
    for (const auto& entry : message.list("DocumentPropertyValues")->items()) {
      out += (out.empty() ? "" : " ") + attributeText(*entry, "DocumentPropertyCode") + "=" +
             attributeText(*entry, "DocumentPropertyValue");
    }
    return out;
  }

  static std::string attributeText(ZuClass& record, const char* name) {
    if (!record.hasElement(name)) return "";
    return std::string(record.attribute(name)->optionalValue().value_or(""));
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuDocumentManager> store_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UINavigationController> navigation_;
  std::shared_ptr<UIViewController> host_;
};
