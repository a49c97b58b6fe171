/*
 * Finds content by its codes and wraps it in a screen, returning null at the first step that
 * fails, so a caller needs one check before pushing. Most screens come out of the storyboard
 * through mainScene and are cast to their class before they are set up; folderDocument builds its
 * viewer directly from an id. Nothing is kept between calls.
 */
#include "editions/dashboard/KemDashboardScreens.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/content/ZuLokariQueryByRuleViewController.h"
#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/UIStoryboard.h"

std::shared_ptr<UIViewController> KemDashboardScreens::mainScene(const std::string& identifier) {
  return UIStoryboard::instantiateViewControllerOfStoryboardWithNameIdentifier("Main", identifier);
}

std::shared_ptr<ZuOrganisationNews> KemDashboardScreens::customFolder(const ZuOrganisation* organisation,
                                                                      const std::string& folderTypeCode) {
  const std::string folderId = organisation ? organisation->getCustomFolderIdWithFolderTypeCode(folderTypeCode) : "";
  // An empty id skips the scene altogether. A scene of another class fails the cast and ends as
  // null, just like a missing one.
  auto folder = folderId.empty() ? nullptr : std::dynamic_pointer_cast<ZuOrganisationNews>(mainScene("SBCustomFolder"));
  if (!folder) return nullptr;
  folder->setFolderId(folderId);
  folder->setHideMenuButton(true);
  return folder;
}

std::shared_ptr<UIViewController> KemDashboardScreens::folderDocument(const std::string& folderTypeCode,
                                                                      const std::string& documentCode) {
  // Each lookup tolerates a null from the one before, so without an active root both managers and
  // the folder are null and the single check below covers every case.
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto folders = root ? root->getFolderDocumentManager() : nullptr;
  auto documents = root ? root->getDocumentManager() : nullptr;
  auto folder = folders ? folders->getFolderInfoForFolderWithTypeCode(folderTypeCode) : nullptr;
  if (!folder || !documents) return nullptr;
  for (const auto& document : documents->getDocumentsWithFolderId(folder->folderId)) {
    if (document && document->documentCode() == documentCode) {
      // The first document with the code decides: if its folder document id is empty the result is
      // null, even when a later document has the same code.
      if (document->folderDocumentId().empty()) return nullptr;
      return std::make_shared<ZuOrganisationDocument>(document->folderDocumentId());
    }
  }
  return nullptr;
}

std::shared_ptr<UIViewController> KemDashboardScreens::queryByRule(const std::string& title,
                                                                   const std::string& ruleCode) {
  // Only the rule code is checked; an empty title is set as it is.
  auto list = ruleCode.empty() ? nullptr
                               : std::dynamic_pointer_cast<ZuLokariQueryByRuleViewController>(mainScene("SBQueryByRule"));
  if (!list) return nullptr;
  list->setTitle(title);
  list->setRuleCode(ruleCode);
  list->setHideMenuButton(true);
  return list;
}

// Depends on the storyboard scene alone; no organisation or user is looked up here.
std::shared_ptr<UIViewController> KemDashboardScreens::userPropertySheet() {
  auto sheet = std::dynamic_pointer_cast<ZuUserPropertySheetViewController>(mainScene("SBUserPropertySheet"));
  if (!sheet) return nullptr;
  sheet->setHideMenuButton(true);
  sheet->setSaveObjectOnClose(true);
  return sheet;
}
