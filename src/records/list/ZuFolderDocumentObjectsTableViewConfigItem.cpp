/*
 * Gives each new item its own GUID text and the localized "Options" as its popup title.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewConfigItem.h"

#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

ZuFolderDocumentObjectsTableViewConfigItem::ZuFolderDocumentObjectsTableViewConfigItem()
    : configItemId(NSString::createGUID()), createDocumentPopupTitle(ZuVapraSettings::localizedString("Options")) {}
