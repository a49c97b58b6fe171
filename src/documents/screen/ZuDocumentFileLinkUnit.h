#pragma once
// ZuDocumentFileLinkUnit: a file-link element on a document page: the row
// of the file its "FileId" names (the last one counts), as the file store
// knows it, on a light grey line 80 points high that opens the file when
// tapped. Building it asks the store once per screen for the file's fresh
// information; a file the store does not know yet shows nothing until
// that information builds the pages again.
//
//   if (auto unit = ZuDocumentFileLinkUnit::addFileLinkToViewElement(*element, *screen, 320)) ...
//
// Main thread only.

#include <memory>

#include "documents/screen/ZuDocumentElementUnit.h"

class ZuDocumentListFileView;
class ZuFileInfo;

class ZuDocumentFileLinkUnit : public ZuDocumentElementUnit {
 public:
  // None without a file store, an id, or information of the file.
  static std::shared_ptr<ZuDocumentFileLinkUnit> addFileLinkToViewElement(const ZuDocumentElement& element,
                                                                          ZuDocumentUnitContext& context,
                                                                          CGFloat width);

  ZuDocumentFileLinkUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width,
                         const std::shared_ptr<ZuFileInfo>& info);

  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override {
    return ZuDocumentTopicSubview::spaceAfter(firstOfArea, next);
  }
  const std::shared_ptr<ZuDocumentListFileView>& fileView() const { return fileView_; }

 private:
  std::shared_ptr<ZuDocumentListFileView> fileView_;
};
