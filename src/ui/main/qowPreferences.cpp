/*
 * Builds and runs a tabbed settings dialog. The constructor lays the pages over one another in a
 * single window, then sizes the tab strip and the window to the tallest page; showPage leaves one
 * page's range of item ids visible. On opening, the lists are filled before the settings are
 * loaded, because loading selects list entries by index or by text. Edits live only in the
 * controls until OK copies them into the settings object and asks the application to save; Cancel
 * leaves that object as it was.
 */
#include "qowPreferences.h"

#include <commctrl.h>

#include <algorithm>

#include "midiDevOut.h"
#include "midiPortOutList.h"
#include "muiSlotMidi.h"
#include "qoFileAccess.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "suRack.h"

static const char* const kPrefsTag = "qowPreferences";

// Client pixels: pages share one top under the tab strip; a label column
// of 150 at the page's left edge, fields beside it, a row every 28.
static const int kPrefsClientWidth = 660;
static const int kPrefsPageLeft = 20;
static const int kPrefsPageTop = 40;
static const int kPrefsFieldX = kPrefsPageLeft + 150;
static const int kPrefsRowHeight = 22;
// For a drop-down combo box Windows counts the opened list in the item height, so this is far more
// than the 22 of the visible field.
static const int kPrefsComboHeight = 200;

// Ties a tab to the items it shows. The ranges do not overlap, so hiding the other pages cannot
// hide an item of the current one. An item whose id lies outside its page's range would not be
// switched by showPage and would stay on screen under the other tabs.
struct PrefsPageItems {
  const char* caption;
  int firstId;
  int lastId;
};

// Tab order; each page owns an item range.
static const PrefsPageItems kPrefsPages[qowPreferences::kPageCount] = {
    {"ｴﾃﾞｨﾀ", 1003, 1018},  {"演奏", 1019, 1024},  {"ｼｽﾃﾑ", 1025, 1038},   {"AUDIO", 1039, 1047},
    {"ﾌｫﾙﾀﾞ", 1054, 1061},  {"ﾊﾟｰｿﾅﾙ", 1069, 1074}, {"新規楽譜", 1062, 1068},
};

static const uint32_t kPrefsEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// An auto check box toggles itself, which is why onDialogCommand has no case for the check boxes;
// their state is read on OK.
static const uint32_t kPrefsCheckStyle = WS_TABSTOP | BS_AUTOCHECKBOX;
// A drop-down list accepts no typed text, so a selection can only be one of the entries added by
// fillLists.
static const uint32_t kPrefsComboStyle = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

namespace {

// Adds the rows of one page top down.
class PrefsPageRows {
public:
  // Each page needs its own object: y starts at the common page top, so the pages lie over one
  // another and not below each other.
  PrefsPageRows(qoWinDialog& dialog, int fullWidth) : d(dialog), full(fullWidth), y(kPrefsPageTop) {}
  // The text sits 4 lower than the row's top so that it lines up with the text inside the bordered
  // field beside it. 0x0082 is the dialog template's class code for a static control; 0x0080,
  // 0x0081 and 0x0085 below are button, edit and combo box.
  void label(int id, const char* text, int x = kPrefsPageLeft, int w = 150) {
    d.addItem(id, text, x, y + 4, w, kPrefsRowHeight, 0x0082, SS_LEFT, nullptr);
  }
  void edit(int id, int w, int x = kPrefsFieldX) { d.addItem(id, "", x, y, w, kPrefsRowHeight, 0x0081, kPrefsEditStyle, nullptr); }
  void note(int id, const char* text, int x, int w) {
    d.addItem(id, text, x, y + 4, w, kPrefsRowHeight, 0x0082, SS_LEFT, nullptr);
  }
  void combo(int id, qoWinCombo* bound, int w, int x = kPrefsFieldX) {
    d.addItem(id, "", x, y, w, kPrefsComboHeight, 0x0085, kPrefsComboStyle, bound);
  }
  // A negative w means the full page width, used for the long captions.
  void check(int id, const char* text, int w = -1, int x = kPrefsPageLeft) {
    d.addItem(id, text, x, y, w < 0 ? full : w, kPrefsRowHeight, 0x0080, kPrefsCheckStyle, nullptr);
  }
  void button(int id, const char* text, int x, int w) {
    d.addItem(id, text, x, y, w, kPrefsRowHeight, 0x0080, WS_TABSTOP | BS_PUSHBUTTON, nullptr);
  }
  // Items added between two calls share a row. Call it after the last row as well: the constructor
  // reads y afterwards as the bottom edge of the page.
  void next() { y += 28; }

  qoWinDialog& d;
  int full;  // window width - 40
  int y;
};

// Makes no range check of its own, so the caller stores whatever number the text converts to.
int prefsNumber(qoWinDialog& dialog, int id) { return dialog.itemText(id).toInt(); }

}  // namespace

// Works on the given settings object, or on the shared one when null is passed. The shared one may
// be null too, so later uses of the pointer test it first.
qowPreferences::qowPreferences(qoaSettings* edited)
    : settings(edited ? edited : qoaSettings::instance()) {
  className = "qowPreferences";
  title = "Tarnwick Melvora の設定";
  // The tab strip's window class must exist before the template runs.
  INITCOMMONCONTROLSEX init = {sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  InitCommonControlsEx(&init);
  int w = 0;
  int h = 0;
  // The client height starts at 0 because it is not known yet; growHeight adds it once the rows
  // have been counted.
  frameSizeForClient(&w, &h, kPrefsClientWidth, 0);
  setGeometry(0, 0, w, h);
  // Taken after setGeometry has set the window size. The 40 is the left page margin of 20, kept on
  // both sides.
  const int full = storedSize.width - 40;
  int bottom = kPrefsPageTop;
  // The strip first: its size is known once the pages are laid out.
  qoDlgItem* tabs = addItemNamed(kTabId, "", 10, 10, storedSize.width - 25, 0, "SysTabControl32",
                                 WS_CLIPSIBLINGS, nullptr);

  PrefsPageRows editor(*this, full);
  editor.label(1009, "小節番号");
  editor.combo(kBarNumberId, &barNumbers, 120);
  editor.next();
  editor.label(1013, "再描画方法");
  editor.combo(kRefreshMethodId, &refreshMethods, 120);
  editor.next();
  editor.label(1015, "描画後の待ち時間");
  editor.edit(kRefreshWaitId, 60);
  editor.note(1017, "(ms) 例：60/80/100/200/500", kPrefsFieldX + 70, 200);
  editor.next();
  editor.label(1007, "ﾏｳｽﾎｲｰﾙﾓｰﾄﾞ");
  editor.combo(kWheelModeId, &wheelModes, 120);
  editor.next();
  editor.label(1005, "初期音源(MIDI)");
  editor.combo(kInitialModuleId, &initialModules, 120);
  editor.next();
  editor.check(kClipboardId,
               "ｸﾘｯﾌﾟﾎﾞｰﾄﾞを使用(環境によってはＯＮにするとｺﾋﾟｰ貼り付けが機能しなくなります:辞書の常駐ｱﾌﾟﾘ使用時等)");
  editor.next();
  editor.check(kCursorInfoId, "カーソル情報を表示する", 300);
  editor.next();
  editor.check(kSelectModeId, "楽譜を開いた時のカーソルを選択モードにする", 300);
  editor.next();
  // The strip must enclose the tallest page. This one has 8 rows and ends at 40 + 8 * 28 = 264,
  // which the shorter pages below do not exceed, so bottom stays 264.
  bottom = std::max(bottom, editor.y);

  PrefsPageRows play(*this, full);
  play.label(1021, "演奏開始時の待ち時間");
  play.edit(kPlayWaitId, 60);
  play.note(1022, "(ms) 例：0 → 即時 / 200 → 0.2 秒 / 1000 → 1 秒", kPrefsFieldX + 70, 300);
  play.next();
  play.note(1023, "※ 曲を小節途中から再生する場合に演奏が詰まる場合は時間を長くしてください。", kPrefsPageLeft, full);
  play.next();
  bottom = std::max(bottom, play.y);

  PrefsPageRows system(*this, full);
  system.check(kAutoBackupId, "自動バックアップを有効", 190);
  system.button(kOpenBackupsId, "ﾊﾞｯｸｱｯﾌﾟﾌｫﾙﾀﾞを開く", kPrefsPageLeft + 180, 150);
  system.next();
  // Indented by 10 and 160 wide, so the combo starts right at the label's end, at 190 and not at
  // the usual field column of 170.
  system.label(1032, "バックアップの上限", kPrefsPageLeft + 10, 160);
  system.combo(kBackupLimitId, &backupLimits, 100, kPrefsPageLeft + 170);
  system.next();
  system.check(kBackupButtonId, "画面左下に手動バックアップボタンを表示", 300);
  system.next();
  system.label(1035, "ﾋﾞｯﾄﾏｯﾌﾟ表示ｿﾌﾄ");
  system.edit(kViewerId, 200);
  system.note(1036, "例：auto または mspaint.exe など", kPrefsFieldX + 210, 220);
  system.next();
  system.label(1027, "MIDI MAPPER 参照音源");
  system.combo(kMapperId, &mapperReferences, 300);
  system.next();
  system.check(kNoteNamesId, "音名表示および鍵盤入力機能を使用する(動作が不安定になる場合はﾁｪｯｸを外す)");
  system.next();
  system.check(kLogoId, "画面右下に Melvora のロゴを表示する");
  system.next();
  bottom = std::max(bottom, system.y);

  PrefsPageRows audio(*this, full);
  audio.label(1041, "FFTﾋﾞｯﾄ数(AUDIO 用)");
  audio.edit(kFftId, 50);
  audio.note(1042, "8 ～ 12", kPrefsFieldX + 60, 100);
  audio.next();
  audio.label(1044, "録音容量制限(MB)");
  audio.edit(kRecordLimitId, 50);
  // The ranges shown in these notes are hints for the user. The edits take any text, and the
  // settings class converts it in storeToSettings.
  audio.note(1045, strFormat("1 ～ %d", 200).text(), kPrefsFieldX + 60, 100);
  audio.next();
  audio.check(kWaveDisplayId, "録音時に波形表示を行う(録音負荷を減らしたい場合はﾁｪｯｸを外す)");
  audio.next();
  bottom = std::max(bottom, audio.y);

  PrefsPageRows folders(*this, full);
  folders.label(1056, "楽譜ﾌｧｲﾙﾌｫﾙﾀﾞ");
  folders.edit(kScoreFolderId, 300);
  folders.button(kScoreBrowseId, "参照", kPrefsFieldX + 310, 50);
  folders.next();
  folders.label(1059, "MIDIﾌｧｲﾙﾌｫﾙﾀﾞ");
  folders.edit(kMidiFolderId, 300);
  folders.button(kMidiBrowseId, "参照", kPrefsFieldX + 310, 50);
  folders.next();
  bottom = std::max(bottom, folders.y);

  PrefsPageRows personal(*this, full);
  personal.label(1071, "著作権情報");
  personal.edit(kRightsId, 300);
  personal.next();
  personal.label(1073, "連絡先");
  personal.edit(kContactId, 300);
  personal.next();
  bottom = std::max(bottom, personal.y);

  PrefsPageRows newScore(*this, full);
  newScore.label(1064, "強弱の設定");
  newScore.combo(kDynamicsId, &dynamicsPresets, 120);
  newScore.next();
  newScore.label(1066, "英語音引きの揃えかた");
  newScore.combo(kAlignmentId, &lyricAlignments, 120);
  newScore.next();
  newScore.check(kLyricSlurId, "自動で歌詞にスラーを表示する");
  newScore.next();
  bottom = std::max(bottom, newScore.y);

  // The strip's item must still be at the same address after all the rows were added, since its
  // height is filled in through the pointer from the start.
  if (tabs) tabs->size.height = bottom;
  // With bottom at 264 the strip runs from 10 to 274 and the buttons start at 284, leaving a gap
  // of 10.
  const int buttonsY = bottom + 20;
  growHeight(0, buttonsY);
  addButton(kDefaultsId, "初期設定に戻す", 120, 1, false);
  addButton(IDOK, "OK", 80, 2, false);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(buttonsY);
  // The window ends 30 below the button row (the row added 22 + 10).
  growHeight(0, 30 - margin());
}

qowPreferences::~qowPreferences() {}

bool qowPreferences::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  HWND tabs = GetDlgItem(dialog, kTabId);
  SendMessageA(tabs, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
  SendMessageA(tabs, TCM_SETPADDING, 0, MAKELPARAM(10, 4));
  // The tab position equals the index in kPrefsPages, so the index Windows reports for a selected
  // tab can go straight to showPage.
  for (int i = 0; i < kPageCount; ++i) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(kPrefsPages[i].caption);
    SendMessageA(tabs, TCM_INSERTITEMA, i, (LPARAM)&item);
  }
  SendMessageA(tabs, TCM_SETCURSEL, 0, 0);
  // Selecting a tab by message sends no TCN_SELCHANGE, so the first page has to be shown
  // explicitly; until then the items of all pages overlap.
  showPage(0);
  // Must come before loadFromSettings, whose select calls need the entries to be there.
  fillLists();
  if (settings) {
    loadFromSettings(*settings);
  } else {
    traceLog("E:%s:%d\n", kPrefsTag, __LINE__);
  }
  return done;
}

// Hides the other pages first, then shows the chosen one. An index outside the table, such as the
// -1 Windows returns when no tab is selected, hides all pages.
bool qowPreferences::showPage(int index) {
  for (int i = 0; i < kPageCount; ++i)
    if (i != index) showItemRange(kPrefsPages[i].firstId, kPrefsPages[i].lastId, false);
  if (index >= 0 && index < kPageCount) showItemRange(kPrefsPages[index].firstId, kPrefsPages[index].lastId, true);
  return true;
}

// The order of the fixed entries is part of the stored data: loading and storing translate between
// list index and setting value. Reordering or inserting an entry changes what existing settings
// mean.
bool qowPreferences::fillLists() {
  barNumbers.clearItems();
  for (const char* text : {"表示しない", "小節右に表示", "小節左に表示"}) barNumbers.addItem(text);
  backupLimits.clearItems();
  // The literal 0 after the number makes the tens: 3 gives "30 ﾌｧｲﾙ" and 10 gives "100 ﾌｧｲﾙ".
  for (int i = 1; i <= 10; ++i) backupLimits.addItem(strFormat("%d0 ﾌｧｲﾙ", i));
  wheelModes.clearItems();
  for (const char* text : {"縦ｽｸﾛｰﾙ", "横ｽｸﾛｰﾙ", "音符の長さ"}) wheelModes.addItem(text);
  refreshMethods.clearItems();
  for (const char* text : {"ｽﾑｰｽﾞ", "ﾀｲﾏｰ(低負荷)"}) refreshMethods.addItem(text);

  // The stored reference first, so a port not detected now keeps its name.
  mapperReferences.clearItems();
  const qoStr current = settings ? settings->midiMapperModule : qoStr("");
  mapperReferences.addItem(current);
  if (midiPortOutList* ports = midiPortOutList::instance()) {
    for (int i = 0; i < ports->devicePorts.count(); ++i) {
      midiDevOut* port = ports->devicePorts.get(i);
      // The stored name already stands first, so a detected port with that name is left out to
      // avoid listing it twice.
      if (port && !(port->name == current)) mapperReferences.addItem(port->name);
    }
  }

  initialModules.clearItems();
  // Must stay at index 0, which storeToSettings saves as an empty name.
  initialModules.addItem("自動選択");
  if (suRack* rack = suRack::instance()) {
    for (int i = 0; i < rack->moduleCount(); ++i) {
      muiSlotMidi* slot = rack->moduleSlotAt(i);
      if (slot && slot->sourceKind == 1) initialModules.addItem(slot->labelText());
    }
  }

  dynamicsPresets.clearItems();
  for (const char* text : {"ｸﾗｼｯｸ", "ﾎﾟﾋﾟｭﾗｰ", "ﾌﾗｯﾄ"}) dynamicsPresets.addItem(text);
  lyricAlignments.clearItems();
  for (const char* text : {"日本語", "英語"}) lyricAlignments.addItem(text);
  return true;
}

// Fills the controls from any settings object, so it serves both the opening of the dialog and the
// reset to defaults. It does not change the object or refill the lists.
bool qowPreferences::loadFromSettings(const qoaSettings& from) {
  setItemText(kScoreFolderId, from.scoreFolder);
  setItemText(kMidiFolderId, from.midiFileFolder);
  setItemText(kViewerId, from.bitmapViewer);
  setItemText(kRefreshWaitId, strFormat("%d", from.redrawTiming.interval));
  setItemText(kPlayWaitId, strFormat("%d", from.playStartWait));
  setItemText(kFftId, strFormat("%d", from.fftBits));
  setItemText(kRecordLimitId, strFormat("%d", from.recordLimitMb));
  setItemText(kRightsId, from.rightsInfo);
  setItemText(kContactId, from.contactInfo);
  checkItem(kWaveDisplayId, from.recordWaveDisplay);
  checkItem(kClipboardId, from.useClipboard);
  checkItem(kCursorInfoId, from.showCursorInfo);
  checkItem(kSelectModeId, from.selectModeOnOpen);
  checkItem(kAutoBackupId, from.autoBackup);
  checkItem(kBackupButtonId, from.manualBackupButton);
  checkItem(kLogoId, from.showLogo);
  checkItem(kNoteNamesId, from.noteNameInput);
  checkItem(kLyricSlurId, from.lyricAutoSlur);
  // Maps a file count to its entry, rounding up to the next ten: 30 gives 29 / 10 = 2, the entry
  // for 30, and 25 gives 24 / 10 = 2 as well. A limit of 0 gives -1 / 10, which truncates to 0,
  // the first entry.
  backupLimits.select((from.backupLimit - 1) / 10);
  barNumbers.select(from.barNumberPlacement);
  wheelModes.select(from.wheelMode);
  // The stored mode counts from 1 and the list from 0.
  refreshMethods.select(from.redrawTiming.mode - 1);
  // No equal entry selects the first: the stored reference, "自動選択".
  mapperReferences.selectByText(from.midiMapperModule);
  initialModules.selectByText(from.initialMidiModule);
  const int dynamics = from.dynamicsPreset;
  // Presets 1 to 3 map to entries 0 to 2; any other stored value shows the first entry.
  dynamicsPresets.select(dynamics >= 1 && dynamics <= 3 ? dynamics - 1 : 0);
  lyricAlignments.select(from.lyricExtensionStyle == 2 ? 1 : 0);
  return true;
}

// The counterpart of loadFromSettings: a setting added to one needs its line in the other, or the
// edit is lost or the control shows the wrong state.
bool qowPreferences::storeToSettings(qoaSettings& to) {
  to.wheelMode = wheelModes.selectedIndex();
  to.redrawTiming.mode = qoaSettings::redrawModeForIndex(refreshMethods.selectedIndex());
  to.barNumberPlacement = (unsigned char)barNumbers.selectedIndex();
  // Only a real module is stored by its label. The automatic entry and a missing selection both
  // become an empty name, so the caption itself never ends up in the settings.
  to.initialMidiModule = initialModules.selectedIndex() > 0 ? initialModules.text() : qoStr("");
  to.autoBackup = isItemChecked(kAutoBackupId);
  to.backupLimit = qoaSettings::backupLimitForIndex(backupLimits.selectedIndex());
  to.manualBackupButton = isItemChecked(kBackupButtonId);
  to.useClipboard = isItemChecked(kClipboardId);
  to.showCursorInfo = isItemChecked(kCursorInfoId);
  to.selectModeOnOpen = isItemChecked(kSelectModeId);
  to.showLogo = isItemChecked(kLogoId);
  to.noteNameInput = isItemChecked(kNoteNamesId);
  to.lyricAutoSlur = isItemChecked(kLyricSlurId);
  to.playStartWait = prefsNumber(*this, kPlayWaitId);
  to.scoreFolder = itemText(kScoreFolderId);
  to.midiFileFolder = itemText(kMidiFolderId);
  // A wait of 0 or less is kept as typed; the timers that use it wait at
  // least 1 ms (qoTimerMode::timerInterval).
  to.redrawTiming.interval = prefsNumber(*this, kRefreshWaitId);
  to.midiMapperModule = mapperReferences.text();
  to.fftBits = qoaSettings::fftBitsFromEntry(itemText(kFftId));
  to.recordLimitMb = qoaSettings::recordLimitFromEntry(itemText(kRecordLimitId));
  to.recordWaveDisplay = isItemChecked(kWaveDisplayId);
  to.rightsInfo = itemText(kRightsId);
  to.contactInfo = itemText(kContactId);
  to.setBitmapViewer(itemText(kViewerId));
  const int dynamics = dynamicsPresets.selectedIndex();
  // Without a valid selection the preset falls back to 1, whereas the lyric style below keeps its
  // previous value.
  to.dynamicsPreset = dynamics >= 0 && dynamics <= 2 ? qoaSettings::dynamicsPresetForIndex(dynamics) : 1;
  const int alignment = lyricAlignments.selectedIndex();
  if (alignment == 0 || alignment == 1) to.lyricExtensionStyle = qoaSettings::lyricStyleForIndex(alignment);
  return true;
}

// Puts the picked folder into the edit field only; the settings take it over with OK. When
// browsing returns false, the field keeps its text.
bool qowPreferences::browseInto(int fieldId, const char* prompt) {
  qoFileAccess local;
  // Uses the shared object if there is one; otherwise the local one serves for this single call.
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  qoStr chosen;
  if (!files->browseFolderFrom(&chosen, hwnd, prompt, itemText(fieldId))) return false;
  return setItemText(fieldId, chosen);
}

bool qowPreferences::openBackupFolder() {
  qoaPath* paths = qoaPath::instance();
  if (!paths) {
    traceLog("E:%s:%d\n", kPrefsTag, __LINE__);
    return false;
  }
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  // The shell shows its own message when the folder cannot be opened.
  return files->openDocument(hwnd, paths->folder(folderBackup, false));
}

bool qowPreferences::onDialogCommand(WPARAM wParam, LPARAM) {
  // The low word is the control's id. The notification code in the high word is not looked at, so
  // messages from edits and lists simply reach the default case.
  switch (LOWORD(wParam)) {
    case IDOK:
      if (settings) {
        // Store before saving, so that the save sees the new values. Without an application object
        // the settings still change in memory, but nothing is saved; without settings the dialog
        // just closes.
        storeToSettings(*settings);
        if (qoaMain* app = qoaMain::instance()) app->saveEnvironment();
      }
      EndDialog(hwnd, IDOK);
      return true;
    case IDCANCEL:
      // Windows also sends this id for the Esc key, so that path drops the edits in the same way.
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kDefaultsId: {
      // Only the controls: the settings change with OK.
      qoaSettings defaults;
      return loadFromSettings(defaults);
    }
    case kOpenBackupsId:
      openBackupFolder();
      return true;
    case kScoreBrowseId:
      browseInto(kScoreFolderId, "楽譜ﾌｧｲﾙﾌｫﾙﾀﾞの場所");
      return true;
    case kMidiBrowseId:
      browseInto(kMidiFolderId, "MIDIﾌｧｲﾙﾌｫﾙﾀﾞの場所");
      return true;
    default:
      return false;
  }
}

bool qowPreferences::onDialogNotify(WPARAM, LPARAM lParam) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->code != (UINT)TCN_SELCHANGE) return false;
  // TCN_SELCHANGE arrives after the selection has moved, so asking the strip now returns the new
  // tab.
  return showPage((int)SendMessageA(GetDlgItem(hwnd, kTabId), TCM_GETCURSEL, 0, 0));
}
