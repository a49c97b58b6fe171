#include "runtime/ZuPackedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/ZuUTF8.h"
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

// Parts are checked for characters XML does not allow as they are set or
// added to (a reply's, by its parser), so a text is read again only when one of
// its parts holds such a character: wherever it stands, the text's answer is
// that of reading the whole text, also when packed again from kept plans.
TEST(ZuPackedTextTest, CharactersXmlDoesNotAllowAreFoundInEveryPart) {
  const struct {
    const char* label;
    std::function<void(ZuClass&)> build;
    bool allowed;
  } cases[] = {
      {"letters, emoji, tabs and specials",
       [](ZuClass& root) { root.attribute("V")->setValue("caf\xC3\xA9 \xF0\x9F\x98\x80\t& <b>"); }, true},
      {"a control character after a special", [](ZuClass& root) { root.attribute("V")->setValue("a & \x01"); }, false},
      {"a sequence broken off at a value's end", [](ZuClass& root) { root.attribute("V")->setValue("ab\xC3"); }, false},
      {"U+FFFE past the first special that a plan keeps",
       [](ZuClass& root) { root.attribute("V")->setValue(std::string(20000, 'x') + "&" + "\xEF\xBF\xBE"); }, false},
      {"U+FFFF after more growth than a plan keeps",
       [](ZuClass& root) { root.attribute("V")->setValue(std::string(20000, '"') + "\xEF\xBF\xBF"); }, false},
      {"a reply's value in pieces",
       [](ZuClass& root) {
         auto value = root.attribute("V");
         value->appendValue("caf\xC3");
         value->appendValue("\xA9");
       },
       true},
      {"a reply's value with a control character",
       [](ZuClass& root) {
         auto value = root.attribute("V");
         value->appendValue("ok &amp");
         value->appendValue("\x1F");
       },
       false},
      {"a value replaced by an allowed one",
       [](ZuClass& root) {
         root.attribute("V")->setValue("\x01");
         root.attribute("V")->setValue("fine");
       },
       true},
      {"an allowed value replaced",
       [](ZuClass& root) {
         root.attribute("V")->setValue("fine");
         root.attribute("V")->setValue("\xB6");
       },
       false},
      {"a value made null",
       [](ZuClass& root) {
         root.attribute("V")->setValue("\x01");
         root.attribute("V")->setValue(std::nullopt);
       },
       true},
      {"an attribute's name", [](ZuClass& root) { root.attribute("N\x02")->setValue("v"); }, false},
      {"a null attribute's name", [](ZuClass& root) { root.attribute("N\x02"); }, false},
      {"a class's name", [](ZuClass& root) { root.class_("C\xFF"); }, false},
      {"a list's name", [](ZuClass& root) { root.list("L\x1B")->append(); }, false},
      {"the root's name", [](ZuClass& root) { root.changeName("R\xEF\xBF\xBE"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto root = std::make_shared<ZuClass>("Root");
    root->attribute("First")->setValue("plain & simple");
    c.build(*root);
    root->attribute("Last")->setValue("plain");
    ZuPackedText text;
    root->packToText(text);
    const std::size_t first = ZuUTF8::firstNonXmlCharacter(text.view());
    EXPECT_EQ(first == std::string_view::npos, c.allowed);
    EXPECT_EQ(text.firstNonXmlCharacter(), first);
    text.clear();
    root->packToText(text);
    EXPECT_EQ(text.firstNonXmlCharacter(), first);
    // An emptied text forgets what it held.
    text.clear();
    Records(3).root->packToText(text);
    EXPECT_EQ(text.firstNonXmlCharacter(), std::string_view::npos);
  }
}

// The envelope's interface path and name are parts of the text too.
TEST(ZuPackedTextTest, CharactersXmlDoesNotAllowAreFoundInTheEnvelope) {
  struct Envelope : ZuClass {
    using ZuClass::packAsMessage;
    using ZuClass::ZuClass;
  };
  Envelope request("Request");
  request.attribute("Code")->setValue("D1");
  for (const auto& [path, name] : {std::pair{"Path\x01", "Name"}, std::pair{"Path", "Na\xC3me"}}) {
    SCOPED_TRACE(std::string(path) + " " + name);
    ZuPackedText text;
    request.packAsMessage(text, path, name, false);
    ASSERT_NE(ZuUTF8::firstNonXmlCharacter(text.view()), std::string_view::npos);
    EXPECT_EQ(text.firstNonXmlCharacter(), ZuUTF8::firstNonXmlCharacter(text.view()));
  }
}

}  // namespace
