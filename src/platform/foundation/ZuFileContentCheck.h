#pragma once
// ZuFileContentCheck: whether a reply may be kept as the file it is stored
// as, by the reply's content type and its first bytes against the file
// name's extension. A web page is no copy of a file that is not one (an
// error or sign-in page a proxy or server sends with status 200), and a
// file of a well-known kind starts with its kind's signature.
//
//   if (!ZuFileContentCheck::acceptsFileNameContentTypeHead("plan.pdf", "text/html", head)) refuse();
//
// Only the first kHeadBytes of a reply are looked at.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class ZuFileContentCheck {
 public:
  static constexpr std::size_t kHeadBytes = 512;

  ZuFileContentCheck() = delete;

  // False when the reply is a web page and the file name's extension names
  // none, when the extension names a kind with a signature (PDF, PNG,
  // JPEG, GIF, the zipped office formats) that the head does not start
  // with, or when it names plain text (txt, csv, xml, ...) and the head
  // starts with one of those signatures. `contentType` may be empty (not
  // sent).
  static bool acceptsFileNameContentTypeHead(std::string_view fileName, std::string_view contentType,
                                             std::span<const std::uint8_t> head);
};
