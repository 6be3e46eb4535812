// The score screen's part operations: the part menu of the header column,
// the commands it and the variation drop list send back, and what each of
// them does to the score's parts.
#include <windows.h>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocEditMgr.h"
#include "qocGuiSkin.h"
#include "qocItemGrip.h"
#include "qocMuiMain.h"
#include "qocPart.h"
#include "qocPartSettings.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocScore.h"
#include "qofPartDocWriter.h"
#include "qowMain.h"
#include "qowScreen.h"
#include "musWinSelInst.h"
#include "suRack.h"

// Opening and choosing are two separate steps: a menu or drop list is shown, and the choice comes
// back later through onCommand, which hands it to the method for that operation. The part menu's
// commands carry no part, so the target is read from the edit manager's cursor when the command
// arrives. Adding and deleting parts go through the edit manager's commands, while mute, shown
// state and variation are set on the part directly and the score is then marked modified. The
// variation list leaves offeredVariations behind, which chooseVariation needs to turn a row back
// into a setting.
static const char* const kScreenPartsTag = "qowScreen";

// The part menu's commands and the variation list's owner id.
enum {
  // The show commands are a range, not single ids: the offset from the first is the part index, so
  // 103 toggles part 3 and the range reaches index 99 at most.
  kScreenPartsShowFirst = 100,
  kScreenPartsShowLast = 199,
  kScreenPartsAddAbove = 201,
  kScreenPartsAddBelow = 202,
  kScreenPartsDelete = 203,
  kScreenPartsSettings = 204,
  kScreenPartsExport = 205,
  kScreenPartsIgnore = 206,
  kScreenPartsDynamics = 207,
  kScreenPartsListFlag = 208,
  kScreenPartsMuteAll = 209,
  kScreenPartsUnmuteAll = 210,
  kScreenPartsVariation = 211,
  kScreenPartsNotation = 212,
  kScreenPartsCancel = 213
};

// The conductor part and two others: fewer, and no part may go.
static const int kScreenPartsFewestForDelete = 3;
// The drop list opens this far below the part's staff top.
static const int kScreenPartsListHeight = 18;

// An informative box owned by the screen, also before the shared boxes are
// open.
static bool screenPartsNotice(HWND owner, const char* text) {
  qoMessageBox* boxes = qoMessageBox::instance();
  if (boxes) return boxes->info(owner, qoStr(text));
  qoMessageBoxShow(owner, text, "", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  return true;
}

// Only an explicit Yes from the plain box counts as consent; any other way of closing it answers
// false.
static bool screenPartsAsk(HWND owner, qoStr text) {
  qoMessageBox* boxes = qoMessageBox::instance();
  if (boxes) return boxes->ask(owner, text);
  return qoMessageBoxShow(owner, text.text(), "", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) ==
         IDYES;
}

// Picks which of the score's sound setting lists is used, 1 when there are no settings. Opening
// the variation list and taking its choice both ask here, so that they look in the same list.
static int screenPartsPerformanceMode() {
  qoaSettings* settings = qoaSettings::instance();
  return settings ? settings->clockMode : 1;
}

// The application object takes the change when it exists; otherwise the score's own flag is set.
// The score is used unchecked in that case, so callers must test it first.
static bool screenPartsMarkModified(qocScore* score) {
  qoaMain* app = qoaMain::instance();
  if (app) return app->setModified(true);
  score->modified = 1;
  return true;
}

qocPart* qowScreen::partAt(int partIndex) {
  qocScore* score = qocScore::instance();
  return score ? score->getPart(partIndex) : nullptr;
}

// A drum part is left out only once it has drums of its own; one with a drum count of 0 still
// offers variations. Null answers false.
bool qowScreen::offersVariations(const qocPart* part) {
  return part && part->kind != 1 && !(part->isDrum() && part->drumCount() > 0);
}

bool qowScreen::onVariationStrip(int x) {
  qocScore* score = qocScore::instance();
  if (!score) return false;
  // The strip is as wide as the drum label the column makes room for.
  int right = headerColumnRight();
  // The strip is the right end of the header column, its right edge excluded: with a column right
  // of 120 and a label width of 40 it covers x 80 to 119.
  return x < right && x >= right - score->drumLabelWidth;
}

// True means the command was recognised, not that it succeeded: the results of most operations are
// dropped here, and only an unknown id gives false. Without an edit manager the part is -1.
bool qowScreen::onCommand(WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  qocEditMgr* manager = qocEditMgr::instance();
  const int part = manager ? manager->cursor.partIndex : -1;
  if (command >= kScreenPartsShowFirst && command <= kScreenPartsShowLast) {
    togglePartShown(command - kScreenPartsShowFirst);
    return true;
  }
  switch (command) {
    case kScreenPartsAddAbove:
    case kScreenPartsAddBelow:
      addPart(part, command == kScreenPartsAddBelow ? 1 : 0);
      return true;
    case kScreenPartsDelete:
      deletePart(part);
      return true;
    case kScreenPartsSettings:
      openPartSettings(part);
      return true;
    case kScreenPartsExport:
      exportPartSettings(part);
      return true;
    case kScreenPartsIgnore:
      return ignorePartCommand(part);
    case kScreenPartsDynamics:
      openDynamicsSettings(part);
      return true;
    case kScreenPartsListFlag: {
      qoaSettings* settings = qoaSettings::instance();
      if (settings) settings->partListFlag = !settings->partListFlag;
      qoaMain* app = qoaMain::instance();
      if (app) app->relayoutScore();
      return true;
    }
    case kScreenPartsMuteAll:
    case kScreenPartsUnmuteAll:
      return setAllMuted(command == kScreenPartsMuteAll);
    case kScreenPartsVariation:
      // The high word tells a real choice from the list's other notifications, which are accepted
      // without effect. The chosen row arrives in lParam.
      if (HIWORD(wParam) == qoDropListChosen) chooseVariation((int)lParam);
      return true;
    case kScreenPartsNotation:
      openPartNotation(part);
      return true;
    case kScreenPartsCancel:
      return true;
    default:
      return false;
  }
}

// ---- The part menu

bool qowScreen::openPartMenu(int partIndex) {
  qocPart* part = partAt(partIndex);
  // Index 0 is the conductor part, which gets no menu.
  if (!part || partIndex < 1) return false;
  if (qocItemGrip* grip = qocItemGrip::instance()) grip->clearItem();
  partMenu.createPopup(true);
  partMenu.addDrawnItem(kScreenPartsAddAbove, "ﾊﾟｰﾄを上に追加", 49);
  partMenu.addDrawnItem(kScreenPartsAddBelow, "ﾊﾟｰﾄを下に追加", 49);
  partMenu.addDrawnItem(kScreenPartsDelete, "ﾊﾟｰﾄの削除", 12);
  partMenu.addDrawnItem(kScreenPartsSettings, "ﾊﾟｰﾄの設定", 20);
  partMenu.addDrawnItem(kScreenPartsExport, "ﾊﾟｰﾄの設定をｴｸｽﾎﾟｰﾄ", 29);
  partMenu.addDrawnItem(kScreenPartsDynamics, "強弱の設定", 74);
  // Both labels send the same command, and openPartNotation shows the part's sound panel for
  // either.
  if (part->isDrum()) {
    partMenu.addDrawnItem(kScreenPartsNotation, "ﾄﾞﾗﾑ譜の設定", 41);
  } else {
    partMenu.addDrawnItem(kScreenPartsNotation, "ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ", 66);
  }
  partMenu.appendSeparator();
  partMenu.addDrawnItem(kScreenPartsMuteAll, "全ミュート", 80);
  partMenu.addDrawnItem(kScreenPartsUnmuteAll, "全ミュート解除", 81);
  partMenu.appendSeparator();
  partMenu.addPlainItem(kScreenPartsCancel, "キャンセル");
  // The choice comes back to this window as its command.
  return partMenu.showAtCursor(hwnd);
}

// Unlike deletePart and the settings methods, this one accepts index 0, as it asks only that the
// part exists.
bool qowScreen::addPart(int partIndex, int below) {
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager || !partAt(partIndex)) return false;
  return manager->commands.insertNewPart(partIndex, below ? 1 : 0);
}

bool qowScreen::deletePart(int partIndex) {
  qocScore* score = qocScore::instance();
  qocEditMgr* manager = qocEditMgr::instance();
  qocPart* part = partAt(partIndex);
  if (!score || !manager || !part || partIndex < 1) return false;
  // With three parts one may go, leaving the conductor part and one other; with two the request is
  // refused before the user is asked.
  if (score->parts.count() < kScreenPartsFewestForDelete) return false;
  qoStr name = part->name.length() > 0 ? part->name : qoStr("新規");
  if (!screenPartsAsk(hwnd, strFormat("パート「 %s 」を削除しますか？", name.text()))) return false;
  return manager->commands.deletePart(partIndex);
}

bool qowScreen::openPartSettings(int partIndex) {
  qocPart* part = partAt(partIndex);
  if (!part || partIndex < 1) return false;
  // The part becomes the current one before its settings are shown, also when there is no main
  // window to show them.
  if (qoaMain* app = qoaMain::instance()) app->setCurrentPart(part);
  qowMain* frame = qowMain::instance();
  return frame && frame->showPartSettings(partIndex);
}

// Works on a local record, so the instrument picked here goes into the exported file and the part
// itself keeps its own. Cancelling either dialog returns false before anything is written.
bool qowScreen::exportPartSettings(int partIndex) {
  qocPart* part = partAt(partIndex);
  if (!part) return false;
  qocPartSettings record;
  part->writeSettings(record);

  // The dialog starts from the part's present instrument, and its answer replaces the code in the
  // record.
  musWinSelInst choice;
  choice.setCode(record.instrumentCode);
  if (!choice.run(hwnd)) return false;
  record.instrumentCode = choice.code;

  // The local object stands in when there is no shared one, so the file dialog can be used either
  // way.
  qoFileAccess spare;
  qoFileAccess& files = qoFileAccess::instance() ? *qoFileAccess::instance() : spare;
  qoaPath* paths = qoaPath::instance();
  qoStr folder = paths ? paths->folder(folderPresetPart, false) : qoStr("");
  char filter[128];
  qoStrList names;
  qoStrList extensions;
  names.append("ﾊﾟｰﾄ設定");
  extensions.append("prs");
  files.buildFilter(filter, sizeof filter, names, extensions);
  qoStr path;
  if (!files.saveFile(&path, hwnd, folder, "", "prs", filter)) return false;

  int result = qofPartDocWriter().writePart(path, record);
  // Zero is success; any other result is passed to the message that names the path.
  if (result != 0) {
    traceLog("E:%s:%d\n", kScreenPartsTag, 205);
    return qoMessageBox::showCreateFailedCode(hwnd, path, result);
  }
  return true;
}

// Accepts the command and changes nothing, so onCommand reports it as handled.
bool qowScreen::ignorePartCommand(int) {
  return true;
}

bool qowScreen::openDynamicsSettings(int partIndex) {
  if (partIndex < 1 || !partAt(partIndex)) return false;
  qowMain* frame = qowMain::instance();
  return frame && frame->showDynamics(partIndex);
}

bool qowScreen::openPartNotation(int partIndex) {
  qocPart* part = partAt(partIndex);
  if (!part || partIndex < 1) return false;
  return part->showSoundPanel();
}

bool qowScreen::showCloseInstrumentListNotice() {
  return screenPartsNotice(hwnd, "楽器リストを閉じてから操作を行ってください。");
}

bool qowScreen::setAllMuted(bool muted) {
  qocScore* score = qocScore::instance();
  if (!score) return false;
  // The conductor part has no play switch.
  for (int i = 1; i < score->parts.count(); ++i) score->parts.get(i)->setSoundFlag(muted ? 0 : 1);
  screenPartsMarkModified(score);
  return redrawIfVisible();
}

// Showing a part is always allowed, but hiding one is refused when it would leave no part in view.
bool qowScreen::togglePartShown(int partIndex) {
  qocScore* score = qocScore::instance();
  qocPart* part = partAt(partIndex);
  if (!score || !part) return false;
  if (part->shown) {
    // Counted from the flags, not from the last layout's list.
    int shown = 0;
    for (int i = 1; i < score->parts.count(); ++i) shown += score->parts.get(i)->shown ? 1 : 0;
    // The part to be hidden is still counted here, so a count of 1 means it is the last one shown.
    if (shown < 2) {
      screenPartsNotice(hwnd, "全てのパートを非表示にする事はできません。");
      return false;
    }
  }
  // The flag must change before the layout is rebuilt, since the new layout has to see it. Without
  // the application object only the scroll extent is updated.
  part->shown = part->shown ? 0 : 1;
  screenPartsMarkModified(score);
  qoaMain* app = qoaMain::instance();
  if (app) return app->relayoutScore();
  return updateScrollExtent();
}

// ---- The variation drop list

bool qowScreen::openVariationList() {
  suRack* rack = suRack::instance();
  // A module's own instrument list counts as much as the workstation's.
  if (rack && (rack->isInstrumentListOpen() || rack->isInstrumentChoiceOpen())) {
    return showCloseInstrumentListNotice();
  }
  qocEditMgr* manager = qocEditMgr::instance();
  qocScore* score = qocScore::instance();
  qocPart* part = manager ? manager->cursor.part : nullptr;
  if (!part || !score || !hwnd) return false;
  // The offered settings are remembered apart from the score's list, so a row keeps its meaning
  // even if that list changes while the drop list is open.
  offeredVariations.clear();
  qocPartSoundList* settings = score->soundSettingList(screenPartsPerformanceMode());
  for (int i = 0; settings && i < settings->count(); ++i) offeredVariations.append(settings->get(i));
  qocPartSound* current = part->activeSound();

  // A list window left from an earlier opening is closed before its choices are replaced.
  if (variationList.hwnd) variationList.destroyWindow();
  variationList.choices.clear();
  // OFF takes value 0 and is marked when the part has no active sound, so setting i has value i +
  // 1. An active sound that is not in the list leaves no row marked.
  variationList.choices.add("OFF", "0", current ? 0 : 1);
  for (int i = 0; i < offeredVariations.count(); ++i) {
    qocPartSound* setting = offeredVariations.get(i);
    qoStr label = setting->name;
    if (label.length() == 0) setting->fullLabel(label);
    variationList.choices.add(label, strFormat("%d", i + 1), setting == current ? 1 : 0);
  }
  if (qocGuiSkin* skin = qocGuiSkin::instance()) skin->darkStyle.applyMarkImage(&variationList);
  // The list's point is given from the screen's outer corner, which lies
  // outside its sunken edge.
  POINT at = {headerColumnRight() - score->drumLabelWidth, part->staffTopA - vScroll.nPos};
  ClientToScreen(hwnd, &at);
  qoPoint corner = position();
  return variationList.openAtPoint(this, this, kScreenPartsVariation, at.x - corner.x,
                                   at.y - corner.y, variationList.contentWidth(),
                                   kScreenPartsListHeight);
}

// Row 1 is the first offered setting. Row 0, like any row outside the offered ones, leaves chosen
// null and so clears the part's sound.
bool qowScreen::chooseVariation(int row) {
  qocEditMgr* manager = qocEditMgr::instance();
  qocScore* score = qocScore::instance();
  qocPart* part = manager ? manager->cursor.part : nullptr;
  if (!part || !score) return false;
  qocPartSound* chosen = row >= 1 && row <= offeredVariations.count()
                             ? offeredVariations.get(row - 1)
                             : nullptr;
  // A setting deleted since the list opened is no choice any more.
  qocPartSoundList* settings = score->soundSettingList(screenPartsPerformanceMode());
  // The remembered pointer is looked up in the score's present list before it is given to the
  // part; if it is no longer there, nothing is changed.
  if (chosen && (!settings || settings->indexOf(chosen) < 0)) return false;
  if (chosen) {
    part->setActiveSound(chosen);
  } else {
    part->clearOutputKindSound();
  }
  screenPartsMarkModified(score);
  if (qowMain* frame = qowMain::instance()) frame->instListRefresh();
  // Changed variations are a structure change: the parts take their new
  // sound, the cursor and the other views follow (not only the layout).
  qoaMain* app = qoaMain::instance();
  return app ? app->afterStructureChange() : true;
}
