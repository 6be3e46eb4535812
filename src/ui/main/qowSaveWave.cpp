/*
 * Lets the user set up an audio file export and keep the setups as preset files. The settings
 * record is the hub: loadControls shows it, storeControls takes the controls back into it, and
 * presets are loaded into it or saved from it. Rates and widths are kept in the record as real
 * values but chosen by list index, and the static index functions translate between the two.
 * Saving and accepting both store, then validate, and go on only if no margin is negative. Saving
 * a preset leaves the dialog open; accepting ends it.
 */
#include "qowSaveWave.h"

#include <string>

#include "qoFileAccess.h"
#include "qoFindFile.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qowDialogRows.h"

static const char* const kSaveWaveTag = "qowSaveWave";

static const int kWaveClientWidth = 500;
static const int kWaveLabelWidth = 120;
// List order and table order are the same, since fillRates and fillBits walk these tables. A new
// entry also needs the counts 5 and 3 changed in the index functions below.
static const int kWaveRates[5] = {11025, 22050, 44100, 48000, 96000};
static const int kWaveBits[3] = {8, 16, 24};

static void waveWarn(HWND owner, const char* text) {
  if (qoMessageBox* boxes = qoMessageBox::instance())
    boxes->warning(owner, text);
  else
    qoMessageBoxShow(owner, text, "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

qowSaveWave::qowSaveWave(qoStr folder) : presetFolder(folder) {
  className = "qowSaveWave";
  title = "AUDIO ファイルの作成";
  int x = 0;
  int y = 0;
  qowDialogRows::begin(*this, kWaveClientWidth, &x, &y);
  const int h = itemHeight();
  const int fieldX = x + kWaveLabelWidth;
  const uint32_t dropList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  qowDialogRows::addLabel(*this, kListLabelId, "設定一覧", x, y, kWaveLabelWidth, h);
  // The height 200 includes the dropped-down list, so the next row is placed by h and not by this
  // value.
  addItem(kListId, "", fieldX, y, 200, 200, 0x0085, dropList, &presets);
  addItem(kSaveId, "設定を保存", x + 330, y, 120, h, 0x0080, WS_TABSTOP | BS_PUSHBUTTON, nullptr);
  y = nextRow(growHeight(y, h));
  qowDialogRows::addLabel(*this, kRateLabelId, "ｻﾝﾌﾟﾘﾝｸﾞ周波数", x, y, kWaveLabelWidth, h);
  addItem(kRateId, "", fieldX, y, 100, 150, 0x0085, dropList, &rates);
  y = nextRow(growHeight(y, h));
  qowDialogRows::addLabel(*this, kBitsLabelId, "ｻﾝﾌﾟﾘﾝｸﾞﾋﾞｯﾄ数", x, y, kWaveLabelWidth, h);
  addItem(kBitsId, "", fieldX, y, 100, 120, 0x0085, dropList, &widths);
  y = nextRow(growHeight(y, h));
  struct Row {
    int labelId;
    const char* label;
    int id;
    int unitId;
  } rows[2] = {{kBeforeLabelId, "演奏開始前の余白", kBeforeId, kBeforeUnitId},
               {kAfterLabelId, "演奏終了後の余白", kAfterId, kAfterUnitId}};
  for (const Row& row : rows) {
    qowDialogRows::addLabel(*this, row.labelId, row.label, x, y, kWaveLabelWidth, h);
    qowDialogRows::addField(*this, row.id, fieldX, y, 50, h);
    qowDialogRows::addLabel(*this, row.unitId, "秒", fieldX + 60, y, 30, h);
    y = nextRow(growHeight(y, h));
  }
  // Spans the client width less the left margin on both sides: with x at 10 it would be 500 - 20 =
  // 480.
  addItem(kPrecisionId, "ｺﾝﾎﾞﾘｭｰｼｮﾝの精度を上げる(ﾘｱﾙﾀｲﾑ演奏時を再現したい場合はﾁｪｯｸを外す)", x, y,
          kWaveClientWidth - 2 * x, h, 0x0080, WS_TABSTOP | BS_AUTOCHECKBOX, nullptr);
  y = nextRow(growHeight(y, h));
  addButton(IDOK, "作成", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
}

qowSaveWave::~qowSaveWave() {}

bool qowSaveWave::run(qoWin& owner) {
  return qowDialogRows::runOnce(*this, owner, kSaveWaveTag);
}

// A rate missing from the table selects 44100 Hz: 32000 gives index 2, and the next storeControls
// then puts 44100 into the record.
int qowSaveWave::rateIndex(int rate) {
  for (int i = 0; i < 5; ++i)
    if (kWaveRates[i] == rate) return i;
  return 2;
}

int qowSaveWave::bitsIndex(int bits) {
  for (int i = 0; i < 3; ++i)
    if (kWaveBits[i] == bits) return i;
  return 1;
}

// No table entry is 0, so 0 can mean "no choice" and storeControls can test the result directly.
int qowSaveWave::rateAt(int index) { return index >= 0 && index < 5 ? kWaveRates[index] : 0; }

int qowSaveWave::bitsAt(int index) { return index >= 0 && index < 3 ? kWaveBits[index] : 0; }

qoStr qowSaveWave::fileOf(qoStr name) const {
  return presetFolder + "\\" + name + ".prs";
}

// Rebuilds the list and presetNames together and leaves "default" selected; a caller that wants
// another entry selects it afterwards.
bool qowSaveWave::fillPresets() {
  presetNames.clear();
  presets.clearItems();
  presets.addItem("default");
  qoStrList files;
  qoFindFile finder;
  if (presetFolder.length() > 0 && finder.listFiles(&files, presetFolder, "*.prs")) {
    // Sorted, the list reads the same on every file system.
    finder.sortByName(&files);
    for (int i = 0; i < files.count(); ++i) {
      std::string path = files.get(i).text();
      size_t slash = path.find_last_of('\\');
      // For "C:\p\live.prs" this gives "live.prs", and dropping the last four characters leaves
      // "live".
      std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
      if (name.size() > 4) name.resize(name.size() - 4);
      if (name == "default") continue;
      presets.addItem(name.c_str());
      presetNames.append(name.c_str());
    }
  }
  presets.select(0);
  return true;
}

bool qowSaveWave::fillRates() {
  rates.clearItems();
  for (int rate : kWaveRates) rates.addItem(strFormat("%d Hz", rate));
  return true;
}

bool qowSaveWave::fillBits() {
  widths.clearItems();
  for (int bits : kWaveBits) widths.addItem(strFormat("%d ﾋﾞｯﾄ", bits));
  return true;
}

// The rate and width lists must already be filled, as both are selected by index.
bool qowSaveWave::loadControls() {
  setItemText(kBeforeId, strFormat("%d", settings.leadingSeconds));
  setItemText(kAfterId, strFormat("%d", settings.trailingSeconds));
  checkItem(kPrecisionId, settings.highAccuracy != 0);
  rates.select(rateIndex(settings.sampleRate));
  widths.select(bitsIndex(settings.bits));
  return true;
}

bool qowSaveWave::storeControls() {
  settings.leadingSeconds = itemInt(kBeforeId);
  settings.trailingSeconds = itemInt(kAfterId);
  settings.highAccuracy = isItemChecked(kPrecisionId) ? 1 : 0;
  // With nothing selected the index is -1, rateAt gives 0 and the record keeps its former rate;
  // the width works the same way.
  if (int rate = rateAt(rates.selectedIndex())) settings.sampleRate = rate;
  if (int bits = bitsAt(widths.selectedIndex())) settings.bits = bits;
  return true;
}

// Checks the record, so storeControls has to run before it. Margins of 0 pass.
bool qowSaveWave::validate() {
  if (settings.leadingSeconds < 0) {
    waveWarn(hwnd, "演奏開始前の余白に 0 以下を指定できません。");
    return false;
  }
  if (settings.trailingSeconds < 0) {
    waveWarn(hwnd, "演奏終了後の余白に 0 以下を指定できません。");
    return false;
  }
  return true;
}

// The chosen preset replaces edits that were not saved; an empty list text just shows the record
// again.
bool qowSaveWave::loadPreset() {
  qoStr name = presets.text();
  // A file that cannot be read leaves the reset values, without a word.
  if (name.length() > 0) settings.loadFile(fileOf(name));
  return loadControls();
}

bool qowSaveWave::savePreset() {
  storeControls();
  if (!validate()) return false;
  qoStr proposed = presets.text();
  if (proposed.length() == 0) proposed = "default";
  qoFileAccess spare;
  // The local object serves when the program has no shared one; the filter and the save dialog
  // both go through whichever is picked.
  qoFileAccess& files = qoFileAccess::instance() ? *qoFileAccess::instance() : spare;
  char filter[128];
  qoStrList names;
  qoStrList extensions;
  names.append("設定ﾌｧｲﾙ");
  extensions.append("prs");
  files.buildFilter(filter, sizeof filter, names, extensions);
  qoStr path;
  // Ending here without a path writes no file, but the record already holds the control values
  // stored above.
  if (!files.saveFile(&path, hwnd, presetFolder, proposed, "prs", filter)) return false;
  if (!settings.saveFile(path)) {
    qoMessageBox spareBoxes;
    qoMessageBox& boxes = qoMessageBox::instance() ? *qoMessageBox::instance() : spareBoxes;
    // The list is not refilled after a failed write, and the result of the message call is passed
    // on as the result of the save.
    return boxes.createFailed(hwnd, path);
  }
  // The folder is cut off before the extension, so a dot in a folder name cannot be taken for it.
  // "C:\a.b\live.take2.prs" becomes "live.take2.prs" and then "live.take2", the same name
  // fillPresets lists.
  std::string saved = path.text();
  size_t slash = saved.find_last_of('\\');
  saved = saved.substr(slash == std::string::npos ? 0 : slash + 1);
  size_t dot = saved.find_last_of('.');
  if (dot != std::string::npos) saved.resize(dot);
  fillPresets();
  // A file saved outside the folder is not listed: "default" stays chosen.
  presets.selectByText(saved.c_str());
  return true;
}

// The dialog ends only after the margins pass; until then the user can correct them and try again.
bool qowSaveWave::accept() {
  storeControls();
  if (!validate()) return false;
  EndDialog(hwnd, IDOK);
  return true;
}

bool qowSaveWave::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  // All three lists are filled first because loadControls selects entries in two of them.
  fillPresets();
  fillRates();
  fillBits();
  loadControls();
  return done;
}

bool qowSaveWave::onDialogCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      accept();
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kListId:
      // Just a changed selection loads a preset; opening or closing the list leaves the edits
      // alone.
      if (HIWORD(wParam) == CBN_SELCHANGE) loadPreset();
      return true;
    case kSaveId:
      savePreset();
      return true;
    default:
      return false;
  }
}
