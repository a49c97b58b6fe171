#pragma once
// ZuFolderDocumentObjectPropertyValue: one value of a record: a property
// code and its value as text.
//
//   ZuFolderDocumentObjectPropertyValue title{"Title", "Broken window"};

#include <string>

struct ZuFolderDocumentObjectPropertyValue {
  std::string documentPropertyCode;
  std::string documentPropertyValue;
};
