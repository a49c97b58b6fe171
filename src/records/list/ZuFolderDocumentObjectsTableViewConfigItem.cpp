#include "records/list/ZuFolderDocumentObjectsTableViewConfigItem.h"

#include "runtime/NSString.h"

ZuFolderDocumentObjectsTableViewConfigItem::ZuFolderDocumentObjectsTableViewConfigItem()
    : configItemId(NSString::createGUID()) {}
