/*
 * Fills the shared building row, then loads the object's inline picture over the placeholder that
 * fillBuilding put back.
 */
#include "editions/gorlo/ZuGorloProjectObjectTableViewCell.h"

void ZuGorloProjectObjectTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  fillBuilding(values, "ProjectObject");
  const std::string picture = values["ProjectObjectBuildingImage"];
  if (!picture.empty()) loadInlineImageIntoImageView(picture, imageView_);
}
