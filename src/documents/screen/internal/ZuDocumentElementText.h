#pragma once
// ZuDocumentElementText: how the document screen reads the text of a text
// element: a text that closes one of the common HTML tags is HTML, shown as
// its plain text (the screen lays its own font and colour over it).
//
//   ZuDocumentElementText::isHTML("<b>Hi</b>");              // true
//   ZuDocumentElementText::plainTextOfHTML("<p>a</p><p>b</p>"); // "a\nb"

#include <string>

namespace ZuDocumentElementText {

// Whether the text holds one of the closing tags that mark HTML.
bool isHTML(const std::string& text);
// The text a person reads: tags dropped, entities resolved, a line break
// after each paragraph, heading, list item, division and <br>. Malformed
// HTML gives what the parser could read; nothing is fetched.
std::string plainTextOfHTML(const std::string& html);

}  // namespace ZuDocumentElementText
