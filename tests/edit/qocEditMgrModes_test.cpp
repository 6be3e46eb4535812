// The edit manager's modes and edit commands on a default score (one page:
// header bar 0, ordinary bars 1..4 of length 50, closing bar 5; the
// conductor part and four parts): what setMode changes, the input item
// between the cursor and the chord-name dialog, picking, copy, cut,
// delete, paste through the Windows clipboard, and Enter at the cursor.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../score/model/qocScoreFileTestEnv.h"
#include "qoClipboard.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocClipItem.h"
#include "qocClipLyric.h"
#include "qocCursorHost.h"
#include "qocDrawFontBmp.h"
#include "qocEditHost.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemGrip.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPasteItem.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"
#include "qocScoreView.h"
#include "qocUndo.h"

namespace {

const int kModesChordType = 21;

// The main window as the edit manager reaches it: a chord-name dialog that
// owns a chord it writes and only points at one it edits, and a record of
// every call.
class ModesEditHost : public qocEditHost {
public:
  ~ModesEditHost() override { release(); }
  bool setChordItem(qocItem* item) override {
    calls.push_back("setChord");
    release();
    if (!item || item->typeCode != kModesChordType) {
      delete item;
      return false;
    }
    chord = item;
    return true;
  }
  bool editChordItem(qocItem* item) override {
    calls.push_back("editChord");
    release();
    chord = item;
    editing = true;
    return true;
  }
  bool releaseChordItem() override {
    calls.push_back("releaseChord");
    release();
    return true;
  }
  qocItem* chordItem() override { return chord; }
  bool openChordDialog() override {
    calls.push_back("openChord");
    return true;
  }
  bool closeChordDialog() override {
    calls.push_back("closeChord");
    return true;
  }
  bool showCursorItem(qocItem* item) override {
    calls.push_back(item ? "showCursor" : "clearCursor");
    cursorShown = item;
    return true;
  }
  bool showEditedItem(qocItem* item, int bar, int part) override {
    calls.push_back(item ? "showEdited(" + std::to_string(bar) + "," + std::to_string(part) + ")"
                         : "clearEdited");
    return true;
  }
  bool applySwitch(int index, int value) override {
    calls.push_back("switch(" + std::to_string(index) + "," + std::to_string(value) + ")");
    return true;
  }

  void release() {
    if (!editing) delete chord;
    chord = nullptr;
    editing = false;
  }
  bool has(const std::string& call) const {
    for (const std::string& c : calls) {
      if (c == call) return true;
    }
    return false;
  }

  std::vector<std::string> calls;
  qocItem* chord = nullptr;
  bool editing = false;
  qocItem* cursorShown = nullptr;
};

// The application object: counts the edit-command updates.
class ModesApp : public qocScoreHost {
public:
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool) override { return true; }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  bool updateEditCommands() override {
    ++updates;
    return true;
  }
  int updates = 0;
};

class ModesView : public qocScoreView {
public:
  qoWin* ownerWindow() override { return nullptr; }
  bool redrawScore() override {
    ++redraws;
    return true;
  }
  int redraws = 0;
};

// The lyrics panel, shown, counting what it lets go.
class ModesLyricPanel : public qocCursorHost {
public:
  bool lyricPanelShown() override { return true; }
  bool releaseLyric() override {
    ++releases;
    return true;
  }
  bool openLyric(qocPart*, qocPartBar*, qocScorePositionBase*) override { return true; }
  bool heldNotesChanged(qocCursor*) override { return true; }
  int releases = 0;
};

// Counts its own deletions, so a test sees the cursor let go of it.
class ModesCountedItem : public qocItem {
public:
  explicit ModesCountedItem(int& deletions) : deleted(deletions) {}
  ~ModesCountedItem() override { ++deleted; }
  int& deleted;
};

class EditMgrModesTest : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    ASSERT_TRUE(score->newDocument());
    ASSERT_EQ(score->bars.count(), 6);
    ASSERT_TRUE(qocItemGrip::createGlobal());
    // The placement needs the shown parts, which the layout lists.
    qocDrawFontBmp font;
    score->layout(&font);
    ASSERT_GT(score->shownParts.count(), 1);
    score->getPart(1)->showLyrics = 1;
    score->undo.clear();
    // Only the tests of the Windows clipboard use it.
    useClipboard(false);
    line.firstBar = 0;
    line.lastBar = 5;
    previousEditor = qocEditMgr::setInstance(&mgr);
    previousHost = qocEditHost::install(&host);
    previousApp = qocScoreHost::install(&app);
    previousView = qocScoreView::install(&view);
    previousPanel = qocCursorHost::install(&panel);
  }
  void TearDown() override {
    qocCursorHost::install(previousPanel);
    qocScoreView::install(previousView);
    qocScoreHost::install(previousApp);
    qocEditHost::install(previousHost);
    qocEditMgr::setInstance(previousEditor);
    qocItemGrip::destroyGlobal();
    qocScoreFileTestEnv::TearDown();
  }

  // The cursor as tracking leaves it with the pointer in the staff of a
  // part's bar, on the page line.
  void pointAt(qocEditMgr& editor, int part, int bar, int tick = 10) {
    qocCursor& cursor = editor.cursor;
    cursor.reset();
    cursor.partIndex = part;
    cursor.barIndex = bar;
    cursor.tick = tick;
    cursor.part = score->getPart(part);
    cursor.bar = score->getBar(bar);
    cursor.partBar = cursor.part ? cursor.part->bar(bar) : nullptr;
    cursor.inPart = cursor.part != nullptr;
    cursor.inBar = cursor.bar != nullptr;
    cursor.inStaff = cursor.inPart && cursor.inBar;
    cursor.line = &line;
    cursor.partPosition = 0;
    for (int i = 0; i < score->shownParts.count(); ++i) {
      if (score->shownParts.get(i) == cursor.part) cursor.partPosition = i;
    }
  }
  void pointAt(int part, int bar, int tick = 10) { pointAt(mgr, part, bar, tick); }

  qocItem* make(const char* itemText, int position, int row) {
    qocItem* item = qocItemFactory::instance()->createFromText(itemText);
    if (item) {
      item->startPos = position;
      item->startRow = row;
    }
    return item;
  }
  int typeOf(const char* itemText) {
    qocItem* item = make(itemText, 0, 0);
    int type = item ? item->typeCode : -1;
    delete item;
    return type;
  }
  // Straight into the part's bar, recording nothing.
  qocItem* put(int part, int bar, const char* itemText, int position, int row) {
    qocItem* item = make(itemText, position, row);
    if (item) score->getPart(part)->bar(bar)->addItemSorted(item);
    return item;
  }
  qocScorePositionBase* putLyric(int part, int bar, int position, int line, const char* text) {
    qocScorePosition entry;
    entry.setText(text);
    qocScorePositionBase* placed = score->placeLyricWithUndo(part, bar, position, line, &entry);
    score->undo.clear();
    return placed;
  }
  qocItemRef* select(qocItem* item, int part, int bar) {
    return mgr.selection.addItemRef(shownRow(part), part, bar, 0, 0, item);
  }
  int shownRow(int part) {
    for (int i = 0; i < score->shownParts.count(); ++i) {
      if (score->shownParts.get(i) == score->getPart(part)) return i;
    }
    return 0;
  }
  void useClipboard(bool on) { qoaSettings::instance()->useClipboard = on; }

  // Runs the action with text of another program on the Windows clipboard.
  // The clipboard is shared with every process of the Wine session: when
  // it changed under the action, the action is repeated.
  template <class Action>
  void withClipboardText(const std::string& text, Action action) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      ASSERT_TRUE(clipboardSetText(text.c_str()));
      action();
      if (std::string(clipboardGetText().text()) == text) return;
    }
    FAIL() << "the clipboard kept changing";
  }

  // One item line as this program writes it, for a note at row 3.
  std::string noteRecordText() {
    qocEditMgr writer;
    qocClipItem* entry = new qocClipItem();
    entry->item = make("note", 0, 3);
    entry->row = 3;
    writer.clipBuffer.items.append(entry);
    qoStr text("");
    writer.copyItemsText(nullptr, text, 0);
    return text.text();
  }

  qocEditMgr mgr;
  ModesEditHost host;
  ModesApp app;
  ModesView view;
  ModesLyricPanel panel;
  qocPage line;
  qocEditMgr* previousEditor = nullptr;
  qocEditHost* previousHost = nullptr;
  qocScoreHost* previousApp = nullptr;
  qocScoreView* previousView = nullptr;
  qocCursorHost* previousPanel = nullptr;
};

// ---- setMode

TEST_F(EditMgrModesTest, TheSameModeChangesNothing) {
  int deletions = 0;
  mgr.cursor.item = new ModesCountedItem(deletions);
  qocItem* input = mgr.cursor.item;
  for (int mode = 0; mode <= 3; ++mode) {
    mgr.mode = mode;
    qocItem picked;
    mgr.picked.item = &picked;
    host.calls.clear();
    app.updates = view.redraws = 0;
    EXPECT_TRUE(mgr.setMode(mode));
    EXPECT_EQ(mgr.mode, mode);
    EXPECT_EQ(mgr.cursor.item, input) << mode;
    EXPECT_EQ(mgr.picked.item, &picked) << mode;
    EXPECT_TRUE(host.calls.empty()) << mode;
    EXPECT_EQ(app.updates, 0) << mode;
    EXPECT_EQ(view.redraws, 0) << mode;
    mgr.picked.reset();
  }
  EXPECT_EQ(deletions, 0);
  mgr.setCursorItem(nullptr);
}

// Leaving select mode ends the selection gesture: the selection and the
// picked item go, the clicked lyric is let go (also in the lyrics panel)
// and the chord-name dialog drops its chord; every change updates the
// edit commands and redraws once.
TEST_F(EditMgrModesTest, LeavingSelectModeEndsTheSelectionGesture) {
  for (int target : {0, 1, 3}) {
    mgr.mode = 2;
    qocItem* note = put(1, 2, "note", 10, 2);
    select(note, 1, 2);
    mgr.picked.set(note, 1, 1, 2, 0, 5);
    qocItemGrip::instance()->setItem(1, note);
    qocScorePositionBase* lyric = putLyric(1, 3, 12, 0, "か");
    pointAt(1, 3);
    ASSERT_TRUE(mgr.cursor.clickLyric(lyric));
    ASSERT_TRUE(host.setChordItem(make("chord", 0, 0)));
    host.calls.clear();
    app.updates = view.redraws = panel.releases = 0;

    EXPECT_TRUE(mgr.setMode(target));
    EXPECT_EQ(mgr.mode, target);
    EXPECT_FALSE(mgr.hasSelection()) << target;
    EXPECT_EQ(mgr.picked.item, nullptr) << target;
    EXPECT_EQ(qocItemGrip::instance()->item, nullptr) << target;
    EXPECT_EQ(mgr.cursor.clickedLyric, nullptr) << target;
    EXPECT_EQ(panel.releases, 1) << target;
    EXPECT_EQ(host.chord, nullptr) << target;
    EXPECT_TRUE(host.has("releaseChord")) << target;
    // The selection's own cancel updates them too.
    EXPECT_GE(app.updates, 1) << target;
    EXPECT_EQ(view.redraws, 1) << target;
  }
}

// Select mode entered from another mode keeps the chord being written.
TEST_F(EditMgrModesTest, OtherChangesKeepTheDialogsChord) {
  for (int from : {0, 1, 3}) {
    mgr.mode = from;
    ASSERT_TRUE(host.setChordItem(make("chord", 0, 0)));
    qocItem* chord = host.chord;
    EXPECT_TRUE(mgr.setMode(from == 1 ? 3 : 1));
    EXPECT_EQ(host.chord, chord) << from;
    EXPECT_TRUE(mgr.setMode(2));
    EXPECT_EQ(host.chord, chord) << from;
  }
}

TEST_F(EditMgrModesTest, ModeNoneDeletesTheInputItem) {
  int deletions = 0;
  for (int from : {1, 2, 3}) {
    mgr.mode = from;
    mgr.cursor.item = new ModesCountedItem(deletions);
    host.calls.clear();
    EXPECT_TRUE(mgr.setMode(0));
    EXPECT_EQ(mgr.cursor.item, nullptr) << from;
    EXPECT_TRUE(host.has("clearCursor")) << from;
  }
  EXPECT_EQ(deletions, 3);
  // Any other mode keeps it.
  mgr.cursor.item = new ModesCountedItem(deletions);
  EXPECT_TRUE(mgr.setMode(1));
  EXPECT_TRUE(mgr.setMode(2));
  EXPECT_TRUE(mgr.setMode(3));
  EXPECT_NE(mgr.cursor.item, nullptr);
  EXPECT_EQ(deletions, 3);
  mgr.setCursorItem(nullptr);
}

// Paste mode with records on the Windows clipboard (and the setting on)
// replaces what the buffer held with them, placed at the cursor; with the
// setting off, or no text, the buffer keeps the last copy.
TEST_F(EditMgrModesTest, PasteModeReloadsTheBufferFromTheClipboard) {
  std::string records = noteRecordText();
  ASSERT_NE(records.find("qomva0900.item\t"), std::string::npos);
  pointAt(2, 3, 20);
  auto keepOneRest = [&] {
    mgr.clipBuffer.clear();
    qocClipItem* entry = new qocClipItem();
    entry->item = make("rest", 0, 0);
    mgr.clipBuffer.items.append(entry);
  };

  useClipboard(true);
  withClipboardText(records, [&] {
    mgr.mode = 1;
    keepOneRest();
    EXPECT_TRUE(mgr.setMode(3));
  });
  ASSERT_EQ(mgr.clipBuffer.items.count(), 1);
  EXPECT_EQ(mgr.clipBuffer.items.get(0)->item->typeCode, typeOf("note"));
  ASSERT_EQ(mgr.clipBuffer.placedItems.count(), 1);
  EXPECT_EQ(mgr.clipBuffer.placedItems.get(0)->bar, 3);
  EXPECT_EQ(mgr.clipBuffer.placedItems.get(0)->tick, 20);
  EXPECT_EQ(mgr.clipBuffer.placedItems.get(0)->row, 3);

  useClipboard(false);
  withClipboardText(records, [&] {
    mgr.mode = 1;
    keepOneRest();
    EXPECT_TRUE(mgr.setMode(3));
  });
  ASSERT_EQ(mgr.clipBuffer.items.count(), 1);
  EXPECT_EQ(mgr.clipBuffer.items.get(0)->item->typeCode, typeOf("rest"));
}

// ---- the input item

TEST_F(EditMgrModesTest, AChordInputItemStaysWithTheDialogAndTheCursorHoldsACopy) {
  qocItem* chord = make("chord", 0, 0);
  ASSERT_EQ(chord->typeCode, kModesChordType);
  EXPECT_TRUE(mgr.setInputItem(chord));
  EXPECT_EQ(mgr.mode, 1);
  EXPECT_EQ(host.chord, chord);
  ASSERT_NE(mgr.cursor.item, nullptr);
  EXPECT_NE(mgr.cursor.item, chord);
  EXPECT_EQ(mgr.cursor.item->typeCode, kModesChordType);
  EXPECT_EQ(host.cursorShown, mgr.cursor.item);

  // The chord builder changed the chord: the cursor follows with a new
  // copy, the dialog keeps its own.
  EXPECT_TRUE(mgr.adoptItemForCursor(chord));
  EXPECT_EQ(host.chord, chord);
  EXPECT_NE(mgr.cursor.item, chord);
  EXPECT_EQ(host.cursorShown, mgr.cursor.item);

  // Any other item drops the dialog's chord.
  qocItem* note = make("note", 0, 0);
  EXPECT_TRUE(mgr.setInputItem(note));
  EXPECT_EQ(host.chord, nullptr);
  EXPECT_EQ(mgr.cursor.item, note);
  EXPECT_FALSE(mgr.adoptItemForCursor(nullptr));
  // Adopting a built item copies it and releases the chord.
  ASSERT_TRUE(host.setChordItem(make("chord", 0, 0)));
  qocItem* rest = make("rest", 0, 0);
  EXPECT_TRUE(mgr.adoptItemForCursor(rest));
  EXPECT_EQ(host.chord, nullptr);
  EXPECT_NE(mgr.cursor.item, rest);
  delete rest;

  // The cursor's own chord handed back changes hands, not deleted.
  qocItem* own = make("chord", 0, 0);
  mgr.setCursorItem(own);
  EXPECT_TRUE(mgr.setInputItem(own));
  EXPECT_EQ(host.chord, own);
  EXPECT_NE(mgr.cursor.item, own);
  EXPECT_EQ(mgr.cursor.item->typeCode, kModesChordType);

  EXPECT_TRUE(mgr.setInputItem(nullptr));
  EXPECT_EQ(mgr.mode, 0);
  EXPECT_EQ(mgr.cursor.item, nullptr);
}

// Without a main window the cursor keeps a chord itself.
TEST_F(EditMgrModesTest, WithoutTheMainWindowTheCursorKeepsTheChord) {
  qocEditHost::install(nullptr);
  qocItem* chord = make("chord", 0, 0);
  EXPECT_TRUE(mgr.setInputItem(chord));
  EXPECT_EQ(mgr.cursor.item, chord);
  EXPECT_FALSE(mgr.takeChordForCursor());
  EXPECT_EQ(mgr.cursor.item, chord);
}

// ---- picking

TEST_F(EditMgrModesTest, PickingAnItemSelectsItAloneAndShowsIt) {
  // A second page, so the picked item's page has bounds of its own.
  pointAt(1, 2);
  ASSERT_TRUE(mgr.commands.insertPage(2, 1));
  ASSERT_EQ(score->bars.count(), 12);
  qocItem* other = put(2, 1, "rest", 4, 0);
  qocItem* note = put(1, 8, "note", 10, 2);
  select(other, 2, 1);
  qocItemRef hovered;
  hovered.set(note, shownRow(1), 1, 8, 0, 0);
  host.calls.clear();

  EXPECT_TRUE(mgr.pickItem(hovered));
  EXPECT_EQ(mgr.mode, 2);
  EXPECT_EQ(mgr.picked.item, note);
  EXPECT_EQ(mgr.picked.partIndex, 1);
  EXPECT_EQ(mgr.picked.barIndex, 8);
  EXPECT_EQ(mgr.picked.firstBar, 6);
  EXPECT_EQ(mgr.picked.lastBar, 11);
  ASSERT_EQ(mgr.selection.itemRefs.count(), 1);
  EXPECT_EQ(mgr.selection.itemRefs.get(0)->item, note);
  EXPECT_EQ(qocItemGrip::instance()->item, note);
  EXPECT_EQ(qocItemGrip::instance()->context, 1);
  ASSERT_NE(mgr.cursor.item, nullptr);
  EXPECT_NE(mgr.cursor.item, note);
  EXPECT_EQ(mgr.cursor.item->typeCode, note->typeCode);
  std::vector<std::string> want = {"switch(6,0)", "releaseChord", "showCursor", "showEdited(8,1)",
                                   "closeChord"};
  EXPECT_EQ(host.calls, want);

  // On the first page: its header bar to the bar before the next header.
  // The score screen hands over the edit manager's own hover reference.
  mgr.setMode(1);
  mgr.hover.set(other, shownRow(2), 2, 1, 0, 0);
  EXPECT_TRUE(mgr.pickItem(mgr.hover));
  EXPECT_EQ(mgr.picked.item, other);
  EXPECT_EQ(mgr.picked.partIndex, 2);
  EXPECT_EQ(mgr.picked.barIndex, 1);
  EXPECT_EQ(mgr.picked.firstBar, 0);
  EXPECT_EQ(mgr.picked.lastBar, 5);
  ASSERT_EQ(mgr.selection.itemRefs.count(), 1);
  EXPECT_EQ(mgr.selection.itemRefs.get(0)->partIndex, 2);
  // Picked again through its own reference, it stays picked.
  EXPECT_TRUE(mgr.pickItem(mgr.picked));
  EXPECT_EQ(mgr.picked.item, other);
  EXPECT_EQ(mgr.picked.barIndex, 1);

  // Nothing under the pointer: no mode.
  qocItemRef empty;
  EXPECT_TRUE(mgr.pickItem(empty));
  EXPECT_EQ(mgr.mode, 0);
}

TEST_F(EditMgrModesTest, PickingAChordEditsItInTheDialog) {
  qocItem* chord = put(0, 2, "chord", 6, 0);
  qocItemRef hovered;
  hovered.set(chord, 0, 0, 2, 0, 0);
  EXPECT_TRUE(mgr.pickItem(hovered));
  EXPECT_EQ(host.chord, chord);
  EXPECT_TRUE(host.editing);
  ASSERT_NE(mgr.cursor.item, nullptr);
  EXPECT_NE(mgr.cursor.item, chord);
  EXPECT_TRUE(host.has("openChord"));
  EXPECT_FALSE(host.has("switch(6,0)"));
  EXPECT_TRUE(host.has("showEdited(2,0)"));
  // Letting go of the pick clears the windows and the marker.
  host.calls.clear();
  EXPECT_TRUE(mgr.clearPicked());
  std::vector<std::string> want = {"clearEdited", "closeChord"};
  EXPECT_EQ(host.calls, want);
  EXPECT_EQ(mgr.picked.item, nullptr);
  EXPECT_EQ(qocItemGrip::instance()->item, nullptr);
}

// ---- copy, cut, delete

TEST_F(EditMgrModesTest, CopyFillsTheBufferAndEndsInPasteMode) {
  mgr.mode = 2;
  qocItem* note = put(1, 2, "note", 10, 2);
  select(note, 1, 2);
  EXPECT_TRUE(mgr.copy(nullptr));
  EXPECT_EQ(mgr.mode, 3);
  ASSERT_EQ(mgr.clipBuffer.items.count(), 1);
  EXPECT_NE(mgr.clipBuffer.items.get(0)->item, note);
  EXPECT_NE(score->findItemAt(1, 2, 10, 2), nullptr);  // the score keeps it
  EXPECT_TRUE(mgr.canPaste());
}

TEST_F(EditMgrModesTest, CutDeletesTheSelectionThenPastes) {
  mgr.mode = 2;
  qocItem* note = put(1, 2, "note", 10, 2);
  select(note, 1, 2);
  EXPECT_TRUE(mgr.cut(nullptr));
  EXPECT_EQ(mgr.mode, 3);
  EXPECT_EQ(score->findItemAt(1, 2, 10, 2), nullptr);
  ASSERT_EQ(mgr.clipBuffer.items.count(), 1);
  EXPECT_EQ(mgr.clipBuffer.items.get(0)->row, 2);
  EXPECT_EQ(score->undo.entries.count(), 1);
  // Pasted back one bar on: the deleted note can be pasted again.
  pointAt(1, 3, 10);
  mgr.clipBuffer.place(mgr.cursor.partPosition, 3, 10);
  EXPECT_TRUE(mgr.clipBuffer.commit());
  EXPECT_NE(score->findItemAt(1, 3, 10, 2), nullptr);
}

// With nothing selected, cut and copy do nothing: the mode, the buffer of
// an earlier copy and the lyric under the pointer all stay.
TEST_F(EditMgrModesTest, CutAndCopyWithNothingSelectedChangeNothing) {
  mgr.mode = 2;
  qocItem* note = put(1, 2, "note", 10, 2);
  select(note, 1, 2);
  ASSERT_TRUE(mgr.copy(nullptr));
  qocScorePositionBase* hovered = putLyric(1, 4, 30, 1, "く");
  ASSERT_NE(hovered, nullptr);
  const int steps = score->undo.entries.count();
  for (bool cutting : {true, false}) {
    SCOPED_TRACE(cutting ? "cut" : "copy");
    mgr.setMode(2);
    ASSERT_FALSE(mgr.hasSelection());
    pointAt(1, 4);
    mgr.cursor.setHover(hovered);
    EXPECT_FALSE(cutting ? mgr.cut(nullptr) : mgr.copy(nullptr));
    EXPECT_EQ(mgr.mode, 2);
    ASSERT_EQ(mgr.clipBuffer.items.count(), 1);
    EXPECT_EQ(score->getPart(1)->bar(4)->findLyric(30, 1), hovered);
    EXPECT_EQ(score->undo.entries.count(), steps);
  }
}

TEST_F(EditMgrModesTest, DeletingASelectionRefillsTheBufferAndStaysInSelectMode) {
  mgr.mode = 2;
  qocItem* note = put(1, 2, "note", 10, 2);
  qocItem* rest = put(2, 3, "rest", 20, 0);
  select(note, 1, 2);
  select(rest, 2, 3);
  mgr.picked.set(note, 1, 1, 2, 0, 5);
  EXPECT_TRUE(mgr.deleteSelection(nullptr));
  EXPECT_EQ(mgr.mode, 2);
  EXPECT_EQ(mgr.picked.item, nullptr);
  EXPECT_FALSE(mgr.hasSelection());
  EXPECT_EQ(score->findItemAt(1, 2, 10, 2), nullptr);
  EXPECT_EQ(score->findItemAt(2, 3, 20, 0), nullptr);
  EXPECT_EQ(mgr.clipBuffer.items.count(), 2);
}

// Without a selection the lyric under the pointer goes, else the one last
// clicked, from the bar it was clicked in even when the cursor has moved
// on to a bar with a lyric at the same place; with neither nothing goes.
TEST_F(EditMgrModesTest, DeleteWithoutSelectionRemovesTheHoveredOrClickedLyric) {
  qocScorePositionBase* clicked = putLyric(1, 2, 12, 0, "か");
  qocScorePositionBase* twin = putLyric(1, 3, 12, 0, "き");
  qocScorePositionBase* hovered = putLyric(1, 4, 30, 1, "く");
  ASSERT_TRUE(clicked && twin && hovered);
  qocPartBar* bar2 = score->getPart(1)->bar(2);
  qocPartBar* bar3 = score->getPart(1)->bar(3);
  qocPartBar* bar4 = score->getPart(1)->bar(4);

  // Neither: true, nothing recorded.
  pointAt(1, 2);
  EXPECT_TRUE(mgr.deleteSelection(nullptr));
  EXPECT_EQ(score->undo.entries.count(), 0);

  pointAt(1, 2);
  ASSERT_TRUE(mgr.cursor.clickLyric(clicked));
  pointAt(1, 3);  // the pointer moved on; the click stays
  mgr.cursor.clickedLyric = clicked;
  mgr.cursor.clickedLyricPart = score->getPart(1);
  mgr.cursor.clickedLyricBar = bar2;
  int redraws = view.redraws;
  EXPECT_TRUE(mgr.deleteSelection(nullptr));
  EXPECT_EQ(bar2->findLyric(12, 0), nullptr);
  EXPECT_EQ(bar3->findLyric(12, 0), twin);
  EXPECT_EQ(score->undo.entries.count(), 1);
  EXPECT_EQ(mgr.cursor.clickedLyric, nullptr);
  EXPECT_EQ(view.redraws, redraws + 1);

  // The hovered lyric comes before a clicked one.
  pointAt(1, 3);
  ASSERT_TRUE(mgr.cursor.clickLyric(twin));
  pointAt(1, 4);
  mgr.cursor.clickedLyric = twin;
  mgr.cursor.clickedLyricPart = score->getPart(1);
  mgr.cursor.clickedLyricBar = bar3;
  mgr.cursor.setHover(hovered);
  EXPECT_TRUE(mgr.deleteSelection(nullptr));
  EXPECT_EQ(bar4->findLyric(30, 1), nullptr);
  EXPECT_EQ(bar3->findLyric(12, 0), twin);
  EXPECT_EQ(score->undo.entries.count(), 2);
}

// A hovered text that reaches into the next bar is removed from its own.
TEST_F(EditMgrModesTest, AHoveredLyricIsRemovedFromItsOwnBar) {
  qocScorePositionBase* own = putLyric(1, 2, 12, 0, "か");
  qocScorePositionBase* twin = putLyric(1, 3, 12, 0, "き");
  pointAt(1, 3);
  mgr.cursor.setHover(own);
  EXPECT_TRUE(mgr.deleteSelection(nullptr));
  EXPECT_EQ(score->getPart(1)->bar(2)->findLyric(12, 0), nullptr);
  EXPECT_EQ(score->getPart(1)->bar(3)->findLyric(12, 0), twin);
}

TEST_F(EditMgrModesTest, CanPasteFollowsTheClipboardSettingAndTheBuffersItems) {
  useClipboard(false);
  EXPECT_FALSE(mgr.canPaste());
  // A lyric copy alone does not paste.
  qocClipLyric* lyric = new qocClipLyric();
  lyric->lyric = new qocScorePosition();
  mgr.clipBuffer.lyrics.append(lyric);
  EXPECT_FALSE(mgr.canPaste());
  qocClipItem* entry = new qocClipItem();
  entry->item = make("note", 0, 0);
  mgr.clipBuffer.items.append(entry);
  EXPECT_TRUE(mgr.canPaste());
  mgr.clipBuffer.clear();
  // Text on the clipboard pastes only with the setting on.
  useClipboard(false);
  withClipboardText("text", [&] { EXPECT_FALSE(mgr.canPaste()); });
  useClipboard(true);
  withClipboardText("text", [&] { EXPECT_TRUE(mgr.canPaste()); });
}

// Items copied in one score paste into another through the Windows
// clipboard, as between two running programs; with the setting off the
// clipboard is not touched and the other program has nothing to paste.
TEST_F(EditMgrModesTest, ItemsCopiedInOneScorePasteIntoAnother) {
  const std::string sentinel = "another program's text";
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "setting on" : "setting off");
    useClipboard(on);
    bool done = false;
    for (int attempt = 0; attempt < 20 && !done; ++attempt) {
      qocDrawFontBmp font;
      ASSERT_TRUE(score->newDocument());
      score->layout(&font);
      qocEditMgr first;
      first.mode = 2;
      qocItem* note = put(1, 2, "note", 10, 2);
      first.selection.addItemRef(shownRow(1), 1, 2, 0, 0, note);
      ASSERT_TRUE(clipboardSetText(sentinel.c_str()));
      EXPECT_TRUE(first.copy(nullptr));
      std::string text = clipboardGetText().text();
      bool ours = on ? text.find("qomva0900.item\t") == 0 : text == sentinel;
      if (!ours) continue;  // another process took the clipboard

      ASSERT_TRUE(score->newDocument());
      score->layout(&font);
      qocEditMgr second;
      pointAt(second, 1, 3, 20);
      second.mode = 1;
      EXPECT_TRUE(second.setMode(3));
      if (std::string(clipboardGetText().text()) != text) continue;
      done = true;
      if (!on) {
        EXPECT_EQ(second.clipBuffer.items.count(), 0);
        EXPECT_FALSE(second.canPaste());
        continue;
      }
      ASSERT_EQ(second.clipBuffer.placedItems.count(), 1);
      EXPECT_TRUE(second.clipBuffer.commit());
      qocItem* pasted = score->findItemAt(1, 3, 20, 2);
      ASSERT_NE(pasted, nullptr);
      EXPECT_EQ(pasted->typeCode, typeOf("note"));
    }
    EXPECT_TRUE(done) << "the clipboard kept changing";
  }
}

// ---- Enter at the cursor

TEST_F(EditMgrModesTest, EnterInInputModeInsertsTheItemAndAdvances) {
  mgr.mode = 1;
  pointAt(1, 2, 10);
  mgr.cursor.item = make("note", 10, 2);
  int step = mgr.cursor.itemStepWidth();
  ASSERT_GT(step, 0);
  EXPECT_TRUE(mgr.enterAtCursor());
  EXPECT_NE(score->findItemAt(1, 2, 10, 2), nullptr);
  EXPECT_EQ(score->undo.entries.count(), 1);
  EXPECT_EQ(mgr.cursor.item->startPos, 10 + step);
  // Again: the next note one step on.
  EXPECT_TRUE(mgr.enterAtCursor());
  EXPECT_NE(score->findItemAt(1, 2, 10 + step, 2), nullptr);
  EXPECT_EQ(score->undo.entries.count(), 2);
}

TEST_F(EditMgrModesTest, EnterOutsideInputModeOrAPartBarInsertsNothing) {
  pointAt(1, 2, 10);
  mgr.cursor.item = make("note", 10, 2);
  for (int mode : {0, 2, 3}) {
    mgr.mode = mode;
    int redraws = view.redraws;
    EXPECT_TRUE(mgr.enterAtCursor()) << mode;
    EXPECT_EQ(view.redraws, redraws + 1) << mode;
  }
  mgr.mode = 1;
  mgr.cursor.inStaff = false;  // in the lyric band
  EXPECT_FALSE(mgr.enterAtCursor());
  EXPECT_EQ(mgr.cursor.item->startPos, 10);
  EXPECT_EQ(score->findItemAt(1, 2, 10, 2), nullptr);
  EXPECT_EQ(score->undo.entries.count(), 0);
}

TEST_F(EditMgrModesTest, TheMusicFontIsSharedWithSelectionAndBuffer) {
  qocDrawFontBmp font;
  EXPECT_TRUE(mgr.setMusicFont(&font));
  EXPECT_EQ(mgr.musicFont, &font);
  EXPECT_EQ(mgr.selection.musicFont, &font);
  EXPECT_EQ(mgr.clipBuffer.musicFont, &font);
  mgr.setMusicFont(nullptr);
}

}  // namespace
