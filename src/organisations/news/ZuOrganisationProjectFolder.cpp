/*
 * Resolves folder type codes to the ids of matching children of the selected organisation's
 * project folder and hands those ids to the inherited news list. Construction and the setter share
 * one static lookup, which reads the selected organisation and the folder manager at the moment of
 * the call, so the ids reflect the selection at that time.
 */
#include "organisations/news/ZuOrganisationProjectFolder.h"

#include <algorithm>
#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "organisations/model/ZuOrganisation.h"
#include "runtime/NSString.h"

ZuOrganisationProjectFolder::ZuOrganisationProjectFolder(const std::string& folderTypeCode)
    : ZuOrganisationProjectFolder(std::vector<std::string>{folderTypeCode}) {}

ZuOrganisationProjectFolder::ZuOrganisationProjectFolder(const std::vector<std::string>& folderTypeCodes) {
  Ids ids = getFolderIdsForFolderTypeCodes(folderTypeCodes);
  // With no matching folder the id list is left unset and the documents-only mode is switched on
  // instead.
  if (ids.empty()) {
    setDocumentsOnly(true);
  } else {
    setFolderIds(std::move(ids));
  }
}

void ZuOrganisationProjectFolder::setFolderTypeCodes(std::vector<std::string> folderTypeCodes) {
  folderTypeCodes_ = std::move(folderTypeCodes);
  setFolderIds(getFolderIdsForFolderTypeCodes(folderTypeCodes_));
}

ZuOrganisationNews::Ids ZuOrganisationProjectFolder::getFolderIdsForFolderTypeCodes(
    const std::vector<std::string>& folderTypeCodes) {
  auto organisation = ZuVariables::getSelectedOrganisation();
  auto lokari = ZuStatic::lokari();
  auto folders = lokari ? lokari->getFolderDocumentManager() : nullptr;
  if (!organisation || !folders) return {};
  auto project =
      folders->getFolderInfoForFolderWithTypeCode(organisation->organisationProjectFolderTypeCode.value_or(""));
  if (!project) return {};
  std::vector<std::string> wanted;
  for (const auto& code : folderTypeCodes) wanted.push_back(NSString::lowercaseString(code));
  Ids ids;
  for (const auto& child : project->folders) {
    if (!child) continue;
    const std::string type = NSString::lowercaseString(child->folderTypeCode);
    // One push per child however many codes match: {"Project", "project"} lowercases to two equal
    // entries, yet a "PROJECT" child is added once.
    if (std::find(wanted.begin(), wanted.end(), type) != wanted.end()) ids.push_back(child->folderId);
  }
  return ids;
}
