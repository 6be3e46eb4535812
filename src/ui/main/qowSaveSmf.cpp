/*
 * Lets the user set up a MIDI file export and keep named setups as text files. The settings record
 * sits in the middle: loadControls copies it to the controls, storeControls copies them back, and
 * presets are read into it or written from it. The constructor builds the rows, run registers the
 * switch class and shows the dialog, and onInitDialog fills the lists before the controls. Saving
 * and accepting both store first and validate afterwards, so the check applies to what the user
 * sees.
 */
#include "qowSaveSmf.h"

#include <string>

#include "qoFileName.h"
#include "qoFindFile.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qowDialogRows.h"
#include "qowSelectAs.h"

static const char* const kSaveSmfTag = "qowSaveSmf";

static const int kSmfClientWidth = 520;
static const int kSmfLabelWidth = 150;
static const int kSmfSwitchWidth = 80;

// The position of a name is the format value: storeControls takes the list index as it is, so
// reordering the names would change what gets stored.
static const char* const kFormatNames[3] = {"SMF format 0 (ｼﾝｸﾞﾙﾎﾟｰﾄ)", "SMF format 1 (ﾏﾙﾁﾎﾟｰﾄ)",
                                            "SMF format 1 (ﾏﾙﾁﾄﾗｯｸ ﾏﾙﾁﾎﾟｰﾄ)"};

static void smfWarn(HWND owner, const char* text) {
  if (qoMessageBox* boxes = qoMessageBox::instance())
    boxes->warning(owner, text);
  else
    qoMessageBoxShow(owner, text, "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

qowSaveSmf::qowSaveSmf(qoStr folder) : presetFolder(folder) {
  className = "qowSaveSmf";
  title = "MIDI ファイルの作成";
  int x = 0;
  int y = 0;
  qowDialogRows::begin(*this, kSmfClientWidth, &x, &y);
  const int h = itemHeight();
  const int fieldX = x + kSmfLabelWidth;
  qowDialogRows::addLabel(*this, kListLabelId, "設定一覧", x, y, kSmfLabelWidth, h);
  // The height 200 covers the dropped-down list as well; the row itself advances by h alone.
  addItem(kListId, "", fieldX, y, 200, 200, 0x0085, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, &presets);
  addItem(kSaveId, "設定を保存", x + 360, y, 120, h, 0x0080, WS_TABSTOP | BS_PUSHBUTTON, nullptr);
  y = nextRow(growHeight(y, h));
  struct Row {
    int labelId;
    const char* label;
    int id;
    qowSwitch* control;
  } rows[3] = {{kUseSetupLabelId, "ｾｯﾄｱｯﾌﾟ小節を作成する", kUseSetupId, &useSetup},
               {kUseSetupExLabelId, "拡張ｾｯﾄｱｯﾌﾟを行う", kUseSetupExId, &useSetupEx},
               {kSyncBodyLabelId, "演奏ﾃﾞｰﾀ開始位置補正", kSyncBodyId, &syncBody}};
  for (const Row& row : rows) {
    qowDialogRows::addLabel(*this, row.labelId, row.label, x, y, kSmfLabelWidth, h);
    addItemNamed(row.id, "", fieldX, y, kSmfSwitchWidth, h, row.control->className, 0, row.control);
    y = nextRow(growHeight(y, h));
  }
  qowDialogRows::addLabel(*this, kEndLabelId, "演奏終了後の余白", x, y, kSmfLabelWidth, h);
  qowDialogRows::addField(*this, kEndSecId, fieldX, y, 50, h);
  qowDialogRows::addLabel(*this, kEndUnitId, "秒", fieldX + 60, y, 30, h);
  y = nextRow(growHeight(y, h));
  qowDialogRows::addLabel(*this, kFormatLabelId, "ﾌｫｰﾏｯﾄ形式", x, y, kSmfLabelWidth, h);
  addItem(kFormatId, "", fieldX, y, 260, 120, 0x0085, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, &formats);
  y = nextRow(growHeight(y, h));
  addButton(IDOK, "作成", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
}

qowSaveSmf::~qowSaveSmf() {}

bool qowSaveSmf::run(qoWin& owner) {
  HINSTANCE module = owner.instance ? owner.instance : GetModuleHandleA(nullptr);
  // The switches' windows come from the template by class name.
  useSetup.registerClass(module);
  return qowDialogRows::runOnce(*this, owner, kSaveSmfTag);
}

// With the folder "C:\p" the name "live" gives "C:\p\live.txt"; fillPresets does the reverse to
// get names from files.
qoStr qowSaveSmf::fileOf(qoStr name) const {
  return presetFolder + "\\" + name + ".txt";
}

bool qowSaveSmf::fillPresets() {
  presetNames.clear();
  presets.clearItems();
  presets.addItem("default");
  qoStrList files;
  qoFindFile finder;
  if (presetFolder.length() > 0 && finder.listFiles(&files, presetFolder, "*.txt")) {
    // The folder listing's order differs between file systems; sorted, the
    // list reads the same everywhere.
    finder.sortByName(&files);
    for (int i = 0; i < files.count(); ++i) {
      // From "C:\p\live.txt" the part after the last backslash is "live.txt", and cutting the four
      // characters of ".txt" leaves "live". A path without a backslash is taken whole.
      std::string path = files.get(i).text();
      size_t slash = path.find_last_of('\\');
      std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
      if (name.size() > 4) name.resize(name.size() - 4);
      // The fixed first entry already stands for this file, so adding it here would list it twice.
      if (name == "default") continue;
      presets.addItem(name.c_str());
      presetNames.append(name.c_str());
    }
  }
  presets.select(0);
  return true;
}

bool qowSaveSmf::fillFormats() {
  formats.clearItems();
  for (const char* name : kFormatNames) formats.addItem(name);
  return true;
}

// Ends with updateDependents because the setup switch may just have changed, and the other two
// switches follow it.
bool qowSaveSmf::loadControls() {
  setItemText(kEndSecId, strFormat("%d", settings.endSec));
  useSetup.setState(settings.useSetup);
  useSetupEx.setState(settings.useSetupEx);
  syncBody.setState(settings.syncBody);
  formats.select(settings.layout());
  return updateDependents();
}

// Writes into settings without checking the margin, so a refused value stays in the record until
// the next store or load. Callers run validate right after.
bool qowSaveSmf::storeControls() {
  settings.endSec = itemInt(kEndSecId);
  settings.useSetup = (unsigned char)useSetup.state();
  settings.useSetupEx = (unsigned char)useSetupEx.state();
  settings.syncBody = (unsigned char)syncBody.state();
  const int format = formats.selectedIndex();
  settings.format = format >= 0 && format <= 2 ? format : 2;
  return true;
}

// Looks at the record, not at the edit field, so storeControls must come first. A margin of 0
// passes, -1 is refused.
bool qowSaveSmf::validate() {
  if (settings.endSec >= 0) return true;
  smfWarn(hwnd, "演奏終了後の余白に 0 以下を指定できません。");
  return false;
}

bool qowSaveSmf::updateDependents() {
  const bool enabled = useSetup.state() != 0;
  for (qowSwitch* dependent : {&useSetupEx, &syncBody}) {
    // A switch that has no window yet has nothing to enable.
    if (dependent->hwnd) EnableWindow(dependent->hwnd, enabled ? TRUE : FALSE);
    dependent->redraw();
  }
  return true;
}

// Replaces edits that were not saved. "default" is read from its file like the other entries; with
// an empty list text the record is kept and shown again.
bool qowSaveSmf::loadPreset() {
  qoStr name = presets.text();
  if (name.length() > 0) settings.read(fileOf(name));
  return loadControls();
}

bool qowSaveSmf::savePreset() {
  storeControls();
  if (!validate()) return false;
  qowSelectAs chooser;
  chooser.setNames(presetNames);
  chooser.titleOverride = "現在の設定を保存";
  chooser.confirmOverwrite = true;
  chooser.nameRequired = true;
  qoStr current = presets.text();
  chooser.name = current == "default" ? qoStr("新規") : current;
  if (!chooser.run(hwnd)) return false;
  // The typed name becomes a file of the preset folder: one that would
  // name another place ("..\x", "a/b", "nul") is refused like a failed write.
  if (!isSafeFileName(chooser.name)) {
    traceLog("E:%s:%d\n", kSaveSmfTag, 3);
    return false;
  }
  // The record logs its own failure; the list stays as it was.
  if (!settings.write(fileOf(chooser.name))) return false;
  // Refilling selects "default" again, so the new name is selected afterwards, and by text because
  // sorting decides its position.
  fillPresets();
  presets.selectByText(chooser.name);
  return true;
}

bool qowSaveSmf::accept() {
  storeControls();
  if (!validate()) return false;
  EndDialog(hwnd, IDOK);
  return true;
}

bool qowSaveSmf::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  fillPresets();
  // The formats must be listed before loadControls, which selects one by its index.
  fillFormats();
  loadControls();
  return done;
}

// True means the command was handled, even when accept refused the margin and the dialog stays
// open.
bool qowSaveSmf::onDialogCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      accept();
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kListId:
      // Other notifications of the list, such as its opening, must not reload the preset and drop
      // the edits.
      if (HIWORD(wParam) == CBN_SELCHANGE) loadPreset();
      return true;
    case kSaveId:
      savePreset();
      return true;
    case kUseSetupId:
      updateDependents();
      return true;
    default:
      return false;
  }
}
