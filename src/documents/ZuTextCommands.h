#pragma once
// ZuTextCommands: the commands a document's texts carry, "$InsertProperty:
// Code;" (a value of the form or its record) and "$ConfigProperty:Code;" (a
// value of the edition), replaced by the values their code names. The text
// is taken apart at each "$"; a piece with a command has the command
// replaced and keeps the text after it.
//
//   ZuTextCommands::translate("Report $InsertProperty:Name; of today",
//       [](ZuTextCommands::Kind, const std::string& code) { return std::optional<std::string>("Smith"); });
//   // "Report Smith of today"

#include <functional>
#include <optional>
#include <string>

class ZuTextCommands {
 public:
  enum class Kind { Insert, Config };
  // The value of the command's code; none drops the command's whole piece,
  // up to the next "$".
  using ValueOf = std::function<std::optional<std::string>(Kind kind, const std::string& code)>;

  // A text without either command comes back unchanged.
  static std::string translate(const std::string& text, const ValueOf& valueOf);
};
