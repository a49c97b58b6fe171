/*
 * Tests the listener registry through recording listeners that append what they hear to one shared
 * text. Comparing that text with a literal checks at once who was called, in what order and with
 * which arguments. The cases cover order and duplicates, a listener of both protocols, refused
 * registrations and changes made during an announcement.
 */
#include "documents/ZuDocumentUpdateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Writes what it hears into a shared text; `during` runs inside its
// loading-finished callback.
class DocumentUpdateManagerListener : public ZuDocumentUpdateHandler {
 public:
  // `heard` is kept as a reference, so several listeners write into one text and their order
  // shows; the text must exist for as long as they are called.
  DocumentUpdateManagerListener(std::string name, std::string& heard) : name_(std::move(name)), heard_(heard) {}
  void onDocumentLoadingFinished() override {
    heard_ += name_ + ":finished ";
    // Empty unless a test sets it. The text is written first, so this listener's entry stands
    // before anything the hook causes.
    if (during) during();
  }
  void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& organisationCode,
                                                                       const std::string& folderId,
                                                                       bool success) override {
    heard_ += name_ + ":" + organisationCode + "/" + folderId + (success ? "/yes " : "/no ");
  }
  std::function<void()> during;

 private:
  std::string name_;
  std::string& heard_;
};

// Adopts the document protocol and implements none of it.
class Silent : public ZuDocumentUpdateHandler {};

// Overrides one viewer event; other viewer events add nothing to the text.
class ViewerListener : public ZuDocumentViewerUpdateHandler {
 public:
  explicit ViewerListener(std::string& heard) : heard_(heard) {}
  void onDidSelectVideo() override { heard_ += "viewer:video "; }

 private:
  std::string& heard_;
};

// Has two handler bases and therefore two base subobjects at different addresses, which is why an
// entry is identified by the whole object.
class BothListener : public ZuDocumentUpdateHandler, public ZuDocumentViewerUpdateHandler {
 public:
  explicit BothListener(std::string& heard) : heard_(heard) {}
  void onDocumentLoadingFinished() override { heard_ += "both:finished "; }
  void onDidSelectVideo() override { heard_ += "both:video "; }

 private:
  std::string& heard_;
};

// GoogleTest builds a new fixture for each test, so each begins with no listeners and an empty
// text.
class ZuDocumentUpdateManagerTest : public testing::Test {
 protected:
  ZuDocumentUpdateManager registry_;
  std::string heard_;
};

TEST_F(ZuDocumentUpdateManagerTest, AnnouncesInRegistrationOrderOnceEachAndOnlyToTheirProtocol) {
  registry_.fireDocumentLoadingFinished();  // nobody registered: nothing
  auto first = std::make_shared<DocumentUpdateManagerListener>("a", heard_);
  auto second = std::make_shared<DocumentUpdateManagerListener>("b", heard_);
  registry_.registerUpdateHandlerViewer(first, false);
  registry_.registerUpdateHandlerViewer(second, false);
  registry_.registerUpdateHandlerViewer(first, false);
  // This listener and the next have no other owner; the registry's strong pointers keep them
  // alive.
  registry_.registerUpdateHandlerViewer(std::make_shared<Silent>(), false);
  registry_.registerUpdateHandlerViewer(std::make_shared<ViewerListener>(heard_), true);
  // Five registrations give four entries: a, b, the silent one and the viewer, with the second one
  // for a ignored.
  EXPECT_EQ(registry_.updateHandlerCount(), 4u);

  registry_.fireDocumentLoadingFinished();
  registry_.fireDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess("org", "{F}", false);
  registry_.fireDidSelectVideo();
  // No listener here overrides this event, so it adds nothing to the expected text.
  registry_.fireDidSelectPhoto();
  EXPECT_EQ(heard_, "a:finished b:finished a:org/{F}/no b:org/{F}/no viewer:video ");

  registry_.unregisterUpdateHandler(first);
  registry_.unregisterUpdateHandler(first);  // not registered: ignored
  heard_.clear();
  registry_.fireDocumentLoadingFinished();
  EXPECT_EQ(heard_, "b:finished ");
}

TEST_F(ZuDocumentUpdateManagerTest, AListenerOfBothProtocolsIsOneListener) {
  auto both = std::make_shared<BothListener>(heard_);
  registry_.registerUpdateHandlerViewer(both, false);
  registry_.registerUpdateHandlerViewer(both, true);
  // The second call passes the viewer check but finds the identity already held.
  EXPECT_EQ(registry_.updateHandlerCount(), 1u);
  registry_.fireDocumentLoadingFinished();
  registry_.fireDidSelectVideo();
  EXPECT_EQ(heard_, "both:finished both:video ");
  // Seen through either protocol it is the same object.
  registry_.unregisterUpdateHandler(std::static_pointer_cast<ZuDocumentViewerUpdateHandler>(both));
  EXPECT_EQ(registry_.updateHandlerCount(), 0u);
}

TEST_F(ZuDocumentUpdateManagerTest, AListenerWithoutTheChosenProtocolIsRefused) {
  struct Case {
    const char* name;
    // Each registration is wrapped in a function so that it runs inside the try below and not
    // while the table is built.
    std::function<void()> registerIt;
    const char* failure;
  };
  const Case cases[] = {
      {"viewer listener as document listener",
       [&] { registry_.registerUpdateHandlerViewer(std::make_shared<ViewerListener>(heard_), false); },
       "ZuDocumentUpdateHandlerRequired"},
      {"document listener as viewer listener",
       [&] { registry_.registerUpdateHandlerViewer(std::make_shared<Silent>(), true); },
       "ZuDocumentViewerUpdateHandlerRequired"},
      {"no listener", [&] { registry_.registerUpdateHandlerViewer(std::shared_ptr<Silent>(), false); },
       "ZuDocumentUpdateHandlerRequired"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    try {
      row.registerIt();
      // Reached only when nothing was raised.
      ADD_FAILURE() << "accepted";
    } catch (const ZuException& exception) {
      EXPECT_EQ(exception.name(), row.failure);
    }
  }
  EXPECT_EQ(registry_.updateHandlerCount(), 0u);
}

TEST_F(ZuDocumentUpdateManagerTest, ChangesDuringAnAnnouncementApplyFromTheNextOne) {
  auto first = std::make_shared<DocumentUpdateManagerListener>("a", heard_);
  auto second = std::make_shared<DocumentUpdateManagerListener>("b", heard_);
  auto late = std::make_shared<DocumentUpdateManagerListener>("late", heard_);
  std::weak_ptr<DocumentUpdateManagerListener> weakFirst = first;
  // Runs during the first round: a removes itself and adds late, turning the list from a, b into
  // b, late while the round still walks its copy of a, b.
  first->during = [&] {
    registry_.unregisterUpdateHandler(weakFirst.lock());
    registry_.registerUpdateHandlerViewer(late, false);
  };
  registry_.registerUpdateHandlerViewer(first, false);
  registry_.registerUpdateHandlerViewer(second, false);
  registry_.fireDocumentLoadingFinished();
  EXPECT_EQ(heard_, "a:finished b:finished ");
  heard_.clear();
  // The hook belongs to a, which is no longer registered, so it doesn't run again and the list
  // stays b, late.
  registry_.fireDocumentLoadingFinished();
  EXPECT_EQ(heard_, "b:finished late:finished ");
}

}  // namespace
