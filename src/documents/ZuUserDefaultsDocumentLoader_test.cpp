// The user-defaults document against the demo organisation: the user's
// record is found or created, read, completed with the inputs' defaults and
// kept as the store's user-defaults document.

#include "documents/ZuUserDefaultsDocumentLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "devserver/ZuDemoOrganisation.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Value = ZuFolderDocumentObjectPropertyValue;

// A folder document of folders.xml, so that the demo takes records of it.
const char* const kFolderDocumentId = "{00000000-0000-0000-0001-000000000004}";

// A document of the type and code given, with the inputs Theme (default
// "Light") and Language (default "nl").
std::shared_ptr<ZuDocument> settingsDocument(std::string typeCode, std::string code) {
  // Only the code and the default are set, the two things the loader's completion of a record
  // works with.
  auto input = [](std::string propertyCode, std::string defaultValue) {
    return std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
        .documentPropertyCode = std::move(propertyCode), .documentPropertyDefaultValue = std::move(defaultValue)});
  };
  auto element = std::make_shared<ZuDocumentElement>(
      ZuDocumentElement::kInputProperty, 1,
      ZuDocumentElement::Properties{input("Theme", "Light"), input("Language", "nl")}, std::nullopt,
      ZuDocumentElement::Expressions{});
  auto page = std::make_shared<ZuDocumentTopic>("Settings", "Page", 0, "", ZuDocumentTopic::Elements{element},
                                                ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  // The 3 passed here is the document version that the second test expects to see in the Set
  // request.
  return std::make_shared<ZuDocument>(kFolderDocumentId, std::move(code), "{F1}", "DEMO", "Settings",
                                      std::move(typeCode), 3, std::chrono::system_clock::time_point{},
                                      ZuDocument::Topics{page}, 1);
}

// Keeps the order of the values, so a comparison also checks that the record's values stand before
// the appended defaults.
std::string show(const ZuDocument::PropertyValues& values) {
  std::string out;
  for (const auto& v : values)
    out += (out.empty() ? "" : " ") + v->documentPropertyCode() + "=" + v->documentPropertyValue().value_or("");
  return out;
}

// The same notation as show, but taken from a request the server received, so that stored and sent
// values can be compared with the same text.
std::string showWire(ZuClass& message) {
  std::string out;
  for (const auto& v : message.list("DocumentPropertyValues")->items()) {
    out += (out.empty() ? "" : " ") + std::string(v->attribute("DocumentPropertyCode")->value()) + "=" +
           std::string(v->attribute("DocumentPropertyValue")->value());
  }
  return out;
}

class ZuUserDefaultsDocumentLoaderTest : public ::testing::Test {
 protected:
  // Logs on to the demo server and waits for the anonymous state before any record is requested.
  // The loader gets no folder manager and no document manager: checking and reading need only the
  // records, and a refresh that tried to list the folder would stop without a result.
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    library_->logonAnonymous();
    env_.runUntil([&] { return library_->state() == MapLibraryManager::kAnonymous; });
    records_ = std::make_shared<ZuFolderDocumentObjectManager>(library_, "DEMO");
    loader_ = std::make_shared<ZuUserDefaultsDocumentLoader>(std::weak_ptr<ZuFolderDocumentManager>(),
                                                             std::weak_ptr<ZuDocumentManager>(), records_);
  }

  // Filters by interface, so the logon and other traffic do not appear in the expected sequences.
  std::vector<std::string> operations() const {
    std::vector<std::string> seen;
    for (const auto& request : demo_.received()) {
      if (request.interfaceName == "Moltrix.Document.Generic.FolderDocumentObjectControl") {
        seen.push_back(request.operation);
      }
    }
    return seen;
  }

  // The declaration order matters at the end of a test: the loader is destroyed first, then the
  // record manager and the library, and only afterwards the server and the environment.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuFolderDocumentObjectManager> records_;
  std::shared_ptr<ZuUserDefaultsDocumentLoader> loader_;
};

TEST_F(ZuUserDefaultsDocumentLoaderTest, AUserWithoutARecordGetsOneWithTheDefaultsAndTheDocumentIsKept) {
  // Has the right type but another code and stands first in the list, so the loader has to pass
  // over it rather than take the first entry.
  auto other = settingsDocument("UserPropertySheet", "Profile");
  auto defaults = settingsDocument("UserPropertySheet", "UserDefaults");
  loader_->checkUserDefaultsWithFolderDocuments({other, defaults});
  // The document is stored only after its values have been read, so all requests of this run have
  // been made when the wait ends.
  env_.runUntil([] { return ZuDocumentManager::getUserDefaultsDocument() != nullptr; });

  auto stored = ZuDocumentManager::getUserDefaultsDocument();
  EXPECT_EQ(stored->documentCode(), "UserDefaults") << "only the code UserDefaults counts";
  // Tests for a prefix: rfind with position 0 can match only at the start. The rest of the id is
  // left open.
  EXPECT_EQ(stored->folderDocumentObjectId().rfind("{00000000-0000-0000-0006-", 0), 0u);
  EXPECT_EQ(show(stored->getFolderDocumentObjectPropertyValues()), "Theme=Light Language=nl");
  // The loader makes three calls here, obtain, create and read, and the read accounts for both
  // GetInfo and Get. The record comes back with two values for two inputs, nothing is appended,
  // and so no Set follows.
  EXPECT_EQ(operations(), (std::vector<std::string>{"ObtainUserDocumentObjects", "Create", "GetInfo", "Get"}))
      << "a record that covers every input is not sent back";
  EXPECT_EQ(showWire(*demo_.lastReceived("Create")), "Theme=Light Language=nl");
  EXPECT_EQ(demo_.lastReceived("ObtainUserDocumentObjects")->list("UserDocumentObjects")->items().size(), 1u);

  // The next check finds the record the server now names for the user.
  ZuDocumentManager::setUserDefaultsDocument(nullptr);
  // The stored document was cleared just above; otherwise the wait below would end at once on the
  // document of the first run.
  loader_->checkUserDefaultsWithFolderDocuments({defaults});
  env_.runUntil([] { return ZuDocumentManager::getUserDefaultsDocument() != nullptr; });
  // Four operations from the first run and two from this one. The values are not fetched with a
  // second Get.
  EXPECT_EQ(operations().size(), 6u) << "obtain, then the version check; no second record";
}

TEST_F(ZuUserDefaultsDocumentLoaderTest, AStoredDocumentIsReadAtOnceAndMissingInputsAreCompletedAndSent) {
  std::optional<std::string> id;
  // The record is made with Theme alone, so that Language is missing when the loader reads it.
  records_->createFolderDocumentObjectWithFolderDocumentIdDocumentPropertyValuesOnCreatedFolderDocumentObject(
      kFolderDocumentId, {std::make_shared<Value>("Theme", "Dark")},
      [&](const auto& created, const auto&) { id = created.value_or(""); });
  env_.runUntil([&] { return id.has_value(); });
  auto document = settingsDocument("UserPropertySheet", "UserDefaults");
  // The id on the stored document is what sends refreshUserDefaults directly to the record.
  document->setFolderDocumentObjectId(*id);
  ZuDocumentManager::setUserDefaultsDocument(document);

  // The languages serve only the folder listing, which this path skips, so an empty list will do.
  loader_->refreshUserDefaults({});
  // Waits for the request and not for a stored document, since one is already stored before the
  // refresh.
  env_.runUntil([&] { return demo_.lastReceived("Set") != nullptr; });
  // Create comes from the test's own setup; the loader adds the other three.
  EXPECT_EQ(operations(), (std::vector<std::string>{"Create", "GetInfo", "Get", "Set"})) << "no folder query";
  auto sent = demo_.lastReceived("Set");
  // Dark comes from the record and wins over the input's default Light, while Language was missing
  // and takes its default nl.
  EXPECT_EQ(showWire(*sent), "Theme=Dark Language=nl") << "the record's values first";
  EXPECT_EQ(sent->attribute("DocumentVersionNumber")->value(), "3");
  EXPECT_EQ(sent->attribute("FolderDocumentObjectId")->value(), *id);
  // Can be checked without another wait, because the loader stores the completed document before
  // it sends Set.
  EXPECT_EQ(show(ZuDocumentManager::getUserDefaultsDocument()->getFolderDocumentObjectPropertyValues()),
            "Theme=Dark Language=nl");
}

}  // namespace
