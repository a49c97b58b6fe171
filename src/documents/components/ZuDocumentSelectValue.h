#pragma once
// ZuDocumentSelectValue: one choice of a multi-select input: the code stored
// in the answer, the name shown (which may carry search words after a
// "^"), and the pictures of its two states as hexadecimal texts of image
// files (empty when none).
//
//   ZuDocumentSelectValue value{"fall", "A fall^slip trip", "", ""};
//   value.shownName();   // "A fall"
//
// A plain value.

#include <string>
#include <vector>

class ZuDocumentSelectValue {
 public:
  using Values = std::vector<ZuDocumentSelectValue>;

  ZuDocumentSelectValue(std::string code, std::string name, std::string selectedImageHex = "",
                        std::string unselectedImageHex = "")
      : code_(std::move(code)),
        name_(std::move(name)),
        selectedImageHex_(std::move(selectedImageHex)),
        unselectedImageHex_(std::move(unselectedImageHex)) {}

  const std::string& code() const { return code_; }
  // The whole name, search words included.
  const std::string& name() const { return name_; }
  // The name before its first "^".
  std::string shownName() const { return name_.substr(0, name_.find('^')); }
  const std::string& selectedImageHex() const { return selectedImageHex_; }
  const std::string& unselectedImageHex() const { return unselectedImageHex_; }

 private:
  std::string code_;
  std::string name_;
  std::string selectedImageHex_;
  std::string unselectedImageHex_;
};
