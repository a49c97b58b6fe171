/*
 * Checks how NSURL takes a text apart: hosts come back in lower case, and the path is split before
 * it is decoded, so %2F gives a "/" within one component.
 */
#include "platform/foundation/NSURL.h"

#include <gtest/gtest.h>

namespace {

TEST(NSURLTest, HostAndPathComponentsOfAnySchemeDecodedSegmentBySegment) {
  const struct {
    const char* url;
    std::optional<std::string> host;
    std::vector<std::string> components;
  } cases[] = {
      {"https://Reset.Example.org/rpw/demo/t%20mp", "reset.example.org", {"/", "rpw", "demo", "t mp"}},
      {"myapp://open//a/%2F/", "open", {"/", "a", "/"}},
      {"https://example.org", "example.org", {"/"}},
      {"https://example.org/%zz", "example.org", {"/", "%zz"}},
      {"no url at all", std::nullopt, {}},
      {"", std::nullopt, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(NSURL::host(row.url), row.host);
    EXPECT_EQ(NSURL::pathComponents(row.url), row.components);
  }
  // The length of 12 keeps the zero byte in the view, where a bare literal would end at it.
  EXPECT_FALSE(NSURL::host(std::string_view("https://a\0b/", 12)));
}

}  // namespace
