// The frame's own part of the main window: start-up, panes, dropped files,
// closing and the wind-down.
#include <windows.h>

#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocFile.h"
#include "qocMainSw.h"
#include "qocMainSwItem.h"
#include "qocScore.h"
#include "qocSplitFrame.h"
#include "qocSplitList.h"
#include "qoaSettings.h"
#include "suRack.h"
#include "qowMain.h"

// The log and progress-mark tag of the main window.
static const char* const kFrameTag = "qowMain";

namespace {

struct FramePane {
  int id;
  const char* name;
  int size;
  bool shown;
};

// Top to bottom; the score pane takes what the others leave.
const FramePane kFramePanes[] = {
    {0, "ｽｺｱｴﾃﾞｨﾀ", 0, true}, {2, "ﾒﾆｭｰ", 30, true},   {6, "楽器設定ﾘｽﾄ", 82, false},
    {5, "ｷｰﾎﾞｰﾄﾞ", 82, false}, {3, "ｽﾛｯﾄ", 32, false}, {7, "ﾒｲﾝﾊﾟﾈﾙ", 44, true},
};

// The status line's right edges; the last part reaches the window edge.
const int kStatusEdges[9] = {250, 330, 530, 590, 730, 830, 910, 950, -1};

// Which main switch shows which pane.
const struct {
  int switchId;
  int paneId;
} kPaneSwitches[] = {{3, 6}, {4, 5}, {2, 3}, {8, 2}};

bool lowerExtensionIsWav(const qoStr& path) {
  const char* text = path.text();
  const char* dot = strrchr(text, '.');
  const char* slash = strrchr(text, '\\');
  if (!dot || (slash && slash > dot)) return false;
  return lstrcmpiA(dot + 1, "wav") == 0;
}

}  // namespace

bool qowMain::init() {
  // The sound side reaches note entry through the rack.
  settings = qoaSettings::instance();
  noteEntry.settings = settings;
  // Keys played on the MIDI input show on these two.
  noteEntry.keyboard = &keyboard;
  noteEntry.screen = &screen;
  if (suRack* rack = suRack::instance()) rack->noteEntry = &noteEntry;
  className = "qo01qomva";
  iconId = 101;
  style = 0x02CF0000;  // overlapped, sizing, both boxes, clip children
  exStyle = WS_EX_ACCEPTFILES;
  doubleBuffered = true;
  if (qoaProductInfo* product = qoaProductInfo::instance()) title = product->productName() + " 9.77";
  loadStartupState();
  panes.clearFrames();
  for (const FramePane& pane : kFramePanes) {
    qocSplitFrame* frame = panes.addFrame(pane.id, pane.name, pane.size, false, false);
    if (frame) frame->shown = pane.shown;
  }
  return true;
}

bool qowMain::needsCentring(const qofWindowPlacement& stored) {
  return stored.top < 0 || (stored.left < 0 && stored.maximized == 0);
}

bool qowMain::onCreate() {
  qoWin::onCreate();
  if (needsCentring(placement)) centerOnDesktop();
  status.create(hwnd, 12, kStatusEdges, 9);
  createMembers();
  startTimer(80);
  layout();
  return true;
}

bool qowMain::syncPanesFromSwitches() {
  qocMainSw* switches = qocMainSw::instance();
  for (const auto& link : kPaneSwitches) {
    qocSplitFrame* pane = panes.findById(link.paneId);
    if (!pane) continue;
    // The bar's switch decides; before the bar has its switches, the state.
    qocMainSwItem* entry = switches ? switches->findById(link.switchId) : nullptr;
    pane->shown = entry ? entry->shownOn() : (switches && switches->isOn(link.switchId));
  }
  return true;
}

bool qowMain::layout() {
  qoWin::layout();
  return layoutPanes();
}

bool qowMain::showHint(qoStr text) {
  return setStatusText(0, text);
}

bool qowMain::setStatusText(int part, qoStr text) {
  return status.setText(text, part) || true;
}

bool qowMain::requestMasterRedraw() {
  masterRedrawPending.store(true);
  return true;
}

// ---- What playback shows

bool qowMain::showStatusText(qoStr text) {
  return showHint(text);
}

bool qowMain::requestMonitorRefresh() {
  return requestMasterRedraw();
}

// ---- end of what playback shows

bool qowMain::showAudioTrack() {
  // Modeless under this window; an open one comes to the front.
  return hwnd ? trackEditor.open(*this) : true;
}

bool qowMain::openAudioTracks(const qoStrList& waves) {
  return trackEditor.takeWaves(waves);
}

bool qowMain::onDropFiles(const qoStrList& paths) {
  if (paths.count() == 0) return true;
  // Last dropped first, as the system lists them.
  qoStrList waves, others;
  for (int i = paths.count() - 1; i >= 0; --i) {
    qoStr path = paths.get(i);
    if (lowerExtensionIsWav(path))
      waves.append(path);
    else
      others.append(path);
  }
  if (waves.count() > 0) {
    showAudioTrack();
    openAudioTracks(waves);
    return true;
  }
  openedFiles.append(others.get(0));
  openScore(others.get(0), 13, true);
  return true;
}

bool qowMain::onClose() {
  traceLog("メインウインドウ：閉じる ...\n");
  // False keeps the window: the base answers the message itself.
  if (!confirmSaveChanges()) return false;
  shutdownViews();
  traceLog("メインウインドウ：閉じる ...OK\n");
  // The default processing destroys the window.
  return true;
}

// Each step leaves its number in the error report, which names the last
// steps when something fails on the way down.
static void markStep(qowMain& window, int step) {
  window.windowProgress = step;
  if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->mark(kFrameTag, step);
}

// The position a tool window has now, or was left at.
static qoPoint placeOf(qoWin& window) {
  return window.hwnd ? window.position() : window.storedPosition;
}

bool qowMain::shutdownViews() {
  if (!ready) return true;
  qoaMain* app = qoaMain::instance();
  qocScore* score = qocScore::instance();
  markStep(*this, 1);
  if (settings) {
    settings->startupPaneFlag = keyboard.model.lock;
    settings->startupPaneValue = keyboardPartIndex();
  }
  markStep(*this, 2);
  closeChordKeyboard();
  markStep(*this, 3);
  analyser.closeDown();
  trackEditor.closeDown();
  soundList.closeDown();
  markStep(*this, 4);
  // The end phase silences every channel while the window, its keyboard
  // and the sound side are still there; the ticks leave the parts alone
  // from here on; then the performers go, before the rack and the score
  // they point into.
  if (app) {
    app->stopPlayback();
    app->waitPlaybackIdle();
    app->suspendPartUpdate();
    app->releasePerformance();
  }
  markStep(*this, 5);
  saveStartupState();
  markStep(*this, 6);
  if (settings) settings->storeWindowPositions(placeOf(cursorWindow), placeOf(itemEditWindow), placeOf(chordDialog));
  markStep(*this, 7);
  markStep(*this, 8);
  partShowPanel.close();
  // Unapplied dynamics edits are dropped so that closing asks nothing.
  dynamicsPanel.revert();
  dynamicsPanel.close();
  loopSeqPanel.close();
  lyricsPanel.close();
  cursorWindow.close();
  itemEditWindow.close();
  chordDialog.closeKeyboard();
  chordDialog.close();
  temperPanel.cancel();
  bracketPanel.close();
  // The parts' level meters start again with the next score.
  if (score) score->notifyPartsSoundReset();
  markStep(*this, 9);
  soundList.release();
  if (suRack* rack = suRack::instance()) rack->deactivate();
  if (score) score->resetAll();
  markStep(*this, 10);
  ready = false;
  syncPanesFromSwitches();
  layout();
  return true;
}

bool qowMain::registerClass(HINSTANCE instance) {
  WNDCLASSA wc = {};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = windowProcAddress();
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA((WORD)iconId));
  wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_SIZENS);
  wc.hbrBackground = nullptr;  // painted from the off-screen bitmap
  wc.lpszClassName = className.text();
  // A class registered before is no error.
  RegisterClassA(&wc);
  return true;
}

bool qowMain::onSize(WPARAM wParam, LPARAM lParam) {
  if (status.hwnd()) SendMessageA(status.hwnd(), WM_SIZE, wParam, lParam);
  layout();
  if (wParam == SIZE_RESTORED) onExitSizeMove();
  return true;
}

bool qowMain::onExitSizeMove() {
  return redrawIfVisible() || true;
}

bool qowMain::onSetFocus() {
  qoWin::onSetFocus();
  focused = true;
  return true;
}

bool qowMain::onKillFocus() {
  focused = false;
  return true;
}

bool qowMain::onDraw(qoDrawView& view) {
  qoWin::onDraw(view);
  panes.drawSplitters(offscreen);
  return true;
}

bool qowMain::updatePanes() {
  refreshAll();
  // A switch may have changed what the instrument-settings list shows.
  return instSettings.redrawIfVisible() || true;
}

bool qowMain::refreshAll() {
  if (qocMainSw* switches = qocMainSw::instance()) switches->refreshAll();
  syncPanesFromSwitches();
  layout();
  // A plain repaint shows the old picture: each view draws afresh. The
  // instrument-settings list is left out: during a score replacement it
  // still holds rows of the deleted settings (updatePanes redraws it).
  slotBar.redrawIfVisible();
  palette.redrawIfVisible();
  master.redrawIfVisible();  // with the transport and monitor
  master.strip.redrawIfVisible();
  // The score's size may have changed with it: the screen's range follows.
  screen.updateScrollExtent();
  screen.redrawIfVisible();
  trackEditor.redrawIfVisible();
  keyboard.redrawIfVisible();
  return true;
}
