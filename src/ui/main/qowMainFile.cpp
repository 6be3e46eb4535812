// The main window's file commands: the save-changes question and the
// checks before a save, the open dialog, opening a score file or a new
// score with the re-attachment of the views, and the three saves. Reading
// and writing are the score file service's; this file orders the steps
// around it and chooses the questions and messages.
#include <windows.h>

#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"
#include "qoaSettings.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocScore.h"
#include "qowMain.h"
#include "suRack.h"

namespace {

const char* const kFileCommandTag = "qowMain";
// The numbered error report's diagnostic text that names the open in progress.
const int kFileOpenStepText = 5;
// Progress marks of the opening: 100 + its step, apart from the wind-down's.
const int kOpenMarkBase = 100;
// The sound-source controller's answer for a cancelled settle question.
const int kSettleCancelled = 3;

void fileProgressMark(int step) {
  if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->mark(kFileCommandTag, step);
}

void fileDiagnostic(int index, qoStr text) {
  if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->diagnostics.set(index, text);
}

// The program's boxes, or boxes captioned with the product name before
// they are open.
qoMessageBox& fileCommandBoxes() {
  static qoMessageBox plain;
  if (qoMessageBox* open = qoMessageBox::instance()) return *open;
  if (plain.caption.length() == 0) {
    if (qoaProductInfo* product = qoaProductInfo::instance()) plain.caption = product->productName();
  }
  return plain;
}

// The program's file service, or one made on the spot.
qoFileAccess& fileCommandAccess() {
  static qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance();
  return files ? *files : local;
}

// The edit manager's music font when the score screen has set it, else the
// bitmap font of the screen's default size.
bool fileCommandLayout(qocScore& score) {
  qocEditMgr* edit = qocEditMgr::instance();
  if (edit && edit->musicFont) return score.layout(edit->musicFont);
  qocDrawFontBmp font;
  return score.layout(&font);
}

}  // namespace

bool qowMain::confirmSaveChanges() {
  if (!canSave()) return false;
  qocScore* score = qocScore::instance();
  if (!score || !score->modified) return true;
  qoStr name = score->filePath.length() > 0 ? score->filePath : qoStr("新規");
  int answer = fileCommandBoxes().askSaveChanges(hwnd, name);
  if (answer == 3) return false;
  if (answer == 2) return true;
  qocFile* files = qocFile::instance();
  if (!files) {
    traceLog("E:%s:%d\n", kFileCommandTag, 20);
    return false;
  }
  // An empty path goes to the save-as dialog; a failed or cancelled save
  // keeps the document.
  return files->saveToPath(this, score->filePath, score, true);
}

bool qowMain::canSave() {
  if (!temperPanel.confirmApply()) return false;
  // An edited user menu is asked about before the score is.
  if (!palette.confirmSaveChanges()) return false;
  qocMuiMain* sound = qocMuiMain::instance();
  if (sound && sound->settleSoundEdits(this) == kSettleCancelled) return false;
  return true;
}

bool qowMain::saveScore() {
  qocScore* score = qocScore::instance();
  qocFile* files = qocFile::instance();
  if (!score || !files) {
    traceLog("E:%s:%d\n", kFileCommandTag, 21);
    return false;
  }
  return files->saveToPath(this, score->filePath, score, true);
}

bool qowMain::saveScoreAs(int folderKind) {
  qocScore* score = qocScore::instance();
  qocFile* files = qocFile::instance();
  if (!score || !files) {
    traceLog("E:%s:%d\n", kFileCommandTag, 22);
    return false;
  }
  return files->saveAsDialog(this, folderKind, score);
}

bool qowMain::openFileDialog(int folderKind) {
  if (!confirmSaveChanges()) return false;
  qoStr title = folderKind == folderTemplate ? "雛形から開く" : "開く";
  qoaPath* paths = qoaPath::instance();
  qoFileAccess& files = fileCommandAccess();
  qoStr folder;
  if (folderKind != folderTemplate && settings && settings->scoreFolder.length() > 0 &&
      files.folderExists(settings->scoreFolder)) {
    folder = settings->scoreFolder;
  } else if (paths) {
    folder = paths->folder(folderKind, false);
  }
  // The free-compatible files this program writes carry "ziv".
  qoStrList names;
  qoStrList extensions;
  names.append("楽譜ﾌｧｲﾙ").append("ﾌﾘｰ互換").append("全てのﾌｧｲﾙ");
  extensions.append("qom").append("ziv").append("*");
  int filter = 0;
  qoStr chosen;
  if (!files.openFileFromList(&filter, &chosen, hwnd, folder, names, extensions,
                              title)) {
    return false;
  }
  fileProgressMark(kOpenMarkBase + 20);
  fileDiagnostic(kFileOpenStepText, "6");
  bool opened = openScore(chosen, folderKind, false);
  fileProgressMark(kOpenMarkBase + 21);
  return opened;
}

bool qowMain::openScore(qoStr path, int folderKind, bool ask) {
  fileProgressMark(kOpenMarkBase + 1);
  if (ask && !confirmSaveChanges()) return false;
  qocScore* score = qocScore::instance();
  if (!score) {
    traceLog("E:%s:%d\n", kFileCommandTag, 23);
    return false;
  }
  qoaMain* app = qoaMain::instance();

  fileProgressMark(kOpenMarkBase + 2);
  int major = 0;
  int minor = 0;
  if (path.length() > 0) {
    qocFile* files = qocFile::instance();
    if (!fileCommandAccess().exists(path)) {
      fileCommandBoxes().fileNotFound(hwnd, path);
      return false;
    }
    // The check shows its own message for a newer format first.
    if (!files || !files->checkReadable(this, path, &major, &minor)) {
      fileCommandBoxes().readFailed(hwnd, path);
      return false;
    }
  }

  fileProgressMark(kOpenMarkBase + 3);
  score->modified = 0;
  if (app) app->setDocumentTitle("", false);

  fileProgressMark(kOpenMarkBase + 4);
  shutdownViews();

  fileProgressMark(kOpenMarkBase + 5);
  trackEditor.setLocked(true);

  fileProgressMark(kOpenMarkBase + 6);
  if (path.length() > 0) {
    // The score names the document for folder kind 13 only, and puts the
    // default score in place of a file it could not read.
    score->openFile(this, path, folderKind, major, minor);
    // A damaged file can read as a score without parts, which nothing can
    // edit: it counts as a failed load, so the default score takes its
    // place unnamed (a save must not write it over the file).
    if (score->parts.count() == 0) {
      traceLog("W:%s:%d\n", kFileCommandTag, 25);
      fileCommandBoxes().readFailed(hwnd, path);
      if (app) app->setDocumentTitle("", false);
      if (!score->newDocument() || score->parts.count() == 0) {
        traceLog("E:%s:%d\n", kFileCommandTag, 24);
        trackEditor.setLocked(false);
        return false;
      }
    }
  } else if (!score->newDocument()) {
    if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->startupError(nullptr, 29, false);
    // The track window binds the workstation's items again, which a failed
    // open leaves in place.
    trackEditor.setLocked(false);
    return false;
  }
  // Building the document is no change of the user's: a new score or a
  // template opens unmodified, as a named score does.
  if (app)
    app->setModified(false);
  else
    score->modified = 0;

  fileProgressMark(kOpenMarkBase + 7);
  score->buildTitleBlock(score->titleBlock);
  applyModeToInstList();
  int mode = settings ? settings->clockMode : 1;
  score->setSoundKind(mode);
  score->notifyPartsSoundRefresh();

  fileProgressMark(kOpenMarkBase + 8);
  if (suRack* rack = suRack::instance()) {
    // The sections the rack shows follow the performance mode; activation
    // starts what they hold.
    if (settings) rack->setSectionModes(settings->isOutputActive(1), settings->isOutputActive(2));
    rack->activate();
    // The instrument pane let go of the workstation when the last document
    // closed; it lists and makes instruments on it again, device or not.
    soundList.setWorkstation(&rack->workstation);
    soundList.reloadList();
  }
  // Every part of the new document plays through its module or built-in
  // instrument from here on, whether or not a device is open: a missing
  // device only keeps the notes from sounding.
  score->bindSoundSettings();

  fileProgressMark(kOpenMarkBase + 9);
  selectKeyboardPart(false);
  refreshToolbox();
  trackEditor.setLocked(false);

  fileProgressMark(kOpenMarkBase + 10);
  instListRefresh();
  // The new document's loop patterns replace those an open panel showed.
  loopSeqPanel.rebind();
  fileCommandLayout(*score);
  if (qocMainSw* switches = qocMainSw::instance()) {
    if (switches->isOn(6)) cursorWindow.open();
  }

  fileProgressMark(kOpenMarkBase + 11);
  if (qocEditMgr* edit = qocEditMgr::instance()) {
    qocItemFactory* factory = qocItemFactory::instance();
    edit->setInputItem(factory ? factory->createFromText("note") : nullptr);
    if (settings && settings->selectModeOnOpen) edit->setMode(2);
  }

  fileProgressMark(kOpenMarkBase + 12);
  ready = true;
  refreshAll();
  // The new document's parts are in place: the level meters fall again and
  // the tick updates the parts.
  if (app) {
    app->resumeMeters();
    app->resumePartUpdate();
  }
  return true;
}
