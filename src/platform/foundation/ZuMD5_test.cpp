/*
 * Compares digests with known values for empty input, plain text and bytes with a zero inside.
 */
#include "platform/foundation/ZuMD5.h"

#include <gtest/gtest.h>

#include "platform/foundation/Bytes.h"

namespace {

// The last case would fail if the input were read as a C string, ending at its first zero.
TEST(ZuMD5Test, HexDigest) {
  const struct {
    const char* name;
    Bytes bytes;
    const char* digest;
  } cases[] = {
      {"empty", {}, "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", {'a', 'b', 'c'}, "900150983cd24fb0d6963f7d28e17f72"},
      {"zero byte inside", {'a', 0, 'b'}, "70350f6027bce3713f6b76473084309b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZuMD5::hexDigest(c.bytes), c.digest);
  }
}

}  // namespace
