// The main window's status line and its 80 ms tick.
#include <windows.h>

#include "qoClock.h"
#include "qoaMain.h"
#include "qocPeriodicTasks.h"
#include "qocScore.h"
#include "qowMain.h"
#include "suRack.h"

namespace {

// Program-wide: dialogs opened by a tick's callees pump messages, so a
// second tick can arrive before the first returns.
bool g_tickRunning = false;

}  // namespace

bool qowMain::onTimer() {
  return updateStatusLine();
}

bool qowMain::updateStatusLine() {
  if (g_tickRunning) return true;
  g_tickRunning = true;
  suRack* rack = suRack::instance();
  qoStr midiMarks;
  if (rack && rack->midiOutActivity.load()) midiMarks = midiMarks + "!O";
  if (rack && rack->midiInActivity.load()) midiMarks = midiMarks + "!I";
  status.setText(midiMarks, 7);
  bool in = rack && rack->audioInRunning.load();
  bool out = rack && rack->audioOutRunning.load();
  const char* audio = in && out ? "I/O" : in ? "IN" : out ? "OUT" : "OFF";
  status.setText(qoStr("AUDIO：") + audio, 6);
  // What the device's blocks handed back (closed instruments, replaced
  // rooms, spent commands) is finished and freed here, on this thread, even
  // when nothing else is posted meanwhile.
  if (rack) rack->workstation.freeReturnedCommands();
  // They show what the workstation renders: redrawn on every tick while
  // open (closed ones are skipped).
  trackEditor.redrawIfVisible();
  analyser.redrawIfVisible();
  showMemoryStatus();
  if (qoaMain* app = qoaMain::instance()) {
    if (app->partUpdateSuspendRequested.exchange(false)) app->partUpdateSuspended = true;
    if (!app->partUpdateSuspended) app->partUpdateTick();
  }
  // The running loop sequencer: its time in the status line, its step
  // for the panel's grid.
  qocScore* score = qocScore::instance();
  if (score && !score->loopPatterns.stopped) {
    status.setText(strFormat("%.2f", score->loopPatterns.previewSeconds()), 8);
    loopSeqPanel.setStepPosition(score->loopPatterns.previewStep());
    loopSeqPanel.requestRedraw();
  } else {
    status.setText("", 8);
    // Stopped by the loop itself: the grid's mark goes too.
    if (loopSeqPanel.stepPosition >= 0) {
      loopSeqPanel.setStepPosition(-1);
      loopSeqPanel.requestRedraw();
    }
  }
  if (qocPeriodicTasks* tasks = qocPeriodicTasks::instance()) tasks->tick();
  // What playback asked for on its own threads runs here, on the
  // interface thread.
  if (qoaMain* app = qoaMain::instance()) app->playbackHost.runPending();
  // The transport and the level monitor live on the main panel.
  if (masterRedrawPending.exchange(false)) master.redrawIfVisible();
  g_tickRunning = false;
  return true;
}

int qowMain::memoryLoad() {
  MEMORYSTATUSEX memory;
  memory.dwLength = sizeof(memory);
  if (!GlobalMemoryStatusEx(&memory)) return 0;
  return (int)memory.dwMemoryLoad;
}

bool qowMain::showMemoryStatus() {
  uint32_t now = qoTimeMs();
  if (!memoryClockStarted) {
    memoryClockStarted = true;
    lastMemoryMs = now;
    return true;
  }
  if (now - lastMemoryMs <= 999) return true;
  lastMemoryMs = now;
  status.setText(strFormat("ﾒﾓﾘ使用量 %d %%", memoryLoad()), 5);
  return true;
}
