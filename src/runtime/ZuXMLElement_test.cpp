// The element tree of settings and property texts.

#include "runtime/ZuXMLElement.h"

#include <gtest/gtest.h>

namespace {

// Writes name=text(children), leaving out an empty text or child list, so that one string
// comparison checks names, text, nesting and order.
std::string dump(const ZuXMLElement& element) {
  std::string out = element.name();
  if (!element.text().empty()) out += "=" + element.text();
  if (!element.children().empty()) {
    out += "(";
    // The last child is told by its address, which works because the loop binds by reference; it
    // gets no space after it.
    for (const auto& child : element.children()) out += dump(child) + (&child == &element.children().back() ? "" : " ");
    out += ")";
  }
  return out;
}

TEST(ZuXMLElementTest, Examples) {
  auto root = ZuXMLElement::elementWithXMLString(
      "<Class a=\"1\"><SelectType><Value>1</Value><Value>&lt;2&gt;</Value><Name>Red</Name></SelectType></Class>");
  ASSERT_TRUE(root);
  EXPECT_EQ(dump(*root), "Class(SelectType(Value=1 Value=<2> Name=Red))");
  const ZuXMLElement* select = root->child("SelectType");
  ASSERT_TRUE(select);
  EXPECT_EQ(select->childrenNamed("Value").size(), 2u);
  // Two children are named Value; child gives the first.
  EXPECT_EQ(select->child("Value")->text(), "1");
  EXPECT_EQ(root->child("Missing"), nullptr);
  EXPECT_TRUE(select->childrenNamed("Missing").empty());
  EXPECT_EQ(root->attribute("a"), "1");
  EXPECT_EQ(root->attribute("b"), std::nullopt);
  EXPECT_EQ(select->attribute("a"), std::nullopt) << "an element's own attributes only";
}

TEST(ZuXMLElementTest, TextsThatAreNoXmlGiveNothing) {
  std::string deep;
  for (int i = 0; i <= ZuXMLElement::kMaxDepth; ++i) deep += "<a>";
  std::string deepest;
  // Exactly kMaxDepth elements, all closed: the limit itself is still accepted, as the last check
  // expects.
  for (int i = 0; i < ZuXMLElement::kMaxDepth; ++i) deepest += "<a>";
  for (int i = 0; i < ZuXMLElement::kMaxDepth; ++i) deepest += "</a>";
  const std::string cases[] = {"", "not xml", "<a>", "<a></b>", "<a/><b/>", deep,
                               "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"};
  for (const auto& text : cases) {
    // Cut short because the deep text runs to 603 characters.
    SCOPED_TRACE(text.substr(0, 40));
    auto root = ZuXMLElement::elementWithXMLString(text);
    // An external entity is never loaded: either no tree or one without the file.
    if (root) {
      // "root:" would show that the password file's content had reached the tree.
      EXPECT_EQ(root->text().find("root:"), std::string::npos);
    }
    // Searching back from position 0 tests only the start of the text. The DOCTYPE case is left
    // out because the parser may either refuse it or give a tree.
    if (text.rfind("<!DOCTYPE", 0) != 0) {
      EXPECT_FALSE(root);
    }
  }
  EXPECT_TRUE(ZuXMLElement::elementWithXMLString(deepest));
}

}  // namespace
