#pragma once
// ZuDocumentFileInputUnit: the editor of a file input (kind 12): the file
// upload row (ZuDocumentFileUploadView) of the answer's file. Its empty box
// opens the system document picker; a picked file within the input's limit
// ("FileTypeMaximumLength" KiB, none below 1) becomes the answer's bytes,
// with its name as the display text and as the answer "<code>_FileName";
// a larger or unreadable file is refused with an alert and changes
// nothing. A tap on the file previews it; its delete button asks first,
// then clears the bytes and removes the name's answer. A read-only input
// without a file builds nothing.
//
//   auto editor = ZuDocumentFileInputUnit::addInputFileToViewElementProperty(element, property, *screen, 320);
//   editor->pickedDocumentAtPath("/tmp/Report.pages.zip");   // what the picker reports
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "documents/screen/ZuDocumentInputUnit.h"
#include "platform/foundation/Bytes.h"

class ZuDocumentFileUploadView;

class ZuDocumentFileInputUnit : public ZuDocumentInputUnit {
 public:
  // The code of the answer that holds the file's name.
  static std::string fileNameCodeOfPropertyCode(const std::string& propertyCode);
  // The name of a picked file: its last path component, less a ".zip"
  // that the system added to a "pages", "numbers" or "key" package.
  static std::string fileNameOfPickedPath(const std::string& path);
  // Whether a file of that size fits a limit in KiB (none below 1): its
  // whole KiB may not exceed the limit.
  static bool fileSizeFitsLimit(std::size_t size, std::int32_t maximumLength);

  // None for a read-only input without a file.
  static std::shared_ptr<ZuDocumentFileInputUnit> addInputFileToViewElementProperty(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width);
  // Use addInputFileToViewElementProperty.
  ZuDocumentFileInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                          const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                          CGFloat width);

  std::shared_ptr<UIView> control() const override;
  const std::shared_ptr<ZuDocumentFileUploadView>& uploadView() const { return uploadView_; }

  // The picker's report: reads and stores the file, or refuses it.
  void pickedDocumentAtPath(const std::string& path);

 private:
  void build(const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
             ZuDocumentInputContext& context, std::optional<Bytes> fileData, std::optional<std::string> fileName);
  void openFile();
  void pickFile();
  void confirmDelete();
  // The wrapper follows the row's height, then the rules run.
  std::function<void()> changedCompletion(std::function<void()> beforeRules) const;

  std::int32_t maximumLength_;
  std::shared_ptr<ZuDocumentFileUploadView> uploadView_;
};
