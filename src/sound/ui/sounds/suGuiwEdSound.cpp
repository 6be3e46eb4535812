#include "suGuiwEdSound.h"

#include <algorithm>

#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suGuiwModelGrid.h"
#include "suGuiwToneFormant.h"
#include "suGuiwToneHarmonics.h"
#include "suGuiwToneLayers.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suMainKeyNode.h"
#include "suVqsInst.h"
#include "suWs.h"

suGuiwEdSound::suGuiwEdSound()
    : m_layers(new suGuiwToneLayers),
      m_harmonics(new suGuiwToneHarmonics),
      m_formant(new suGuiwToneFormant),
      m_grid(new suGuiwModelGrid),
      m_preview(new suVqsInst),
      m_stripHeight(0),
      m_joinedWs(nullptr) {}

suGuiwEdSound::~suGuiwEdSound() {
  // The marker and formant panels are members freed before the layer pane,
  // whose layer frame panels and marker graph call into them as they go:
  // they let go here, while both still exist.
  m_layers->attachPanels(nullptr, nullptr);
  // An object whose window never existed (a failed open) still let its
  // preview join the workstation: the render must not reach it once gone.
  leavePlayers();
}

bool suGuiwEdSound::leavePlayers() {
  m_grid->unbind();
  // unregisterPlayer returns once no block reaches the player any more.
  // The workstation it joined, not the one held now: setWorkstation may
  // have changed that since.
  if (m_joinedWs) m_joinedWs->unregisterPlayer(m_preview.get());
  m_joinedWs = nullptr;
  m_preview->detachInstrument(false);
  return true;
}

bool suGuiwEdSound::preferredSize(int& width, int& height) {
  width = 1170;
  height = 580;
  return true;
}

bool suGuiwEdSound::onLayout() {
  const qoRect& c = clientRect;
  int strip = std::min(m_stripHeight, std::max(0, c.height));
  m_layers->rect.set(c.x, c.y, c.width, c.height - strip);
  m_layers->onLayout();
  m_grid->rect.set(c.x, c.y + c.height - strip, c.width, strip);
  m_grid->onLayout();
  return true;
}

bool suGuiwEdSound::refreshValues() {
  m_layers->refresh();
  return updateEnabling();
}

bool suGuiwEdSound::updateEnabling() { return true; }

bool suGuiwEdSound::drawContent(qoDraw& draw) {
  guiWinTool::drawContent(draw);
  m_layers->draw(draw);
  const qoRect& r = m_grid->rect;
  if (r.width > 0 && r.height > 0) m_grid->drawAt(&draw, r.x, r.y, r.width, r.height);
  return true;
}

int suGuiwEdSound::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (m_layers->pointerDown(event)) return 1;
  if (m_grid->rect.contains(event->x, event->y)) {
    int code = m_grid->onMouseDown(event);
    if (code != 0) return code;
  }
  return suGuiwEdTone::controlsPointerDown(event);
}

bool suGuiwEdSound::onPointerMove(qoCtrlEvent* event) {
  if (!event) return false;
  if (m_layers->pointerMove(event)) return requestRedraw();
  if (m_grid->onMouseMove(event) != 0) return requestRedraw();
  return suGuiwEdTone::onPointerMove(event);
}

int suGuiwEdSound::controlsPointerUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (m_layers->pointerUp(event)) return 1;
  int code = m_grid->onMouseUp(event);
  if (code != 0) return code;
  return suGuiwEdTone::controlsPointerUp(event);
}

bool suGuiwEdSound::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  if (m_layers->command(window, wParam, lParam)) return true;
  return suGuiwEdTone::controlsCommand(window, wParam, lParam);
}

bool suGuiwEdSound::controlsKeyDown(unsigned char key) {
  if (m_layers->keyDown(key)) return true;
  return suGuiwEdTone::controlsKeyDown(key);
}

int suGuiwEdSound::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (m_layers->editedText(window, id, text)) return 1;
  return suGuiwEdTone::controlsEditedText(window, id, text);
}

bool suGuiwEdSound::updateTitle() {
  // Both separators always show, also for an unnamed instrument.
  qoStr text = instrument ? instrument->header.name : qoStr();
  text += " - ";
  // The note text is padded to a fixed width ("000:C "); the title
  // wants the key alone before its separator.
  text += noteNumberText(key).trimmedRight(' ');
  return setTitleParts(text, "サウンドエディタ");
}

bool suGuiwEdSound::onDestroying() {
  // The sound's tone would leave the engine's active sources here (queue
  // kind 22), but nothing registers it there yet: the tone's analyser
  // that listens to the blocks comes with the tone editor's panes.
  return suGuiwEdTone::onDestroying();
}

bool suGuiwEdSound::onDestroy() {
  // The pane lets go of the panels before they close.
  m_layers->attachPanels(nullptr, nullptr);
  m_harmonics->close();
  m_formant->close();
  m_layers->closeDown();
  leavePlayers();
  return suGuiwEdTone::onDestroy();
}

bool suGuiwEdSound::setWorkstation(suWs* station) {
  suGuiwEdTone::setWorkstation(station);
  m_layers->setWorkstation(station);
  m_harmonics->setWorkstation(station);
  m_formant->setWorkstation(station);
  return true;
}

bool suGuiwEdSound::setup(suGuiwEd* editor, suInstContent* holder, suMainKeyNode* node, int note) {
  if (!suGuiwEdTone::setup(editor, holder, node, note)) return false;
  m_grid->setId(kGridCommand);
  if (!bindPreview()) return false;
  if (!m_layers->attach(this, m_preview.get(), holder ? &holder->waves : nullptr,
                        holder ? &holder->effects : nullptr, note, node)) {
    return false;
  }
  m_harmonics->attachEditor(this, m_layers.get());
  m_formant->attachEditor(this, m_layers.get());
  // Both panels report their edits to the layer pane, which refreshes them
  // and has them let go of a layer before it goes.
  m_harmonics->setNotifyTarget(m_layers.get());
  m_formant->setNotifyTarget(m_layers.get());
  m_layers->attachPanels(m_harmonics.get(), m_formant.get());
  return updateTitle();
}

bool suGuiwEdSound::bindPreview() {
  if (!ws) {
    traceLog("E:%s:%d\n", "suGuiwEdTone", __LINE__);
    return false;
  }
  m_grid->setOwner(look);
  m_stripHeight = std::max(0, m_grid->preferredHeight(nullptr));
  // Joining the rendered players is the landed registerPlayer, loading the
  // document the player's attachInstrument. Loaded before it joins: the
  // render never meets a half-loaded player; a joined one leaves first
  // (its grid with it).
  leavePlayers();
  m_preview->releaseAll();
  m_preview->attachInstrument(instrument);
  if (!ws->registerPlayer(m_preview.get())) {
    traceLog("E:%s:%d\n", "suGuiwEdTone", __LINE__);
    return false;
  }
  m_joinedWs = ws;
  return m_grid->bindSource(this, m_preview.get());
}

bool suGuiwEdSound::refresh() {
  m_layers->refresh();
  return refreshValues();
}

bool suGuiwEdSound::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CAPTURECHANGED) m_layers->forwardCaptureChanged(hwnd, reinterpret_cast<HWND>(lParam));
  return suGuiwEdTone::preTranslate(msg, wParam, lParam);
}
