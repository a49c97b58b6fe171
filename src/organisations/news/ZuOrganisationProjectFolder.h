#pragma once
// ZuOrganisationProjectFolder: a content overview of the child folders of
// the selected organisation's project folder whose folder type is one of
// the given codes (letter case ignored), in the order of the children.
//
//   auto projects = std::make_shared<ZuOrganisationProjectFolder>(std::string("Project"));
//   navigation->pushViewControllerAnimated(projects, true);
//
// Without a stored project folder it lists no documents and shows the
// empty-list text. Main loop only.

#include <string>
#include <vector>

#include "organisations/news/ZuOrganisationNews.h"

class ZuOrganisationProjectFolder : public ZuOrganisationNews {
 public:
  ZuOrganisationProjectFolder() = default;
  explicit ZuOrganisationProjectFolder(const std::string& folderTypeCode);
  explicit ZuOrganisationProjectFolder(const std::vector<std::string>& folderTypeCodes);

  const std::vector<std::string>& folderTypeCodes() const { return folderTypeCodes_; }
  // Keeps the codes and lists their folders.
  void setFolderTypeCodes(std::vector<std::string> folderTypeCodes);

  // The ids of the project folder's children of those types, once each.
  static Ids getFolderIdsForFolderTypeCodes(const std::vector<std::string>& folderTypeCodes);

 private:
  std::vector<std::string> folderTypeCodes_;
};
