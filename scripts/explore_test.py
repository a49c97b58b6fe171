#!/usr/bin/env python3
"""The explorer's own checks on small fixtures: a survey read back, a dead
tap, an app that ends, what a user leaves after log-off, the allow-list; and
a walk over a stand-in app of three screens."""

import os
import pathlib
import stat
import sys
import tempfile
import textwrap
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).parent))
import explore  # noqa: E402

SURVEY = """\
> tap item 2
bar: [Menu] | News
row 1: Welcome
> survey
survey: screen ZuFolderViewController "News"
survey: back
survey: item 1 row "1.1 Welcome"
survey: item 2 bar "Say \\"hi\\""
survey: finding raw-key: UILabel {0, 0, 10, 10} shows "DocumentArchived", shaped like a key
""".splitlines()

# A stand-in for zu-app: a home of four rows, whose first does nothing, the
# second ends the app as an uncaught exception would, the third opens a
# page with a back button and the fourth a page that shows nothing.
FAKE_APP = textwrap.dedent('''\
    #!/usr/bin/env python3
    import sys
    screen = "Home"
    rows = {"Home": ["1.1 Nothing", "1.2 Crash", "1.3 Page", "1.4 Empty"], "Page": [], "Empty": []}
    print(screen)
    for line in sys.stdin:
        line = line.strip()
        print("> " + line)
        if line == "survey":
            print('survey: screen Screen "%s"' % screen)
            if screen != "Home":
                print("survey: back")
            for number, label in enumerate(rows[screen], 1):
                print('survey: item %d row "%s"' % (number, label))
            if screen == "Empty":
                print("survey: finding empty-page: nothing to read or tap below the bars")
            print("survey: end", flush=True)
            continue
        elif line == "tap item 2" and screen == "Home":
            print("zu-app: Broken: the list has no row 9", file=sys.stderr)
            sys.exit(1)
        elif line == "tap item 3" and screen == "Home":
            screen = "Page"
        elif line == "tap item 4" and screen == "Home":
            screen = "Empty"
        elif line == "back":
            screen = "Home"
        print(screen)
    ''')


class FakeServer:
    port = 1

    def requests(self):
        return 0


class ParseTest(unittest.TestCase):
    def test_a_step_reads_back_as_its_screen_items_and_findings(self):
        screen = explore.parse_step(SURVEY)
        self.assertEqual(screen.key, 'ZuFolderViewController "News"')
        self.assertTrue(screen.back)
        self.assertEqual([(i.number, i.kind, i.label) for i in screen.items],
                         [(1, "row", "1.1 Welcome"), (2, "bar", 'Say "hi"')])
        self.assertEqual(screen.findings,
                         [("raw-key", 'UILabel {0, 0, 10, 10} shows "DocumentArchived", shaped like a key')])
        self.assertEqual(screen.text, "bar: [Menu] | News\nrow 1: Welcome")


class DeadTapTest(unittest.TestCase):
    def test_a_tap_is_dead_only_when_nothing_a_person_or_the_server_sees_changed(self):
        before = explore.parse_step(SURVEY)
        cases = [
            ("nothing changed", {}, 3, True),
            ("a request was sent", {}, 4, False),
            ("a text changed", {"text": "bar: [Menu] | News\nrow 1: Welcome (read)"}, 3, False),
            ("an alert shows", {"alert": "Saved"}, 3, False),
            ("another screen", {"identity": 'ZuDocumentViewController "Welcome"'}, 3, False),
        ]
        for name, change, requests, dead in cases:
            with self.subTest(name):
                after = explore.parse_step(SURVEY)
                for field, value in change.items():
                    setattr(after, field, value)
                self.assertEqual(explore.is_dead_tap(before, after, 3, requests), dead)


class PreviousUserTest(unittest.TestCase):
    def test_what_only_the_signed_in_user_had_is_left_after_log_off(self):
        signed_in = {'Menu ""', "Trainingen", "Inbox", "Vragen", "Bobbie"}
        pristine = {'Menu ""', "Vragen"}
        after = {'Menu ""', "Vragen", "Trainingen", "Inbox", "Sign in"}
        self.assertEqual(explore.left_after_log_off(signed_in, after, pristine), ["Inbox", "Trainingen"])
        self.assertEqual(explore.left_after_log_off(signed_in, pristine | {"Sign in"}, pristine), [])

    def test_a_screens_rows_and_tiles_count_without_their_place(self):
        screen = explore.parse_step(SURVEY)
        self.assertEqual(explore.texts_of(screen), {'ZuFolderViewController "News"', "Welcome"})
        screen.items.append(explore.Item(3, "button", "Trainingen"))
        screen.items.append(explore.Item(4, "row", "1.2 AJ | Anna Jansen | 1"))
        self.assertEqual(explore.texts_of(screen) - {'ZuFolderViewController "News"', "Welcome"},
                         {"Trainingen", "AJ | Anna Jansen"}, "a menu's tile; a row without its unread count")


class AllowListTest(unittest.TestCase):
    def test_a_line_allows_its_check_in_its_bundle_by_a_text_of_what_was_seen(self):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "allowed.txt"
            path.write_text("# why each is allowed\n"
                            "dead-tap | bundle-gorlo | \"Contact\" | the contact tile only shows the address\n"
                            "raw-key | * | \"YouTube\" | the player's name as the service writes it\n")
            allowed = explore.read_allow_list(path)
            finding = explore.Finding("bundle-gorlo", "signed out", "", "dead-tap", 'tapping tile "Contact" ...')
            self.assertTrue(explore.is_allowed(finding, allowed))
            for other in (explore.Finding("bundle-welmar", "signed out", "", "dead-tap", 'tapping "Contact"'),
                          explore.Finding("bundle-gorlo", "signed out", "", "layout", 'tapping "Contact"'),
                          explore.Finding("bundle-gorlo", "signed out", "", "dead-tap", 'tapping "Projects"')):
                self.assertFalse(explore.is_allowed(other, allowed), other)
            self.assertTrue(explore.is_allowed(explore.Finding("bundle", "demo", "", "raw-key", 'shows "YouTube"'),
                                               allowed))
            path.write_text('dead-tap | bundle-prasko | button "Timeline" > row | its rows only show the posts\n')
            allowed = explore.read_allow_list(path)
            timeline = explore.Finding("bundle-prasko", "prasko", 'button "Timeline" > row "1.1 A"', "dead-tap",
                                       'tapping row "1.1 A" changed nothing')
            crossed = explore.Finding("bundle-prasko", "prasko", 'button "Crossed" > row "1.1 A"', "dead-tap",
                                      'tapping row "1.1 A" changed nothing')
            self.assertTrue(explore.is_allowed(timeline, allowed), "a line may name the road")
            self.assertFalse(explore.is_allowed(crossed, allowed))
            path.write_text("dead-tap | bundle-gorlo | no reason\n")
            with self.assertRaises(SystemExit):
                explore.read_allow_list(path)


class ReportTest(unittest.TestCase):
    def test_a_thing_seen_on_many_roads_is_told_once_by_its_shortest_road(self):
        found = [explore.Finding("bundle-ovu", "ovu-factory", 'tile "A" > row "B"', "layout", "X overlaps Y"),
                 explore.Finding("bundle-ovu", "ovu-customer", 'tile "A"', "layout", "X overlaps Y"),
                 explore.Finding("bundle-ovu", "ovu-customer", 'tile "A"', "dead-tap", "X overlaps Y"),
                 explore.Finding("bundle-welmar", "signed out", 'tile "A" > row "B"', "layout", "X overlaps Y")]
        self.assertEqual(sorted(f.line() for f in explore.first_of_each(found)), [
            'bundle-ovu | ovu-customer | tile "A" | dead-tap | X overlaps Y',
            'bundle-ovu | ovu-customer | tile "A" | layout | X overlaps Y',
            'bundle-welmar | signed out | tile "A" > row "B" | layout | X overlaps Y'])


class WalkTest(unittest.TestCase):
    def test_a_walk_reports_a_dead_tap_an_app_that_ends_and_the_checks_findings(self):
        with tempfile.TemporaryDirectory() as folder:
            build = pathlib.Path(folder) / "build"
            app = build / "src/app/zu-app/zu-app"
            app.parent.mkdir(parents=True)
            app.write_text(FAKE_APP)
            app.chmod(app.stat().st_mode | stat.S_IXUSR)
            options = type("Options", (), {"build": build, "depth": 3, "run_seconds": 60, "step_seconds": 20,
                                        "verbose": False})
            pictures = pathlib.Path(folder) / "pictures"
            walk = explore.Walk(options, "bundle-gorlo", explore.SIGNED_OUT, [], pictures)
            walk.server = FakeServer()
            walk.folder = pathlib.Path(folder)
            try:
                seen, nodes = walk.walk([], explore.SIGNED_OUT)
            finally:
                walk.stop_app()
        self.assertEqual(sorted(nodes), ['Screen "Empty"', 'Screen "Home"', 'Screen "Page"'])
        self.assertEqual(sorted(f.line() for f in walk.findings), [
            'bundle-gorlo | signed out | row "1.1 Nothing" | dead-tap | tapping row "1.1 Nothing" changed nothing',
            'bundle-gorlo | signed out | row "1.2 Crash" | app-ends | zu-app: Broken: the list has no row 9',
            'bundle-gorlo | signed out | row "1.4 Empty" | empty-page | nothing to read or tap below the bars',
        ])
        self.assertIn("Page", seen)


if __name__ == "__main__":
    unittest.main()
