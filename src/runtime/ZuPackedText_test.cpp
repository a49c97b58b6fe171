#include "runtime/ZuPackedText.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTestFailure.h"

namespace {

// A list of `count` records whose values need escaping, and its markup
// written out by hand.
struct Records {
  explicit Records(int count) : root(std::make_shared<ZuClass>("Root")) {
    auto list = root->list("Rows");
    markup = "<Class Name=\"Root\"><ClassList Name=\"Rows\">";
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      auto row = list->append();
      row->attribute("Text")->setValue("row " + n + " <of> \"many\" & more");
      row->attribute("Null");
      markup += "<Class Name=\"Rows\"><Attribute Name=\"Text\">row " + n +
                " &lt;of&gt; &quot;many&quot; &amp; more</Attribute><Attribute Name=\"Null\" Null=\"True\"/></Class>";
    }
    markup += "</ClassList></Class>";
  }
  std::shared_ptr<ZuClass> root;
  std::string markup;
};

// The text grows from its first room many times over while a tree is
// packed into it, after what it holds.
TEST(ZuPackedTextTest, PackingAppendsAndGrowsTheText) {
  Records records(2000);
  ZuPackedText text;
  records.root->packToText(text);
  EXPECT_EQ(text.view(), records.markup);
  records.root->packToText(text);
  EXPECT_EQ(text.view(), records.markup + records.markup);
  text.clear();
  Records one(1);
  one.root->packToText(text);
  EXPECT_EQ(text.view(), one.markup);
  std::string out = "before";
  records.root->packToString(out);
  EXPECT_EQ(out, "before" + records.markup);
}

// The request's bytes are the text and a zero, in the text's own room,
// also for a text that never had room.
TEST(ZuPackedTextTest, TheClosingZeroEndsTheTextInPlace) {
  ZuPackedText empty;
  auto none = empty.bytesWithClosingZero();
  EXPECT_EQ(std::string(none.begin(), none.end()), std::string(1, '\0'));
  Records records(300);
  ZuPackedText text;
  records.root->packToText(text);
  auto bytes = text.bytesWithClosingZero();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), records.markup + '\0');
  EXPECT_EQ(static_cast<const void*>(bytes.data()), static_cast<const void*>(text.view().data())) << "not copied";
}

// A tree too deep to pack fails part way, after writing into the text's
// room: the text is left as it was.
TEST(ZuPackedTextTest, ATreeTooDeepLeavesTheTextAsItWas) {
  Records records(100);
  auto bottom = records.root->class_("Deep");
  for (int level = 0; level < ZuClassElement::kMaxDepth; ++level) bottom = bottom->class_("Deep");
  ZuPackedText text;
  Records one(1);
  one.root->packToText(text);
  EXPECT_EQ(ZuTestFailure::nameOf([&] { records.root->packToText(text); }), "ElementTreeTooDeep");
  EXPECT_EQ(text.view(), one.markup);
  std::string out = "before";
  EXPECT_EQ(ZuTestFailure::nameOf([&] { records.root->packToString(out); }), "ElementTreeTooDeep");
  EXPECT_EQ(out, "before");
}

}  // namespace
