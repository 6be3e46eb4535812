/*
 * Checks the error-number service without showing a real box or waiting on a real clock. The
 * fixture installs a scripted message box and a fake clock, opens the message-box service and then
 * the error service, and takes them down in reverse order. A report made by a test ends in
 * scriptedBox, which appends it to shown; lastBox takes it out again for comparison. The tests
 * share shown, nextButton and fakeNow, which SetUp resets, so a test sets them only after the
 * fixture is up.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qoClock.h"
#include "qoErrorNumber.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "../core/qoTraceCapture.h"

namespace {

// One recorded box. Text and caption are copied into strings, so they can still be compared once
// the buffers of the reporting call are gone.
struct Shown {
  HWND owner;
  std::string text;
  std::string caption;
  unsigned style;
};

std::vector<Shown> shown;
int nextButton = IDYES;
uint32_t fakeNow = 0;

int scriptedBox(HWND__* owner, const char* text, const char* caption, unsigned style) {
  shown.push_back({owner, text, caption, style});
  return nextButton;
}

uint32_t fakeClock() { return fakeNow; }

// Both services open as at start-up, boxes answered by the script, time
// from the fake clock.
class qoErrorNumberTest : public ::testing::Test {
protected:
  void SetUp() override {
    shown.clear();
    nextButton = IDYES;
    // Set before open, because open reads the clock into startTime and the tests count elapsed
    // time from 1000.
    fakeNow = 1000;
    previousBox = qoMessageBoxInstall(scriptedBox);
    previousClock = qoClockInstall(fakeClock);
    qoMessageBox::open("qomva");
    // The first number sizes spareTable and the second stateTable: 28 gives indexes 0 to 27, 13
    // gives 0 to 12.
    en = qoErrorNumber::open(28, 13, "tag", "9", "0", "2024-01-01", "extra");
  }
  // Closing succeeds even when a test has closed a service itself, so this needs no check of what
  // is still open.
  void TearDown() override {
    qoErrorNumber::close();
    qoMessageBox::close();
    qoClockInstall(previousClock);
    qoMessageBoxInstall(previousBox);
  }

  // The one box shown since the last call.
  Shown lastBox() {
    // An ASSERT cannot be used in a function that returns a value, so an empty record stands in
    // when no box was shown and the caller's comparisons then fail too.
    EXPECT_EQ(shown.size(), 1u);
    Shown s = shown.empty() ? Shown{} : shown.back();
    shown.clear();
    return s;
  }

  qoMessageBoxFn previousBox = nullptr;
  qoClockFn previousClock = nullptr;
  qoErrorNumber* en = nullptr;
  // A made-up handle: the scripted box stores it for comparison and no window is looked up.
  HWND owner = (HWND)(intptr_t)0x4321;
};

TEST_F(qoErrorNumberTest, OpenSetsTheContextAndSizesTheTables) {
  ASSERT_EQ(qoErrorNumber::instance(), en);
  EXPECT_EQ(en->programTag, "tag");
  EXPECT_EQ(en->majorVersion, "9");
  EXPECT_EQ(en->minorVersion, "0");
  EXPECT_EQ(en->buildDate, "2024-01-01");
  EXPECT_EQ(en->extraInfo, "extra");
  EXPECT_EQ(en->startTime, 1000u);
  EXPECT_EQ(en->currentGroup, 0);
  EXPECT_EQ(en->currentNumber, 0);
  // Each pair of calls tests the last valid index and the one after it. The 12 diagnostics slots
  // do not come from the sizes given to open.
  EXPECT_TRUE(en->diagnostics.set(11, "x"));
  EXPECT_FALSE(en->diagnostics.set(12, "x"));
  EXPECT_TRUE(en->spareTable.set(27, "x"));
  EXPECT_FALSE(en->spareTable.set(28, "x"));
  EXPECT_TRUE(en->stateTable.set(12, "x"));
  EXPECT_FALSE(en->stateTable.set(13, "x"));
}

TEST_F(qoErrorNumberTest, OpenAgainReplacesTheInstanceAndCloseClearsIt) {
  fakeNow = 5000;
  qoErrorNumber* second = qoErrorNumber::open(1, 2, "b", "", "", "", "");
  EXPECT_EQ(qoErrorNumber::instance(), second);
  EXPECT_EQ(second->startTime, 5000u);
  // en has to follow the replacement, since the pointer kept by SetUp no longer names the current
  // instance.
  en = second;
  EXPECT_TRUE(qoErrorNumber::close());
  EXPECT_EQ(qoErrorNumber::instance(), nullptr);
  // A second close finds nothing open and still reports success.
  EXPECT_TRUE(qoErrorNumber::close());
}

struct ReportCase {
  const char* name;
  std::function<bool(qoErrorNumber*, HWND)> call;
  const char* text;
  bool answer;
};

// Every report: diagnostics first, the code at the end of the text, a
// Yes/No question box, and an answer that ignores the button.
TEST_F(qoErrorNumberTest, EveryReportShowsItsTextAndCode) {
  en->addGroup("init");
  en->addGroup("file");
  // The error and the checkpoint differ on purpose. Group init is 1 and file is 2, so the
  // diagnostics must say 1-4, while the fatal and exit codes, which use the last checkpoint, must
  // say 2-15.
  en->recordError("init", 4, "");
  en->mark("file", 15);
  // The answer column repeats the flag given to the call, or is true for reports that take none. A
  // negative number keeps its sign after the separator, so letter D with -1 reads D--1.
  const ReportCase cases[] = {
      {"installError", [](qoErrorNumber* e, HWND o) { return e->installError(o, 3); },
       "インストールエラー発生しました。\n\nfile:15\n\nエラー番号(I-3)", true},
      {"fatalError true", [](qoErrorNumber* e, HWND o) { return e->fatalError(o, 'X', 7, true); },
       "致命的なエラーが発生しました。エラー番号(X-7)", true},
      {"fatalError false",
       [](qoErrorNumber* e, HWND o) { return e->fatalError(o, 'D', -1, false); },
       "致命的なエラーが発生しました。エラー番号(D--1)", false},
      {"fatalCurrent", [](qoErrorNumber* e, HWND o) { return e->fatalCurrent(o); },
       "致命的なエラーが発生しました。"
       "エラー番号(F-2-15-致命的なエラーが発生しました。)",
       true},
      {"startupError", [](qoErrorNumber* e, HWND o) { return e->startupError(o, 12, false); },
       "起動エラーが発生しました。エラー番号(S-12)", false},
      {"exitError", [](qoErrorNumber* e, HWND o) { return e->exitError(o); },
       "終了時エラーが発生しました。エラー番号(E-2-15)", true},
      {"readError",
       [](qoErrorNumber* e, HWND o) { return e->readError(o, 4, "C:\\曲\\a.qmv", 9, true); },
       "ファイルの読み込みに失敗しました。No.9\n\nC:\\曲\\a.qmv\n\nエラー番号(R-4)", true},
      {"createError",
       [](qoErrorNumber* e, HWND o) { return e->createError(o, 5, "D:\\b.qmv", 2, false); },
       "ファイルの作成に失敗しました。No.2\n\nD:\\b.qmv\n\nエラー番号(R-5)", false},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int button : {IDYES, IDNO}) {
      nextButton = button;
      // Emptied each time, so the value found after the call must have been collected by that very
      // report.
      en->diagnostics.set(11, "");
      EXPECT_EQ(c.call(en, owner), c.answer);
      Shown s = lastBox();
      EXPECT_EQ(s.owner, owner);
      EXPECT_EQ(s.text, c.text);
      EXPECT_EQ(s.caption, "qomva");
      // 0x40000 keeps the box topmost, 0x20 is the question icon and 0x4 the Yes and No buttons.
      EXPECT_EQ(s.style, 0x40024u);
      EXPECT_EQ(en->diagnostics.get(11), "1-4");  // collected before showing
    }
  }
}

TEST_F(qoErrorNumberTest, RegisteredTextsReplaceOnlyComposedMessages) {
  en->setText('I', 3, "セットアップをやり直してください。");
  en->setText('X', 7, "x7");
  en->setHint('X', 7, "hint");
  en->setText('S', 12, "s12");
  en->setText('R', 4, "r4");
  en->setText('R', 5, "r5");
  // Codes whose messages are fixed.
  en->setText('F', 0, "f");
  en->setText('E', 0, "e");
  en->setText('C', 5, "c5");
  en->installError(nullptr, 3);
  // A registered text is followed by a blank line before the code, whereas the default sentence
  // runs straight into it.
  EXPECT_EQ(lastBox().text, "セットアップをやり直してください。\n\nエラー番号(I-3)");
  en->fatalError(nullptr, 'X', 7, true);
  EXPECT_EQ(lastBox().text, "x7\n\nhint\n\nエラー番号(X-7)");
  en->startupError(nullptr, 12, true);
  EXPECT_EQ(lastBox().text, "s12\n\nエラー番号(S-12)");
  en->readError(nullptr, 4, "p", 1, true);
  EXPECT_EQ(lastBox().text, "r4\n\nエラー番号(R-4)");
  // createError composes under R as well, not C.
  en->createError(nullptr, 5, "p", 1, true);
  EXPECT_EQ(lastBox().text, "r5\n\nエラー番号(R-5)");
  en->fatalCurrent(nullptr);
  // With no checkpoint passed, group and number are both 0. The text registered for F 0 has no
  // effect here.
  EXPECT_EQ(lastBox().text,
            "致命的なエラーが発生しました。エラー番号(F-0-0-致命的なエラーが発生しました。)");
  en->exitError(nullptr);
  EXPECT_EQ(lastBox().text, "終了時エラーが発生しました。エラー番号(E-0-0)");
  // The same number under another letter is another code.
  en->startupError(nullptr, 3, true);
  EXPECT_EQ(lastBox().text, "起動エラーが発生しました。エラー番号(S-3)");
}

TEST_F(qoErrorNumberTest, FileErrorsKeepLongPathsWhole) {
  // 3003 characters, long enough that composing the message in a small fixed buffer would cut the
  // path.
  const std::string path = "C:\\" + std::string(3000, 'p');
  en->readError(nullptr, 1, path.c_str(), 3, true);
  EXPECT_EQ(lastBox().text, "ファイルの読み込みに失敗しました。No.3\n\n" + path +
                                "\n\nエラー番号(R-1)");
}

TEST_F(qoErrorNumberTest, ComposeMessage) {
  const char* fixed = "default\n";
  EXPECT_EQ(en->composeMessage('A', 1, fixed), fixed);  // byte for byte, no line ends
  en->setText('A', 1, "registered");
  EXPECT_EQ(en->composeMessage('A', 1, fixed), "registered\n\n");
  EXPECT_EQ(en->setHint('A', 1, "try again")->number, 1);
  EXPECT_EQ(en->composeMessage('A', 1, fixed), "registered\n\ntry again\n\n");
  // An empty hint drops its paragraph completely; no extra blank line is left behind.
  en->setHint('A', 1, "");
  EXPECT_EQ(en->composeMessage('A', 1, fixed), "registered\n\n");
  // Letters are compared by case and numbers exactly, so neither of these codes finds the record
  // for A 1.
  EXPECT_EQ(en->composeMessage('a', 1, fixed), fixed);
  EXPECT_EQ(en->composeMessage('A', 2, fixed), fixed);
}

TEST_F(qoErrorNumberTest, SetTextKeepsOneRecordPerCodeAndItsHint) {
  qoErrorText* first = en->setText('S', 4, "one");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->letter, 'S');
  EXPECT_EQ(first->number, 4);
  EXPECT_EQ(first->hint, "");
  en->setHint('S', 4, "hint");
  qoErrorText* second = en->setText('S', 4, "two");
  // Setting a text again updates the record in place: the earlier pointer stays good, the count
  // stays 1 and the hint survives.
  EXPECT_EQ(second, first);
  EXPECT_EQ(en->texts.count(), 1);
  EXPECT_EQ(second->text, "two");
  EXPECT_EQ(second->hint, "hint");
  EXPECT_EQ(en->findText('S', 4), first);
  EXPECT_EQ(en->findText('S', 5), nullptr);
  en->setText('S', 5, "five");
  EXPECT_EQ(en->texts.count(), 2);
  EXPECT_TRUE(en->clearTexts());
  EXPECT_EQ(en->texts.count(), 0);
  EXPECT_EQ(en->findText('S', 4), nullptr);
}

TEST_F(qoErrorNumberTest, SetHintWithoutATextChangesNothing) {
  // A hint needs an existing record. Without one nothing is created and null comes back.
  EXPECT_EQ(en->setHint('S', 4, "hint"), nullptr);
  EXPECT_EQ(en->texts.count(), 0);
  EXPECT_EQ(en->composeMessage('S', 4, "d"), "d");
}

TEST_F(qoErrorNumberTest, GroupIndexIsTheFirstOneBasedPosition) {
  EXPECT_EQ(en->groupIndex("a"), 0);
  qoErrorGroup* a = en->addGroup("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "a");
  en->addGroup("b");
  // A repeated name is accepted and takes position 3, but the lookup stops at the first match and
  // still answers 1.
  en->addGroup("a");
  EXPECT_EQ(en->groups.count(), 3);
  EXPECT_EQ(en->groupIndex("a"), 1);
  EXPECT_EQ(en->groupIndex("b"), 2);
  // 0 means not found, which is why positions start at 1. The comparison is also case-sensitive.
  EXPECT_EQ(en->groupIndex("c"), 0);
  EXPECT_EQ(en->groupIndex("A"), 0);
  EXPECT_TRUE(en->clearGroups());
  EXPECT_EQ(en->groups.count(), 0);
  EXPECT_EQ(en->groupIndex("a"), 0);
}

TEST_F(qoErrorNumberTest, ErrorsKeepTheLastFiveInTheHistory) {
  en->addGroup("g1");
  en->addGroup("g2");
  en->recordError("g1", 1, "first");
  EXPECT_EQ(en->currentGroup, 1);
  EXPECT_EQ(en->currentNumber, 1);
  EXPECT_EQ(en->currentDetail, "first");
  // Odd calls go to g1 and even ones to g2. After call 6 the current error is 2-6 and the history
  // holds 5, 4, 3, 2, 1, newest first; the current error is not repeated in it.
  for (int call = 2; call <= 6; ++call) en->recordError(call % 2 ? "g1" : "g2", call, "");
  EXPECT_EQ(en->currentGroup, 2);
  EXPECT_EQ(en->currentNumber, 6);
  EXPECT_EQ(en->currentDetail, "");
  const int groups6[5] = {1, 2, 1, 2, 1};
  const int numbers6[5] = {5, 4, 3, 2, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(en->historyGroups[i], groups6[i]) << i;
    EXPECT_EQ(en->historyNumbers[i], numbers6[i]) << i;
  }
  // A seventh error drops error one for good; an unknown group is 0.
  en->recordError("unknown", 7, "");
  EXPECT_EQ(en->currentGroup, 0);
  EXPECT_EQ(en->currentNumber, 7);
  const int numbers7[5] = {6, 5, 4, 3, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(en->historyNumbers[i], numbers7[i]) << i;
  EXPECT_TRUE(shown.empty());  // recording shows nothing
}

// Checkpoints keep the last five steps passed, apart from the errors: a
// program that passes hundreds of them still has the errors it recorded
// in its history, and the fatal and exit codes name the last step.
TEST_F(qoErrorNumberTest, CheckpointsKeepTheLastFiveApartFromTheErrors) {
  en->addGroup("g1");
  en->addGroup("g2");
  en->recordError("g2", 9, "lost switch");
  // Seven steps numbered 10 to 70 pass through five slots, so 10 and 20 fall out. Odd calls use
  // the registered group, even ones a name that was never added.
  for (int call = 1; call <= 7; ++call) en->mark(call % 2 ? "g1" : "unknown", call * 10);
  EXPECT_EQ(en->currentGroup, 2);
  EXPECT_EQ(en->currentNumber, 9);
  EXPECT_EQ(en->currentDetail, "lost switch");
  // Only one error was recorded, so nothing has moved into the error history. A nonzero entry
  // would mean that checkpoints push errors along.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(en->historyNumbers[i], 0) << i;
  // Checkpoints keep the group name itself, registered or not. The name becomes an index when a
  // code is made: g1 gives 1 below and the unregistered name gives 0.
  const char* groups[5] = {"g1", "unknown", "g1", "unknown", "g1"};
  const int numbers[5] = {70, 60, 50, 40, 30};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(en->checkpointGroups[i], groups[i]) << i;
    EXPECT_EQ(en->checkpointNumbers[i], numbers[i]) << i;
  }
  en->fatalCurrent(nullptr);
  EXPECT_EQ(lastBox().text,
            "致命的なエラーが発生しました。エラー番号(F-1-70-致命的なエラーが発生しました。)");
  en->mark("unknown", 80);
  en->exitError(nullptr);
  EXPECT_EQ(lastBox().text, "終了時エラーが発生しました。エラー番号(E-0-80)");
  // The collected error is still the recorded one, although the boxes above named checkpoints.
  EXPECT_EQ(en->diagnostics.get(11), "2-9");
}

// A trace point writes one line in the trace log and keeps nothing; a
// checkpoint keeps its step and writes nothing.
TEST_F(qoErrorNumberTest, TracePointsGoToTheLogAndCheckpointsDoNot) {
  qoTraceCapture capture;
  ASSERT_TRUE(capture.opened);
  en->mark("qoaMain", 838);
  EXPECT_TRUE(qoErrorNumber::tracePoint("qocMuiMain", 590));
  EXPECT_TRUE(qoErrorNumber::tracePoint("qocMuiMain", 608));
  // A null place is written as empty text between the two colons.
  EXPECT_TRUE(qoErrorNumber::tracePoint(nullptr, 1));
  EXPECT_EQ(capture.messages(),
            (std::vector<std::string>{"P:qocMuiMain:590", "P:qocMuiMain:608", "P::1"}));
  EXPECT_EQ(en->checkpointGroups[0], "qoaMain");
  EXPECT_EQ(en->checkpointNumbers[0], 838);
  EXPECT_EQ(en->checkpointNumbers[1], 0);
}

// The install box names the steps passed and the context values set, each
// kind on a line of its own, with its number on the line after them.
TEST_F(qoErrorNumberTest, InstallBoxListsTheCheckpointsAndContextValues) {
  // The newest step is listed first, so qoaSetup comes before qosMain. A context value reads
  // index, dot, value: slot 1 holding 2 becomes 1.2 and a semicolon.
  en->mark("qosMain", 714);
  en->mark("qoaSetup", 65);
  en->stateTable.set(1, "2");
  en->stateTable.set(2, "3");
  en->installError(nullptr, 13);
  EXPECT_EQ(lastBox().text,
            "インストールエラー発生しました。\n\nqoaSetup:65 qosMain:714\n1.2;2.3;\n\nエラー番号(I-13)");
  // A registered text already ends its paragraph.
  en->setText('I', 13, "コピーできません。");
  en->setHint('I', 13, "コピー先:d");
  en->installError(nullptr, 13);
  EXPECT_EQ(lastBox().text,
            "コピーできません。\n\nコピー先:d\n\nqoaSetup:65 qosMain:714\n1.2;2.3;\n\nエラー番号(I-13)");
  // Context values alone, checkpoints alone.
  qoErrorNumber::open(28, 13, "", "", "", "", "")->stateTable.set(10, "1");
  // Goes through instance() because en still holds the pointer from before the reopening; en is
  // set again further down.
  qoErrorNumber::instance()->installError(nullptr, 8);
  EXPECT_EQ(lastBox().text, "インストールエラー発生しました。\n\n10.1;\n\nエラー番号(I-8)");
  en = qoErrorNumber::open(28, 13, "", "", "", "", "");
  // Step number 0 is listed like any other, so a zero number alone does not mark a slot as unused.
  en->mark("qoaPath", 0);
  en->installError(nullptr, 4);
  EXPECT_EQ(lastBox().text, "インストールエラー発生しました。\n\nqoaPath:0\n\nエラー番号(I-4)");
}

TEST_F(qoErrorNumberTest, DiagnosticsCollectTheStateAsTexts) {
  en->addGroup("g");
  // Errors 10 to 70: 70 is current, 60 to 20 form the history, and 10 has dropped out.
  for (int call = 1; call <= 7; ++call) en->recordError("g", call * 10, "");
  // Checkpoints are no errors: they leave the current one and its history.
  en->mark("g", 99);
  en->diagnostics.set(1, "old");
  // 65999 ms after opening must give 65: the seconds are cut off, not rounded up to 66.
  fakeNow = 1000 + 65999;
  // Both error values are set right before collecting, because a library or system call in between
  // could change them.
  errno = 34;
  SetLastError(1234);
  EXPECT_TRUE(en->collectDiagnostics());
  EXPECT_EQ(en->diagnostics.get(10), "65");  // whole seconds
  EXPECT_EQ(en->diagnostics.get(8), "34");
  EXPECT_EQ(en->diagnostics.get(9), "1234");
  EXPECT_EQ(en->diagnostics.get(11), "1-70");
  const char* history[5] = {"1-60", "1-50", "1-40", "1-30", "1-20"};
  // Slots 3 to 7 hold the error history, newest first.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(en->diagnostics.get(3 + i), history[i]) << i;
  // The system version as numbers.
  EXPECT_NE(en->diagnostics.get(1), "old");
  EXPECT_GE(en->diagnostics.get(1).toInt(), 5);
  EXPECT_FALSE(en->diagnostics.get(2).isNull());
  EXPECT_EQ(en->diagnostics.get(0), "");  // never written
}

TEST_F(qoErrorNumberTest, SecondsSinceOpenWrapWithTheClock) {
  // 0xFFFFFC18 is 2^32 - 1000. Unsigned subtraction from 2500 gives 3500 ms across the wrap, so
  // the slot reads 3.
  fakeNow = 0xFFFFFC18u;  // 1000 ms before the wrap
  en = qoErrorNumber::open(0, 0, "", "", "", "", "");
  fakeNow = 2500;  // 3.5 s later, after the wrap
  en->collectDiagnostics();
  EXPECT_EQ(en->diagnostics.get(10), "3");
}

TEST_F(qoErrorNumberTest, ReportsBeforeTheMessageBoxesOpenShowWithoutACaption) {
  qoMessageBox::close();
  // No is answered here, yet installError must still return true, as it does when the service is
  // open.
  nextButton = IDNO;
  EXPECT_TRUE(en->installError(owner, 8));
  Shown s = lastBox();
  EXPECT_EQ(s.text, "インストールエラー発生しました。エラー番号(I-8)");
  EXPECT_EQ(s.caption, "");
  EXPECT_FALSE(en->readError(owner, 2, "p", 1, false));
  EXPECT_EQ(lastBox().text, "ファイルの読み込みに失敗しました。No.1\n\np\n\nエラー番号(R-2)");
}

TEST_F(qoErrorNumberTest, RecordsDefaultToEmptyTexts) {
  qoErrorText text;
  EXPECT_EQ(text.letter, 0);
  EXPECT_EQ(text.number, 0);
  // A fresh record holds empty texts rather than null ones.
  EXPECT_FALSE(text.text.isNull());
  EXPECT_FALSE(text.hint.isNull());
  qoErrorGroup group;
  EXPECT_EQ(group.name, "");
}

}  // namespace
