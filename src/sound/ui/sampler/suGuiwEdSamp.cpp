#include "suGuiwEdSamp.h"

#include <new>

#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType16.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoWinDropList.h"
#include "suCommand.h"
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

bool suGuiwEdSampFail(int line) {
  traceLog("E:%s:%d\n", kEdSampTag, line);
  return false;
}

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

suGuiwEdSamp::suGuiwEdSamp()
    : m_buttons(new qoCtrlType16()),
      m_grid(new suGuiwTrackGrid()),
      m_trackSet(new suGuiwTrackSet()),
      m_perfCtrl(new suGuiwPerfCtrl()),
      m_varList(new suGuiwVarList()) {
  m_grid->setId(kTrackGridId);
  m_grid->attach(look);
  m_grid->setSources(nullptr, nullptr, this);
  m_buttons->addButton(kVarListButtonId, "ﾊﾞﾘｴｰｼｮﾝ", 0, qoCtrlBarItem::kLeft);
  m_buttons->addButton(kPerfCtrlButtonId, "演奏制御", 0, qoCtrlBarItem::kLeft);
  // Shown once a sampler kind is set.
  m_buttons->setItemVisible(kVarListButtonId, false);
  m_buttons->setItemVisible(kPerfCtrlButtonId, false);
  bindChildren();
}

suGuiwEdSamp::suGuiwEdSamp(int kindCode) : suGuiwEdSamp() {
  title = kindName(kindCode);
  setKind(kindCode);
}

suGuiwEdSamp::~suGuiwEdSamp() {
  // A child window still open would call back into an editor half gone.
  varListClose();
  perfCtrlClose();
  m_varList->setEditor(nullptr);
  m_perfCtrl->editor = nullptr;
}

bool suGuiwEdSamp::bindChildren() {
  m_buttons->attachWithFont(look, "ＭＳ Ｐゴシック", 10);
  muiMain* host = muiMain::instance();
  // Curves lent before (tracks since gone) must not be painted by create.
  if (!m_perfCtrl->hwnd) m_perfCtrl->setCurves({});
  m_perfCtrl->setController(host);
  if (!m_perfCtrl->create(look, this)) return suGuiwEdSampFail(__LINE__);
  m_varList->setController(host);
  m_varList->create(look);
  m_varList->setEditor(this);
  return true;
}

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
  // The audio track editor and unknown kinds have no variations to show.
  const bool tabs = kindCode >= samplerKindVoice && kindCode <= samplerKindSoundPad;
  m_buttons->setItemVisible(kVarListButtonId, tabs);
  m_buttons->setItemVisible(kPerfCtrlButtonId, tabs);
  if (hwnd) onLayout();
  // The variation list's gain and release panel follows the kind.
  m_varList->setEditor(this);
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
    // A document without tracks builds no contents: not a failure.
    instrument->buildContents(command->built, workstation->temperamentFor(0));
    // postCommand destroys a command it refuses.
    if (!workstation->postCommand(command)) return suGuiwEdSampFail(__LINE__);
  }
  return done;
}

bool suGuiwEdSamp::refresh() {
  m_grid->reload();
  perfCtrlRefresh();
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
  if (qoCtrlBarItem* item = m_buttons->itemById(id)) item->selected = lit;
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

bool suGuiwEdSamp::perfCtrlToggle() {
  if (m_perfCtrl->hwnd) return perfCtrlClose();
  if (!hwnd) return suGuiwEdSampFail(__LINE__);
  // Handed over before the window paints for the first time.
  perfCtrlRefresh();
  if (!m_perfCtrl->open(*this)) return suGuiwEdSampFail(__LINE__);
  return perfCtrlRefresh();
}

bool suGuiwEdSamp::perfCtrlRefresh() {
  // Also while closed: the window never keeps curves of tracks since gone.
  std::vector<waveCurve*> shared;
  waveCurve* current = nullptr;
  perfCurves(shared, current);
  m_perfCtrl->setCurves(shared);
  m_perfCtrl->setCurrent(current);
  return m_perfCtrl->refreshView();
}

bool suGuiwEdSamp::perfCtrlClose() {
  if (m_perfCtrl->hwnd) m_perfCtrl->closeWindow();
  return true;
}

bool suGuiwEdSamp::varListToggle() {
  if (m_varList->hwnd) return varListClose();
  if (!m_variations || !hwnd) return suGuiwEdSampFail(__LINE__);
  m_varList->setEditor(this);
  m_varList->setVariations(m_variations);
  if (!m_varList->open(*this)) return suGuiwEdSampFail(__LINE__);
  return true;
}

bool suGuiwEdSamp::varListClose() {
  if (m_varList->hwnd) m_varList->closeWindow();
  return true;
}

bool suGuiwEdSamp::openTrackSettings() {
  qoWin* parent = trackSetParent();
  if (!parent || !parent->hwnd) return suGuiwEdSampFail(__LINE__);
  // Nothing is read back: the dialog keeps its values for the next run.
  m_trackSet->runWithLook(*parent, look);
  return true;
}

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
  bindChildren();
  return suGuiwEd::onCreate();
}

bool suGuiwEdSamp::onDestroying() {
  // Both windows call the editor while they close.
  perfCtrlClose();
  varListClose();
  // A drop-down of the grid is a window of its own: a choice made in it
  // now would reach no editor.
  for (qoWinDropList* list : {&m_grid->sourceList, &m_grid->strengthList, &m_grid->variationList})
    if (list->hwnd) list->destroyWindow();
  // A rebuild posted while output ran waits for the next block; output that
  // stopped since leaves it queued, and the instrument may be closed at
  // once now that no block renders. The rebuild runs before that can be.
  if (workstation && workstation->isOutputIdle()) workstation->drainCommands();
  return suGuiwEd::onDestroying();
}

bool suGuiwEdSamp::onLayout() {
  const int g = look ? look->layout.cellGap : 4;
  const int bar = look && look->layout.rowHeight > 0 ? look->layout.rowHeight + 4 : 24;
  m_buttons->setBounds(g, g, clientRect.width - 2 * g, bar);
  const int top = g + bar + g;
  m_grid->setBounds(g, top, clientRect.width - 2 * g, clientRect.height - top - g);
  m_grid->reload();
  return true;
}

bool suGuiwEdSamp::drawContent(qoDraw& draw) {
  m_buttons->draw(&draw, 0, 0);
  m_grid->draw(&draw, 0, 0);
  return true;
}

int suGuiwEdSamp::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (m_grid->hitTest(event->x, event->y)) {
    const suPerfItem* before = selectedTrack();
    m_grid->onMouseDown(event);
    followSelection(before);
    if (hwnd) redraw();
    return 1;
  }
  if (m_buttons->hitTest(event->x, event->y)) return m_buttons->onMouseDown(event) != 0 ? 1 : 0;
  return suGuiwEd::controlsPointerDown(event);
}

int suGuiwEdSamp::offerToChildren(qoCtrlEvent* event) {
  if (m_buttons->onMouseMove(event) != 0) return 1;
  if (m_grid->onMouseMove(event) != 0) {
    if (hwnd) redraw();
    return 1;
  }
  return suGuiwEd::offerToChildren(event);
}

int suGuiwEdSamp::controlsPointerUp(qoCtrlEvent* event) {
  if (m_buttons->onMouseUp(event) != 0) {
    if (hwnd) redraw();
    return 1;
  }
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
    case kPerfCtrlButtonId:
      // The bar's buttons report 1 at the click.
      if (lParam == 1) perfCtrlToggle();
      return true;
    case kVarListButtonId:
      if (lParam == 1) varListToggle();
      return true;
    case kTrackSettingsId:
      openTrackSettings();
      return true;
    default:
      return suGuiwEd::controlsCommand(window, wParam, lParam);
  }
}

int suGuiwEdSamp::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (id == suGuiwTrackGrid::kEditId) return m_grid->commitCellText(nullptr, text);
  return suGuiwEd::controlsEditedText(window, id, text);
}
