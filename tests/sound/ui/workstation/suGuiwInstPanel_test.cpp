// The workstation instrument panel as a child of a real window, with real
// clicks: the buttons by selection, playing the clicked instrument on the
// workstation's first part, editors opened and shown again, "再読" and
// "解放" through their questions (the box answerer), "新規" and "ﾌｧｲﾙ"
// through their real modal dialogs, and "楽器" handed to the workstation's
// window interface. Instruments are written with the sound source's own
// writer in a throwaway sound folder.
#include "suGuiwInstPanel.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "../../../base/core/qoTraceCapture.h"
#include "../../data/suFileTestUtil.h"
#include "../controls/suControlTestUtil.h"
#include "qoClock.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "suFileWriter.h"
#include "suGuiwEd.h"
#include "suGuiwInstInfoDlg.h"
#include "suGuiwTypeSelDlg.h"
#include "suGuiwWinSetEd.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsWindows.h"

namespace instpaneltest {

using sucontrols::pumpRounds;

std::string s(const qoStr& text) { return text.text() ? text.text() : ""; }

// Boxes answered from a script; with no answer left a question is
// answered No and a three-button one Cancel. Every text is kept.
struct Boxes {
  static inline std::deque<int> answers;
  static inline std::vector<std::string> shown;
  static int answer(HWND__*, const char* text, const char*, unsigned style) {
    shown.push_back(text ? text : "");
    if (answers.empty()) {
      if ((style & 0xF) == MB_YESNOCANCEL) return IDCANCEL;
      return (style & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  static void noWait(uint32_t) {}
  Boxes() : boxBefore(qoMessageBoxInstall(answer)), waitBefore(qoWaitInstall(noWait)) {
    answers.clear();
    shown.clear();
  }
  ~Boxes() {
    qoMessageBoxInstall(boxBefore);
    qoWaitInstall(waitBefore);
  }
  qoMessageBoxFn boxBefore;
  qoWaitFn waitBefore;
};

class Host : public suFileScratch {
public:
  qoWin* mainWindow() override { return main; }
  bool refreshSoundWindows() override {
    ++soundRefreshes;
    return true;
  }
  // The controller's answers the panel asks for.
  bool isUsedByScore(suInstFile*) override { return inScore; }
  bool showPart(suVqsInst* player) override {
    partsShown.push_back(player);
    return true;
  }
  bool closeInstrumentEditor(suInstFile* document) override {
    editorsClosed.push_back(document);
    return false;
  }
  std::string work(const std::string& file) { return at("inst\\Work Preset\\" + file); }
  qoWin* main = nullptr;
  int soundRefreshes = 0;
  bool inScore = false;
  std::vector<suVqsInst*> partsShown;
  std::vector<suInstFile*> editorsClosed;
};

// A small editor: the set makes one for every work instrument of kind 1.
class Editor : public suGuiwEd {
public:
  Editor() { ++live(); }
  ~Editor() override { --live(); }
  bool preferredSize(int& w, int& h) override {
    w = 200;
    h = 100;
    return true;
  }
  static int& live() {
    static int n = 0;
    return n;
  }
};
suGuiwEd* makeEditor(suInstFile*) { return new Editor(); }

// The sound windows' side of the workstation as far as the panel reaches
// it: the real instrument-editor set, and what the instrument list is
// asked to take.
class Windows : public suWsWindows {
public:
  bool openParamWindow(void*, const char*) override { return false; }
  bool paramWindowFor(void*) override { return false; }
  bool openInInstrumentList(void* object) override {
    listed.push_back(object);
    return true;
  }
  bool notifyInstrumentList() override { return true; }
  int instrumentListValue() override { return 0; }
  bool instrumentListFlag() override { return false; }
  bool shareInstrumentValue(int) override { return false; }
  bool refresh() override { return true; }
  qoWin* openEditor(suWs* ws, suInstFile* instrument) override {
    return editors.openEditor(ws, instrument);
  }
  qoWin* findEditor(suInstFile* instrument) override { return editors.findEditor(instrument); }
  qoWin* detachEditor(suInstFile* instrument) override { return editors.detachEditor(instrument); }
  suGuiwWinSetEd editors;
  std::vector<void*> listed;
};

class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(400, 500);
  }
};

// The panel with its modal dialogs driven from a timer inside their own
// loops: the type dialog takes typeToChoose (0: cancelled), the
// information dialog is closed at once after its setup is recorded.
class Panel : public suGuiwInstPanel {
public:
  int runTypeDialog(suGuiwTypeSelDlg& dialog) override {
    ++typeRuns;
    typeDialog = &dialog;
    current = this;
    SetTimer(nullptr, 0, 20, &Panel::onTypeTimer);
    const int answer = suGuiwInstPanel::runTypeDialog(dialog);
    typeDialog = nullptr;
    return answer;
  }
  int runInfoDialog(suGuiwInstInfoDlg& dialog) override {
    infoRuns.push_back({s(dialog.title), dialog.mode, dialog.instrument});
    infoDialog = &dialog;
    current = this;
    SetTimer(nullptr, 0, 20, &Panel::onInfoTimer);
    const int answer = suGuiwInstPanel::runInfoDialog(dialog);
    infoDialog = nullptr;
    return answer;
  }

  static void CALLBACK onTypeTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    suGuiwTypeSelDlg* d = current ? current->typeDialog : nullptr;
    if (!d || !d->hwnd) return;
    if (current->typeToChoose == 0) {
      PostMessageA(d->hwnd, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    d->selectType(current->typeToChoose);
    const qoRect& r = d->okButton.rect;
    const LPARAM at = MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2);
    PostMessageA(d->content.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(d->content.hwnd, WM_LBUTTONUP, 0, at);
  }
  static void CALLBACK onInfoTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    suGuiwInstInfoDlg* d = current ? current->infoDialog : nullptr;
    if (d && d->hwnd) PostMessageA(d->hwnd, WM_COMMAND, IDCANCEL, 0);
  }

  struct InfoRun {
    std::string title;
    int mode;
    suInstFile* instrument;
  };
  int typeToChoose = 0;
  int typeRuns = 0;
  std::vector<InfoRun> infoRuns;
  suGuiwTypeSelDlg* typeDialog = nullptr;
  suGuiwInstInfoDlg* infoDialog = nullptr;
  static inline Panel* current = nullptr;
};

// An instrument file of kind 1 with one content per name, written by the
// sound source's own writer.
void putInstrument(Host& host, const std::string& path, std::vector<const char*> contents) {
  suContentInstFile doc;
  doc.header.kind = suPresetStore::kindWork;
  doc.header.instType = 1;
  doc.header.nameFromFile = true;
  doc.header.program = 1;
  doc.header.category = 1;
  doc.header.space = "Work Preset";
  doc.header.name = qoStr(path.c_str()).fileTitle();
  for (const char* name : contents) {
    suInstContent* content = doc.contents.append(new suInstContent());
    content->newKeyMap();
    content->name = name;
  }
  ASSERT_TRUE(host.makeFolderOf(path));
  suInstId id;
  id.create();
  suFileWriter writer;
  ASSERT_EQ(0, writer.writeInstrument(path.c_str(), &doc, id, doc.header)) << path;
}

std::vector<std::string> contentNames(suInstFile* document) {
  std::vector<std::string> out;
  for (int i = 0; i < document->contentCount(); ++i) out.push_back(s(document->contentName(i)));
  return out;
}

class InstPanel : public ::testing::Test {
public:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    makerBefore = suGuiwWinSetEd::setAudioEditorMaker(makeEditor);
    liveAtStart = Editor::live();
    ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &main;
    ws.setWindows(&windows);
    piano = host.work("Piano-0001-0001.vqswork");
    organ = host.work("Organ-0001-0001.vqswork");
    putInstrument(host, piano, {"normal", "soft"});
    putInstrument(host, organ, {"normal"});
    ASSERT_TRUE(panel.initPanel(&ws, nullptr));
    ASSERT_TRUE(panel.createChild(GetModuleHandleA(nullptr), main.hwnd, 22));
    panel.moveResize(0, 0, suGuiwInstPanel::kWidth, 400, true);
    panel.show(SW_SHOWNA);
    pumpRounds();
  }
  void TearDown() override {
    windows.editors.deleteAll();
    flushDeletions();
    panel.destroyWindow();
    ws.assignInstrument(ws.previews[0], nullptr);
    ws.setWindows(nullptr);
    main.destroyWindow();
    pumpRounds();
    qoWinDeleteQueue::destroy();
    EXPECT_EQ(liveAtStart, Editor::live()) << "an editor object leaked";
    suGuiwWinSetEd::setAudioEditorMaker(makerBefore);
  }

  // A loaded instrument of the workstation, listed by the panel.
  suInstFile* load(const std::string& path) {
    suInstFile* document = nullptr;
    if (!ws.readInstrumentFile(path.c_str(), &document)) return nullptr;
    ws.registerInstrument(document);
    panel.reloadList();
    return document;
  }
  // A point of the instrument's row, left of its buttons.
  POINT rowPoint(suInstFile* document) {
    qoRect row;
    EXPECT_TRUE(panel.list.rowRect(document, row));
    return POINT{panel.list.rect.x + row.x + 12,
                 panel.list.rect.y + row.y - panel.list.scroll.position + row.height / 2};
  }
  void click(int x, int y, bool twice = false) {
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    if (twice) {
      SendMessageA(panel.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
      SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    pumpRounds();
  }
  void clickRow(suInstFile* document, bool twice = false) {
    const POINT p = rowPoint(document);
    click(p.x, p.y, twice);
  }
  void clickButton(int id) {
    qoCtrl* button = panel.buttons.elementById(id);
    ASSERT_NE(nullptr, button);
    click(button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2);
  }
  bool enabled(int id) {
    qoCtrl* button = panel.buttons.elementById(id);
    return button && !button->disabled;
  }
  bool listed(suInstFile* document) {
    return panel.list.workIndexOf(document) >= 0 || panel.list.systemIndexOf(document) >= 0;
  }
  void flushDeletions() {
    pumpRounds();
    qoWin::flushDeleteQueue();
  }

  Boxes boxes;
  Host host;
  Owner main;
  suWs ws;
  Windows windows;
  Panel panel;
  std::string piano, organ;
  suGuiwWinSetEd::editorMaker makerBefore = nullptr;
  int liveAtStart = 0;
};

// ---- Buttons and clicks ------------------------------------------------------

// "楽器" and "新規" always; "解放" with a selection; "再読" only for unsaved
// edits; "ﾌｧｲﾙ" for a work instrument that is no placeholder.
TEST_F(InstPanel, ButtonsFollowTheSelectedInstrument) {
  suInstFile* document = load(piano);
  ASSERT_NE(nullptr, document);
  const struct {
    const char* what;
    bool select;
    int storage;
    int state;
    bool modified;
    bool release, reload, file;
  } cases[] = {
      {"nothing selected", false, 1, 4, false, false, false, false},
      {"saved work instrument", true, 1, 4, false, true, false, true},
      {"edited work instrument", true, 1, 4, true, true, true, true},
      {"installed instrument", true, 2, 4, false, true, false, false},
      {"placeholder", true, 1, 5, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    document->header.kind = c.storage;
    document->state = c.state;
    document->modified = c.modified ? 1 : 0;
    panel.reloadList();
    if (c.select) clickRow(document);
    else click(20, panel.list.rect.y + panel.list.rect.height - 10);
    EXPECT_EQ(c.select ? document : nullptr, panel.selectedDocument());
    EXPECT_TRUE(enabled(suGuiwInstPanel::kChooseId));
    EXPECT_TRUE(enabled(suGuiwInstPanel::kNewId));
    EXPECT_EQ(c.release, enabled(suGuiwInstPanel::kReleaseId));
    EXPECT_EQ(c.reload, enabled(suGuiwInstPanel::kReloadId));
    EXPECT_EQ(c.file, enabled(suGuiwInstPanel::kFileId));
  }
}

// A click plays the instrument on the workstation's first part at once; a
// click on empty room clears that part's instrument.
TEST_F(InstPanel, ClickedInstrumentPlaysOnTheFirstPartAndEmptyRoomClearsIt) {
  suInstFile* pianoDoc = load(piano);
  suInstFile* organDoc = load(organ);
  ASSERT_TRUE(pianoDoc && organDoc);
  ASSERT_TRUE(ws.registerPlayer(&ws.previews[0]));
  clickRow(organDoc);
  EXPECT_EQ(organDoc, ws.previews[0].instrument());
  // The controller was asked to bring that part into view.
  EXPECT_EQ(std::vector<suVqsInst*>{&ws.previews[0]}, host.partsShown);
  clickRow(pianoDoc);
  EXPECT_EQ(pianoDoc, ws.previews[0].instrument());
  // The part still renders after the swap.
  bool stillRendered = false;
  for (int i = 0; i < ws.participants.size(); ++i) stillRendered |= ws.participants.at(i) == &ws.previews[0];
  EXPECT_TRUE(stillRendered);
  click(20, panel.list.rect.y + panel.list.rect.height - 10);
  EXPECT_EQ(nullptr, ws.previews[0].instrument());
  EXPECT_EQ(nullptr, panel.selectedDocument());
  EXPECT_EQ(2u, host.partsShown.size()) << "empty room brings no part into view";
  ws.unregisterPlayer(&ws.previews[0]);
}

// A double click opens the instrument's editor; once that editor is hidden
// a double click shows the same window again instead of a second editor.
TEST_F(InstPanel, DoubleClickOpensTheEditorAndShowsAHiddenOneAgain) {
  suInstFile* document = load(piano);
  ASSERT_NE(nullptr, document);
  clickRow(document, true);
  suGuiwEd* editor = windows.editors.findEditor(document);
  ASSERT_NE(nullptr, editor);
  ASSERT_NE(nullptr, editor->hwnd);
  const HWND first = editor->hwnd;
  ASSERT_TRUE(editor->hideEditor());
  ASSERT_EQ(1, document->editorHidden);
  ASSERT_FALSE(IsWindowVisible(first));
  clickRow(document, true);
  EXPECT_EQ(editor, windows.editors.findEditor(document));
  EXPECT_EQ(1, windows.editors.count());
  EXPECT_EQ(first, editor->hwnd);
  EXPECT_TRUE(IsWindowVisible(first));
  EXPECT_EQ(0, document->editorHidden);
  // The bar's open-editor command reaches the same editor.
  SendMessageA(panel.hwnd, WM_COMMAND, suGuiwInstPanel::kOpenEditorId, 0);
  pumpRounds();
  EXPECT_EQ(1, windows.editors.count());
  panel.closeAllEditors();
  flushDeletions();
  EXPECT_EQ(0, windows.editors.count());
}

// ---- 再読 and 解放 through their questions -----------------------------------

// "再読" asks first; No keeps the edits; Yes closes the editor and reads the
// file again into the same document, which the part keeps playing.
TEST_F(InstPanel, ReloadAsksThenReadsTheFileAgainIntoTheSameDocument) {
  suInstFile* document = load(piano);
  ASSERT_NE(nullptr, document);
  clickRow(document);
  ASSERT_TRUE(ws.registerPlayer(&ws.previews[0]));
  ASSERT_EQ(document, ws.previews[0].instrument());
  // An edit: a content renamed, the document marked modified.
  dynamic_cast<suContentInstFile*>(document)->contents.at(1)->name = "edited";
  document->setModified(true);
  panel.refresh();
  ASSERT_TRUE(enabled(suGuiwInstPanel::kReloadId));
  panel.openEditor(document);
  ASSERT_NE(nullptr, windows.editors.findEditor(document));

  Boxes::answers = {IDNO};
  clickButton(suGuiwInstPanel::kReloadId);
  ASSERT_EQ(1u, Boxes::shown.size());
  EXPECT_EQ("「 Piano-0001-0001 」の編集をキャンセルしますか？", Boxes::shown[0]);
  EXPECT_EQ((std::vector<std::string>{"normal", "edited"}), contentNames(document));
  EXPECT_EQ(1, document->modified);
  EXPECT_NE(nullptr, windows.editors.findEditor(document));

  Boxes::answers = {IDYES};
  clickButton(suGuiwInstPanel::kReloadId);
  flushDeletions();
  EXPECT_EQ(2u, Boxes::shown.size());
  EXPECT_EQ((std::vector<std::string>{"normal", "soft"}), contentNames(document));
  EXPECT_EQ(0, document->modified);
  EXPECT_EQ(nullptr, windows.editors.findEditor(document));
  EXPECT_EQ(document, ws.openInstruments.at(ws.openInstruments.indexOf(document)));
  EXPECT_EQ(document, ws.previews[0].instrument());
  EXPECT_FALSE(enabled(suGuiwInstPanel::kReloadId));
  ws.unregisterPlayer(&ws.previews[0]);
}

// "解放": Cancel at the save question keeps the instrument; No releases it:
// its editor closes, the part lets it go, the workstation no longer holds
// it and the list no longer shows it.
TEST_F(InstPanel, ReleaseAsksToSaveAndCancelKeepsTheInstrument) {
  suInstFile* document = load(piano);
  ASSERT_NE(nullptr, document);
  clickRow(document);
  document->setModified(true);
  panel.openEditor(document);
  ASSERT_NE(nullptr, windows.editors.findEditor(document));

  Boxes::answers = {IDCANCEL};
  clickButton(suGuiwInstPanel::kReleaseId);
  ASSERT_EQ(1u, Boxes::shown.size());
  EXPECT_EQ("Audio 楽器「 Piano-0001-0001 」の変更を保存しますか？", Boxes::shown[0]);
  EXPECT_GE(ws.openInstruments.indexOf(document), 0);
  EXPECT_TRUE(listed(document));
  EXPECT_EQ(document, panel.selectedDocument());
  EXPECT_NE(nullptr, windows.editors.findEditor(document));

  Boxes::answers = {IDNO};
  clickButton(suGuiwInstPanel::kReleaseId);
  flushDeletions();
  EXPECT_EQ(2u, Boxes::shown.size());
  // Output is idle: the workstation's queue ran the release at once.
  EXPECT_EQ(-1, ws.openInstruments.indexOf(document));
  EXPECT_EQ(nullptr, ws.previews[0].instrument());
  EXPECT_EQ(nullptr, windows.editors.findEditor(document));
  // Asked of the controller once, for the released instrument only.
  EXPECT_EQ(std::vector<suInstFile*>{document}, host.editorsClosed);
  EXPECT_EQ(nullptr, panel.selectedDocument());
  EXPECT_EQ(0, panel.list.workCount());
  EXPECT_FALSE(enabled(suGuiwInstPanel::kReleaseId));
  EXPECT_GE(host.soundRefreshes, 1);
}

// An instrument the score uses is released only after its own question;
// an unmodified one is then not asked about saving.
TEST_F(InstPanel, ReleaseOfAnInstrumentTheScoreUsesAsksFirst) {
  suInstFile* document = load(piano);
  ASSERT_NE(nullptr, document);
  clickRow(document);
  host.inScore = true;
  Boxes::answers = {IDNO};
  clickButton(suGuiwInstPanel::kReleaseId);
  ASSERT_EQ(1u, Boxes::shown.size());
  EXPECT_EQ("「 Piano-0001-0001 」は楽曲で使用中です。解放しますか？", Boxes::shown[0]);
  EXPECT_GE(ws.openInstruments.indexOf(document), 0);

  Boxes::answers = {IDYES};
  clickButton(suGuiwInstPanel::kReleaseId);
  EXPECT_EQ(2u, Boxes::shown.size());
  EXPECT_EQ(-1, ws.openInstruments.indexOf(document));
}

// ---- 新規, ﾌｧｲﾙ and 楽器 ---------------------------------------------------------

// A cancelled type choice makes nothing; a chosen one makes a modified work
// instrument named NewSound-0001-0001 in the Work Preset folder, listed,
// selected, played on the first part and open in its editor.
TEST_F(InstPanel, NewInstrumentFollowsTheTypeDialog) {
  // Cancelled, and a type the workstation makes no document of (2).
  for (int type : {0, 2}) {
    SCOPED_TRACE(type);
    panel.typeToChoose = type;
    qoTraceCapture trace;
    clickButton(suGuiwInstPanel::kNewId);
    EXPECT_EQ(0, ws.openInstruments.count());
    EXPECT_EQ(type != 0, trace.contents().find("E:suGuiwInstPanel:") != std::string::npos);
  }
  EXPECT_EQ(2, panel.typeRuns);

  panel.typeToChoose = 1;
  clickButton(suGuiwInstPanel::kNewId);
  EXPECT_EQ(3, panel.typeRuns);
  ASSERT_EQ(1, ws.openInstruments.count());
  suInstFile* made = ws.openInstruments.at(0);
  EXPECT_EQ(1, made->kind);
  EXPECT_EQ("NewSound-0001-0001", s(made->header.name));
  EXPECT_EQ(host.work("NewSound-0001-0001.vqswork"), s(made->header.path));
  EXPECT_EQ(suPresetStore::kindWork, made->header.kind);
  EXPECT_EQ(suInstFile::stateInitial, made->state);
  EXPECT_EQ(1, made->modified);
  EXPECT_EQ(1, made->contentCount());
  EXPECT_NE(0, made->id.date);
  EXPECT_EQ(made, panel.selectedDocument());
  EXPECT_TRUE(listed(made));
  EXPECT_EQ(made, ws.previews[0].instrument());
  EXPECT_NE(nullptr, windows.editors.findEditor(made));
  // Unsaved edits: reload is offered.
  EXPECT_TRUE(enabled(suGuiwInstPanel::kReloadId));
  // Nothing was written.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(host.work("NewSound-0001-0001.vqswork").c_str()));
}

// "ﾌｧｲﾙ" and the row's own button of an edited work instrument both run
// the information dialog in its save mode for that instrument.
TEST_F(InstPanel, FileButtonAndRowButtonRunTheSaveDialog) {
  suInstFile* document = load(organ);
  ASSERT_NE(nullptr, document);
  clickRow(document);
  clickButton(suGuiwInstPanel::kFileId);
  ASSERT_EQ(1u, panel.infoRuns.size());
  EXPECT_EQ(suGuiwInstInfoDlg::kModeSave, panel.infoRuns[0].mode);
  EXPECT_EQ(document, panel.infoRuns[0].instrument);
  EXPECT_EQ("Audio 楽器の保存 - Organ-0001-0001", panel.infoRuns[0].title);

  // An edited work instrument shows its row button; its click posts 1423.
  document->setModified(true);
  panel.reloadList();
  ASSERT_EQ(1, document->modifiedShown);
  qoRect row;
  ASSERT_TRUE(panel.list.rowRect(document, row));
  const int x = panel.list.rect.x + row.x + row.width - suGuiwAudioInstList::kButtonRightMargin -
                suGuiwAudioInstList::kButtonWidth / 2;
  const int y = panel.list.rect.y + row.y - panel.list.scroll.position + row.height / 2;
  ASSERT_EQ(suGuiwInstPanel::kRowFileId, panel.list.buttonAt(qoPoint(x, y), document));
  click(x, y);
  ASSERT_EQ(2u, panel.infoRuns.size());
  EXPECT_EQ(document, panel.infoRuns[1].instrument);
  EXPECT_EQ(suGuiwInstInfoDlg::kModeSave, panel.infoRuns[1].mode);
}

// "楽器" hands the workstation's first part to its instrument list.
TEST_F(InstPanel, ChooseOpensTheInstrumentListForTheFirstPart) {
  clickButton(suGuiwInstPanel::kChooseId);
  ASSERT_EQ(1u, windows.listed.size());
  EXPECT_EQ(static_cast<void*>(&ws.previews[0]), windows.listed[0]);
}

// Layout: the list over the bar, both inside the gap; the panel's column.
TEST_F(InstPanel, LayoutPutsTheListOverTheBar) {
  const int g = panel.look->layout.cellGap;
  EXPECT_EQ(g, panel.list.rect.x);
  EXPECT_EQ(g, panel.list.rect.y);
  EXPECT_EQ(suGuiwInstPanel::kWidth - 2 * g, panel.list.rect.width);
  const int h = 400 - 2 * g;
  const int bar = 2 * g + suGuiwInstPanel::kBarButtons;
  EXPECT_EQ(h - bar + g, panel.list.rect.height);
  EXPECT_EQ(g + h - bar + g, panel.buttons.rect.y);
  EXPECT_EQ(bar, panel.buttons.rect.height);
  EXPECT_EQ(suGuiwInstPanel::kWidth, panel.preferredWidth());
}

}  // namespace instpaneltest

// The panel keeps the offered height and never takes more than its column.
TEST(suGuiwInstPanel, LayoutFitsTheOfferedRectangleToItsColumn) {
  suGuiwInstPanel list;
  const struct {
    int width, height;
    int expectWidth;
  } cases[] = {{1000, 500, suGuiwInstPanel::kWidth}, {suGuiwInstPanel::kWidth, 300, suGuiwInstPanel::kWidth}, {100, 40, 100}};
  for (const auto& c : cases) {
    ASSERT_TRUE(list.setInnerRect(qoRect(0, 0, c.width, c.height)));
    ASSERT_TRUE(list.layoutInner());
    EXPECT_EQ(list.innerRect().width, c.expectWidth) << c.width;
    EXPECT_EQ(list.innerRect().height, c.height) << c.width;
  }
}
