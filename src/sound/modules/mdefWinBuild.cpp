#include "mdefWinBuild.h"

#include <cstring>

#include "mdefGroup.h"
#include "mdefMidiEdit.h"
#include "qoFindFile.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoTrace.h"

static const char* const kBuildTag = "mdefWinBuild";

// Client pixels of the dialog.
static const int kBuildClientWidth = 410;
static const int kBuildListWidth = 300;
static const int kBuildListDropHeight = 200;
static const int kBuildStatusWidth = 220;
static const int kBuildStatusHeight = 20;
static const int kBuildButtonWidth = 80;

// The oldest "format" of the texts this builder reads, as major * 100 + minor.
static const int kOldestFormat = 300;

// Boxes go through the program's message service; without one (a tool run
// before start-up) straight through the one box call.
static bool showWarning(HWND owner, qoStr text) {
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->warning(owner, text);
  qoMessageBoxShow(owner, text.text(), "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
  return true;
}

static bool showInfo(HWND owner, qoStr text) {
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->info(owner, text);
  qoMessageBoxShow(owner, text.text(), "", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  return true;
}

static bool showCreateFailed(HWND owner, qoStr path, int code) {
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->createFailedCode(owner, path, code);
  qoStr text = strFormat("ファイルの作成に失敗しました。(ERR:%d)\n\n", code) + path;
  qoMessageBoxShow(owner, text.text(), "", MB_OK | MB_ICONERROR | MB_TOPMOST);
  return false;
}

mdefWinBuild::mdefWinBuild() {
  className = "mdefWinBuild";
  title = "音源定義の作成";
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kBuildClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  addItem(kModuleListId, "", x, y, kBuildListWidth, kBuildListDropHeight, 0x0085,
          CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, &moduleList);
  y = nextRow(y);
  addItem(kStatusId, "", x, y, kBuildStatusWidth, kBuildStatusHeight, 0x0082, SS_LEFT, nullptr);
  y = nextRow(y);
  y = growHeight(y, 10);
  addButton(IDOK, "作成", kBuildButtonWidth, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", kBuildButtonWidth, 2, false);
  layoutButtons(y);
}

mdefWinBuild::~mdefWinBuild() {}

bool mdefWinBuild::readLine(FILE* file, char* buf) {
  buf[0] = 0;
  if (!file) return false;
  // 1024 bytes: a longer line arrives in chunks of at most 1023 bytes, and
  // the readers take each chunk as a line of its own.
  if (!fgets(buf, 1024, file)) {
    buf[0] = 0;
    return false;
  }
  size_t n = strlen(buf);
  if (n > 0 && buf[n - 1] == '\n') buf[--n] = 0;
  if (n > 0 && buf[n - 1] == '\r') buf[--n] = 0;
  return true;
}

qoStr mdefWinBuild::firstField(const char* line, const char** rest) {
  qoStr field;
  const char* next = readTabField(line, &field);
  if (rest) *rest = next;
  return field;
}

bool mdefWinBuild::isComment(const qoStr& field) {
  return field.left(2) == "//";
}

bool mdefWinBuild::readSections(
    qoStr path, const std::function<bool(FILE* file, const qoStr& field, const char* line, const char* rest)>& take) {
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;  // optional
  char buf[1024];
  bool ok = true;
  while (ok && readLine(file, buf)) {
    const char* rest = nullptr;
    qoStr field = firstField(buf, &rest);
    if (field.length() == 0 || isComment(field)) continue;
    if (field == "{") {
      skipBlock(file);
      continue;
    }
    ok = take(file, field, buf, rest);
  }
  fclose(file);
  return ok;
}

bool mdefWinBuild::onInitDialog(HWND dialog) {
  qoWinDialog::onInitDialog(dialog);
  fillModuleList();
  return true;
}

bool mdefWinBuild::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  // The base ends the dialog on both buttons; "作成" builds first.
  if (LOWORD(wParam) == IDOK) buildSelected();
  return qoWinDialog::onDialogCommand(wParam, lParam);
}

bool mdefWinBuild::reportMissingSegment(qoStr fileName, qoStr blockName) {
  showWarning(hwnd, strFormat("%s : セグメントブロック「 %s 」は見つかりません。", fileName.text(),
                              blockName.text()));
  return false;
}

bool mdefWinBuild::fillModuleList() {
  moduleList.clearItems();
  moduleList.addItem("全て");
  qoStrList names;
  qoFindFile finder;
  // A missing source root lists no module; "全て" then builds nothing.
  finder.listSubfolders(&names, &moduleFolders, sourceRoot);
  for (int i = 0; i < names.count(); ++i) moduleList.addItem(names.get(i));
  if (moduleList.selectedIndex() < 0) moduleList.select(0);
  return true;
}

bool mdefWinBuild::buildSelected() {
  // Without a window the list has no selection: "全て", as when it opens.
  int chosen = moduleList.selectedIndex();
  if (chosen < 0) chosen = 0;
  // The folder's whole name: a file title would read "a.b" from "a" and
  // replace another module's file.
  if (chosen == 0) {
    for (int i = 0; i < moduleFolders.count(); ++i) buildModule(moduleFolders.get(i).fileName());
  } else if (chosen - 1 < moduleFolders.count()) {
    buildModule(moduleFolders.get(chosen - 1).fileName());
  }
  setItemText(kStatusId, "");
  showInfo(hwnd, "音源定義の作成が完了しました。");
  return true;
}

bool mdefWinBuild::resetModel() {
  definition.reset();
  instGroups.clear();
  drumGroups.clear();
  return true;
}

bool mdefWinBuild::buildModule(qoStr moduleName) {
  setItemText(kStatusId, moduleName);
  resetModel();
  qoStr folder = sourceRoot + "\\" + moduleName;
  int major = 0;
  int minor = 0;
  // No "info.txt": not a module folder; skipped without a word.
  if (!readInfo(folder, &major, &minor)) return false;
  if (major * 100 + minor < kOldestFormat) {
    showWarning(hwnd, strFormat("%s は音源定義のフォーマットバージョンが古いため読み込めません。",
                                moduleName.text()));
    return false;
  }
  // A step that failed has said why; a half definition must not replace
  // the module's working file.
  if (!runSteps(folder)) {
    traceLog("E:%s:%d\n", kBuildTag, 1);
    return false;
  }
  qoStr path = outputRoot + "\\" + moduleName + ".mdef";
  mdefMidiEdit writer;
  int code = writer.save(path, definition);
  if (code != 0) {
    traceLog("E:%s:%d\n", kBuildTag, 2);
    showCreateFailed(hwnd, path, code);
    return false;
  }
  return true;
}

bool mdefWinBuild::runSteps(qoStr folder) {
  return addVirtualPart() && readTables(folder) && readTones(folder) && readInstGroups(folder) &&
         readInstPrograms(folder) && readInstKeys(folder) && readSd50Insts(folder) &&
         readSd50Notes(folder) && readIntgr7Insts(folder) && readIntgr7Notes(folder) &&
         readOfs(folder) && readSeg(folder) && readSegMap(folder) && readOut(folder) &&
         readCmd(folder) && readReset(folder) && readVirtualInsts(folder) && readGui(folder);
}

bool mdefWinBuild::dashToEmpty(qoStr& text) {
  if (text == "-") text = "";
  return true;
}

bool mdefWinBuild::skipBlock(FILE* file) {
  char line[1024];
  while (readLine(file, line)) {
    // Leading TABs are not skipped: an indented "}" belongs to the body.
    qoStr first;
    readField(line, &first);
    if (first == "}") break;
  }
  return true;
}

int mdefWinBuild::groupKind(const mdefGroup* group) {
  if (!group) return 0;
  for (int i = 0; i < instGroups.count(); ++i) {
    if (instGroups.get(i) == group) return 1;
  }
  for (int i = 0; i < drumGroups.count(); ++i) {
    if (drumGroups.get(i) == group) return 2;
  }
  return 0;
}

bool mdefWinBuild::setFolders(qoStr sourceRoot, qoStr outputRoot) {
  this->sourceRoot = sourceRoot;
  this->outputRoot = outputRoot;
  return true;
}
