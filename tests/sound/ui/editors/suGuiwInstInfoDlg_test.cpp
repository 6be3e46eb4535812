// The instrument information and save dialog, run as the real modal dialog
// with real clicks over a throwaway sound folder: its lists, enabling and
// in-place edits, the place editors run inside it, and both saves through
// the real documents and files, with the file dialog and the boxes
// answered by the test.
#include "suGuiwInstInfoDlg.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../../../base/core/qoTraceCapture.h"
#include "../controls/suControlTestUtil.h"
#include "../suModalDialogScript.h"
#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoClock.h"
#include "qoColorSet.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "suFileReader.h"
#include "suGuiwPlaceListDlg.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suPresetEntry.h"
#include "suWs.h"

namespace instinfotest {

using sucontrols::pumpRounds;

std::vector<std::string> boxes;
// Questions are answered Yes (overwrite, file-name advice).
int keepBox(HWND__*, const char* text, const char*, unsigned style) {
  boxes.push_back(text ? text : "");
  return (style & 0xF) == MB_YESNO ? IDYES : IDOK;
}
int failureBoxes() {
  int n = 0;
  for (const std::string& b : boxes) n += b.find("ファイルの作成に失敗しました。") == 0 ? 1 : 0;
  return n;
}
void noWait(uint32_t) {}

// The save dialog's answer: the chosen path, or cancel when empty.
std::string saveAnswer;
int saveAsked = 0;
BOOL WINAPI answerSave(OPENFILENAMEA* ofn) {
  ++saveAsked;
  if (saveAnswer.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, saveAnswer.c_str(), ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

class Host : public muiMain {
public:
  qoStr soundRootFolder() override { return qoStr(root.c_str()); }
  bool refreshScoreViews() override {
    ++scoreRefreshes;
    return true;
  }
  std::string root;
  int scoreRefreshes = 0;
};

void makeFolder(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }
bool isFile(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}
std::string bytesOf(const std::string& path) {
  std::string out;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  fclose(f);
  return out;
}
// With QO_SOUND_FILES_OUT set (the test run does), a copy of the file goes
// there as name, beside name.expect with the lines the host's own reader
// must find (tools/sound-file-check.py).
void exportForHost(const std::string& file, const std::string& name, const std::string& expect) {
  const char* env = std::getenv("QO_SOUND_FILES_OUT");
  if (!env || !*env) return;
  const std::string folder = std::string(env) + "\\";
  const std::string bytes = bytesOf(file);
  FILE* f = fopen((folder + name).c_str(), "wb");
  if (!f) return;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  f = fopen((folder + name + ".expect").c_str(), "w");
  if (!f) return;
  fputs(expect.c_str(), f);
  fclose(f);
}
void removeTree(const std::string& path) {
  WIN32_FIND_DATAA d;
  HANDLE h = FindFirstFileA((path + "\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = d.cFileName;
      if (name == "." || name == "..") continue;
      const std::string p = path + "\\" + name;
      if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(p);
      else DeleteFileA(p.c_str());
    } while (FindNextFileA(h, &d));
    FindClose(h);
  }
  RemoveDirectoryA(path.c_str());
}

// The dialog under test; a place editor it runs is driven by nestedScript
// from inside that editor's own modal loop. Every ending is recorded
// ("ok", "cancel"), so a save that ended the dialog shows even when a
// later click ends it again.
class InfoDlg : public suGuiwInstInfoDlg {
public:
  int endOk() override {
    ends.push_back("ok");
    return suGuiwInstInfoDlg::endOk();
  }
  int endCancel() override {
    ends.push_back("cancel");
    return suGuiwInstInfoDlg::endCancel();
  }
  std::vector<std::string> ends;
  int runPlaceList(suGuiwPlaceListDlg& editor) override {
    ++placeRuns;
    running = &editor;
    current = this;
    SetTimer(nullptr, 0, 10, &InfoDlg::onTimer);
    const int answer = suGuiwInstInfoDlg::runPlaceList(editor);
    running = nullptr;
    return answer;
  }
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (current && current->running && current->nestedScript) current->nestedScript(*current->running);
  }
  std::function<void(suGuiwPlaceListDlg&)> nestedScript;
  suGuiwPlaceListDlg* running = nullptr;
  int placeRuns = 0;
  static InfoDlg* current;
};
InfoDlg* InfoDlg::current = nullptr;

using Dlg = dlgscript::Scripted<InfoDlg>;

// Real clicks, each followed by the commands it posted.
void click(Dlg& d, qoCtrl& c) {
  dlgscript::sendClick(d.content.hwnd, c.rect);
  pumpRounds();
}
// Opens the field's list and clicks the row.
bool choose(Dlg& d, qoCtrl& field, qoWinDropList& list, int row) {
  dlgscript::sendClick(d.content.hwnd, field.rect);
  if (!list.hwnd) return false;
  const int y = 1 + row * list.rowHeight - list.scroll.position + list.rowHeight / 2;
  SendMessageA(list.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, y));
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
  pumpRounds();
  return true;
}
int rowOf(const qoChoiceList& c, const std::string& label) {
  for (int i = 0; i < c.count(); ++i)
    if (label == c.labelAt(i).text()) return i;
  return -1;
}
// The in-place editor over the field, committed with Enter.
bool edit(Dlg& d, qoCtrl& field, const std::string& text) {
  dlgscript::sendClick(d.content.hwnd, field.rect);
  if (!d.content.editor.hwnd) return false;
  SetWindowTextA(d.content.editor.hwnd, text.c_str());
  SendMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
  pumpRounds();
  return true;
}
// Clicks a place editor's row by name and then one of its strip buttons.
void placeClick(suGuiwPlaceListDlg& e, const std::string& name, int buttonId) {
  for (int row = 0; row < e.list.entries.count(); ++row) {
    if (name != e.list.nameOf(e.list.entryAt(row)).text()) continue;
    int x = 0, y = 0, w = 0, h = 0;
    if (e.list.cellRectById(x, y, w, h, row, 1)) dlgscript::sendClick(e.content.hwnd, qoRect(x, y, w, h));
    pumpRounds();
  }
  qoCtrl* b = e.strip.elementById(buttonId);
  if (b) dlgscript::sendClick(e.content.hwnd, b->rect);
  pumpRounds();
}

// Storage folders Strings and Piano; spaces Orchestra (with folder Solo)
// and Band; the work instrument Cello in Strings, saved once.
class InstInfoDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousBox = qoMessageBoxInstall(&keepBox);
    previousWait = qoWaitInstall(&noWait);
    api = qoFileAccessSystemApi();
    api.getSaveFileName = answerSave;
    previousApi = qoFileAccess::installApi(&api);
    boxes.clear();
    saveAnswer.clear();
    saveAsked = 0;
    char temp[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    root = std::string(temp) + "qoInstInfo_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    for (const char* f : {"", "\\inst", "\\inst\\Work Preset", "\\inst\\Work Preset\\Strings",
                          "\\inst\\Work Preset\\Piano", "\\inst\\System Preset",
                          "\\inst\\System Preset\\Orchestra", "\\inst\\System Preset\\Orchestra\\Solo",
                          "\\inst\\System Preset\\Band", "\\data"})
      makeFolder(root + f);
    host.root = root;
    before = muiMain::install(&host);
    ASSERT_TRUE(ws.presetList.rebuild());
    ws.instrumentMember.rightsText = "(c) Studio";
    ws.instrumentMember.contactText = "studio@example.org";
    doc.header.kind = suPresetStore::kindWork;
    doc.header.instType = 1;
    doc.header.name = "Cello";
    doc.header.nameFromFile = true;
    doc.header.folder = "Strings";
    doc.header.category = 5;
    doc.header.program = 43;
    doc.header.distPermission = 2;
    doc.header.rightsNotice = "(c) Me";
    doc.header.contact = "me@example.org";
    suInstContent* c = new suInstContent();
    c->name = "normal";
    c->newKeyMap();
    doc.contents.append(c);
    ASSERT_TRUE(doc.saveTo(nullptr, ws.services(), qoStr(cello().c_str())));
  }
  void TearDown() override {
    muiMain::install(before);
    qoFileAccess::installApi(previousApi);
    qoWaitInstall(previousWait);
    qoMessageBoxInstall(previousBox);
    removeTree(root);
  }
  std::string work(const std::string& rel) { return root + "\\inst\\Work Preset\\" + rel; }
  std::string system(const std::string& rel) { return root + "\\inst\\System Preset\\" + rel; }
  std::string cello() { return work("Strings\\Cello.vqswork"); }
  int run(Dlg& d, int mode, std::function<void(Dlg&)> script) {
    EXPECT_TRUE(d.setup(&ws, &doc, mode));
    d.script = script;
    return d.runWithLook(owner, &look);
  }

  qoMessageBoxFn previousBox = nullptr;
  qoWaitFn previousWait = nullptr;
  qoFileAccessApi api{};
  const qoFileAccessApi* previousApi = nullptr;
  std::string root;
  Host host;
  muiMain* before = nullptr;
  suWs ws;
  suContentInstFile doc;
  qoColorSet look;
  dlgscript::Owner owner;
};

// ---- setup

TEST_F(InstInfoDlgTest, SetupTitlesByModeAndRefusesOtherModes) {
  const struct {
    int mode;
    bool answer;
    const char* title;
  } cases[] = {{0, true, "Audio 楽器情報 - Cello"}, {1, true, "Audio 楽器の保存 - Cello"},
               {2, false, "untouched"},            {-1, false, "untouched"}};
  for (const auto& c : cases) {
    suGuiwInstInfoDlg d;
    d.title = "untouched";
    EXPECT_EQ(c.answer, d.setup(&ws, &doc, c.mode)) << c.mode;
    EXPECT_STREQ(c.title, d.title.text()) << c.mode;
  }
}

// A space is kept when it names a space or a space/folder place of the
// list (the form the choices store); anything else is dropped.
TEST_F(InstInfoDlgTest, SetupKeepsOnlyDistributionPlacesTheListKnows) {
  const struct {
    const char* value;
    const char* kept;
  } cases[] = {{"Orchestra", "Orchestra"}, {"Orchestra/Solo", "Orchestra/Solo"}, {"Band", "Band"},
               {"Nowhere", ""},            {"Orchestra/Tutti", ""},               {"/Solo", ""},
               {"", ""}};
  for (const auto& c : cases) {
    doc.header.distSpace = c.value;
    suGuiwInstInfoDlg d;
    ASSERT_TRUE(d.setup(&ws, &doc, 1));
    EXPECT_STREQ(c.kept, doc.header.distSpace.text()) << c.value;
  }
}

// ---- the live dialog
// Without an instrument the fields and buttons act on nothing; the
// ending buttons still end the dialog.
TEST_F(InstInfoDlgTest, WithoutAnInstrumentOnlyTheEndingButtonsAct) {
  Dlg d;
  ASSERT_TRUE(d.setup(&ws, nullptr, 1));
  EXPECT_STREQ("Audio 楽器の保存 - ", d.title.text());
  d.script = [&](Dlg& dlg) {
    click(dlg, dlg.distributeCheck);
    click(dlg, dlg.saveAsButton);
    click(dlg, dlg.categoryField);
    click(dlg, dlg.closeButton);
  };
  EXPECT_EQ(0, d.runWithLook(owner, &look));
  EXPECT_EQ((std::vector<int>{1598}), d.commands);
  EXPECT_EQ(0, saveAsked);
  EXPECT_EQ(nullptr, d.categoryList.hwnd);
}


TEST_F(InstInfoDlgTest, EachModeShowsItsOwnButtonsAndEveryEndingAnswersCancel) {
  const struct {
    int mode;
    bool info;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    Dlg d;
    std::string shown;
    int okAt = -1, cancelAt = -1, saveAt = -1, closeAt = -1;
    EXPECT_EQ(0, run(d, c.mode, [&](Dlg& dlg) {
      char text[128] = {0};
      GetWindowTextA(dlg.hwnd, text, sizeof text);
      shown = text;
      RECT client;
      GetClientRect(dlg.content.hwnd, &client);
      EXPECT_EQ(600, client.right);
      EXPECT_EQ(400, client.bottom);
      okAt = dlg.controls.indexOf(&dlg.okButton);
      cancelAt = dlg.controls.indexOf(&dlg.cancelButton);
      saveAt = dlg.controls.indexOf(&dlg.saveButton);
      closeAt = dlg.controls.indexOf(&dlg.closeButton);
      EXPECT_GE(dlg.controls.indexOf(&dlg.saveAsButton), 0);
      click(dlg, c.info ? dlg.okButton : dlg.closeButton);
    })) << c.mode;
    EXPECT_EQ(c.info ? "Audio 楽器情報 - Cello" : "Audio 楽器の保存 - Cello", shown);
    EXPECT_EQ(c.info, okAt >= 0);
    EXPECT_EQ(c.info, cancelAt >= 0);
    EXPECT_EQ(!c.info, saveAt >= 0);
    EXPECT_EQ(!c.info, closeAt >= 0);
  }
  Dlg d;
  EXPECT_EQ(0, run(d, 0, [&](Dlg& dlg) { click(dlg, dlg.cancelButton); }));
  EXPECT_EQ((std::vector<int>{1597}), d.commands);
  EXPECT_EQ(0, host.scoreRefreshes);
}

// The category list holds the 18 categories; choosing one empties the
// program, whose list then holds only that category's programs.
TEST_F(InstInfoDlgTest, ACategoryResetsTheProgramAndNarrowsItsList) {
  Dlg d;
  midiGmNameTable names;
  int categories = 0, programs = 0;
  std::string programShown = "?", categoryShown;
  std::string firstProgram, lastProgram;
  run(d, 1, [&](Dlg& dlg) {
    EXPECT_STREQ(names.codeName(43).text(), dlg.programField.text().text());
    ASSERT_TRUE(choose(dlg, dlg.categoryField, dlg.categoryList, 1));
    categories = dlg.categoryList.choices.count();
    categoryShown = dlg.categoryField.text().text();
    programShown = dlg.programField.text().text();
    ASSERT_TRUE(choose(dlg, dlg.programField, dlg.programList, 3));
    programs = dlg.programList.choices.count();
    firstProgram = dlg.programList.choices.labelAt(1).text();
    lastProgram = dlg.programList.choices.labelAt(programs - 1).text();
    click(dlg, dlg.closeButton);
  });
  EXPECT_EQ(19, categories);
  EXPECT_EQ(names.categoryName(1).text(), categoryShown);
  EXPECT_EQ("", programShown);
  int first = 0, last = 0;
  ASSERT_TRUE(names.categoryRange(1, &first, &last));
  EXPECT_EQ(1, doc.header.category);
  EXPECT_EQ(first + 2, doc.header.program);
  EXPECT_EQ(last - first + 2, programs);
  EXPECT_EQ(names.codeName(first).text(), firstProgram);
  EXPECT_EQ(names.codeName(last).text(), lastProgram);

  // No category: the program list offers only the empty entry.
  doc.header.category = 0;
  Dlg again;
  run(again, 1, [&](Dlg& dlg) {
    ASSERT_TRUE(choose(dlg, dlg.programField, dlg.programList, 0));
    programs = dlg.programList.choices.count();
    click(dlg, dlg.closeButton);
  });
  EXPECT_EQ(1, programs);
  EXPECT_EQ(0, doc.header.program);
}

// With the distributable build on, permissions 0 and 4 show empty rights
// and contact fields (the texts stay stored) and disable them with 取得;
// 1 to 3 show and enable them. With the build off six controls are off.
TEST_F(InstInfoDlgTest, PermissionAndBuildFlagDecideWhatIsShownAndEnabled) {
  Dlg d;
  struct Seen {
    int permission;
    std::string rights, contact;
    bool rightsOn, contactOn, fetchOn;
  };
  std::vector<Seen> seen;
  std::vector<bool> offStates;
  std::vector<bool> onStates;
  doc.header.extraFlag = false;
  run(d, 1, [&](Dlg& dlg) {
    qoCtrl* six[] = {&dlg.spaceField, &dlg.spaceListButton, &dlg.permissionField,
                     &dlg.rightsField, &dlg.contactField,    &dlg.fetchButton};
    for (qoCtrl* c : six) offStates.push_back(c->disabled);
    click(dlg, dlg.distributeCheck);
    for (qoCtrl* c : six) onStates.push_back(c->disabled);
    for (int permission : {0, 1, 2, 3, 4}) {
      ASSERT_TRUE(choose(dlg, dlg.permissionField, dlg.permissionList, permission));
      seen.push_back({dlg.instrument->header.distPermission, dlg.rightsField.text().text(),
                      dlg.contactField.text().text(), !dlg.rightsField.disabled,
                      !dlg.contactField.disabled, !dlg.fetchButton.disabled});
    }
    click(dlg, dlg.closeButton);
  });
  EXPECT_EQ(std::vector<bool>(6, true), offStates);
  EXPECT_EQ(std::vector<bool>(6, false), onStates);
  ASSERT_EQ(5u, seen.size());
  for (int p = 0; p < 5; ++p) {
    const bool shown = p >= 1 && p <= 3;
    EXPECT_EQ(p, seen[p].permission);
    EXPECT_EQ(shown ? "(c) Me" : "", seen[p].rights) << p;
    EXPECT_EQ(shown ? "me@example.org" : "", seen[p].contact) << p;
    EXPECT_EQ(shown, seen[p].rightsOn) << p;
    EXPECT_EQ(shown, seen[p].contactOn) << p;
    EXPECT_EQ(shown, seen[p].fetchOn) << p;
  }
  EXPECT_TRUE(doc.header.extraFlag);
  EXPECT_EQ(4, doc.header.distPermission);
  EXPECT_EQ("(c) Me", std::string(doc.header.rightsNotice.text()));
}

// Edits go into the record at once; 閉じる keeps them and the modified
// flag as it was, and saves nothing.
TEST_F(InstInfoDlgTest, CloseKeepsEveryEdit) {
  doc.header.extraFlag = true;
  doc.header.nameFromFile = false;
  const std::string before = bytesOf(cello());
  Dlg d;
  bool nameOffWithFileName = false;
  EXPECT_EQ(0, run(d, 1, [&](Dlg& dlg) {
    EXPECT_TRUE(edit(dlg, dlg.nameField, "Cello Solo"));
    EXPECT_TRUE(edit(dlg, dlg.memoField, "line one\r\nline two"));
    EXPECT_TRUE(edit(dlg, dlg.rightsField, "(c) Other"));
    EXPECT_TRUE(edit(dlg, dlg.contactField, "other@example.org"));
    click(dlg, dlg.nameFromFileCheck);
    nameOffWithFileName = dlg.nameField.disabled && dlg.nameField.text().length() == 0;
    click(dlg, dlg.closeButton);
  }));
  EXPECT_TRUE(nameOffWithFileName);
  EXPECT_EQ("Cello Solo", std::string(doc.header.name.text()));
  EXPECT_EQ("line one\r\nline two", std::string(doc.header.memo.text()));
  EXPECT_EQ("(c) Other", std::string(doc.header.rightsNotice.text()));
  EXPECT_EQ("other@example.org", std::string(doc.header.contact.text()));
  EXPECT_TRUE(doc.header.nameFromFile);
  EXPECT_EQ(0, doc.modified);
  EXPECT_EQ(before, bytesOf(cello()));
  EXPECT_EQ(0, host.scoreRefreshes);
}

// 取得 copies the workstation's default rights notice and contact.
TEST_F(InstInfoDlgTest, FetchTakesTheWorkstationDefaults) {
  doc.header.extraFlag = true;
  Dlg d;
  run(d, 0, [&](Dlg& dlg) {
    click(dlg, dlg.fetchButton);
    click(dlg, dlg.okButton);
  });
  EXPECT_EQ("(c) Studio", std::string(doc.header.rightsNotice.text()));
  EXPECT_EQ("studio@example.org", std::string(doc.header.contact.text()));
}

// Folders: the list offers the storage folders; a choice moves a work
// instrument's path, an installed one refuses it.
TEST_F(InstInfoDlgTest, FolderChoiceMovesOnlyAWorkInstrument) {
  Dlg d;
  std::vector<std::string> offered;
  run(d, 1, [&](Dlg& dlg) {
    dlgscript::sendClick(dlg.content.hwnd, dlg.folderField.rect);
    for (int i = 0; i < dlg.folderList.choices.count(); ++i) offered.push_back(dlg.folderList.choices.labelAt(i).text());
    EXPECT_EQ(rowOf(dlg.folderList.choices, "Strings"), dlg.folderList.markedRow);
    if (dlg.folderList.hwnd) DestroyWindow(dlg.folderList.hwnd);
    ASSERT_TRUE(choose(dlg, dlg.folderField, dlg.folderList, rowOf(dlg.folderList.choices, "Piano")));
    click(dlg, dlg.closeButton);
  });
  EXPECT_EQ((std::vector<std::string>{"", "Piano", "Strings"}), offered);
  EXPECT_EQ("Piano", std::string(doc.header.folder.text()));
  EXPECT_EQ(work("Piano\\Cello.vqswork"), doc.header.path.text());

  doc.header.kind = suPresetStore::kindInstalled;
  doc.header.folder = "";
  Dlg installed;
  run(installed, 1, [&](Dlg& dlg) {
    ASSERT_TRUE(choose(dlg, dlg.folderField, dlg.folderList, rowOf(dlg.folderList.choices, "Strings")));
    click(dlg, dlg.closeButton);
  });
  EXPECT_EQ("", std::string(doc.header.folder.text()));
}

// A work instrument's path is composed from its display name when it moves
// to a folder: a typed name that is no plain file name is refused there, by
// the folder list and by the folder editor alike, so a save cannot write
// outside the folder; a plain name moves and saves as that file.
TEST_F(InstInfoDlgTest, AFolderMoveRefusesANameThatIsNoFileName) {
  const struct {
    const char* name;
    bool byEditor;
    bool moves;
  } cases[] = {{"..\\..\\Evil", false, false}, {"Sub/Evil", false, false}, {"a:b", false, false},
               {"Evil.", false, false},        {"..\\..\\Evil", true, false}, {"Cello Solo", false, true}};
  const int kSelect = suGuiwFolderListDlg::kKind.selectId;
  for (const auto& c : cases) {
    doc.header.nameFromFile = false;
    doc.header.name = "Cello";
    doc.header.folder = "Strings";
    doc.header.path = cello().c_str();
    qoTraceCapture trace;
    Dlg d;
    EXPECT_EQ(1, run(d, 1, [&](Dlg& dlg) {
      EXPECT_TRUE(edit(dlg, dlg.nameField, c.name));
      if (c.byEditor) {
        dlg.nestedScript = [&](suGuiwPlaceListDlg& e) { placeClick(e, "Piano", kSelect); };
        click(dlg, dlg.folderListButton);
      } else {
        EXPECT_TRUE(choose(dlg, dlg.folderField, dlg.folderList, rowOf(dlg.folderList.choices, "Piano")));
      }
      click(dlg, dlg.saveButton);
    })) << c.name;
    EXPECT_EQ(c.name, std::string(doc.header.name.text()));
    const std::string moved = work(std::string("Piano\\") + c.name + ".vqswork");
    EXPECT_EQ(c.moves ? "Piano" : "Strings", std::string(doc.header.folder.text())) << c.name;
    EXPECT_EQ(c.moves ? moved : cello(), doc.header.path.text()) << c.name;
    EXPECT_EQ(c.moves, isFile(moved)) << c.name;
    EXPECT_FALSE(isFile(root + "\\inst\\Evil.vqswork")) << c.name;
    EXPECT_FALSE(isFile(work("Piano\\a"))) << c.name;
    bool logged = false;
    for (const std::string& line : trace.messages()) logged |= line.find("E:suGuiwInstInfoDlg:") == 0;
    EXPECT_EQ(!c.moves, logged) << c.name;
  }
}

// Spaces are offered as "space" and "space/folder"; the chosen text is
// stored and marked again at the next opening, setup keeps it, and a save
// files the distributable copy in that folder of the space.
TEST_F(InstInfoDlgTest, SpaceFolderChoiceIsKeptAndFilesTheCopyThere) {
  doc.header.extraFlag = true;
  Dlg d;
  std::vector<std::string> offered;
  int markedAgain = -1, soloRow = -1;
  EXPECT_EQ(1, run(d, 1, [&](Dlg& dlg) {
    dlgscript::sendClick(dlg.content.hwnd, dlg.spaceField.rect);
    for (int i = 0; i < dlg.spaceList.choices.count(); ++i) offered.push_back(dlg.spaceList.choices.labelAt(i).text());
    EXPECT_EQ(0, dlg.spaceList.markedRow);
    if (dlg.spaceList.hwnd) DestroyWindow(dlg.spaceList.hwnd);
    soloRow = rowOf(dlg.spaceList.choices, "Orchestra/Solo");
    ASSERT_TRUE(choose(dlg, dlg.spaceField, dlg.spaceList, soloRow));
    EXPECT_STREQ("Orchestra/Solo", dlg.spaceField.text().text());
    dlgscript::sendClick(dlg.content.hwnd, dlg.spaceField.rect);
    markedAgain = dlg.spaceList.markedRow;
    if (dlg.spaceList.hwnd) DestroyWindow(dlg.spaceList.hwnd);
    click(dlg, dlg.saveButton);
  }));
  EXPECT_EQ((std::vector<std::string>{"", "Band", "Orchestra", "Orchestra/Solo"}), offered);
  EXPECT_EQ(soloRow, markedAgain);
  EXPECT_EQ("Orchestra/Solo", std::string(doc.header.distSpace.text()));
  EXPECT_TRUE(isFile(system("Orchestra\\Solo\\Cello.vqsinst")));
  EXPECT_EQ(1, host.scoreRefreshes);
  suGuiwInstInfoDlg next;
  ASSERT_TRUE(next.setup(&ws, &doc, 1));
  EXPECT_EQ("Orchestra/Solo", std::string(doc.header.distSpace.text()));
}

// ---- saving

// 上書き保存 is off without a file path; with one it writes the file,
// refreshes the score views and ends with OK.
TEST_F(InstInfoDlgTest, SaveToTheFileNeedsAPath) {
  doc.setModified(true);
  doc.header.memo = "changed";
  Dlg d;
  bool offWithPath = true;
  EXPECT_EQ(1, run(d, 1, [&](Dlg& dlg) {
    offWithPath = dlg.saveButton.disabled;
    click(dlg, dlg.saveButton);
  }));
  EXPECT_FALSE(offWithPath);
  EXPECT_EQ((std::vector<std::string>{"ok"}), d.ends);
  EXPECT_EQ(0, doc.modified);
  EXPECT_EQ(1, host.scoreRefreshes);
  suFileReader reader;
  suInstFile* loaded = nullptr;
  ASSERT_EQ(0, reader.loadInstrument(nullptr, qoStr(cello().c_str()), nullptr, false, &loaded));
  EXPECT_EQ("changed", std::string(loaded->header.memo.text()));
  delete loaded;

  suContentInstFile fresh;
  fresh.header.kind = suPresetStore::kindWork;
  fresh.header.name = "New";
  Dlg unsaved;
  bool offWithout = false;
  ASSERT_TRUE(unsaved.setup(&ws, &fresh, 1));
  unsaved.script = [&](Dlg& dlg) {
    offWithout = dlg.saveButton.disabled;
    click(dlg, dlg.saveButton);
    click(dlg, dlg.closeButton);
  };
  EXPECT_EQ(0, unsaved.runWithLook(owner, &look));
  EXPECT_TRUE(offWithout);
  EXPECT_EQ((std::vector<int>{1598}), unsaved.commands);
  EXPECT_EQ(0, saveAsked);
}

// 名前を付けて保存 writes the chosen "*.vqswork", which loads back with the
// same record; the dialog ends with OK.
TEST_F(InstInfoDlgTest, SaveAsWritesAFileThatLoadsBackWithTheSameRecord) {
  doc.header.nameFromFile = false;
  doc.header.memo = "warm";
  doc.header.extraFlag = true;
  doc.header.distSpace = "Band";
  doc.setModified(true);
  saveAnswer = work("Piano\\Cello2.vqswork");
  Dlg d;
  EXPECT_EQ(1, run(d, 0, [&](Dlg& dlg) {
    EXPECT_TRUE(edit(dlg, dlg.nameField, "Warm Cello"));
    click(dlg, dlg.saveAsButton);
  }));
  EXPECT_EQ(1, saveAsked);
  EXPECT_EQ((std::vector<std::string>{"ok"}), d.ends);
  EXPECT_EQ(1, host.scoreRefreshes);
  EXPECT_EQ(0, doc.modified);
  EXPECT_EQ(saveAnswer, doc.header.path.text());
  ASSERT_TRUE(isFile(saveAnswer));
  suFileReader reader;
  suInstFile* loaded = nullptr;
  ASSERT_EQ(0, reader.loadInstrument(nullptr, qoStr(saveAnswer.c_str()), nullptr, false, &loaded));
  ASSERT_NE(nullptr, loaded);
  const suPresetStore& a = doc.header;
  const suPresetStore& b = loaded->header;
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_STREQ("Warm Cello", b.name.text());
  EXPECT_EQ(a.nameFromFile, b.nameFromFile);
  EXPECT_EQ(a.category, b.category);
  EXPECT_EQ(a.program, b.program);
  EXPECT_EQ(a.distPermission, b.distPermission);
  EXPECT_STREQ(a.rightsNotice.text(), b.rightsNotice.text());
  EXPECT_STREQ(a.contact.text(), b.contact.text());
  EXPECT_STREQ("warm", b.memo.text());
  EXPECT_STREQ("Piano", b.folder.text());
  EXPECT_EQ(a.extraFlag, b.extraFlag);
  EXPECT_STREQ("Band", b.distSpace.text());
  EXPECT_TRUE(doc.id.equals(loaded->id));
  delete loaded;
  exportForHost(saveAnswer, "InfoDialogSaveAs.vqswork",
                "magic QOSU-INST\nversion 20\nblocks 2\ndate " + std::to_string(doc.id.date) + "\ntime " +
                    std::to_string(doc.id.time) + "\n");
}

// A failed save, by either button, keeps the dialog open with the edits,
// the modified flag, the record's path and the old file byte for byte.
TEST_F(InstInfoDlgTest, AFailedSaveKeepsDialogEditsFlagPathAndOldFile) {
  const std::string old = bytesOf(cello());
  ASSERT_FALSE(old.empty());
  const std::string blocked = work("Piano\\Blocked.vqswork");
  makeFolder(blocked);  // a folder where the new file would go
  const struct {
    const char* name;
    int button;
  } cases[] = {{"overwrite", suGuiwInstInfoDlg::kSaveId}, {"save as", suGuiwInstInfoDlg::kSaveAsId}};
  for (const auto& c : cases) {
    boxes.clear();
    doc.setModified(true);
    saveAnswer = blocked;
    // The target held open unshared refuses the write over it.
    HANDLE hold = CreateFileA(cello().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hold);
    Dlg d;
    std::string memoShown;
    EXPECT_EQ(0, run(d, 1, [&](Dlg& dlg) {
      EXPECT_TRUE(edit(dlg, dlg.memoField, "edited"));
      click(dlg, c.button == suGuiwInstInfoDlg::kSaveId ? dlg.saveButton : dlg.saveAsButton);
      memoShown = dlg.memoField.text().text();
      click(dlg, dlg.closeButton);
    })) << c.name;
    CloseHandle(hold);
    EXPECT_EQ((std::vector<std::string>{"cancel"}), d.ends) << c.name;
    EXPECT_EQ("edited", memoShown) << c.name;
    EXPECT_EQ("edited", std::string(doc.header.memo.text())) << c.name;
    EXPECT_EQ(1, doc.modified) << c.name;
    EXPECT_EQ(cello(), doc.header.path.text()) << c.name;
    EXPECT_EQ(old, bytesOf(cello())) << c.name;
    EXPECT_EQ(0, host.scoreRefreshes) << c.name;
    EXPECT_EQ(1, failureBoxes()) << c.name;
  }
}

// A distributable instrument without a space is not saved under a new
// name: the box asks for the space and the dialog stays.
TEST_F(InstInfoDlgTest, SaveAsWithoutADistributionSpaceAsksForIt) {
  doc.header.extraFlag = true;
  doc.header.distSpace = "";
  saveAnswer = work("Piano\\Other.vqswork");
  Dlg d;
  EXPECT_EQ(0, run(d, 1, [&](Dlg& dlg) {
    click(dlg, dlg.saveAsButton);
    click(dlg, dlg.closeButton);
  }));
  EXPECT_EQ((std::vector<std::string>{"配布スペースを指定してください。"}), boxes);
  EXPECT_EQ((std::vector<std::string>{"cancel"}), d.ends);
  EXPECT_EQ(0, saveAsked);
  EXPECT_FALSE(isFile(saveAnswer));
  EXPECT_EQ(0, host.scoreRefreshes);
}

// ---- the place editors run from the dialog

// ﾌｫﾙﾀﾞﾘｽﾄ編集: the folder picked there becomes the instrument's; a folder
// deleted there is dropped even when the editor is then only closed.
TEST_F(InstInfoDlgTest, FolderListEditingTakesThePickAndDropsAVanishedFolder) {
  const int kSelect = suGuiwFolderListDlg::kKind.selectId;
  const int kClose = suGuiwFolderListDlg::kKind.closeId;
  Dlg d;
  std::string shown;
  run(d, 1, [&](Dlg& dlg) {
    dlg.nestedScript = [&](suGuiwPlaceListDlg& e) { placeClick(e, "Piano", kSelect); };
    click(dlg, dlg.folderListButton);
    shown = dlg.folderField.text().text();
    click(dlg, dlg.closeButton);
  });
  EXPECT_EQ(1, d.placeRuns);
  EXPECT_EQ("Piano", shown);
  EXPECT_EQ("Piano", std::string(doc.header.folder.text()));
  EXPECT_EQ(work("Piano\\Cello.vqswork"), doc.header.path.text());

  const int kDelete = suGuiwFolderListDlg::kKind.deleteId;
  Dlg again;
  run(again, 1, [&](Dlg& dlg) {
    dlg.nestedScript = [&](suGuiwPlaceListDlg& e) {
      placeClick(e, "Piano", kDelete);
      placeClick(e, "Strings", kClose);
    };
    click(dlg, dlg.folderListButton);
    click(dlg, dlg.closeButton);
  });
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(work("Piano").c_str()));
  EXPECT_EQ("", std::string(doc.header.folder.text()));
  EXPECT_EQ(work("Cello.vqswork"), doc.header.path.text());
}

// ｽﾍﾟｰｽﾘｽﾄ編集 likewise for the distribution space.
TEST_F(InstInfoDlgTest, SpaceListEditingTakesThePickAndDropsAVanishedSpace) {
  const int kSelect = suGuiwSpaceListDlg::kKind.selectId;
  const int kClose = suGuiwSpaceListDlg::kKind.closeId;
  doc.header.extraFlag = true;
  Dlg d;
  run(d, 1, [&](Dlg& dlg) {
    dlg.nestedScript = [&](suGuiwPlaceListDlg& e) { placeClick(e, "Band", kSelect); };
    click(dlg, dlg.spaceListButton);
    click(dlg, dlg.closeButton);
  });
  EXPECT_EQ(1, d.placeRuns);
  EXPECT_EQ("Band", std::string(doc.header.distSpace.text()));

  const int kDelete = suGuiwSpaceListDlg::kKind.deleteId;
  Dlg again;
  run(again, 1, [&](Dlg& dlg) {
    dlg.nestedScript = [&](suGuiwPlaceListDlg& e) {
      placeClick(e, "Band", kDelete);
      placeClick(e, "Orchestra", kClose);
    };
    click(dlg, dlg.spaceListButton);
    click(dlg, dlg.closeButton);
  });
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(system("Band").c_str()));
  EXPECT_EQ("", std::string(doc.header.distSpace.text()));
}

}  // namespace instinfotest
