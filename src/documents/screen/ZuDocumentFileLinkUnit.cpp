/*
 * Builds the tappable row for a document element that links to a file. The factory takes the
 * file's id from the element's properties, looks it up in the context's file store, asks the
 * context to load fresh information and makes a unit only if the store already knows the file. The
 * constructor then lays the row on a grey button and hands both to the context, which ties them to
 * the file.
 */
#include "documents/screen/ZuDocumentFileLinkUnit.h"

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentListFileView.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "files/ZuFileInfo.h"
#include "files/ZuFileManager.h"
#include "platform/uikit/UIButton.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kFileLinkHeight = 80;
constexpr CGFloat kFileRowHeight = 65;
constexpr CGFloat kFileLineMargin = 15;

}  // namespace

std::shared_ptr<ZuDocumentFileLinkUnit> ZuDocumentFileLinkUnit::addFileLinkToViewElement(
    const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width) {
  auto files = context.fileManager();
  if (!files) return nullptr;
  std::string fileId;
  for (const auto& property : element.documentProperties()) {
    if (property && property->documentPropertyCode() == "FileId") fileId = property->documentPropertyValue();
  }
  if (fileId.empty()) return nullptr;
  auto info = files->getFileInfoWithFileId(fileId);
  // Stands before the null check on purpose: a file the store does not know yet is asked for here
  // too, and without that this element would have nothing to wait for.
  context.loadFileInfoOnceWithFileId(fileId);
  if (!info) return nullptr;
  return std::make_shared<ZuDocumentFileLinkUnit>(element, context, width, info);
}

ZuDocumentFileLinkUnit::ZuDocumentFileLinkUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context,
                                               CGFloat width, const std::shared_ptr<ZuFileInfo>& info)
    : ZuDocumentElementUnit(element, {0, 0, width, kFileLinkHeight}, element.visibilityExpressions()) {
  // Used without a check, as is info: the factory has ruled out null for both, and a direct caller
  // must do the same.
  auto files = context.fileManager();
  const bool downloadAvailable =
      files->hasDownloadAvailableForFileWithFileNameFileVersionNumber(info->fileName(), info->fileVersionNumber());
  const bool updateAvailable =
      files->hasUpdateAvailableForFileWithFileNameFileVersionNumber(info->fileName(), info->fileVersionNumber());
  // At width 320 the row is 290 by 65 points from (15, 1), which leaves 14 points of the grey line
  // below it.
  fileView_ = std::make_shared<ZuDocumentListFileView>(
      CGRect{kFileLineMargin, 1, width - 2 * kFileLineMargin, kFileRowHeight}, info->fileId(), info->fileName(),
      static_cast<double>(info->fileSize()), info->fileCreateTime(), downloadAvailable, updateAvailable);
  // The row only shows; its line takes the taps.
  fileView_->setUserInteractionEnabled(false);
  auto line = std::make_shared<UIButton>(CGRect{0, 0, width, kFileLinkHeight});
  line->setBackgroundColor(KemColor::lightGrayBackgroundColor());
  line->addSubview(fileView_);
  context.addFileButtonWithFileInfoFileView(*line, info, fileView_);
  addSubview(line);
}
