// The part settings dialog on a default score (the conductor part and four
// parts) with the real edit manager: which parts it opens for, the clef
// table both ways, its layout, every command and what "変更を反映" writes
// into the part (a new interval as one undo step), the drum part's greyed
// transposition, and the closing question's three answers through the
// modal loop with the person played by a script.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../audio/suGuiwDialogTestUtil.h"
#include "../../edit/qocStructureTestEnv.h"
#include "qoBitmap.h"
#include "qoMessageBox.h"
#include "qoWin.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocGuiwPart.h"
#include "qocPageRenderer.h"
#include "qocPart.h"
#include "qocPartSettings.h"
#include "qocScore.h"
#include "qocScoreHost.h"

namespace partdialog {

using sudialog::textOf;
typedef sudialog::DialogScript<qocGuiwPart> Script;

class ModifiedHost : public qocScoreHost {
public:
  ModifiedHost() { before = install(this); }
  ~ModifiedHost() override { install(before); }
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool flag) override {
    marks.push_back(flag);
    return true;
  }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  std::vector<bool> marks;
  qocScoreHost* before = nullptr;
};

std::vector<std::string> g_asked;
int g_answer = IDNO;
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  g_asked.push_back(text);
  return g_answer;
}

class PartDialogTest : public qocStructureTestEnv {
protected:
  void SetUp() override {
    qocStructureTestEnv::SetUp();
    ASSERT_TRUE(score->newDocument());
    score->transposedDisplay = 0;
    score->undo.clear();
    ASSERT_EQ(score->parts.count(), 5);
    previousEditor = qocEditMgr::setInstance(&mgr);
    CreateDirectoryA((home + "\\setting").c_str(), nullptr);
    transPath = home + "\\setting\\trans.txt";
    FILE* f = fopen(transPath.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("0\tC\r\n-2\tBb Cl\r\n-3\tA Cl\r\n12\tOct\r\n", f);
    fclose(f);
    previousBox = qoMessageBoxInstall(&scriptedBox);
    g_asked.clear();
    g_answer = IDNO;
    owner.instance = GetModuleHandleA(nullptr);
  }
  void TearDown() override {
    qoMessageBoxInstall(previousBox);
    qocEditMgr::setInstance(previousEditor);
    DeleteFileA(transPath.c_str());
    RemoveDirectoryA((home + "\\setting").c_str());
    qocStructureTestEnv::TearDown();
  }
  // Loaded and built at the dialog's own size, as run would do.
  void open(qocGuiwPart& dialog, int index) {
    ASSERT_TRUE(dialog.load(index));
    int w = 0, h = 0;
    ASSERT_TRUE(dialog.preferredSize(w, h));
    dialog.contentRect.set(0, 0, w, h);
    dialog.onBuildContent();
  }
  // A press on a spinner's upper (up) or lower arrow, as the window hands it.
  int pressSpin(qocGuiwPart& dialog, qoCtrl& spin, bool up) {
    qoCtrlEvent event;
    event.kind = qoCtrlEvent::kPress;
    event.button = 1;
    event.x = spin.rect.x + spin.rect.width - 4;
    event.y = spin.rect.y + (up ? 2 : spin.rect.height - 3);
    int taken = dialog.controlsPointerDown(&event);
    event.kind = qoCtrlEvent::kRelease;
    dialog.controlsPointerUp(&event);
    return taken;
  }
  int undoCount() { return score->undo.entries.count(); }

  qocEditMgr* previousEditor = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  std::string transPath;
  ModifiedHost host;
  qoWin owner;
};

// Only a part after the conductor that the score holds can be edited.
TEST_F(PartDialogTest, LoadTakesOnlyThePartsAfterTheConductor) {
  const struct {
    int index;
    bool taken;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {4, true}, {5, false}, {99, false}};
  for (const auto& c : cases) {
    qocGuiwPart dialog;
    EXPECT_EQ(dialog.load(c.index), c.taken) << c.index;
    EXPECT_EQ(dialog.part != nullptr, c.taken) << c.index;
  }
  qocGuiwPart dialog;
  ASSERT_TRUE(dialog.load(3));
  EXPECT_EQ(textOf(dialog.title), "パートの設定 - パート 3");
  EXPECT_EQ(dialog.part, score->getPart(3));
  EXPECT_FALSE(dialog.modified);
  EXPECT_FALSE(dialog.differs);
  EXPECT_EQ(dialog.transChoice, 0);
  // The transposition box lists the file's entries as "+00 C".
  ASSERT_EQ(dialog.transList.choices.count(), 4);
  EXPECT_EQ(textOf(dialog.transList.choices.labelAt(0)), "+00 C");
  EXPECT_EQ(textOf(dialog.transList.choices.labelAt(1)), "-02 Bb Cl");
  EXPECT_EQ(textOf(dialog.transList.choices.labelAt(3)), "+12 Oct");
}

// Every row of the clef table gives its clef and offset, and the clef and
// offset give back the first row that has them.
TEST(qocGuiwPartClefTable, RowsAndClefsBothWays) {
  const struct {
    int row;
    const char* text;
    int kind, offset;
    int foundRow;  // clefRowOf(kind, offset)
  } rows[] = {{0, "記号なし", 0, 0, 0},          {1, "ト音記号", 1, 0, 1},
              {2, "ヘ音記号", 2, 0, 2},          {3, "ハ音記号", 3, 0, 3},
              {4, "パーカッション", 4, 0, 4},    {5, "ト音記号(8va)", 5, 0, 5},
              {6, "ト音記号(8vb)", 6, 0, 6},     {7, "ヘ音記号(8va)", 7, 0, 7},
              {8, "ヘ音記号(8vb)", 8, 0, 8},     {9, "ソプラノ記号", 3, 4, 9},
              {10, "メゾソプラノ記号", 3, 2, 10}, {11, "アルト記号", 3, 0, 3},
              {12, "テノール記号", 3, -2, 12},   {13, "バリトン記号", 3, -4, 13},
              {14, "テノール記号２", 6, 0, 6},   {15, "バリトン記号２", 2, 2, 15},
              {16, "低バス記号", 2, -2, 16},     {17, "小バイオリン記号", 1, 2, 17}};
  for (const auto& r : rows) {
    int kind = -9, offset = -9;
    ASSERT_TRUE(qocGuiwPart::clefOfRow(r.row, kind, offset)) << r.row;
    EXPECT_EQ(kind, r.kind) << r.row;
    EXPECT_EQ(offset, r.offset) << r.row;
    EXPECT_EQ(textOf(qocGuiwPart::clefRowText(r.row)), r.text) << r.row;
    EXPECT_EQ(qocGuiwPart::clefRowOf(r.kind, r.offset), r.foundRow) << r.row;
  }
  int kind = 7, offset = 7;
  EXPECT_FALSE(qocGuiwPart::clefOfRow(-1, kind, offset));
  EXPECT_FALSE(qocGuiwPart::clefOfRow(18, kind, offset));
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(textOf(qocGuiwPart::clefRowText(18)), "");
  // Pairs no row has fall back to "記号なし".
  EXPECT_EQ(qocGuiwPart::clefRowOf(3, 6), 0);
  EXPECT_EQ(qocGuiwPart::clefRowOf(9, 0), 0);
  EXPECT_EQ(qocGuiwPart::clefRowOf(1, -2), 0);
}

// A clef the table lacks shows "記号なし" and keeps its values until a
// clef is picked; picking one takes the row's clef and offset.
TEST_F(PartDialogTest, UnknownClefShowsNoneAndKeepsItsValues) {
  qocPart* part = score->getPart(2);
  part->clefCode = 3;
  part->clefPosition = 6;
  qocGuiwPart dialog;
  open(dialog, 2);
  EXPECT_EQ(dialog.clefChoice, 0);
  EXPECT_EQ(textOf(dialog.clefBox.text()), "記号なし");
  EXPECT_EQ(dialog.working.clefCode, 3);
  EXPECT_EQ(dialog.working.clefPosition, 6);
  EXPECT_EQ(dialog.clefOffsetSpin.value(), 4);  // shown within -4..4
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(part->clefCode, 3);
  EXPECT_EQ(part->clefPosition, 6);

  ASSERT_TRUE(dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kClefId, qoDropListChosen), 12));
  EXPECT_EQ(dialog.clefChoice, 12);
  EXPECT_EQ(textOf(dialog.clefBox.text()), "テノール記号");
  EXPECT_EQ(dialog.working.clefCode, 3);
  EXPECT_EQ(dialog.working.clefPosition, -2);
  EXPECT_EQ(part->clefPosition, 6);  // not before apply
  EXPECT_TRUE(dialog.modified);
}

// The client is 732 x 220 with the default style; the controls stand
// where the layout puts them, inside the client and apart.
TEST_F(PartDialogTest, LayoutOfTheRows) {
  qocGuiwPart dialog;
  open(dialog, 1);
  int w = 0, h = 0;
  dialog.preferredSize(w, h);
  EXPECT_EQ(w, 732);
  EXPECT_EQ(h, 220);
  const struct {
    const char* name;
    qoCtrl* control;
    int x, y, w, h;
  } places[] = {
      {"name", &dialog.nameField, 124, 8, 170, 20},
      {"short name", &dialog.shortNameField, 333, 8, 60, 20},
      {"staff", &dialog.staffBox, 124, 32, 170, 20},
      {"clef", &dialog.clefBox, 124, 56, 170, 20},
      {"clef offset", &dialog.clefOffsetSpin, 398, 56, 60, 20},
      {"preview", &dialog.preview, 466, 56, 260, 106},
      {"transposition", &dialog.transSpin, 124, 80, 60, 20},
      {"transposition box", &dialog.transBox, 188, 80, 270, 20},
      {"chord octave", &dialog.chordSpin, 124, 104, 60, 20},
      {"ledger above", &dialog.ledgerAboveSpin, 124, 128, 60, 20},
      {"ledger below", &dialog.ledgerBelowSpin, 284, 128, 60, 20},
      {"lyrics", &dialog.lyricsCheck, 4, 152, 16, 20},
      {"lyric lines", &dialog.lyricLinesSpin, 204, 152, 60, 20},
      {"close", &dialog.closeButton, 628, 194, 100, 22},
      {"apply", &dialog.applyButton, 524, 194, 100, 22},
      {"revert", &dialog.revertButton, 420, 194, 100, 22},
  };
  for (const auto& p : places) {
    const qoRect& r = p.control->rect;
    EXPECT_EQ(r.x, p.x) << p.name;
    EXPECT_EQ(r.y, p.y) << p.name;
    EXPECT_EQ(r.width, p.w) << p.name;
    EXPECT_EQ(r.height, p.h) << p.name;
  }
  sudialog::expectInsideAndApart(dialog.controls, 732, 220, 4);
  // The request check is built but neither placed nor listed.
  EXPECT_LT(dialog.controls.indexOf(&dialog.requestCheck), 0);
  EXPECT_EQ(dialog.requestCheck.rect.width, 0);
}

// The preview shows the working staff through the page renderer with the
// screen's music font: five lines, then one line once "一線譜" is chosen,
// before anything is applied.
TEST_F(PartDialogTest, PreviewDrawsTheWorkingStaff) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  qocDrawFontBmp font;
  ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
  mgr.musicFont = &font;
  ASSERT_TRUE(qocPageRenderer::createGlobal());
  qocGuiwPart dialog;
  open(dialog, 1);
  const qoRect box = dialog.preview.rect;
  const COLORREF ink = dialog.look->colour(7);
  qoBitmap page;
  ASSERT_TRUE(page.create(732, 220));
  // Rows of the preview with a long run of ink: the staff lines.
  auto staffRows = [&]() {
    page.fillBox(0, 0, 732, 220, RGB(1, 2, 3), 0);
    dialog.drawContent(page);
    std::vector<int> rows;
    for (int y = box.y; y < box.y + box.height; ++y) {
      int n = 0;
      for (int x = box.x; x < box.x + box.width; ++x)
        if (page.getPixel(x, y) == ink) ++n;
      if (n >= 120) rows.push_back(y - box.y);
    }
    return rows;
  };
  std::vector<int> five = staffRows();
  ASSERT_EQ(five.size(), 5u);
  for (size_t i = 1; i < five.size(); ++i) EXPECT_EQ(five[i] - five[i - 1], 8);
  EXPECT_EQ(five[2], box.height / 2);
  dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kStaffId, qoDropListChosen), 1);
  EXPECT_EQ(staffRows(), (std::vector<int>{box.height / 2}));
  EXPECT_EQ(score->getPart(1)->staffKind, 2);
  // Unbound it shows only the panel colour.
  dialog.preview.bind(nullptr, 0, false);
  EXPECT_TRUE(staffRows().empty());
  mgr.musicFont = nullptr;
  qocPageRenderer::destroyGlobal();
}

// Apply writes every edited value into the part, the interval through the
// edit manager as one undo step, marks the score and keeps the dialog's
// values as the new reference.
TEST_F(PartDialogTest, ApplyWritesTheWorkingCopyIntoThePart) {
  qocPart* part = score->getPart(2);
  ASSERT_EQ(part->transposition(), 0);
  qocGuiwPart dialog;
  open(dialog, 2);
  EXPECT_TRUE(dialog.applyButton.disabled);
  dialog.controlsEditedText(nullptr, qocGuiwPart::kNameId, "Clarinet");
  dialog.controlsEditedText(nullptr, qocGuiwPart::kShortNameId, "Cl.");
  dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kStaffId, qoDropListChosen), 1);
  dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kClefId, qoDropListChosen), 9);
  dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kTransId, qoDropListChosen), 1);
  EXPECT_TRUE(dialog.differs);
  EXPECT_EQ(dialog.request, 1);
  EXPECT_FALSE(dialog.requestCheck.disabled);
  EXPECT_EQ(dialog.transSpin.value(), -2);
  EXPECT_EQ(textOf(dialog.transBox.text()), "-02 Bb Cl");
  EXPECT_EQ(pressSpin(dialog, dialog.chordSpin, true), 1);
  EXPECT_EQ(pressSpin(dialog, dialog.ledgerAboveSpin, true), 1);
  EXPECT_EQ(pressSpin(dialog, dialog.ledgerBelowSpin, false), 1);
  // Lines are greyed until lyrics are shown.
  EXPECT_TRUE(dialog.lyricLinesSpin.disabled);
  dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kLyricsId, 0), 1);
  EXPECT_FALSE(dialog.lyricLinesSpin.disabled);
  EXPECT_EQ(pressSpin(dialog, dialog.lyricLinesSpin, true), 1);
  EXPECT_TRUE(dialog.modified);
  EXPECT_FALSE(dialog.applyButton.disabled);
  EXPECT_FALSE(dialog.revertButton.disabled);
  // Nothing reaches the part before apply.
  EXPECT_NE(textOf(part->name), "Clarinet");
  EXPECT_EQ(part->transposition(), 0);
  EXPECT_EQ(undoCount(), 0);
  EXPECT_TRUE(host.marks.empty());

  ASSERT_TRUE(dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kApplyId, 0), 1));
  EXPECT_EQ(textOf(part->name), "Clarinet");
  EXPECT_EQ(textOf(part->shortName), "Cl.");
  EXPECT_EQ(part->staffKind, 3);
  EXPECT_EQ(part->clefCode, 3);
  EXPECT_EQ(part->clefPosition, 4);
  EXPECT_EQ(part->ledgerAbove, 5);
  EXPECT_EQ(part->ledgerBelow, 3);
  EXPECT_EQ(part->showLyrics, 1);
  EXPECT_EQ(part->lyricLines, 2);
  EXPECT_EQ(part->chordOctave(), 1);
  EXPECT_EQ(part->transposition(), -2);
  ASSERT_EQ(undoCount(), 1);
  EXPECT_EQ(newestKinds(), (std::vector<int>{31}));
  // Marked (the undo step marks it too), never unmarked.
  ASSERT_FALSE(host.marks.empty());
  for (bool mark : host.marks) EXPECT_TRUE(mark);
  EXPECT_FALSE(dialog.modified);
  EXPECT_FALSE(dialog.differs);
  EXPECT_EQ(dialog.request, 0);
  EXPECT_TRUE(dialog.applyButton.disabled);
  EXPECT_TRUE(dialog.requestCheck.disabled);

  // A second apply without edits leaves the interval alone.
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(undoCount(), 1);
  // The step gives the old interval back.
  ASSERT_TRUE(mgr.undoExec.undo());
  EXPECT_EQ(part->transposition(), 0);
}

// Choosing the part's own interval from the list changes nothing of it.
TEST_F(PartDialogTest, ChoosingTheSameIntervalLeavesItAlone) {
  qocPart* part = score->getPart(1);
  part->setTransposition(-2);
  qocGuiwPart dialog;
  open(dialog, 1);
  EXPECT_EQ(dialog.transSpin.value(), -2);
  dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kTransId, qoDropListChosen), 1);
  EXPECT_FALSE(dialog.differs);
  EXPECT_EQ(dialog.request, 0);
  EXPECT_TRUE(dialog.modified);
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(part->transposition(), -2);
  EXPECT_EQ(undoCount(), 0);
  // A position past the list gives 0.
  dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kTransId, qoDropListChosen), 9);
  EXPECT_EQ(dialog.working.transposition, 0);
  EXPECT_TRUE(dialog.differs);
}

// A drum part shows 0 and greys its interval and chord octave; apply never
// changes its interval.
TEST_F(PartDialogTest, DrumPartKeepsItsInterval) {
  qocPartSettings drums;
  drums.kind = 3;
  drums.name = "Drums";
  qocPart* part = score->insertPart(5, drums, nullptr, nullptr);
  ASSERT_NE(part, nullptr);
  ASSERT_TRUE(part->isDrum());
  qocGuiwPart dialog;
  open(dialog, 5);
  EXPECT_TRUE(dialog.drum);
  EXPECT_EQ(dialog.transSpin.value(), 0);
  EXPECT_TRUE(dialog.transSpin.disabled);
  EXPECT_TRUE(dialog.transBox.disabled);
  EXPECT_TRUE(dialog.chordSpin.disabled);
  EXPECT_EQ(pressSpin(dialog, dialog.transSpin, true), 0);
  dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kTransId, qoDropListChosen), 3);
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(part->transposition(), 0);
  EXPECT_EQ(undoCount(), 0);
}

// "元に戻す" takes the part's values again; a name committed unchanged
// still counts as an edit.
TEST_F(PartDialogTest, RevertAndUnchangedNameCommit) {
  qocPart* part = score->getPart(1);
  part->name = "Flute";
  qocGuiwPart dialog;
  open(dialog, 1);
  dialog.controlsEditedText(nullptr, qocGuiwPart::kNameId, "Flute");
  EXPECT_TRUE(dialog.modified);
  EXPECT_FALSE(dialog.applyButton.disabled);
  dialog.controlsEditedText(nullptr, qocGuiwPart::kNameId, "Piccolo");
  pressSpin(dialog, dialog.transSpin, false);
  EXPECT_EQ(dialog.working.transposition, -1);
  EXPECT_TRUE(dialog.differs);
  ASSERT_TRUE(dialog.controlsCommand(nullptr, MAKEWPARAM(qocGuiwPart::kRevertId, 0), 1));
  EXPECT_EQ(textOf(dialog.working.name), "Flute");
  EXPECT_EQ(textOf(dialog.nameField.text()), "Flute");
  EXPECT_EQ(dialog.working.transposition, 0);
  EXPECT_FALSE(dialog.differs);
  EXPECT_FALSE(dialog.modified);
  EXPECT_TRUE(dialog.applyButton.disabled);
  EXPECT_TRUE(dialog.revertButton.disabled);
  EXPECT_TRUE(host.marks.empty());
}

// "閉じる" after an edit asks "変更を反映しますか？": Yes applies and
// closes, No closes without applying, Cancel keeps the dialog and its edit.
// The name is typed into the in-place editor as a person would.
TEST_F(PartDialogTest, ClosingQuestionThreeAnswers) {
  const struct {
    int answer;
    bool closedByButton;
    const char* partName;
  } cases[] = {{IDYES, true, "Horn"}, {IDNO, true, ""}, {IDCANCEL, false, ""}};
  for (const auto& c : cases) {
    qocPart* part = score->getPart(3);
    part->name = "";
    g_asked.clear();
    g_answer = c.answer;
    qocGuiwPart dialog;
    ASSERT_TRUE(dialog.load(3));
    bool openAfterClose = false;
    std::string keptName;
    Script script({
        [](qocGuiwPart& d) { sudialog::clickOn(d, d.nameField); },
        [](qocGuiwPart& d) { sudialog::typeIntoEditor(d, "Horn"); },
        [](qocGuiwPart& d) { sudialog::clickOn(d, d.closeButton); },
        [&](qocGuiwPart& d) {
          openAfterClose = d.hwnd != nullptr;
          keptName = textOf(d.working.name);
          // Leave for good: no edits to ask about any more.
          g_answer = IDNO;
          PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0);
        },
    });
    EXPECT_EQ(dialog.run(owner), 0) << c.answer;
    EXPECT_EQ(script.caption, "パートの設定 - パート 3");
    EXPECT_EQ(script.client.right, 732);
    EXPECT_EQ(script.client.bottom, 220);
    ASSERT_FALSE(g_asked.empty()) << c.answer;
    EXPECT_EQ(g_asked[0], "変更を反映しますか？");
    EXPECT_EQ(textOf(part->name), c.partName) << c.answer;
    if (!c.closedByButton) {
      EXPECT_TRUE(openAfterClose);
      EXPECT_EQ(keptName, "Horn");
      EXPECT_EQ(g_asked.size(), 2u);
    } else {
      EXPECT_EQ(g_asked.size(), 1u) << c.answer;
    }
  }
  // Without edits it closes unasked.
  g_asked.clear();
  qocGuiwPart dialog;
  ASSERT_TRUE(dialog.load(3));
  Script script({[](qocGuiwPart& d) { sudialog::clickOn(d, d.closeButton); }});
  EXPECT_EQ(dialog.run(owner), 0);
  EXPECT_FALSE(script.overran);
  EXPECT_TRUE(g_asked.empty());
}

}  // namespace partdialog
