/*
 * Feeds literal reply texts to the parser and checks what comes out: the values in the target
 * tree, the failure raised, or the fault kept beside the tree. Texts reach the parser through
 * unpackFromXmlString, or through ZuClass::initFromXmlString where a new plain class will do as
 * the target. Whole trees are compared as packed text, single values by lookup. Lookups such as
 * attribute() and list() add an element that is missing, so the tests ask hasElement or count
 * elements where presence itself matters.
 */
#include "runtime/ZuParser.h"

#include <gtest/gtest.h>

#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuPackedText.h"
#include "platform/foundation/ZuUTF8.h"
#include "testing/ZuTestFailure.h"

namespace {

// A target whose isMessage makes the parser ask for a "Message" root. It starts out named
// "Request", so a test can see the name of the reply replace it.
class MessageTarget : public ZuClass {
 public:
  MessageTarget() : ZuClass("Request") {}
  bool isMessage() const override { return true; }
};

// Gives the whole tree as one string, so that names, order and values are compared in one step.
std::string pack(const ZuClass& c) {
  std::string out;
  c.packToString(out);
  return out;
}

// The name and reason of the failure, or "" when none.
std::string failure(ZuParser& parser, std::string_view xml) {
  // Catching the failure here lets a table of cases compare plain strings and go on to its next
  // row, with "" as the expected text of a row that must succeed.
  return ZuTestFailure::nameAndReasonOf([&] { parser.unpackFromXmlString(xml); });
}

TEST(ZuParserTest, WrappersLeaveNoTraceAndTheMessageTakesTheReplyName) {
  auto message = std::make_shared<MessageTarget>();
  ZuParser parser(message);
  parser.unpackFromXmlString(
      "<KaReply><Xml><Message Name=\"LoadDocuments\">\n  <Attribute Name=\"DocumentCode\">A&amp;B</Attribute>\n"
      "<ClassList Name=\"Topics\"><Class Name=\"Other\"><Attribute Name=\"T\">1</Attribute></Class></ClassList>"
      "<Unknown><Attribute Name=\"Inner\">x</Attribute></Unknown>"
      "<Attribute Name=\"Empty\"></Attribute><Attribute Name=\"Closed\"/>"
      "<Attribute Name=\"Twice\">a</Attribute><Attribute Name=\"Twice\">b</Attribute>"
      "</Message></Xml></KaReply>");
  EXPECT_FALSE(parser.containsException());
  EXPECT_EQ(message->name(), "LoadDocuments");
  EXPECT_EQ(message->attribute("DocumentCode")->value(), "A&B");
  // The item was sent as "Other" but takes the name of its list.
  EXPECT_EQ(message->list("Topics")->itemAt(0)->name(), "Topics");
  // An empty element and a self-closed one both read as null, not as an empty string.
  EXPECT_TRUE(message->attribute("Empty")->isNull());
  EXPECT_TRUE(message->attribute("Closed")->isNull());
  // A repeated name adds to the element already there: "a" and then "b" give "ab".
  EXPECT_EQ(message->attribute("Twice")->value(), "ab");
  // An unknown element inside the root is skipped but its children are not: "Inner" lands in the
  // message that encloses "Unknown".
  EXPECT_EQ(message->attribute("Inner")->value(), "x");
}

TEST(ZuParserTest, ChunkedCharacterDataJoinsIntoOneValue) {
  std::string longValue(100000, 'x');
  // The two references end the long run of text, so the value must be joined from several pieces.
  // Character 233 comes back as the two UTF-8 bytes C3 A9.
  longValue += "&lt;&#233;";
  auto target = ZuClass::initFromXmlString("<Class Name=\"R\"><Attribute Name=\"V\">" + longValue +
                                           "</Attribute></Class>");
  EXPECT_EQ(target->name(), "R");
  EXPECT_EQ(target->attribute("V")->value(), std::string(100000, 'x') + "<\xc3\xa9");
}

TEST(ZuParserTest, ServerFaults) {
  // The message is shared by both parsers below, while the fault belongs to the parser that read
  // it: the second one starts with none.
  auto message = std::make_shared<MessageTarget>();
  ZuParser parser(message);
  parser.unpackFromXmlString(
      "<KaReply><Result Code=\"KaUnknownArea\" Source=\"Server\">Area &amp; gone</Result></KaReply>");
  EXPECT_TRUE(parser.containsException());
  EXPECT_EQ(parser.exceptionCode(), "KaUnknownArea");
  EXPECT_EQ(parser.exceptionSource(), "Server");
  EXPECT_EQ(parser.exceptionDescription(), "Area & gone");

  // A Code without a Source is no fault, but takes every later character.
  ZuParser second(message);
  second.unpackFromXmlString(
      "<KaReply><Result Code=\"0\">ok</Result><Message Name=\"M\"><Attribute Name=\"A\">v</Attribute>"
      "</Message></KaReply>");
  EXPECT_FALSE(second.containsException());
  // "ok" comes from the Result and "v" from the later attribute, whose own value therefore stays
  // null.
  EXPECT_EQ(second.exceptionDescription(), "okv");
  EXPECT_TRUE(message->attribute("A")->isNull());
  // Resetting clears the code as well, even though no Source was ever recorded.
  second.resetException();
  EXPECT_FALSE(second.exceptionCode().has_value());
}

// Each row breaks one nesting rule and names the exact failure. An unknown element such as "html"
// is refused as a root, although the same element is skipped once a root is open. The last row is
// well nested, but its second "X" finds a class where an attribute is wanted, so the failure comes
// from the tree and not from the XML.
TEST(ZuParserTest, MalformedReplies) {
  struct Case {
    const char* xml;
    bool message;
    const char* failure;
  } cases[] = {
      {"<Class Name=\"C\"/>", true, "InvalidXml: Excpected a 'Message' node"},
      {"<Message Name=\"C\"/>", false, "InvalidXml: Excpected a 'Class' node"},
      {"<html><body>Internal Server Error</body></html>", true, "InvalidXml: Excpected a 'Message' node"},
      {"<Message Name=\"M\"><Message Name=\"N\"/></Message>", true, "InvalidXml: Messages must be root nodes"},
      {"<Message Name=\"M\"><Attribute Name=\"A\"><Class Name=\"C\"/></Attribute></Message>", true,
       "InvalidXml: Classes can only be created underneath a class or a list"},
      {"<Message Name=\"M\"><ClassList Name=\"L\"><Attribute Name=\"A\"/></ClassList></Message>", true,
       "InvalidXml: Attributes can only be created underneath a class"},
      {"<Message Name=\"M\"><Attribute Name=\"A\"><ClassList Name=\"L\"/></Attribute></Message>", true,
       "InvalidXml: List can only be created underneath a class"},
      {"<Message Name=\"M\"><Class Name=\"X\"/><Attribute Name=\"X\"/></Message>", true,
       "ElementIsNoAttribute: Element found is not an attribute"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.xml);
    // Every row gets a fresh target, since a failed parse may leave elements behind that would
    // change the next result.
    std::shared_ptr<ZuClass> target =
        row.message ? std::make_shared<MessageTarget>() : std::make_shared<ZuClass>("Class");
    ZuParser parser(target);
    EXPECT_EQ(failure(parser, row.xml), row.failure);
    // The parser is usable again after a failure.
    EXPECT_EQ(failure(parser, row.message ? "<Message Name=\"M\"/>" : "<Class Name=\"C\"/>"), "");
  }
}

// The bodies are an empty one, a wrongly closed one, bare text and one that ends too early.
TEST(ZuParserTest, NotXmlReportsTheParserDescription) {
  for (const char* body : {"", "<html><body>Error</html>", "plain text", "<Message Name=\"M\">"}) {
    SCOPED_TRACE(body);
    ZuParser parser(std::make_shared<MessageTarget>());
    auto text = failure(parser, body);
    // Just the prefix is fixed here; the wording after it is left open and must only not be empty.
    EXPECT_EQ(text.rfind("InvalidXml: ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("InvalidXml: ").size());
  }
}

TEST(ZuParserTest, StopsAtTheTerminatingZeroAndLoadsNoEntities) {
  auto target = std::make_shared<ZuClass>("Class");
  ZuParser parser(target);
  std::string body = "<Class Name=\"C\"><Attribute Name=\"A\">v</Attribute></Class>";
  // The zero is pushed on its own because a C string literal appended with += would end at it. The
  // malformed bytes that follow would fail the parse if they were read.
  body.push_back('\0');
  body += "garbage<<<";
  parser.unpackFromXmlString(body);
  EXPECT_EQ(target->attribute("A")->value(), "v");

  const char* external =
      "<!DOCTYPE Class [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
      "<Class Name=\"C\"><Attribute Name=\"A\">&x;</Attribute></Class>";
  auto other = std::make_shared<ZuClass>("Class");
  ZuParser second(other);
  // The result is dropped on purpose: refusing the document and reading it without the entity are
  // both accepted, and just the tree is checked.
  failure(second, external);
  // The order of the tests matters: hasElement comes first because attribute() would add "A", and
  // isNull comes before value() is read. A value that is present must not hold text from the file
  // the entity points to.
  EXPECT_TRUE(!other->hasElement("A") || other->attribute("A")->isNull() ||
              other->attribute("A")->value().find("root:") == std::string::npos);
}

TEST(ZuParserTest, PackedRequestsParseBackToTheSameTree) {
  auto original = std::make_shared<ZuClass>("Rec");
  // These are the five characters XML has predefined entities for, so packing must escape what
  // parsing then turns back.
  original->attribute("A")->setValue("<&'\">");
  // Touching the attribute is enough to add it, which puts a null value into the round trip.
  original->attribute("N");
  original->list("L")->append()->attribute("X")->setValue("1");
  original->class_("C")->attribute("Y")->setValue("");
  auto copy = ZuClass::initFromXmlString(pack(*original));
  // An empty value reads back as null, as the reply rules say.
  original->class_("C")->attribute("Y")->setValue(std::nullopt);
  EXPECT_EQ(pack(*copy), pack(*original));
}

TEST(ZuParserTest, NestingBeyondATreeIsRefusedWhateverTheElements) {
  const int limit = ZuClassElement::kMaxDepth;
  // Repeats the opening text and then the closing text `depth` times, giving one chain of elements
  // with no siblings.
  auto nested = [](const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  struct Case {
    const char* name;
    std::string xml;
    const char* failure;
  };
  // The parser allows two levels more than a tree, 202 with the limit of 200 that the failure text
  // names. So 203 wrappers fail, and so does a root around 202 unknown elements, 203 in all. The
  // last row has two wrappers around 200 classes, exactly 202, and must pass.
  const Case cases[] = {
      {"wrappers without end", nested("<Xml>", "</Xml>", limit + 3),
       "ElementTreeTooDeep: The element tree nests deeper than 200 levels"},
      {"unknown elements inside the root",
       "<Class Name=\"R\">" + nested("<x>", "</x>", limit + 2) + "</Class>",
       "ElementTreeTooDeep: The element tree nests deeper than 200 levels"},
      {"a hundred thousand levels", nested("<Class Name=\"C\">", "</Class>", 100000),
       "ElementTreeTooDeep: The element tree nests deeper than 200 levels"},
      {"wrappers around a tree at the limit",
       "<KaReply><Xml>" + nested("<Class Name=\"C\">", "</Class>", limit) + "</Xml></KaReply>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZuParser parser(std::make_shared<ZuClass>("Class"));
    EXPECT_EQ(failure(parser, c.xml), c.failure);
  }
}

TEST(ZuParserTest, EntityDeclarationsAreReadAndLeaveNothingBehind) {
  // libxml2 keeps declared entities in a document of its own; the sanitizer
  // builds see it leak when the parser does not free it.
  auto target = ZuClass::initFromXmlString(
      "<!DOCTYPE Class [<!ENTITY e \"entity\"><!ELEMENT Class ANY>]>"
      "<Class Name=\"R\"><Attribute Name=\"A\">v</Attribute></Class>");
  // The declarations before the root must not disturb the value; the entity is declared but not
  // used.
  EXPECT_EQ(target->attribute("A")->value(), "v");
}

// Items are appended after the fields of the item before them; each case is
// read as if every field were looked up by name.
TEST(ZuParserTest, ListItemsThatDepartFromTheItemBeforeThemAreReadByName) {
  // The value goes in unescaped, so a case can pass a reference such as "&amp;4" and have the
  // parser decode it.
  auto attr = [](std::string_view name, std::string_view value) {
    return "<Attribute Name=\"" + std::string(name) + "\">" + std::string(value) + "</Attribute>";
  };
  // The name "x" does not matter, as items take the name of their list; the expected trees rely on
  // this by using append() alone.
  auto item = [](const std::string& fields) { return "<Class Name=\"x\">" + fields + "</Class>"; };
  struct Case {
    const char* what;
    std::string items;
    // The items as the code would build them.
    void (*build)(ZuClassList& list);
  };
  const Case cases[] = {
      {"same fields", item(attr("A", "1") + attr("B", "2")) + item(attr("A", "3") + attr("B", "4")),
       [](ZuClassList& l) {
         // Both items get "A" before either gets "B". The order between items does not count, only
         // the order of fields within each one.
         for (const char* v : {"1", "3"}) l.append()->attribute("A")->setValue(v);
         l.itemAt(0)->attribute("B")->setValue("2");
         l.itemAt(1)->attribute("B")->setValue("4");
       }},
      {"other order, a field twice", item(attr("A", "1") + attr("B", "2")) + item(attr("B", "3") + attr("A", "4") + attr("B", "5")),
       [](ZuClassList& l) {
         auto first = l.append();
         first->attribute("A")->setValue("1");
         first->attribute("B")->setValue("2");
         auto second = l.append();
         // "B" occurs twice in the second item, so "3" and "5" join to "35", and it stays ahead of
         // "A" because it was touched first.
         second->attribute("B")->setValue("35");
         second->attribute("A")->setValue("4");
       }},
      {"a field twice in a following item", item(attr("A", "1") + attr("B", "2")) + item(attr("A", "3") + attr("A", "&amp;4")),
       [](ZuClassList& l) {
         auto first = l.append();
         first->attribute("A")->setValue("1");
         first->attribute("B")->setValue("2");
         // After "A" the item before would suggest "B", but "A" comes again. It must be found by
         // name and extended, giving "3" and "&4" as one value.
         l.append()->attribute("A")->setValue("3&4");
       }},
      {"more, then fewer fields", item(attr("A", "1")) + item(attr("A", "2") + attr("B", "3")) + item(attr("B", "4")),
       [](ZuClassList& l) {
         l.append()->attribute("A")->setValue("1");
         auto second = l.append();
         second->attribute("A")->setValue("2");
         second->attribute("B")->setValue("3");
         // The third item follows one that begins with "A" but starts at "B" itself, and must not
         // gain an "A" on the way.
         l.append()->attribute("B")->setValue("4");
       }},
      {"a class where the item before held an attribute",
       item(attr("A", "1")) + item("<Class Name=\"A\">" + attr("C", "2") + "</Class>"),
       [](ZuClassList& l) {
         l.append()->attribute("A")->setValue("1");
         // An equal name is not enough to follow the item before: here the kind differs, and the
         // new item needs a class of its own.
         l.append()->class_("A")->attribute("C")->setValue("2");
       }},
      {"nested classes and lists",
       item("<Class Name=\"C\">" + attr("D", "1") + "</Class><ClassList Name=\"L\">" + item(attr("E", "2")) + "</ClassList>") +
           item("<Class Name=\"C\">" + attr("F", "3") + attr("D", "4") + "</Class><ClassList Name=\"L\"/>"),
       [](ZuClassList& l) {
         auto first = l.append();
         first->class_("C")->attribute("D")->setValue("1");
         first->list("L")->append()->attribute("E")->setValue("2");
         auto second = l.append();
         // The nested "C" follows the "C" of the first item, which held just "D". "F" departs from
         // it, and "D" is then added after "F".
         second->class_("C")->attribute("F")->setValue("3");
         second->class_("C")->attribute("D")->setValue("4");
         // A list without items is still an element and must appear in the packed text.
         second->list("L");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto parsed = ZuClass::initFromXmlString("<Class Name=\"R\"><ClassList Name=\"Items\">" + c.items + "</ClassList></Class>");
    auto expected = std::make_shared<ZuClass>("R");
    c.build(*expected->list("Items"));
    EXPECT_EQ(pack(*parsed), pack(*expected));
  }
}

// Values come in pieces (text, an entity, text) that grow in place in the
// tree's memory, also where a piece of it is full; a value the target held
// before the reply keeps its start.
TEST(ZuParserTest, ValuesInPiecesAcrossTheTreesMemoryReadWhole) {
  // "Kept" already holds "ab" in the target, so the pieces "c", "&" and "d" must extend it to
  // "abc&d".
  std::string xml = "<Class Name=\"R\"><Attribute Name=\"Kept\">c&amp;d</Attribute><ClassList Name=\"L\">";
  for (int i = 0; i < 5000; ++i) {
    // The tail grows from 0 to 39 characters and starts over, so values end at many different
    // places in memory. Item 41, for example, reads "value 41 & more<x".
    xml += "<Class Name=\"L\"><Attribute Name=\"V\">value " + std::to_string(i) + " &amp; more&lt;" +
           std::string(static_cast<std::size_t>(i % 40), 'x') + "</Attribute><Attribute Name=\"E\"></Attribute></Class>";
  }
  xml += "</ClassList></Class>";
  auto target = std::make_shared<ZuClass>("R");
  target->attribute("Kept")->setValue("ab");
  ZuParser(target).unpackFromXmlString(xml);
  EXPECT_EQ(target->attribute("Kept")->value(), "abc&d");
  auto items = target->list("L")->items();
  // Stops the test here on a wrong count, as the loop below indexes all 5000 items.
  ASSERT_EQ(items.size(), 5000u);
  for (int i = 0; i < 5000; ++i) {
    const std::string expected = "value " + std::to_string(i) + " & more<" + std::string(static_cast<std::size_t>(i % 40), 'x');
    ASSERT_EQ(items[static_cast<std::size_t>(i)]->attribute("V")->value(), expected) << i;
    // The empty attribute sits between two long values and must pick up text from neither.
    ASSERT_TRUE(items[static_cast<std::size_t>(i)]->attribute("E")->isNull()) << i;
  }
}

TEST(ZuParserTest, WideRepliesKeepFirstTouchOrderAndFindEveryName) {
  std::string xml = "<Class Name=\"R\">";
  for (int i = 0; i < 1000; ++i) xml += "<Attribute Name=\"N" + std::to_string(i) + "\">" + std::to_string(i) + "</Attribute>";
  xml += "<Attribute Name=\"N7\">+</Attribute><Attribute Name=\"N999\">+</Attribute></Class>";
  auto target = ZuClass::initFromXmlString(xml);
  // The count is 1000 and not 1002, since the two repeated names add to elements that exist. It is
  // taken before the lookups below, which could add elements themselves.
  ASSERT_EQ(target->elements().size(), 1000u);
  for (int i : {0, 7, 15, 16, 17, 500, 999}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(target->elements()[i]->name(), "N" + std::to_string(i));
    // Compares the elements themselves and not their values: the lookup must return the very one
    // at that position.
    EXPECT_EQ(target->attribute("N" + std::to_string(i)), target->elements()[i]);
  }
  EXPECT_EQ(target->attribute("N7")->value(), "7+");
  EXPECT_EQ(target->attribute("N999")->value(), "999+");
  EXPECT_FALSE(target->hasElement("N1000"));
}

// Values read from a reply are kept as allowed in XML without being read
// again: libxml2, as the parser calls it, refuses every character XML cannot
// carry, however it is written, and what a refused reply left in the tree
// still packs into text XML allows.
TEST(ZuParserTest, CharactersXmlCannotCarryAreRefusedInEveryForm) {
  // "A" is complete before the questionable value in "B" begins, so a refused reply can leave
  // something in the tree to pack. The prolog lets a case declare an entity or another encoding.
  const auto reply = [](std::string_view value, std::string_view prolog = "") {
    return std::string(prolog) + "<Class Name=\"R\"><Attribute Name=\"A\">ok</Attribute><Attribute Name=\"B\">ok " +
           std::string(value) + " end</Attribute></Class>";
  };
  // The forms are raw bytes, decimal and hexadecimal references, CDATA, a declared entity and a
  // text in another encoding. Among the values are surrogates (57343 is DFFF, and ED A0 80 spells
  // D800), overlong sequences such as C0 80, a sequence cut short, and F4 90 80 80, which is
  // 110000, one past the last code point.
  const std::string refused[] = {
      reply("\x01"), reply("\x1F"), reply("&#1;"), reply("&#x1F;"), reply("&#0;"), reply("&#xFFFE;"),
      reply("&#xFFFF;"), reply("&#xD800;"), reply("&#57343;"), reply("&#x110000;"),
      reply("\xEF\xBF\xBE"), reply("\xEF\xBF\xBF"), reply("\xED\xA0\x80"), reply("\xC0\x80"), reply("\xC1\xBF"),
      reply("\xE0\x80\x80"), reply("\x80"), reply("\xE2\x82"), reply("\xF5\x80\x80\x80"), reply("\xF4\x90\x80\x80"),
      reply("<![CDATA[a\x02]]>"), reply("&e;", "<!DOCTYPE Class [<!ENTITY e \"&#2;\">]>"),
      reply("\x03", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")};
  for (const std::string& xml : refused) {
    SCOPED_TRACE(xml);
    auto target = std::make_shared<ZuClass>("R");
    ZuParser parser(target);
    EXPECT_EQ(failure(parser, xml).rfind("InvalidXml: ", 0), 0u);
    ZuPackedText text;
    target->packToText(text);
    // The parse has failed, yet whatever it had added by then must pack without a forbidden
    // character.
    EXPECT_EQ(ZuUTF8::firstNonXmlCharacter(text.view()), std::string_view::npos);
  }
  // What XML allows, written every way, is read and packs as allowed.
  const std::string allowed = reply("&#x9;&#xA;&#xD;\t\x7F\xC2\x85&#xFFFD;&#x10FFFF;\xF4\x8F\xBF\xBF&amp;&lt;<![CDATA[>\"']]>");
  auto target = ZuClass::initFromXmlString(allowed);
  // The first tab, the line feed and the carriage return come from references, the second tab is
  // raw. The carriage return survives because XML turns only literal ones into line feeds. The
  // last code point, 10FFFF, appears twice: once by reference and once as bytes.
  EXPECT_EQ(target->attribute("B")->value(),
            "ok \t\n\r\t\x7F\xC2\x85\xEF\xBF\xBD\xF4\x8F\xBF\xBF\xF4\x8F\xBF\xBF&<>\"' end");
  ZuPackedText text;
  target->packToText(text);
  EXPECT_EQ(text.firstNonXmlCharacter(), std::string_view::npos);

  // A value the target held before the reply is no cleaner for what the
  // reply adds to it.
  auto held = std::make_shared<ZuClass>("R");
  // setValue takes the control character as it is. The parse then succeeds and appends to it, so
  // the packed text must still report a forbidden character, although everything the reply brought
  // is allowed.
  held->attribute("B")->setValue("\x01");
  ZuParser(held).unpackFromXmlString(allowed);
  ZuPackedText heldText;
  held->packToText(heldText);
  EXPECT_NE(heldText.firstNonXmlCharacter(), std::string_view::npos);
}

}  // namespace
