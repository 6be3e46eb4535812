// The instrument-settings list's row menu and commands: adding,
// duplicating, deleting and purging settings, muting and soloing all, and
// the dialogs that change a setting's module, channel, instrument or KEY.
#include "qocGuiwInstSettings.h"

#include "qoWinDropList.h"

#include <windows.h>

#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoaMessages.h"
#include "qoaSettings.h"
#include "qocGuiwKeyChange.h"
#include "qocGuiwKeySelect.h"
#include "qocGuiwPlayChannel.h"
#include "qocGuiwSelInst.h"
#include "qocInstChoice.h"
#include "qocInstSettingRow.h"
#include "qocModuleEntry.h"
#include "qocModuleInstRef.h"
#include "qocMuiMain.h"
#include "qocMuiMainWindow.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundSu.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "suRack.h"

namespace {

const char* const kInstCommandsTag = "qocGuiwInstSettingsCommands";
const int kInstCommandsPlayType = 3;
const int kInstCommandsSoloType = 4;
const int kInstCommandsDetailType = 46;  // "詳細": the channel parameters

// One entry of the row menu; command 0 is a separator.
struct qocInstCommandsMenuRow {
  int command;
  const char* text;
  int icon;
};

const qocInstCommandsMenuRow kInstCommandsCommonRows[] = {
    {5502, "ドラム楽器(KEY)の変更", 65},
    {0, nullptr, 0},
    {5516, "全ミュート", 80},
    {5517, "全ミュート解除", 81},
    {5518, "全ソロ解除", 82},
    {0, nullptr, 0},
    {5509, "楽器設定の追加(上)", 49},
    {5510, "楽器設定の追加(下)", 49},
    {5511, "楽器設定の複製", 11},
    {5512, "楽器設定の削除", 12},
    {0, nullptr, 0},
    {5513, "未使用の楽器設定を全て削除", 47},
    {0, nullptr, 0},
};

HWND instCommandsOwner(qocGuiwInstSettings* panel) {
  return panel->hwnd ? panel->hwnd : nullptr;
}

bool instCommandsNotice(qocGuiwInstSettings* panel, const char* text) {
  qoMessageBox* boxes = qoMessageBox::instance();
  if (boxes) return boxes->info(instCommandsOwner(panel), qoStr(text));
  qoMessageBoxShow(instCommandsOwner(panel), text, "", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  return true;
}

bool instCommandsAsk(qocGuiwInstSettings* panel, qoStr text) {
  qoMessageBox* boxes = qoMessageBox::instance();
  if (boxes) return boxes->ask(instCommandsOwner(panel), text);
  return qoMessageBoxShow(instCommandsOwner(panel), text.text(), "",
                          MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}

// The document is marked modified through the sound side's host, which
// goes through the application (the title gains its mark).
bool instCommandsMarkModified() {
  qocMuiMain* host = qocMuiMain::instance();
  if (host) return host->markModified();
  qocScoreHost* app = qocScoreHost::instance();
  if (app) return app->setModified(true);
  qocScore* score = qocScore::instance();
  if (score) score->modified = 1;
  return true;
}

qocPartSoundList* instCommandsList(int mode) {
  qocScore* score = qocScore::instance();
  return score ? score->soundSettingList(mode) : nullptr;
}


}  // namespace

bool qocGuiwInstSettings::runCommand(int command, int code, int value) {
  int row = currentRow;
  switch (command) {
    case kNotifyId:
      // A drag moved a value (14) or ended (15); the trackers report the
      // row in the high word and the column type in the low one.
      if (code == 14) redrawColumn(value & 0xFFFF);
      if (code == 15) instCommandsMarkModified();
      return true;
    case kCmdKeyFromList: changeKeyFromList(row); return true;
    case kCmdRowMenu: showRowMenu(value); return true;
    case kCmdModuleChannel: changeModuleAndChannel(row); return true;
    case kCmdInstrument: changeInstrument(row); return true;
    case kCmdChannelParams: openChannelParameters(row); return true;
    case kCmdAmbience: openAmbience(row); return true;
    case kCmdAddAbove: addSetting(row, false); return true;
    case kCmdAddBelow: addSetting(row, true); return true;
    case kCmdDuplicate: duplicateSetting(row); return true;
    case kCmdDelete: deleteSetting(row); return true;
    case kCmdDeleteUnused: deleteUnusedSettings(); return true;
    // The drop list reports the chosen entry's row from 0; the choices
    // count their entries from 1.
    case kCmdInstrumentChoice:
      if (code == qoDropListChosen) applyInstrumentChoice(value + 1);
      return true;
    case kCmdVariationChoice:
      if (code == qoDropListChosen) applyVariationChoice(value + 1);
      return true;
    case kCmdMuteAll: setMuteAll(true); return true;
    case kCmdUnmuteAll: setMuteAll(false); return true;
    case kCmdUnsoloAll: setSoloAll(false); return true;
    case kCmdCancel: return true;
    default: break;
  }
  // The value edits and the cell controls' own commands stay theirs.
  return false;
}

bool qocGuiwInstSettings::showRowMenu(int row) {
  qocInstSettingRow* record = rowRecord(row);
  if (!record) return false;
  qocPartSound* setting = record->setting;
  qoPopupMenu menu;
  menu.createPopup(true);
  if (setting) {
    if (soundMode == 1) menu.addDrawnItem(kCmdModuleChannel, "音源とチャンネルの変更", 64);
    menu.addDrawnItem(kCmdInstrument, "楽器の変更", 66);
    if (!isCellDisabled(row, kInstCommandsDetailType))
      menu.addDrawnItem(kCmdChannelParams, "ＣＨパラメータ画面を開く", 7);
    if (soundMode == 2) menu.addDrawnItem(kCmdAmbience, "アンビエント画面を開く", 38);
    menu.appendSeparator();
  }
  for (const qocInstCommandsMenuRow& entry : kInstCommandsCommonRows) {
    // The menu refuses a separator with no entry since the last one.
    if (entry.command == 0)
      menu.appendSeparator();
    else
      menu.addDrawnItem(entry.command, entry.text, entry.icon);
  }
  menu.addPlainItem(kCmdCancel, "キャンセル");
  // The chosen entry comes back to this window as its command.
  return menu.showAtCursor(hwnd);
}

bool qocGuiwInstSettings::changeInstrument(int row) {
  suRack* rack = suRack::instance();
  if (rack && (rack->isInstrumentChoiceOpen() || rack->isInstrumentListOpen())) {
    instCommandsNotice(this, "楽器リストは既に開かれています。");
    return false;
  }
  qocInstSettingRow* record = rowRecord(row);
  qocPartSound* setting = record ? record->setting : nullptr;
  if (!setting) return false;
  if (setting->kind == 1 && !setting->moduleSlot()) return changeModuleAndChannel(row);
  return setting->openInstrumentWindow();
}

bool qocGuiwInstSettings::openChannelParameters(int row) {
  qocInstSettingRow* record = rowRecord(row);
  return record && record->setting && record->setting->openParamWindow();
}

bool qocGuiwInstSettings::openAmbience(int row) {
  qocInstSettingRow* record = rowRecord(row);
  return record && record->setting && record->setting->openAmbienceWindow();
}

bool qocGuiwInstSettings::changeModuleAndChannel(int row) {
  qocInstSettingRow* record = rowRecord(row);
  qocPartSound* setting = record ? record->setting : nullptr;
  if (!setting) return false;
  qocGuiwPlayChannel dialog;
  if (!dialog.prepare(panelStyle, setting, setting->channelRule()))
    return false;
  if (!dialog.run(*this)) return false;
  qocModuleInstRef* binding = setting->moduleInstRefAddress();
  if (!binding) return false;
  // The setting lets go of its old channel before it takes the new one.
  setting->deactivate();
  binding->assign(dialog.chosen);
  setting->activate();
  redrawIfVisible();
  qocMuiMainWindow* frame = qocMuiMainWindow::instance();
  if (frame) frame->refreshSoundViews();
  announceToMainWindow();
  qocMuiMain* host = qocMuiMain::instance();
  if (host) host->notifySettingsChanged();
  instCommandsMarkModified();
  return true;
}

bool qocGuiwInstSettings::changeKeyFromList(int row) {
  qocInstSettingRow* record = rowRecord(row);
  qocPartSound* setting = record ? record->setting : nullptr;
  if (!setting) return false;
  int current = setting->hasFixedKey() ? setting->fixedKey.note : qocGuiwKeyChange::kNoKey;
  qocGuiwKeyChange dialog;
  if (!dialog.prepare(setting, current)) return false;
  if (!dialog.runWithLook(*this, panelStyle)) return false;
  // No chosen entry ("OFF") clears the KEY.
  setting->setFixedKey(dialog.chosenKey());
  instCommandsMarkModified();
  redrawIfVisible();
  return true;
}

bool qocGuiwInstSettings::selectKeyNumber(int row) {
  qocInstSettingRow* record = rowRecord(row);
  qocPartSound* setting = record ? record->setting : nullptr;
  if (!setting) return false;
  // The dialog's keyboard draws its keys from the style's pictures.
  if (!panelStyle || !panelStyle->resources[qoColorSet::kSoundKeys]) {
    traceLog("E:%s:%d\n", kInstCommandsTag, 4);
    return false;
  }
  int current = setting->hasFixedKey() ? setting->fixedKey.note : qocGuiwKeySelect::kNoKey;
  qocGuiwKeySelect dialog;
  if (!dialog.prepare(panelStyle, setting, current)) return false;
  if (!dialog.run(*this)) return false;
  setting->setFixedKey(dialog.key);
  instCommandsMarkModified();
  redrawIfVisible();
  return true;
}

bool qocGuiwInstSettings::addSetting(int row, bool below) {
  qocInstSettingRow* record = rowRecord(row);
  if (!record) return false;
  qocScore* score = qocScore::instance();
  qocPartSoundList* list = instCommandsList(soundMode);
  if (!score || !list) return false;
  // The rows may be rebuilt while the dialog runs (a module removed in the
  // rack): only the setting is kept across it, never the row record.
  qocPartSound* setting = record->setting;
  qocGuiwSelInst dialog;
  bool filled = setting && setting->fillInstChoice(dialog.choice);
  if (!filled || dialog.choice.programCode <= 0) {
    // A setting without program starts from the settings' default source.
    dialog.choice.reset();
    dialog.choice.kind = soundMode == 1 ? 1 : 3;
    qoaSettings* settings = qoaSettings::instance();
    if (soundMode == 1 && settings) dialog.choice.moduleName = settings->initialModuleName(1);
  }
  // Only an external module's instrument is asked for.
  if (dialog.choice.kind == 1 && !dialog.run(hwnd)) return false;
  int index = setting ? list->indexOf(setting) : -1;
  index = index < 0 ? list->count() : index + (below ? 1 : 0);
  qocModuleEntry entry(dialog.choice.kind, dialog.choice.moduleName, dialog.choice.programCode,
                       qoStr(""));
  // The choice holds a General-MIDI code; the setting plays the module's
  // own instrument for it, as a new part's setting does.
  if (entry.kind == 1) {
    int number = score->moduleInstrumentNumber(entry.moduleName, entry.number);
    if (number >= 0) entry.number = number;
  }
  qocPartSound* made = score->insertSoundSetting(index, qoStr(""), entry);
  if (!made) {
    traceLog("E:%s:%d\n", kInstCommandsTag, 1);
    return false;
  }
  return refreshAndSelect(made);
}

bool qocGuiwInstSettings::duplicateSetting(int row) {
  qocInstSettingRow* record = rowRecord(row);
  if (!record) return false;
  qocScore* score = qocScore::instance();
  qocPartSoundList* list = instCommandsList(soundMode);
  if (!score || !list) return false;
  int index = list->indexOf(record->setting);
  if (index < 0) index = list->count() - 1;
  qocPartSound* copy = score->newSoundSetting();
  if (!copy) return false;
  if (record->setting) {
    copy->assign(*record->setting);
  }
  copy->activate();
  copy = score->insertSoundSettingObject(index + 1, copy);
  if (!copy) {
    traceLog("E:%s:%d\n", kInstCommandsTag, 2);
    return false;
  }
  return refreshAndSelect(copy);
}

bool qocGuiwInstSettings::deleteSetting(int row) {
  qocInstSettingRow* record = rowRecord(row);
  if (!record) return false;
  qocScore* score = qocScore::instance();
  qocPartSoundList* list = instCommandsList(soundMode);
  int index = list ? list->indexOf(record->setting) : -1;
  if (!score || index < 0) return false;
  if (list->count() <= 1) {
    instCommandsNotice(this, "全ての楽器設定を削除できません。");
    return false;
  }
  qoStr letters;
  record->setting->indexLetters(letters);
  qoaMessages* messages = qoaMessages::instance();
  qoStr name = qoStr("楽器設定 ") + letters;
  qoStr question = messages ? messages->deleteConfirm(name)
                            : qoStr("「 ") + name + " 」 を削除しますか？";
  if (!instCommandsAsk(this, question)) return false;
  releaseSetting(record->setting);
  if (!score->deleteSoundSetting(index)) {
    traceLog("E:%s:%d\n", kInstCommandsTag, 3);
    return false;
  }
  return refreshAndSelect(index > 0 ? list->get(index - 1) : nullptr);
}

bool qocGuiwInstSettings::deleteUnusedSettings() {
  qocScore* score = qocScore::instance();
  qocPartSoundList* list = instCommandsList(soundMode);
  if (!score || !list) return false;
  if (!instCommandsAsk(this, qoStr("削除を実行しますか？"))) return false;
  // The rows point at the settings about to go.
  rows.clear();
  for (int i = list->count() - 1; i >= 0; --i) {
    qocPartSound* setting = list->get(i);
    if (!setting || isSettingUsed(setting)) continue;
    releaseSetting(setting);
    score->deleteSoundSetting(i);
  }
  score->ensureSoundSettings();
  return refreshAndSelect(nullptr);
}

bool qocGuiwInstSettings::setMuteAll(bool on) {
  for (int row = 0; row < rows.count(); ++row) setValue(row, kInstCommandsPlayType, on ? 0 : 1);
  instCommandsMarkModified();
  redrawIfVisible();
  return true;
}

bool qocGuiwInstSettings::setSoloAll(bool on) {
  for (int row = 0; row < rows.count(); ++row) setValue(row, kInstCommandsSoloType, on ? 1 : 0);
  instCommandsMarkModified();
  redrawIfVisible();
  return true;
}

bool qocGuiwInstSettings::isSettingUsed(const qocPartSound* setting) {
  qocScore* score = qocScore::instance();
  return score && score->isSoundSettingUsed(setting);
}

bool qocGuiwInstSettings::releaseSetting(qocPartSound* setting) {
  if (!setting) return false;
  // A held audition may still sound it (its release went to the row
  // menu), and an open edit box may still be meant for it.
  endCellDrag();
  if (editedSetting == setting) editedSetting = nullptr;
  // The setting leaves the sound side first: nothing plays it any more.
  setting->releaseCountedNotes();
  setting->withdraw();
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  if (builder) builder->forgetInstrumentSetting(setting);
  qocScore* score = qocScore::instance();
  if (score) score->applyToPartSoundRefs(setting);
  // The main window learns of the current setting only while the rack's
  // instrument list is closed, so it may hold this one: let it go.
  qocMuiMainWindow* frame = qocMuiMainWindow::instance();
  if (frame) frame->closeSettingViews(setting);
  // The rack shows the built-in setting's player, not the setting.
  suRack* rack = suRack::instance();
  qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(setting);
  if (rack && builtin && rack->shownInserts == &builtin->player) rack->showPartInserts(nullptr);
  return true;
}

bool qocGuiwInstSettings::refreshAndSelect(qocPartSound* setting) {
  qocScore* score = qocScore::instance();
  if (score) score->renumberSoundSettings();
  buildRows();
  selectSetting(setting);
  announceToMainWindow();
  invalidate();
  qocMuiMain* host = qocMuiMain::instance();
  if (host) host->notifySettingsChanged();
  instCommandsMarkModified();
  return true;
}

bool qocGuiwInstSettings::afterPerformanceValue(int type) {
  if (type != kInstCommandsPlayType && type != kInstCommandsSoloType) return true;
  // When any setting is soloed only the soloed ones sound, else those
  // whose play value is on.
  qocScore* score = qocScore::instance();
  return score && score->setActiveSoundListFlag(1);
}
