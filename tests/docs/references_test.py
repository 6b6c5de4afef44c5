#!/usr/bin/env python3
"""The rules of scripts/check-doc-references on a small tree of its own: which
backtick spans it checks, and that each form fails when its name is gone."""

import pathlib
import sys
import tempfile
import unittest
from importlib.machinery import SourceFileLoader
from importlib.util import module_from_spec, spec_from_loader

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-doc-references"
loader = SourceFileLoader("check_doc_references", str(SCRIPT))
check = module_from_spec(spec_from_loader(loader.name, loader))
loader.exec_module(check)

TREE = {
    "exam/exam.h": """namespace exam {
constexpr double kProgressStep = 1.7;
class Exam {
public:
    void progressTimerExpired();  // was ProgressTimerExpired(), see Renamed()
};
}
""",
    "ui/rules/timer_rule.h": "class TimerRule {\n    bool runs() const;  // only if runs()\n};\n",
    "ui/layout/names.cpp": 'const char* kRadio = "RadioButton";\n',
    "tests/exam/timing_test.cpp": """TEST(ProgressTimer, SetsEveryBarToTheTicksPosition) {}
TEST_P(LargeCounters, SettleAndGiveANonNegativePosition) {}
TEST_F(RestartQuestionTimer, GivesTheNextQuestionItsWholeTimeLimit) {}
""",
    "tests/window/CMakeLists.txt": "exam_add_qtest(window_flow_test SOURCES window_flow_test.cpp LIBS ui)\n"
                                   "add_executable(window_screenshots screenshots.cpp)\n",
    "tests/window/window_flow_test.cpp": "private slots:\n    void goingBack_keepsSelections() {}\n"
                                         "    // void goingBack_removed() {}\n",
    "tests/window/layout_test.cpp": "",
    "tests/window/screenshots.cpp": "",
    "tests/orca/exam_with_orca.py": '"""Runs Orca; the Gone() helper."""\ndef drive():  # and Gone()\n    pass\n',
    "scripts/test-format": "",
    "docs/rules.md": "# How the exam behaves\n\n### Timer rules\n",
}

# (span, None when it holds or is not code, else a part of the message)
SPANS = [
    # not code
    ("Выша оценка", None), ("0, −4", None), ("%.15g", None), ("-DEXAM_BENCH=ON", None), ("--against REV", None),
    ("QT_SCALE_FACTOR", None), ("QAccessible::StatusBar", None), ("QTimer", None), ("e00a1c2", None),
    ("/usr/bin", None), ("build/debug", None), (".deb", None), ("main", None), ("show", None),
    ("<folder>_test", None), ("bar->value()", None), ("ctest -L orca", None), ("onShowingChanged", None),
    # files and folders
    ("ui/rules/timer_rule.h", None), ("ui/rules/timer_rule.cpp", "no file or folder"),
    ("timing_test.cpp", None), ("missing_test.cpp", "no file or folder"), ("tests/orca", None),
    ("tests/window/", None), ("ui/rules/timer_rule.*", None), ("ui/rules/timer_rules.*", "no file or folder"),
    ("tests/window/layout_test", None), ("tests/window/window_screenshots", None),
    ("tests/window/nothing", "no file or folder"), ("scripts/test-format", None), ("./missing", "no file"),
    ("exam_with_orca.py drive", None), ("missing.py drive", "no file"),
    # GoogleTest cases
    ("ProgressTimer.SetsEveryBarToTheTicksPosition", None),
    ("ProgressTimerExpired.SetsEveryBarToTheTicksPosition", "no GoogleTest case"),
    ("LargeCounters.*", None), ("LargeCounter.*", "no GoogleTest case"),
    ("RestartQuestionTimer.GivesTheNextQuestionItsWhole…", None),
    ("RestartQuestionTimer.GivesTheNextQuestionAFullMinute…", "no GoogleTest case"),
    ("LargeCounters.…ANonNegativePosition", None), ("LargeCounters.…ANegativePosition", "no GoogleTest case"),
    # QTest functions of a program
    ("window_flow_test goingBack_keepsSelections", None),
    ("QT_QPA_PLATFORM=offscreen build/debug/tests/window/window_flow_test goingBack_keepsSelections", None),
    ("window_flow_test goingBack_removed", "no test function"), ("window_flow_test goingBack_…", None),
    # members and symbols; a name only a comment holds is gone
    ("Exam::progressTimerExpired", None), ("Exam::ProgressTimerExpired", "no member"),
    ("exam::kProgressStep", None), ("TimerRule::runs", None),
    ("runs()", None), ("Runs()", "no code symbol"), ("Renamed()", "no code symbol"), ("Gone()", "no code symbol"),
    ("kProgressStep", None), ("kProgresStep", "no code symbol"), ("window_flow_test", None),
    ("layout_test", None), ("progressTimer…", None), ("progressTimers…", "no code symbol"),
    ("RadioButton35", None), ("Radiobutton35", "no code symbol"), ("ShowPage(1)", "no code symbol"),
]


class CheckDocReferences(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(cls.folder.name)
        for name, text in TREE.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        cls.tree = check.Tree(root, list(TREE))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_spans(self):
        for span, expected in SPANS:
            with self.subTest(span=span):
                why = check.problem(self.tree, span)
                if expected is None:
                    self.assertIsNone(why)
                else:
                    self.assertIsNotNone(why)
                    self.assertIn(expected, why)

    def test_comments_calling_a_function_the_code_lacks(self):
        found = list(check.comment_problems(self.tree))
        self.assertEqual(found, ["exam/exam.h:5: a comment calls ProgressTimerExpired(), which the code does not have",
                                 "exam/exam.h:5: a comment calls Renamed(), which the code does not have",
                                 "tests/window/window_flow_test.cpp:3: a comment calls goingBack_removed(), "
                                 "which the code does not have"])

    def test_comments_pointing_at_a_heading_rules_md_lacks(self):
        rules = self.tree.root / "ui/rules/rule.h"
        rules.write_text('// Intended: see docs/rules.md, "Timer rules"\n'
                         '// Intended: see docs/rules.md, "Timer rule"\n')
        tree = check.Tree(self.tree.root, [*TREE, "ui/rules/rule.h"])
        self.assertEqual([p for p in check.comment_problems(tree) if p.startswith("ui/rules/rule.h")],
                         ['ui/rules/rule.h:2: a comment points at docs/rules.md, "Timer rule", which has no such heading'])


if __name__ == "__main__":
    sys.exit(unittest.main())
