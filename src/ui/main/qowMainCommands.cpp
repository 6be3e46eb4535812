#include <windows.h>

#include <shellapi.h>

#include "mdefWinBuild.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocMainSw.h"
#include "qocGuiSkin.h"
#include "qocGuiwAudioEnvConv.h"
#include "qocScore.h"
#include "qowMain.h"
#include "qowUserFolder.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {

const char* const kCommandTag = "qowMain";
// The numbered error report's diagnostic texts the dispatcher writes: the
// last command, and the step of a recent-file open.
const int kLastCommandText = 4;
const int kOpenStepText = 5;
const int kScoreFolder = 13;
const int kTemplateFolder = 15;
const int kManualFolder = 1;

void setDiagnostic(int index, qoStr text) {
  if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->diagnostics.set(index, text);
}

void markProgress(int step) {
  if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->mark(kCommandTag, step);
}

bool askYesNo(qoWin* owner, qoStr text) {
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->ask(owner->hwnd, text);
  return qoMessageBoxShow(owner->hwnd, text.text(), "", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The Edit menu's select, cut, copy, paste and delete (5202 .. 5206); the
// clipboard gestures answer to the main window. The command is taken.
bool editMenuCommand(qowMain* owner, qocEditMgr& edit, int command) {
  switch (command) {
    case 5202: edit.setMode(2); break;
    case 5203: edit.cut(owner); break;
    case 5204: edit.copy(owner); break;
    case 5205: edit.setMode(3); break;
    case 5206: edit.deleteSelection(owner); break;
    default: break;
  }
  return true;
}

// The note-entry commands that make a new input item from item text.
struct ItemTextCommand {
  int command;
  const char* itemText;
};

const ItemTextCommand kItemTexts[] = {
    {8003, "tai"},
    {8004, "tai\tdir=r"},
    {8005, "note.key\ttrans=0"},
    {8006, "note.key\ttrans=+1"},
    {8007, "note.key\ttrans=-1"},
    {8008, "note"},
    {8009, "note\thead=mute"},
    {8010, "rest"},
};

const int kNoteLengths[] = {1, 2, 4, 8, 16, 32};  // commands 8013 .. 8018

}  // namespace

bool qowMain::onCommand(WPARAM wParam, LPARAM lParam) {
  if (commandTarget && commandTarget->onCommandId(wParam, lParam)) return true;
  int command = LOWORD(wParam);
  int code = HIWORD(wParam);
  setDiagnostic(kLastCommandText, strFormat("%d", command));

  qoaMain* app = qoaMain::instance();
  qocEditMgr* edit = qocEditMgr::instance();

  if (edit && command >= 5202 && command <= 5206) return editMenuCommand(this, *edit, command);

  if (command >= 5100 && command <= 5199) {
    // A history entry the menu still lists but the history no longer has
    // would open an empty path, that is a new score: nothing happens.
    int entry = command - 5100;
    if (!app || entry >= app->fileHist.count()) return false;
    qoStr path = app->fileHist.entry(entry);
    if (path.length() == 0) return false;
    markProgress(1);
    setDiagnostic(kOpenStepText, "3");
    bool opened = openScore(path, kScoreFolder, true);
    markProgress(2);
    return opened;
  }
  if (command >= 6000 && command <= 6099) return openModuleEditor(command - 6000);
  if (command >= 6100 && command <= 6199) return openModuleSystemEditor(command - 6100);
  if (command >= 8003 && command <= 8010) {
    insertItemText(kItemTexts[command - 8003].itemText);
    return true;
  }
  if (command >= 8013 && command <= 8018) {
    setNoteLength(kNoteLengths[command - 8013]);
    return true;
  }

  switch (command) {
    case 14:
      if (code == 1002) refreshAll();
      return true;
    case 24:
      // Code 1: the hint of the toolbox entry at the index lParam.
      if (code == 1) {
        qoStr hint;
        if (toolbox.entryText((int)lParam, hint)) showHint(hint);
      }
      if (code == 4) refreshAll();
      return true;
    case 4001:
      return refreshAll();
    case 4002:
      return relayoutScore();
    case 4003:
      return afterPlayDataChange();
    case 5000:
    case 5001:
      openScore("", kScoreFolder, true);
      return true;
    case 5002:
      openFileDialog(kScoreFolder);
      return true;
    case 5003:
      openFileDialog(kTemplateFolder);
      return true;
    case 5004:
      if (canSave()) saveScore();
      return true;
    case 5005:
      if (canSave()) saveScoreAs(kScoreFolder);
      return true;
    case 5006:
      if (canSave()) saveScoreAs(kTemplateFolder);
      return true;
    case 5007:
      exportSmf();
      return true;
    case 5008:
      exportWave();
      return true;
    case 5009:
      importSoundEnvironment("");
      return true;
    case 5010:
      exportSoundEnvironment("");
      return true;
    case 5011: {
      if (!askYesNo(this, "現在の音源環境を初期設定として保存しますか？")) return false;
      qoaPath* paths = qoaPath::instance();
      exportSoundEnvironment(paths ? paths->defaultSoundEnvFile() : qoStr(""));
      return true;
    }
    case 5012:
      if (app) app->playFrom(1);
      return true;
    case 5013: {
      qocScore* score = qocScore::instance();
      if (!app || !edit || !score || !edit->cursor.hasPart() || edit->cursor.barIndex < 0)
        return false;
      app->playFrom(score->barDisplayNumber(edit->cursor.barIndex));
      return true;
    }
    case 5014:
      if (app) app->stopPlayback();
      return true;
    case 5016:
      printScore();
      return true;
    case 5017:
      openFromBackup();
      return true;
    case 5018:
      if (app) app->runBackup(hwnd);
      return true;
    case 5019:
      if (hwnd) SendMessageA(hwnd, WM_CLOSE, 0, 0);
      return true;
    case 5200:
      return edit && edit->undoExec.undo();
    case 5201:
      return edit && edit->undoExec.redo();
    case 5203:
    case 5204:
    case 5206:
      // The clipboard gestures come with the edit manager's own work; the
      // command is taken.
      return true;
    case 5300:
      showAbout();
      return true;
    case 5301: {
      qoaPath* paths = qoaPath::instance();
      if (paths) openWithShell(paths->path(kManualFolder, "index.html", false), paths->folder(kManualFolder, false));
      return true;
    }
    case 5404:
    case 5405:
      if (hwnd) {
        if (command == 5404)
          setSize(800, 600);
        else
          setSize(1024, 768);
        centerOnDesktop();
      }
      return true;
    case 5700:
    case 5701:
      // The command itself refuses when the cursor lies on no bar.
      if (edit) edit->commands.changeBarLength(edit->cursor.barIndex, command == 5700 ? 8 : -8);
      return true;
    case 6501:
    case 6502:
      // The symbol menu posts these after it closed, with the part in the
      // value; the command itself asks which part to add.
      if (edit) edit->commands.insertNewPart((int)lParam, command == 6502 ? 1 : 0);
      return true;
    case 6503:
      if (edit) edit->commands.deletePart((int)lParam);
      return true;
    case 5802:
      showScoreInfo();
      return true;
    case 5804:
      showTemperament();
      return true;
    case 5805:
      showPreferences();
      return true;
    case 5806:
      showUserFolder();
      return true;
    case 5813:
      insertChordName();
      return true;
    case 5816:
      showShortcutList();
      return true;
    case 5817:
      showDynamics(0);
      return true;
    case 5818:
      showBrackets();
      return true;
    case 5819:
      showPartDisplay();
      return true;
    case 5900:
      buildSoundDefinition();
      return true;
    case 5901:
      // Switch 1 off first, so that turning it on runs the MIDI setup again.
      if (qocMainSw* switches = qocMainSw::instance()) switches->setOn(1, false);
      applySwitch(1, 1);
      return true;
    case 5902:
      resetMidiSounding();
      return true;
    case 6200:
      // The workstation's instrument list is rebuilt with its own work.
      askYesNo(this, "楽器リストを更新しますか？");
      return true;
    case 6202:
      resetAudioSounding();
      return true;
    case 6203:
      return audioOutDeviceAction();
    case 6204:
      return audioInDeviceAction();
    case 6205:
      return showAudioEnvConverter();
    case 6206:
      return showAudioTrack();
    case 6207:
      return showSpectrumAnalyser();
    case 8011:
      stepNoteLength(1);
      return true;
    case 8012:
      stepNoteLength(-1);
      return true;
    case 8019:
      cycleDots();
      return true;
    case 8020:
      cycleItemForm(1);
      return true;
    case 8021:
      cycleItemForm(-1);
      return true;
    case 8022:
    case 8023:
    case 8024:
    case 8025: {
      if (!edit) return true;
      const int dx = command == 8024 ? 1 : command == 8025 ? -1 : 0;
      const int dy = command == 8022 ? -1 : command == 8023 ? 1 : 0;
      edit->moveBy(dx, dy);
      // The status line follows the moved input item.
      if (app) app->statusHints.update(&edit->cursor);
      return true;
    }
    case 8026:
      if (edit) edit->enterAtCursor();
      return true;
    default:
      return false;
  }
}

bool qowMain::onWheel(int steps, int modifiers) {
  return screen.onWheel(steps, modifiers);
}

// ---- Frame operations; the windows and services they open come later.

bool qowMain::relayoutScore() {
  if (qoaMain* app = qoaMain::instance()) return app->relayoutScore();
  return true;
}

bool qowMain::afterPlayDataChange() {
  return relayoutScore();
}


bool qowMain::showUserFolder() {
  qowUserFolder dialog;
  return dialog.run(*this);
}

bool qowMain::showDynamics(int set) {
  qocScore* score = qocScore::instance();
  qocPart* part = set > 0 && score ? score->getPart(set) : nullptr;
  if (set > 0 && !part) return false;
  return openDynamicsPanel(part);
}

bool qowMain::showBrackets() { return openBracketPanel(); }
bool qowMain::showPartDisplay() {
  qocScore* score = qocScore::instance();
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (!score || !partShowPanel.open(skin ? &skin->darkStyle : nullptr, score)) return false;
  return hwnd ? partShowPanel.open(*this) : true;
}
bool qowMain::buildSoundDefinition() {
  // Sources from the user's "\module-mdf", results into the user's
  // "\module", where the definition set finds them.
  qoaPath* paths = qoaPath::instance();
  if (!paths) {
    traceLog("E:%s:%d\n", kCommandTag, 5900);
    return false;
  }
  mdefWinBuild dialog;
  dialog.setFolders(paths->folder(folderModuleDef, false), paths->folder(folderModule, false));
  HINSTANCE module = qoWin::instance ? qoWin::instance : GetModuleHandleA(nullptr);
  dialog.doModal(module, hwnd);
  return true;
}

static bool rackHasModule(int index) {
  suRack* rack = suRack::instance();
  return rack && index >= 0 && index < rack->moduleCount();
}

// The slot bar opens the module's editor; the command is done once the
// module is there, whatever its editor answers.
bool qowMain::openModuleEditor(int index) {
  if (!rackHasModule(index)) return false;
  slotBar.moduleOpenEditor(suRack::instance()->moduleSlotAt(index));
  return true;
}

bool qowMain::openModuleSystemEditor(int index) {
  if (!rackHasModule(index)) return false;
  slotBar.moduleOpenSystemEditor(suRack::instance()->moduleSlotAt(index));
  return true;
}

bool qowMain::showAudioEnvConverter() {
  qocGuiwAudioEnvConv dialog;
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (skin) dialog.setLook(&skin->lightStyle);
  dialog.setup();
  dialog.run(*this);
  setFocus();
  return true;
}
bool qowMain::showSpectrumAnalyser() {
  // Modeless under this window; an open one comes to the front.
  return hwnd ? analyser.open(*this) : true;
}

bool qowMain::showAbout() {
  // One about window at most: while it is open the command does nothing.
  if (aboutBox.hwnd) return true;
  return aboutBox.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
}

bool qowMain::openWithShell(qoStr path, qoStr folder) {
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  if (!files->openWithAssociated(hwnd, path, folder, "open")) {
    traceLog("E:%s:%d\n", kCommandTag, 10);
    return false;
  }
  return true;
}
