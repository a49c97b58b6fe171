// zu-app as a person runs it: the binary against the demo organisation on
// loopback, with a script, and the screens it prints. The clock is the real
// one, moved straight to the app's next timer whenever the app would only
// wait for it (--skip-idle-time), so a run takes its work's time.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "devserver/ZuDevServer.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTestHome.h"

namespace {

const char* const kSkipIdleTime = "--skip-idle-time";

struct Finished {
  int status = -1;
  // What the script printed; the system log goes to `log`.
  std::string output;
  std::string log;
};

class ZuAppBinaryTest : public ::testing::Test {
 protected:
  ZuAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle") {}
  // Another edition, played by another demo organisation.
  ZuAppBinaryTest(const std::string& demoFolder, std::string bundle)
      : demo_(demoFolder, "demo-key"), bundle_(std::move(bundle)) {
    port_ = demo_.start();
  }

  // Runs zu-app with the script on a fresh home and the demo bundle; waits
  // for it to end.
  Finished runScript(const std::string& script, const std::string& options = kSkipIdleTime) {
    const auto file = home_.path() / "script.txt";
    std::ofstream(file) << script;
    const std::string command =
        "ZU_HOME='" + (home_.path() / "app").string() +
        "' ZU_BUNDLE='" + bundle_ + "' '" ZU_APP_BINARY "' --server 127.0.0.1:" + std::to_string(port_) +
        " --script '" + file.string() + "' " + options + " 2>'" + (home_.path() / "log.txt").string() + "'";
    Finished run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(home_.path() / "log.txt");
    run.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    return run;
  }

  // The lines that sign the demo user in, then wait for the text shown.
  static std::string signedInUntil(const std::string& shown) {
    return "wait \"Sign in\"\ntap field 1\ntype \"demo\"\ntap field 2\ntype \"demo-password\\n\"\nwait \"" + shown +
           "\"\n";
  }

  static std::string readScript(const std::string& name) {
    std::ifstream file(std::string(ZU_SCRIPTS_DIR) + "/" + name);
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(script.empty()) << name;
    return script;
  }

  // What the layout check found in the pictures of a run, each after the
  // picture it was found in.
  static std::string layoutFaults(const std::string& output) {
    std::string faults;
    std::istringstream lines(output);
    std::string picture;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("picture: ", 0) == 0) picture = line.substr(9);
      if (line.rfind("layout: ", 0) == 0) faults += picture + ": " + line.substr(8) + "\n";
    }
    return faults;
  }

  // Runs a script of the scripts folder; every picture it writes passes the
  // layout check.
  Finished runScriptFile(const std::string& name, const std::string& options = kSkipIdleTime) {
    auto run = runScript(readScript(name), options);
    EXPECT_EQ(layoutFaults(run.output), "") << name;
    return run;
  }

  ZuTestHome home_;
  ZuDemoOrganisation demo_;
  std::string bundle_;
  int port_ = 0;
};

// The onboarding edition against the organisation that has an onboarding
// document, a tour and the pages of its tab bar.
class ZuOnboardingAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuOnboardingAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO "-onboarding", ZU_DEVSERVER_DEMO "/bundle-onboarding") {}
};

// The Calvio edition, started by its bundle, against the demo organisation.
class ZuCalvioAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuCalvioAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-calvio") {}
};

// The workforce edition, started by its bundle, against the demo organisation.
class ZuWorkforceAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuWorkforceAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-workforce") {}
};
// An edition of inspections or projects, started by its bundle, against the demo organisation.
class ZuWelmarAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuWelmarAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-welmar") {}
};
class ZuMerivoAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuMerivoAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-merivo") {}
};
class ZuGorloAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuGorloAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-gorlo") {}
};

// The tab-bar edition against the demo organisation.
class ZuTabsAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuTabsAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-tabs") {}
};

// An edition of its own bundle against the demo organisation.
class ZuEditionAppBinaryTest : public ZuAppBinaryTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ZuEditionAppBinaryTest()
      : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, std::string(ZU_DEVSERVER_DEMO "/bundle-") + GetParam()) {}
};

// By taps only: the time-booking user signs in and every tile opens its
// screen with the demo's records of this week; a booked line opens filled
// with what was booked and its change shows in the lines; a booking added
// with the list's add button on today's date shows in the list at once.
// Pendra's chat: a message written in a conversation shows with the answer
// the other participant writes to it.
TEST_P(ZuEditionAppBinaryTest, EveryTileOpensItsListAndAnAddedBookingShows) {
  ASSERT_NE(port_, 0);
  const std::string edition = GetParam();
  const char* const kAnswer = "Yes, I can start on Monday.";
  if (edition == "pendra") {
    // Anna Jansen answers in her conversation as the booker's message is posted.
    demo_.setOnAnswered("Post", [this, kAnswer](ZuClass&) {
      demo_.addThreadItem("{00000000-0000-0000-0037-000000000001}", "{00000000-0000-0000-0036-000000000001}", kAnswer);
    });
  }
  auto run = runScriptFile(edition + "-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Hours on a project\nProject code*\n{P-104}\nProject*\n{Canal bridge}\nKind of work\n"
                            "{Engineering}\nWhat did you do?\n{Load calculations}\nHow many hours?*\n{6}\n"),
            std::string::npos)
      << "the booked line's own form, filled\n" << run.output;
  const auto saved = run.output.find("> tap \"Save the line\"\n");
  ASSERT_NE(saved, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("row 1: P-104 - Canal bridge | ENG - Engineering | 7 uur | Load calculations\n", saved),
            std::string::npos)
      << run.output;
  const auto added = run.output.find("> tap \"Book the hours\"\n");
  ASSERT_NE(added, std::string::npos) << run.output;
  static const std::regex addedRow(R"(row 4: 6 uur \| \d+/\d+/\d+\n)");
  EXPECT_TRUE(std::regex_search(run.output.substr(added), addedRow)) << run.output;
  static const std::regex dated[] = {std::regex(R"(row 1: 8 uur \| \d+/\d+/\d+ \| Overuren: 1\n)"),
                                     std::regex("row 2: \\$\u00a086\\.40 \\| \\d+/\\d+/\\d+\n")};
  for (const auto& row : dated) EXPECT_TRUE(std::regex_search(run.output, row)) << run.output;
  EXPECT_NE(run.output.find("This week: 38 hours booked, 2 hours overtime, 1 declaration of 12.50 waiting for "
                            "approval.\n"),
            std::string::npos)
      << run.output;
  if (edition == "pendra") {
    const std::string signedOut = run.output.substr(0, run.output.find("> tap \"Sign in\"\n"));
    EXPECT_NE(signedOut.find("> tap \"Hours\"\nNo hours booked this week.\n"), std::string::npos)
        << "the booker's hours are the booker's alone\n" << run.output;
    // The week before has no bookings: the demo answers by the week asked for.
    const auto previous = run.output.find("> tap \"Previous week\"\n");
    ASSERT_NE(previous, std::string::npos) << run.output;
    const std::string week = run.output.substr(previous, run.output.find("> tap \"Next week\"", previous) - previous);
    EXPECT_NE(week.find("No hours booked this week.\n"), std::string::npos) << week;
    EXPECT_EQ(week.find(" uur |"), std::string::npos) << week;
    EXPECT_NE(run.output.find("row 3: CV | Chloe Visser - Driver | Thank you for your reaction"), std::string::npos)
        << "the chat tab\n" << run.output;
    EXPECT_NE(run.output.find("The fields which day?, how many hours? are required.\n"), std::string::npos)
        << "the booking sent empty\n" << run.output;
    const auto sent = run.output.find("> tap \"Send\"\n");
    ASSERT_NE(sent, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Can you start on Monday? |", sent), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(std::string("AJ | Anna Jansen | ") + kAnswer + " |", sent), std::string::npos)
        << "the answer shows once the message is posted\n" << run.output;
  }
  if (edition == "astrel") {
    EXPECT_NE(run.output.find("{Bo Booker}\nPhone number\n"), std::string::npos) << "the profile tab\n" << run.output;
  }
  if (edition == "quenta") return;
  for (const char* shown : {"row 2: $\u00a04.00 | Travel | Ferry\n", "bar: [Expenses] | Kosten\n",
                            "row 1: Parking receipt | Bo Booker\n", "row 2: Depot | Delft\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(TimeBooking, ZuEditionAppBinaryTest, ::testing::Values("pendra", "astrel", "quenta"));

// The Ovu edition against the demo organisation.
class ZuOvuAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuOvuAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-ovu") {}
};

// By taps only: each role's user signs in from the home's settings button and
// opens every tile of the role's home, and an item of each list.
TEST_F(ZuOvuAppBinaryTest, EachRoleReachesEveryTileOfItsHome) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("ovu-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown : {"row 1: Oak frame | $\u00a0362.88 | Two frames for the shed. | In production | $\u00a0149.95 | 2\n",
                            "row 2: Pine door | $\u00a0107.69 | Ordered | $\u00a089.00\n", "The oak frame is on its way.",
                            "Cora Customer\nAccount number: NL-700\n", "row 1: Customer instructions\n",
                            "row 1: Pine door | Order number: PO-1002 | 3/1/26, 10:00\u202fAM\n",
                            "bar: [Back] | [Search] | [Add] | Transportation order requests\n",
                            "row 1: Transporter instructions\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
  // A row of each list opens the item on a page of its kind, with the item's values.
  for (const char* page : {"Description\n{A window frame of solid oak, made to measure.}\n", "Count\n{2}\n",
                           "Order number\n{PO-1001}\n", "bar: [Outstanding material deliveries] | Material delivery\n",
                           "Package\n{Pallet of frames}\n"}) {
    EXPECT_NE(run.output.find(page), std::string::npos) << page << run.output;
  }
  const std::string received = demo_.receivedText();
  for (const char* picture : {"00000000-0000-0000-0086-000000000901", "00000000-0000-0000-0086-000000000902"}) {
    EXPECT_NE(received.find(picture), std::string::npos) << picture << ": the product rows fetch their pictures\n"
                                                         << received;
  }
}

// The rally club against the demo organisation.
class ZuRallyAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuRallyAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-rally") {}
};

// By taps only: after an anonymous visit to the registration, the member
// signs in to the club home and reaches each tile: a rally's start screen,
// the car of the day with its vote, the rankings with a rally not published
// yet and one in four categories, and the general information; then a rally
// started with its start code, whose run screen's rankings, car of the day
// and close buttons go by their labels and whose roadside assistance shows
// the address of the point. The visitor's folders answer for none of it.
TEST_F(ZuRallyAppBinaryTest, TheMemberReachesEveryTileTheVoteAndTheRankings) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("rally-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown : {"Rik Rally\nTotal score: 0\n", "[Start the rally]\n",
                            "row 2: Bert Blauw | Volvo P1800 | Class: Cabriolet\n", "bar: [Rallies] | [Vote] | Teams\n",
                            "Thank you for voting\n", "The ranking of this rally is not published yet.\n",
                            "row 1: 1 | Team Rood | Alfa Romeo Giulia | Class: Classic | 412 | points\n",
                            "Overall\nCool\nClassic\nCabriolet\n", "bar: [Back] | About the club\n",
                            "[Confirm]\n[Roadside assistance]\nbar: [Close] | [Car of the day] | [Rankings] | Spring run\n",
                            "> tap \"Rankings\"\nrow 1: 1 | Team Rood", "[No]\n[Yes]\n",
                            "{Kerkstraat 1, 6881 AA Velp}\nbar: [Spring run] | Roadside assistance\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
  const auto voted = run.output.find("> tap \"Send my vote\"\n");
  ASSERT_NE(voted, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[Vote now]", voted), std::string::npos) << "the vote is not offered again\n" << run.output;
}

// By taps only: today's rally from the club home's tile, started by its code
// and driven through every kind of point (a landmark, a photo point, the
// quiz, the lunch break, the driving challenge) to the finish, after which
// the start screen says the rally is finished; reset, it opens again from
// the same list as a fresh copy that asks for the start code.
TEST_F(ZuRallyAppBinaryTest, TheMemberDrivesTodaysRallyToTheFinish) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("rally-drive-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown : {"Quiz done: you scored 15 points", "Finished! Your score: 450 points",
                            "You have finished this rally."}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
  const auto reset = run.output.find("> tap \"Reset\"\n");
  ASSERT_NE(reset, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("could not be loaded", reset), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[Start the rally]\n[Reset the rally on this device]\nbar: [My rallies] | Spring run\n",
                            reset),
            std::string::npos)
      << run.output;
}

// The header's settings button shows its icon, inside the insets of the
// button, on the home that a device without a role opens on.
TEST_F(ZuOvuAppBinaryTest, TheHeadersSettingsButtonShowsItsIcon) {
  ASSERT_NE(port_, 0);
  auto run = runScript("wait \"Notifications\"\ndump\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("UIButton {323, 30, 52, 52}\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("UIImageView {15, 15, 22, 22} image=instellingen-wit\n"), std::string::npos) << run.output;
}

// The club home's settings button shows the bundle's 24-point artwork
// scaled into the room its insets leave.
TEST_F(ZuRallyAppBinaryTest, TheClubHomesSettingsButtonShowsItsIcon) {
  ASSERT_NE(port_, 0);
  auto run = runScript("wait \"Password\"\ntap field 1\ntype \"rally\"\ntap field 2\ntype \"rally-password\\n\"\n"
                       "wait \"Total score: 0\"\ndump\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("UIButton {323, 21, 52, 52}\n            UIImageView {15, 15, 22, 22} image=instellingen-wit\n"),
            std::string::npos)
      << run.output;
}

// By taps only: every tab with its screen and title, the search over the
// news tab, the settings from the bar and the log-off.
TEST_F(ZuTabsAppBinaryTest, EveryTabTheSearchTheSettingsAndTheLogOffAreReachedByTaps) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("tabs-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown : {"{Dana Demo}\n", "bar: [Settings] | Profile\n", "bar: [Settings] | Welcome\n",
                            "bar: [Settings] | [Search] | News\n", "bar: [Settings] | Register\n",
                            "[Profile]\n[Welcome]\n[News]\n[Register]\n[Search]\n", "row 3.1: Log off\n",
                            "{(Search)}\n[Cancel]\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
  }
  const auto signedOff = run.output.find("> tap \"Yes\"\n");
  ASSERT_NE(signedOff, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[Register a new account]", signedOff), std::string::npos) << "back on the sign-in form\n"
                                                                                       << run.output;
}

// A tab-bar edition whose "LoginType" is damaged (a list where a number
// belongs) starts as one without it: an anonymous logon, after which the
// start says that no menu follows, and the log names the key once.
TEST_F(ZuTabsAppBinaryTest, ADamagedLoginTypeStartsAsAnAbsentOneAndSaysWhyNoMenuFollows) {
  ASSERT_NE(port_, 0);
  const auto damaged = home_.path() / "bundle-tabs";
  std::filesystem::copy(bundle_, damaged, std::filesystem::copy_options::recursive);
  std::ifstream in(damaged / "Info.plist");
  std::string info((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string loginType = "<key>LoginType</key>\n\t\t<integer>2</integer>";
  const auto at = info.find(loginType);
  ASSERT_NE(at, std::string::npos);
  info.replace(at, loginType.size(), "<key>LoginType</key>\n\t\t<array><integer>2</integer></array>");
  std::ofstream(damaged / "Info.plist", std::ios::trunc) << info;
  bundle_ = damaged.string();
  auto run = runScript("wait \"This app has no menu to show after its start without sign-in. Its setting "
                       "\\\"LoginType\\\" chooses how it starts.\"\n"
                       "picture \"build/screens/tabs-damaged-login-type.png\"\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(layoutFaults(run.output), "");
  const std::string named = "Settings: \"LoginType\" is not a number; read as absent\n";
  const auto first = run.log.find(named);
  ASSERT_NE(first, std::string::npos) << run.log;
  EXPECT_EQ(run.log.find(named, first + 1), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Show menu\n"), std::string::npos) << run.log;
  EXPECT_TRUE(demo_.lastReceived("RegisterAnonymousUser")) << "the start of a build without a login type";
}

// By taps only: the employee signs in to the five tabs, each tab and each
// tile of the more menu shows its screen, a day part of next week opens its
// availability alert, and the settings show the three documents that the
// edition found in its Templates folder.
TEST_F(ZuWorkforceAppBinaryTest, EveryTabAndEveryTileOfTheMoreMenuAreReachedByTaps) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("workforce-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown : {"bar: [Filters] | My schedule\n", "bar: [Filters] | Schedule\n", "bar: [Filters] | Hours\n",
                            "bar: [Filters] | Chats\n", "bar: [Meer] | [Filters] | Absence\n",
                            "bar: [Meer] | [Info] | [Filters] | Availability\n", "bar: [Meer] | [Filters] | Settings\n",
                            "Hours are rounded to the quarter of an hour; breaks of 15 minutes or more count.",
                            "The code works once and stays valid for 14 days.",
                            "Ask your manager when a shift is missing from your schedule.",
                            "Are you available?\nAvailable\nRather not\nNot available\n[Cancel]\n[Ok]\n",
                            "Do you want to log off?"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
  }
}

// The profile tab has no back to save on: its save button sends the typed
// change as the user's own record. A refused save keeps the change on the
// screen and says so; the next tap sends it once.
TEST_F(ZuTabsAppBinaryTest, TheProfileTabsSaveButtonSendsTheChangeOnceAndKeepsItWhenRefused) {
  ASSERT_NE(port_, 0);
  demo_.failNext("Set", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  auto run = runScript(
      signedInUntil("Dana Demo") + "tap field 3\ndelete 10\ntype \"Front desk\\n\"\n"
      "tap \"Save the details\"\nwait \"Your changes could not be saved. Please try again.\"\ntap \"OK\"\n"
      "tap \"Save the details\"\nwait \"Your changes have been saved.\"\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(demo_.receivedCount("Set"), 2u) << "the refused save and the one after it";
  auto set = demo_.lastReceived("Set");
  ASSERT_TRUE(set);
  std::string department;
  for (const auto& value : set->list("DocumentPropertyValues")->items()) {
    if (value->attribute("DocumentPropertyCode")->value() == "Department") {
      department = value->attribute("DocumentPropertyValue")->value();
    }
  }
  EXPECT_EQ(department, "Front desk");
  const auto saved = run.output.find("> wait \"Your changes have been saved.\"\n");
  ASSERT_NE(saved, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("{Front desk}", saved), std::string::npos) << "the sheet shows the saved value\n"
                                                                      << run.output;
}

// By taps only: the client menu's tiles, then the consultant's once signed in
// from the settings tab, each opening its screen with the demo's records; the
// vacancies not opened are new, the one kept after the organisation withdrew
// it is expired; the chat tab's add button opens the form that starts a
// conversation, the anonymous device's and then the account's; a contact
// person's page names the person's department and location.
TEST_F(ZuCalvioAppBinaryTest, TheClientAndConsultantMenusOpenEachTilesScreen) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("calvio-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  // The edition's lists show no section titles.
  EXPECT_EQ(run.output.find("MESSAGES"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("SUBJECTS"), std::string::npos) << run.output;
  for (const char* shown : {"row 3: Delivery driver | 20 February 2026 | Driving the city route with a small van; "
                            "starts early in the morning. | 40 | - | New\n",
                            "| Main office | Expired\n[Vacancies]\n[Favourites]\nbar: [Back] | [Search] | Favourites\n",
                            "bar: [Vacancies] | [Favourite] | Service desk assistant\n",
                            // Kept: the banner says so in words, and the filled star takes it out again.
                            "Done\nKept among your favourites.\n",
                            "bar: [Vacancies] | [Remove from favourites] | Service desk assistant\n",
                            "The work coaches of the municipality, each with the neighbourhoods they look after.\n"
                            "bar: [Back] | Teams\n",
                            "Your allowance is paid on the 25th of each month;",
                            "row 1: How do I reply to a vacancy?\nrow 2: When is my allowance paid?\n",
                            "row 1: Your reply has been read | Vacancies desk\nbar: [Back] | Messages\n",
                            "bar: [Chat] | Ask a question\n", "bar: [Chat] | React to a vacancy\n",
                            "Save the details\n",
                            "bar: [Back] | [Search] | [Filters] | Vacancies\n",
                            "> wait \"Knowledge base\"\nMy replies\n8\nAll replies\n53\n",
                            "> tap \"All replies\"\nrow 1: AJ | Anna Jansen - Warehouse\n",
                            "> tab \"Favourites\"\n", "bar: [Back] | [Search] | Favourites\n",
                            "> wait \"Rates.txt\"\n",
                            "Sanne de Vries\nDepartment: Recruitment\nLocation: Main office\nbar: [Contact persons] | "
                            "Sanne de Vries\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
  // The anonymous client starts a conversation with the "+" form and writes
  // in it; the consultant finds it among their replies and answers there.
  const auto started = run.output.find("> tap \"Send the question\"\n");
  ASSERT_NE(started, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("row 3: AN | Opening hours | When can I visit the desk? | Just now", started),
            std::string::npos)
      << run.output;
  const auto answered = run.output.find("> tap \"Send\"\n", run.output.find("> tap \"My replies\"\n"));
  ASSERT_NE(answered, std::string::npos) << run.output;
  const std::string chat = run.output.substr(answered, run.output.find("\n\n", answered) - answered);
  for (const char* shown : {"| When can I visit the desk? |", "| Is Monday morning possible? |",
                            "row 3: Yes, the desk is open on Monday from nine. |"}) {
    EXPECT_NE(chat.find(shown), std::string::npos) << shown << "\n" << chat;
  }
  // The replies page on by fifteen at the end of the list: the second end
  // shows the thirtieth reply with the third page's first below it.
  const auto paged = run.output.rfind("> scroll to end");
  ASSERT_NE(paged, std::string::npos) << run.output;
  const std::string ending = run.output.substr(paged, run.output.find("> back", paged) - paged);
  EXPECT_NE(ending.find("row 30: EM | Eva Mulder - Driver"), std::string::npos) << ending;
  EXPECT_NE(ending.find("row 31:"), std::string::npos) << ending;
  // Logged off, the client menu counts the vacancies not yet opened again.
  const auto loggedOff = run.output.rfind("> tap \"Yes\"\n");
  ASSERT_NE(loggedOff, std::string::npos) << run.output;
  static const std::regex counted(R"(> wait 2s\nVacancies\n[1-9]\d*\nGatherings\n)");
  EXPECT_TRUE(std::regex_search(run.output.substr(loggedOff), counted)) << run.output.substr(loggedOff);
}

TEST_F(ZuWelmarAppBinaryTest, AnInspectionOpensFromTheMenuThroughItsBuildingAndItemTypeToATasksForm) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("welmar-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  for (const char* shown : {"row 1: Town hall | Main building, three floors | Markt 87, 2611 GS Delft | "
                            "OBJ-7 - Municipality of Delft\n",
                            "row 1: Sample of fire doors | 99+\n", "Inspecties\n",
                            "bar: [Inspections] | Book a workshop\n",
                            "row 1: Harbour office | Office and workshop"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
  EXPECT_EQ(run.output.find("K14"), std::string::npos) << "a task of template type 4 is not listed";
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown : {"Plans\nHandbook.txt\n", "No forms are waiting to be sent.\nbar: [Back] | Outbox\n",
                            "You have not sent or saved any forms yet.\nbar: [Back] | History\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
}

// By taps only: the Merivo edition's five tiles (its inspections through a
// building and its item types to a task's form, the maintenance, the shared
// files, the outbox and the history), then its about and settings tabs.
TEST_F(ZuMerivoAppBinaryTest, EveryTileAndTabOpensItsScreen) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("merivo-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown : {"row 1: Town hall | Main building, three floors", "bar: [Inspections] | Book a workshop\n",
                            "row 1: Harbour office | Office and workshop", "Plans\nHandbook.txt\n",
                            "No forms are waiting to be sent.\nbar: [Back] | Outbox\n",
                            "You have not sent or saved any forms yet.\nbar: [Back] | History\n",
                            "About the demo organisation\n", "row 1: Version | 2.3 (41)\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
}

// The community editions: Nebri's welcome and languages, Prasko's timeline and connections.
class ZuNebriAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuNebriAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-nebri") {}
};
class ZuPraskoAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuPraskoAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-prasko") {}
};

// By taps only: the welcome document, the Twitter button's alert, the side
// menu and its settings row with the content languages.
TEST_F(ZuNebriAppBinaryTest, TheWelcomeLeadsToTheSideMenuWhoseSettingsSwitchTheLanguages) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("nebri-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown :
       {"Welcome to the club\n", "[Sign in with Twitter]\n[Get started]\n", "Twitter login is no longer supported.\n",
        "row 3.1: Settings\n", "bar: [Menu] | Settings\n",
        "row 1: Deutsch\nrow 2: English\nrow 3: Nederlands\nLanguages\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
}

// By taps only: the menu's timeline, connections with their unread badge and
// crossed matches, and the about page.
TEST_F(ZuPraskoAppBinaryTest, TheMenuListsTheTimelineConnectionsAndCrossedMatchesInTheirRows) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("prasko-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown :
       {"3 Likes", "Shared by Lotte Bos", "You like this", "1 Like", "Connectie sinds 2/14/26, 10:30\u202fAM | 5\n",
        "Function unknown", "Mila Kramer", "About the community"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
}

TEST_F(ZuGorloAppBinaryTest, AProjectDrillsToItsSixthProductLevelWhoseSubProductOpensItsForm) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("gorlo-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  // The form, then six product levels back, then the section's products.
  const auto form = run.output.rfind("> select row 2");
  ASSERT_NE(form, std::string::npos) << run.output;
  const std::string end = run.output.substr(form, run.output.find("> wait \"Sectie\"", form) - form);
  EXPECT_NE(end.find("Book a workshop"), std::string::npos) << end;
  std::size_t backs = 0;
  for (auto at = end.find("> back"); at != std::string::npos; at = end.find("> back", at + 1)) {
    const auto next = end.find("> ", at + 1);
    const std::string shown = end.substr(at, next - at);
    ++backs;
    SCOPED_TRACE(backs);
    EXPECT_EQ(shown.find("Sectie") != std::string::npos, backs == 7) << shown;
  }
  EXPECT_EQ(backs, 7u);
  // Then the menu's outbox and contact tiles and the about and account tabs.
  for (const char* shown : {"No forms are waiting to be sent.\nbar: [Back] | Outbox\n",
                            "Call the service desk on working days from 9:00 to 17:00",
                            "[About Pemvik]\n[My account]\nbar: About Pemvik\n", "bar: My account\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
}

TEST_F(ZuOnboardingAppBinaryTest, TheOnboardingSignsInShowsTheTourThenTheOrganisationsTabBar) {
  ASSERT_NE(port_, 0);
  // Each wait of the script finds its text, in order, or the run fails.
  auto run = runScriptFile("onboarding-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("> wait \"Welcome to the demo organisation\"\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  std::vector<std::string> operations;
  for (const auto& request : demo_.received()) operations.push_back(request.operation);
  for (const char* operation : {"CheckUserAssociationToken", "ActivateUser"}) {
    EXPECT_NE(std::find(operations.begin(), operations.end(), operation), operations.end()) << operation;
  }
  const std::string received = demo_.receivedText();
  for (const char* picture : {"00000000-0000-0000-0073-000000000008", "00000000-0000-0000-0073-000000000001",
                              "00000000-0000-0000-0073-000000000002", "00000000-0000-0000-0073-000000000003"}) {
    EXPECT_NE(received.find(picture), std::string::npos)
        << picture << ": the news and offers rows fetch their list pictures\n" << received;
  }
}

TEST_F(ZuOnboardingAppBinaryTest, TheOnboardingDocumentClosesByItsNotNowButtonWithoutSigningIn) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("onboarding-close-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  // What shows once the button is tapped: the tour, no longer the document.
  const auto tapped = run.output.find("> tap \"Not now\"\n");
  ASSERT_NE(tapped, std::string::npos) << run.output;
  const auto closed = run.output.find("> wait \"Finding your way\"\n", tapped);
  ASSERT_NE(closed, std::string::npos) << run.output;
  const std::string shown = run.output.substr(closed, run.output.find("\n> ", closed + 1) - closed);
  EXPECT_EQ(shown.find("Welcome to the demo organisation"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("[Not now]"), std::string::npos) << shown;
  EXPECT_EQ(demo_.receivedCount("ActivateUser"), 0u) << "closed without signing in";
}

// The demo scripts go by a person's taps, rows, tabs, the menu and back;
// `open` stays only where no road of the script's edition leads: the
// record list of the demo's own configuration, the registration before
// anyone signed in, the onboarding edition's map (it has no side menu) and
// the payment provider sending the person back.
TEST(ZuDemoScriptsTest, OnlyWhatNoRoadOfTheirEditionReachesIsOpenedByName) {
  const std::map<std::string, std::string> shortcuts = {{"records-demo.txt", "open \"Records\""},
                                                        {"register-demo.txt", "open \"Register\""},
                                                        {"onboarding-demo.txt", "open \"Map\""},
                                                        {"workshop-demo.txt", "open \"Paid\""}};
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZU_SCRIPTS_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with("-demo.txt")) continue;
    ++scripts;
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      if (line.rfind("open ", 0) != 0) continue;
      const auto allowed = shortcuts.find(name);
      EXPECT_TRUE(allowed != shortcuts.end() && allowed->second == line) << name << ": " << line;
    }
  }
  EXPECT_GT(scripts, 40);
}

TEST_F(ZuAppBinaryTest, StartsOnTheSignInFormSignsInTheDemoUserAndLoadsTheOrganisation) {
  ASSERT_NE(port_, 0);
  auto run = runScript(
      "# the first screen\nwait \"Sign in\"\n"
      "tap field 1\ntype \"demo\"\ntap field 2\ntype \"demo-password\"\ntype \"\\n\"\n"
      "wait \"Demo Organisation\"\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const std::string form =
      "User code or e-mail address\n{demo}\nPassword\n{\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022"
      "\u2022\u2022\u2022\u2022}\n";
  // The first screen before the first line.
  EXPECT_EQ(run.output.rfind("User code or e-mail address\n{(Required)}\nPassword\n", 0), 0u) << run.output << run.log;
  EXPECT_NE(run.output.find("> wait \"Sign in\"\nUser code or e-mail address\n{(Required)}\nPassword\n"),
            std::string::npos)
      << run.output << run.log;
  EXPECT_NE(run.output.find("> type \"demo-password\"\n" + form), std::string::npos) << run.output << run.log;
  std::vector<std::string> operations;
  for (const auto& request : demo_.received()) operations.push_back(request.operation);
  EXPECT_NE(std::find(operations.begin(), operations.end(), "ActivateUser"), operations.end())
      << "the return key on the password signs in";
  for (const char* operation : {"ValidateOrganisationCode", "ReadOrganisation", "QueryFolders"}) {
    EXPECT_NE(std::find(operations.begin(), operations.end(), operation), operations.end()) << operation;
  }
  EXPECT_NE(
      run.output.find("> wait \"Demo Organisation\"\nrow 1: 45 | News\nrow 2: 5 | Forms\nrow 3: 7 | Media\nrow 4: 3 | Vacatures\nrow 5: 2 | Knowledge base\nrow 6: 2 | Contact persons\nrow 7: 2 | Questions\nbar: [Menu] | Demo Organisation\n"),
      std::string::npos)
      << "the organisation's top-level folders once loaded, with the unread counts refreshed\n"
      << run.output << run.log;
}

// The next start finds the folder tree's cache gone, damaged or blocked by
// something that is no file: the tree is fetched again, stored again and
// shown once it is, without another start.
TEST_F(ZuAppBinaryTest, AFolderTreeCacheLostBetweenStartsShowsOnceFetchedAgain) {
  ASSERT_NE(port_, 0);
  const std::string signIn =
      "tap field 1\ntype \"demo\"\ntap field 2\ntype \"demo-password\\n\"\nwait \"Demo Organisation\"\nwait \"News\"\n";
  auto first = runScript(signIn);
  ASSERT_EQ(first.status, 0) << first.output << first.log;
  const auto app = home_.path() / "app";
  const auto signedIn = home_.path() / "signed-in";
  std::filesystem::copy(app, signedIn, std::filesystem::copy_options::recursive);
  const auto caches = app / "Library" / "Caches";
  const auto root = caches / "FolderInfo" / "ROOT";
  ASSERT_TRUE(std::filesystem::is_regular_file(root));
  const struct {
    const char* label;
    std::function<void()> damage;
  } cases[] = {
      {"missing", [&] { std::filesystem::remove(root); }},
      {"damaged", [&] { std::ofstream(root, std::ios::trunc) << "no archive"; }},
      {"a folder in its place",
       [&] {
         std::filesystem::remove(root);
         std::filesystem::create_directories(root / "inside");
       }},
      {"the caches a file",
       [&] {
         std::filesystem::remove_all(caches);
         std::ofstream(caches) << "no folder";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove_all(app);
    std::filesystem::copy(signedIn, app, std::filesystem::copy_options::recursive);
    c.damage();
    auto next = runScript(signIn);
    EXPECT_EQ(next.status, 0) << next.output << next.log;
    // The rows may carry their unread badges ("45 | News") by then.
    static const std::regex folders(R"(row 1: (\d+ \| )?News\nrow 2: (\d+ \| )?Forms\n)");
    EXPECT_TRUE(std::regex_search(next.output, folders)) << next.output << next.log;
    EXPECT_TRUE(std::filesystem::is_regular_file(root));
  }
}

TEST_F(ZuAppBinaryTest, TheMainRoadOpensADocumentAndSendsAForm) {
  ASSERT_NE(port_, 0);
  // As scripts/run.sh asks: the suggestion's first two tries find no server.
  demo_.failNext("Post", 2, ZuDevServer::Response::drop());
  auto run = runScriptFile("run-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("> open "), std::string::npos) << "the road goes by a person's taps alone";
  EXPECT_EQ(run.log.find("not yet"), std::string::npos) << "every row walked leads to its screen\n" << run.log;
  EXPECT_NE(run.output.find("> select row 2\nrow 1: Archive | Last year's news in a few lines.\n"
                            "row 2.1: Opening hours | Weekdays and Saturday mornings.\n"
                            "row 2.2: Canteen menu 1 | The canteen serves a new menu this week.\n"),
            std::string::npos)
      << "the menu's News row opens the folder's content overview: its sub-folders with their header "
         "document's list text, then its documents\n"
      << run.output;
  EXPECT_NE(run.output.find("bar: [News] | Welcome to the demo organisation\n"), std::string::npos) << run.output;
  const std::string received = demo_.receivedText();
  EXPECT_NE(received.find("00000000-0000-0000-0073-000000000002"), std::string::npos)
      << "the notices' rows fetch their list pictures\n" << received;
  EXPECT_NE(received.find("00000000-0000-0000-0073-000000000008"), std::string::npos)
      << "the welcome's row fetches its list picture too\n" << received;
  EXPECT_NE(run.output.find("> tap \"Opening hours\"\n"), std::string::npos);
  EXPECT_NE(run.output.find("bar: [Menu] | Opening hours\n"), std::string::npos)
      << "the menu's folder document row opens the opening hours as the project document\n" << run.output;
  const auto organisations = run.output.find("> tap \"Organisations\"\n");
  ASSERT_NE(organisations, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("bar: [Menu] | Opening hours\n", organisations), std::string::npos)
      << "after the organisations' search, left by back, the row still opens the opening hours\n" << run.output;
  EXPECT_NE(received.find("00000000-0000-0000-0006-000000000002"), std::string::npos)
      << "the Archive row's list picture is fetched\n" << received;
  EXPECT_NE(received.find("00000000-0000-0000-0006-000000000001"), std::string::npos)
      << "the welcome document's picture is fetched\n" << received;
  EXPECT_NE(run.output.find("> type \"office\\n\"\n{office}\nrow 1: Broken window | Main office\n"
                            "row 2: Blocked exit | Office annex\nbar: [Menu] | Incidents\n"),
            std::string::npos)
      << "the rule's incidents that the server finds for the text\n"
      << run.output;
  EXPECT_EQ(demo_.receivedCount("Post"), 4u)
      << "the suggestion's two tries that found no server and its delivery, then the incident report once\n"
      << received;
  EXPECT_NE(received.find("A bench by the canal"), std::string::npos) << received;
  EXPECT_NE(received.find("At the main entrance"), std::string::npos) << "with its answers\n" << received;
  EXPECT_NE(run.output.find("Site\nNorth warehouse\n", run.output.rfind("> tap \"North warehouse\"\n")),
            std::string::npos)
      << "the site picked from the rule's items\n" << run.output;
  const auto history = run.output.rfind("> wait \"Report an incident\"\n");
  ASSERT_NE(history, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" - Sent\nbar: [Menu] | History\n", history), std::string::npos)
      << "the menu's History row lists the form as sent\n" << run.output;
  EXPECT_NE(run.output.find("> tap \"Menu\"\nrow 1: Home\nrow 2: News\nrow 3: Forms\nrow 4: Media\nrow 5: Inbox\nrow 6: Outbox\n"), std::string::npos)
      << "the side menu shows the organisation's rows\n" << run.output;
  EXPECT_NE(run.output.find("row 2.1: Version | 2.3 (41)\n"), std::string::npos) << "the settings show the version";
  EXPECT_NE(run.output.find("Signed in as Dana Demo\ndemo@example.org\n"), std::string::npos)
      << "the side menu names the account in the edition's words\n" << run.output;
  const auto outbox = run.output.find("> wait \"Leave a suggestion\"\n", run.output.find("> tap \"Outbox\"\n"));
  ASSERT_NE(outbox, std::string::npos) << run.output;
  EXPECT_LT(outbox, run.output.find("> wait \"No forms are waiting to be sent.\"\n"))
      << "the suggestion waits in the outbox, then goes\n" << run.output;
  EXPECT_NE(run.output.find("> wait \"What happened?\"\n"), std::string::npos) << "an incident's row opens its form";
  EXPECT_NE(run.output.find("{Broken window}\nPlace*\n{Main office}\n", run.output.find("> select row 1\nKind of")),
            std::string::npos)
      << "filled with the incident, through the form's refresh rule\n" << run.output;
  EXPECT_EQ(run.log.find("There is no rule"), std::string::npos) << run.log;
  EXPECT_NE(run.output.find("> tap \"Menu\"\n"), std::string::npos) << "the first screen's bar opens the menu";
  EXPECT_NE(run.output.find("> wait \"About the demo organisation\"\n"), std::string::npos)
      << "the menu's Home row opens the organisation's home page\n" << run.output;
  EXPECT_NE(run.output.find("> wait \"report.txt\"\n"), std::string::npos) << "its Files tab\n" << run.output;
  EXPECT_NE(run.output.find("> wait \"Facilities\"\n"), std::string::npos)
      << "the account's settings open the profile\n" << run.output;
  EXPECT_NE(run.output.find("> wait \"Canal desk\"\n"), std::string::npos) << "the menu's Map row opens the map";
  for (const char* shown : {"> wait \"Office closed on Monday\"\n", "> wait \"Price list.txt\"\n", "> wait \"In short\"\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos)
        << "the menu's rows open the notifications, the shared files and the news list\n" << run.output;
  }
  EXPECT_NE(run.output.find("bar: [Settings] | News\n"), std::string::npos) << "the news list is titled\n" << run.output;
  EXPECT_NE(run.output.find("> wait \"Your password has been changed.\"\n"), std::string::npos) << run.output;
  EXPECT_EQ(demo_.receivedCount("ChangeUserPassword"), 1u);
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.rfind("[Sign in]\n"), std::string::npos) << "log-off returns to the sign-in form";
  EXPECT_GT(run.output.rfind("[Sign in]\n"), run.output.rfind("> tap \"Yes\"\n"));
}

// The about page's buttons: one opens the linked opening hours, the other
// the service desk's conversation, which the server finds by its rule.
TEST_F(ZuAppBinaryTest, TheAboutPagesButtonsOpenTheLinkedDocumentAndTheRulesConversation) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("linked-screens-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("> wait \"Monday to Friday\"\n"), std::string::npos) << run.output;
  EXPECT_EQ(demo_.receivedCount("ObtainThreadByRule"), 1u) << demo_.receivedText();
  EXPECT_NE(run.output.find("> wait \"The service desk answers on working days from 9:00 to 17:00.\"\n"),
            std::string::npos)
      << run.output;
}

TEST_F(ZuAppBinaryTest, TheStartUpAdvertisementCountsDownOverTheFoldersOnce) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("startup-advertisement-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("> wait \"1\"\nrow 1: 45 | News\nrow 2: 5 | Forms\nrow 3: 7 | Media\nrow 4: 3 | Vacatures\nrow 5: 2 | Knowledge base\nrow 6: 2 | Contact persons\nrow 7: 2 | Questions\nbar: [Menu] | Demo Organisation\n1\n"),
            std::string::npos)
      << "the advertisement's badge over the organisation's folders\n" << run.output;
  EXPECT_NE(demo_.receivedText().find("00000000-0000-0000-0006-000000000003"), std::string::npos)
      << "the advertisement's picture is fetched";
  const auto settled = run.output.find("> settle on\n");
  ASSERT_NE(settled, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("\n1\n", settled), std::string::npos) << "the advertisement is gone\n" << run.output;
}

TEST_F(ZuAppBinaryTest, TheNewcomerChangesThePasswordAndReachesTheFolders) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("newcomer-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("> wait \"Save\"\nNew password\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("bar: [Save] | Change password\n"), std::string::npos) << run.output;
  // No verdict before typing; an empty Save names the fields.
  EXPECT_NE(run.output.find("> wait \"Save\"\nNew password\n{(Required)}\nConfirm password\n{(Required)}\nbar:"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Error\nThe fields new password, confirm password are required.\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("row 1: 45 | News\nrow 2: 5 | Forms\nrow 3: 7 | Media\nrow 4: 3 | Vacatures\nrow 5: 2 | Knowledge base\nrow 6: 2 | Contact persons\nrow 7: 2 | Questions\nbar: [Menu] | Demo Organisation\n"), std::string::npos)
      << run.output << run.log;
  std::vector<std::string> operations;
  for (const auto& request : demo_.received()) operations.push_back(request.operation);
  EXPECT_NE(std::find(operations.begin(), operations.end(), "QueryFolders"), operations.end());
}

TEST_F(ZuAppBinaryTest, TheListsOfAPersonsFormsOpenFromTheMenu) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("lists-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  for (const char* shown : {"Nothing has been published to you.\nbar: [Menu] | Inbox\n",
                            "No forms are waiting to be sent.\nbar: [Menu] | Outbox\n",
                            "You have no drafts.\nbar: [Menu] | Drafts\n",
                            "You have not sent or saved any forms yet.\nbar: [Menu] | History\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
}

// The server's notifications list newest first, a search keeps those whose
// name holds the text, and a row opens its notification.
TEST_F(ZuAppBinaryTest, TheNotificationsListSearchesAndARowOpensItsNotification) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("notifications-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  for (const char* shown : {"row 1: 07 Jan 09:30 | Office closed on Monday\nrow 2: 06 Jan 08:00 | Road works on the canal\n"
                            "bar: [Demo Organisation] | Notifications\n",
                            "{ROAD}\nrow 1: 06 Jan 08:00 | Road works on the canal\nbar: [Demo Organisation] | Notifications\n",
                            "Road works on the canal\n06 January 2026 08:00:00\n"
                            "The road along the canal desk is closed until Friday.\n"
                            "bar: [Notifications] | Road works on the canal\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
}

// The files, the application's shared files from the side menu, and the team
// outing's notice opened from its folder, whose card leads to its share.
TEST_F(ZuAppBinaryTest, TheSharedFilesOpenFromTheMenuAndANoticesCardFromItsFolder) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("files-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Programme.txt\n"), std::string::npos) << "the outing's own share\n" << run.output;
}

// The conversation opens on its items, a typed message shows once posted,
// and an item another participant adds shows after the next poll.
TEST_F(ZuAppBinaryTest, TheChatShowsAPostedMessageAndAnotherParticipantsItemAfterThePoll) {
  ASSERT_NE(port_, 0);
  std::string script = readScript("chat-demo.txt");
  // Written as the demo user's message is posted, as another person answers.
  demo_.setOnAnswered("Post", [this](ZuClass&) {
    demo_.addThreadItem("{00000000-0000-0000-0010-000000000001}", "{00000000-0000-0000-0011-000000000002}",
                        "Someone is on the way.");
  });
  // The answer shows while the chat stays open, by its poll.
  script += "wait \"Someone is on the way.\"\npicture \"build/screens/run-chat-answered.png\"\n";
  // On the real clock: the answer comes in the test's real time, which a
  // run skipping its idle time would outrun.
  auto run = runScript(script, "");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(layoutFaults(run.output), "");
  EXPECT_EQ(run.output.find("> open "), std::string::npos) << "the side menu's Support row leads to it";
  EXPECT_NE(run.output.find("bar: [Menu] | Support\n"), std::string::npos) << run.output;
  // The menu's folder style names the other writer above the text, and a row
  // that starts a new hour begins with its time.
  EXPECT_NE(run.output.find("row 3: Sam Support | We will send someone this afternoon.\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("> tap \"Send\"\n"), std::string::npos);
  std::smatch posted;
  EXPECT_TRUE(std::regex_search(run.output, posted,
                                std::regex("row 4: (\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d \\| )?"
                                           "It is the window next to the door.\n")))
      << run.output;
  EXPECT_TRUE(std::regex_search(posted.suffix().str(),
                                std::regex("row 5: (\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d \\| )?"
                                           "Sam Support \\| Someone is on the way.\n")))
      << run.output;
}

// The scripts that show a screen for the README, each on a fresh home: they
// walk to their end, and their pictures pass the layout check.
class ZuReadmeScriptTest : public ZuAppBinaryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ZuReadmeScriptTest, WalksToItsEnd) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile(GetParam());
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ZuReadmeScriptTest,
                         ::testing::Values("media-demo.txt", "overview-demo.txt", "zoom-demo.txt"));

// A folder's unread count follows the documents read in it: the folders
// ask the counts again each time they show, and the server has the reads by
// then (a document straight in the folder, or one of its last two).
TEST_F(ZuAppBinaryTest, TheFoldersCountsGoDownByTheDocumentsRead) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("zoom-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  struct Case {
    const char* picture;
    const char* shown;
  };
  for (const Case& c : {Case{"zoom-home-read.png", "row 1: 44 | News\n"},
                        Case{"zoom-home-knowledge-read.png", "row 1: 44 | News\n"},
                        Case{"zoom-home-knowledge-read.png", "row 5: Knowledge base\n"}}) {
    SCOPED_TRACE(c.picture);
    const auto picture = run.output.find(std::string("> picture \"build/screens/") + c.picture);
    ASSERT_NE(picture, std::string::npos) << run.output;
    const auto screen = run.output.rfind("> ", picture - 1);
    EXPECT_NE(run.output.substr(screen, picture - screen).find(c.shown), std::string::npos) << run.output;
  }
}

// The vacancies' tag filter, reached by taps in the Calvio edition: a tag
// picked on its category's screen names the category's row, filters the
// list, and Clear brings every vacancy back.
TEST_F(ZuCalvioAppBinaryTest, TheVacanciesFilterPicksATagThatNarrowsTheListUntilCleared) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("filters-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("> open "), std::string::npos) << "the bar's filter button leads to it";
  EXPECT_NE(run.output.find("> select row 1\nrow 1: Full time\nrow 2: Part time\n[Clear]\n[Apply]\nbar: [Filters] | Filters\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("> back\nrow 1: Working hours | Part time\n"), std::string::npos) << run.output;
  const auto applied = run.output.find("> tap \"Apply\"\nrow 1: Part time\nrow 2: Service desk assistant");
  ASSERT_NE(applied, std::string::npos) << "the chosen tag over the part-time vacancy\n" << run.output;
  EXPECT_EQ(run.output.find("Warehouse employee", applied), run.output.find("Warehouse employee", run.output.find("> tap \"Clear\"")))
      << "only the part-time vacancy until the filter is cleared\n" << run.output;
  EXPECT_NE(run.output.find("> tap \"Clear\"\nrow 1: Working hours\n[Clear]"), std::string::npos) << run.output;
  EXPECT_GE(demo_.receivedCount("QueryDocumentTagCategories"), 2u) << "asked again on coming back";
}

// The record list of the demo's site: its header, paging, the photo pager,
// the search, a swipe and a delete on the server, and a visit planned in
// the week's segment through its add button.
TEST_F(ZuAppBinaryTest, TheRecordListShowsItsSiteChangesRecordsAndPlansAVisit) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("records-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  for (const char* shown : {"> open \"Records\"\nHarbour site\nHavenweg 4, Amsterdam\n", "Archive room", "3 of 12",
                            "Loading dock", "> pull\nHarbour site\nHavenweg 4, Amsterdam\nInspections, tasks and visits "
                                            "of the site\nrow 1: Check extinguishers | Open | Canteen\n",
                            "[Previous week]\n[Next week]\n", "bar: [Demo Organisation] | [Search] | [Add] | Records\n",
                            "row 3: Roof inspection | Harbour site\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
  auto set = demo_.lastReceived("Set");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->attribute("RuleCode")->value(), "SetTaskDone");
  EXPECT_TRUE(demo_.lastReceived("Delete"));
  auto created = demo_.lastReceived("Create");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->attribute("RuleCode")->value(), "CreateVisit");
  // The week's dates go with the visits' query.
  std::string week;
  for (const auto& property : demo_.lastReceived("QueryByRule")->list("Properties")->items()) {
    week += std::string(property->attribute("PropertyCode")->value()) + " ";
  }
  EXPECT_EQ(week, "FolderDocumentObjectId FolderDocumentObjectParents DateFrom DateTo ");
}

TEST_F(ZuAppBinaryTest, TheRegistrationScriptRegistersANewUserAndSignsInWithIt) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("register-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("> open \"Register\"\nUser code or e-mail address\n{(Required)}\nFirst name\n"),
            std::string::npos)
      << run.output << run.log;
  // The new account is the one signed in, with the password without its space.
  std::string registered, activated;
  for (const auto& request : demo_.received()) {
    if (request.operation == "RegisterUser") {
      registered = request.message->attribute("UserEMailAddress")->value();
    } else if (request.operation == "ActivateUser" && !registered.empty()) {
      activated = request.message->attribute("UserCode")->value();
    }
  }
  EXPECT_EQ(registered, "new.user@example.org");
  EXPECT_EQ(activated.rfind("user-", 0), 0u) << activated;
}

TEST_F(ZuAppBinaryTest, TheLoginScreensRegisterButtonOpensTheOrganisationsRegistrationForm) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("register-document-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const std::string opened = "> wait \"Ask for an account\"\n";
  const auto form = run.output.find(opened, run.output.find(opened) + 1);  // opened again
  ASSERT_NE(form, std::string::npos) << run.output << run.log;
  EXPECT_NE(run.output.find("the organisation sends your account", form), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Name*\n{Ann Example}\nE-mail address*\n{(Required)}\n", form), std::string::npos)
      << "opened again, the form shows the name typed before and the empty mandatory address: " << run.output;
  const auto back = run.output.find("> back\n", form);
  ASSERT_NE(back, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[Forgot your password?]", back), std::string::npos)
      << "back on the login screen: " << run.output;
  std::vector<std::string> operations;
  for (const auto& request : demo_.received()) operations.push_back(request.operation);
  EXPECT_NE(std::find(operations.begin(), operations.end(), "LoadDocuments"), operations.end());
  EXPECT_EQ(demo_.receivedCount("Post"), 1u) << "the form's button sends it\n" << demo_.receivedText();
  EXPECT_EQ(demo_.lastPostedValue("RegisterEMailAddress"), "ann@example.org");
}

TEST_F(ZuAppBinaryTest, TheProfileShowsTheUsersSheetAndKeepsAChange) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("profile-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  // The name is mandatory: its label carries the mark.
  EXPECT_NE(run.output.find("Name*\n{Dana Demo}\nPhone number\n{020 555 0101}\nDepartment\n{Facilities}\n"),
            std::string::npos)
      << "filled from the user's sheet: " << run.output;
  const auto reopened = run.output.rfind("> wait \"Dana Dekker\"\n");
  ASSERT_NE(reopened, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Name*\n{Dana Dekker}\n", reopened), std::string::npos) << run.output;
  EXPECT_EQ(demo_.receivedCount("SetUserPropertySheet"), 1u)
      << "the sheet's button saves it; the settings' profile saves nothing on leaving\n" << demo_.receivedText();
  EXPECT_EQ(run.output.find("> open "), std::string::npos) << "the account's settings lead to it";
  const auto asked = run.output.find("> tap \"No\"\n");
  ASSERT_NE(asked, std::string::npos) << run.output;
  EXPECT_LT(run.output.find("row 2.1: Version", asked), run.output.find("> tap \"Your profile\"\n", asked))
      << "the history question's No closes the profile\n" << run.output;
}

TEST_F(ZuAppBinaryTest, TheProfileTellsHowFarTheSheetIsFilledIn) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("completion-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const auto emptied = run.output.find("> wait \"Some required answers are missing.\"\n");
  ASSERT_NE(emptied, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Phone number\nDepartment\n", emptied), std::string::npos) << "emptied\n" << run.output;
  const auto typedBack = run.output.rfind("> picture \"build/screens/completion-complete-again.png\"\n");
  ASSERT_NE(typedBack, std::string::npos) << run.output;
  const auto band = run.output.rfind("Everything needed is filled in.\n", typedBack);
  EXPECT_GT(band, emptied) << "green again once the number is back\n" << run.output;
}

TEST_F(ZuAppBinaryTest, TheIncidentFormTakesAListOfWitnesses) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("witnesses-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const auto tapped = run.output.rfind("> tap \"+\"\n");
  ASSERT_NE(tapped, std::string::npos) << run.output << run.log;
  EXPECT_NE(run.output.find("{Ann}\n{0612345678}\n[-]\n", tapped), std::string::npos) << run.output;
  // Added below the fold, the second witness shows once the page is scrolled.
  const auto added = run.output.rfind("> scroll down\n");
  ASSERT_NE(added, std::string::npos) << run.output << run.log;
  // The form's later inputs let the page scroll past the list's heading.
  EXPECT_NE(run.output.find("{0612345678}\n[-]\n{(Name of a witness)}\n{(Phone number)}\n[+]\n", added),
            std::string::npos)
      << run.output;
}

TEST_F(ZuAppBinaryTest, TheOpeningHoursStandInABlockOfColumnsAListAndACarousel) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("containers-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const auto dump = run.output.rfind("> dump\n");
  ASSERT_NE(dump, std::string::npos) << run.output;
  const std::string tree = run.output.substr(dump);
  // The block holds two column groups, each a day and its hours side by side.
  static const std::regex block(
      R"(ZuDocumentContainerSubview \{0, \d+, 375, 50\} element=18[^\n]*\n.*\n)"
      R"( *ZuDocumentContainerSubview \{0, 0, 375, 25\} element=15 columns=2\n(.*\n){2}.*"Monday to Friday"\n)"
      R"((.*\n){2}.*"8:30 to 17:30"\n)");
  EXPECT_TRUE(std::regex_search(tree, block)) << tree;
  EXPECT_NE(tree.find("UIView {15, 14, 6, 6}"), std::string::npos) << "the list's texts have their dots\n" << tree;
  EXPECT_NE(tree.find("ZuDocumentElementImageListView {0, 0, 375, 210.938}"), std::string::npos) << tree;
  EXPECT_NE(tree.find("image=600x300"), std::string::npos) << "the carousel shows the downloaded pictures\n" << tree;
}

// The same document shows the same whatever road leads to it: the opening
// hours opened from the map's card, before any folder has shown them, show
// their carousel's pictures as the News folder's road does.
TEST_F(ZuAppBinaryTest, TheOpeningHoursFromTheMapsCardShowTheirPictures) {
  ASSERT_NE(port_, 0);
  auto run = runScript(
      signedInUntil("Demo Organisation") + "menu\nscroll down\ntap \"Map\"\nwait \"Canal desk\"\ntap \"Canal desk\"\n"
      "wait \"The service desk by the canal: read the opening hours\"\ntap \"Tap for more information\"\n"
      "wait \"Where to find us\"\ndump\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const auto dump = run.output.rfind("> dump\n");
  ASSERT_NE(dump, std::string::npos) << run.output;
  const std::string tree = run.output.substr(dump);
  EXPECT_NE(tree.find("ZuDocumentElementImageListView"), std::string::npos) << tree;
  EXPECT_NE(tree.find("image=600x300"), std::string::npos) << "the carousel shows the downloaded pictures\n" << tree;
}

TEST_F(ZuAppBinaryTest, AnIncidentIsCheckedSentAndKeptAsADraftWhenLeft) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("incident-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("The fields kind of incident, place are required."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Thank you, your answers have been sent."), std::string::npos) << run.output;
  const std::string question = "Your answers have not been sent. Keep them as a draft?";
  const auto asked = run.output.find("> wait \"" + question + "\"\n");
  ASSERT_NE(asked, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("> wait \"" + question + "\"\n", asked + 1), std::string::npos)
      << "the side menu asks as back does\n" << run.output;
  EXPECT_EQ(demo_.receivedCount("Post"), 1u)
      << "only the complete form is sent, the draft stays on the device\n" << demo_.receivedText();
}

// Text still being typed when the person leaves through the side menu is
// kept as back keeps it: the menu asks, the draft reopens with the text,
// and once it is sent the history lists it as sent, with no draft beside.
TEST_F(ZuAppBinaryTest, TextBeingTypedIsKeptWhenTheSideMenuLeavesTheFormAndTheSentDraftLeavesNoDraftInTheHistory) {
  ASSERT_NE(port_, 0);
  auto run = runScript(
      "wait \"Sign in\"\ntap field 1\ntype \"demo\"\ntap field 2\ntype \"demo-password\\n\"\n"
      "wait \"Demo Organisation\"\nselect row 2\nwait \"Report an incident\"\nselect row 2\n"
      "wait \"What happened?\"\ntap \"A fall\"\ntap field 1\ntype \"Car park\"\nmenu\ntap \"History\"\n"
      "wait \"Your answers have not been sent. Keep them as a draft?\"\ntap \"Save\"\n"
      "wait \"Report an incident\"\nmenu\ntap \"Drafts\"\nwait \"Drafts\"\nselect row 1\n"
      "wait \"What happened?\"\nscroll down\ntap \"Send the report\"\n"
      "wait \"Thank you, your answers have been sent.\"\ntap \"OK\"\nmenu\ntap \"History\"\nwait \"History\"\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const auto reopened = run.output.find("> wait \"What happened?\"\n", run.output.find("> select row 1\n"));
  ASSERT_NE(reopened, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("{Car park}", reopened), std::string::npos) << "the draft holds the typed text\n" << run.output;
  const auto history = run.output.rfind("> wait \"History\"\n");
  ASSERT_NE(history, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" - Sent", history), std::string::npos) << run.output.substr(history);
  EXPECT_EQ(run.output.find(" - Draft", history), std::string::npos) << run.output.substr(history);
  EXPECT_EQ(demo_.receivedCount("Post"), 1u) << demo_.receivedText();
}

// A reply of the wrong element kind (a list where a field belongs, a field
// where a list belongs), from a faulty server, proxy or portal, is an
// unreadable reply: whether it is read in background work or as it
// arrives, the app lives on, says so in one line of its device log, and
// keeps the draft and the folders it had stored.
TEST_F(ZuAppBinaryTest, AReplyOfTheWrongElementKindLeavesTheAppRunningWithItsDraftAndFolders) {
  ASSERT_NE(port_, 0);
  const std::string signIn = signedInUntil("Demo Organisation") + "wait \"News\"\n";
  auto first = runScript(signIn +
                         "select row 2\nwait \"Report an incident\"\nselect row 2\nwait \"What happened?\"\n"
                         "tap \"A fall\"\ntap field 1\ntype \"Car park\"\nmenu\ntap \"History\"\n"
                         "wait \"Your answers have not been sent. Keep them as a draft?\"\ntap \"Save\"\n"
                         "wait \"Sign for a delivery\"\n");
  ASSERT_EQ(first.status, 0) << first.output << first.log;
  const auto app = home_.path() / "app";
  const auto kept = home_.path() / "kept";
  std::filesystem::copy(app, kept, std::filesystem::copy_options::recursive);
  const struct {
    const char* operation;
    // Read in background work: the failure's one line is the reader's own.
    bool background;
  } operations[] = {
      {"ObtainGeofences", true}, {"LoadDocuments", true}, {"QueryDocumentVersions", true},
      {"QueryDocuments", false},
  };
  for (const auto& [operation, background] : operations) {
    SCOPED_TRACE(operation);
    std::filesystem::remove_all(app);
    std::filesystem::copy(kept, app, std::filesystem::copy_options::recursive);
    const std::size_t before = demo_.receivedCount(operation);
    demo_.swapElementKindsOfNextReplies(operation, 1);
    auto run = runScript(signIn + "menu\ntap \"Drafts\"\nwait \"Drafts\"\nselect row 1\nwait \"What happened?\"\n");
    demo_.swapElementKindsOfNextReplies(operation, 0);
    EXPECT_GT(demo_.receivedCount(operation), before) << "the operation was asked";
    EXPECT_EQ(run.status, 0) << run.output << run.log;
    static const std::regex folders(R"(row 1: (\d+ \| )?News\nrow 2: (\d+ \| )?Forms\n)");
    EXPECT_TRUE(std::regex_search(run.output, folders)) << run.output << run.log;
    EXPECT_NE(run.output.find("{Car park}", run.output.rfind("> select row 1\n")), std::string::npos)
        << "the draft holds the typed text\n" << run.output;
    std::size_t lines = 0;
    for (auto at = run.log.find("Element found is not"); at != std::string::npos;
         at = run.log.find("Element found is not", at + 1)) {
      ++lines;
    }
    if (background) {
      EXPECT_EQ(lines, 1u) << run.log;
    } else {
      EXPECT_LE(lines, 1u) << run.log;
    }
  }
}

TEST_F(ZuAppBinaryTest, AChoiceShowsTheFieldItsRuleNames) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("incident-choices-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const auto other = run.output.find("> tap \"Something else\"\n");
  const auto fall = run.output.find("> tap \"A fall\"\n");
  ASSERT_NE(other, std::string::npos) << run.output;
  ASSERT_NE(fall, std::string::npos) << run.output;
  EXPECT_NE(run.output.substr(other, fall - other).find("(Tell us what happened)"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("(Tell us what happened)", fall), std::string::npos) << run.output;
}

TEST_F(ZuAppBinaryTest, APhotoPickedForTheDamageReportIsSentAsItsAnswer) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("damage-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  ASSERT_EQ(demo_.receivedCount("Post"), 1u) << demo_.receivedText();
  auto post = demo_.lastReceived("Post");
  ASSERT_TRUE(post && post->hasElement("DocumentPropertyValues"));
  std::string photo;
  for (const auto& entry : post->list("DocumentPropertyValues")->items()) {
    if (entry->attribute("DocumentPropertyCode")->optionalValue() == std::optional<std::string_view>("DamagePhoto")) {
      photo = std::string(entry->attribute("DocumentPropertyValue")->optionalValue().value_or(""));
    }
  }
  // The JPEG's bytes in hexadecimal, from its start-of-image mark on.
  EXPECT_TRUE(photo.starts_with("FFD8FF")) << photo.substr(0, 64);
}

// The delivery signature's video element shows its player's controls, and
// the stroke drawn on its signature input reaches the demo as a PNG.
TEST_F(ZuAppBinaryTest, ASignatureDrawnOnTheDeliveryFormIsSentAsAPicture) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("sign-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const auto tapped = run.output.find("> tap \"Start video\"\n");
  ASSERT_NE(tapped, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("How to sign for a delivery\n", tapped), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("1:35\n", tapped), std::string::npos) << "the movie's length\n" << run.output;
  ASSERT_EQ(demo_.receivedCount("Post"), 1u) << demo_.receivedText();
  // The PNG's bytes in hexadecimal, from its signature on.
  const auto signature = demo_.lastPostedValue("Signature").value_or("");
  EXPECT_TRUE(signature.starts_with("89504E470D0A1A0A")) << signature.substr(0, 64);
}

TEST_F(ZuAppBinaryTest, TheDamagedSiteIsFoundThroughTheSiteSearch) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("damage-site-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_GE(demo_.receivedCount("QuerySearchWordsByRule"), 1u) << demo_.receivedText();
  EXPECT_GE(demo_.receivedCount("QuerySearchItemsByRule"), 1u) << demo_.receivedText();
  const auto done = run.output.rfind("> tap \"Done\"\n");
  ASSERT_NE(done, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("{North warehouse}", done), std::string::npos) << "the field shows the chosen site\n"
                                                                           << run.output;
}

TEST_F(ZuAppBinaryTest, AButtonChoiceTellsItsInfoAndASitePopupTakesTyping) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("incident-help-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const auto info = run.output.find("> tap \"Info\"\n");
  ASSERT_NE(info, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Whoever came to help first.", info), std::string::npos) << run.output;
  const auto typed = run.output.find("> type \"off\"\n");
  ASSERT_NE(typed, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("{off}", typed), std::string::npos) << run.output;
}

TEST_F(ZuAppBinaryTest, ALineThatCannotBeDoneFailsTheRunAndWrongOptionsAreRefused) {
  auto run = runScript("tap \"Nothing\"\n");
  EXPECT_EQ(run.status, 1);
  const auto tapped = run.output.find("> tap \"Nothing\"\n");
  ASSERT_NE(tapped, std::string::npos) << run.output;
  EXPECT_EQ(run.output.substr(tapped), "> tap \"Nothing\"\nerror: line 1: nothing that shows \"Nothing\" can be tapped\n");
  EXPECT_NE(run.log.find("[MapLibrary] v2.3.2"), std::string::npos) << run.log;
  EXPECT_EQ(runScript("", "--colour red").status, 2);
  // The later --script is the one read: an input without line breaks.
  auto endless = runScript("", "--script /dev/zero");
  EXPECT_EQ(endless.status, 1);
  EXPECT_TRUE(endless.output.ends_with("\nerror: line 1: the line is longer than 65536 bytes\n")) << endless.output;
}

// A document the organisation publishes while the app is open comes as a
// banner with its name; a tap on the banner opens it.
TEST_F(ZuAppBinaryTest, APublishedDocumentShowsItsBannerWhoseTapOpensIt) {
  ASSERT_NE(port_, 0);
  // The batch, for the app's device, as the demo user signs in; the app
  // fetches it when it comes back to the foreground.
  demo_.setOnAnswered("ActivateUser", [this](ZuClass& signIn) {
    auto device = signIn.attribute("DeviceCode");
    if (!device) return;
    demo_.addEventBatch(std::string(device->value()),
                        {{"DocumentSupport", "DocumentPublished",
                          "<Xml><Class><Attribute Name=\"FolderDocumentId\">{00000000-0000-0000-0001-000000000002}"
                          "</Attribute><Attribute Name=\"DocumentName\">Opening hours</Attribute></Class></Xml>"}});
  });
  // The banner's five seconds on the app's clock, which a slow machine's script steps would outrun.
  auto run = runScriptFile("events-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  // Over the folders, the banner's caption and the document's name.
  EXPECT_NE(run.output.find("> wait \"Opening hours\"\nrow 1: 45 | News\nrow 2: 5 | Forms\nrow 3: 7 | Media\nrow 4: 3 | Vacatures\nrow 5: 2 | Knowledge base\nrow 6: 2 | Contact persons\nrow 7: 2 | Questions\n"
                            "bar: [Menu] | Demo Organisation\nJust now\nOpening hours\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("bar: [Demo Organisation] | Opening hours\n"), std::string::npos) << run.output;
  EXPECT_GE(demo_.receivedCount("ClearEventBatch"), 1u) << demo_.receivedText();
}

// The server's messages list and open; a beacon entry brings the welcome
// letter into the inbox with its notice shown at once.
TEST_F(ZuAppBinaryTest, TheMessagesOpenAndABeaconEntryBringsItsDocumentAndNotice) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("places-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("row 1: Welcome | Welcome to the demo organisation. | 05 January 2026 09:00:00\n"
                            "bar: [Menu] | Messages\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Just now\nWelcome to the demo office: read the welcome letter\n"), std::string::npos)
      << "the banner\n" << run.output;
  EXPECT_NE(run.output.find("bar: [Menu] | Inbox\n"), std::string::npos) << run.output;
  EXPECT_EQ(demo_.receivedCount("ObtainLocationMessagesForGeofence"), 1u) << demo_.receivedText();
}

// The map shows a marker for each place of the demo area; a tapped marker
// shows its place on the card, whose text opens the place's document; the
// bar's search lists the area's places and a chosen one shows on the card.
TEST_F(ZuAppBinaryTest, TheMapShowsTheAreasPlacesAndATappedPlacesCard) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("map-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("> wait \"Canal desk\"\n[Opening hours]\n[Canal desk]\n[Station lockers]\n"
                            "bar: [Menu] | [Search] | Map\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("image=Marker_Default\n"), std::string::npos) << "the dump lists the markers";
  EXPECT_NE(run.output.find("[Canal desk]\nCanal desk\nThe service desk by the canal: read the opening hours\n"
                            "Tap for more information\nbar: [Menu] | [Search] | Map\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("bar: [Map] | Opening hours\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("> type \"station\"\n{station}\n"
                            "row 1: Station lockers | Parcel lockers for the staff, beside the central station\n"
                            "bar: [Map] | Search\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("> select row 1\n[Opening hours]\n[Canal desk]\n[Station lockers]\nStation lockers\n"),
            std::string::npos)
      << run.output;
}

}  // namespace

namespace {

TEST_F(ZuAppBinaryTest, EachMediaDocumentOpensInItsViewer) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("media-viewers-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  // The web viewer shows the link's address; the route map is titled by its route.
  EXPECT_NE(run.output.find("> tap \"Plan your visit\"\nhttps://example.org/visit\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("> tap \"Route\"\n"), std::string::npos);
  EXPECT_NE(run.output.find("bar: [Canal walk] | [Search] | Wandelroute\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("The Demo Quartet\n© 2026 Demo Records - 2 songs\n[Buy this album]\n"
                            "row 1: 1. Morning on the Dam\nrow 2: 2. Evening lights\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("0:00\n-3:05\nMorning on the Dam\nThe Demo Quartet\n[Play]\n"), std::string::npos)
      << "the first track opens in its player\n" << run.output;
  EXPECT_NE(run.output.find("[Pause]\nbar: [Canal sounds] | Morning on the Dam\n"), std::string::npos)
      << "and plays\n" << run.output;
  // The folder's two albums open as the music library, its two video books as one list.
  EXPECT_NE(run.output.find("All songs\nAlbums\nrow 1: Morning on the Dam | The Demo Quartet\n"
                            "row 2: Evening lights | The Demo Quartet\nrow 3: Gulls at dawn | The Harbour Choir\n"
                            "row 4: Foghorn blues | The Harbour Choir\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("row 1: Canal sounds | The Demo Quartet\nrow 2: Harbour songs | The Harbour Choir\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("row 1: Harbour tour\nrow 2: Bridges by boat\nrow 3: Harbour tour\nrow 4: Evening ferry\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("{ferry}\nrow 1: Evening ferry\n"), std::string::npos) << "searched\n" << run.output;
  EXPECT_NE(run.output.find("> select row 1\nThe new cut of the tour, past the locks.\n"), std::string::npos)
      << "the tour opens the later book\n" << run.output;
  // The side menu's Media row opens them in the same screens.
  const auto byMenu = run.output.rfind("> tap \"Media\"\n");
  ASSERT_NE(byMenu, std::string::npos) << run.output;
  for (const char* shown : {"> tap \"Canal sounds\"\nAll songs\nAlbums\nrow 1: Morning on the Dam | The Demo Quartet\n",
                            "> tap \"Harbour films\"\nrow 1: Harbour tour\nrow 2: Bridges by boat\n"}) {
    EXPECT_NE(run.output.find(shown, byMenu), std::string::npos) << shown << run.output;
  }
}

TEST_F(ZuAppBinaryTest, AWorkshopIsPaidAtTheProvidersStandInBookedAndPutInTheCalendar) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("workshop-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  ASSERT_EQ(demo_.receivedCount("/v5/Transaction/start/json"), 1u) << demo_.receivedText();
  auto start = demo_.lastReceived("/v5/Transaction/start/json");
  ASSERT_TRUE(start);
  EXPECT_EQ(std::string(start->attribute("amount")->optionalValue().value_or("")), "1250") << "the chosen workshop's price";
  ASSERT_EQ(demo_.receivedCount("Post"), 1u) << "the paid answers, queued once\n" << demo_.receivedText();
  EXPECT_EQ(demo_.lastPostedValue("WorkshopChoice").value_or(""), "canal");
  const auto paid = run.output.find("> open \"Paid\"\n");
  ASSERT_NE(paid, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Thank you\n", paid), std::string::npos) << "the booked page\n" << run.output;
  EXPECT_NE(run.output.find("The item is in your calendar.\n", paid), std::string::npos) << run.output;
}

// The dog-training editions by their bundles, as a member and as a trainer:
// every tile opens its list, and the trainer marks participants by swipes.
class ZuTrainingAppBinaryTest : public ZuAppBinaryTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ZuTrainingAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-" + edition()) {}
  static std::string edition() { return GetParam(); }
};

TEST_P(ZuTrainingAppBinaryTest, AMemberReachesEveryTileAndItsDrillDowns) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile(edition() + "-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  for (const char* shown : {"> tap \"Trainingen\"\nrow 1: ", "> tap \"Kalender\"\nrow 1: Les 1 | Puppycursus",
                            "\n3 of 25\n", "> tap \"Berichten\"\nrow 1: ", "> tap \"Contact\"\nContact\n",
                            "> tap \"Vragen\"\nrow 1: Hoe meld ik mijn hond aan?\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
  }
  // A schedule's sign-up form enrols the chosen dog, which the training's list then shows.
  const auto signedUp = run.output.find("> tap \"Schrijf mijn hond in\"\n");
  ASSERT_NE(signedUp, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("row 2: Saar | 1/14/26, 9:15\u202fAM | Goedgekeurd\nrow 3: Max | Aangevraagd\n", signedUp), std::string::npos)
      << run.output;
  if (edition() == "solvik") {
    EXPECT_NE(run.output.find("row 1: Bobbie | 10 strippen | Actief | 7 beschikbaar | Automatisch verlengen | "
                              "3 gebruikt\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("row 2: Bosrondje | Afwezig | "), std::string::npos) << "booked, absent\n" << run.output;
    EXPECT_EQ(demo_.lastReceived("Set")->attribute("RuleCode")->value(), "AppSubscribeServiceMoment");
    // The member's profile, saved without its mandatory name, is not said to be saved.
    const auto profile = run.output.find("> tab \"Profiel\"\n");
    ASSERT_NE(profile, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The field name is required.\n[OK]\n", profile), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Your changes have been saved.", profile), std::string::npos) << run.output;
    EXPECT_EQ(demo_.receivedCount("SetUserPropertySheet"), 0u);
  } else {
    EXPECT_NE(run.output.find("row 2: Bosrondje | Beschikbaar | 1/25/26 | Ingeschreven | "), std::string::npos)
        << "booked moments show the offered cell\n" << run.output;
    EXPECT_NE(run.output.find("> tap \"Deelnemers\"\nrow 1: Bobbie\n"), std::string::npos) << run.output;
  }
  // Logged off, the member's own records no longer answer to the device.
  const auto loggedOff = run.output.rfind("> tap \"Yes\"\n");
  ASSERT_NE(loggedOff, std::string::npos) << run.output;
  for (const char* empty : {"U heeft nog geen", "Geen abonnementen\nbar: [Back] | Mijn abonnementen\n"}) {
    EXPECT_NE(run.output.find(empty, loggedOff), std::string::npos) << empty << run.output;
  }
  EXPECT_EQ(run.output.find("Bobbie", loggedOff), std::string::npos) << run.output;
}

TEST_P(ZuTrainingAppBinaryTest, ATrainerMarksParticipantsPresentAndAbsentBySwipes) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile(edition() + "-trainer-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("> wait \"Inbox\"\nTrainingen\nInbox\n"), std::string::npos)
      << "the trainer's two tiles\n" << run.output;
  EXPECT_NE(run.output.find("row 2: Voltooid | Saar (Jan)\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("row 3: Afwezig | Max (Anouk)\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("row 30: Goedgekeurd | Juul (Sanne)\n"), std::string::npos) << "paged on\n" << run.output;
  // Log-off clears the user type: the signed-out menu is the member's.
  const auto loggedOff = run.output.find("> tap \"Yes\"\n");
  ASSERT_NE(loggedOff, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Inbox", loggedOff), std::string::npos) << run.output.substr(loggedOff);
  EXPECT_EQ(demo_.receivedCount("Set"), 2u) << demo_.receivedText();
  auto set = demo_.lastReceived("Set");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->attribute("RuleCode")->value(), "AppSetServiceMomentParticipantState");
}

// Before anyone signs in, the edition's own folders answer: its questions
// are the dog school's, not another edition's.
TEST_P(ZuTrainingAppBinaryTest, SignedOutTheQuestionsAreTheEditionsOwn) {
  ASSERT_NE(port_, 0);
  auto run = runScript("wait \"Trainingen\"\ntap \"Vragen\"\nwait \"Hoe meld ik mijn hond aan?\"\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_NE(run.output.find("row 1: Hoe meld ik mijn hond aan?\nrow 2: Ik ben trainer\n"), std::string::npos)
      << run.output;
}

INSTANTIATE_TEST_SUITE_P(Editions, ZuTrainingAppBinaryTest, ::testing::Values("solvik", "brisko"));

// The matching and municipality editions, started by their bundles, against the demo organisation.
class ZuOstraAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuOstraAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-ostra") {}

  // The rules asked, each with its properties' values, in order.
  std::vector<std::string> queries() const {
    std::vector<std::string> asked;
    for (const auto& request : demo_.received()) {
      if (request.operation != "QueryByRule") continue;
      std::string line(request.message->attribute("RuleCode")->value());
      for (const auto& property : request.message->list("Properties")->items()) {
        line += " " + std::string(property->attribute("PropertyValue")->value());
      }
      asked.push_back(line);
    }
    return asked;
  }
};
class ZuVamoAppBinaryTest : public ZuAppBinaryTest {
 protected:
  ZuVamoAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-vamo") {}
};

// By taps only: the company signs in to the status overview, whose groups,
// tour, filter and removal, the chats and speed chats with their
// conversations, the settings and the log-off are each reached; the
// edition's own build makes the running matches' conversations active. The
// company says in the tour that it hires: the chats, opened after, and the
// overview after the next sign-in show full names and experience by name.
TEST_F(ZuOstraAppBinaryTest, EveryGroupAndConversationAndTheLogOffAreReachedByTaps) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("ostra-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown : {"row 1: Anna | 2\n[Status]\n[Chats]\n[Settings]\n",
                            "bar: [Tour] | [Filter] | [Remove denied matches] | Status\n", "bar: [Status] | Your matches\n",
                            "row 2: Hanna | 1\n", "Remove all denied matches?\n", "row 1: Bram | 1\n",
                            "bar: [Status] | Match\n", "row 1: Finn | 3\n",
                            "row 1: Shop assistant | Daan van Visser | Hello Daan, when can you start? | ",
                            "bar: [Chats] | Daan Visser - Shop assistant\n",
                            "row 1: Shop assistant | Eva Smit | Hello Eva, when can you start? | ",
                            "bar: [Chats] | Eva Smit - Shop assistant\n", "bar: Settings\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
  }
  const auto signedOff = run.output.find("> tap \"Yes\"\n");
  ASSERT_NE(signedOff, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[Sign in]", signedOff), std::string::npos) << run.output;
  const auto asked = queries();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "QueryEmployees state:6 state:7 state:8 state:9"), asked.end())
      << "the running matches' conversations made active";
  EXPECT_NE(std::find(asked.begin(), asked.end(), "HideEmployees"), asked.end());
  const auto removed = run.output.find("> picture \"build/screens/ostra-status-removed.png\"");
  ASSERT_NE(removed, std::string::npos) << run.output;
  const auto deleted = run.output.rfind("> tap \"Delete\"", removed);
  ASSERT_NE(deleted, std::string::npos) << run.output;
  EXPECT_EQ(run.output.substr(deleted, removed - deleted).find("Hanna"), std::string::npos)
      << "the denied match is removed\n" << run.output;
  EXPECT_NE(std::find(asked.begin(), asked.end(), "QueryEmployees state:2 state:96 state:101 state:92 state:97 state:99"),
            asked.end())
      << "the swipes with the denied ones";
  const auto signedInAgain = run.output.rfind("> type \"ostra-password\\n\"");
  ASSERT_NE(signedInAgain, std::string::npos) << run.output;
  const auto tour = run.output.find("bar: [Status] | Your matches\n", signedInAgain);
  EXPECT_NE(tour, std::string::npos) << "the tour opens by itself for a company that hires\n" << run.output;
  EXPECT_NE(run.output.find("row 1: Anna de Vries | Some experience\n", tour), std::string::npos)
      << "the experience by name\n" << run.output;
}

// By taps only: the employee says so in the tour; the chat overview opened
// after that shows the placeholder of a profile not visible yet; after the
// log-off and a new sign-in the tour opens by itself and the vacancies show
// with their companies.
TEST_F(ZuOstraAppBinaryTest, TheEmployeeChoosesTheirSideAndSeesTheVacancies) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("ostra-employee-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  const auto signedInAgain = run.output.rfind("> type \"ostra-password\\n\"");
  ASSERT_NE(signedInAgain, std::string::npos) << run.output;
  for (const char* shown : {"Make your profile visible to see your matches\n", "bar: [Status] | Your matches\n",
                            "row 1: Warehouse assistant | Harbour Logistics\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
  }
  EXPECT_NE(run.output.find("bar: [Status] | Your matches\n", signedInAgain), std::string::npos)
      << "the tour opens by itself\n" << run.output;
  const auto asked = queries();
  EXPECT_NE(std::find_if(asked.begin(), asked.end(), [](const std::string& line) { return line.starts_with("QueryVacancies"); }),
            asked.end());
}

// By taps only: the municipality's user signs in to the home, whose eight
// tiles each open their screen, and back returns to the home.
TEST_F(ZuVamoAppBinaryTest, EveryTileOfTheHomeOpensItsScreenByTaps) {
  ASSERT_NE(port_, 0);
  auto run = runScriptFile("vamo-demo.txt");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  for (const char* shown : {"3\nVacancies\n2\nGatherings\nTeams\n1\nMessages\nPayments\nQuestions\nContact\nSettings\n",
                            "bar: [Back] | [Search] | [Filters] | Vacancies\n", "bar: [Vacancies] | Warehouse employee\n",
                            "bar: [Back] | [Search] | Favourites\n",
                            "row 1: Regional job market | Town hall, Wednesday 13:00\n", "bar: [Back] | Teams\n",
                            "row 1: Your reply has been read | Vacancies desk\n", "bar: [Back] | Payments\n",
                            "row 2: When is my allowance paid?\n", "bar: [Back] | Contact\n",
                            "bar: [Back] | Your profile\n", "The field name is required.\n[OK]\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
  }
  // The profile sent without its mandatory name: nothing said saved, nothing sent.
  EXPECT_EQ(run.output.find("Your changes have been saved."), std::string::npos) << run.output;
  for (const auto& request : demo_.received()) {
    if (request.operation != "QueryByRule") continue;
    const std::string rule(request.message->attribute("RuleCode")->value());
    EXPECT_TRUE(rule == "Bijeenkomsten" || rule == "QueryInbox") << rule << ": no matches asked in another build";
  }
}

}  // namespace

namespace {

// An edition's bundle whose "OrganisationCode" is `element` (a property-list
// element; none leaves the key out): a copy of its Info.plist beside links to
// its texts and pictures.
std::string bundleWithOrganisationCode(const std::filesystem::path& folder, const std::string& edition,
                                       const std::optional<std::string>& element) {
  const std::filesystem::path original = std::string(ZU_DEVSERVER_DEMO) + "/" + edition;
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(original)) {
    if (entry.path().filename() != "Info.plist") {
      std::filesystem::create_directory_symlink(entry.path(), folder / entry.path().filename());
    }
  }
  std::ifstream in(original / "Info.plist");
  std::string info((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex code("<key>OrganisationCode</key>\\s*<string>[^<]*</string>");
  EXPECT_TRUE(std::regex_search(info, code)) << edition;
  std::ofstream(folder / "Info.plist")
      << std::regex_replace(info, code, element ? "<key>OrganisationCode</key>" + *element : std::string());
  return folder.string();
}

std::size_t traceFiles(const std::filesystem::path& home) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    if (entry.path().extension() == ".trace") ++count;
  }
  return count;
}

// A start whose organisation check fails, on an edition that checks before
// its sign-in.
struct StartFailure {
  const char* name;
  std::optional<ZuDevServer::Response> response;  // ValidateOrganisationCode's on every try, when set
  std::optional<std::string> code;                 // the bundle's "OrganisationCode", none: left out
  const char* says;
};

class ZuStartFailureAppBinaryTest : public ZuAppBinaryTest, public ::testing::WithParamInterface<StartFailure> {
 protected:
  ZuStartFailureAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, "") {}
};

// Each failure stays on a screen that says what is wrong, with a button to
// try again; in the first minute the app asks a few times at most and
// writes a few traces.
TEST_P(ZuStartFailureAppBinaryTest, AFailedOrganisationCheckSaysWhatIsWrongAndAsksAFewTimesAMinute) {
  ASSERT_NE(port_, 0);
  const StartFailure& failure = GetParam();
  bundle_ = bundleWithOrganisationCode(home_.path() / "bundle", "bundle-pendra", failure.code);
  if (failure.response) demo_.failNext("ValidateOrganisationCode", 100000, *failure.response);
  auto run = runScript("wait 60s\npicture \"build/screens/start-failure-" + std::string(failure.name) + ".png\"\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  EXPECT_EQ(layoutFaults(run.output), "");
  const auto minute = run.output.find("> wait 60s\n");
  ASSERT_NE(minute, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(failure.says, minute), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[Retry]", minute), std::string::npos) << run.output;
  EXPECT_LE(demo_.receivedCount("ValidateOrganisationCode"), 4u);
  EXPECT_LE(demo_.received().size(), 20u) << demo_.receivedText();
  EXPECT_LE(traceFiles(home_.path() / "app"), 20u);
  if (failure.code == "<integer>12345</integer>") {
    const std::string named = "Settings: \"OrganisationCode\" is not a text; read as absent\n";
    const auto logged = run.log.find(named);
    EXPECT_NE(logged, std::string::npos) << run.log;
    EXPECT_EQ(run.log.find(named, logged + 1), std::string::npos) << "named once: " << run.log;
  }
}

const char* const kUnreachable = "The organisation could not be reached.";
const char* const kNoCode = "This app has no organisation set up.";

INSTANTIATE_TEST_SUITE_P(
    Pendra, ZuStartFailureAppBinaryTest,
    ::testing::Values(
        StartFailure{"ServerError", ZuDevServer::Response::httpStatus(500, "broken"), "<string>DEMO</string>",
                     kUnreachable},
        StartFailure{"DroppedConnection", ZuDevServer::Response::drop(), "<string>DEMO</string>", kUnreachable},
        StartFailure{"Refused",
                     ZuDevServer::Response::fault("InvalidOrganisationCode", "Server", "The code is refused"),
                     "<string>DEMO</string>", "The server refused to load the organisation."},
        StartFailure{"NotValid", std::nullopt, "<string>NOPE</string>",
                     "The server does not know the organisation code \"NOPE\"."},
        StartFailure{"Missing", std::nullopt, std::nullopt, kNoCode},
        StartFailure{"Empty", std::nullopt, "<string></string>", kNoCode},
        StartFailure{"Integer", std::nullopt, "<integer>12345</integer>", kNoCode}),
    [](const ::testing::TestParamInfo<StartFailure>& info) { return std::string(info.param.name); });

// Every edition's bundle with an integer for its organisation code: the app
// asks the demo a handful of times in its first minute, not thousands.
class ZuDamagedCodeAppBinaryTest : public ZuAppBinaryTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ZuDamagedCodeAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, "") {}
};

TEST_P(ZuDamagedCodeAppBinaryTest, AnIntegerOrganisationCodeKeepsTheRequestsFew) {
  ASSERT_NE(port_, 0);
  bundle_ = bundleWithOrganisationCode(home_.path() / "bundle", GetParam(), "<integer>12345</integer>");
  auto run = runScript("wait 60s\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const std::size_t requests = demo_.received().size();
  RecordProperty("requests", static_cast<int>(requests));
  std::cout << GetParam() << ": " << requests << " requests in the first minute\n";
  EXPECT_LE(requests, 25u) << demo_.receivedText();
  EXPECT_EQ(demo_.receivedCount("ValidateOrganisationCode"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Editions, ZuDamagedCodeAppBinaryTest,
                         ::testing::Values("bundle", "bundle-astrel", "bundle-brisko", "bundle-calvio", "bundle-gorlo",
                                           "bundle-merivo", "bundle-nebri", "bundle-onboarding", "bundle-ostra",
                                           "bundle-ovu", "bundle-pendra", "bundle-prasko", "bundle-quenta",
                                           "bundle-rally", "bundle-solvik", "bundle-tabs", "bundle-vamo",
                                           "bundle-welmar", "bundle-workforce"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// A start-up request that fails on every try, at an edition that loads its
// organisation before its sign-in: each is asked again a few times at most in
// the app's first minute.
struct StartRequestFailure {
  const char* operation;
  bool dropped;  // else HTTP status 500
};

class ZuStartRequestAppBinaryTest : public ZuAppBinaryTest,
                                    public ::testing::WithParamInterface<StartRequestFailure> {
 protected:
  ZuStartRequestAppBinaryTest() : ZuAppBinaryTest(ZU_DEVSERVER_DEMO, ZU_DEVSERVER_DEMO "/bundle-pendra") {}
};

TEST_P(ZuStartRequestAppBinaryTest, AFailingStartUpRequestIsAskedAFewTimesInTheFirstMinute) {
  ASSERT_NE(port_, 0);
  const StartRequestFailure& failure = GetParam();
  demo_.failNext(failure.operation, 100000,
                 failure.dropped ? ZuDevServer::Response::drop() : ZuDevServer::Response::httpStatus(500, "broken"));
  auto run = runScript("wait 60s\n");
  EXPECT_EQ(run.status, 0) << run.output << run.log;
  const std::size_t asked = demo_.receivedCount(failure.operation);
  std::cout << failure.operation << (failure.dropped ? " dropped: " : " 500: ") << asked << " of "
            << demo_.received().size() << " requests in the first minute\n";
  EXPECT_GE(asked, 1u) << "the start asks for it";
  EXPECT_LE(asked, 5u) << demo_.receivedText();
  EXPECT_LE(traceFiles(home_.path() / "app"), 40u);
}

INSTANTIATE_TEST_SUITE_P(
    Pendra, ZuStartRequestAppBinaryTest,
    // The library's, the user's, the organisation's, its folders' and its
    // documents' requests, in the order the start sends them.
    ::testing::Values(StartRequestFailure{"ObtainGateways", false}, StartRequestFailure{"ObtainGateways", true},
                      StartRequestFailure{"ObtainGeofences", false}, StartRequestFailure{"ObtainGeofences", true},
                      StartRequestFailure{"QueryMessages", false}, StartRequestFailure{"QueryMessages", true},
                      StartRequestFailure{"ObtainProfile", false}, StartRequestFailure{"ObtainProfile", true},
                      StartRequestFailure{"RegisterAnonymousUser", false},
                      StartRequestFailure{"RegisterAnonymousUser", true},
                      StartRequestFailure{"GetStatisticsConfig", false}, StartRequestFailure{"GetStatisticsConfig", true},
                      StartRequestFailure{"ObtainCategories", false}, StartRequestFailure{"ObtainCategories", true},
                      StartRequestFailure{"LinkDevice", false}, StartRequestFailure{"LinkDevice", true},
                      StartRequestFailure{"CheckUserCode", false}, StartRequestFailure{"CheckUserCode", true},
                      StartRequestFailure{"ReadOrganisation", false}, StartRequestFailure{"ReadOrganisation", true},
                      StartRequestFailure{"QueryFolders", false}, StartRequestFailure{"QueryFolders", true},
                      StartRequestFailure{"QueryDocuments", false}, StartRequestFailure{"QueryDocuments", true},
                      StartRequestFailure{"LoadDocuments", false}, StartRequestFailure{"LoadDocuments", true}),
    [](const ::testing::TestParamInfo<StartRequestFailure>& info) {
      return std::string(info.param.operation) + (info.param.dropped ? "Dropped" : "ServerError");
    });

// Without a bundle to read the app stops before it runs a line, saying which
// of the three is wrong.
TEST(ZuAppBinaryBundleTest, AMissingOrUnreadableBundleStopsAtOnceSayingWhich) {
  ZuTestHome home;
  std::filesystem::create_directories(home.path() / "empty");
  std::filesystem::create_directories(home.path() / "broken");
  std::ofstream(home.path() / "broken" / "Info.plist") << "not a property list";
  std::ofstream(home.path() / "script.txt") << "wait \"Never shown\"\n";
  struct Case {
    const char* name;
    std::string bundle;  // the ZU_BUNDLE setting; empty: unset
    std::string says;
  };
  const Case cases[] = {
      {"unset", "", "zu-app: ZU_BUNDLE is not set: set it to an edition's bundle folder\n"},
      {"nowhere", (home.path() / "nowhere").string(),
       "zu-app: ZU_BUNDLE names no folder: " + (home.path() / "nowhere").string() + "\n"},
      {"no Info.plist", (home.path() / "empty").string(),
       "zu-app: the bundle " + (home.path() / "empty").string() +
           " has no readable Info.plist with a dictionary at its root\n"},
      {"unreadable Info.plist", (home.path() / "broken").string(),
       "zu-app: the bundle " + (home.path() / "broken").string() +
           " has no readable Info.plist with a dictionary at its root\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string command =
        "env -u ZU_BUNDLE ZU_HOME='" + (home.path() / "app").string() + "' " +
        (c.bundle.empty() ? std::string() : "ZU_BUNDLE='" + c.bundle + "' ") + "'" ZU_APP_BINARY "' --script '" +
        (home.path() / "script.txt").string() + "' --skip-idle-time 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_EQ(output, c.says) << "nothing of the script runs";
  }
}

}  // namespace
