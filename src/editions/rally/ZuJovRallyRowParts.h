#pragma once
// ZuJovRallyRowParts: what the rally rows share: a record's values by code
// (the last of a code counting, missing ones empty) and the provider line
// "prefix name" with its grey icon at the bottom of the row.
//
//   auto values = ZuJovRallyRowParts::valuesOf(*record);
//   label->setText(ZuJovRallyRowParts::providerText(values["RallyProviderName"]));

#include <map>
#include <memory>
#include <string>

#include "platform/uikit/CGGeometry.h"

class UIImageView;
class UILabel;
class UIView;
class ZuFolderDocumentObject;

class ZuJovRallyRowParts {
 public:
  ZuJovRallyRowParts() = delete;

  // The record's top-level values by code; a later value of a code wins.
  static std::map<std::string, std::string> valuesOf(const ZuFolderDocumentObject& record);
  static std::string valueOf(const std::map<std::string, std::string>& values, const std::string& code);
  // The text of "JovRallyProviderPrefix", a blank and the name.
  static std::string providerText(const std::string& providerName);
  // Tints the provider icon grey ("CDCED2").
  static void tintProviderIcon(UIImageView& icon);
  // The provider line at the bottom of a row of `width` and `height`: the icon, then the label.
  static void layoutProviderLine(UIImageView& icon, UILabel& label, CGFloat width, CGFloat height);
};
