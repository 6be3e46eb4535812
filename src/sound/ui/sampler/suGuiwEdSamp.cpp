#include "suGuiwEdSamp.h"

#include <new>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "suCommand.h"
#include "suGuiwTrackGrid.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suVarSetList.h"
#include "suWs.h"

namespace {

const char* const kEdSampTag = "suGuiwEdSamp";

bool suGuiwEdSampFail(int line) {
  traceLog("E:%s:%d\n", kEdSampTag, line);
  return false;
}

// The instrument's contents are rebuilt from its tracks between two blocks:
// the voices may be reading the contents the rebuild replaces.
class suGuiwEdSampRebuild : public suCommand {
public:
  explicit suGuiwEdSampRebuild(suInstFile* instrument)
      : suCommand(suWs::kindOwnCall, instrument), m_instrument(instrument) {}
  bool run(suWs* ws) override {
    // A document without tracks has no contents to make: not a failure.
    m_instrument->rebuildContents(ws ? ws->temperamentFor(0) : nullptr);
    return true;
  }

private:
  suInstFile* m_instrument;
};

}  // namespace

suGuiwEdSamp::suGuiwEdSamp() : m_grid(new suGuiwTrackGrid()) {
  m_grid->setId(kTrackGridId);
  m_grid->attach(look);
  m_grid->setSources(nullptr, nullptr, this);
}

suGuiwEdSamp::suGuiwEdSamp(int kindCode) : suGuiwEdSamp() {
  title = kindName(kindCode);
  setKind(kindCode);
}

suGuiwEdSamp::~suGuiwEdSamp() {}

qoStr suGuiwEdSamp::kindName(int kindCode) {
  switch (kindCode) {
    case samplerKindVoice:
      return "ボイスサンプラー";
    case samplerKindKeyboard:
      return "キーボードサンプラー";
    case samplerKindPercussion:
      return "パーカッションサンプラー";
    case samplerKindSoundPad:
      return "サウンドパッドサンプラー";
    default:
      return "";
  }
}

bool suGuiwEdSamp::setKind(int kindCode) {
  m_kind = kindCode;
  return m_grid->setMode(kindCode);
}

bool suGuiwEdSamp::change(bool rebuild, bool modified) {
  refresh();
  bool done = true;
  if (modified) {
    if (instrument)
      instrument->setModified(true);
    else
      done = suGuiwEdSampFail(__LINE__);
  }
  if (rebuild) {
    if (!instrument || !workstation) return suGuiwEdSampFail(__LINE__);
    suGuiwEdSampRebuild* command = new (std::nothrow) suGuiwEdSampRebuild(instrument);
    if (!command) return suGuiwEdSampFail(__LINE__);
    // postCommand destroys a command it refuses.
    if (!workstation->postCommand(command)) return suGuiwEdSampFail(__LINE__);
  }
  return done;
}

bool suGuiwEdSamp::refresh() {
  m_grid->reload();
  if (hwnd) redraw();
  return true;
}

bool suGuiwEdSamp::setButtonLit(int id, bool lit) {
  if (id == kPerfCtrlButtonId)
    m_perfLit = lit;
  else if (id == kVarListButtonId)
    m_varLit = lit;
  else
    return false;
  if (hwnd) redraw();
  return true;
}

bool suGuiwEdSamp::buttonLit(int id) const {
  if (id == kPerfCtrlButtonId) return m_perfLit;
  if (id == kVarListButtonId) return m_varLit;
  return false;
}

suPerfItem* suGuiwEdSamp::selectedTrack() const { return m_grid->selectedTrack(); }

bool suGuiwEdSamp::perfCurves(std::vector<waveCurve*>& shared, waveCurve*& current) const {
  shared.clear();
  current = nullptr;
  suPerfItem* selected = selectedTrack();
  if (!selected) return true;
  current = &selected->layer;
  if (!m_tracks) return true;
  for (int i = 0; i < m_tracks->count(); ++i) {
    suPerfItem* track = m_tracks->at(i);
    if (track && track->varSet == selected->varSet && track->layer.controller != 0)
      shared.push_back(&track->layer);
  }
  return true;
}

bool suGuiwEdSamp::bindSamplerData(suPerfItemList* items, suVarSetList* sets) {
  m_tracks = items;
  m_variations = sets;
  return m_grid->setSources(items, sets, this);
}

bool suGuiwEdSamp::attach(qoWin* mainWindow, suWs* ws, suInstFile* document) {
  if (!suGuiwEd::attach(mainWindow, ws, document)) return suGuiwEdSampFail(__LINE__);
  m_mainWindow = mainWindow;
  return bindSamplerData(document ? document->perfItems() : nullptr,
                         document ? document->varSets() : nullptr);
}

bool suGuiwEdSamp::preferredSize(int& width, int& height) {
  const bool large = m_kind == samplerKindKeyboard || m_kind == samplerKindPercussion;
  width = large ? 1430 : 1050;
  height = large ? 480 : 400;
  return true;
}

bool suGuiwEdSamp::onCreate() {
  // The style may have been chosen after construction.
  m_grid->attach(look);
  return suGuiwEd::onCreate();
}

bool suGuiwEdSamp::onLayout() {
  const int g = look ? look->layout.cellGap : 4;
  m_grid->setBounds(g, g, clientRect.width - 2 * g, clientRect.height - 2 * g);
  m_grid->reload();
  return true;
}

bool suGuiwEdSamp::drawContent(qoDraw& draw) {
  m_grid->draw(&draw, 0, 0);
  return true;
}

int suGuiwEdSamp::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (m_grid->hitTest(event->x, event->y)) {
    m_grid->onMouseDown(event);
    if (hwnd) redraw();
    return 1;
  }
  return suGuiwEd::controlsPointerDown(event);
}

int suGuiwEdSamp::offerToChildren(qoCtrlEvent* event) {
  if (m_grid->onMouseMove(event) != 0) {
    if (hwnd) redraw();
    return 1;
  }
  return suGuiwEd::offerToChildren(event);
}

int suGuiwEdSamp::controlsPointerUp(qoCtrlEvent* event) {
  if (m_grid->onMouseUp(event) != 0) {
    if (hwnd) redraw();
    return 1;
  }
  return suGuiwEd::controlsPointerUp(event);
}

bool suGuiwEdSamp::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case suGuiwTrackGrid::kSourceListId:
      m_grid->chooseSource(static_cast<int>(lParam));
      return true;
    case suGuiwTrackGrid::kStrengthListId:
      m_grid->chooseStrength(static_cast<int>(lParam));
      return true;
    case suGuiwTrackGrid::kVariationListId:
      m_grid->chooseVariation(static_cast<int>(lParam));
      return true;
    case kTrackGridId:
      // The grid has told the editor of its own changes already.
      return true;
    default:
      return suGuiwEd::controlsCommand(window, wParam, lParam);
  }
}

int suGuiwEdSamp::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (id == suGuiwTrackGrid::kEditId) return m_grid->commitCellText(nullptr, text);
  return suGuiwEd::controlsEditedText(window, id, text);
}
