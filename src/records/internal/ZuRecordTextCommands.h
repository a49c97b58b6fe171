#pragma once
// ZuRecordTextCommands: expands the text commands of an element's text with
// a record's values: "$InsertProperty:Code;" becomes the value of that code
// (a date-time as a Dutch date and time, a missing code nothing), and a
// "$ConfigProperty" segment is dropped.
//
//   ZuRecordTextCommands::translatedText("Hello $InsertProperty:Name;!", values);   // "Hello Ann!"

#include <memory>
#include <string>
#include <vector>

class ZuFolderDocumentObjectPropertyValue;

class ZuRecordTextCommands {
 public:
  using Values = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;

  // A text without commands comes back as it is.
  static std::string translatedText(const std::string& text, const Values& folderDocumentObjectPropertyValues);
};
