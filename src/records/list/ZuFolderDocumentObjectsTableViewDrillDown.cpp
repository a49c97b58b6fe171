/*
 * Builds the next screen for a tapped record but leaves showing it to the caller. The nested
 * configuration is changed in place and handed to the new list, so it carries the drill path, the
 * parent and the embedded records there. The form instead gets its data copied field by field from
 * the record and the list item.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewDrillDown.h"

#include "documents/viewer/ZuOrganisationDocument.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/list/ZuFolderDocumentObjectsPhotoViewController.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"

std::shared_ptr<UIViewController> ZuFolderDocumentObjectsTableViewDrillDown::nestedScreenWithConfigRecordSectionRecordsIndex(
    const std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig>& nested,
    const ZuFolderDocumentObjectsTableViewConfig& config, const std::shared_ptr<ZuFolderDocumentObject>& record,
    const Records& sectionRecords, std::int64_t index) {
  // Must come before the embedded records are stored below, because the reset unsets the
  // folderDocumentObjects of the items.
  nested->resetConfigItems();
  if (nested->configItems.size() == 1 &&
      nested->configItems.front()->displayMode == ZuFolderDocumentObjectsTableViewConfigItem::kDisplayModePhotoPager) {
    const auto& pagerItem = nested->configItems.front();
    auto pager = std::make_shared<ZuFolderDocumentObjectsPhotoViewController>();
    pager->setTitle(pagerItem->configItemDisplayName);
    pager->setFolderDocumentObjects(sectionRecords);
    // The index counts within sectionRecords, not within the whole list, so both must come from
    // the same section.
    pager->setStartIndex(index);
    pager->setPhotoDocumentPropertyCode(pagerItem->photoDocumentPropertyCode.value_or(""));
    return pager;
  }
  auto embedded = ZuFolderDocumentObjectManager::getFolderDocumentObjectsFromDocumentPropertyValuesWithFolderDocumentObject(record);
  // With several items nothing tells which one the embedded records belong to, so they are left
  // out.
  if (nested->configItems.size() == 1 && !embedded.empty()) nested->configItems.front()->folderDocumentObjects = embedded;
  // The path is replaced and not extended, so a second tap does not pile up ids. With a path of A
  // and a tap on B the nested list gets A, B each time.
  nested->selectedFolderDocumentObjectIds = config.selectedFolderDocumentObjectIds;
  nested->selectedFolderDocumentObjectIds.push_back(record->folderDocumentObjectId());
  nested->parentFolderDocumentObject = record;
  return std::make_shared<ZuFolderDocumentObjectsViewController>(nested);
}

std::shared_ptr<ZuOrganisationDocument> ZuFolderDocumentObjectsTableViewDrillDown::recordFormWithRecordConfigItemParent(
    const ZuFolderDocumentObject& record, const ZuFolderDocumentObjectsTableViewConfigItem& item,
    const std::shared_ptr<ZuFolderDocumentObject>& parent) {
  auto form = std::make_shared<ZuOrganisationDocument>(record.folderDocumentId());
  form->folderDocumentObjectId = record.folderDocumentObjectId();
  form->folderDocumentObjectPropertyValues = record.documentPropertyValues();
  form->disallowFolderDocumentObjectGet = item.disallowFolderDocumentObjectGet;
  form->isReadOnly = record.isReadOnly();
  if (parent) form->folderDocumentObjectParentId = parent->folderDocumentObjectId();
  if (item.fileSharingDocumentPropertyCode && !item.fileSharingDocumentPropertyCode->empty()) {
    auto shared = record.getDocumentPropertyValueWithPropertyCode(*item.fileSharingDocumentPropertyCode);
    // An empty value leaves the field as the form's constructor set it.
    if (!shared.empty()) form->fileSharingObjectId = shared;
  }
  return form;
}
