// The organisation model: its custom-folder lookup, and what its archive
// keeps of texts and lists that hold no value.
#include "organisations/model/ZuOrganisation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/ZuFolderInfo.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// An organisation archived before its folder ids, project texts and lists
// were kept: only its code, name and news flag.
class ZuOlderOrganisation : public NSCoding {
 public:
  // Writes three keys and no others, so that decoding meets every other key as missing.
  void encodeWithCoder(NSKeyedArchiver& coder) const override {
    coder.encodeObjectForKey("DEMO", "organisationCode");
    coder.encodeObjectForKey("Demo", "organisationName");
    coder.encodeBoolForKey(true, "organisationHasNews");
  }
  std::string className() const override { return "ZuOrganisation"; }
};

// The quotes keep an empty text, shown as "", apart from no value, shown as none.
std::string text(const std::optional<std::string>& value) { return value ? "\"" + *value + "\"" : "none"; }

template <class List>
std::string count(const std::optional<List>& list) {
  // Makes the same distinction for lists: 0 for an empty one, none for one without a value.
  return list ? std::to_string(list->size()) : "none";
}

// The texts, then the lists' sizes, then the flags that are YES; "none" for
// no value.
std::string dump(const ZuOrganisation& o) {
  std::string line = text(o.organisationCode) + " " + text(o.organisationName) + " project " +
                     text(o.organisationProjectFolderId) + " " + text(o.organisationProjectFolderTypeCode) + " ids";
  // The order here fixes the positions in the expected lines: the news id is third and the ads id
  // fourth, so an ads id of "{A}" shows up after three empty texts.
  for (const auto* id : {&o.organisationRootFolderId, &o.organisationOrganisationFolderId, &o.organisationNewsFolderId,
                         &o.organisationAdsFolderId, &o.organisationSharedFolderId, &o.organisationBlogsFolderId,
                         &o.organisationYouTubeFolderId, &o.organisationBackgroundsFolderId,
                         &o.organisationAdvertisementsFolderId, &o.organisationCustomRootFolderId}) {
    line += " " + text(*id);
  }
  line += " lists " + count(o.organisationCustomFolders) + " " + count(o.organisationAppFolders) + " " +
          count(o.organisationAppAnonymousFolders) + " " + count(o.organisationCustomAppFolders) + " yes";
  // The first entry spells out std::pair because the element type is deduced from it; the bare
  // braces that follow could not supply one.
  for (const auto& [name, flag] : {std::pair{"files", o.organisationFilesLoaded},
                                   {"organisation", o.organisationHasOrganisation},
                                   {"news", o.organisationHasNews},
                                   {"ads", o.organisationHasAds},
                                   {"shared", o.organisationHasShared},
                                   {"blogs", o.organisationHasBlogs},
                                   {"youtube", o.organisationHasYouTube},
                                   {"backgrounds", o.organisationHasBackgrounds},
                                   {"advertisements", o.organisationHasAdvertisements},
                                   {"customroot", o.organisationHasCustomRootFolderId}}) {
    if (flag) line += std::string(" ") + name;
  }
  return line;
}

// Takes any NSCoding object, so the older form can go in and still come out as a ZuOrganisation.
std::shared_ptr<ZuOrganisation> roundTrip(const std::shared_ptr<NSCoding>& object) {
  return NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(object))
      .objectOfClass<ZuOrganisation>();
}

TEST(ZuOrganisationTest, TheFirstCustomFolderWithAnIdWins) {
  ZuOrganisation organisation;
  // Covers an empty id before a filled one, a second filled id under the same code, and an entry
  // given no id at all. For "A" the first entry is passed over and "{1}" is returned, not "{2}".
  organisation.organisationCustomFolders =
      ZuOrganisation::CustomFolders{{"A", ""}, {"A", "{1}"}, {"A", "{2}"}, {"B"}, {"C", "{3}"}};
  // "a" finds nothing although "A" exists, so codes are compared with letter case; "B" is present
  // without an id and reads like the unknown "D".
  const std::pair<const char*, const char*> cases[] = {{"A", "{1}"}, {"B", ""}, {"C", "{3}"}, {"a", ""}, {"D", ""}};
  for (const auto& [code, id] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(organisation.getCustomFolderIdWithFolderTypeCode(code), id);
  }
  // An empty list and a missing one both have to answer "", so callers need not tell them apart.
  organisation.organisationCustomFolders->clear();
  EXPECT_EQ(organisation.getCustomFolderIdWithFolderTypeCode("A"), "");
  organisation.organisationCustomFolders = std::nullopt;
  EXPECT_EQ(organisation.getCustomFolderIdWithFolderTypeCode("A"), "");
}

TEST(ZuOrganisationTest, TheArchiveKeepsNoValueApartFromTheEmptyText) {
  // Clears two texts and two lists and leaves the rest at their defaults, so a single archive
  // holds both no value and empty values, and a mix-up would show at its position.
  auto cleared = std::make_shared<ZuOrganisation>();
  cleared->organisationCode = "DEMO";
  cleared->organisationNewsFolderId = std::nullopt;
  cleared->organisationProjectFolderTypeCode = std::nullopt;
  cleared->organisationCustomFolders = std::nullopt;
  cleared->organisationAppFolders = std::nullopt;
  auto filled = std::make_shared<ZuOrganisation>();
  filled->organisationHasAds = true;
  filled->organisationAdsFolderId = "{A}";
  filled->organisationCustomFolders = ZuOrganisation::CustomFolders{{"Forms", "{F}"}};
  filled->organisationAppFolders = ZuOrganisation::FolderInfos{std::make_shared<ZuFolderInfo>()};

  // Two texts, two project texts, ten ids and four list sizes, with no flag after "yes". A new
  // object and its round trip share this line, so archiving must not turn empty into no value.
  const char* const allEmpty = R"("" "" project "" "" ids "" "" "" "" "" "" "" "" "" "" lists 0 0 0 0 yes)";
  const struct {
    const char* what;
    std::shared_ptr<ZuOrganisation> organisation;
    std::string expected;
  } cases[] = {
      {"a new object starts every text and list empty", std::make_shared<ZuOrganisation>(), allEmpty},
      {"empty texts and lists read back empty", roundTrip(std::make_shared<ZuOrganisation>()), allEmpty},
      {"keys missing from an older archive read as no value and NO", roundTrip(std::make_shared<ZuOlderOrganisation>()),
       R"("DEMO" "Demo" project none none ids none none none none none none none none none none)"
       " lists none none none none yes news"},
      {"texts and lists set to no value read back as no value", roundTrip(cleared),
       R"("DEMO" "" project "" none ids "" "" none "" "" "" "" "" "" "" lists none none 0 0 yes)"},
      {"values read back as they were", roundTrip(filled),
       R"("" "" project "" "" ids "" "" "" "{A}" "" "" "" "" "" "" lists 1 1 0 0 yes ads)"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    // Stops the test here when nothing of the right class was unarchived, since the next line
    // dereferences the pointer.
    ASSERT_NE(row.organisation, nullptr);
    EXPECT_EQ(dump(*row.organisation), row.expected);
  }
}

}  // namespace
