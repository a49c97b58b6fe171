#pragma once
// ZuJovTexts: one rally text as the club writes it: a default text and its
// German, English, French and Dutch variants. Each may be absent.
//
//   ZuJovTexts name;
//   name.setWithSuffix("NL", "Molen");           // from a record code "...NL"
//   name.encodeWithCoderForKey(coder, "routeNodeText");   // keys routeNodeText, routeNodeTextNL, ...

#include <array>
#include <optional>
#include <string>
#include <string_view>

class NSKeyedArchiver;
class NSKeyedUnarchiver;

struct ZuJovTexts {
  std::optional<std::string> text;
  std::optional<std::string> de;
  std::optional<std::string> en;
  std::optional<std::string> fr;
  std::optional<std::string> nl;

  // The language suffixes of the record codes and archive keys, "" first.
  static constexpr std::array<std::string_view, 5> kSuffixes = {"", "DE", "EN", "FR", "NL"};

  // The variant of a suffix of kSuffixes; null for any other.
  std::optional<std::string>* withSuffix(std::string_view suffix);
  const std::optional<std::string>* withSuffix(std::string_view suffix) const;

  // "key" and the 1-based number of index: ("routeNodeDelayBonus", 0) gives "routeNodeDelayBonus1".
  static std::string numberedKey(std::string_view key, std::size_t index) {
    return std::string(key) + std::to_string(index + 1);
  }

  void encodeWithCoderForKey(NSKeyedArchiver& coder, const std::string& key) const;
  static ZuJovTexts decodeWithCoderForKey(NSKeyedUnarchiver& coder, const std::string& key);
};
