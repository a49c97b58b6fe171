/*
 * Checks that frames written by ZuCompress open to the content they were made from, and that
 * malformed frames fail under a fixed name. Small builders make compressible text, incompressible
 * bytes and bare five-byte headers, which the table-driven tests join into frames by hand. The
 * opening tests take a real zlib stream, cut off its header and put other headers in front, so
 * that the claimed length and type vary while the payload stays valid. Targets often start with
 * junk bytes to show that a call empties them first.
 */
#include "runtime/ZuCompress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "testing/ZuTestFailure.h"

namespace {

Bytes repeatedText(std::size_t size) {
  const std::string pattern = "<Attribute Name=\"DocumentCode\">ABC</Attribute>";
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(pattern[i % pattern.size()]);
  }
  return bytes;
}

// The fixed seed gives the same bytes on each run, so whether zlib can shrink them does not vary
// between runs.
Bytes randomBytes(std::size_t size) {
  std::mt19937 generator(42);
  Bytes bytes(size);
  for (auto& byte : bytes) {
    byte = static_cast<std::uint8_t>(generator());
  }
  return bytes;
}

// Shifts out the length lowest byte first, whatever the byte order of the host: 4000 is 0x0FA0, so
// header(4000, 1) is A0 0F 00 00 01.
Bytes header(std::uint32_t length, std::uint8_t type) {
  return {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
          static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24), type};
}

Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ZuCompressTest, Examples) {
  const Bytes content = repeatedText(4000);
  Bytes frame;
  ZuCompress::compressToTargetCompressionThreshold(content, frame, 1024);
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 5), header(4000, 1));
  EXPECT_LT(frame.size(), 4005u);

  Bytes opened;
  ZuCompress::decompressToTargetWithOffset(frame, opened, 0);
  EXPECT_EQ(opened, content);
}

TEST(ZuCompressTest, ChoosesStoredOrZlibBySizeAndThreshold) {
  struct Case {
    const char* name;
    Bytes content;
    std::uint32_t threshold;
    std::uint8_t type;
  };
  // The size must exceed the larger of the threshold and 50: 1024 > 1024 fails and is stored, 1025
  // passes. With threshold 0 the limit is still 50, so 51 is the first size offered to zlib. The
  // random case passes the size check but falls back to stored because its stream does not fit in
  // 2000 bytes.
  const Case cases[] = {
      {"at the threshold: stored", repeatedText(1024), 1024, 0},
      {"above the threshold: zlib", repeatedText(1025), 1024, 1},
      {"incompressible: stored", randomBytes(2000), 1024, 0},
      {"50 bytes never tried, whatever the threshold", repeatedText(50), 0, 0},
      {"51 bytes tried under a low threshold", repeatedText(51), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes frame{9, 9};
    ZuCompress::compressToTargetCompressionThreshold(c.content, frame, c.threshold);
    ASSERT_GE(frame.size(), 5u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 5), header(static_cast<std::uint32_t>(c.content.size()), c.type));
    if (c.type == 0) {
      EXPECT_EQ(frame, concat(header(static_cast<std::uint32_t>(c.content.size()), 0), c.content));
    } else {
      // Equality is allowed because zlib gets room for exactly the content size and may fill all
      // of it.
      EXPECT_LE(frame.size(), c.content.size() + 5);
    }
    Bytes opened;
    ZuCompress::decompressToTargetWithOffset(frame, opened, 0);
    EXPECT_EQ(opened, c.content);
  }
}

TEST(ZuCompressTest, EmptySourceLeavesTargetEmpty) {
  Bytes target{1, 2, 3};
  ZuCompress::compressToTargetCompressionThreshold({}, target, 1024);
  EXPECT_TRUE(target.empty());
  target = {1, 2, 3};
  ZuCompress::decompressToTargetWithOffset({}, target, 0);
  EXPECT_TRUE(target.empty());
}

TEST(ZuCompressTest, HighlyCompressibleContentStillOpens) {
  // Long runs inflate close to deflate's limit; the claim check must let them pass.
  const Bytes zeros(8 << 20, 0);
  Bytes frame;
  // For 8388608 zeros the ratio check needs a payload of at least 8129 bytes, since 8128 * 1032 is
  // 8388096 and falls short. A lower ratio limit could refuse this valid frame.
  ZuCompress::compressToTargetCompressionThreshold(zeros, frame, 1024);
  EXPECT_EQ(frame[4], 1);
  Bytes opened;
  ZuCompress::decompressToTargetWithOffset(frame, opened, 0);
  EXPECT_EQ(opened, zeros);
}

TEST(ZuCompressTest, OpensFramesAsTheyArrive) {
  Bytes zlibFrame;
  ZuCompress::compressToTargetCompressionThreshold(repeatedText(200), zlibFrame, 0);
  // Drops the five header bytes, leaving the bare zlib stream to be put behind other headers.
  const Bytes stream(zlibFrame.begin() + 5, zlibFrame.end());

  struct Case {
    const char* name;
    Bytes source;
    std::uint32_t offset;
    Bytes content;
  };
  // Stored payloads run to the end of the source: in the first case 12 bytes less offset 4 and
  // header 5 leave 3. In the last case the target is sized to 203 zero bytes and inflating writes
  // 200, so three zeros remain.
  const Case cases[] = {
      {"stored at offset 4 of a framed reply", concat({8, 0, 0, 0}, concat(header(3, 0), {'a', 'b', 'c'})), 4,
       {'a', 'b', 'c'}},
      {"stored ignores its length word", concat(header(99, 0), {'x'}), 0, {'x'}},
      {"unknown type is stored", concat(header(1, 7), {'y', 'z'}), 0, {'y', 'z'}},
      {"header alone", header(0, 0), 0, {}},
      {"claimed length above the inflated content pads with zeros", concat(header(203, 1), stream), 0,
       concat(repeatedText(200), {0, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes target{1, 2, 3};
    ZuCompress::decompressToTargetWithOffset(c.source, target, c.offset);
    EXPECT_EQ(target, c.content);
  }
}

TEST(ZuCompressTest, MalformedFramesFailByName) {
  Bytes zlibFrame;
  ZuCompress::compressToTargetCompressionThreshold(repeatedText(200), zlibFrame, 0);
  const Bytes stream(zlibFrame.begin() + 5, zlibFrame.end());
  Bytes corrupt = stream;
  // Flipping a whole byte in the middle leaves the zlib header intact, so the damage is met only
  // while inflating or at the closing checksum.
  corrupt[corrupt.size() / 2] ^= 0xff;

  struct Case {
    const char* name;
    Bytes source;
    std::uint32_t offset;
    const char* failure;
  };
  // The cases fail at different steps. A header needs five bytes after the offset: six bytes at
  // offset 2 leave four. A claim of 199 gives zlib too little room for 200 bytes. An empty payload
  // allows a claim of 0 at most, so 10 is refused before zlib runs. The 4 GiB claim has 8 MiB of
  // payload behind it, enough to pass the ratio check, so only the limit on content length refuses
  // it.
  const Case cases[] = {
      {"shorter than a header", {5, 0, 0, 0}, 0, "FrameTooShort"},
      {"header cut by the offset", concat({0}, header(0, 0)), 2, "FrameTooShort"},
      {"offset past the end", header(0, 0), 100, "FrameTooShort"},
      {"content length too small", concat(header(199, 1), stream), 0, "DecompressionFaillure"},
      {"corrupt stream", concat(header(200, 1), corrupt), 0, "DecompressionFaillure"},
      {"truncated stream", concat(header(200, 1), Bytes(stream.begin(), stream.end() - 6)), 0,
       "DecompressionFaillure"},
      {"no payload", header(10, 1), 0, "DecompressionFaillure"},
      {"not zlib at all", concat(header(4, 1), {'a', 'b', 'c', 'd'}), 0, "DecompressionFaillure"},
      {"claim beyond any inflation of the payload",
       concat(header(static_cast<std::uint32_t>(stream.size() * 1032 + 1), 1), stream), 0, "DecompressionFaillure"},
      {"claim of 4 GiB", concat(header(0xffffffff, 1), randomBytes(8 << 20)), 0, "DecompressionFaillure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes target{1, 2, 3};
    EXPECT_EQ(ZuTestFailure::nameOf([&] { ZuCompress::decompressToTargetWithOffset(c.source, target, c.offset); }),
              c.failure);
  }
}

}  // namespace
