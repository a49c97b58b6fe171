// The generated interfaces and messages: what they put on the wire, how a
// reply reads through them, the irregular names the server relies on, and
// operations against the development server.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "devserver/ZuDevServer.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuWireFrame.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestFailure.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

using Reply = ZuFakeHttpClient::Reply;

// Gives the complete request text, envelope included. packToString() writes into a string of the
// caller, which starts empty here so that the result holds this message alone.
std::string packed(const ZuMessage& message) {
  std::string out;
  message.packToString(out);
  return out;
}

// The message text between the envelope's tags.
std::string body(const ZuMessage& message) {
  // Cuts from the opening Message tag up to the last closing envelope tag, so tests of the fields
  // need not repeat the component path and interface name. An operation without fields gives
  // <Message Name="Initialize"></Message>. Were the Message tag not there, substr() would throw
  // std::out_of_range and the test would fail.
  const std::string text = packed(message);
  const auto start = text.find("<Message ");
  return text.substr(start, text.rfind("</KaRequest>") - start);
}

// Copies the characters only, without a terminating zero, so the reply body is exactly as long as
// the text.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// GoogleTest makes a new fixture for each test, so no message or connection carries over. The
// environment and the home are declared before the connection, and so are set up before it and
// destroyed after it.
class ZuGeneratedMessageTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  // Made without a key. The tests that talk to the development server make their own connection,
  // because its address is known only after the server has started.
  std::shared_ptr<QuorvelConnection> connection_ =
      QuorvelConnection::initWithAddressApplicationCode("host", "Services");
};

// Walks through the life of a message before sending: fresh from its factory, with fields set, and
// with a field read that was never set.
TEST_F(ZuGeneratedMessageTest, Examples) {
  auto records = connection_->FolderDocumentObjectControlInterface();
  auto message = records->createGetInfoMessage();
  EXPECT_EQ(message->name(), "GetInfo");
  EXPECT_EQ(message->interface(), records);
  EXPECT_TRUE(message->returnOutputOnly());
  // Elements come into being when a field is first set or read, not when the message is created.
  // That is why a fresh message packs to an empty operation.
  EXPECT_EQ(message->elements().size(), 0u) << "idle, without children";
  EXPECT_EQ(std::string(FolderDocumentObjectControl_GetInfoMessage::kTransactionGetInfo), "GetInfo");

  // Two messages of one factory are independent.
  auto other = records->createGetInfoMessage();
  // Sets the field on one message only. If the factory handed out a shared object, the other
  // message would now have the field too.
  message->setFolderDocumentObjectId("{1}");
  EXPECT_FALSE(other->hasElement("FolderDocumentObjectId"));

  // A negative number must come back with its sign.
  message->setDocumentVersionNumber(-1);
  EXPECT_EQ(message->DocumentVersionNumber(), -1);
  EXPECT_EQ(message->FolderDocumentObjectId(), "{1}");
  // FolderId was never set, and the plain getter fails on a null field instead of giving an empty
  // string. Code that may meet a null field has to ask isNullFolderId() first, as the loops over
  // the replies below do.
  EXPECT_EQ(ZuTestFailure::nameOf([&] { message->FolderId(); }), "ElementIsNull");
  EXPECT_TRUE(message->isNullFolderId()) << "the read added it as null";
}

// Packs an untouched message from each of four factories and compares the whole text, so the
// envelope is checked with nothing else in it.
TEST_F(ZuGeneratedMessageTest, NamesOfTheFourInterfaces) {
  struct Row {
    std::shared_ptr<ZuMessage> message;
    const char* interfaceName;
    const char* componentPath;
    const char* operation;
  };
  // The row keeps its message alive through the shared pointer. Each expected name is written out,
  // so a change to a constant in the interface classes shows up as a difference.
  const Row rows[] = {
      {connection_->DocumentControlInterface()->createLoadDocumentTopicValuesMessage(),
       "Moltrix.Document.Generic.DocumentControl", "\\Moltrix\\DocumentControlMgr", "LoadDocumentTopicValues"},
      {connection_->FolderDocumentControlInterface()->createRegisterAllItemsAsReadMessage(),
       "Moltrix.Document.Generic.FolderDocumentControl", "\\Moltrix\\FolderDocumentControlMgr",
       "RegisterAllItemsAsRead"},
      {connection_->FolderMeasurementControlInterface()->createCollateMessage(),
       "Moltrix.Document.Generic.FolderMeasurementControl", "\\Moltrix\\FolderMeasurementControlMgr", "Collate"},
      {connection_->FolderDocumentObjectControlInterface()->createObtainUserDocumentObjectsMessage(),
       "Moltrix.Document.Generic.FolderDocumentObjectControl", "\\Moltrix\\FolderDocumentObjectControlMgr",
       "ObtainUserDocumentObjects"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operation);
    // Even without fields the Message element has an opening and a closing tag; it is not
    // shortened to a self-closing one. The attributes of the envelope have a fixed order: path,
    // name, then ReturnOutputOnly.
    EXPECT_EQ(packed(*row.message), std::string("<KaRequest ComponentPath=\"") + row.componentPath +
                                        "\" InterfaceName=\"" + row.interfaceName +
                                        "\" ReturnOutputOnly=\"true\"><Message Name=\"" + row.operation +
                                        "\"></Message></KaRequest>");
  }
}

// Fixes the exact text of a typical request. The fields appear in the order in which they were
// set, so moving one of the calls below changes the expected text.
TEST_F(ZuGeneratedMessageTest, GetInfoRequestByteForByte) {
  auto message = connection_->FolderDocumentObjectControlInterface()->createGetInfoMessage();
  ZuRequestCodes::setCodes(*message, "Services", "device-1");
  message->setFolderDocumentObjectId("{0A}");
  // With this rule an absent code is still sent, as an attribute marked null. That gives the last
  // attribute of the expected text.
  ZuRequestCodes::setOrganisationCode(*message, std::nullopt, ZuRequestCodes::Organisation::kUnlessEmpty);
  EXPECT_EQ(packed(*message),
            "<KaRequest ComponentPath=\"\\Moltrix\\FolderDocumentObjectControlMgr\" "
            "InterfaceName=\"Moltrix.Document.Generic.FolderDocumentObjectControl\" ReturnOutputOnly=\"true\">"
            "<Message Name=\"GetInfo\">"
            "<Attribute Name=\"ApplicationCode\">Services</Attribute>"
            "<Attribute Name=\"DeviceCode\">device-1</Attribute>"
            "<Attribute Name=\"FolderDocumentObjectId\">{0A}</Attribute>"
            "<Attribute Name=\"OrganisationCode\" Null=\"True\"/>"
            "</Message></KaRequest>");
}

// Tests each rule for the organisation code against an absent, an empty and a filled code, except
// kNever, where a filled code is enough to show that it is dropped.
TEST_F(ZuGeneratedMessageTest, OrganisationCodeRules) {
  using Rule = ZuRequestCodes::Organisation;
  const char* const kNull = "<Attribute Name=\"OrganisationCode\" Null=\"True\"/>";
  const char* const kSet = "<Attribute Name=\"OrganisationCode\">ORG</Attribute>";
  struct Case {
    const char* name;
    Rule rule;
    std::optional<std::string> code;
    const char* organisation;  // the attribute, or "" for none
  };
  // The two store rules differ in one case only: without a code, kUnlessEmpty sends a null
  // attribute and kWhenPresent sends nothing. Both leave out an empty code and both send "ORG".
  const Case cases[] = {
      {"document store, no code", Rule::kUnlessEmpty, std::nullopt, kNull},
      {"document store, empty code", Rule::kUnlessEmpty, "", ""},
      {"document store, a code", Rule::kUnlessEmpty, "ORG", kSet},
      {"folder store, no code", Rule::kWhenPresent, std::nullopt, ""},
      {"folder store, empty code", Rule::kWhenPresent, "", ""},
      {"folder store, a code", Rule::kWhenPresent, "ORG", kSet},
      {"never", Rule::kNever, "ORG", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh message for each case, so that an attribute set by the row before cannot make this
    // one pass or fail.
    auto message = connection_->DocumentControlInterface()->createLoadDocumentsMessage();
    ZuRequestCodes::setCodes(*message, "A", "D");
    ZuRequestCodes::setOrganisationCode(*message, c.code, c.rule);
    // The attribute, where there is one, comes right after the two codes, so the expected text is
    // built by putting it before the closing tag. The "" rows therefore demand that nothing at all
    // follows DeviceCode.
    EXPECT_EQ(body(*message), std::string("<Message Name=\"LoadDocuments\">"
                                          "<Attribute Name=\"ApplicationCode\">A</Attribute>"
                                          "<Attribute Name=\"DeviceCode\">D</Attribute>") +
                                  c.organisation + "</Message>");
  }
}

// Covers how values and lists are written in a request: numbers with a fraction, booleans, whole
// numbers, and lists within lists.
TEST_F(ZuGeneratedMessageTest, RequestListsAndValueTexts) {
  auto post = connection_->DocumentControlInterface()->createPostMessage();
  // Doubles are written with six decimals: 52.1 becomes 52.100000 and -4.75 becomes -4.750000.
  post->setLocationLatitude(52.1);
  post->setLocationLongitude(-4.75);
  // append() adds a record to the message's list and returns a handle to it. What is set through
  // the handle afterwards ends up in the packed message, so the handle does not have to be put
  // back.
  auto answer = post->DocumentPropertyValues().append();
  answer.setDocumentPropertyCode("Rows");
  // A record can hold a list of the same name and record type as the one it is in. The expected
  // text shows Row1 nested inside the record of Rows, not next to it.
  answer.DocumentPropertyValues().append().setDocumentPropertyCode("Row1");
  EXPECT_EQ(body(*post),
            "<Message Name=\"Post\">"
            "<Attribute Name=\"LocationLatitude\">52.100000</Attribute>"
            "<Attribute Name=\"LocationLongitude\">-4.750000</Attribute>"
            "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\">"
            "<Attribute Name=\"DocumentPropertyCode\">Rows</Attribute>"
            "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\">"
            "<Attribute Name=\"DocumentPropertyCode\">Row1</Attribute>"
            "</Class></ClassList></Class></ClassList></Message>");

  auto query = connection_->FolderDocumentControlInterface()->createQueryFoldersMessage();
  query->setFilterFolderRecursionDepth(101);
  query->setIncludeFolderStatistics(false);
  // Reading a list that does not exist yet creates it. The lists are packed in the order of first
  // use, and the list name appears twice, on the ClassList and on each Class in it.
  query->FilterFolders().append().setFolderId("{F}");
  query->FilterDocumentLanguages().append().setDocumentLanguage(99999);
  EXPECT_EQ(body(*query),
            "<Message Name=\"QueryFolders\">"
            "<Attribute Name=\"FilterFolderRecursionDepth\">101</Attribute>"
            "<Attribute Name=\"IncludeFolderStatistics\">false</Attribute>"
            "<ClassList Name=\"FilterFolders\"><Class Name=\"FilterFolders\">"
            "<Attribute Name=\"FolderId\">{F}</Attribute></Class></ClassList>"
            "<ClassList Name=\"FilterDocumentLanguages\"><Class Name=\"FilterDocumentLanguages\">"
            "<Attribute Name=\"DocumentLanguage\">99999</Attribute></Class></ClassList></Message>");
}

// Sends a query to a canned reply and then reads the answer from the same message object. What was
// set for the request is gone afterwards, so a caller has to keep its own copy of the request
// values it still needs.
TEST_F(ZuGeneratedMessageTest, TheReplyReplacesTheRequestAndReadsThroughTheAccessors) {
  ZuFakeHttpClient http;
  // Queued before the message is sent, so that an answer is ready. The reply holds IsReadOnly
  // twice, true on the message and false on the first record, to show that the two levels are read
  // apart. The second record leaves out the folder document and the property list, for the reading
  // of missing fields.
  http.enqueueReply(Reply::withStatus(
      200, bytesOf("<KaReply><Xml><Message Name=\"QueryByRule\">"
                   "<Attribute Name=\"AvailableRowCount\">41</Attribute>"
                   "<Attribute Name=\"IsReadOnly\">true</Attribute>"
                   "<ClassList Name=\"FolderDocumentObjects\">"
                   "<Class Name=\"FolderDocumentObjects\">"
                   "<Attribute Name=\"FolderDocumentId\">{FD}</Attribute>"
                   "<Attribute Name=\"FolderDocumentObjectId\">{R1}</Attribute>"
                   "<Attribute Name=\"IsReadOnly\">false</Attribute>"
                   "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\">"
                   "<Attribute Name=\"DocumentPropertyCode\">Name</Attribute>"
                   "<Attribute Name=\"DocumentPropertyValue\" Null=\"True\"/>"
                   "</Class></ClassList>"
                   "</Class>"
                   "<Class Name=\"FolderDocumentObjects\">"
                   "<Attribute Name=\"FolderDocumentObjectId\">{R2}</Attribute>"
                   "</Class>"
                   "</ClassList></Message></Xml></KaReply>")));
  auto message = connection_->FolderDocumentObjectControlInterface()->createQueryByRuleMessage();
  ZuRequestCodes::setCodes(*message, "Services", "device-1");
  message->setRuleCode("QueryEmployees");
  message->setMaxRowCount(25);
  auto parameter = message->Properties().append();
  parameter.setPropertyCode("FolderDocumentObjectParents");
  // Sets the value to null on purpose, which is different from never touching it.
  parameter.setPropertyValue(std::nullopt);

  // Runs the message to its end under the given transaction name and returns the outcome as text.
  // The message has taken in the reply only after this call.
  EXPECT_EQ(
      ZuTestOutcome::of(env_, message,
                        FolderDocumentObjectControl_QueryByRuleMessage::kTransactionFolderDocumentObjectQueryByRule),
      "ok");
  // Looks at the recorded request, because the message itself no longer holds RuleCode once the
  // reply is in. The body is in wire format and has to be opened before its text can be searched.
  const Bytes sent = ZuWireFrame::openRequest(http.requests()[0].HTTPBody(), nullptr);
  EXPECT_NE(std::string(sent.begin(), sent.end()).find("<Attribute Name=\"RuleCode\">QueryEmployees</Attribute>"),
            std::string::npos);

  // These two checks have to come before isNullRuleCode(): that call adds the element again as
  // null, and hasElement() would then find it.
  EXPECT_FALSE(message->hasElement("RuleCode")) << "the reply replaced the request's fields";
  EXPECT_FALSE(message->hasElement("Properties"));
  EXPECT_TRUE(message->isNullRuleCode()) << "reading a request field gives null and adds it back";
  EXPECT_EQ(message->AvailableRowCount(), 41);
  // Gives the true of the message itself, not the false of its first record.
  EXPECT_TRUE(message->IsReadOnly());

  std::vector<std::string> records;
  // Turns each record into one line of text, so that a single comparison covers the number of
  // records, their order and their fields.
  for (DocumentGenericFolderDocumentObjectClass record : message->FolderDocumentObjects()) {
    std::string line = record.FolderDocumentObjectId();
    // The null check comes first because the getter fails on a null field. The second record has
    // no FolderDocumentId in the reply, and a missing field counts as null here just like one
    // marked Null.
    line += record.isNullFolderDocumentId() ? " no folder document" : " in " + record.FolderDocumentId();
    // For the second record, which has no such list, the loop body does not run and nothing is
    // added to the line.
    for (DocumentGenericDocumentPropertyValueClass value : record.DocumentPropertyValues()) {
      // The first record has a property Name with a null value, so this adds " Name=" with nothing
      // after the equals sign.
      line += " " + value.DocumentPropertyCode() + "=" +
              (value.isNullDocumentPropertyValue() ? "" : value.DocumentPropertyValue());
    }
    records.push_back(line);
  }
  EXPECT_EQ(records, (std::vector<std::string>{"{R1} in {FD} Name=", "{R2} no folder document"}));
}

// The development server answers one operation of each interface; its
// handlers check what the typed request carried.
TEST_F(ZuGeneratedMessageTest, OneOperationOfEachInterfaceEndToEnd) {
  using Response = ZuDevServer::Response;
  // The server has to be running before the connection is made, since the connection needs its
  // address. The handlers are registered before the first message is sent.
  ZuDevServer server;
  // A result of 0 counts as a failed start, and the test ends here instead of sending to a server
  // that is not there.
  ASSERT_NE(server.start(), 0);
  // Reads a field of the request as text and gives "null" when it has no value. The handlers put
  // this text into their replies, so a field that did not arrive shows up in the checks, for
  // example as "Form for null".
  auto field = [](const ZuDevServer::Request& request, const char* name) {
    return std::string(request.message->attribute(name)->optionalValue().value_or("null"));
  };
  // Wraps the given fields in a reply for the operation. The fields are inserted as they are,
  // without escaping, so the handlers have to pass finished XML.
  auto reply = [](const std::string& operation, const std::string& fields) {
    return Response::reply("<KaReply><Xml><Message Name=\"" + operation + "\">" + fields +
                           "</Message></Xml></KaReply>");
  };
  // Echoes the organisation code inside the type name. The check on "Form for ORG" below thus
  // proves both directions: the code reached the server and the record came back.
  server.handle(DocumentControlInterface::kInterfaceName, "QueryDocumentTypes", [&](const auto& request) {
    return reply(request.operation,
                 "<ClassList Name=\"DocumentTypes\"><Class Name=\"DocumentTypes\">"
                 "<Attribute Name=\"DocumentTypeCode\">Form</Attribute>"
                 "<Attribute Name=\"DocumentTypeName\">Form for " +
                     field(request, "OrganisationCode") + "</Attribute></Class></ClassList>");
  });
  // Answers with a plain attribute instead of a list, built from the device code.
  server.handle(FolderDocumentControlInterface::kInterfaceName, "GetRoot", [&](const auto& request) {
    return reply(request.operation,
                 "<Attribute Name=\"FolderId\">{root of " + field(request, "DeviceCode") + "}</Attribute>");
  });
  // Returns the requested measurement code under another field name, FolderMeasurementSourceCode,
  // so the check cannot be met by a value left over from the request.
  server.handle(FolderMeasurementControlInterface::kInterfaceName, "Collate", [&](const auto& request) {
    return reply(request.operation,
                 "<ClassList Name=\"FolderMeasurementCollations\"><Class Name=\"FolderMeasurementCollations\">"
                 "<Attribute Name=\"FolderMeasurementSourceCode\">" +
                     field(request, "FolderMeasurementCode") +
                     "</Attribute><Attribute Name=\"FolderMeasurementValue\">2.5</Attribute>"
                     "</Class></ClassList>");
  });
  // Sends two version numbers with different values, 3 and 7, so that accessors reading each
  // other's field would be noticed.
  server.handle(FolderDocumentObjectControlInterface::kInterfaceName, "GetInfo", [&](const auto& request) {
    return reply(request.operation,
                 "<Attribute Name=\"DocumentVersionNumber\">3</Attribute>"
                 "<Attribute Name=\"FolderDocumentObjectVersionNumber\">7</Attribute>"
                 "<Attribute Name=\"FolderId\">folder of " +
                     field(request, "FolderDocumentObjectId") + "</Attribute>");
  });
  auto connection = QuorvelConnection::initWithAddressApplicationCode(server.address(), "Services");

  auto types = connection->DocumentControlInterface()->createQueryDocumentTypesMessage();
  ZuRequestCodes::setCodes(*types, "Services", "device-1");
  ZuRequestCodes::setOrganisationCode(*types, "ORG", ZuRequestCodes::Organisation::kUnlessEmpty);
  EXPECT_EQ(ZuTestOutcome::of(env_, types, DocumentControl_QueryDocumentTypesMessage::kTransactionQueryDocumentTypes),
            "ok");
  // Asserted because the next step dereferences begin(), which needs at least one record.
  ASSERT_EQ(types->DocumentTypes().count(), 1u);
  EXPECT_EQ((*types->DocumentTypes().begin()).DocumentTypeName(), "Form for ORG");

  auto root = connection->FolderDocumentControlInterface()->createGetRootMessage();
  ZuRequestCodes::setCodes(*root, "Services", "device-1");
  EXPECT_EQ(ZuTestOutcome::of(env_, root, FolderDocumentControl_GetRootMessage::kTransactionGetRoot), "ok");
  EXPECT_EQ(root->FolderId(), "{root of device-1}");

  auto collate = connection->FolderMeasurementControlInterface()->createCollateMessage();
  // No codes are set on this message; its handler looks at the measurement code only.
  collate->setFolderMeasurementCode("Steps");
  EXPECT_EQ(ZuTestOutcome::of(env_, collate, "Collate"), "ok");
  auto collation = *collate->FolderMeasurementCollations().begin();
  EXPECT_EQ(collation.FolderMeasurementSourceCode(), "Steps");
  // The reply has the text 2.5, which the accessor turns into a double.
  EXPECT_DOUBLE_EQ(collation.FolderMeasurementValue(), 2.5);

  auto info = connection->FolderDocumentObjectControlInterface()->createGetInfoMessage();
  ZuRequestCodes::setCodes(*info, "Services", "device-1");
  info->setFolderDocumentObjectId("{R1}");
  EXPECT_EQ(ZuTestOutcome::of(env_, info, FolderDocumentObjectControl_GetInfoMessage::kTransactionGetInfo), "ok");
  EXPECT_EQ(info->DocumentVersionNumber(), 3);
  // FolderDocumentObjectVersionNumber was not part of the request, so the 7 can only come from the
  // reply.
  EXPECT_EQ(info->FolderDocumentObjectVersionNumber(), 7);
  EXPECT_EQ(info->FolderId(), "folder of {R1}");
  // One request for each of the four messages: none was repeated, and none was sent on the side.
  EXPECT_EQ(server.requestCount(), 4);
}

// The application-level interfaces.

using ZuApplicationMessageTest = ZuGeneratedMessageTest;

// An ampersand in a value has to be escaped, so u&1 goes out as u&amp;1. The setter takes the
// plain text and the packing does the escaping.
TEST_F(ZuApplicationMessageTest, CheckUserCodeByteForByte) {
  auto message = connection_->ApplicationControlInterface()->createCheckUserCodeMessage();
  message->setApplicationCode("Services");
  message->setUserCode("u&1");
  EXPECT_EQ(packed(*message),
            "<KaRequest ComponentPath=\"\\Tarvix\\ApplicationControlMgr\" "
            "InterfaceName=\"Tarvix.Application.Generic.ApplicationControl\" ReturnOutputOnly=\"true\">"
            "<Message Name=\"CheckUserCode\">"
            "<Attribute Name=\"ApplicationCode\">Services</Attribute>"
            "<Attribute Name=\"UserCode\">u&amp;1</Attribute>"
            "</Message></KaRequest>");
}

// Takes one message from each of the sixteen interfaces that NamesOfTheFourInterfaces leaves out;
// together the two tests cover all twenty.
TEST_F(ZuApplicationMessageTest, OneRequestOfEachInterface) {
  struct Row {
    std::shared_ptr<ZuMessage> message;
    const char* envelope;  // component path and interface name as packed
  };
  auto c = connection_;
  // The expected envelopes are raw strings, in which a backslash stands for itself. They therefore
  // read exactly as the text on the wire, with single backslashes.
  const Row rows[] = {
      {c->ApplicationControlInterface()->createObtainProfileMessage(),
       R"(ComponentPath="\Tarvix\ApplicationControlMgr" InterfaceName="Tarvix.Application.Generic.ApplicationControl")"},
      {c->NotificationControlInterface()->createObtainNotificationUpdatesMessage(),
       R"(ComponentPath="\Tarvix\GeoNotificationControlMgr" InterfaceName="Tarvix.Geographic.Generic.NotificationControl")"},
      {c->GeocodingControlInterface()->createGeocodeMessage(),
       R"(ComponentPath="\Tarvix\GeocodingControlMgr" InterfaceName="Tarvix.Geographic.Generic.GeocodingControl")"},
      {c->GeofenceControlInterface()->createObtainGeofencesMessage(),
       R"(ComponentPath="\Tarvix\GeofenceControlMgr" InterfaceName="Tarvix.Geographic.Generic.GeofenceControl")"},
      {c->GoAboutInterface()->createObtainPossibleTripsMessage(),
       R"(ComponentPath="\Tarvix\GoAboutServiceMgr" InterfaceName="Tarvix.External.GoAbout.GoAbout")"},
      {c->LocationControlInterface()->createLogStatisticsMessage(),
       R"(ComponentPath="\Tarvix\LocationControlMgr" InterfaceName="Tarvix.Logging.Generic.LocationControl")"},
      {c->MessageControlInterface()->createDeleteMessageMessage(),
       R"(ComponentPath="\Tarvix\MessageControlMgr" InterfaceName="Tarvix.Application.Generic.MessageControl")"},
      {c->PoiControlInterface()->createQueryPoiTypesMessage(),
       R"(ComponentPath="\Tarvix\PoiControlMgr" InterfaceName="Tarvix.Geographic.Generic.PoiControl")"},
      {c->SurveyControlInterface()->createSetMessage(),
       R"(ComponentPath="\Tarvix\SurveyControlMgr" InterfaceName="Tarvix.Survey.Generic.SurveyControl")"},
      {c->TraceControlInterface()->createLogMessage(),
       R"(ComponentPath="\Tarvix\TraceControlMgr" InterfaceName="Tarvix.Logging.Generic.TraceControl")"},
      {c->WebParserControlInterface()->createParseMessage(),
       R"(ComponentPath="\Tarvix\WebParserControlMgr" InterfaceName="Tarvix.External.Ridadir.WebParserControl")"},
      {c->FileControlInterface()->createReadInfoMessage(),
       R"(ComponentPath="\Moltrix\FileControlMgr" InterfaceName="Moltrix.Document.Generic.FileControl")"},
      {c->LocationMessageControlInterface()->createLoadLocationMapMessage(),
       R"(ComponentPath="\Moltrix\LocationMessageControlMgr" InterfaceName="Moltrix.Location.Generic.LocationMessageControl")"},
      {c->OrganisationControlInterface()->createSubscribeMessage(),
       R"(ComponentPath="\Moltrix\OrganisationControlMgr" InterfaceName="Moltrix.Organisation.Generic.OrganisationControl")"},
      {c->FolderControlInterface()->createReadItemDataMessage(),
       R"(ComponentPath="\Moltrix\Sharing\FolderControlMgr" InterfaceName="Moltrix.Sharing.Generic.FolderControl")"},
      {c->ThreadControlInterface()->createObtainThreadMessage(),
       R"(ComponentPath="\Moltrix\ThreadControlMgr" InterfaceName="Moltrix.Document.Generic.ThreadControl")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message->name());
    // The row knows its message only as a ZuMessage, which has no typed setters, so the field is
    // set by name. The loop sets it on every message, whatever fields that operation has of its
    // own.
    row.message->attribute("ApplicationCode")->setValue("Services");
    EXPECT_EQ(packed(*row.message), std::string("<KaRequest ") + row.envelope +
                                        " ReturnOutputOnly=\"true\"><Message Name=\"" + row.message->name() +
                                        "\"><Attribute Name=\"ApplicationCode\">Services</Attribute></Message>"
                                        "</KaRequest>");
  }
}

// Names that look like slips or duplicates are part of the protocol. This test fails if someone
// makes them regular.
TEST_F(ZuApplicationMessageTest, IrregularNamesAreKept) {
  // An operation without fields is the operation alone.
  auto initialize = connection_->GoAboutInterface()->createInitializeMessage();
  EXPECT_EQ(body(*initialize), "<Message Name=\"Initialize\"></Message>");

  // One list name, two record types.
  auto query = connection_->ThreadControlInterface()->createQueryThreadsMessage();
  // Both lists are called Threads on the wire, but the records differ: this one is given a
  // ThreadName, the one for StopMonitoring a ThreadId. The two record types must not be merged on
  // account of the shared name.
  query->Threads().append().setThreadName("Team");
  auto stop = connection_->ThreadControlInterface()->createStopMonitoringMessage();
  stop->Threads().append().setThreadId("{T}");
  EXPECT_EQ(body(*query),
            "<Message Name=\"QueryThreads\"><ClassList Name=\"Threads\"><Class Name=\"Threads\">"
            "<Attribute Name=\"ThreadName\">Team</Attribute></Class></ClassList></Message>");
  EXPECT_EQ(body(*stop),
            "<Message Name=\"StopMonitoring\"><ClassList Name=\"Threads\"><Class Name=\"Threads\">"
            "<Attribute Name=\"ThreadId\">{T}</Attribute></Class></ClassList></Message>");

  // LinkDevice and Georesolve in two interfaces each, with fields of their own.
  auto link = connection_->OrganisationControlInterface()->createLinkDeviceMessage();
  // This setter belongs to the LinkDevice message of the organisation interface. The check after
  // it makes sure that the message is tied to that interface and not to the application interface,
  // which has an operation of the same name.
  link->setOrganisationDeviceType(2);
  EXPECT_EQ(link->interface(), connection_->OrganisationControlInterface());
  EXPECT_EQ(connection_->ApplicationControlInterface()->createLinkDeviceMessage()->name(), "LinkDevice");
  // The operation name alone does not identify a message: Georesolve exists under GoAbout and
  // under Geocoding, and only the interface in the envelope tells the server which one is meant.
  auto resolve = connection_->GoAboutInterface()->createGeoresolveMessage();
  EXPECT_EQ(resolve->interface(), connection_->GoAboutInterface());
  EXPECT_EQ(connection_->GeocodingControlInterface()->createGeoresolveMessage()->name(), "Georesolve");

  // The operation's name and its senders' identifier differ in one letter.
  EXPECT_EQ(std::string(ApplicationControl_CheckUserEMailAddressMessage::kOperationName), "CheckUserEMailAddress");
  // The first constant is spelled EMail and this one Email. They are separate values, so neither
  // can be used in place of the other.
  EXPECT_EQ(std::string(ApplicationControl_CheckUserEMailAddressMessage::kTransactionCheckUserEmailAddress),
            "CheckUserEmailAddress");
}

// Checks the text of single values, field by field, without the message around them.
TEST_F(ZuApplicationMessageTest, ValueTexts) {
  // Fixes the time zone and language for this test, so that the expected texts do not depend on
  // the machine it runs on.
  const ZuTestLocale locale("UTC", "en_US");
  auto user = connection_->ApplicationControlInterface()->createModifyUserMessage();
  user->setUserGender(-1);
  // 323395200 seconds are 3743 whole days after the start of 1970, which is midnight UTC on 1
  // April 1980. In a zone behind UTC the same instant still falls on 31 March, so the result rests
  // on the zone set above.
  user->setUserBirthDate(std::chrono::system_clock::time_point(std::chrono::seconds(323395200)));
  auto resolve = connection_->GeocodingControlInterface()->createGeoresolveMessage();
  // Has seven decimals, one more than is written, so the text ends at 52.191053.
  resolve->setLocationLatitude(52.1910534);
  auto picture = connection_->ApplicationControlInterface()->createModifyUserPictureMessage();
  // Empty bytes are sent as a null attribute, not as an attribute with empty content.
  picture->setUserPicture(Bytes{});
  const struct {
    const char* name;
    std::shared_ptr<ZuMessage> message;
    const char* field;
    const char* wire;
  } cases[] = {
      {"int32", user, "UserGender", "<Attribute Name=\"UserGender\">-1</Attribute>"},
      {"date", user, "UserBirthDate", "<Attribute Name=\"UserBirthDate\">1980/04/01</Attribute>"},
      {"double", resolve, "LocationLatitude", "<Attribute Name=\"LocationLatitude\">52.191053</Attribute>"},
      {"empty bytes", picture, "UserPicture", "<Attribute Name=\"UserPicture\" Null=\"True\"/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string wire;
    // Packs the one attribute, not the message, so neither the envelope nor the other fields
    // appear in the text.
    c.message->attribute(c.field)->packToString(wire);
    EXPECT_EQ(wire, c.wire);
  }
}

// Sends one application-level operation through the development server and reads a list of two
// records from the reply, one complete and one with a null field.
TEST_F(ZuApplicationMessageTest, ObtainGatewaysEndToEnd) {
  ZuDevServer server;
  ASSERT_NE(server.start(), 0);
  server.handle(ApplicationControlInterface::kInterfaceName, "ObtainGateways", [](const ZuDevServer::Request& request) {
    // Copies the code into a string of its own, with "null" in place of a missing value. Both
    // records are built from it, so the area codes in the result show that the request's code
    // arrived.
    const std::string code(request.message->attribute("ApplicationCode")->optionalValue().value_or("null"));
    return ZuDevServer::Response::reply(
        "<KaReply><Xml><Message Name=\"ObtainGateways\"><ClassList Name=\"Gateways\">"
        "<Class Name=\"Gateways\"><Attribute Name=\"ProcessingAreaCode\">" +
        code +
        "-A</Attribute>"
        "<Attribute Name=\"ProcessingAreaHostName\">gw1.example</Attribute></Class>"
        "<Class Name=\"Gateways\"><Attribute Name=\"ProcessingAreaCode\">" +
        code +
        "-B</Attribute>"
        "<Attribute Name=\"ProcessingAreaHostName\" Null=\"True\"/></Class>"
        "</ClassList></Message></Xml></KaReply>");
  });
  auto connection = QuorvelConnection::initWithAddressApplicationCode(server.address(), "Services");
  auto message = connection->ApplicationControlInterface()->createObtainGatewaysMessage();
  message->setApplicationCode("Services");
  EXPECT_EQ(ZuTestOutcome::of(env_, message, ApplicationControl_ObtainGatewaysMessage::kTransactionObtainGateways),
            "ok");
  std::vector<std::string> gateways;
  for (ApplicationGenericGatewayClass gateway : message->Gateways()) {
    // A null host name becomes "?", since calling the getter on it would fail. The second gateway
    // takes this path and gives "Services-B at ?".
    gateways.push_back(gateway.ProcessingAreaCode() + " at " +
                       (gateway.isNullProcessingAreaHostName() ? "?" : gateway.ProcessingAreaHostName()));
  }
  // Compares the whole list at once, so a missing, extra or reordered gateway fails as well as a
  // wrong field.
  EXPECT_EQ(gateways, (std::vector<std::string>{"Services-A at gw1.example", "Services-B at ?"}));
}

}  // namespace
