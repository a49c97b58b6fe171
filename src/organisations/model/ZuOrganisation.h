#pragma once
// ZuOrganisation: an organisation the device knows: its code, name and
// category as the server read them, and what loading its content found out:
// which folders play which role (root, organisation, news, ads, shared,
// blogs, YouTube, backgrounds, advertisements, the custom root folder), the
// folders of app forms, the folders side-menu rows and tab items open by
// type, and whether its content has been loaded. Every field is settable and
// archived under its name.
//
//   auto organisation = std::make_shared<ZuOrganisation>();
//   organisation->organisationCode = "DEMO";
//   organisation->organisationCustomFolders.push_back({"Forms", "{F7}"});
//   organisation->getCustomFolderIdWithFolderTypeCode("Forms");   // "{F7}"

#include <memory>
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

  // The folder id of the first custom folder of the type that has one; ""
  // when none does.
  std::string getCustomFolderIdWithFolderTypeCode(const std::string& folderTypeCode) const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuOrganisation"; }
  // A missing or mistyped key reads as "", NO or an empty list.
  static std::shared_ptr<ZuOrganisation> initWithCoder(NSKeyedUnarchiver& coder);

  std::string organisationCode;
  std::string organisationName;
  // None when the store knows no category of the code the server sent.
  std::shared_ptr<ZuOrganisationCategory> organisationCategory;
  Bytes organisationLogo;
  bool organisationFilesLoaded = false;
  std::string organisationProjectFolderId;
  std::string organisationProjectFolderTypeCode;
  std::string organisationRootFolderId;
  bool organisationHasOrganisation = false;
  std::string organisationOrganisationFolderId;
  bool organisationHasNews = false;
  std::string organisationNewsFolderId;
  bool organisationHasAds = false;
  std::string organisationAdsFolderId;
  bool organisationHasShared = false;
  std::string organisationSharedFolderId;
  bool organisationHasBlogs = false;
  std::string organisationBlogsFolderId;
  bool organisationHasYouTube = false;
  std::string organisationYouTubeFolderId;
  bool organisationHasBackgrounds = false;
  std::string organisationBackgroundsFolderId;
  bool organisationHasAdvertisements = false;
  std::string organisationAdvertisementsFolderId;
  bool organisationHasCustomRootFolderId = false;
  std::string organisationCustomRootFolderId;
  std::vector<CustomFolder> organisationCustomFolders;
  FolderInfos organisationAppFolders;
  FolderInfos organisationAppAnonymousFolders;
  FolderInfos organisationCustomAppFolders;
};
