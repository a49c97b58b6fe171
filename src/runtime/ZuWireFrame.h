#pragma once
// ZuWireFrame: request and reply bodies as they travel to and from the server.
//
// A request body is the compression frame of the request text (zlib offered
// above 1024 bytes), enclosed in an encryption frame when the connection has
// an encryptor. A reply body is framed when its first four bytes, read as a
// little-endian length, count exactly the bytes that follow; then those bytes
// are an encryption frame (with an encryptor) or a compression frame (without).
// Any other reply body is the reply text itself.
//
//   Bytes body = ZuWireFrame::frameRequest(requestText, connection->encryptor());
//   ...
//   Bytes replyText = ZuWireFrame::openReply(std::move(receivedBody), connection->encryptor());

#include <cstddef>
#include <memory>
#include <span>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuException.h"

class ZuBlowfish;

class ZuWireFrame {
 public:
  // The body to post for `content`. `encryptor` may be empty.
  static Bytes frameRequest(std::span<const std::uint8_t> content, const std::shared_ptr<ZuBlowfish>& encryptor);

  // Whether `body` carries the outer length word of a framed reply.
  static bool isFramed(const Bytes& body);

  // The largest reply text taken unless the connection says otherwise.
  static constexpr std::size_t kDefaultMaximumReplySize = std::size_t{64} << 20;

  // The reply text carried by `body`: the body itself when it is not framed.
  // `encryptor` may be empty. Raises the failures of the frames it opens, and
  // "ReplyTooLarge" for a text of more than `maximumSize` bytes, before
  // inflating it: a plain or stored text by its own size (the length word of
  // a stored frame is not read), a zlib text by the length it claims when its
  // payload could inflate that far ("DecompressionFaillure" when it could not).
  static Bytes openReply(Bytes body, const std::shared_ptr<ZuBlowfish>& encryptor,
                         std::size_t maximumSize = kDefaultMaximumReplySize);

  // The failure of a reply beyond `maximumSize` bytes.
  static ZuException replyTooLarge(std::size_t maximumSize);

  // The server's side, for the development server and tests: the request text
  // carried by a request body, and the framed reply body for `content`.
  // openRequest raises "RequestTooLarge" for a text of more than
  // `maximumSize` bytes, before inflating it, as openReply does.
  static Bytes openRequest(const Bytes& body, const std::shared_ptr<ZuBlowfish>& encryptor,
                           std::size_t maximumSize = kDefaultMaximumReplySize);
  static Bytes frameReply(const Bytes& content, const std::shared_ptr<ZuBlowfish>& encryptor);
};
