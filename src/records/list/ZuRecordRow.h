#pragma once
// ZuRecordRow: what a record list asks of an edition's own row: to show a
// record. The cell factory (ZuTableViewManager) fills the rows that the
// app's services make for the editions' cell types through it.
//
//   class ZuJovRallyTableViewCell : public UITableViewCell, public ZuRecordRow { ... };
//   if (auto row = std::dynamic_pointer_cast<ZuRecordRow>(cell)) row->setFolderDocumentObject(record);

#include <memory>

class ZuFolderDocumentObject;

class ZuRecordRow {
 public:
  virtual ~ZuRecordRow() = default;
  virtual void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject) = 0;
};
