#include "runtime/ZuParser.h"

#include <gtest/gtest.h>

#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTestFailure.h"

namespace {

class MessageTarget : public ZuClass {
 public:
  MessageTarget() : ZuClass("Request") {}
  bool isMessage() const override { return true; }
};

std::string pack(const ZuClass& c) {
  std::string out;
  c.packToString(out);
  return out;
}

// The name and reason of the failure, or "" when none.
std::string failure(ZuParser& parser, std::string_view xml) {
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
  EXPECT_EQ(message->list("Topics")->itemAt(0)->name(), "Topics");
  EXPECT_TRUE(message->attribute("Empty")->isNull());
  EXPECT_TRUE(message->attribute("Closed")->isNull());
  EXPECT_EQ(message->attribute("Twice")->value(), "ab");
  EXPECT_EQ(message->attribute("Inner")->value(), "x");
}

TEST(ZuParserTest, ChunkedCharacterDataJoinsIntoOneValue) {
  std::string longValue(100000, 'x');
  longValue += "&lt;&#233;";
  auto target = ZuClass::initFromXmlString("<Class Name=\"R\"><Attribute Name=\"V\">" + longValue +
                                           "</Attribute></Class>");
  EXPECT_EQ(target->name(), "R");
  EXPECT_EQ(target->attribute("V")->value(), std::string(100000, 'x') + "<\xc3\xa9");
}

TEST(ZuParserTest, ServerFaults) {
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
  EXPECT_EQ(second.exceptionDescription(), "okv");
  EXPECT_TRUE(message->attribute("A")->isNull());
  second.resetException();
  EXPECT_FALSE(second.exceptionCode().has_value());
}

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
    std::shared_ptr<ZuClass> target =
        row.message ? std::make_shared<MessageTarget>() : std::make_shared<ZuClass>("Class");
    ZuParser parser(target);
    EXPECT_EQ(failure(parser, row.xml), row.failure);
    // The parser is usable again after a failure.
    EXPECT_EQ(failure(parser, row.message ? "<Message Name=\"M\"/>" : "<Class Name=\"C\"/>"), "");
  }
}

TEST(ZuParserTest, NotXmlReportsTheParserDescription) {
  for (const char* body : {"", "<html><body>Error</html>", "plain text", "<Message Name=\"M\">"}) {
    SCOPED_TRACE(body);
    ZuParser parser(std::make_shared<MessageTarget>());
    auto text = failure(parser, body);
    EXPECT_EQ(text.rfind("InvalidXml: ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("InvalidXml: ").size());
  }
}

TEST(ZuParserTest, StopsAtTheTerminatingZeroAndLoadsNoEntities) {
  auto target = std::make_shared<ZuClass>("Class");
  ZuParser parser(target);
  std::string body = "<Class Name=\"C\"><Attribute Name=\"A\">v</Attribute></Class>";
  body.push_back('\0');
  body += "garbage<<<";
  parser.unpackFromXmlString(body);
  EXPECT_EQ(target->attribute("A")->value(), "v");

  const char* external =
      "<!DOCTYPE Class [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
      "<Class Name=\"C\"><Attribute Name=\"A\">&x;</Attribute></Class>";
  auto other = std::make_shared<ZuClass>("Class");
  ZuParser second(other);
  failure(second, external);
  EXPECT_TRUE(!other->hasElement("A") || other->attribute("A")->isNull() ||
              other->attribute("A")->value().find("root:") == std::string::npos);
}

TEST(ZuParserTest, PackedRequestsParseBackToTheSameTree) {
  auto original = std::make_shared<ZuClass>("Rec");
  original->attribute("A")->setValue("<&'\">");
  original->attribute("N");
  original->list("L")->append()->attribute("X")->setValue("1");
  original->class_("C")->attribute("Y")->setValue("");
  auto copy = ZuClass::initFromXmlString(pack(*original));
  // An empty value reads back as null, as the reply rules say.
  original->class_("C")->attribute("Y")->setValue(std::nullopt);
  EXPECT_EQ(pack(*copy), pack(*original));
}

}  // namespace
