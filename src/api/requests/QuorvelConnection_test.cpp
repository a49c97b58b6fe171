/*
 * Checks that a new connection offers its full set of interface objects, each with the name and
 * path the server expects and each tied to that connection. One table drives the test: its rows
 * stand in the order of creation, so the same loop checks the order of interfaces() and the
 * accessors. The shorter factory is then checked on a second connection.
 */
#include "api/requests/QuorvelConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(QuorvelConnectionTest, TheTwentyInterfacesExistWithTheirWireNames) {
  // The key is present but empty, which has to count as no key, the same as std::nullopt.
  auto c = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey("gw1", "Services", "");
  EXPECT_FALSE(c->encryptor()) << "an empty key makes no encryptor";
  EXPECT_EQ(c->serverAddress(), "gw1");
  struct Row {
    std::shared_ptr<ZuInterface> interface;
    const char* name;
    const char* path;
  };
  // Rows must follow the order in createInterfaces(), since the loop below compares by index. The
  // names are written out, not taken from the kInterfaceName constants, so a changed constant
  // fails here.
  const Row rows[] = {
      {c->ApplicationControlInterface(), "Tarvix.Application.Generic.ApplicationControl", "\\Tarvix\\ApplicationControlMgr"},
      {c->NotificationControlInterface(), "Tarvix.Geographic.Generic.NotificationControl", "\\Tarvix\\GeoNotificationControlMgr"},
      {c->GeocodingControlInterface(), "Tarvix.Geographic.Generic.GeocodingControl", "\\Tarvix\\GeocodingControlMgr"},
      {c->GeofenceControlInterface(), "Tarvix.Geographic.Generic.GeofenceControl", "\\Tarvix\\GeofenceControlMgr"},
      {c->GoAboutInterface(), "Tarvix.External.GoAbout.GoAbout", "\\Tarvix\\GoAboutServiceMgr"},
      {c->LocationControlInterface(), "Tarvix.Logging.Generic.LocationControl", "\\Tarvix\\LocationControlMgr"},
      {c->MessageControlInterface(), "Tarvix.Application.Generic.MessageControl", "\\Tarvix\\MessageControlMgr"},
      {c->PoiControlInterface(), "Tarvix.Geographic.Generic.PoiControl", "\\Tarvix\\PoiControlMgr"},
      {c->SurveyControlInterface(), "Tarvix.Survey.Generic.SurveyControl", "\\Tarvix\\SurveyControlMgr"},
      {c->TraceControlInterface(), "Tarvix.Logging.Generic.TraceControl", "\\Tarvix\\TraceControlMgr"},
      {c->WebParserControlInterface(), "Tarvix.External.Ridadir.WebParserControl", "\\Tarvix\\WebParserControlMgr"},
      {c->DocumentControlInterface(), "Moltrix.Document.Generic.DocumentControl", "\\Moltrix\\DocumentControlMgr"},
      {c->FileControlInterface(), "Moltrix.Document.Generic.FileControl", "\\Moltrix\\FileControlMgr"},
      {c->FolderDocumentControlInterface(), "Moltrix.Document.Generic.FolderDocumentControl", "\\Moltrix\\FolderDocumentControlMgr"},
      {c->FolderDocumentObjectControlInterface(), "Moltrix.Document.Generic.FolderDocumentObjectControl", "\\Moltrix\\FolderDocumentObjectControlMgr"},
      {c->FolderMeasurementControlInterface(), "Moltrix.Document.Generic.FolderMeasurementControl", "\\Moltrix\\FolderMeasurementControlMgr"},
      {c->LocationMessageControlInterface(), "Moltrix.Location.Generic.LocationMessageControl", "\\Moltrix\\LocationMessageControlMgr"},
      {c->OrganisationControlInterface(), "Moltrix.Organisation.Generic.OrganisationControl", "\\Moltrix\\OrganisationControlMgr"},
      {c->FolderControlInterface(), "Moltrix.Sharing.Generic.FolderControl", "\\Moltrix\\Sharing\\FolderControlMgr"},
      {c->ThreadControlInterface(), "Moltrix.Document.Generic.ThreadControl", "\\Moltrix\\ThreadControlMgr"},
  };
  // Asserted, not just expected: the loop indexes interfaces() by the row count, and a shorter
  // list would be read past its end.
  ASSERT_EQ(c->interfaces().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    // Compares pointers, so an equal but separate object would fail.
    EXPECT_EQ(c->interfaces()[i], row.interface) << "made in the order of the table";
    SCOPED_TRACE(row.name);
    // Stops before the null pointer would be dereferenced in the checks below.
    ASSERT_TRUE(row.interface);
    EXPECT_EQ(row.interface->interfaceName(), row.name);
    EXPECT_EQ(row.interface->componentPath(), row.path);
    EXPECT_EQ(row.interface->connection(), c);
  }
  EXPECT_EQ(std::string(c->FolderControlInterface()->componentPath()), "\\Moltrix\\Sharing\\FolderControlMgr");
  // Counts 8 for \Moltrix, 8 for \Sharing and 17 for \FolderControlMgr, together 33. With doubled
  // backslashes it would be 36.
  EXPECT_EQ(c->FolderControlInterface()->componentPath().size(), 33u) << "single backslashes";

  // An absent application code has to stay absent, and this factory too has to tie the interfaces
  // to its own connection.
  auto plain = QuorvelConnection::initWithAddressApplicationCode("gw2", std::nullopt);
  EXPECT_FALSE(plain->applicationCode());
  EXPECT_EQ(plain->ThreadControlInterface()->connection(), plain);
}

}  // namespace
