/*
 * Fills the shared building row, then requests the project's picture by record id when its flag is
 * set.
 */
#include "editions/gorlo/ZuGorloProjectTableViewCell.h"

#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"
#include "runtime/NSString.h"

void ZuGorloProjectTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  fillBuilding(values, "Project");
  // The record itself is needed for its id, hence the null check.
  if (record && NSString::toBoolean(values["ProjectHasBuildingImage"])) {
    ZuFolderDocumentObjectDisplayFormat::loadDocumentsImageIntoImageView(
        record->folderDocumentObjectId(), "ProjectBuildingImage", values["ProjectName"], imageView_, "app_project");
  }
}
