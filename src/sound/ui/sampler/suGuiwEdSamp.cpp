#include "suGuiwEdSamp.h"

#include <new>

#include "muiMain.h"
#include "qoTrace.h"
#include "suCommand.h"
#include "suGuiwModelGrid.h"
#include "suGuiwPerfCtrl.h"
#include "suGuiwTrackGrid.h"
#include "suGuiwTrackSet.h"
#include "suGuiwVarList.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suVarSetList.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {

const char* const kEdSampTag = "suGuiwEdSamp";



// The instrument's contents are built from its tracks on this thread,
// where the panels edit the tracks, and put in force between two blocks:
// the voices may be reading the contents the new ones replace, so the
// players of the instrument are silenced first, as when it closes. The old
// contents leave with the command.
class suGuiwEdSampRebuild : public suCommand {
public:
  explicit suGuiwEdSampRebuild(suInstFile* instrument)
      : suCommand(suWs::kindOwnCall, instrument), m_instrument(instrument) {}
  bool run(suWs* ws) override {
    if (ws) {
      for (int i = 0; i < ws->participants.size(); ++i) {
        suVqsInst* player = ws->participants.at(i);
        if (player && player->instrument() == m_instrument) player->clearAll();
      }
      for (suVqsInst& preview : ws->previews)
        if (preview.instrument() == m_instrument) preview.clearAll();
    }
    m_instrument->takeContents(built);
    return true;
  }

  suContentList built;

private:
  suInstFile* m_instrument;
};

}  // namespace

// Placeholder bodies below (lifecycle); this file is being written.

suGuiwEdSamp::suGuiwEdSamp()
    : m_keyboard(new suGuiwModelGrid()),
      m_player(new suVqsInst()),
      m_grid(new suGuiwTrackGrid()),
      m_trackSet(new suGuiwTrackSet()),
      m_perfCtrl(new suGuiwPerfCtrl()),
      m_varList(new suGuiwVarList()) {
  m_grid->setId(kTrackGridId);
  m_grid->attach(look);
  m_grid->setSources(nullptr, nullptr, this);
}

suGuiwEdSamp::suGuiwEdSamp(int kindCode) : suGuiwEdSamp() {
  title = kindName(kindCode);
  setKind(kindCode);
}

suGuiwEdSamp::~suGuiwEdSamp() {
  varListClose();
  perfCtrlClose();
}

bool suGuiwEdSamp::fail(int line) const {
  traceLog("E:%s:%d\n", kEdSampTag, line);
  return false;
}

bool suGuiwEdSamp::bindChildren() { return true; }

qoStr suGuiwEdSamp::kindName(int kindCode) { return qoStr(); }
bool suGuiwEdSamp::setKind(int kindCode) {
  m_kind = kindCode;
  return m_grid->setMode(kindCode);
}
bool suGuiwEdSamp::attachSampleData(suSweep* view, suPerfMode* recorder) { return false; }
bool suGuiwEdSamp::configureEditor(suWs* ws, qoWin* owner, suInstFile* document) { return false; }
bool suGuiwEdSamp::bindKeyboard() { return false; }
bool suGuiwEdSamp::setSoundList(suPerfItemList* sounds) { return false; }
bool suGuiwEdSamp::selectSound(suPerfItem* sound) { return false; }
bool suGuiwEdSamp::onCurrentSoundChanged() { return false; }
bool suGuiwEdSamp::applyEditMode() { return false; }
bool suGuiwEdSamp::applyChanges(bool apply, bool modified) { return false; }
int suGuiwEdSamp::currentSoundIndex() const { return -1; }
bool suGuiwEdSamp::selectFirstSound() { return false; }
bool suGuiwEdSamp::refreshSoundList() { return false; }
suPerfItem* suGuiwEdSamp::currentSound() const { return m_grid->selectedTrack(); }
waveSample* suGuiwEdSamp::currentMarker() const { return nullptr; }
waveSampleSet* suGuiwEdSamp::tempoSettings() const { return nullptr; }
bool suGuiwEdSamp::prepareClose() { return false; }
bool suGuiwEdSamp::stopRecording() { return false; }
bool suGuiwEdSamp::isRecording() const { return false; }

bool suGuiwEdSamp::setButtonLit(int id, bool lit) { return false; }
bool suGuiwEdSamp::buttonLit(int id) const { return false; }

bool suGuiwEdSamp::setWorkstation(suWs* ws) { return suGuiwEd::setWorkstation(ws); }
bool suGuiwEdSamp::attach(qoWin* mainWindow, suWs* ws, suInstFile* document) {
  if (!suGuiwEd::attach(mainWindow, ws, document)) return fail(__LINE__);
  m_mainWindow = mainWindow;
  return bindSamplerData(document ? document->perfItems() : nullptr,
                         document ? document->varSets() : nullptr);
}
bool suGuiwEdSamp::onCreate() { return suGuiwEd::onCreate(); }
bool suGuiwEdSamp::onCreated() { return suGuiwEd::onCreated(); }
bool suGuiwEdSamp::onDestroying() { return suGuiwEd::onDestroying(); }
bool suGuiwEdSamp::onLayout() { return true; }
bool suGuiwEdSamp::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  return suGuiwEd::controlsCommand(window, wParam, lParam);
}
int suGuiwEdSamp::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (id == suGuiwTrackGrid::kEditId) return m_grid->commitCellText(nullptr, text);
  return suGuiwEd::controlsEditedText(window, id, text);
}
bool suGuiwEdSamp::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  return suGuiwEd::preTranslate(msg, wParam, lParam);
}
bool suGuiwEdSamp::onFilesDropped(qoStrList paths) { return suGuiwEd::onFilesDropped(paths); }

bool suGuiwEdSamp::change(bool rebuild, bool modified) {
  refresh();
  bool done = true;
  if (modified) {
    if (instrument)
      instrument->setModified(true);
    else
      done = fail(__LINE__);
  }
  if (rebuild) {
    if (!instrument || !workstation) return fail(__LINE__);
    suGuiwEdSampRebuild* command = new (std::nothrow) suGuiwEdSampRebuild(instrument);
    if (!command) return fail(__LINE__);
    // A document without tracks builds no contents: not a failure.
    instrument->buildContents(command->built, workstation->temperamentFor(0));
    // postCommand destroys a command it refuses.
    if (!workstation->postCommand(command)) return fail(__LINE__);
  }
  return done;
}

bool suGuiwEdSamp::refresh() {
  m_grid->reload();
  perfCtrlRefresh();
  if (hwnd) redraw();
  return true;
}

suPerfItem* suGuiwEdSamp::selectedTrack() const { return m_grid->selectedTrack(); }


bool suGuiwEdSamp::followSelection(const suPerfItem* before) {
  if (selectedTrack() != before) perfCtrlRefresh();
  return true;
}

bool suGuiwEdSamp::bindSamplerData(suPerfItemList* items, suVarSetList* sets) {
  m_tracks = items;
  m_variations = sets;
  const bool done = m_grid->setSources(items, sets, this);
  // The child windows must not keep the records of before, open or not.
  if (!sets) varListClose();
  m_varList->setVariations(sets);
  perfCtrlRefresh();
  return done;
}

bool suGuiwEdSamp::preferredSize(int& width, int& height) {
  const bool large = m_kind == samplerKindKeyboard || m_kind == samplerKindPercussion;
  width = large ? 1430 : 1050;
  height = large ? 480 : 400;
  return true;
}
