/*
 * Builds request and reply bodies, opens them again and compares the content or the name of the
 * failure. A frame is a four-byte length word, least significant byte first, then a type byte at
 * index 4 (0 stored, 1 zlib, 2 encrypted) and the payload. A reply body carries one more length
 * word in front, which framedReply adds to what frameRequest returns. The tests cover the
 * compression threshold, telling framed from plain bodies, round trips with and without a key,
 * altered length words, malformed frames and the size limit.
 */
#include "runtime/ZuWireFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "runtime/ZuBlowfish.h"
#include "runtime/ZuCompress.h"
#include "testing/ZuTestFailure.h"

namespace {

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes wireFrameRepeatedText(std::size_t size) { return Bytes(size, 'x'); }

// The reply body a server sends for `frame`: its length word, then the frame.
Bytes framedReply(const Bytes& frame) {
  const auto length = static_cast<std::uint32_t>(frame.size());
  // The least significant byte goes first whatever the host's byte order: a frame of 1025 bytes
  // (0x0401) gets 01 04 00 00.
  Bytes body = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
  body.insert(body.end(), frame.begin(), frame.end());
  return body;
}

// `frame` with another length word.
Bytes withLengthWord(Bytes frame, std::uint32_t word) {
  // The frame must hold at least four bytes. It is taken by value, so the caller's frame keeps its
  // own word and can be altered again.
  for (std::size_t i = 0; i < 4; ++i) frame[i] = static_cast<std::uint8_t>(word >> (8 * i));
  return frame;
}

TEST(ZuWireFrameTest, Examples) {
  const auto encryptor = std::make_shared<ZuBlowfish>("connection key");
  const Bytes request = textBytes("<KaRequest/>");
  const Bytes body = ZuWireFrame::frameRequest(request, encryptor);
  EXPECT_EQ(body[4], 2);
  EXPECT_EQ(ZuWireFrame::openReply(framedReply(body), encryptor), request);
  // A body that is not framed comes back as it is, even with a key: "<KaR" read as a length word
  // is 1382107964, not the 6 bytes that follow it.
  EXPECT_EQ(ZuWireFrame::openReply(textBytes("<KaReply/>"), encryptor), textBytes("<KaReply/>"));
}

TEST(ZuWireFrameTest, RequestsCompressAbove1024Bytes) {
  const Bytes stored = ZuWireFrame::frameRequest(wireFrameRepeatedText(1024), nullptr);
  // 1024 bytes of content plus the four-byte length word and the type byte. The threshold itself
  // is still stored; one byte more is compressed.
  EXPECT_EQ(stored.size(), 1029u);
  EXPECT_EQ(stored[4], 0);

  const Bytes compressed = ZuWireFrame::frameRequest(wireFrameRepeatedText(1025), nullptr);
  EXPECT_EQ(compressed[4], 1);
  // The word counts the content before compression, not the compressed payload.
  EXPECT_EQ(Bytes(compressed.begin(), compressed.begin() + 4), (Bytes{0x01, 0x04, 0, 0}));  // 1025
}

TEST(ZuWireFrameTest, TellsFramedFromPlainBodies) {
  struct Case {
    const char* name;
    Bytes body;
    bool framed;
  };
  // A body counts as framed when its first four bytes equal the number of bytes after them: 6 for
  // "abcdef", 0 for the word alone. The word alone is therefore framed, though
  // MalformedRepliesFailByName shows that it cannot be opened.
  const Case cases[] = {
      {"length word counts the rest", framedReply(textBytes("abcdef")), true},
      {"length word alone", {0, 0, 0, 0}, true},
      {"length word one short", {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f'}, false},
      {"reply text", textBytes("<KaReply></KaReply>"), false},
      {"fewer than four bytes", {0, 0, 0}, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZuWireFrame::isFramed(c.body), c.framed);
  }
}

TEST(ZuWireFrameTest, RepliesRoundTrip) {
  const auto encryptor = std::make_shared<ZuBlowfish>("connection key");
  // 1024 and 1025 lie on either side of the compression threshold, 1 and 13 are no multiples of
  // Blowfish's eight-byte block, and 70000 needs a third byte in the length word.
  for (const std::size_t size : {1, 13, 1024, 1025, 70000}) {
    // An empty pointer means no encryption. It is spelled with its type because both items of the
    // list must have the same one for the loop to deduce it.
    for (const auto& key : {std::shared_ptr<ZuBlowfish>(), encryptor}) {
      SCOPED_TRACE(std::to_string(size) + (key ? " encrypted" : " plain"));
      const Bytes content = wireFrameRepeatedText(size);
      EXPECT_EQ(ZuWireFrame::openReply(framedReply(ZuWireFrame::frameRequest(content, key)), key), content);
    }
  }
}

TEST(ZuWireFrameTest, ServerSideRoundTrips) {
  const auto encryptor = std::make_shared<ZuBlowfish>("connection key");
  for (const std::size_t size : {1, 1025}) {
    for (const auto& key : {std::shared_ptr<ZuBlowfish>(), encryptor}) {
      SCOPED_TRACE(std::to_string(size) + (key ? " encrypted" : " plain"));
      const Bytes content = wireFrameRepeatedText(size);
      // openRequest takes a frame straight from frameRequest, whereas frameReply adds the outer
      // length word itself, so neither result passes through framedReply.
      EXPECT_EQ(ZuWireFrame::openRequest(ZuWireFrame::frameRequest(content, key), key), content);
      const Bytes reply = ZuWireFrame::frameReply(content, key);
      EXPECT_TRUE(ZuWireFrame::isFramed(reply));
      EXPECT_EQ(ZuWireFrame::openReply(reply, key), content);
    }
  }
}

TEST(ZuWireFrameTest, StoredReplyYieldsTheBytesAfterItsHeader) {
  // The outer word is 8, for the inner word 3, the type byte 0 and three bytes of text. Opening
  // drops four bytes and then five.
  const Bytes body = framedReply({3, 0, 0, 0, 0, 'a', 'b', 'c'});
  EXPECT_EQ(ZuWireFrame::openReply(body, nullptr), textBytes("abc"));
}

TEST(ZuWireFrameTest, OnlyAZlibFrameReadsItsLengthWord) {
  const auto encryptor = std::make_shared<ZuBlowfish>("connection key");
  const Bytes reply = textBytes(
      "<KaReply><Xml><Message Name=\"LoadDocuments\"><Attribute Name=\"DocumentCode\">D1</Attribute></Message></Xml>"
      "</KaReply>");
  Bytes stored;
  // The reply is far shorter than 1024 bytes and stays stored; the threshold of 0 below has the
  // same text compressed.
  ZuCompress::compressToTargetCompressionThreshold(reply, stored, 1024);
  Bytes zlib;
  ZuCompress::compressToTargetCompressionThreshold(reply, zlib, 0);
  // Without this, a frame left stored would make the zlib cases below test the wrong type.
  ASSERT_EQ(zlib[4], ZuCompress::kZlib);

  // Small, large, just past the size bound, huge.
  const std::uint32_t words[] = {5, 1'048'576, 67'108'865, 3'390'218'383};
  struct Case {
    const char* name;
    // Refers to the local frames above, which must outlive the table.
    const Bytes& frame;
    std::shared_ptr<ZuBlowfish> encryptor;
    // Parallel to `words`: outcomes[i] is what opening gives with words[i], so both arrays must
    // keep the same length and order.
    const char* outcomes[4];
  };
  const Case cases[] = {
      {"stored", stored, nullptr, {"read", "read", "read", "read"}},
      {"stored, encrypted", stored, encryptor, {"read", "read", "read", "read"}},
      // Too small for the content, or more than the payload can inflate to.
      {"zlib",
       zlib,
       nullptr,
       {"DecompressionFaillure", "DecompressionFaillure", "DecompressionFaillure", "DecompressionFaillure"}},
      {"zlib, encrypted",
       zlib,
       encryptor,
       {"DecompressionFaillure", "DecompressionFaillure", "DecompressionFaillure", "DecompressionFaillure"}},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < std::size(words); ++i) {
      SCOPED_TRACE(std::string(c.name) + ", length word " + std::to_string(words[i]));
      const Bytes frame = withLengthWord(c.frame, words[i]);
      // The word is altered before encryption and the outer word is added last, so the body still
      // counts as framed and only the inner word is wrong.
      const Bytes body = framedReply(c.encryptor ? c.encryptor->encrypt(frame) : frame);
      Bytes content;
      const std::string failure = ZuTestFailure::nameOf([&] { content = ZuWireFrame::openReply(body, c.encryptor); });
      // Wrong content without a failure gives an empty string, which matches no outcome and so
      // fails the test.
      EXPECT_EQ(failure.empty() && content == reply ? "read" : failure, c.outcomes[i]);
    }
  }
}

TEST(ZuWireFrameTest, MalformedRepliesFailByName) {
  const auto encryptor = std::make_shared<ZuBlowfish>("connection key");
  const Bytes unencrypted = framedReply(ZuWireFrame::frameRequest(textBytes("<KaReply/>"), nullptr));
  struct Case {
    const char* name;
    Bytes body;
    std::shared_ptr<ZuBlowfish> encryptor;
    const char* failure;
  };
  // A frame of four bytes ends before its type byte. In {0, 0, 0, 2} the 2 is the top byte of the
  // length word, not the type, and {1, 0} is too short only once decrypted.
  const Case cases[] = {
      {"server did not encrypt", unencrypted, encryptor, "InvalidBufferTypeForDecryption"},
      {"framed reply of 4 bytes", {0, 0, 0, 0}, nullptr, "FrameTooShort"},
      {"framed reply of 8 bytes", framedReply({0, 0, 0, 0}), nullptr, "FrameTooShort"},
      {"framed reply of 8 bytes, encrypted", framedReply({0, 0, 0, 2}), encryptor, "FrameTooShort"},
      {"encryption frame enclosing a short frame", framedReply(encryptor->encrypt({1, 0})), encryptor,
       "FrameTooShort"},
      {"zlib frame of garbage", framedReply({9, 0, 0, 0, 1, 'n', 'o', 'p', 'e'}), nullptr, "DecompressionFaillure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZuTestFailure::nameOf([&] { ZuWireFrame::openReply(c.body, c.encryptor); }), c.failure);
  }
}

TEST(ZuWireFrameTest, RepliesBeyondTheMaximumSizeFailBeforeInflating) {
  const auto encryptor = std::make_shared<ZuBlowfish>("connection key");
  // Long enough to be compressed, while its first 1000 bytes stay stored.
  const Bytes text = wireFrameRepeatedText(2000);
  struct Case {
    const char* name;
    Bytes body;
    std::shared_ptr<ZuBlowfish> encryptor;
  };
  const Case cases[] = {
      {"plain", text, nullptr},
      {"stored", framedReply(ZuWireFrame::frameRequest(Bytes(text.begin(), text.begin() + 1000), nullptr)), nullptr},
      {"stored, length word 5",
       framedReply(withLengthWord(ZuWireFrame::frameRequest(Bytes(text.begin(), text.begin() + 1000), nullptr), 5)),
       nullptr},
      {"zlib", framedReply(ZuWireFrame::frameRequest(text, nullptr)), nullptr},
      {"zlib, encrypted", framedReply(ZuWireFrame::frameRequest(text, encryptor)), encryptor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening at 2000 first shows that content exactly as large as the limit is accepted, and
    // gives the size for the tightest limit that must fail: 1999, or 999 for the stored cases.
    // With length word 5 the limit still applies to the 1000 bytes really there.
    const Bytes content = ZuWireFrame::openReply(c.body, c.encryptor, 2000);
    EXPECT_EQ(ZuTestFailure::nameAndReasonOf([&] { ZuWireFrame::openReply(c.body, c.encryptor, content.size() - 1); }),
              "ReplyTooLarge: The reply is larger than the maximum of " + std::to_string(content.size() - 1) +
                  " bytes");
  }
}

}  // namespace
