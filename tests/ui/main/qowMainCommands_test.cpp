/*
 * Checks which frame operation each WM_COMMAND number leads to, and what the dispatch answers. A
 * recording subclass of the frame overrides the operations, so a command leaves a line of text
 * instead of opening a dialog or a file. Table tests call onCommand directly and compare those
 * lines; later tests create a real top-level window and send messages through it, or let the
 * frame's own code change bars, scrolling and window size. Edit manager, score, rack and
 * application object are process-wide instances, so a test that installs one has to remove it or
 * put the previous one back before it ends.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoErrorNumber.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocUndo.h"
#include "qocShortcutKeys.h"
#include "qowMain.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {

// The frame with its command operations recorded: each call appends
// "name(arguments)", and answers as the frame does.
class RecordingMain : public qowMain {
public:
  // Kept in call order, so a comparison also proves sequence, such as canSave before saveScore. It
  // grows until a test clears it.
  std::vector<std::string> calls;
  // Set to false, it shows whether a command passes on its operation's result or answers true
  // regardless.
  bool answer = true;  // what the recorded operations answer

  // Shared by the plain overrides, so one flag sets all their results. canSave and the two module
  // openers don't return it.
  bool note(const std::string& call) {
    calls.push_back(call);
    return answer;
  }
  bool refreshAll() override { return note("refreshAll"); }
  bool relayoutScore() override { return note("relayoutScore"); }
  bool afterPlayDataChange() override { return note("afterPlayDataChange"); }
  // The arguments become part of the text: an empty path, kind 13 and ask = true give
  // "openScore(,13,ask)".
  bool openScore(qoStr path, int kind, bool ask) override {
    return note(std::string("openScore(") + path.text() + "," + std::to_string(kind) + "," +
                (ask ? "ask" : "noask") + ")");
  }
  bool openFileDialog(int kind) override { return note("openFileDialog(" + std::to_string(kind) + ")"); }
  // Answers from its own flag rather than through note(), so that a test with answer = false still
  // gets past the save check and reaches saveScore or saveScoreAs.
  bool canSave() override {
    calls.push_back("canSave");
    return saveAllowed;
  }
  bool saveScore() override { return note("saveScore"); }
  bool saveScoreAs(int kind) override { return note("saveScoreAs(" + std::to_string(kind) + ")"); }
  bool openFromBackup() override { return note("openFromBackup"); }
  bool exportSmf() override { return note("exportSmf"); }
  bool exportWave() override { return note("exportWave"); }
  bool importSoundEnvironment(qoStr path) override {
    return note(std::string("importSoundEnvironment(") + path.text() + ")");
  }
  bool exportSoundEnvironment(qoStr path) override {
    return note(std::string("exportSoundEnvironment(") + path.text() + ")");
  }
  bool printScore() override { return note("printScore"); }
  bool showScoreInfo() override { return note("showScoreInfo"); }
  bool showTemperament() override { return note("showTemperament"); }
  bool showPreferences() override { return note("showPreferences"); }
  bool showUserFolder() override { return note("showUserFolder"); }
  bool insertChordName() override { return note("insertChordName"); }
  bool showShortcutList() override { return note("showShortcutList"); }
  bool showDynamics(int set) override { return note("showDynamics(" + std::to_string(set) + ")"); }
  bool showBrackets() override { return note("showBrackets"); }
  bool showPartDisplay() override { return note("showPartDisplay"); }
  bool buildSoundDefinition() override { return note("buildSoundDefinition"); }
  bool resetMidiSounding() override { return note("resetMidiSounding"); }
  bool resetAudioSounding() override { return note("resetAudioSounding"); }
  bool audioOutDeviceAction() override { return note("audioOutDeviceAction"); }
  bool audioInDeviceAction() override { return note("audioInDeviceAction"); }
  bool showAudioEnvConverter() override { return note("showAudioEnvConverter"); }
  bool showAudioTrack() override { return note("showAudioTrack"); }
  bool showSpectrumAnalyser() override { return note("showSpectrumAnalyser"); }
  bool showAbout() override { return note("showAbout"); }
  bool insertItemText(qoStr itemText) override {
    return note(std::string("insertItemText(") + itemText.text() + ")");
  }
  bool stepNoteLength(int step) override { return note("stepNoteLength(" + std::to_string(step) + ")"); }
  bool setNoteLength(int length) override {
    return note("setNoteLength(" + std::to_string(length) + ")");
  }
  bool cycleDots() override { return note("cycleDots"); }
  bool cycleItemForm(int step) override { return note("cycleItemForm(" + std::to_string(step) + ")"); }
  // The second string is left out of the record, so a comparison can't tell calls apart by it.
  bool openWithShell(qoStr path, qoStr) override {
    return note(std::string("openWithShell(") + path.text() + ")");
  }
  // The rack decides these: recorded, then the frame's own answer.
  bool openModuleEditor(int index) override {
    // Recorded before the frame is asked, so an index the rack refuses still shows up in calls.
    calls.push_back("openModuleEditor(" + std::to_string(index) + ")");
    return qowMain::openModuleEditor(index);
  }
  bool openModuleSystemEditor(int index) override {
    calls.push_back("openModuleSystemEditor(" + std::to_string(index) + ")");
    return qowMain::openModuleSystemEditor(index);
  }

  // False makes canSave refuse, which must stop 5004, 5005 and 5006 before any save operation is
  // called.
  bool saveAllowed = true;
};

// Packs the number into the low word and the notification code into the high word, as WM_COMMAND
// carries them, and calls the handler directly. No window handle is needed, so most tests never
// create one.
bool dispatch(qowMain& window, int command, int code = 0, LPARAM value = 0) {
  return window.onCommand(MAKEWPARAM(command, code), value);
}

// One dispatch and the exact calls expected from it, in order. An empty list means that nothing
// may be called.
struct CommandCase {
  int command;
  int code;
  std::vector<std::string> calls;
};

// Commands that call one frame operation and answer true whatever it
// answers (the recorder answers false here to show it).
const std::vector<CommandCase>& handledCommands() {
  // Codes matter for 14 and 24: 14 with code 1002 refreshes, while 14 with code 7 calls nothing
  // and yet counts as handled. The other rows use code 0, as a menu choice does.
  static const std::vector<CommandCase> cases = {
      {14, 1002, {"refreshAll"}},
      {14, 7, {}},
      {24, 4, {"refreshAll"}},
      {24, 9, {}},
      {5000, 0, {"openScore(,13,ask)"}},
      {5001, 0, {"openScore(,13,ask)"}},
      {5002, 0, {"openFileDialog(13)"}},
      {5003, 0, {"openFileDialog(15)"}},
      {5004, 0, {"canSave", "saveScore"}},
      {5005, 0, {"canSave", "saveScoreAs(13)"}},
      {5006, 0, {"canSave", "saveScoreAs(15)"}},
      {5007, 0, {"exportSmf"}},
      {5008, 0, {"exportWave"}},
      {5009, 0, {"importSoundEnvironment()"}},
      {5010, 0, {"exportSoundEnvironment()"}},
      {5016, 0, {"printScore"}},
      {5017, 0, {"openFromBackup"}},
      {5300, 0, {"showAbout"}},
      {5802, 0, {"showScoreInfo"}},
      {5804, 0, {"showTemperament"}},
      {5805, 0, {"showPreferences"}},
      {5806, 0, {"showUserFolder"}},
      {5813, 0, {"insertChordName"}},
      {5816, 0, {"showShortcutList"}},
      {5817, 0, {"showDynamics(0)"}},
      {5818, 0, {"showBrackets"}},
      {5819, 0, {"showPartDisplay"}},
      {5900, 0, {"buildSoundDefinition"}},
      {5902, 0, {"resetMidiSounding"}},
      {6202, 0, {"resetAudioSounding"}},
      {8003, 0, {"insertItemText(tai)"}},
      {8004, 0, {"insertItemText(tai\tdir=r)"}},
      {8005, 0, {"insertItemText(note.key\ttrans=0)"}},
      {8006, 0, {"insertItemText(note.key\ttrans=+1)"}},
      {8007, 0, {"insertItemText(note.key\ttrans=-1)"}},
      {8008, 0, {"insertItemText(note)"}},
      {8009, 0, {"insertItemText(note\thead=mute)"}},
      {8010, 0, {"insertItemText(rest)"}},
      {8011, 0, {"stepNoteLength(1)"}},
      {8012, 0, {"stepNoteLength(-1)"}},
      {8013, 0, {"setNoteLength(1)"}},
      {8014, 0, {"setNoteLength(2)"}},
      {8015, 0, {"setNoteLength(4)"}},
      {8016, 0, {"setNoteLength(8)"}},
      {8017, 0, {"setNoteLength(16)"}},
      {8018, 0, {"setNoteLength(32)"}},
      {8019, 0, {"cycleDots"}},
      {8020, 0, {"cycleItemForm(1)"}},
      {8021, 0, {"cycleItemForm(-1)"}},
  };
  return cases;
}

TEST(qowMainCommands, EachCommandReachesItsOperationAndIsHandled) {
  RecordingMain window;
  window.answer = false;
  for (const CommandCase& c : handledCommands()) {
    // Without this, the calls of earlier rows would stay in the list and each later comparison
    // would fail.
    window.calls.clear();
    // The recorded operations answer false here, so a true result can only come from the dispatch
    // itself.
    EXPECT_TRUE(dispatch(window, c.command, c.code)) << c.command;
    EXPECT_EQ(window.calls, c.calls) << c.command << " code " << c.code;
  }
}

// Counterpart of the table above: these commands hand back their operation's result. Each row runs
// with both answers, since a fixed result would match one of them by chance.
TEST(qowMainCommands, RefreshAndDeviceCommandsAnswerAsTheirOperation) {
  const std::vector<CommandCase> cases = {
      {4001, 0, {"refreshAll"}},
      {4002, 0, {"relayoutScore"}},
      {4003, 0, {"afterPlayDataChange"}},
      {6203, 0, {"audioOutDeviceAction"}},
      {6204, 0, {"audioInDeviceAction"}},
      {6205, 0, {"showAudioEnvConverter"}},
      {6206, 0, {"showAudioTrack"}},
      {6207, 0, {"showSpectrumAnalyser"}},
  };
  RecordingMain window;
  for (bool answer : {true, false}) {
    window.answer = answer;
    for (const CommandCase& c : cases) {
      window.calls.clear();
      EXPECT_EQ(dispatch(window, c.command), answer) << c.command;
      EXPECT_EQ(window.calls, c.calls) << c.command;
    }
  }
}

// A refused save still counts as handled: the dispatch answers true, but canSave is the only call
// recorded.
TEST(qowMainCommands, SavingCommandsDoNothingWhenSavingIsRefused) {
  RecordingMain window;
  window.saveAllowed = false;
  for (int command : {5004, 5005, 5006}) {
    window.calls.clear();
    EXPECT_TRUE(dispatch(window, command));
    EXPECT_EQ(window.calls, std::vector<std::string>{"canSave"}) << command;
  }
}

TEST(qowMainCommands, UnknownNumbersAnswerFalseAndCallNothing) {
  RecordingMain window;
  // Many of these sit right beside a used number, such as 13 and 15 around 14, or 4000 and 4004
  // around 4001 to 4003, so a range check that is off by one shows up here.
  for (int command : {0, 1, 13, 15, 4000, 4004, 5015, 5302, 5400, 5803, 6201, 6500, 8000, 8027, 9999}) {
    window.calls.clear();
    EXPECT_FALSE(dispatch(window, command)) << command;
    EXPECT_TRUE(window.calls.empty()) << command;
  }
}

TEST(qowMainCommands, TheLastCommandIsKeptInTheErrorReport) {
  // Opened before the dispatch, because the command number is written into this report while the
  // command is handled.
  qoErrorNumber* errors = qoErrorNumber::open(28, 13, "qomva", "1", "0", "", "");
  ASSERT_NE(errors, nullptr);
  RecordingMain window;
  dispatch(window, 5802);
  // Entry 4 holds the last command number as decimal text, hence the string comparison.
  EXPECT_STREQ(errors->diagnostics.get(4).text(), "5802");
  // An unknown number is recorded too: the report names what came last.
  dispatch(window, 9876);
  EXPECT_STREQ(errors->diagnostics.get(4).text(), "9876");
  qoErrorNumber::close();
}

TEST(qowMainCommands, PlayFromTheCursorNeedsACursorPosition) {
  RecordingMain window;
  // First case: no edit manager at all. The previous instance is kept so that the last line can
  // put it back.
  qocEditMgr* before = qocEditMgr::setInstance(nullptr);
  EXPECT_FALSE(dispatch(window, 5013));
  {
    // An edit manager whose cursor is on no part.
    qocEditMgr edit;
    qocEditMgr::setInstance(&edit);
    EXPECT_FALSE(dispatch(window, 5013));
    // edit dies at the closing brace, so it is uninstalled first; otherwise the global instance
    // would point at a destroyed object.
    qocEditMgr::setInstance(nullptr);
  }
  // The list is never cleared in this test, so one check covers both dispatches.
  EXPECT_TRUE(window.calls.empty());
  qocEditMgr::setInstance(before);
}

// The rack position is the command minus 6000 for the module editor and minus 6100 for the system
// editor: 6101 asks for position 1. With two modules, positions 0 and 1 succeed, while 2 and 99
// are refused by the frame's own check after being recorded.
TEST(qowMainCommands, ModuleCommandsBeyondTheRackAnswerFalse) {
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  rack->addModule(new muiSlotMidi(1, "A"));
  rack->addModule(new muiSlotMidi(1, "B"));
  RecordingMain window;
  struct {
    int command;
    bool answer;
    const char* call;
  } cases[] = {
      {6000, true, "openModuleEditor(0)"},
      {6001, true, "openModuleEditor(1)"},
      {6002, false, "openModuleEditor(2)"},
      {6099, false, "openModuleEditor(99)"},
      {6100, true, "openModuleSystemEditor(0)"},
      {6101, true, "openModuleSystemEditor(1)"},
      {6102, false, "openModuleSystemEditor(2)"},
      {6199, false, "openModuleSystemEditor(99)"},
  };
  for (const auto& c : cases) {
    window.calls.clear();
    EXPECT_EQ(dispatch(window, c.command), c.answer) << c.command;
    EXPECT_EQ(window.calls, std::vector<std::string>{c.call}) << c.command;
  }
  suRack::destroyGlobal();
  window.calls.clear();
  // The same command answered true while the rack existed; with no rack, even position 0 is
  // refused.
  EXPECT_FALSE(dispatch(window, 6000));
}

// The hook is a free function with no object to carry state, so the scripted answer and the texts
// it was shown pass through globals. The test resets both before its first question.
int g_boxAnswer = IDNO;
std::vector<std::string> g_boxTexts;
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxTexts.push_back(text);
  return g_boxAnswer;
}

// No to 5011 answers false and exports nothing; Yes leads to exportSoundEnvironment. The previous
// box hook is put back at the end so that later tests don't get these scripted answers.
TEST(qowMainCommands, QuestionsDecideSavingTheSoundEnvironment) {
  qoMessageBoxFn before = qoMessageBoxInstall(answerBox);
  RecordingMain window;
  g_boxTexts.clear();
  g_boxAnswer = IDNO;
  EXPECT_FALSE(dispatch(window, 5011));
  EXPECT_TRUE(window.calls.empty());
  // The instrument list question answers true either way.
  EXPECT_TRUE(dispatch(window, 6200));
  // Stops the test here if a question is missing, since the next lines index into the list.
  ASSERT_EQ(g_boxTexts.size(), 2u);
  EXPECT_EQ(g_boxTexts[0], "現在の音源環境を初期設定として保存しますか？");
  EXPECT_EQ(g_boxTexts[1], "楽器リストを更新しますか？");
  g_boxAnswer = IDYES;
  EXPECT_TRUE(dispatch(window, 5011));
  ASSERT_EQ(window.calls.size(), 1u);
  // Only the start of the text is compared, so the test doesn't depend on which path the frame
  // chooses.
  EXPECT_EQ(window.calls[0].rfind("exportSoundEnvironment(", 0), 0u);
  EXPECT_TRUE(dispatch(window, 6200));
  qoMessageBoxInstall(before);
}

TEST(qowMainCommands, ARecentFileWithoutAHistoryEntryOpensNothing) {
  qoaMain* before = qoaMain::instance();
  ASSERT_TRUE(qoaMain::createGlobal());
  qoaMain* app = qoaMain::instance();
  // The history position is the command minus 5100. With this single entry, 5100 finds position 0,
  // while 5101, 5150 and 5199 ask for positions 1, 50 and 99, which don't exist.
  app->fileHist.add("C:\\scores\\first.qmv");
  RecordingMain window;
  EXPECT_TRUE(dispatch(window, 5100));
  EXPECT_EQ(window.calls, std::vector<std::string>{"openScore(C:\\scores\\first.qmv,13,ask)"});
  // The open's answer is the command's.
  window.answer = false;
  window.calls.clear();
  EXPECT_FALSE(dispatch(window, 5100));
  // Entries the history does not have: no new score either.
  for (int command : {5101, 5150, 5199}) {
    window.calls.clear();
    EXPECT_FALSE(dispatch(window, command)) << command;
    EXPECT_TRUE(window.calls.empty()) << command;
  }
  qoaMain::destroyGlobal();
  (void)before;
}

// A window that takes one command for itself.
class TakingTarget : public qoWin {
public:
  int taken = 0;
  // Returning true ends the handling; false leaves the command to the frame's own table.
  bool onCommandId(WPARAM wParam, LPARAM) override {
    if (LOWORD(wParam) != 5802) return false;
    ++taken;
    return true;
  }
};

TEST(qowMainCommands, ARegisteredCommandTargetTakesCommandsFirst) {
  RecordingMain window;
  TakingTarget target;
  window.setCommandTarget(&target);
  EXPECT_TRUE(dispatch(window, 5802));
  EXPECT_EQ(target.taken, 1);
  EXPECT_TRUE(window.calls.empty());
  // What it leaves reaches the table.
  EXPECT_TRUE(dispatch(window, 5804));
  EXPECT_EQ(window.calls, std::vector<std::string>{"showTemperament"});
  // target is declared after window and so is destroyed before it; unregistering keeps the frame
  // from holding a pointer to a dead object.
  window.setCommandTarget(nullptr);
}

// Empties the thread's queue and returns as soon as nothing is waiting, where GetMessage would
// block.
void pumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

TEST(qowMainCommands, MenuChoicesAndShortcutsArriveThroughTheWindow) {
  RecordingMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  // A menu choice is a command message with code 0.
  SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(5818, 0), 0);
  EXPECT_EQ(window.calls, std::vector<std::string>{"showBrackets"});
  // A key bound in the shortcut service comes back as its command.
  ASSERT_TRUE(qocShortcutKeys::createGlobal());
  qocShortcutKeys* keys = qocShortcutKeys::instance();
  keys->build(window.hwnd);
  // Leaves the binding added next as the only one, so the result can't come from another binding
  // on the same key.
  keys->clearBindings();
  ASSERT_NE(keys->addBinding(8008, 'Q', false, false), nullptr);
  window.calls.clear();
  SendMessageA(window.hwnd, WM_KEYDOWN, 'Q', 0);
  // SendMessage returns once the key is handled; the pump then delivers anything that was posted
  // along the way, before the record is checked.
  pumpMessages();
  EXPECT_EQ(window.calls, std::vector<std::string>{"insertItemText(note)"});
  qocShortcutKeys::destroyGlobal();
  window.destroyWindow();
}

// "小節幅を広げる" (5700) and "小節幅を狭める" (5701) sent to the window
// widen and narrow the bar under the cursor by 8, each an undo step; with
// the cursor on no bar nothing changes.
TEST(qowMainCommands, BarWidthCommandsChangeTheCursorsBar) {
  ASSERT_TRUE(qocScore::createGlobal());
  ASSERT_TRUE(qoaMain::createGlobal());
  qocScore* score = qocScore::instance();
  ASSERT_NE(score->appendPart(1), nullptr);
  ASSERT_NE(score->appendPart(2), nullptr);
  // Gives bars of length 50, so bar 2 starts at 50. The figures further down all follow from this.
  ASSERT_TRUE(score->insertSection(0, 50, 3));
  score->renumberBars();
  qocEditMgr edit;
  qocEditMgr* before = qocEditMgr::setInstance(&edit);
  qocDrawFontBmp font;
  edit.musicFont = &font;
  // Has to come before trackPointer: the pointer position is computed from layoutXStart and
  // staffTopA, which belong to the layout.
  score->layout(&font);
  // The pointer just inside bar 2 on the first part's staff; the cursor
  // finds it there again after every change.
  qocCursor& cursor = edit.cursor;
  ASSERT_TRUE(cursor.trackPointer(0, 0, 0, 0, score->getBar(2)->layoutXStart + 9,
                                  score->getPart(1)->staffTopA + 1, &font, false));
  // The width commands act on the bar under the cursor, so nothing below would mean anything if
  // the cursor had missed bar 2.
  ASSERT_EQ(cursor.barIndex, 2);
  RecordingMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(5700, 0), 0);
  // 50 + 8 = 58, and bar 3 moves along to 50 + 58 = 108.
  EXPECT_EQ(score->getBar(2)->length, 58);
  EXPECT_EQ(score->getBar(3)->start, 108);
  for (int i = 0; i < 3; ++i) SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(5701, 0), 0);
  // Three narrowing steps: 58 - 3 * 8 = 34. With the widening before them that makes four undo
  // entries, one for each command.
  EXPECT_EQ(score->getBar(2)->length, 34);
  EXPECT_EQ(score->undo.entries.count(), 4);
  EXPECT_EQ(score->undo.entries.last()->kind, 23);
  // The entry stores the signed change rather than the new length, so a narrowing step is
  // negative.
  EXPECT_EQ(score->undo.entries.last()->delta, -8);
  EXPECT_EQ(cursor.barIndex, 2);
  // Above the score the cursor lies on no bar.
  cursor.trackPointer(0, 0, 0, 0, score->getBar(2)->layoutXStart + 9, 0, &font, false);
  SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(5700, 0), 0);
  EXPECT_EQ(score->getBar(2)->length, 34);
  // Still four: a command that finds no bar must not leave an empty undo step behind.
  EXPECT_EQ(score->undo.entries.count(), 4);
  window.destroyWindow();
  // edit is a local object, so the earlier instance has to be back in place before the function
  // ends.
  qocEditMgr::setInstance(before);
  qoaMain::destroyGlobal();
  qocScore::destroyGlobal();
}

TEST(qowMainCommands, TheWheelScrollsTheScoreScreen) {
  RecordingMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  // The range is set by hand because no score is loaded; 1000 with a page of 100 leaves ample
  // room, so the step isn't cut short at the end.
  window.screen.vScroll.nMax = 1000;
  window.screen.vScroll.nPage = 100;
  window.screen.vScroll.nPos = 0;
  // One notch toward the user.
  SendMessageA(window.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
  EXPECT_EQ(window.screen.vScroll.nPos, 40);
  // The frame has a scroll bar of its own, which must stay put: only the score screen inside it
  // moves.
  EXPECT_EQ(window.vScroll.nPos, 0);
  window.destroyWindow();
}

TEST(qowMainCommands, ResizeCommandsGiveTheFixedSizes) {
  RecordingMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  RECT rect;
  EXPECT_TRUE(dispatch(window, 5404));
  // GetWindowRect measures the whole window, borders and title bar included, so 800 x 600 is the
  // outer size and not the drawing area.
  GetWindowRect(window.hwnd, &rect);
  EXPECT_EQ(rect.right - rect.left, 800);
  EXPECT_EQ(rect.bottom - rect.top, 600);
  EXPECT_TRUE(dispatch(window, 5405));
  GetWindowRect(window.hwnd, &rect);
  EXPECT_EQ(rect.right - rect.left, 1024);
  EXPECT_EQ(rect.bottom - rect.top, 768);
  window.destroyWindow();
}

}  // namespace
