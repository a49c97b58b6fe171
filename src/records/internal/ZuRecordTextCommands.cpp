/*
 * Splits a text at each '$' and rebuilds it piece by piece: plain pieces are copied,
 * ConfigProperty pieces left out, and InsertProperty pieces replaced by a value looked up by its
 * code.
 */
#include "records/internal/ZuRecordTextCommands.h"

#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"

std::string ZuRecordTextCommands::translatedText(const std::string& text,
                                                 const Values& folderDocumentObjectPropertyValues) {
  // Returning here also keeps a plain '$' in place, since the split below takes that character
  // out.
  if (text.find("$InsertProperty") == std::string::npos && text.find("$ConfigProperty") == std::string::npos) {
    return text;
  }
  std::string result;
  for (const auto piece : NSString::componentsSeparatedByCharacter(text, '$')) {
    if (piece.empty()) continue;
    const bool insert = piece.find("InsertProperty") != std::string_view::npos;
    if (!insert && piece.find("ConfigProperty") == std::string_view::npos) {
      result += piece;
      continue;
    }
    // A ConfigProperty command drops its whole segment.
    if (!insert) continue;
    const std::string segment = "$" + std::string(piece);
    const std::size_t semicolon = segment.find(';');
    // The command runs to its semicolon and the rest is plain text: "$InsertProperty:Name;!" gives
    // a token ending in ";" and the tail "!". Without a semicolon the whole segment is the command
    // and no tail is left.
    const std::string token = semicolon == std::string::npos ? segment : segment.substr(0, semicolon + 1);
    std::string argument = token;
    for (const std::string removed : {"$InsertProperty:", ";"}) {
      for (std::size_t at = argument.find(removed); at != std::string::npos; at = argument.find(removed, at)) {
        argument.erase(at, removed.size());
      }
    }
    // Anything after a further colon is cut, so "Name:x" looks up "Name".
    if (const std::size_t colon = argument.find(':'); colon != std::string::npos) argument.erase(colon);
    std::string inserted;
    for (const auto& value : folderDocumentObjectPropertyValues) {
      if (!value || value->documentPropertyCode() != argument) continue;
      inserted = value->documentPropertyValue().value_or("");
      if (auto date = NSString::toDateTime(inserted)) inserted = NSDate::toDutchDateTime(*date);
      // The first value with the code decides, even if it has no text.
      break;
    }
    result += inserted + segment.substr(token.size());
  }
  return result;
}
