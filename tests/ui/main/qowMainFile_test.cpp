// The main window's file commands over the real score, file service and
// application object: the boxes and the file dialogs are answered by
// script, score files are written and read on disk below a throwaway home.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "suRackNoteEntry.h"
#include "../../score/model/qocScoreTestEnv.h"
#include "qoFileAccess.h"
#include "../../base/core/qoTestFileBytes.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoClock.h"
#include "qoaMain.h"
#include "qocPartNormal.h"
#include "qoaProductInfo.h"
#include "qocEditMgr.h"
#include "qocMuiMain.h"
#include "suInstFile.h"
#include "suRack.h"
#include "qocBar.h"
#include "qof0200.h"
#include "qof0250.h"
#include "qof0300.h"
#include "qofData.h"
#include "qofDataRec147.h"
#include "qofDocWriter.h"
#include "qowMain.h"

namespace {

struct ShownBox {
  std::string text;
  std::string caption;
  unsigned style;
};

struct ShownDialog {
  bool save;
  std::string title;
  std::string initial;  // the file-name box's first text
  std::string filter;   // the filter's NULs shown as '|'
};

struct DialogAnswer {
  bool confirm;
  std::string path;
  DWORD filter;  // 1-based, as the dialog leaves it
};

// Boxes, dialogs and the sound editors' settle question in the order they
// came: "box:<text>", "open:<title>", "save:<title>", "sound".
struct FileCommandScript {
  std::vector<std::string> events;
  std::vector<ShownBox> boxes;
  std::vector<int> boxAnswers;  // taken in order; then OK (Yes for questions)
  std::vector<ShownDialog> dialogs;
  std::vector<DialogAnswer> dialogAnswers;  // taken in order; then cancel
  int soundAnswer = 0;
};

FileCommandScript g_files;

int scriptedFileBox(HWND__*, const char* text, const char* caption, unsigned style) {
  g_files.boxes.push_back({text, caption ? caption : "", style});
  g_files.events.push_back(std::string("box:") + text);
  if (!g_files.boxAnswers.empty()) {
    int answer = g_files.boxAnswers.front();
    g_files.boxAnswers.erase(g_files.boxAnswers.begin());
    return answer;
  }
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

int WINAPI scriptedFileApiBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return scriptedFileBox(owner, text, caption, style);
}

std::string filterText(const char* filter) {
  std::string text;
  if (!filter) return text;
  while (*filter) {
    text += filter;
    text += '|';
    filter += strlen(filter) + 1;
  }
  return text;
}

BOOL runScriptedDialog(bool save, OPENFILENAMEA* ofn) {
  ShownDialog shown{save, ofn->lpstrTitle ? ofn->lpstrTitle : "", ofn->lpstrFile, filterText(ofn->lpstrFilter)};
  g_files.dialogs.push_back(shown);
  g_files.events.push_back((save ? "save:" : "open:") + shown.title);
  if (g_files.dialogAnswers.empty()) return FALSE;
  DialogAnswer answer = g_files.dialogAnswers.front();
  g_files.dialogAnswers.erase(g_files.dialogAnswers.begin());
  if (!answer.confirm) return FALSE;
  lstrcpynA(ofn->lpstrFile, answer.path.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = answer.filter;
  return TRUE;
}

BOOL WINAPI scriptedOpenDialog(OPENFILENAMEA* ofn) { return runScriptedDialog(false, ofn); }
BOOL WINAPI scriptedSaveDialog(OPENFILENAMEA* ofn) { return runScriptedDialog(true, ofn); }

qoFileAccessApi fileCommandApi() {
  qoFileAccessApi api = qoFileAccessSystemApi();
  api.getOpenFileName = scriptedOpenDialog;
  api.getSaveFileName = scriptedSaveDialog;
  api.messageBox = scriptedFileApiBox;
  return api;
}

// The sound-source controller with sound editors that answer as scripted.
class ScriptedSoundEditors : public qocMuiMain {
public:
  int settleSoundEdits(qoWin*) override {
    g_files.events.push_back("sound");
    return g_files.soundAnswer;
  }
};

std::string fileBytes(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "<none>";
  int c;
  while ((c = fgetc(f)) != EOF) bytes += (char)c;
  fclose(f);
  return bytes;
}

bool fileThere(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A binary score file's bytes without its checksum (bytes 18-21) and its
// save-time stamp (bytes 28-41, "YYYYMMDDhhmmss"): what two saves of the
// same score at different times share.
std::string withoutTimeOfSaving(std::string bytes) {
  if (bytes.size() < 42) return bytes;
  bytes.replace(18, 4, 4, '#');
  bytes.replace(28, 14, 14, '#');
  return bytes;
}

class qowMainFileTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_files = FileCommandScript();
    static const qoFileAccessApi api = fileCommandApi();
    previousApi = qoFileAccess::installApi(&api);
    previousBox = qoMessageBoxInstall(scriptedFileBox);
    ASSERT_TRUE(qoaMain::createGlobal());
    app = qoaMain::instance();
    product = str(qoaProductInfo::instance()->productName());
    qoMessageBox::open(product.c_str());
    previousEdit = qocEditMgr::setInstance(&edit);
    previousSound = qocMuiMain::setInstance(&sound);
    scoreFolder = str(qoaPath::instance()->folder(13, false));
    templateFolder = str(qoaPath::instance()->folder(15, false));
    CreateDirectoryA(scoreFolder.c_str(), nullptr);
    CreateDirectoryA(templateFolder.c_str(), nullptr);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    // The program entry's first document.
    ASSERT_TRUE(window->openScore("", 13, false));
    g_files.events.clear();
    g_files.boxes.clear();
  }

  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocMuiMain::setInstance(previousSound);
    qocEditMgr::setInstance(previousEdit);
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(previousBox);
    qoFileAccess::installApi(previousApi);
    qoFileAccess files;
    for (const char* folder : {"\\score", "\\template", "\\backup", "\\elsewhere"})
      files.deleteFolder((home + folder).c_str());
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  static std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

  bool dispatch(int command) { return window->onCommand(MAKEWPARAM(command, 0), 0); }

  std::string windowTitle() {
    char text[512] = {0};
    GetWindowTextA(window->hwnd, text, sizeof text);
    return text;
  }

  // The score as the user left it: a title to recognise and unsaved changes.
  void markScore(const char* text) {
    score->title = text;
    app->setModified(true);
  }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const ShownBox& box : g_files.boxes) texts.push_back(box.text);
    return texts;
  }

  // Saves the score as path through the save-as command.
  void saveAs(const std::string& path) {
    g_files.dialogAnswers.push_back({true, path, 1});
    ASSERT_TRUE(dispatch(5005));
    ASSERT_TRUE(fileThere(path)) << path;
  }

  qoaMain* app = nullptr;
  std::string product;
  std::string scoreFolder, templateFolder;
  qocEditMgr edit;
  ScriptedSoundEditors sound;
  std::unique_ptr<qowMain> window;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qocEditMgr* previousEdit = nullptr;
  qocMuiMain* previousSound = nullptr;
};

uint32_t g_meterNow = 0;
uint32_t meterClock() { return g_meterNow; }

// The status line's tick lets the parts' level meters fall while a
// document is attached; from the wind-down to the next opening it leaves
// them alone (they point into a score about to go), and a suspension
// asked for on another thread takes effect at the next tick.
TEST_F(qowMainFileTest, TheTickLowersPartMetersOnlyWhileADocumentIsAttached) {
  qoClockFn previousClock = qoClockInstall(meterClock);
  g_meterNow = 100000;
  // A note on the first part's meter, and 100 ms later a tick: one step.
  auto fallsAtTheTick = [&]() {
    qocPartNormal* part = dynamic_cast<qocPartNormal*>(score->getPart(1));
    EXPECT_NE(part, nullptr);
    if (!part) return false;
    part->meter.noteOn(60, 127);
    part->meter.lastTick = g_meterNow;
    g_meterNow += 100;
    window->updateStatusLine();
    return part->meter.level < 1.0;
  };
  ASSERT_TRUE(window->ready);
  EXPECT_FALSE(app->partUpdateSuspended);
  EXPECT_TRUE(fallsAtTheTick());

  ASSERT_TRUE(window->shutdownViews());
  EXPECT_TRUE(app->partUpdateSuspended);
  // The wind-down let the parts go; parts made before the views attach
  // again are still left alone.
  ASSERT_TRUE(score->newDocument());
  EXPECT_FALSE(fallsAtTheTick());

  ASSERT_TRUE(window->openScore("", 13, false));
  EXPECT_FALSE(app->partUpdateSuspended);
  EXPECT_TRUE(fallsAtTheTick());

  std::thread other([this] { app->requestPartUpdateSuspend(); });
  other.join();
  EXPECT_FALSE(fallsAtTheTick());
  EXPECT_TRUE(app->partUpdateSuspended);
  EXPECT_FALSE(app->partUpdateSuspendRequested.load());
  // Opening again drops a request still pending as well.
  app->requestPartUpdateSuspend();
  ASSERT_TRUE(window->openScore("", 13, false));
  EXPECT_TRUE(fallsAtTheTick());
  qoClockInstall(previousClock);
}

TEST_F(qowMainFileTest, TheFirstDocumentIsANewUnmodifiedDefaultScore) {
  EXPECT_TRUE(window->ready);
  EXPECT_EQ(score->parts.count(), 5);  // the conductor, two treble and two bass parts
  EXPECT_GT(score->bars.count(), 0);
  EXPECT_EQ(score->modified, 0);
  EXPECT_EQ(str(score->filePath), "");
  EXPECT_EQ(windowTitle(), product + " 9.77 - [新規]");
}

// "新規" (5000) on a modified score: the question names the document, Yes
// saves (save-as without a path) and only a good save lets the new score
// come; Cancel and a failed save keep everything.
TEST_F(qowMainFileTest, NewAsksAboutUnsavedChangesAndKeepsTheScoreUnlessLetGo) {
  struct Case {
    const char* name;
    bool modified;
    bool named;
    int answer;
    std::vector<DialogAnswer> dialogs;
    bool badFolder;  // the document's path lies in a folder that does not exist
    bool replaced;
    int dialogsShown;
    bool written;
  };
  std::string chosen = scoreFolder + "\\chosen.qom";
  std::string named = scoreFolder + "\\named.qom";
  const std::vector<Case> cases = {
      {"unmodified", false, false, IDCANCEL, {}, false, true, 0, false},
      {"never saved, No", true, false, IDNO, {}, false, true, 0, false},
      {"never saved, Cancel", true, false, IDCANCEL, {}, false, false, 0, false},
      {"never saved, Yes, saved as", true, false, IDYES, {{true, chosen, 1}}, false, true, 1, true},
      {"never saved, Yes, dialog cancelled", true, false, IDYES, {{false, "", 1}}, false, false, 1, false},
      {"named, Yes", true, true, IDYES, {}, false, true, 0, true},
      {"named, No", true, true, IDNO, {}, false, true, 0, false},
      {"named, Cancel", true, true, IDCANCEL, {}, false, false, 0, false},
      {"named, Yes, the write fails", true, true, IDYES, {}, true, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(window->openScore("", 13, false));
    DeleteFileA(chosen.c_str());
    DeleteFileA(named.c_str());
    std::string path = c.badFolder ? home + "\\elsewhere\\gone\\named.qom" : named;
    if (c.named) app->setDocumentTitle(path.c_str(), false);
    score->title = "kept";
    if (c.modified) app->setModified(true);
    g_files = FileCommandScript();
    g_files.boxAnswers = {c.answer};
    g_files.dialogAnswers = c.dialogs;

    EXPECT_TRUE(dispatch(5000));

    std::string question = (c.named ? path : std::string("新規")) + " への変更を保存しますか？";
    if (c.modified) {
      ASSERT_FALSE(g_files.boxes.empty());
      EXPECT_EQ(g_files.boxes[0].text, question);
      EXPECT_EQ(g_files.boxes[0].style, 0x40023u);
      EXPECT_EQ(g_files.boxes[0].caption, product);
    } else {
      EXPECT_TRUE(g_files.boxes.empty());
    }
    EXPECT_EQ((int)g_files.dialogs.size(), c.dialogsShown);
    if (c.dialogsShown > 0) { EXPECT_EQ(g_files.dialogs[0].title, "名前を付けて保存"); }
    EXPECT_EQ(fileThere(c.named ? named : chosen), c.written);
    EXPECT_TRUE(window->ready);
    if (c.replaced) {
      EXPECT_EQ(str(score->title), "");
      EXPECT_EQ(score->modified, 0);
      EXPECT_EQ(str(score->filePath), "");
      EXPECT_EQ(score->parts.count(), 5);
      EXPECT_EQ(windowTitle(), product + " 9.77 - [新規]");
    } else {
      EXPECT_EQ(str(score->title), "kept");
      EXPECT_EQ(score->modified, 1);
      EXPECT_EQ(str(score->filePath), c.named ? path : "");
    }
  }
  // The failed write said so.
  const std::vector<std::string> shown = boxTexts();
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "ファイルの作成に失敗しました。\n\n" + home + "\\elsewhere\\gone\\named.qom"),
            shown.end());
}

// Pending temperament edits are asked about first, then the sound editors'
// edits, then the save question; a cancel at any step keeps everything.
TEST_F(qowMainFileTest, PendingTemperamentAndSoundEditsAreSettledFirst) {
  const std::string temperament = "box:音律の設定が変更されています。楽譜へ反映しますか？";
  const std::string save = "box:新規 への変更を保存しますか？";
  struct Case {
    const char* name;
    std::vector<int> answers;
    int soundAnswer;
    std::vector<std::string> events;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"temperament cancelled", {IDCANCEL}, 0, {temperament}, false},
      {"sound editors cancelled", {IDYES}, 3, {temperament, "sound"}, false},
      {"both settled, changes let go", {IDNO, IDNO}, 0, {temperament, "sound", save}, true},
      {"both settled, save cancelled", {IDNO, IDCANCEL}, 0, {temperament, "sound", save}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(window->openScore("", 13, false));
    window->temperPanel.setup(nullptr, &score->temperament);
    window->temperPanel.setModified(true);
    markScore("kept");
    g_files = FileCommandScript();
    g_files.boxAnswers = c.answers;
    g_files.soundAnswer = c.soundAnswer;
    EXPECT_EQ(window->confirmSaveChanges(), c.replaced);
    EXPECT_EQ(g_files.events, c.events);
    if (!c.replaced) { EXPECT_EQ(str(score->title), "kept"); }
  }
  // Saving refuses while a sound editor keeps its edits: no dialog, no file.
  window->temperPanel.setModified(false);
  g_files = FileCommandScript();
  g_files.soundAnswer = 3;
  g_files.dialogAnswers.push_back({true, scoreFolder + "\\refused.qom", 1});
  for (int command : {5004, 5005, 5006}) EXPECT_TRUE(dispatch(command)) << command;
  EXPECT_TRUE(g_files.dialogs.empty());
  EXPECT_FALSE(fileThere(scoreFolder + "\\refused.qom"));
}

// Through the real sound-source controller and the rack's workstation: an
// edited instrument of a kind other than 1 is asked about before a score
// opens, and Cancel there keeps the score without the open dialog. An
// edited kind-1 instrument is not asked about here.
TEST_F(qowMainFileTest, AnEditedInstrumentIsAskedAboutBeforeAScoreOpens) {
  qocMuiMain controller;
  qocMuiMain::setInstance(&controller);
  ASSERT_TRUE(suRack::createGlobal());
  suWs& ws = suRack::instance()->workstation;
  suInstFile* bells = new suPerfInstFileKeyed();
  bells->header.name = "Bells";
  bells->modified = 1;
  suInstFile* piano = new suContentInstFile();
  piano->header.name = "Piano";
  piano->modified = 1;
  ASSERT_TRUE(ws.openInstruments.append(piano));
  ASSERT_TRUE(ws.openInstruments.append(bells));
  const std::string asked = "box:Audio 楽器「 Bells 」の変更を保存しますか？";
  const std::string save = "box:新規 への変更を保存しますか？";
  struct Case {
    const char* name;
    std::vector<int> answers;
    std::vector<std::string> events;
  } cases[] = {
      {"instrument question cancelled", {IDCANCEL}, {asked}},
      {"instrument edits dropped, score question cancelled", {IDNO, IDCANCEL}, {asked, save}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    markScore("kept");
    g_files = FileCommandScript();
    g_files.boxAnswers = c.answers;
    g_files.dialogAnswers.push_back({true, scoreFolder + "\\other.qom", 1});
    EXPECT_TRUE(dispatch(5002));
    EXPECT_EQ(g_files.events, c.events);
    EXPECT_TRUE(g_files.dialogs.empty());
    EXPECT_EQ(str(score->title), "kept");
  }
  suRack::destroyGlobal();
  qocMuiMain::setInstance(&sound);
}

TEST_F(qowMainFileTest, AMissingOrRefusedFileIsShownAndTheScoreStays) {
  std::string named = scoreFolder + "\\current.qom";
  saveAs(named);
  markScore("kept");
  std::string foreign = scoreFolder + "\\foreign.qom";
  std::string newer = scoreFolder + "\\newer.qom";
  std::string header("QOMV-SCORE");
  header.resize(16, '\0');
  ASSERT_TRUE(writeContainer(foreign, "NOT-A-SCORE", 9, 62, "x"));
  FILE* f = fopen(newer.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(header.data(), 1, header.size(), f);
  fputc(9, f);
  fputc(63, f);
  fwrite("\0\0\0\0\0\0\0\0", 1, 8, f);
  fclose(f);
  struct Case {
    const char* name;
    std::string path;
    size_t boxes;  // the file service's own message comes first
    std::string last;
  };
  std::string missing = scoreFolder + "\\missing.qom";
  const std::vector<Case> cases = {
      {"missing", missing, 1, "ファイルが見つかりません。\n\n" + missing},
      {"not a score", foreign, 2, "ファイルの読み込みに失敗しました。\n\n" + foreign},
      {"newer format", newer, 2, "ファイルの読み込みに失敗しました。\n\n" + newer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_files = FileCommandScript();
    EXPECT_FALSE(window->openScore(c.path.c_str(), 13, false));
    ASSERT_EQ(g_files.boxes.size(), c.boxes);
    EXPECT_EQ(g_files.boxes.back().text, c.last);
    EXPECT_TRUE(window->ready);
    EXPECT_EQ(str(score->title), "kept");
    EXPECT_EQ(score->modified, 1);
    EXPECT_EQ(str(score->filePath), named);
    EXPECT_EQ(windowTitle(), product + " 9.77 - [current] *");
  }
  EXPECT_NE(g_files.boxes[0].text.find("9.63"), std::string::npos) << g_files.boxes[0].text;
}

// A file that passes the check but cannot be read: after the wind-down the
// score's own report, then a new default score in its place.
TEST_F(qowMainFileTest, ALoadThatFailsAfterTheWindDownLeavesANewDefaultScore) {
  std::string damaged = scoreFolder + "\\damaged.qom";
  saveAs(damaged);
  std::string bytes = fileBytes(damaged);
  bytes.resize(bytes.size() / 2);
  FILE* f = fopen(damaged.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  ASSERT_TRUE(window->openScore("", 13, false));
  markScore("before");
  g_files = FileCommandScript();
  EXPECT_TRUE(window->openScore(damaged.c_str(), 13, false));
  ASSERT_EQ(g_files.boxes.size(), 1u);
  EXPECT_NE(g_files.boxes[0].text.find("ファイルの読み込みに失敗しました。"), std::string::npos);
  EXPECT_TRUE(window->ready);
  EXPECT_EQ(score->parts.count(), 5);
  EXPECT_EQ(str(score->title), "");
  EXPECT_EQ(str(score->filePath), "");
  EXPECT_EQ(score->modified, 0);
  EXPECT_EQ(windowTitle(), product + " 9.77 - [新規]");
}

// A damaged file can read as a score without parts, which nothing can
// edit: the default score takes its place, unnamed, the editor is unlocked
// and a save never writes the default score over the file.
TEST_F(qowMainFileTest, AFileReadAsAScoreWithoutPartsLeavesANewDefaultScore) {
  std::string empty = scoreFolder + "\\no parts.qom";
  {
    qocScore partless;
    qofDocWriter writer;
    ASSERT_EQ(writer.writeScore(empty.c_str(), &partless), 0);
  }
  std::string bytes = fileBytes(empty);
  ASSERT_TRUE(window->openScore("", 13, false));
  g_files = FileCommandScript();
  EXPECT_TRUE(window->openScore(empty.c_str(), 13, false));
  ASSERT_EQ(g_files.boxes.size(), 1u);
  EXPECT_NE(g_files.boxes[0].text.find("ファイルの読み込みに失敗しました。"), std::string::npos);
  EXPECT_TRUE(window->ready);
  EXPECT_FALSE(window->trackEditor.isLocked());
  EXPECT_EQ(score->parts.count(), 5);
  EXPECT_EQ(str(score->filePath), "");
  EXPECT_EQ(score->modified, 0);
  EXPECT_EQ(windowTitle(), product + " 9.77 - [新規]");
  EXPECT_EQ(fileBytes(empty), bytes);
}

TEST_F(qowMainFileTest, ANewScoreThatCannotBeMadeIsStartUpError29) {
  ASSERT_TRUE(DeleteFileA(environmentPath.c_str()));
  g_files = FileCommandScript();
  EXPECT_FALSE(window->openScore("", 13, false));
  EXPECT_FALSE(window->ready);
  EXPECT_EQ(str(qoErrorNumber::instance()->lastCode), "S-29");
  ASSERT_FALSE(g_files.boxes.empty());
  EXPECT_NE(g_files.boxes.back().text.find("起動エラーが発生しました。"), std::string::npos);
}

// Saved as a template, the score comes back unnamed: the title says 新規,
// the path stays empty and the next save asks for a name.
TEST_F(qowMainFileTest, ATemplateOpensUnnamed) {
  std::string kept = scoreFolder + "\\kept.qom";
  saveAs(kept);
  score->title = "template title";
  std::string templ = templateFolder + "\\waltz.qom";
  g_files = FileCommandScript();
  g_files.dialogAnswers.push_back({true, templ, 1});
  EXPECT_TRUE(dispatch(5006));
  ASSERT_EQ(g_files.dialogs.size(), 1u);
  EXPECT_EQ(g_files.dialogs[0].title, "雛形として保存");
  ASSERT_TRUE(fileThere(templ));
  EXPECT_EQ(str(score->filePath), kept);  // the document keeps its own path

  g_files = FileCommandScript();
  g_files.boxAnswers = {IDNO};
  g_files.dialogAnswers.push_back({true, templ, 1});
  EXPECT_TRUE(dispatch(5003));
  ASSERT_EQ(g_files.dialogs.size(), 1u);
  EXPECT_EQ(g_files.dialogs[0].title, "雛形から開く");
  EXPECT_EQ(g_files.dialogs[0].initial, templateFolder + "\\*.qom");
  EXPECT_EQ(str(score->title), "template title");
  EXPECT_EQ(str(score->filePath), "");
  EXPECT_EQ(score->modified, 0);
  EXPECT_EQ(windowTitle(), product + " 9.77 - [新規]");

  g_files = FileCommandScript();
  EXPECT_TRUE(dispatch(5004));
  ASSERT_EQ(g_files.dialogs.size(), 1u);
  EXPECT_EQ(g_files.dialogs[0].title, "名前を付けて保存");
}

TEST_F(qowMainFileTest, TheSelectAfterOpenOptionStartsInSelectMode) {
  for (bool option : {false, true}) {
    qoaSettings::instance()->selectModeOnOpen = option;
    ASSERT_TRUE(window->openScore("", 13, false));
    EXPECT_NE(edit.inputItem(), nullptr) << option;
    EXPECT_EQ(edit.mode, option ? 2 : 1) << option;
  }
}

// Note entry as the rack connects it on activation, noting which sections
// the rack showed by then.
struct SectionsAtActivation : suRackNoteEntry {
  std::vector<std::string> seen;
  bool attach(qoStr) override {
    suRack* rack = suRack::instance();
    seen.push_back(std::string(rack->showMidiSection ? "M" : "-") + (rack->showAudioSection ? "A" : "-"));
    return true;
  }
  bool detach() override { return true; }
};

// Opening hands the performance mode's sections to the rack before it
// activates it, so activation already sees the sections of the new mode.
TEST_F(qowMainFileTest, OpeningSetsTheRackSectionsBeforeActivating) {
  struct Row {
    int clockMode;
    bool midiAlso;
    bool audioAlso;
    const char* sections;
  } rows[] = {{1, false, false, "M-"}, {1, false, true, "MA"}, {2, false, false, "-A"}, {2, true, false, "MA"},
              {2, false, true, "-A"}};
  suRack* rack = suRack::instance();
  qoaSettings* settings = qoaSettings::instance();
  suRackNoteEntry* before = rack->noteEntry;
  SectionsAtActivation probe;
  rack->noteEntry = &probe;
  for (const Row& row : rows) {
    settings->clockMode = row.clockMode;
    settings->midiAlsoInAudioMode = row.midiAlso;
    settings->audioAlsoInMidiMode = row.audioAlso;
    rack->deactivate();
    probe.seen.clear();
    ASSERT_TRUE(window->openScore("", 13, false));
    EXPECT_EQ(probe.seen, std::vector<std::string>{row.sections}) << row.clockMode << row.midiAlso << row.audioAlso;
    EXPECT_TRUE(rack->active);
  }
  rack->noteEntry = before;
}

TEST_F(qowMainFileTest, ADeletedRecentEntryShowsTheNotFoundMessage) {
  std::string gone = scoreFolder + "\\gone.qom";
  saveAs(gone);
  ASSERT_TRUE(window->openScore("", 13, false));
  markScore("kept");
  // The submenu lists what was saved.
  ASSERT_EQ(GetMenuItemCount(window->recentMenu.hmenu()), 1);
  EXPECT_EQ(GetMenuItemID(window->recentMenu.hmenu(), 0), 5100u);
  ASSERT_TRUE(DeleteFileA(gone.c_str()));
  g_files = FileCommandScript();
  g_files.boxAnswers = {IDNO};
  EXPECT_FALSE(dispatch(5100));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"新規 への変更を保存しますか？",
                                                  "ファイルが見つかりません。\n\n" + gone}));
  EXPECT_EQ(str(score->title), "kept");
  EXPECT_TRUE(window->ready);
}

TEST_F(qowMainFileTest, SavesWriteThroughTheFileServiceAndTheTitleFollows) {
  markScore("saved");
  EXPECT_EQ(windowTitle(), product + " 9.77 - [新規] *");
  std::string path = scoreFolder + "\\first.qom";
  g_files = FileCommandScript();
  g_files.dialogAnswers.push_back({true, path, 1});
  EXPECT_TRUE(dispatch(5005));
  ASSERT_EQ(g_files.dialogs.size(), 1u);
  EXPECT_EQ(g_files.dialogs[0].title, "名前を付けて保存");
  ASSERT_TRUE(fileThere(path));
  EXPECT_EQ(fileBytes(path).substr(0, 10), "QOMV-SCORE");
  EXPECT_EQ(str(score->filePath), path);
  EXPECT_EQ(score->modified, 0);
  EXPECT_EQ(windowTitle(), product + " 9.77 - [first]");
  ASSERT_EQ(app->fileHist.count(), 1);
  EXPECT_EQ(str(app->fileHist.entry(0)), path);

  // Saving again writes the same path without a dialog.
  DeleteFileA(path.c_str());
  app->setModified(true);
  EXPECT_EQ(windowTitle(), product + " 9.77 - [first] *");
  g_files = FileCommandScript();
  EXPECT_TRUE(dispatch(5004));
  EXPECT_TRUE(g_files.dialogs.empty());
  EXPECT_TRUE(fileThere(path));
  EXPECT_EQ(windowTitle(), product + " 9.77 - [first]");

  // A cancelled save-as changes nothing.
  app->setModified(true);
  g_files = FileCommandScript();
  EXPECT_TRUE(dispatch(5005));
  EXPECT_EQ(g_files.dialogs.size(), 1u);
  EXPECT_EQ(str(score->filePath), path);
  EXPECT_EQ(score->modified, 1);
}

// Saving in a free-compatible format from the window: the default score
// goes out in each format while the document keeps its path, title and
// unsaved state; each file reads back by the reader of its version with
// every part and every bar the format keeps.
TEST_F(qowMainFileTest, SaveAsAFreeCompatibleFormatLeavesTheDocumentAsItWas) {
  markScore("free");
  const std::string title = windowTitle();
  const char* headers[] = {"QOMVA 2.0 FREE 2.0\r\n", "QOMVA 2.5 FREE 2.5\r\n", "QOMVA 3.0 FREE 3.0\r\n"};
  int keptBars = 0;
  for (int b = 0; b < score->bars.count(); ++b) keptBars += score->bars.get(b)->kind != 2 ? 1 : 0;
  for (DWORD filter = 2; filter <= 4; ++filter) {
    SCOPED_TRACE(filter);
    std::string path = scoreFolder + "\\free" + std::to_string(filter) + ".ziv";
    g_files = FileCommandScript();
    g_files.dialogAnswers.push_back({true, path, filter});
    EXPECT_TRUE(dispatch(5005));
    ASSERT_TRUE(fileThere(path));
    std::string header = headers[filter - 2];
    EXPECT_EQ(fileBytes(path).substr(0, header.size()), header);
    for (const std::string& text : boxTexts()) EXPECT_EQ(text.find("失敗"), std::string::npos) << text;
    EXPECT_EQ(windowTitle(), title);
    EXPECT_EQ(score->modified, 1);
    EXPECT_EQ(str(score->filePath), "");

    std::unique_ptr<qof0200> reader(filter == 2   ? new qof0200()
                                    : filter == 3 ? static_cast<qof0200*>(new qof0250())
                                                  : static_cast<qof0200*>(new qof0300()));
    qofData store;
    ASSERT_TRUE(reader->readFile(path.c_str(), store));
    EXPECT_EQ(store.lists[qofData::kPartEntryList].count(), score->parts.count());
    EXPECT_EQ(store.list(qofDataRec147::kKind)->count(), keptBars);
  }
}

// Saved, replaced by a new score and opened again through the open dialog,
// the score is what was saved, and saving it again writes the same bytes
// apart from the time of saving.
// The user opens a score of the older text formats: a 7.0 file written by
// hand, and the free-compatible files the program itself saved, open
// through the open command into the window with their parts and bars.
TEST_F(qowMainFileTest, OlderTextScoresOpenThroughTheOpenCommand) {
  std::string older = scoreFolder + "\\older.qom";
  ASSERT_TRUE(qoTestWriteFile(older,
                              "QOMVA 7.0\n"
                              "table\tscore.info\n{\n\tSonata\tcenter\t(c) me\t1\n}\n"
                              "table\tpart\n{\n\t0\t-1\tcondactor\tConductor\tcondactor\tspace\t0\t4\t3\t0\n"
                              "\t1\t12\tinst\tPiano\tline5\theon\t2\t5\t6\t7\n}\n"
                              "table\tunit\n{\n\t0\t1920\n\t1\t1920\n\t2\t1920\n}\n"));
  g_files = FileCommandScript();
  g_files.dialogAnswers.push_back({true, older, 1});
  EXPECT_TRUE(dispatch(5002));
  for (const std::string& text : boxTexts()) EXPECT_EQ(text.find("失敗"), std::string::npos) << text;
  EXPECT_TRUE(window->ready);
  EXPECT_EQ(str(score->title), "Sonata");
  ASSERT_EQ(score->parts.count(), 2);
  EXPECT_EQ(str(score->parts.get(1)->name), "Piano");
  EXPECT_EQ(score->bars.count(), 3);
  EXPECT_EQ(str(score->filePath), older);

  // What the program saves in the free-compatible formats opens again.
  markScore("free again");
  int parts = score->parts.count();
  for (DWORD filter = 2; filter <= 4; ++filter) {
    SCOPED_TRACE(filter);
    std::string path = scoreFolder + "\\again" + std::to_string(filter) + ".ziv";
    g_files = FileCommandScript();
    g_files.dialogAnswers.push_back({true, path, filter});
    EXPECT_TRUE(dispatch(5005));
    ASSERT_TRUE(fileThere(path));
    // A free-compatible copy leaves the document modified: let it go.
    app->setModified(false);
    g_files = FileCommandScript();
    g_files.dialogAnswers.push_back({true, path, 2});
    EXPECT_TRUE(dispatch(5002));
    for (const std::string& text : boxTexts()) EXPECT_EQ(text.find("失敗"), std::string::npos) << text;
    // The document takes a name of its own beside the free-compatible file.
    std::string stem = path.substr(0, path.size() - 4);
    EXPECT_EQ(str(score->filePath).substr(0, stem.size()), stem);
    EXPECT_EQ(score->parts.count(), parts);
    EXPECT_GT(score->bars.count(), 0);
  }
}

TEST_F(qowMainFileTest, ASavedScoreOpensAgainAndSavesTheSameBytes) {
  markScore("round trip");
  score->composer = "someone";
  std::string path = scoreFolder + "\\again.qom";
  saveAs(path);
  const std::string first = fileBytes(path);
  int parts = score->parts.count();
  int bars = score->bars.count();

  EXPECT_TRUE(dispatch(5000));
  EXPECT_EQ(str(score->title), "");

  g_files = FileCommandScript();
  g_files.dialogAnswers.push_back({true, path, 1});
  EXPECT_TRUE(dispatch(5002));
  ASSERT_EQ(g_files.dialogs.size(), 1u);
  EXPECT_EQ(g_files.dialogs[0].title, "開く");
  EXPECT_EQ(g_files.dialogs[0].filter,
            "楽譜ﾌｧｲﾙ (*.qom)|*.qom|ﾌﾘｰ互換 (*.ziv)|*.ziv|全てのﾌｧｲﾙ (*.*)|*.*|");
  EXPECT_STREQ(qoErrorNumber::instance()->diagnostics.get(5).text(), "6");
  EXPECT_TRUE(window->ready);
  EXPECT_EQ(str(score->title), "round trip");
  EXPECT_EQ(str(score->composer), "someone");
  EXPECT_EQ(score->parts.count(), parts);
  EXPECT_EQ(score->bars.count(), bars);
  EXPECT_EQ(str(score->filePath), path);
  EXPECT_EQ(score->modified, 0);
  EXPECT_EQ(windowTitle(), product + " 9.77 - [again]");

  g_files = FileCommandScript();
  EXPECT_TRUE(dispatch(5004));
  EXPECT_TRUE(g_files.boxes.empty());
  const std::string second = fileBytes(path);
  ASSERT_EQ(second.size(), first.size());
  EXPECT_TRUE(withoutTimeOfSaving(second) == withoutTimeOfSaving(first));
}

TEST_F(qowMainFileTest, TheOpenDialogStartsInTheLastFolderWhenItExists) {
  std::string last = home + "\\elsewhere";
  CreateDirectoryA(last.c_str(), nullptr);
  struct Case {
    const char* name;
    int command;
    std::string lastFolder;
    std::string title;
    std::string initial;
  };
  const std::vector<Case> cases = {
      {"scores, last folder", 5002, last, "開く", last + "\\*.qom"},
      {"scores, last folder gone", 5002, home + "\\nowhere", "開く", scoreFolder + "\\*.qom"},
      {"scores, no last folder", 5002, "", "開く", scoreFolder + "\\*.qom"},
      {"templates", 5003, last, "雛形から開く", templateFolder + "\\*.qom"},
  };
  markScore("kept");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qoaSettings::instance()->scoreFolder = c.lastFolder.c_str();
    g_files = FileCommandScript();
    g_files.boxAnswers = {IDNO};
    // Cancelled: the score stays as it was, though its changes were let go.
    EXPECT_FALSE(window->openFileDialog(c.command == 5003 ? 15 : 13));
    ASSERT_EQ(g_files.dialogs.size(), 1u);
    EXPECT_EQ(g_files.dialogs[0].title, c.title);
    EXPECT_EQ(g_files.dialogs[0].initial, c.initial);
    EXPECT_EQ(str(score->title), "kept");
    EXPECT_TRUE(window->ready);
  }
  // Cancel in the save question: no dialog at all.
  g_files = FileCommandScript();
  g_files.boxAnswers = {IDCANCEL};
  EXPECT_FALSE(window->openFileDialog(13));
  EXPECT_TRUE(g_files.dialogs.empty());
}

// Closing the window asks the same question: Cancel keeps the window and
// the score, No lets both go.
TEST_F(qowMainFileTest, ClosingAModifiedScoreAsksFirst) {
  markScore("kept");
  g_files = FileCommandScript();
  g_files.boxAnswers = {IDCANCEL};
  SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"新規 への変更を保存しますか？"});
  ASSERT_TRUE(IsWindow(window->hwnd));
  EXPECT_TRUE(window->ready);
  EXPECT_EQ(str(score->title), "kept");
  g_files = FileCommandScript();
  g_files.boxAnswers = {IDNO};
  SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(g_files.boxes.size(), 1u);
  EXPECT_FALSE(IsWindow(window->hwnd));
  EXPECT_FALSE(window->ready);
}

}  // namespace
