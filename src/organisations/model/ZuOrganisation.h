#pragma once
// ZuOrganisation: an organisation the device knows: its code, name and
// category as the server read them, and what loading its content found out:
// which folders play which role (root, organisation, news, ads, shared,
// blogs, YouTube, backgrounds, advertisements, the custom root folder), the
// folders of app forms, the folders side-menu rows and tab items open by
// type, and whether its content has been loaded. Every field is settable and
// archived under its name. A new organisation's texts and lists are empty;
// one read from an archive written before a text or list was kept has no
// value there, which readers take as empty.
//
//   auto organisation = std::make_shared<ZuOrganisation>();
//   organisation->organisationCode = "DEMO";
//   organisation->organisationCustomFolders->push_back({"Forms", "{F7}"});
//   organisation->getCustomFolderIdWithFolderTypeCode("Forms");   // "{F7}"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "platform/foundation/ZuValue.h"

class NSKeyedUnarchiver;
class ZuFolderInfo;
class ZuOrganisationCategory;

class ZuOrganisation : public NSCoding {
 public:
  using FolderInfos = std::vector<std::shared_ptr<ZuFolderInfo>>;
  // [folder type code, folder id]
  using CustomFolder = std::vector<std::string>;
  using CustomFolders = std::vector<CustomFolder>;

  // The folder id of the first custom folder of the type that has one; ""
  // when none does.
  std::string getCustomFolderIdWithFolderTypeCode(const std::string& folderTypeCode) const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuOrganisation"; }
  // A missing or mistyped key reads as no value, NO or no logo; a text or
  // list of no value is archived as such and reads back so.
  static std::shared_ptr<ZuOrganisation> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> organisationCode = "";
  std::optional<std::string> organisationName = "";
  // None when the store knows no category of the code the server sent.
  std::shared_ptr<ZuOrganisationCategory> organisationCategory;
  Bytes organisationLogo;
  bool organisationFilesLoaded = false;
  std::optional<std::string> organisationProjectFolderId = "";
  std::optional<std::string> organisationProjectFolderTypeCode = "";
  std::optional<std::string> organisationRootFolderId = "";
  bool organisationHasOrganisation = false;
  std::optional<std::string> organisationOrganisationFolderId = "";
  bool organisationHasNews = false;
  std::optional<std::string> organisationNewsFolderId = "";
  bool organisationHasAds = false;
  std::optional<std::string> organisationAdsFolderId = "";
  bool organisationHasShared = false;
  std::optional<std::string> organisationSharedFolderId = "";
  bool organisationHasBlogs = false;
  std::optional<std::string> organisationBlogsFolderId = "";
  bool organisationHasYouTube = false;
  std::optional<std::string> organisationYouTubeFolderId = "";
  bool organisationHasBackgrounds = false;
  std::optional<std::string> organisationBackgroundsFolderId = "";
  bool organisationHasAdvertisements = false;
  std::optional<std::string> organisationAdvertisementsFolderId = "";
  bool organisationHasCustomRootFolderId = false;
  std::optional<std::string> organisationCustomRootFolderId = "";
  std::optional<CustomFolders> organisationCustomFolders = CustomFolders{};
  std::optional<FolderInfos> organisationAppFolders = FolderInfos{};
  std::optional<FolderInfos> organisationAppAnonymousFolders = FolderInfos{};
  std::optional<FolderInfos> organisationCustomAppFolders = FolderInfos{};
};
