/*
 * Fills property commands in a text by cutting it at each "$" and handling the pieces one after
 * another. A piece with a command gives a kind and a code to the caller's function and takes the
 * value returned; other pieces are copied. No state outlives a call.
 */
#include "documents/ZuTextCommands.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> textCommandPieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('$', start)) != std::string::npos; start = at + 1) {
    pieces.push_back(text.substr(start, at - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

std::string ZuTextCommands::translate(const std::string& text, const ValueOf& valueOf) {
  if (text.find("$InsertProperty") == std::string::npos && text.find("$ConfigProperty") == std::string::npos) {
    return text;
  }
  std::string result;
  for (const auto& piece : textCommandPieces(text)) {
    if (piece.empty()) continue;
    const bool insert = piece.find("InsertProperty") != std::string::npos;
    if (!insert && piece.find("ConfigProperty") == std::string::npos) {
      // The "$" lost in the split is not put back, so beside a command "Price $5 for " becomes
      // "Price 5 for ".
      result += piece;
      continue;
    }
    const std::string e = "$" + piece;
    const std::size_t end = e.find(';');
    const std::string command = end == std::string::npos ? e : e.substr(0, end + 1);
    std::string code = command;
    const std::string word = insert ? "$InsertProperty:" : "$ConfigProperty:";
    for (std::size_t at; (at = code.find(word)) != std::string::npos;) code.erase(at, word.size());
    std::erase(code, ';');
    // Drops a format after the code: "Date:dd-MM" asks for "Date".
    if (const std::size_t colon = code.find(':'); colon != std::string::npos) code.resize(colon);
    const std::optional<std::string> value = valueOf(insert ? Kind::Insert : Kind::Config, code);
    if (!value) continue;
    std::string replaced = e;
    // Continues behind the inserted value, so a value that itself contains the command is not
    // replaced again without end.
    for (std::size_t at = 0; (at = replaced.find(command, at)) != std::string::npos; at += value->size()) {
      replaced.replace(at, command.size(), *value);
    }
    result += replaced;
  }
  return result;
}
