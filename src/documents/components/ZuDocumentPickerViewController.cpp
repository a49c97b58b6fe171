/*
 * Makes the picker its own delegate and passes a picked path on to the stored callback, whichever
 * of the two delegate reports arrives.
 */
#include "documents/components/ZuDocumentPickerViewController.h"

std::shared_ptr<ZuDocumentPickerViewController>
ZuDocumentPickerViewController::initWithDocumentTypesInModeOnDocumentSelected(std::vector<std::string> documentTypes,
                                                                             UIDocumentPickerMode mode,
                                                                             OnDocumentSelected onDocumentSelected) {
  auto picker =
      std::make_shared<ZuDocumentPickerViewController>(std::move(documentTypes), mode, std::move(onDocumentSelected));
  // Set here and not in the constructor, because a weak pointer to the picker needs the shared_ptr
  // that make_shared returns. A stored strong pointer to itself would keep the picker alive for
  // good.
  picker->setDelegate(std::weak_ptr<UIDocumentPickerDelegate>(picker));
  return picker;
}

void ZuDocumentPickerViewController::documentPickerDidPickDocumentsAtURLs(UIDocumentPickerViewController& /*picker*/,
                                                                          const std::vector<std::string>& paths) {
  // The emptiness check must come before front(), which is undefined on an empty vector; a missing
  // callback is skipped, as calling an empty std::function throws.
  if (!paths.empty() && onDocumentSelected_) onDocumentSelected_(paths.front());
}

void ZuDocumentPickerViewController::documentPickerDidPickDocumentAtURL(UIDocumentPickerViewController& /*picker*/,
                                                                        const std::string& path) {
  if (onDocumentSelected_) onDocumentSelected_(path);
}
