/*
 * Checks the encryption frames of ZuBlowfish: the cipher against published vectors, then the
 * layout of the frame around it and the named failures. A test usually encrypts a small frame,
 * looks at its header or cipher bytes and opens it again with the same key. ECB without any random
 * part makes the output repeatable, which is what allows comparison with fixed bytes. The failure
 * tests damage a good frame byte by byte, so that one rule at a time is broken.
 */
#include "runtime/ZuBlowfish.h"

#include <gtest/gtest.h>
#include <nettle/blowfish.h>

#include <cstdint>
#include <string>

#include "testing/ZuTestFailure.h"

namespace {

// Reads two digits per byte; the loop's bound leaves out a last unpaired digit.
Bytes fromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// Built from a range, not from a C string, because the keys of the vectors contain zero bytes that
// would otherwise cut them short.
std::string keyFromHex(const std::string& hex) {
  const Bytes bytes = fromHex(hex);
  return std::string(bytes.begin(), bytes.end());
}

// Counts up from 1, so for sizes below 256 no byte is zero and data cannot be mistaken for zero
// padding.
Bytes frameOf(std::size_t size) {
  Bytes frame(size);
  for (std::size_t i = 0; i < size; ++i) {
    frame[i] = static_cast<std::uint8_t>(i + 1);
  }
  return frame;
}

// Skips the header of four length bytes and one type byte. The frame must hold at least these
// five.
Bytes cipherOf(const Bytes& frame) { return Bytes(frame.begin() + 5, frame.end()); }

TEST(ZuBlowfishTest, Examples) {
  const ZuBlowfish blowfish("connection key");
  const Bytes compressionFrame = frameOf(13);
  const Bytes encrypted = blowfish.encrypt(compressionFrame);
  // Thirteen plain bytes are padded to two blocks of eight. The header still records 13, which is
  // how decryption knows to drop the three padding bytes.
  ASSERT_EQ(encrypted.size(), 5u + 16u);
  EXPECT_EQ(Bytes(encrypted.begin(), encrypted.begin() + 5), (Bytes{13, 0, 0, 0, 2}));
  EXPECT_EQ(blowfish.decryptWithOffset(encrypted, 0), compressionFrame);
}

// Eric Young's published ECB vectors: key, clear block, cipher block.
TEST(ZuBlowfishTest, PublishedEcbVectors) {
  const char* vectors[][3] = {
      {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
      {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
      {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
      {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
      {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
      {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
      {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
      {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
      {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
      {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
      {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
      {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
      {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
      {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
      {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
      {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
      {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
      {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
      {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
      {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
      {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
      {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
      {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
      {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
      {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
      {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
      {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
      {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
      {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
      {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
      {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
      {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
      {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
  };
  for (const auto& v : vectors) {
    SCOPED_TRACE(std::string("key ") + v[0] + " clear " + v[1]);
    const ZuBlowfish blowfish(keyFromHex(v[0]));
    // Eight clear bytes fill one block without padding, so what follows the header is exactly the
    // published cipher block.
    const Bytes encrypted = blowfish.encrypt(fromHex(v[1]));
    EXPECT_EQ(cipherOf(encrypted), fromHex(v[2]));
    EXPECT_EQ(blowfish.decryptWithOffset(encrypted, 0), fromHex(v[1]));
  }
}

// The published key-schedule vectors: keys of 1 to 24 bytes, one clear block.
TEST(ZuBlowfishTest, PublishedVariableKeyVectors) {
  const std::string keyHex = "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677";
  const char* ciphers[] = {
      "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05", "B39E44481BDB1E6E",
      "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82", "15750E7A4F4EC577", "122BA70B3AB64AE0",
      "3A833C9AFFC537F6", "9409DA87A90F6BF2", "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F",
      "93142887EE3BE15C", "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
      "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
  };
  // A key of n bytes is the first 2n digits, and its cipher stands at n - 1: the one-byte key F0
  // belongs to the first entry.
  for (std::size_t length = 1; length <= 24; ++length) {
    SCOPED_TRACE("key of " + std::to_string(length) + " bytes");
    const ZuBlowfish blowfish(keyFromHex(keyHex.substr(0, 2 * length)));
    EXPECT_EQ(cipherOf(blowfish.encrypt(fromHex("FEDCBA9876543210"))), fromHex(ciphers[length - 1]));
  }
}

TEST(ZuBlowfishTest, OnlyTheFirst56KeyBytesTakePart) {
  // The alphabet twice and four digits make 56 bytes, the most that the cipher takes.
  const std::string key56 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  const Bytes frame = frameOf(40);
  const Bytes encrypted = ZuBlowfish(key56).encrypt(frame);
  EXPECT_EQ(ZuBlowfish(key56 + "beyond").encrypt(frame), encrypted);
  // Shows that the 56th byte does count, so the limit is not lower than stated.
  EXPECT_NE(ZuBlowfish(key56.substr(0, 55)).encrypt(frame), encrypted);
  EXPECT_EQ(ZuBlowfish(key56 + "beyond").decryptWithOffset(encrypted, 0), frame);
}

TEST(ZuBlowfishTest, WeakKeyEncryptsAsTheStandardCipher) {
  const std::string weakKey = "key2031";
  blowfish_ctx context;
  // Guards the premise of the test: nettle answers 0 for a weak key. If it stopped doing so for
  // this one, the checks below would pass without touching the weak-key case.
  ASSERT_EQ(blowfish_set_key(&context, weakKey.size(), reinterpret_cast<const std::uint8_t*>(weakKey.data())), 0)
      << "the key no longer counts as weak; pick another";

  const ZuBlowfish blowfish(weakKey);
  const std::string clear = "0123456789abcdef";
  const Bytes encrypted = blowfish.encrypt(Bytes(clear.begin(), clear.end()));
  // Computed with an independent Blowfish implementation.
  EXPECT_EQ(cipherOf(encrypted), fromHex("0A9E4099543557004DBB9D63F12D87C1"));
  EXPECT_EQ(blowfish.decryptWithOffset(encrypted, 0), Bytes(clear.begin(), clear.end()));
}

TEST(ZuBlowfishTest, PadsToWholeBlocks) {
  const ZuBlowfish blowfish("key");
  struct Case {
    std::size_t plain;
    std::size_t frame;
  };
  // An empty frame is just the header, 13 bytes give 5 + 16 = 21 and 17 give 5 + 24 = 29. Sixteen
  // bytes also give 21: a frame that already fills its blocks gets no extra one.
  for (const Case c : {Case{0, 5}, Case{1, 13}, Case{13, 21}, Case{16, 21}, Case{17, 29}}) {
    SCOPED_TRACE("plain " + std::to_string(c.plain));
    const Bytes encrypted = blowfish.encrypt(frameOf(c.plain));
    EXPECT_EQ(encrypted.size(), c.frame);
    // The lowest length byte holds the whole number because these sizes are below 256.
    EXPECT_EQ(encrypted[0], c.plain);
    EXPECT_EQ(encrypted[4], 2);
    EXPECT_EQ(blowfish.decryptWithOffset(encrypted, 0), frameOf(c.plain));
  }
}

TEST(ZuBlowfishTest, PaddingIsZeroBytes) {
  const ZuBlowfish blowfish("key");
  Bytes encrypted = blowfish.encrypt(frameOf(13));
  // The length is not encrypted, so it can be raised from 13 to 16. That is still within the two
  // blocks, and decryption then returns the three padding bytes as well.
  encrypted[0] = 16;
  Bytes expected = frameOf(13);
  expected.resize(16, 0);
  EXPECT_EQ(blowfish.decryptWithOffset(encrypted, 0), expected);
}

TEST(ZuBlowfishTest, OpensAtAnOffset) {
  const ZuBlowfish blowfish("key");
  // Four bytes stand before the frame. With offset 4 the cipher length is 41 - 4 - 5 = 32, whole
  // blocks; counting from the start of the body would misplace the header.
  Bytes body = {0, 0, 0, 0};
  const Bytes encrypted = blowfish.encrypt(frameOf(30));
  body.insert(body.end(), encrypted.begin(), encrypted.end());
  EXPECT_EQ(blowfish.decryptWithOffset(body, 4), frameOf(30));
}

TEST(ZuBlowfishTest, MalformedFramesFailByName) {
  const ZuBlowfish blowfish("key");
  const Bytes encrypted = blowfish.encrypt(frameOf(13));
  Bytes wrongType = encrypted;
  wrongType[4] = 1;
  Bytes overclaim = encrypted;
  // Claims one byte more than the 16 that the two blocks hold.
  overclaim[0] = 17;
  Bytes ragged = encrypted;
  // Leaves 15 cipher bytes. As they are not whole blocks, none of them counts as decryptable, and
  // the claimed 13 bytes are too many.
  ragged.pop_back();
  Bytes raggedEmpty = ragged;
  // With a claim of 0 nothing needs decrypting, so the same ragged frame opens as an empty one.
  // The empty name in the table stands for no failure.
  raggedEmpty[0] = 0;

  struct Case {
    const char* name;
    Bytes bytes;
    std::uint32_t offset;
    const char* failure;
  };
  // The claim of 0xffffffff bytes is refused before the result is allocated, so a thirteen-byte
  // frame cannot ask for 4 GiB of memory.
  const Case cases[] = {
      {"not type 2", wrongType, 0, "InvalidBufferTypeForDecryption"},
      {"empty", {}, 0, "FrameTooShort"},
      {"shorter than a header", {0, 0, 0, 0}, 0, "FrameTooShort"},
      {"offset past the end", encrypted, 1000, "FrameTooShort"},
      {"plain length beyond the blocks", overclaim, 0, "InvalidBufferLengthForDecryption"},
      {"plain length of 4 GiB", {0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 0,
       "InvalidBufferLengthForDecryption"},
      {"ragged ciphertext", ragged, 0, "InvalidBufferLengthForDecryption"},
      {"ragged ciphertext, nothing claimed", raggedEmpty, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZuTestFailure::nameOf([&] { blowfish.decryptWithOffset(c.bytes, c.offset); }), c.failure);
  }
}

TEST(ZuBlowfishTest, EmptyKeyFailsByName) {
  // The constructor accepts an empty key; the failure comes with the first frame, when the key
  // schedule is made.
  const ZuBlowfish blowfish("");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { blowfish.encrypt(frameOf(8)); }), "InvalidEncryptionKey");
  // A good frame made with another key, so that the empty key alone can be the cause. The key is
  // checked before the header is read.
  const Bytes encrypted = ZuBlowfish("key").encrypt(frameOf(8));
  EXPECT_EQ(ZuTestFailure::nameOf([&] { blowfish.decryptWithOffset(encrypted, 0); }), "InvalidEncryptionKey");
}

}  // namespace
