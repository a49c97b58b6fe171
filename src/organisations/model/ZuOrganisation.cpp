#include "organisations/model/ZuOrganisation.h"

#include <utility>
#include <vector>

#include "content/ZuFolderInfo.h"
#include "organisations/model/ZuOrganisationCategory.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuOrganisation("ZuOrganisation", &ZuOrganisation::initWithCoder);

// The texts and flags, by archive key.
template <typename Organisation>
auto texts(Organisation& o) {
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

}  // namespace

std::string ZuOrganisation::getCustomFolderIdWithFolderTypeCode(const std::string& folderTypeCode) const {
  for (const auto& pair : organisationCustomFolders) {
    if (pair.size() >= 2 && pair[0] == folderTypeCode && !pair[1].empty()) return pair[1];
  }
  return "";
}

void ZuOrganisation::encodeWithCoder(NSKeyedArchiver& coder) const {
  for (const auto& [key, text] : texts(*this)) coder.encodeObjectForKey(*text, key);
  for (const auto& [key, flag] : flags(*this)) coder.encodeBoolForKey(*flag, key);
  coder.encodeObjectForKey(organisationLogo, "organisationLogo");
  if (organisationCategory) coder.encodeObjectForKey(organisationCategory, "organisationCategory");
  ZuValue::Array customFolders;
  for (const auto& pair : organisationCustomFolders)
    customFolders.emplace_back(ZuValue::Array(pair.begin(), pair.end()));
  coder.encodeObjectForKey(customFolders, "organisationCustomFolders");
  coder.encodeObjectForKey(organisationAppFolders, "organisationAppFolders");
  coder.encodeObjectForKey(organisationAppAnonymousFolders, "organisationAppAnonymousFolders");
  coder.encodeObjectForKey(organisationCustomAppFolders, "organisationCustomAppFolders");
}

std::shared_ptr<ZuOrganisation> ZuOrganisation::initWithCoder(NSKeyedUnarchiver& coder) {
  auto organisation = std::make_shared<ZuOrganisation>();
  for (const auto& [key, text] : texts(*organisation)) {
    *text = coder.decodeObjectOfClassForKey<std::string>(key).value_or("");
  }
  for (const auto& [key, flag] : flags(*organisation)) *flag = coder.decodeBoolForKey(key);
  organisation->organisationLogo = coder.decodeObjectOfClassForKey<Bytes>("organisationLogo").value_or(Bytes{});
  organisation->organisationCategory = coder.decodeObjectOfClassForKey<ZuOrganisationCategory>("organisationCategory");
  for (const auto& pair :
       coder.decodeObjectOfClassForKey<ZuValue::Array>("organisationCustomFolders").value_or(ZuValue::Array{})) {
    const auto* items = pair.getIf<ZuValue::Array>();
    if (!items) continue;
    CustomFolder texts;
    for (const auto& item : *items) {
      if (const auto* text = item.getIf<std::string>()) texts.push_back(*text);
    }
    organisation->organisationCustomFolders.push_back(std::move(texts));
  }
  organisation->organisationAppFolders =
      coder.decodeArrayOfObjectsOfClassForKey<ZuFolderInfo>("organisationAppFolders");
  organisation->organisationAppAnonymousFolders =
      coder.decodeArrayOfObjectsOfClassForKey<ZuFolderInfo>("organisationAppAnonymousFolders");
  organisation->organisationCustomAppFolders =
      coder.decodeArrayOfObjectsOfClassForKey<ZuFolderInfo>("organisationCustomAppFolders");
  return organisation;
}
