#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "qoStr.h"
#include "qoValueText.h"
#include "qoaSettings.h"
#include "qoaStatusHints.h"
#include "qocCursor.h"
#include "qowMain.h"

namespace {

// A cursor whose score look-ups answer what the case says, so each case
// needs no score.
class TestCursor : public qocCursor {
public:
  // Derived from the number, so -1 is the one setting a case needs for "no part here".
  bool hasPart() override { return number >= 0; }
  int partNumber() override { return number; }
  qoStr partName() override { return name.c_str(); }
  int barNumber() override { return bar; }
  bool onPitchedItem() override { return pitched; }
  int rowNoteNumber() override { return rowNote; }

  int number = -1;
  std::string name;
  int bar = 0;
  bool pitched = false;
  int rowNote = -1;
};

// A main window that counts what reaches its status line through its own
// operations.
class RecordingMain : public qowMain {
public:
  bool showHint(qoStr text) override {
    ++hints;
    // The base call also leads to setStatusText for part 0, so one hint raises both counts.
    return qowMain::showHint(text);
  }
  bool setStatusText(int part, qoStr text) override {
    // A part outside 0 to 8 is counted in slot 0. A stray call with part 9 therefore stays inside
    // the array and still upsets the count expected for part 0.
    ++parts[part < 0 || part > 8 ? 0 : part];
    return qowMain::setStatusText(part, text);
  }
  int hints = 0;
  int parts[9] = {};
};

// The status line of a real main window, read back from its control.
class qoaStatusHintsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    previousMain = qowMain::setInstance(&window);
    // Shown without activation, so a test run does not take the focus from the user's current
    // window.
    ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_NE(window.status.hwnd(), nullptr);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, so the window may have no handle yet.
    if (window.hwnd) DestroyWindow(window.hwnd);
    // The window is a member and goes away with the fixture, so the global pointer must be put
    // back before that.
    qowMain::setInstance(previousMain);
    qoaSettings::destroyGlobal();
  }
  std::string partText(int part) {
    // SB_GETTEXTA is given no buffer size, so the texts tested must stay below 512 bytes.
    char text[512] = {};
    SendMessageA(window.status.hwnd(), SB_GETTEXTA, part, (LPARAM)text);
    return text;
  }
  // Writes to the control directly, past the counted window operations.
  void setPart(int part, const char* text) { window.status.setText(text, part); }
  RecordingMain window;
  qowMain* previousMain = nullptr;
  qoaStatusHints hints;
};

const char* const kHeaderGuide = "ダブルクリックをするとパートの設定が開きます。";
const char* const kScoreGuide = "楽譜を右クリックをするとメニューが開きます。";
const char* const kWheel0 = "ﾎｲｰﾙﾓｰﾄﾞ：縦ｽｸﾛｰﾙ";
// Marks a part the call must leave as it was ("old 2" and so on).
const char kKept[] = "(kept)";

// One row of the table: the cursor's state, the two settings and the texts expected afterwards.
struct Case {
  const char* what;
  // Where the cursor stands.
  bool header, free, editable, footer;
  // -1 stands for no part.
  int number;
  const char* name;
  // The bar is shown as given but the page is an index from 0: page 1 appears as ﾍﾟｰｼﾞ(2).
  int bar, page;
  // Takes precedence over the row's note. On a header, at a free position or where editing is not
  // possible, the note part is expected empty even though "C4" is supplied.
  const char* noteInfo;
  bool pitched;
  // Used when noteInfo is empty and the item is pitched: 61 gives that note's text, 128 gives an
  // empty part.
  int rowNote;
  // Settings.
  bool noteNameInput;
  // Modes 0 to 2 have a name. With 7 or -1 the label stays but no name follows it.
  int wheelMode;
  // The five parts afterwards; kKept for the text before the call.
  const char* parts[5];
};

// The third part is put together from pieces. Number 1, name Vn, bar 12 and page 0 give "ﾊﾟｰﾄ(1) -
// Vn 小節(12) ﾍﾟｰｼﾞ(1)"; without a name the dash goes too, and without a part the text begins with
// the space before the bar.
TEST_F(qoaStatusHintsTest, EachCursorStateFillsItsParts) {
  // Kept in a named string because the table stores only its c_str pointer, which must stay valid
  // until the loop ends.
  std::string note61 = noteNumberText(61).text();
  const Case cases[] = {
      {"header of part 2 named Piano", true, false, false, false, 2, "Piano", 3, 0, "C4", true, 60, true, 0,
       {kHeaderGuide, "", "ﾊﾟｰﾄ(2) - Piano", "", kWheel0}},
      {"header without a part", true, false, false, false, -1, "", 3, 0, "", false, -1, true, 0,
       {kHeaderGuide, "", "", "", kWheel0}},
      {"bar of a part without a name", false, false, true, false, 3, "", 5, 1, "", false, -1, true, 0,
       {kScoreGuide, "位置(120,48)", "ﾊﾟｰﾄ(3) 小節(5) ﾍﾟｰｼﾞ(2)", "", kWheel0}},
      {"bar of a named part", false, false, true, false, 1, "Vn", 12, 0, "", false, -1, true, 0,
       {kScoreGuide, "位置(120,48)", "ﾊﾟｰﾄ(1) - Vn 小節(12) ﾍﾟｰｼﾞ(1)", "", kWheel0}},
      {"footer bar", false, false, true, true, 1, "Vn", 12, 3, "", false, -1, true, 0,
       {kScoreGuide, "位置(120,48)", "ﾊﾟｰﾄ(1) - Vn 小節(ﾌｯﾀ) ﾍﾟｰｼﾞ(4)", "", kWheel0}},
      {"no part under the cursor", false, false, true, false, -1, "", 4, 0, "", false, -1, true, 0,
       {kScoreGuide, "位置(120,48)", " 小節(4) ﾍﾟｰｼﾞ(1)", "", kWheel0}},
      {"position that cannot be edited", false, false, false, false, 1, "Vn", 4, 0, "C4", true, 60, true, 0,
       {kScoreGuide, "編集不可", kKept, "", kWheel0}},
      {"free position", false, true, true, false, 1, "Vn", 4, 0, "C4", true, 60, true, 0,
       {kScoreGuide, "位置(7,9)", kKept, "", kWheel0}},
      {"note information first", false, false, true, false, 1, "", 1, 0, "ド", true, 60, true, 0,
       {kScoreGuide, "位置(120,48)", "ﾊﾟｰﾄ(1) 小節(1) ﾍﾟｰｼﾞ(1)", "ド", kWheel0}},
      {"else the row's note on a pitched item", false, false, true, false, 1, "", 1, 0, "", true, 61, true, 0,
       {kScoreGuide, "位置(120,48)", "ﾊﾟｰﾄ(1) 小節(1) ﾍﾟｰｼﾞ(1)", note61.c_str(), kWheel0}},
      {"a row outside the notes", false, false, true, false, 1, "", 1, 0, "", true, 128, true, 0,
       {kScoreGuide, "位置(120,48)", "ﾊﾟｰﾄ(1) 小節(1) ﾍﾟｰｼﾞ(1)", "", kWheel0}},
      {"noteNameInput off", false, false, true, false, 1, "", 1, 0, "C4", true, 60, false, 0,
       {kScoreGuide, "位置(120,48)", "ﾊﾟｰﾄ(1) 小節(1) ﾍﾟｰｼﾞ(1)", "", kWheel0}},
      {"wheel mode 1", false, false, false, false, 1, "", 1, 0, "", false, -1, true, 1,
       {kScoreGuide, "編集不可", kKept, "", "ﾎｲｰﾙﾓｰﾄﾞ：横ｽｸﾛｰﾙ"}},
      {"wheel mode 2", false, false, false, false, 1, "", 1, 0, "", false, -1, true, 2,
       {kScoreGuide, "編集不可", kKept, "", "ﾎｲｰﾙﾓｰﾄﾞ：音符の長さ"}},
      {"wheel mode 7 from a damaged settings file", false, false, false, false, 1, "", 1, 0, "", false, -1,
       true, 7, {kScoreGuide, "編集不可", kKept, "", "ﾎｲｰﾙﾓｰﾄﾞ："}},
      {"wheel mode -1", false, false, false, false, 1, "", 1, 0, "", false, -1, true, -1,
       {kScoreGuide, "編集不可", kKept, "", "ﾎｲｰﾙﾓｰﾄﾞ："}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int part = 0; part < 5; ++part) setPart(part, strFormat("old %d", part).text());
    TestCursor cursor;
    cursor.onHeader = c.header;
    cursor.freeMode = c.free;
    // The free and the edit position differ, so the expected text shows which pair was used: 7,9
    // or 120,48.
    cursor.freeX = 7;
    cursor.freeY = 9;
    cursor.editable = c.editable;
    cursor.editX = 120;
    cursor.editY = 48;
    cursor.inFooter = c.footer;
    cursor.number = c.number;
    cursor.name = c.name;
    cursor.bar = c.bar;
    cursor.pageIndex = c.page;
    cursor.noteInfo = c.noteInfo;
    cursor.pitched = c.pitched;
    cursor.rowNote = c.rowNote;
    // The settings object lives for the whole test, so each case sets both values and inherits
    // nothing from the case before.
    qoaSettings::instance()->noteNameInput = c.noteNameInput;
    qoaSettings::instance()->wheelMode = c.wheelMode;

    EXPECT_TRUE(hints.update(&cursor));
    for (int part = 0; part < 5; ++part) {
      // Compares addresses, not characters: a row must name kKept itself to mean "unchanged".
      std::string wanted = c.parts[part] == kKept ? strFormat("old %d", part).text() : c.parts[part];
      EXPECT_EQ(partText(part), wanted) << "part " << part;
    }
  }
}

// The guide goes through the window's hint, the other parts through its
// status-text operation: nothing writes the status bar behind its owner.
TEST_F(qoaStatusHintsTest, EveryPartGoesThroughTheMainWindow) {
  TestCursor cursor;
  cursor.editable = true;
  cursor.number = 1;
  // Even with the note display off, the note part must still be written once, as an empty text.
  qoaSettings::instance()->noteNameInput = false;
  // Cleared here so that only the calls made by update are counted, not those from creating the
  // window.
  window.hints = 0;
  for (int& count : window.parts) count = 0;
  EXPECT_TRUE(hints.update(&cursor));
  EXPECT_EQ(window.hints, 1);
  EXPECT_EQ(window.parts[0], 1);  // the hint is part 0's status text
  for (int part = 1; part < 5; ++part) EXPECT_EQ(window.parts[part], 1) << part;
  for (int part = 5; part < 9; ++part) EXPECT_EQ(window.parts[part], 0) << part;
}

TEST_F(qoaStatusHintsTest, WithoutCursorOrMainWindowNothingIsWritten) {
  setPart(0, "old");
  TestCursor cursor;
  EXPECT_TRUE(hints.update(nullptr));
  // Only the registration is removed. The window and its control live on, so the old text can
  // still be read at the end.
  qowMain::setInstance(nullptr);
  EXPECT_TRUE(hints.update(&cursor));
  qowMain::setInstance(&window);
  EXPECT_EQ(partText(0), "old");
}

}  // namespace
