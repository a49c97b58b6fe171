/*
 * Archives an organisation, restores it and looks up its custom folders. Two tables pair each
 * plain text and flag with its archive key, and encoding and decoding both walk them, so the two
 * directions cannot drift apart. The logo, the category and the folder lists need their own
 * handling and are written out by hand on each side. Throughout, a list that is absent is kept
 * distinct from a list that is empty.
 */
#include "organisations/model/ZuOrganisation.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ZuFolderInfo.h"
#include "organisations/model/ZuOrganisationCategory.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Registers initWithCoder during static initialisation under the name className() returns; the two
// names have to stay equal for an archived organisation to be read back.
const NSKeyedUnarchiver::Registration kZuOrganisation("ZuOrganisation", &ZuOrganisation::initWithCoder);

// The texts and flags, by archive key.
template <typename Organisation>
auto texts(Organisation& o) {
  // decltype follows the constness of the organisation: encoding gets pointers to const, decoding
  // gets writable ones. The pointers lead into the object itself, so the table must not outlive
  // it. A new text field needs a row here, or it is neither saved nor restored. Changing a key
  // makes older archives read as having no value for it.
  return std::vector<std::pair<const char*, decltype(&o.organisationCode)>>{
      {"organisationCode", &o.organisationCode},
      {"organisationName", &o.organisationName},
      {"organisationProjectFolderId", &o.organisationProjectFolderId},
      {"organisationProjectFolderTypeCode", &o.organisationProjectFolderTypeCode},
      {"organisationRootFolderId", &o.organisationRootFolderId},
      {"organisationOrganisationFolderId", &o.organisationOrganisationFolderId},
      {"organisationNewsFolderId", &o.organisationNewsFolderId},
      {"organisationAdsFolderId", &o.organisationAdsFolderId},
      {"organisationSharedFolderId", &o.organisationSharedFolderId},
      {"organisationBlogsFolderId", &o.organisationBlogsFolderId},
      {"organisationYouTubeFolderId", &o.organisationYouTubeFolderId},
      {"organisationBackgroundsFolderId", &o.organisationBackgroundsFolderId},
      {"organisationAdvertisementsFolderId", &o.organisationAdvertisementsFolderId},
      {"organisationCustomRootFolderId", &o.organisationCustomRootFolderId},
  };
}

// Works as texts does, for the bool fields; a flag whose key is missing decodes as false.
template <typename Organisation>
auto flags(Organisation& o) {
  return std::vector<std::pair<const char*, decltype(&o.organisationFilesLoaded)>>{
      {"organisationFilesLoaded", &o.organisationFilesLoaded},
      {"organisationHasOrganisation", &o.organisationHasOrganisation},
      {"organisationHasNews", &o.organisationHasNews},
      {"organisationHasAds", &o.organisationHasAds},
      {"organisationHasShared", &o.organisationHasShared},
      {"organisationHasBlogs", &o.organisationHasBlogs},
      {"organisationHasYouTube", &o.organisationHasYouTube},
      {"organisationHasBackgrounds", &o.organisationHasBackgrounds},
      {"organisationHasAdvertisements", &o.organisationHasAdvertisements},
      {"organisationHasCustomRootFolderId", &o.organisationHasCustomRootFolderId},
  };
}

// The pairs of an archived list of custom folders, their texts only.
std::optional<ZuOrganisation::CustomFolders> customFoldersOf(const std::optional<ZuValue::Array>& archived) {
  if (!archived) return std::nullopt;
  ZuOrganisation::CustomFolders pairs;
  for (const auto& pair : *archived) {
    const auto* items = pair.getIf<ZuValue::Array>();
    // An entry that is not a list is dropped, and the rest are still read.
    if (!items) continue;
    ZuOrganisation::CustomFolder texts;
    for (const auto& item : *items) {
      // Items that are not text are left out, so a pair can come back with fewer than two texts;
      // the lookup below passes over such a pair.
      if (const auto* text = item.getIf<std::string>()) texts.push_back(*text);
    }
    pairs.push_back(std::move(texts));
  }
  return pairs;
}

// No value when the key holds no list.
std::optional<ZuOrganisation::FolderInfos> folderInfos(NSKeyedUnarchiver& coder, std::string_view key) {
  // Checks for the list itself first, so that a missing one gives no value while an archived empty
  // one gives an empty vector.
  if (!coder.decodeObjectOfClassForKey<ZuValue::Array>(key)) return std::nullopt;
  return coder.decodeArrayOfObjectsOfClassForKey<ZuFolderInfo>(key);
}

}  // namespace

std::string ZuOrganisation::getCustomFolderIdWithFolderTypeCode(const std::string& folderTypeCode) const {
  // value_or makes a copy that lives until the loop ends, and an absent list is walked as an empty
  // one.
  for (const auto& pair : organisationCustomFolders.value_or(CustomFolders{})) {
    // The size is tested before the items are read. A matching pair with an empty id does not end
    // the search: {"Forms", ""} followed by {"Forms", "{F7}"} gives "{F7}".
    if (pair.size() >= 2 && pair[0] == folderTypeCode && !pair[1].empty()) return pair[1];
  }
  return "";
}

void ZuOrganisation::encodeWithCoder(NSKeyedArchiver& coder) const {
  for (const auto& [key, text] : texts(*this)) coder.encodeObjectForKey(*text, key);
  for (const auto& [key, flag] : flags(*this)) coder.encodeBoolForKey(*flag, key);
  coder.encodeObjectForKey(organisationLogo, "organisationLogo");
  // Without a category no key is written, and decoding then leaves the pointer null.
  if (organisationCategory) coder.encodeObjectForKey(organisationCategory, "organisationCategory");
  std::optional<ZuValue::Array> customFolders;
  if (organisationCustomFolders) {
    // Set even when there are no pairs, so that an empty list is archived as an empty list and not
    // as no value.
    customFolders.emplace();
    for (const auto& pair : *organisationCustomFolders)
      customFolders->emplace_back(ZuValue::Array(pair.begin(), pair.end()));
  }
  coder.encodeObjectForKey(customFolders, "organisationCustomFolders");
  coder.encodeObjectForKey(organisationAppFolders, "organisationAppFolders");
  coder.encodeObjectForKey(organisationAppAnonymousFolders, "organisationAppAnonymousFolders");
  coder.encodeObjectForKey(organisationCustomAppFolders, "organisationCustomAppFolders");
}

std::shared_ptr<ZuOrganisation> ZuOrganisation::initWithCoder(NSKeyedUnarchiver& coder) {
  auto organisation = std::make_shared<ZuOrganisation>();
  // Assigns the decoded optional as it is, so a missing key replaces the field's initial "" with
  // no value.
  for (const auto& [key, text] : texts(*organisation)) *text = coder.decodeObjectOfClassForKey<std::string>(key);
  for (const auto& [key, flag] : flags(*organisation)) *flag = coder.decodeBoolForKey(key);
  // The logo is not optional, so a missing one becomes empty bytes.
  organisation->organisationLogo = coder.decodeObjectOfClassForKey<Bytes>("organisationLogo").value_or(Bytes{});
  organisation->organisationCategory = coder.decodeObjectOfClassForKey<ZuOrganisationCategory>("organisationCategory");
  organisation->organisationCustomFolders =
      customFoldersOf(coder.decodeObjectOfClassForKey<ZuValue::Array>("organisationCustomFolders"));
  organisation->organisationAppFolders = folderInfos(coder, "organisationAppFolders");
  organisation->organisationAppAnonymousFolders = folderInfos(coder, "organisationAppAnonymousFolders");
  organisation->organisationCustomAppFolders = folderInfos(coder, "organisationCustomAppFolders");
  return organisation;
}
