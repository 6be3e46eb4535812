// The score screen over the real score, edit manager, page renderer and
// main window: a default score opened by the frame, the staged screen font,
// and mouse messages sent to a screen window as the system sends them.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../app/qomvaScreenPicture.h"
#include "../../score/model/qocScoreTestEnv.h"
#include "qoArea.h"
#include "qoDrawView.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"
#include "qocBar.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocIntQuad.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemGrip.h"
#include "qocPage.h"
#include "qocPageRenderer.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScorePosition.h"
#include "qocShortcutKeys.h"
#include "qocUndo.h"
#include "qowMain.h"
#include "qowScreen.h"
#include "qowSig.h"
#include "qoCell.h"
#include "qoWinDialog.h"
#include "qocItemSig.h"
#include "qocSigTree.h"

namespace {

std::vector<std::string> g_screenBoxes;

int screenBox(HWND__*, const char* text, const char*, unsigned style) {
  g_screenBoxes.push_back(text);
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

// The frame as the screen reaches it: the note-length steps of wheel mode
// 2 are recorded.
class StepRecordingMain : public qowMain {
public:
  bool stepNoteLength(int step) override {
    steps.push_back(step);
    return true;
  }
  std::vector<int> steps;
};

// A span item of the conductor part whose end points move.
class ConductorSpan : public qocItem {
public:
  ConductorSpan() { typeCode = 19; }
  bool isSpan() const override { return true; }
  bool onConductorPart() const override { return true; }
  qocItem* clone() const override {
    ConductorSpan* copy = new ConductorSpan();
    copy->copyFrom(*this);
    return copy;
  }
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override {
    return moveEndPointKeepingMinimum(which, bar, position, row, unit, false);
  }
};

// A span item of a part whose freed blocks are kept filled with a poison
// byte and never reused: a write into one after its deletion changes the
// poison, and a call through its table fails at once.
class PoisonedSpan : public qocItem {
public:
  static constexpr unsigned char kPoison = 0xDD;
  struct Block {
    unsigned char* bytes;
    size_t size;
  };
  static std::vector<Block>& graveyard() {
    static std::vector<Block> blocks;
    return blocks;
  }
  static void* operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void* block, size_t size) {
    memset(block, kPoison, size);
    graveyard().push_back({static_cast<unsigned char*>(block), size});
  }
  // Bytes of the freed blocks that are no longer poison.
  static int touchedBytes() {
    int touched = 0;
    for (const Block& b : graveyard())
      for (size_t i = 0; i < b.size; ++i) touched += b.bytes[i] != kPoison;
    return touched;
  }
  static void bury() {
    for (const Block& b : graveyard()) ::operator delete(b.bytes);
    graveyard().clear();
  }

  PoisonedSpan() { typeCode = 19; }
  bool isSpan() const override { return true; }
  qocItem* clone() const override {
    PoisonedSpan* copy = new PoisonedSpan();
    copy->copyFrom(*this);
    return copy;
  }
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override {
    return moveEndPointKeepingMinimum(which, bar, position, row, unit, false);
  }
};

// The screen with its symbol-menu requests counted.
class MenuCountingScreen : public qowScreen {
public:
  int menuRequests = 0;

protected:
  bool openSymbolMenu() override {
    ++menuRequests;
    return qowScreen::openSymbolMenu();
  }
};

class qowScreenTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
    g_screenBoxes.clear();
    previousBox = qoMessageBoxInstall(screenBox);
    ASSERT_TRUE(qoaMain::createGlobal());
    app = qoaMain::instance();
    qoMessageBox::open(str(qoaProductInfo::instance()->productName()).c_str());
    ASSERT_TRUE(qocDrawData::createGlobal());
    ASSERT_TRUE(qocPageRenderer::createGlobal());
    ASSERT_TRUE(qocItemGrip::createGlobal());
    grip = qocItemGrip::instance();
    edit.setMusicFont(&font);
    previousEdit = qocEditMgr::setInstance(&edit);
    settings = qoaSettings::instance();
    // Copies stay inside the program: the system clipboard is shared.
    settings->useClipboard = false;
    frame.reset(new StepRecordingMain);
    qowMain::setInstance(frame.get());
    ASSERT_TRUE(frame->init());
    ASSERT_TRUE(frame->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(frame->openScore("", 13, false));
    ASSERT_EQ(score->parts.count(), 5);
    // The screen under test stands over the frame's own, which is hidden.
    ShowWindow(frame->screen.hwnd, SW_HIDE);
    screen.moveResize(0, 0, 640, 420, true);
    ASSERT_TRUE(screen.createChild(GetModuleHandleA(nullptr), frame->hwnd, 99));
    screen.updateScrollExtent();
    ASSERT_EQ(edit.mode, 1);
    ASSERT_NE(edit.cursor.item, nullptr);
    ASSERT_EQ(edit.cursor.item->typeCode, 67);  // a note
  }

  void TearDown() override {
    if (screen.hwnd) screen.destroyWindow();
    if (frame) frame->destroyWindow();
    qowMain::setInstance(nullptr);
    frame.reset();
    qocEditMgr::setInstance(previousEdit);
    qocItemGrip::destroyGlobal();
    qocPageRenderer::destroyGlobal();
    qocDrawData::destroyGlobal();
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(previousBox);
    PoisonedSpan::bury();
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  static std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

  // Layout pixels of a column and row of a bar of a part, and the window
  // point over it (the middle of its grid cell).
  int docX(int bar, int tick) { return score->getBar(bar)->layoutXStart + tick * font.unitWidth() + font.unitWidth() / 2; }
  int docY(int part, int row) { return score->getPart(part)->staffTopA + row * font.unitHeight() + font.unitHeight() / 2; }
  int winX(int bar, int tick) { return docX(bar, tick) - shown->hScroll.nPos; }
  int winY(int part, int row) { return docY(part, row) - shown->vScroll.nPos; }
  // The middle of a lyric line of a part.
  int lyricY(int part, int line) {
    return score->getPart(part)->lyricTop + line * 27 + 13 - shown->vScroll.nPos;
  }

  LRESULT send(UINT message, WPARAM wParam, int x, int y) {
    return SendMessageA(shown->hwnd, message, wParam, MAKELPARAM(x, y));
  }
  void move(int x, int y) { send(WM_MOUSEMOVE, 0, x, y); }
  void click(int x, int y) {
    move(x, y);
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
  }
  void drag(int x1, int y1, int x2, int y2) {
    move(x1, y1);
    send(WM_LBUTTONDOWN, MK_LBUTTON, x1, y1);
    move((x1 + x2) / 2, (y1 + y2) / 2);
    move(x2, y2);
    send(WM_LBUTTONUP, 0, x2, y2);
  }
  void wheel(int delta) {
    SendMessageA(screen.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)delta), 0);
  }
  // The index of the cursor the screen chose last; -1 for none of its own.
  int cursorIndex() {
    for (int i = 0; i < screen.cursors.count(); ++i)
      if (screen.cursor == screen.cursors.get(i)) return i;
    return -1;
  }
  int undoCount() { return score->undo.entries.count(); }
  qocPartBar* partBar(int part, int bar) { return score->getPart(part)->bar(bar); }
  // Lyrics shown on the part, laid out again for both screens.
  void showLyrics(int part) {
    score->getPart(part)->showLyrics = 1;
    score->getPart(part)->lyricLines = 1;
    ASSERT_TRUE(app->relayoutScore());
    screen.updateScrollExtent();
  }
  // The lyric entry "さくら" of several kana (it shows its slur and offers
  // its handles) at tick 6 of bar 2 in part 3, whose lyrics are shown; the
  // score laid out again.
  qocScorePositionBase* placeSakura() {
    showLyrics(3);
    shown->updateScrollExtent();
    qocScorePosition entry;
    entry.setText("さくら");
    entry.startBar = entry.endBar = entry.cursorBar = 2;
    entry.startTick = entry.endTick = entry.cursorTick = 6;
    qocScorePositionBase* lyric = score->placeLyric(3, 2, &entry);
    app->relayoutScore();
    return lyric;
  }
  // Edit mode 2 without an input item, so the cursor's positions are the
  // pointer's own (an input item snaps them).
  void selectWithoutItem() {
    edit.setMode(0);
    edit.setMode(2);
  }
  // A span item of the part from bar 1 (two-position items are laid out by
  // the score), the score's own clone.
  qocItem* placeSpan(const char* text, int part, int position, int row, int length) {
    std::unique_ptr<qocItem> item(qocItemFactory::instance()->createFromText(text));
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    // The marks that may reach to an end point do so with this set.
    item->spanFlag = 1;
    EXPECT_TRUE(score->placeSpanItemWithUndo(part, 1, position, row, length, 0, item.get()));
    qocPart* owner = score->getPart(part);
    return owner->spanItems.count() > 0 ? owner->spanItems.get(owner->spanItems.count() - 1) : nullptr;
  }

  // Moves the pointer over bar 1 until the screen says a handle of the
  // gripped item is under it; (-1, -1) when none is found.
  // A handle takes the pointer over a 7 x 7 square (imgData::hitsHandle):
  // every third pixel of every third row meets it.
  void findHandle(int& hx, int& hy) {
    hx = hy = -1;
    for (int y = winY(1, -14); y <= winY(1, 8) && hx < 0; y += 3) {
      for (int x = winX(1, 8); x <= winX(1, 44) && hx < 0; x += 3) {
        move(x, y);
        if (grip->row != 0) hx = x, hy = y;
      }
    }
  }

  // The frame's own screen takes the mouse messages: the main window
  // passes the edit manager's word to it.
  void useFramesScreen() {
    ShowWindow(screen.hwnd, SW_HIDE);
    ShowWindow(frame->screen.hwnd, SW_SHOWNOACTIVATE);
    shown = &frame->screen;
    shown->updateScrollExtent();
  }
  // A key with Ctrl held, as the main window takes it, and the command
  // the shortcut table posts carried out.
  void ctrlKey(char key) { pressKey(key, true); }
  // A key, with Ctrl held or not, as the main window takes it, and the
  // command the shortcut table posts carried out.
  void pressKey(int key, bool ctrl) {
    bool made = !qocShortcutKeys::instance();
    if (made) { ASSERT_TRUE(qocShortcutKeys::createGlobal()); }
    ASSERT_TRUE(qocShortcutKeys::instance()->build(frame->hwnd));
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    SendMessageA(frame->hwnd, WM_KEYDOWN, key, 0);
    SendMessageA(frame->hwnd, WM_KEYUP, key, 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    MSG msg;
    while (PeekMessageA(&msg, frame->hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessageA(&msg);
    if (made) qocShortcutKeys::destroyGlobal();
  }
  // A poisoned span item of part 1 from bar 1, placed with its undo step;
  // the score's own copy.
  qocItem* placePoisoned(int position, int row, int length) {
    PoisonedSpan item;
    EXPECT_TRUE(score->placeSpanItemWithUndo(1, 1, position, row, length, 0, &item));
    qocPart* owner = score->getPart(1);
    return owner->spanItems.count() > 0 ? owner->spanItems.get(owner->spanItems.count() - 1) : nullptr;
  }
  // What the parts hold: every span item's kind and end points, and the
  // number of items in each bar.
  std::string describeParts() {
    std::string text;
    for (int p = 0; p < score->parts.count(); ++p) {
      qocPart* part = score->getPart(p);
      text += "part " + std::to_string(p) + ":";
      for (int i = 0; i < part->spanItems.count(); ++i) {
        const qocItem* it = part->spanItems.get(i);
        text += " span" + std::to_string(it->typeCode) + "(" + std::to_string(it->startBar) + "." +
                std::to_string(it->startPos) + "." + std::to_string(it->startRow) + "-" +
                std::to_string(it->endBar) + "." + std::to_string(it->endPos) + "." +
                std::to_string(it->endRow) + ")";
      }
      for (int b = 0; b < part->barCount(); ++b) text += " " + std::to_string(part->bar(b)->items.count());
      text += "\n";
    }
    return text;
  }
  // Grabs the item's end point with the button and drags it a few columns
  // on, the button still held.
  void grabAndDrag(qocItem* item) {
    int endBar = item->endBar, endPos = item->endPos, endRow = item->endRow;
    move(winX(endBar, endPos), winY(1, endRow));
    ASSERT_EQ(shown->endPointGrab.item, item);
    send(WM_LBUTTONDOWN, MK_LBUTTON, winX(endBar, endPos), winY(1, endRow));
    ASSERT_TRUE(shown->endPointGrab.active);
    move(winX(endBar, endPos + 4), winY(1, endRow + 1));
    ASSERT_EQ(item->endPos, endPos + 4);
    dragTo = qoPoint(winX(endBar, endPos + 8), winY(1, endRow + 2));
  }
  // The rest of the drag after the change, and the release.
  void finishDrag() {
    move(dragTo.x, dragTo.y);
    send(WM_LBUTTONUP, 0, dragTo.x, dragTo.y);
  }

  qoPoint dragTo;
  qocDrawFontBmp font;
  qoaMain* app = nullptr;
  qoaSettings* settings = nullptr;
  qocItemGrip* grip = nullptr;
  qocEditMgr edit;
  qocEditMgr* previousEdit = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<StepRecordingMain> frame;
  MenuCountingScreen screen;
  // The screen the mouse messages go to: the test's own, or the frame's
  // where the main window must reach it.
  qowScreen* shown = &screen;
};

TEST_F(qowScreenTest, TheWindowIsAChildWithBothScrollBarsItsClassAndNineCursors) {
  char name[64] = {0};
  GetClassNameA(screen.hwnd, name, sizeof name);
  EXPECT_STREQ(name, "qowScreen");
  LONG style = GetWindowLongA(screen.hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_TRUE(style & WS_HSCROLL);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(GetWindowLongA(screen.hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  WNDCLASSA wc = {};
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "qowScreen", &wc));
  EXPECT_EQ(wc.style, (UINT)(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(wc.hCursor, LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105)));
  EXPECT_EQ(wc.hbrBackground, nullptr);
  // The frame's own screen is its child 11.
  EXPECT_EQ(GetDlgCtrlID(frame->screen.hwnd), 11);
  ASSERT_EQ(screen.cursors.count(), 9);
  const int resources[9] = {0, 0, 105, 114, 113, 107, 106, 109, 112};
  for (int i = 2; i < 9; ++i)
    EXPECT_EQ(screen.cursors.get(i), LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resources[i]))) << i;
  EXPECT_EQ(screen.cursors.get(0), LoadCursorA(nullptr, (LPCSTR)IDC_ARROW));
  EXPECT_EQ(screen.cursors.get(1), LoadCursorA(nullptr, (LPCSTR)IDC_SIZENS));
  EXPECT_EQ(screen.cursorFor(9), nullptr);
}

// Each mode and pointer state gives its cursor: input mode by the cursor's
// pointer state, the other modes by the edit manager's shape, the header
// column the arrow.
TEST_F(qowScreenTest, MouseMovesChooseTheCursorOfTheModeAndPointerState) {
  // A note already in bar 1, a measure rest filling bar 2.
  click(winX(1, 20), winY(1, 0));
  ASSERT_EQ(partBar(1, 1)->items.count(), 1);
  std::unique_ptr<qocItem> rest(qocItemFactory::instance()->createFromText("rest.mes"));
  ASSERT_TRUE(score->placeMeasureRest(1, 2, rest.get()));
  showLyrics(1);
  qocItem* placed = partBar(1, 1)->items.get(0);

  struct Case {
    const char* what;
    int mode;
    int x, y;
    int expected;
  } cases[] = {
      {"input: a free place in a bar", 1, winX(1, 35), winY(1, 0), 2},
      {"input: on the note there", 1, winX(1, placed->startPos), winY(1, placed->startRow), 2},
      {"input: a bar holding a measure rest", 1, winX(2, 20), winY(1, 0), 3},
      {"input: a note cannot go into the header bar", 1, winX(0, 6), winY(1, -4), 6},
      {"input: the lyric band", 1, winX(1, 10), lyricY(1, 0), 2},
      {"input: the part-header column", 1, 2, winY(1, 0), 0},
      {"select", 2, winX(1, 35), winY(1, 0), 5},
      {"paste", 3, winX(1, 35), winY(1, 0), 2},
      {"none", 0, winX(1, 35), winY(1, 0), 0},
  };
  for (const Case& c : cases) {
    edit.mode = c.mode;
    move(c.x, c.y);
    EXPECT_EQ(cursorIndex(), c.expected) << c.what;
  }
}

TEST_F(qowScreenTest, ALeftClickInInputModeDropsTheNoteIntoThePartsBar) {
  int steps = undoCount();
  click(winX(1, 20), winY(2, 1));
  ASSERT_EQ(partBar(2, 1)->items.count(), 1);
  qocItem* note = partBar(2, 1)->items.get(0);
  EXPECT_EQ(note->typeCode, 67);
  EXPECT_EQ(note->startRow, edit.cursor.row);
  EXPECT_EQ(note->startPos, edit.cursor.tick);
  EXPECT_EQ(undoCount(), steps + 1);
  EXPECT_EQ(score->modified, 1);
  EXPECT_EQ(partBar(1, 1)->items.count(), 0);
  // The press ended with the button up: the screen holds nothing.
  EXPECT_FALSE(screen.buttonHeld);
  EXPECT_EQ(GetCapture(), nullptr);

  // A note has no place in the header bar: nothing is dropped there.
  click(winX(0, 4), winY(2, 1));
  EXPECT_EQ(partBar(2, 0)->items.count(), 1);  // the starting clef alone
  EXPECT_EQ(undoCount(), steps + 1);
}

TEST_F(qowScreenTest, ADragInSelectModeSelectsWhatTheRectangleCovers) {
  click(winX(1, 20), winY(1, 0));
  ASSERT_EQ(partBar(1, 1)->items.count(), 1);
  qocItem* note = partBar(1, 1)->items.get(0);
  edit.setMode(2);
  drag(winX(1, 10), winY(1, -6), winX(1, 30), winY(1, 6));
  ASSERT_TRUE(edit.hasSelection());
  ASSERT_EQ(edit.selection.itemRefs.count(), 1);
  EXPECT_EQ(edit.selection.itemRefs.get(0)->item, note);
  EXPECT_FALSE(screen.buttonHeld);

  // A click on empty paper is a rectangle without size: nothing stays
  // selected.
  click(winX(3, 40), winY(1, 6));
  EXPECT_FALSE(edit.hasSelection());

  // A press on the note picks it alone.
  move(winX(1, note->startPos), winY(1, note->startRow));
  ASSERT_EQ(edit.hover.item, note);
  click(winX(1, note->startPos), winY(1, note->startRow));
  EXPECT_EQ(edit.picked.item, note);
  EXPECT_EQ(edit.mode, 2);
}

TEST_F(qowScreenTest, AClickInPasteModePastesTheCopyWhereItIsShown) {
  click(winX(1, 20), winY(1, 0));
  ASSERT_EQ(partBar(1, 1)->items.count(), 1);
  edit.setMode(2);
  drag(winX(1, 10), winY(1, -6), winX(1, 30), winY(1, 6));
  ASSERT_TRUE(edit.hasSelection());
  ASSERT_TRUE(edit.copy(frame.get()));
  ASSERT_EQ(edit.mode, 3);
  int steps = undoCount();
  move(winX(3, 20), winY(1, 0));
  EXPECT_GT(edit.clipBuffer.placedItems.count(), 0);
  EXPECT_EQ(cursorIndex(), 2);
  click(winX(3, 20), winY(1, 0));
  ASSERT_EQ(partBar(1, 3)->items.count(), 1);
  EXPECT_EQ(partBar(1, 3)->items.get(0)->typeCode, 67);
  EXPECT_EQ(partBar(1, 1)->items.count(), 1);
  // One group around the pasted items.
  EXPECT_GT(undoCount(), steps);
  EXPECT_EQ(edit.mode, 3);
}

// In paste mode the screen shows the copy where it would go with a frame
// around it, and the frame follows the pointer from bar to bar.
TEST_F(qowScreenTest, PasteModeFramesThePlacementUnderThePointer) {
  click(winX(1, 20), winY(1, 0));
  edit.setMode(2);
  drag(winX(1, 10), winY(1, -6), winX(1, 30), winY(1, 6));
  ASSERT_TRUE(edit.copy(frame.get()));
  ASSERT_EQ(edit.mode, 3);
  const COLORREF selection = qocDrawData::instance()->selectionColour;
  struct Framed {
    int left, top, right, bottom, gaps;
  };
  // The box of the selection colour on the screen, and how many pixels of
  // its four sides are of another colour.
  auto framed = [&]() {
    screen.redraw();
    Framed f{screen.clientSize.width, screen.clientSize.height, -1, -1, 0};
    for (int y = 0; y < screen.clientSize.height; ++y)
      for (int x = 0; x < screen.clientSize.width; ++x)
        if (screen.offscreen.getPixel(x, y) == selection) {
          f.left = std::min(f.left, x);
          f.right = std::max(f.right, x);
          f.top = std::min(f.top, y);
          f.bottom = std::max(f.bottom, y);
        }
    if (f.right < f.left) f.gaps = 1;
    for (int x = f.left; x <= f.right; ++x)
      f.gaps += (screen.offscreen.getPixel(x, f.top) != selection) +
                (screen.offscreen.getPixel(x, f.bottom) != selection);
    for (int y = f.top; y <= f.bottom; ++y)
      f.gaps += (screen.offscreen.getPixel(f.left, y) != selection) +
                (screen.offscreen.getPixel(f.right, y) != selection);
    return f;
  };
  Framed at[2];
  for (int bar : {2, 3}) {
    SCOPED_TRACE(bar);
    move(winX(bar, 20), winY(1, 0));
    EXPECT_GT(edit.clipBuffer.placedItems.count(), 0);
    Framed f = framed();
    // Whole lines of the colour on all four sides, around the place the
    // note goes.
    EXPECT_EQ(f.gaps, 0);
    EXPECT_LT(f.left, winX(bar, 20));
    EXPECT_GT(f.right, winX(bar, 20));
    EXPECT_LT(f.top, winY(1, 0));
    EXPECT_GT(f.bottom, winY(1, 0));
    at[bar - 2] = f;
  }
  EXPECT_EQ(at[1].left - at[0].left, winX(3, 20) - winX(2, 20));
  EXPECT_EQ(at[1].right - at[1].left, at[0].right - at[0].left);
  EXPECT_EQ(at[1].top, at[0].top);
  // In input mode the note's ghost shows in the colour, with no frame.
  edit.setMode(1);
  move(winX(3, 20), winY(1, 0));
  screen.redraw();
  int topEdge = 0;
  for (int x = at[1].left; x <= at[1].right; ++x)
    topEdge += screen.offscreen.getPixel(x, at[1].top) == selection;
  EXPECT_LT(topEdge, at[1].right - at[1].left + 1);
}

TEST_F(qowScreenTest, ARightClickInPasteModeReturnsToInputAndOpensTheSymbolMenu) {
  edit.setMode(3);
  move(winX(1, 20), winY(1, 0));
  send(WM_RBUTTONDOWN, MK_RBUTTON, winX(1, 20), winY(1, 0));
  EXPECT_EQ(edit.mode, 1);
  EXPECT_EQ(screen.menuRequests, 1);
  EXPECT_EQ(cursorIndex(), 2);
  send(WM_RBUTTONUP, 0, winX(1, 20), winY(1, 0));
  EXPECT_FALSE(screen.buttonHeld);
  // In select mode the menu opens and the mode stays.
  edit.setMode(2);
  move(winX(1, 20), winY(1, 0));
  send(WM_RBUTTONDOWN, MK_RBUTTON, winX(1, 20), winY(1, 0));
  send(WM_RBUTTONUP, 0, winX(1, 20), winY(1, 0));
  EXPECT_EQ(edit.mode, 2);
  EXPECT_EQ(screen.menuRequests, 2);
}

TEST_F(qowScreenTest, TheWheelScrollsOrStepsTheNoteLengthByItsMode) {
  // Room to scroll both ways.
  ASSERT_GT(screen.hScroll.nMax - (int)screen.hScroll.nPage, 80);
  ASSERT_GT(screen.vScroll.nMax - (int)screen.vScroll.nPage, 80);
  struct Case {
    int wheelMode;
    int delta;  // as the system gives it: 120 a notch away from the user
    int dx, dy;
    std::vector<int> steps;
  } cases[] = {
      {0, -120, 0, 40, {}}, {0, -240, 0, 80, {}},  {1, -120, 40, 0, {}},
      {2, -120, 0, 0, {-1}}, {2, 120, 0, 0, {1}}, {5, -120, 0, 0, {}},
  };
  for (const Case& c : cases) {
    screen.setScrollPos(0, 0);
    frame->steps.clear();
    settings->wheelMode = c.wheelMode;
    wheel(c.delta);
    EXPECT_EQ(screen.hScroll.nPos, c.dx) << c.wheelMode << " " << c.delta;
    EXPECT_EQ(screen.vScroll.nPos, c.dy) << c.wheelMode << " " << c.delta;
    EXPECT_EQ(frame->steps, c.steps) << c.wheelMode << " " << c.delta;
  }
  // Scrolling stops at the end of the range.
  settings->wheelMode = 0;
  for (int i = 0; i < 100; ++i) wheel(-120);
  EXPECT_EQ(screen.vScroll.nPos, screen.vScroll.nMax - (int)screen.vScroll.nPage);
  // The frame hands its wheel to its own screen.
  frame->screen.setScrollPos(0, 0);
  frame->onWheel(1, 0);
  EXPECT_EQ(frame->screen.vScroll.nPos, 40);
}

TEST_F(qowScreenTest, AMiddleClickCyclesTheWheelMode) {
  struct Case {
    int before, after;
  } cases[] = {{0, 1}, {1, 2}, {2, 0}, {7, 2}, {-2, 2}};
  for (const Case& c : cases) {
    settings->wheelMode = c.before;
    move(winX(1, 20), winY(1, 0));
    send(WM_MBUTTONDOWN, MK_MBUTTON, winX(1, 20), winY(1, 0));
    send(WM_MBUTTONUP, 0, winX(1, 20), winY(1, 0));
    EXPECT_EQ(settings->wheelMode, c.after) << c.before;
  }
  EXPECT_FALSE(screen.buttonHeld);
}

TEST_F(qowScreenTest, ANewLyricStartsAsAFullySelectedSyllableAndEnterPlacesIt) {
  showLyrics(1);
  int steps = undoCount();
  click(winX(1, 10), lyricY(1, 0));
  ASSERT_NE(screen.editor.hwnd, nullptr);
  char text[32] = {0};
  GetWindowTextA(screen.editor.hwnd, text, sizeof text);
  EXPECT_STREQ(text, "あ");
  EXPECT_EQ(GetDlgCtrlID(screen.editor.hwnd), 5207);
  EXPECT_EQ(edit.editingLyric, &screen.newLyric);
  // All of it is selected: typing replaces it.
  SendMessageA(screen.editor.hwnd, EM_REPLACESEL, FALSE, (LPARAM) "か");
  GetWindowTextA(screen.editor.hwnd, text, sizeof text);
  EXPECT_STREQ(text, "か");
  SendMessageA(screen.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(screen.editor.hwnd, nullptr);
  EXPECT_EQ(edit.editingLyric, nullptr);
  ASSERT_EQ(partBar(1, 1)->lyrics.count(), 1);
  qocScorePositionBase* lyric = partBar(1, 1)->lyrics.get(0);
  EXPECT_EQ(str(lyric->text()), "か");
  EXPECT_EQ(lyric->row, 0);
  EXPECT_EQ(undoCount(), steps + 1);
  EXPECT_EQ(GetCapture(), nullptr);

  // An emptied new lyric is stored as "－".
  click(winX(2, 10), lyricY(1, 0));
  ASSERT_NE(screen.editor.hwnd, nullptr);
  SetWindowTextA(screen.editor.hwnd, "");
  SendMessageA(screen.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(partBar(1, 2)->lyrics.count(), 1);
  EXPECT_EQ(str(partBar(1, 2)->lyrics.get(0)->text()), "－");
}

TEST_F(qowScreenTest, AnEmptiedLyricStoresTheDashWithOneUndoStep) {
  showLyrics(1);
  qocScorePosition entry;
  entry.setText("さ");
  qocScorePositionBase* lyric = score->placeLyricWithUndo(1, 1, 10, 0, &entry);
  ASSERT_NE(lyric, nullptr);
  move(winX(1, 10), lyricY(1, 0));
  int steps = undoCount();

  // Unchanged text records nothing.
  ASSERT_TRUE(screen.beginTextEdit(lyric, false));
  SendMessageA(screen.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(undoCount(), steps);

  ASSERT_TRUE(screen.beginTextEdit(lyric, false));
  SetWindowTextA(screen.editor.hwnd, "");
  // A press elsewhere commits too.
  send(WM_LBUTTONDOWN, MK_LBUTTON, winX(3, 30), winY(3, 0));
  send(WM_LBUTTONUP, 0, winX(3, 30), winY(3, 0));
  EXPECT_EQ(screen.editor.hwnd, nullptr);
  EXPECT_EQ(str(lyric->text()), "－");
  ASSERT_EQ(undoCount(), steps + 1);
  const qocUndoStep* step = score->undo.entries.get(undoCount() - 1);
  EXPECT_EQ(step->kind, 14);
  EXPECT_EQ(step->part, 1);
  EXPECT_EQ(step->bar, 1);
  ASSERT_NE(step->lyricBefore, nullptr);
  EXPECT_EQ(str(step->lyricBefore->text()), "さ");
  // The press only closed the editor: nothing was dropped.
  EXPECT_EQ(partBar(3, 3)->items.count(), 0);
}

TEST_F(qowScreenTest, AnEndPointDragRecordsAStepOnlyWhenThePointMoved) {
  qocItem* slur = placeSpan("slur", 1, 10, 0, 20);
  ASSERT_NE(slur, nullptr);
  ASSERT_TRUE(slur->isSpan());
  selectWithoutItem();
  int endBar = slur->endBar, endPos = slur->endPos, endRow = slur->endRow;
  move(winX(endBar, endPos), winY(1, endRow));
  ASSERT_EQ(screen.endPointGrab.end, 2);
  ASSERT_EQ(screen.endPointGrab.item, slur);
  int steps = undoCount();
  score->modified = 0;

  // Grabbed and let go in place.
  send(WM_LBUTTONDOWN, MK_LBUTTON, winX(endBar, endPos), winY(1, endRow));
  EXPECT_TRUE(screen.endPointGrab.active);
  EXPECT_EQ(grip->item, slur);
  send(WM_LBUTTONUP, 0, winX(endBar, endPos), winY(1, endRow));
  EXPECT_FALSE(screen.endPointGrab.active);
  EXPECT_EQ(undoCount(), steps);
  EXPECT_EQ(score->modified, 0);

  // Dragged ten columns on and two rows down.
  move(winX(endBar, endPos), winY(1, endRow));
  send(WM_LBUTTONDOWN, MK_LBUTTON, winX(endBar, endPos), winY(1, endRow));
  move(winX(endBar, endPos + 5), winY(1, endRow + 1));
  move(winX(endBar, endPos + 10), winY(1, endRow + 2));
  send(WM_LBUTTONUP, 0, winX(endBar, endPos + 10), winY(1, endRow + 2));
  EXPECT_EQ(slur->endPos, endPos + 10);
  EXPECT_EQ(slur->endRow, endRow + 2);
  ASSERT_EQ(undoCount(), steps + 1);
  const qocUndoStep* step = score->undo.entries.get(undoCount() - 1);
  EXPECT_EQ(step->kind, 13);
  EXPECT_EQ(step->part, 1);
  EXPECT_EQ(step->spanSerial, slur->serial);
  EXPECT_EQ(step->pointBefore.position, endPos);
  EXPECT_EQ(step->pointAfter.position, endPos + 10);
  EXPECT_EQ(step->pointAfter.row, endRow + 2);
  EXPECT_EQ(GetCapture(), nullptr);
  // A moved end is a change of the document, to be saved.
  EXPECT_EQ(score->modified, 1);

  // Off its part the end keeps its row and follows the columns only.
  move(winX(endBar, endPos + 10), winY(1, endRow + 2));
  send(WM_LBUTTONDOWN, MK_LBUTTON, winX(endBar, endPos + 10), winY(1, endRow + 2));
  move(winX(endBar, endPos + 14), winY(2, 0));
  send(WM_LBUTTONUP, 0, winX(endBar, endPos + 14), winY(2, 0));
  EXPECT_EQ(slur->endPos, endPos + 14);
  EXPECT_EQ(slur->endRow, endRow + 2);
}

// The conductor part's span items stand with part 1: their end follows
// the pointer's row only while it is over part 1.
TEST_F(qowScreenTest, AConductorEndPointFollowsTheRowOnlyOverPartOne) {
  // The conductor marks of the score keep their ends where they are; one
  // of our own moves them.
  ConductorSpan mark;
  ASSERT_TRUE(score->placeSpanItemWithUndo(0, 1, 10, -6, 20, 0, &mark));
  qocItem* volta = score->getPart(0)->spanItems.get(score->getPart(0)->spanItems.count() - 1);
  selectWithoutItem();
  int endBar = volta->endBar, endPos = volta->endPos, endRow = volta->endRow;
  move(winX(endBar, endPos), winY(1, endRow));
  ASSERT_EQ(screen.endPointGrab.item, volta);
  EXPECT_EQ(screen.endPointGrab.partIndex, 0);
  send(WM_LBUTTONDOWN, MK_LBUTTON, winX(endBar, endPos), winY(1, endRow));
  move(winX(endBar, endPos + 6), winY(1, endRow - 2));
  EXPECT_EQ(volta->endPos, endPos + 6);
  EXPECT_EQ(volta->endRow, endRow - 2);
  move(winX(endBar, endPos + 8), winY(2, 0));
  send(WM_LBUTTONUP, 0, winX(endBar, endPos + 8), winY(2, 0));
  EXPECT_EQ(volta->endPos, endPos + 8);
  EXPECT_EQ(volta->endRow, endRow - 2);
  const qocUndoStep* step = score->undo.entries.get(undoCount() - 1);
  EXPECT_EQ(step->kind, 13);
  EXPECT_EQ(step->part, 0);
}

// A handle of the picked slur dragged through the main window's own
// screen: the part fills the screen's drag handle record while the pointer
// is over the handle; a plain click changes and records nothing; a drag
// records one step of the handle's kind, which Ctrl+Z and Ctrl+Y undo and
// redo.
TEST_F(qowScreenTest, AHandleDragRecordsOneStepOfItsKindThatUndoesAndRedoes) {
  useFramesScreen();
  qocItem* slur = placeSpan("slur", 1, 10, 0, 30);
  ASSERT_NE(slur, nullptr);
  selectWithoutItem();
  // The slur offers its handles as the picked item does.
  grip->setItem(1, slur);
  // Find a handle: the pointer over the slur's bar until the screen says
  // there is one under it.
  int hx = -1, hy = -1;
  findHandle(hx, hy);
  ASSERT_GE(hx, 0) << "no handle found";
  const int handle = grip->row;
  ASSERT_TRUE(handle == 3 || handle == 4);
  const qocDragHandle& record = shown->dragHandle;
  EXPECT_EQ(record.kind, handle - 2);
  EXPECT_EQ(record.number, slur->serial);
  EXPECT_EQ(record.part, score->getPart(1));
  EXPECT_EQ(record.point.bar, slur->startBar);
  EXPECT_EQ(record.point.position, slur->startPos);
  EXPECT_EQ(record.point.row, slur->startRow);
  EXPECT_FALSE(record.active);
  auto shape = [&] {
    qocIntQuad q;
    slur->getShapePoint(q, handle);
    return std::vector<int>{q.a, q.b, q.c, q.d};
  };
  const std::vector<int> before = shape();
  const int steps = undoCount();
  score->modified = 0;

  send(WM_LBUTTONDOWN, MK_LBUTTON, hx, hy);
  EXPECT_TRUE(grip->dragging);
  EXPECT_TRUE(record.active);
  send(WM_LBUTTONUP, 0, hx, hy);
  EXPECT_FALSE(record.active);
  EXPECT_EQ(shape(), before);
  EXPECT_EQ(undoCount(), steps);
  EXPECT_EQ(score->modified, 0);

  move(hx, hy);
  send(WM_LBUTTONDOWN, MK_LBUTTON, hx, hy);
  EXPECT_EQ(GetCapture(), shown->hwnd);
  move(hx + 6, hy + 9);
  EXPECT_EQ(grip->gripPoint.x, hx + 6 + shown->hScroll.nPos);
  EXPECT_EQ(grip->gripPoint.y, hy + 9 + shown->vScroll.nPos);
  // Moves while dragging leave the record as the part filled it.
  EXPECT_EQ(record.number, slur->serial);
  send(WM_LBUTTONUP, 0, hx + 6, hy + 9);
  EXPECT_FALSE(grip->dragging);
  EXPECT_FALSE(record.active);
  EXPECT_EQ(GetCapture(), nullptr);
  const std::vector<int> after = shape();
  ASSERT_NE(after, before);
  ASSERT_EQ(undoCount(), steps + 1);
  const qocUndoStep* step = score->undo.entries.get(undoCount() - 1);
  EXPECT_EQ(step->kind, handle == 3 ? 33 : 34);
  EXPECT_EQ(step->part, 1);
  EXPECT_EQ(step->spanSerial, slur->serial);
  EXPECT_EQ(step->pointBefore.position, slur->startPos);
  EXPECT_EQ(std::vector<int>({step->shapeBefore.a, step->shapeBefore.b, step->shapeBefore.c,
                              step->shapeBefore.d}),
            before);
  EXPECT_EQ(std::vector<int>({step->shapeAfter.a, step->shapeAfter.b, step->shapeAfter.c,
                              step->shapeAfter.d}),
            after);
  EXPECT_EQ(score->modified, 1);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ctrlKey('Z');
    ASSERT_EQ(score->getPart(1)->findSpanItem(step->spanSerial), slur);
    EXPECT_EQ(shape(), before);
    ctrlKey('Y');
    EXPECT_EQ(shape(), after);
    EXPECT_EQ(undoCount(), steps + 1);
  }
}

// Ctrl+Z with the button held during a handle drag: the handle goes back
// where the drag found it before the undo runs, and the release records
// nothing.
TEST_F(qowScreenTest, UndoDuringAHandleDragPutsTheHandleBack) {
  useFramesScreen();
  const int steps = undoCount();
  qocItem* slur = placeSpan("slur", 1, 10, 0, 30);
  ASSERT_NE(slur, nullptr);
  selectWithoutItem();
  grip->setItem(1, slur);
  int hx = -1, hy = -1;
  findHandle(hx, hy);
  ASSERT_GE(hx, 0) << "no handle found";
  const int handle = grip->row;
  qocIntQuad before;
  slur->getShapePoint(before, handle);
  // Placing the slur was the newest step: the undo takes the slur away.
  ASSERT_EQ(undoCount(), steps + 1);
  send(WM_LBUTTONDOWN, MK_LBUTTON, hx, hy);
  move(hx + 6, hy + 9);
  qocIntQuad moved;
  slur->getShapePoint(moved, handle);
  ASSERT_FALSE(moved.a == before.a && moved.b == before.b && moved.c == before.c &&
               moved.d == before.d);
  const int serial = slur->serial;
  ctrlKey('Z');
  EXPECT_FALSE(shown->dragHandle.active);
  EXPECT_FALSE(grip->dragging);
  EXPECT_EQ(score->getPart(1)->findSpanItem(serial), nullptr);
  move(hx + 12, hy + 12);
  send(WM_LBUTTONUP, 0, hx + 12, hy + 12);
  EXPECT_EQ(undoCount(), steps + 1);
  EXPECT_EQ(score->undo.position, steps - 1);
  // Redone, the slur comes back with the handle where the drag found it.
  ctrlKey('Y');
  qocItem* back = score->getPart(1)->findSpanItem(serial);
  ASSERT_NE(back, nullptr);
  qocIntQuad now;
  back->getShapePoint(now, handle);
  EXPECT_TRUE(now.a == before.a && now.b == before.b && now.c == before.c && now.d == before.d);
}

// ---- lyrics typed, saved and reopened

// Every lyric entry of the part, bar by bar, with every value the file
// keeps: places, texts, letter indexes, slur flags and codes.
std::string describeLyrics(qocScore* score, int partIndex) {
  std::string text;
  qocPart* part = score->getPart(partIndex);
  for (int b = 0; part && b < part->barCount(); ++b) {
    qocPartBar* content = part->bar(b);
    for (int i = 0; i < content->lyrics.count(); ++i) {
      qocScorePositionBase* e = content->lyrics.get(i);
      text += "bar " + std::to_string(b) + ": " + std::to_string(e->startBar) + "." +
              std::to_string(e->startTick) + "/" + std::to_string(e->row) + " to " +
              std::to_string(e->endBar) + "." + std::to_string(e->endTick) + " cursor " +
              std::to_string(e->cursorBar) + "." + std::to_string(e->cursorTick) + " letters " +
              std::to_string(e->startIndex) + "-" + std::to_string(e->endIndex);
      if (qocScorePosition* p = dynamic_cast<qocScorePosition*>(e)) {
        text += " \"" + std::string(p->textValue.text() ? p->textValue.text() : "") + "\"" +
                " slur " + std::to_string(p->slurByHand) + std::to_string(p->slurShown) +
                " join " + std::to_string(p->joinKind) + " line " + std::to_string(p->lineKind) +
                " align " + std::to_string(p->customAlign) + ":" + std::to_string(p->startAlign) +
                "," + std::to_string(p->endAlign) + " flags " + std::to_string(p->extraFlag1) +
                std::to_string(p->extraFlag2);
      }
      text += "\n";
    }
  }
  return text;
}

// Types a syllable as the user does in input mode: a click in the part's
// lyric band at the bar's tick opens the editor, the text replaces the
// selected "あ" and Enter places it.
#define TYPE_LYRIC(part, bar, tick, syllable)                                   \
  do {                                                                          \
    click(winX(bar, tick), lyricY(part, 0));                                    \
    ASSERT_NE(shown->editor.hwnd, nullptr) << "no editor at bar " << bar;       \
    SendMessageA(shown->editor.hwnd, EM_REPLACESEL, FALSE, (LPARAM)(syllable)); \
    SendMessageA(shown->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);                 \
    ASSERT_EQ(shown->editor.hwnd, nullptr);                                     \
  } while (0)

// Lyrics typed into the main window's score screen as a user types them:
// "さくら" made a range by dragging its sides, which draws its slur over
// the stretch, "はな" made a range joined on by a connector (its join and
// connector kinds set as the lyrics panel sets them, with one undo step),
// which draws between it and "か", a single syllable. Saved through the
// score file service and opened again, the part holds the same texts,
// places, letter indexes and codes, and the lyric band, slur and connector
// included, is drawn with the same pixels. The part shows its lyric band
// as a score's part settings would have it.
TEST_F(qowScreenTest, TypedLyricsComeBackFromTheSavedScoreDrawnTheSame) {
  useFramesScreen();
  showLyrics(1);
  frame->screen.updateScrollExtent();
  ASSERT_EQ(edit.mode, 1);
  TYPE_LYRIC(1, 1, 10, "さくら");
  TYPE_LYRIC(1, 2, 10, "はな");
  TYPE_LYRIC(1, 3, 10, "か");
  qocScorePositionBase* sakura = score->getPart(1)->findPositionAt(1, 10, 0);
  qocScorePositionBase* hana = score->getPart(1)->findPositionAt(2, 10, 0);
  ASSERT_NE(sakura, nullptr);
  ASSERT_NE(hana, nullptr);
  ASSERT_NE(score->getPart(1)->findPositionAt(3, 10, 0), nullptr);

  // The band as drawn (with room above it for the slurs), the pointer
  // parked over the header column so no overlay stands in it; row by row,
  // the window's width each.
  auto band = [&] {
    move(2, 2);
    shown->redraw();
    UpdateWindow(shown->hwnd);
    Picture picture = capture(shown->hwnd);
    int top = score->getPart(1)->lyricTop - 8 - shown->vScroll.nPos;
    std::vector<COLORREF> rows;
    for (int y = std::max(top, 0); y < std::min(top + 35, picture.height); ++y)
      for (int x = 0; x < picture.width; ++x) rows.push_back(picture.at(x, y));
    return rows;
  };
  const int width = [&] {
    RECT client;
    GetClientRect(shown->hwnd, &client);
    return (int)client.right;
  }();
  // Pixels that differ between two pictures of the band in the columns
  // x0 .. x1 of the window.
  auto changedIn = [&](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int x0,
                       int x1) {
    int changed = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      int x = (int)(i % width);
      changed += x >= x0 && x <= x1 && a[i] != b[i];
    }
    return changed;
  };
  const std::vector<COLORREF> typedOnly = band();
  // A side of an entry (1 its start side, 2 its end side) dragged on by
  // the pointer: the band's row is searched for the place that offers it,
  // then pressed, moved and let go. A new syllable has both sides at its
  // anchor, where the end side is offered first: it goes first.
  auto dragSide = [&](int side, int bar, int tick, int toBar, int toTick) {
    int sx = -1, sy = -1;
    for (int y = lyricY(1, 0) - 12; y <= lyricY(1, 0) + 12 && sx < 0; ++y) {
      for (int x = winX(bar, tick) - 4; x <= winX(bar, tick + 40) && sx < 0; ++x) {
        move(x, y);
        if (edit.cursor.hoverKind == side) sx = x, sy = y;
      }
    }
    ASSERT_GE(sx, 0) << "side " << side << " not offered at bar " << bar << "\n"
                     << describeLyrics(score, 1);
    send(WM_LBUTTONDOWN, MK_LBUTTON, sx, sy);
    move(winX(toBar, toTick), sy);
    send(WM_LBUTTONUP, 0, winX(toBar, toTick), sy);
  };
  auto reaches = [](const qocScorePositionBase* e) {
    return e->endBar != e->startBar || e->endTick != e->startTick;
  };
  const int steps = undoCount();
  dragSide(2, 1, 10, 1, 44);
  dragSide(1, 1, 10, 1, 36);
  ASSERT_TRUE(reaches(sakura)) << describeLyrics(score, 1);
  // The range shows its slur over its stretch, and nothing else changed.
  const std::vector<COLORREF> withSlur = band();
  EXPECT_GT(changedIn(typedOnly, withSlur, winX(1, 10), winX(1, 36)), 10) << "no slur drawn";
  EXPECT_EQ(changedIn(typedOnly, withSlur, winX(2, 0), width), 0);
  dragSide(2, 2, 10, 2, 46);
  dragSide(1, 2, 10, 2, 40);
  ASSERT_TRUE(reaches(hana)) << describeLyrics(score, 1);
  EXPECT_EQ(undoCount(), steps + 4);
  const std::vector<COLORREF> twoRanges = band();
  {
    qocScorePosition* joined = dynamic_cast<qocScorePosition*>(hana);
    ASSERT_NE(joined, nullptr);
    std::unique_ptr<qocScorePositionBase> before(joined->clone());
    joined->joinKind = 2;
    joined->lineKind = 2;
    ASSERT_TRUE(score->undo.recordLyricChanged(1, 2, before.get(), joined));
    app->setModified(true);
  }
  ASSERT_TRUE(app->relayoutScore());
  const std::string typed = describeLyrics(score, 1);
  // The connector joins "はな" on towards "か": the band changes between
  // them and nowhere before.
  const std::vector<COLORREF> drawn = band();
  EXPECT_GT(changedIn(twoRanges, drawn, winX(2, 10), winX(3, 10)), 4) << "no connector drawn";
  EXPECT_EQ(changedIn(twoRanges, drawn, 0, winX(2, 0) - 1), 0);

  int ink = 0;
  for (COLORREF c : drawn) ink += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
  EXPECT_GT(ink, 30) << "the typed syllables are not drawn";

  const std::string path = home + "\\typed-lyrics.qom";
  ASSERT_TRUE(qocFile::instance()->saveToPath(frame.get(), path.c_str(), score, true));
  ASSERT_TRUE(frame->openScore("", 13, false));
  EXPECT_EQ(describeLyrics(score, 1), "");
  ASSERT_TRUE(frame->openScore(path.c_str(), 13, false));
  DeleteFileA(path.c_str());
  EXPECT_EQ(describeLyrics(score, 1), typed);
  shown->updateScrollExtent();
  const std::vector<COLORREF> reopened = band();
  ASSERT_EQ(reopened.size(), drawn.size());
  int differing = 0;
  for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != reopened[i];
  EXPECT_EQ(differing, 0) << "pixels of the lyric band differ after reopening";
}

TEST_F(qowScreenTest, TheScrollRangeIsTheLayoutPlusTwenty) {
  EXPECT_EQ(screen.hScroll.nMax, score->pagesWidth + 20);
  EXPECT_EQ(screen.vScroll.nMax, score->layoutBottom + 20);
  EXPECT_EQ((int)screen.hScroll.nPage, screen.clientSize.width);
  EXPECT_EQ((int)screen.vScroll.nPage, screen.clientSize.height);
  // A relayout of a larger score gives the frame's screen the new range.
  int before = score->pagesWidth;
  ASSERT_TRUE(score->insertSection(score->bars.count(), 50, 4));
  ASSERT_TRUE(app->relayoutScore());
  ASSERT_GT(score->pagesWidth, before);
  EXPECT_EQ(frame->screen.hScroll.nMax, score->pagesWidth + 20);
  EXPECT_EQ(frame->screen.vScroll.nMax, score->layoutBottom + 20);
}

TEST_F(qowScreenTest, TheHeaderColumnTogglesAPlaySwitchAndChoosesTheCurrentPart) {
  ASSERT_GT(score->partChips.chips.count(), 1);
  qoArea* chip = score->partChips.chips.get(0);
  qocPart* part = score->getPart(chip->id);
  bool on = part->soundFlag();
  app->setModified(false);
  int x = chip->position.x + chip->size.width / 2;
  int y = chip->position.y + chip->size.height / 2 - screen.vScroll.nPos;
  bool inside = false;
  EXPECT_EQ(screen.partHeaderAt(x, y + screen.vScroll.nPos, &inside), chip);
  EXPECT_TRUE(inside);
  click(x, y);
  EXPECT_EQ(cursorIndex(), 0);
  EXPECT_EQ(part->soundFlag(), !on);
  EXPECT_EQ(score->modified, 1);
  // A double click is two presses: the switch is back as it was.
  move(x, y);
  send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  send(WM_LBUTTONUP, 0, x, y);
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  send(WM_LBUTTONUP, 0, x, y);
  EXPECT_EQ(part->soundFlag(), !on);

  // Off the chips the part under the pointer becomes the current one.
  qocPart* second = score->getPart(2);
  click(2, second->staffTopA - screen.vScroll.nPos);
  EXPECT_EQ(app->currentPart, second);
  EXPECT_EQ(screen.partHeaderAt(-1, chip->position.y, &inside), nullptr);
}

// After an edit that moved the bars under the pointer, the application's
// refresh lays the score out again, renews the screen's range, finds the
// cursor again under the same point of the page (the screen scrolled) and
// shows the new bar on the status line.
TEST_F(qowScreenTest, RefreshAfterAnEditFindsTheCursorAgainAndShowsIt) {
  useFramesScreen();
  shown->setScrollPos(40, 0);
  const int x = winX(3, 20), y = winY(1, 0);
  move(x, y);
  ASSERT_EQ(edit.cursor.barIndex, 3);
  auto statusPart = [&](int part) {
    char text[256] = {0};
    SendMessageA(frame->status.hwnd(), SB_GETTEXTA, part, (LPARAM)text);
    return std::string(text);
  };
  const std::string before = statusPart(2);
  ASSERT_NE(before.find("小節(3)"), std::string::npos) << before;
  const int width = score->pagesWidth;
  const int pointX = edit.cursor.pointer.x;

  // Two bars of a new section before bar 1; nothing laid out yet.
  ASSERT_TRUE(score->insertSection(1, score->getBar(2)->length, 2));
  EXPECT_EQ(score->pagesWidth, width);
  EXPECT_TRUE(app->refreshAfterEdit());

  EXPECT_GT(score->pagesWidth, width);
  EXPECT_EQ(shown->hScroll.nMax, score->pagesWidth + 20);
  EXPECT_EQ(edit.cursor.pointer.x, pointX);
  // The bar whose columns hold the point now.
  int under = -1;
  for (int b = 0; b < score->bars.count(); ++b) {
    qocBar* bar = score->getBar(b);
    if (pointX >= bar->layoutXStart && pointX < bar->layoutXStart + bar->layoutWidth) under = b;
  }
  ASSERT_GE(under, 0);
  EXPECT_EQ(edit.cursor.barIndex, under);
  // The record itself, not the one that stood at that index before.
  EXPECT_EQ(edit.cursor.bar, score->getBar(under));
  const std::string after = statusPart(2);
  EXPECT_NE(after, before);
  if (score->getBar(under)->displayNumber > 0) {
    EXPECT_NE(after.find(strFormat("小節(%d)", score->getBar(under)->displayNumber).text()),
              std::string::npos)
        << after;
  }
}

// The arrow keys move the input item standing in a bar, and the status
// line shows where it now stands. With the pointer over no bar they move
// nothing and leave the score unchanged; Ctrl+X and Ctrl+C with nothing
// selected cut and copy nothing and stay in input mode.
TEST_F(qowScreenTest, ArrowKeysMoveTheInputItemAndCutNeedsASelection) {
  useFramesScreen();
  auto statusPart = [&](int part) {
    char text[256] = {0};
    SendMessageA(frame->status.hwnd(), SB_GETTEXTA, part, (LPARAM)text);
    return std::string(text);
  };
  move(winX(1, 20), winY(2, 1));
  ASSERT_EQ(edit.cursor.barIndex, 1);
  const int tick = edit.cursor.tick, row = edit.cursor.row;
  ASSERT_EQ(statusPart(1), str(strFormat("位置(%d,%d)", tick, row)));
  pressKey(VK_UP, false);
  EXPECT_EQ(edit.cursor.item->startRow, row - 1);
  EXPECT_EQ(statusPart(1), str(strFormat("位置(%d,%d)", tick, row - 1)));
  pressKey(VK_RIGHT, false);
  EXPECT_EQ(statusPart(1), str(strFormat("位置(%d,%d)", tick + 1, row - 1)));

  // Above the first page's staves: no bar under the pointer.
  move(winX(1, 20), 2);
  ASSERT_EQ(edit.cursor.bar, nullptr);
  score->modified = 0;
  for (int key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) pressKey(key, false);
  EXPECT_EQ(score->modified, 0);

  ASSERT_FALSE(edit.hasSelection());
  for (char key : {'X', 'C'}) ctrlKey(key);
  EXPECT_EQ(edit.mode, 1);
  EXPECT_EQ(score->modified, 0);
}

TEST_F(qowScreenTest, DrawingShowsThePositionTipAndNothingWhileSuspended) {
  settings->showCursorInfo = true;
  settings->redrawTiming.mode = 1;
  int x = winX(1, 20), y = winY(1, 0);
  move(x, y);
  screen.redraw();
  EXPECT_EQ(screen.offscreen.getPixel(x + 17, y + 13), RGB(0xF0, 0xF0, 0xF0));
  settings->showCursorInfo = false;
  screen.redraw();
  EXPECT_NE(screen.offscreen.getPixel(x + 17, y + 13), RGB(0xF0, 0xF0, 0xF0));
  // Past the layout, at the far end of both ranges, lies the application's
  // background.
  screen.setScrollPos(screen.hScroll.nMax, screen.vScroll.nMax);
  screen.redraw();
  EXPECT_EQ(screen.offscreen.getPixel(screen.clientSize.width - 1, screen.clientSize.height - 1),
            (COLORREF)app->scoreBackground);
  app->drawingSuspended = true;
  qoDrawView view;
  view.attach(&screen.offscreen);
  EXPECT_FALSE(screen.onDraw(view));
  app->drawingSuspended = false;
}

// Ctrl+Z with the button held during an end-point drag: the undo takes the
// span item away; the drag is abandoned first (its end put back, no step),
// so the moves and the release after it touch nothing, and the score is
// as the undo alone leaves it.
TEST_F(qowScreenTest, UndoDuringAnEndPointDragAbandonsTheDrag) {
  useFramesScreen();
  selectWithoutItem();
  const std::string before = describeParts();
  qocItem* span = placePoisoned(10, 0, 20);
  ASSERT_NE(span, nullptr);
  grabAndDrag(span);
  ctrlKey('Z');
  EXPECT_EQ(describeParts(), before);
  EXPECT_FALSE(shown->endPointGrab.active);
  EXPECT_EQ(shown->endPointGrab.item, nullptr);
  EXPECT_EQ(edit.endPointItem, nullptr);
  finishDrag();
  EXPECT_EQ(describeParts(), before);
  EXPECT_EQ(PoisonedSpan::touchedBytes(), 0);
  EXPECT_EQ(score->undo.position, -1);
  EXPECT_EQ(undoCount(), 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

// Ctrl+Y with the button held: the redone removal takes the item the undo
// brought back.
TEST_F(qowScreenTest, RedoDuringAnEndPointDragAbandonsTheDrag) {
  useFramesScreen();
  selectWithoutItem();
  qocItem* span = placePoisoned(10, 0, 20);
  ASSERT_NE(span, nullptr);
  ASSERT_TRUE(score->removeSpanItemWithUndo(1, span->serial));
  const std::string removed = describeParts();
  ctrlKey('Z');
  qocPart* owner = score->getPart(1);
  ASSERT_GT(owner->spanItems.count(), 0);
  qocItem* restored = owner->spanItems.get(owner->spanItems.count() - 1);
  const std::string restoredState = describeParts();
  ASSERT_NE(restoredState, removed);
  grabAndDrag(restored);
  ctrlKey('Y');
  EXPECT_EQ(describeParts(), removed);
  EXPECT_EQ(shown->endPointGrab.item, nullptr);
  finishDrag();
  EXPECT_EQ(describeParts(), removed);
  EXPECT_EQ(PoisonedSpan::touchedBytes(), 0);
  EXPECT_EQ(undoCount(), 2);
  // Undone once more, the item is where the drag found it.
  ctrlKey('Z');
  EXPECT_EQ(describeParts(), restoredState);
}

// A structural change with the button held (the bar deleted through the
// score commands, the part through the main window's command): the drag
// is abandoned before the change, which alone is recorded; undoing it
// brings the item back where the drag found it.
TEST_F(qowScreenTest, AStructuralChangeDuringAnEndPointDragAbandonsTheDrag) {
  useFramesScreen();
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"bar", [this] { edit.commands.deleteBar(1); }},
      {"part", [this] { SendMessageA(frame->hwnd, WM_COMMAND, MAKEWPARAM(6503, 0), 1); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    selectWithoutItem();
    qocItem* span = placePoisoned(10, 0, 20);
    ASSERT_NE(span, nullptr);
    app->relayoutScore();
    shown->updateScrollExtent();
    const std::string before = describeParts();
    const int steps = undoCount();
    grabAndDrag(span);
    c.change();
    ASSERT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(shown->endPointGrab.item, nullptr);
    const std::string changed = describeParts();
    EXPECT_EQ(changed.find("span19"), std::string::npos) << changed;
    app->relayoutScore();
    finishDrag();
    EXPECT_EQ(describeParts(), changed);
    EXPECT_EQ(PoisonedSpan::touchedBytes(), 0);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(GetCapture(), nullptr);
    ctrlKey('Z');
    EXPECT_EQ(describeParts(), before);
    // Ready for the next change: the item taken away again.
    ctrlKey('Z');
    app->relayoutScore();
  }
}

// A structural change while a lyric entry's end is dragged with the
// button held: the entry goes back as the drag found it before the bar
// that holds it is deleted, the mouse is let go, and the moves and the
// release after it touch nothing; undoing the deletion brings the entry
// back unmoved.
TEST_F(qowScreenTest, AStructuralChangeDuringALyricDragPutsTheEntryBack) {
  useFramesScreen();
  qocScorePositionBase* lyric = placeSakura();
  ASSERT_NE(lyric, nullptr);
  // The entry's end handle stands at its anchor.
  const int anchorX = winX(2, 6) - font.unitWidth() / 2, y = lyricY(3, 0);
  move(anchorX, y);
  ASSERT_EQ(edit.cursor.hoverKind, 2);
  send(WM_LBUTTONDOWN, MK_LBUTTON, anchorX, y);
  ASSERT_EQ(edit.cursor.dragKind, 2);
  move(anchorX + 10 * font.unitWidth(), y);
  ASSERT_GT(lyric->cursorTick, 6);
  const int steps = undoCount();

  ASSERT_TRUE(edit.commands.deleteBar(2));
  EXPECT_EQ(edit.cursor.dragKind, 0);
  EXPECT_EQ(edit.cursor.dragObject, nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  app->relayoutScore();
  move(anchorX + 14 * font.unitWidth(), y);
  send(WM_LBUTTONUP, 0, anchorX + 14 * font.unitWidth(), y);
  EXPECT_EQ(undoCount(), steps + 1);

  ctrlKey('Z');
  ASSERT_EQ(partBar(3, 2)->lyrics.count(), 1);
  const qocScorePositionBase* back = partBar(3, 2)->lyrics.get(0);
  EXPECT_EQ(str(back->text()), "さくら");
  EXPECT_EQ(back->startTick, 6);
  EXPECT_EQ(back->cursorBar, 2);
  EXPECT_EQ(back->cursorTick, 6);
}

// The marks the page renderer draws follow the pointer through the screen:
// on a span item's end the item cursor, on a lyric the hover frame.
TEST_F(qowScreenTest, PointerMovesSetTheMarksTheRendererShows) {
  useFramesScreen();
  qocItem* slur = placeSpan("slur", 1, 10, 0, 20);
  ASSERT_NE(slur, nullptr);
  selectWithoutItem();
  move(winX(slur->endBar, slur->endPos), winY(1, slur->endRow));
  EXPECT_EQ(edit.endPointMode, 2);
  EXPECT_EQ(edit.endPointItem, slur);
  EXPECT_EQ(edit.endPointPart, 1);
  move(winX(slur->startBar, slur->startPos), winY(1, slur->startRow));
  EXPECT_EQ(edit.endPointMode, 1);
  move(winX(3, 30), winY(2, 0));
  EXPECT_EQ(edit.endPointMode, 0);
  EXPECT_EQ(edit.endPointItem, nullptr);

  qocScorePositionBase* lyric = placeSakura();
  ASSERT_NE(lyric, nullptr);
  edit.setMode(1);
  // On the text, clear of the handle at its anchor.
  const int onText = winX(2, 6) - font.unitWidth() / 2 + 8;
  move(onText, lyricY(3, 0));
  EXPECT_EQ(edit.hoverLyric, lyric);
  EXPECT_EQ(edit.hoverLyricPart, 3);
  EXPECT_EQ(edit.hoverLyricBar, 2);
  move(onText, winY(3, 0));
  EXPECT_EQ(edit.hoverLyric, nullptr);
}


// The lyrics panel as a user meets it on the main window's score screen: a
// syllable picked with the pointer opens "歌詞設定" beside the score, which
// keeps the focus; "音引きを表示" enables the extension fields and places
// the line's end once; deleting the syllable closes the panel, and the
// panel opens again where the user left it.
TEST_F(qowScreenTest, APickedSyllableIsEditedInTheLyricsPanel) {
  auto pump = [] {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  };
  useFramesScreen();
  qocScorePositionBase* lyric = placeSakura();
  ASSERT_NE(lyric, nullptr);
  selectWithoutItem();
  qocGuiwLyrics& panel = frame->lyricsPanel;
  SetForegroundWindow(frame->hwnd);
  SetFocus(shown->hwnd);
  ASSERT_EQ(GetFocus(), shown->hwnd);
  // On the text, clear of the handle at its anchor.
  const int onText = winX(2, 6) - font.unitWidth() / 2 + 8, y = lyricY(3, 0);
  auto pick = [&] {
    move(onText, y);
    ASSERT_EQ(edit.cursor.hoverKind, 3);
    ASSERT_EQ(edit.cursor.hovered, lyric);
    send(WM_LBUTTONDOWN, MK_LBUTTON, onText, y);
    send(WM_LBUTTONUP, 0, onText, y);
    pump();
  };
  pick();
  ASSERT_NE(panel.hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(panel.hwnd));
  EXPECT_EQ(panel.syllable, lyric);
  EXPECT_EQ(panel.part, score->getPart(3));
  char title[64] = {0};
  GetWindowTextA(panel.hwnd, title, sizeof title);
  EXPECT_STREQ(title, "歌詞設定");
  // The press hands the focus to the main window; the panel takes none.
  ASSERT_NE(GetFocus(), nullptr);
  EXPECT_EQ(GetAncestor(GetFocus(), GA_ROOT), frame->hwnd);
  EXPECT_NE(GetActiveWindow(), panel.hwnd);
  EXPECT_EQ(str(panel.textField.text()), "さくら");
  EXPECT_TRUE(panel.subTextField.disabled);

  // "音引きを表示" from the connection's list, as the list reports it.
  auto chooseJoin = [&](int row) {
    const qoRect& r = panel.joinField.rect;
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.x + 4, r.y + 4));
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(r.x + 4, r.y + 4));
    pump();
    ASSERT_NE(panel.joinList.hwnd, nullptr);
    SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(qocGuiwLyrics::kJoin, qoDropListChosen), row);
    if (panel.joinList.hwnd) panel.joinList.destroyWindow();
    pump();
  };
  qoaMain::instance()->setModified(false);
  chooseJoin(2);
  qocScorePosition* syllable = static_cast<qocScorePosition*>(lyric);
  ASSERT_EQ(syllable->joinKind, 1);
  EXPECT_FALSE(panel.subTextField.disabled);
  EXPECT_FALSE(panel.lineField.disabled);
  EXPECT_EQ(score->modified, 1);
  EXPECT_EQ(syllable->cursorBar, 2);
  const int placed = syllable->cursorTick;
  EXPECT_GT(placed, 6);
  syllable->cursorTick = placed + 12;  // the user stretched the line
  chooseJoin(2);
  EXPECT_EQ(syllable->cursorTick, placed + 12);

  // The panel moved by the user; deleting its syllable closes it.
  SetWindowPos(panel.hwnd, nullptr, 37, 53, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const qoPoint moved = panel.position();
  frame->postCommand(5206, 0);
  pump();
  EXPECT_EQ(score->getPart(3)->bar(2)->lyrics.count(), 0);
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_EQ(panel.syllable, nullptr);
  EXPECT_EQ(edit.cursor.clickedLyric, nullptr);

  // Undone, the syllable is picked again: the panel opens where it was.
  ctrlKey('Z');
  ASSERT_EQ(score->getPart(3)->bar(2)->lyrics.count(), 1);
  lyric = score->getPart(3)->bar(2)->lyrics.get(0);
  app->relayoutScore();
  pick();
  ASSERT_NE(panel.hwnd, nullptr);
  EXPECT_EQ(panel.syllable, lyric);
  EXPECT_EQ(panel.position().x, moved.x);
  EXPECT_EQ(panel.position().y, moved.y);
  panel.close();
}

}  // namespace

namespace {
// The person at the time-signature dialog: splits the eighths at the half
// bar, then OK; counts the dialogs it answered.
int g_screenSigDialogs = 0;
int screenSigAnswer(qoWinDialog* dialog) {
  qowSig* sig = dynamic_cast<qowSig*>(dialog);
  if (!sig) return IDCANCEL;
  ++g_screenSigDialogs;
  qowSigScreen& preview = sig->screen;
  LPARAM at = MAKELPARAM(10 + (preview.virtualWidth - 20) / 2, 50);
  SendMessageA(preview.hwnd, WM_MOUSEMOVE, 0, at);
  SendMessageA(preview.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  return IDOK;
}
}  // namespace

// A time signature in the score, pointed at and clicked in select mode,
// opens the symbol edit window over the main window with the signature;
// its detail button runs the grouping dialog over the main window, whose
// OK regroups the score's own signature. A click on empty paper ends the
// pick and closes the window; opened again it stands where it was left.
TEST_F(qowScreenTest, PickingATimeSignatureOpensTheEditWindowAndItsDialog) {
  std::unique_ptr<qocItem> made(qocItemFactory::instance()->createFromText("sig.44"));
  ASSERT_NE(made, nullptr);
  made->startPos = 2;
  made->startRow = 0;
  // The page tabs come from the staged image folder.
  qoaPath::instance()->installFolder = getenv("QO_STAGE_DIR");
  qocItem* sig = made.release();
  partBar(1, 2)->addItemSorted(sig);
  static_cast<qocItemSig*>(sig)->subdivision->clearChildren();
  ASSERT_TRUE(app->relayoutScore());
  shown->updateScrollExtent();
  selectWithoutItem();
  move(winX(2, sig->startPos), winY(1, sig->startRow));
  ASSERT_EQ(edit.hover.item, sig);
  click(winX(2, sig->startPos), winY(1, sig->startRow));
  ASSERT_EQ(edit.picked.item, sig);
  qowItemEdit& editWindow = frame->itemEditWindow;
  ASSERT_NE(editWindow.hwnd, nullptr);
  EXPECT_EQ(GetWindow(editWindow.hwnd, GW_OWNER), frame->hwnd);
  EXPECT_EQ(editWindow.list.item, sig);
  EXPECT_EQ(editWindow.list.barIndex, 2);
  EXPECT_GE(editWindow.tabCount(), 1);
  EXPECT_EQ(editWindow.tabPictures.width(), 32 * 16);
  EXPECT_EQ(editWindow.tabPictures.height(), 32);
  ASSERT_NE(editWindow.list.cellById(1), nullptr);

  g_screenSigDialogs = 0;
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&screenSigAnswer);
  EXPECT_TRUE(editWindow.list.onCellCommand(1, qoCell::kClicked));
  qoWinDialogAnswerInstall(before);
  EXPECT_EQ(g_screenSigDialogs, 1);
  qocSigTree* groups = static_cast<qocItemSig*>(sig)->subdivision;
  ASSERT_EQ(groups->children.count(), 2);
  EXPECT_EQ(groups->children.get(0)->count, 4);
  EXPECT_EQ(groups->children.get(0)->unit, 8);

  editWindow.moveTo(70, 60);
  click(winX(3, 40), winY(1, 6));
  EXPECT_EQ(edit.picked.item, nullptr);
  EXPECT_EQ(editWindow.hwnd, nullptr);
  click(winX(2, sig->startPos), winY(1, sig->startRow));
  ASSERT_NE(editWindow.hwnd, nullptr);
  EXPECT_EQ(editWindow.position().x, 70);
  EXPECT_EQ(editWindow.position().y, 60);
}
