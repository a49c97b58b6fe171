#pragma once
// Additions to the platform's text type: free functions over UTF-8 texts.

#include <string>
#include <string_view>

namespace NSString {

// A new text in which "&", the double quote, "'", ">" and "<" are replaced by
// "&amp;", "&quot;", "&#39;", "&gt;" and "&lt;". The ampersand goes first, so
// inserted entities are not escaped again; nothing else changes.
std::string xmlSimpleEscape(std::string_view text);

// Appends the escaped form of `text` to `out` without a temporary text.
void appendXmlSimpleEscaped(std::string& out, std::string_view text);

}  // namespace NSString
