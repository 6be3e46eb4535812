// The main window's keyboard part, its tool windows and settings panels,
// and the forwarding operations the rest of the program reaches them by.
#include <windows.h>

#include "qoaSettings.h"
#include "qoaMain.h"
#include "qocGuiSkin.h"
#include "qocGuiwPart.h"
#include "qocMainSw.h"
#include "qocPart.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundRef.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocSplitFrame.h"
#include "qowMain.h"

namespace {

// The score's settings list of the current sound mode; none without a
// score or list.
qocPartSoundList* keyboardSettingList() {
  qocScore* score = qocScore::instance();
  return score ? score->activeSoundSettingList() : nullptr;
}

qocPartSound* firstKeyboardSetting() {
  qocPartSoundList* list = keyboardSettingList();
  return list ? list->get(0) : nullptr;
}

}  // namespace

bool qowMain::temperPanelCopyOut(qocTemper& record) {
  return temperPanel.copyWorkingTo(record);
}

bool qowMain::temperPanelCopyIn(const qocTemper& record) {
  return temperPanel.copyWorkingFrom(record);
}

bool qowMain::selectKeyboardPart(bool restore) {
  qocKeyboard& model = keyboard.model;
  // At start-up the opened score has usually given the keyboard its part
  // already; the stored lock must come back all the same.
  if (restore) model.lock = false;
  // The sound-source controller would only hand the target straight back
  // to this window.
  if (!restore || !model.target()) {
    if (qocPartSound* first = firstKeyboardSetting()) setKeyboardPart(first);
  }
  if (restore && settings) model.lock = settings->startupPaneFlag;
  return true;
}

int qowMain::keyboardPartMode() {
  qocPartSound* part = keyboard.model.target();
  if (part && (part->kind == 1 || part->kind == 2)) return part->kind;
  return settings ? settings->clockMode : 1;
}

qocPartSound* qowMain::currentPlayPart() {
  if (qocPartSound* current = instSettings.currentSetting()) return current;
  return firstKeyboardSetting();
}

int qowMain::keyboardPartIndex() {
  qocPartSoundList* list = keyboardSettingList();
  if (!list) return 0;
  int index = list->indexOf(keyboard.model.target());
  return index < 0 ? 0 : index;
}

int qowMain::keyboardState() {
  return keyboard.model.state();
}

bool qowMain::refreshToolbox() {
  toolbox.rebuild();
  return toolbox.redrawIfVisible() || true;
}

bool qowMain::redrawScoreViews() {
  return refreshToolbox();
}

bool qowMain::refreshBracketsAndPartShow() {
  bracketPanel.reload();
  partShowPanel.reload();
  return true;
}

bool qowMain::refreshItem(qocItem* item) {
  return item != nullptr;
}

bool qowMain::partSoundState(int partIndex) {
  qocScore* score = qocScore::instance();
  qocPart* part = score ? score->getPart(partIndex) : nullptr;
  qocPartSoundRef* reference = part ? part->soundRef() : nullptr;
  return reference && reference->isReady();
}

bool qowMain::midiSetupDone() {
  if (qocPlayback* playback = qocPlayback::instance()) playback->setSetupMode(1);
  if (qocMainSw* switches = qocMainSw::instance()) {
    switches->setOn(1, false);
    switches->refreshAll();
  }
  master.strip.redrawIfVisible();
  return true;
}

bool qowMain::setSwitch(int id, int value) {
  if (qocMainSw* switches = qocMainSw::instance()) switches->setOn(id, value != 0);
  master.strip.redrawIfVisible();
  return true;
}

bool qowMain::syncSoundEditorSwitch(int id) {
  qocMainSw* switches = qocMainSw::instance();
  if (!switches || id < 1 || id > qocMainSw::kSwitchCount) return false;
  // The sound editor windows come with the sound source's own work: none
  // is open yet.
  if (id == 10) switches->setOn(10, false);
  master.strip.redrawIfVisible();
  return true;
}

bool qowMain::switchChanged(int id) {
  qocMainSw* switches = qocMainSw::instance();
  const bool on = switches && switches->isOn(id);
  if (id == 6) {
    if (on)
      cursorWindow.open();
    else
      cursorWindow.close();
  } else if (id == 9) {
    qocScore* score = qocScore::instance();
    if (on && !loopSeqPanel.hwnd) {
      // The skin's panel style carries the check mark its boxes show.
      qocGuiSkin* skin = qocGuiSkin::instance();
      if (score && loopSeqPanel.open(skin ? &skin->darkStyle : nullptr, &score->loopPatterns) && hwnd)
        loopSeqPanel.open(*this);
    } else if (!on && loopSeqPanel.hwnd) {
      loopSeqPanel.close();
    }
  }
  return true;
}

bool qowMain::closeChordKeyboard() {
  chordDialog.closeKeyboard();
  clearKeyboardPart();
  // The parts' sound panels bind again to what the keyboards now play.
  if (qocScore* score = qocScore::instance()) score->notifyPartsSoundSync();
  return true;
}

bool qowMain::lyricsPanelReload() {
  if (!lyricsPanel.isShown()) return false;
  return lyricsPanel.reload();
}

bool qowMain::dynamicsChanged(qocDynamicsDef* definition) {
  // The definition is going: its edits are dropped unasked, and the panel
  // lets go of it so nothing is written there later.
  if (definition && definition == dynamicsPanel.editedDefinition()) dynamicsPanel.forgetPart();
  return true;
}

bool qowMain::openDynamicsPanel(qocPart* part) {
  qocGuiSkin* skin = qocGuiSkin::instance();
  // A panel open with unapplied edits asks about them before it is set up
  // again; its Cancel keeps it as it is.
  if (dynamicsPanel.hwnd && !dynamicsPanel.close()) return false;
  if (!dynamicsPanel.setup(skin ? &skin->darkStyle : nullptr, part)) return false;
  return hwnd ? dynamicsPanel.open(*this) : true;
}

bool qowMain::openBracketPanel() {
  qocScore* score = qocScore::instance();
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (!score || !bracketPanel.setup(skin ? &skin->darkStyle : nullptr, &score->brackets)) return false;
  return hwnd ? bracketPanel.open(*this) : true;
}

bool qowMain::applyModeToInstList() {
  instSettings.buildColumns();
  instSettings.buildRows();
  // Each sound mode keeps its own count of visible rows.
  layoutPanes();
  return instSettings.redrawIfVisible() || true;
}

bool qowMain::instListUpdate(int value) {
  instSettings.redrawColumn(value);
  return instSettings.redrawIfVisible() || true;
}

bool qowMain::instListRefresh() {
  instSettings.buildRows();
  return instSettings.redrawIfVisible() || true;
}

bool qowMain::disable() {
  return setDisabled(true) || true;
}

bool qowMain::enable() {
  setDisabled(false);
  if (hwnd) ShowWindow(hwnd, SW_SHOWNA);
  return true;
}

bool qowMain::setKeyboardPart(qocPartSound* setting) {
  if (!keyboard.model.setTarget(setting)) return false;
  chordDialog.keyboard.model.setTarget(setting);
  noteEntry.setTarget(setting);
  return true;
}

bool qowMain::clearKeyboardPart() {
  keyboard.model.clearTarget();
  noteEntry.clearTarget();
  return true;
}

bool qowMain::keyboardPartRemoved(qocPartSound* setting) {
  keyboard.model.releaseTarget(setting);
  // The chord-name dialog's keyboard was given the same setting and must
  // not keep it once it is deleted.
  chordDialog.keyboard.model.releaseTarget(setting);
  noteEntry.releaseTarget(setting);
  return true;
}

bool qowMain::hidePaneWindow(int paneId, qoWin& window) {
  qocSplitFrame* pane = panes.findById(paneId);
  if (window.hwnd && pane && pane->shown && !pane->iconized) window.hide();
  return true;
}

bool qowMain::repaintSplitterBars() {
  if (!hwnd) return true;
  for (int i = 0; i < panes.frames.count(); ++i) {
    qocSplitFrame* pane = panes.frames.get(i);
    if (!pane || !pane->shown || !pane->sizable) continue;
    if (pane->iconized)
      redrawRect(pane->position.x, pane->position.y, pane->extent.width, pane->extent.height);
    else
      redrawRect(pane->position.x, pane->position.y - pane->gap, pane->extent.width, pane->gap);
  }
  return true;
}

bool qowMain::showPartSettings(int index) { return openPartSettings(index); }

bool qowMain::openPartSettings(int index) {
  qocScore* score = qocScore::instance();
  if (!score) return false;
  if (index < 1 || index >= score->parts.count()) {
    qoaMain* app = qoaMain::instance();
    if (!app) return false;
    app->setCurrentPart(score->getPart(1));
    index = app->currentPartIndex;
  }
  qocGuiwPart dialog;
  if (!dialog.load(index)) return false;
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (skin) dialog.setLook(&skin->lightStyle);
  int answer = dialog.run(*this);
  setFocus();
  return answer != 0;
}
