#include "suGuiwTrEd.h"

#include <vector>

#include "qoStr.h"
#include "qoTrace.h"
#include "suPerfItemList.h"
#include "suWs.h"

namespace {
const char* const kTrEdTag = "suGuiwTrEd";
}  // namespace

suGuiwTrEd::suGuiwTrEd() {
  className = kTrEdTag;
  title = "ｵｰﾃﾞｨｵﾄﾗｯｸ";
  setKind(samplerKindAudioTrack);
  // The main window holds this object as a member: a destroyed window must
  // not queue it for deletion.
  deleteOnDestroy = false;
}

suGuiwTrEd::~suGuiwTrEd() {
  // A window still there (its owner never destroyed it) goes while the
  // object is whole: its destruction calls back into the editor.
  if (hwnd) destroyWindow();
}

bool suGuiwTrEd::trackFail(int line) const {
  traceLog("E:%s:%d\n", kTrEdTag, line);
  return false;
}

bool suGuiwTrEd::openTrack(qoWin* parent, suWs* ws) {
  if (!ws) return trackFail(__LINE__);
  m_parent = parent;
  // The track's own settings, before configureEditor would look for a
  // document's.
  attachSampleData(&ws->sweep, &ws->perfMode);
  bool done = configureEditor(ws, parent, nullptr);
  // Without a document configureEditor leaves no list bound: the track's
  // items are bound after it (not while a load replaces them).
  if (!m_locked) {
    if (!bindSamplerData(&ws->perfItems, nullptr)) done = false;
    if (!setSoundList(&ws->perfItems)) done = false;
  }
  return done || trackFail(__LINE__);
}

bool suGuiwTrEd::takeWaves(const qoStrList& waves) {
  if (waves.count() == 0) return true;
  if (m_locked || !trackList()) return trackFail(__LINE__);
  // The sounds arrive in an open window, where the user sees them come.
  if (!hwnd && m_parent && m_parent->hwnd && !open(*m_parent)) trackFail(__LINE__);
  std::vector<qoStr> paths;
  for (int i = 0; i < waves.count(); ++i) paths.push_back(waves.get(i));
  return addSoundsFromFiles(paths);
}

bool suGuiwTrEd::closeDown() {
  stopAudition(true);
  stopReferenceTone();
  // The workstation goes after the main window: no take may outlive it.
  closeRecording();
  if (waveView().activeTool) waveView().endTool(false);
  prepareClose();
  return true;
}

bool suGuiwTrEd::setLocked(bool flag) {
  if (flag == m_locked) return true;
  m_locked = flag;
  if (!workstation) return true;
  if (!flag) {
    bindSamplerData(&workstation->perfItems, nullptr);
    setSoundList(&workstation->perfItems);
    return true;
  }
  // The items are about to be deleted and replaced: nothing here may go on
  // reading them, neither the players nor the view nor the analyser.
  stopAudition(true);
  stopReferenceTone();
  // A take still running would write into a sound the load deletes: it
  // ends here, before the items go.
  closeRecording();
  if (waveView().activeTool) waveView().endTool(false);
  suGuiwWaveView& view = waveView();
  view.clearMarkerHit();
  view.clearMenuTarget();
  view.pressedMarker = nullptr;
  view.takeCurrentItems(nullptr);
  // The analyser's settings leave the render through the queue here.
  setSoundList(nullptr);
  bindSamplerData(nullptr, nullptr);
  return true;
}
