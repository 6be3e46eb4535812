#include "suGuiwToneLayers.h"

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "suGuiwEdTone.h"
#include "suMainKeyNode.h"

suGuiwToneLayers::suGuiwToneLayers()
    : editor(nullptr), ws(nullptr), waves(nullptr), effects(nullptr), sound(nullptr), key(69) {}

suGuiwToneLayers::~suGuiwToneLayers() {}

bool suGuiwToneLayers::setWorkstation(suWs* station) {
  ws = station;
  return true;
}

// The tone editor binds a tone with the instrument's tremolo and vibrato
// lists; the sound editor's sound is a key node, so the pane takes the
// lists of the content that holds it.
bool suGuiwToneLayers::attach(suGuiwEdTone* window, suVqsInst* preview, suWaveList* waveList,
                              suFxEntryList* effectList, int note, suKeyNode* node) {
  (void)preview;
  if (!window || !node || note < 0 || note > 127) {
    traceLog("E:%s:%d\n", "suGuiwToneLayers", __LINE__);
    return false;
  }
  editor = window;
  waves = waveList;
  effects = effectList;
  key = note;
  sound = node;
  setOwner(window->look);
  return true;
}

bool suGuiwToneLayers::detach() {
  waves = nullptr;
  effects = nullptr;
  sound = nullptr;
  return true;
}

bool suGuiwToneLayers::refresh() {
  if (!sound || !editor) return false;
  return editor->requestRedraw();
}

bool suGuiwToneLayers::draw(qoDraw& target) {
  if (!owner || rect.width <= 0 || rect.height <= 0) return false;
  target.fillBox(rect.x, rect.y, rect.width, rect.height, owner->colour(qoColorSet::kSoundPanelShade), 0);
  return group.drawAll(&target);
}

bool suGuiwToneLayers::pointerDown(qoCtrlEvent* event) {
  if (!event || !sound || !rect.contains(event->x, event->y)) return false;
  return group.onMouseDown(event) != 0;
}

bool suGuiwToneLayers::pointerMove(qoCtrlEvent* event) {
  if (!event || !sound) return false;
  return group.onMouseMove(event) != 0;
}

bool suGuiwToneLayers::pointerUp(qoCtrlEvent* event) {
  if (!event || !sound) return false;
  return group.onMouseUp(event) != 0;
}

bool suGuiwToneLayers::command(qoWin* window, WPARAM wParam, LPARAM lParam) {
  (void)window;
  if (!sound) return false;
  return group.onCommand(0, static_cast<unsigned>(LOWORD(wParam)), static_cast<int>(lParam));
}

bool suGuiwToneLayers::keyDown(unsigned char virtualKey) {
  if (!sound) return false;
  return group.onKeyDown(virtualKey);
}

bool suGuiwToneLayers::editedText(qoWin* window, int id, const qoStr& text) {
  (void)window;
  if (!sound) return false;
  return group.onCommandText(0, id, text) != 0;
}

bool suGuiwToneLayers::closeDown() {
  // The pane opens no window of its own yet: letting go of the sound is
  // what closing leaves to do.
  return detach();
}

// ---- what the pages and floating panels report

bool suGuiwToneLayers::toneChanged() {
  suMainKeyNode* node = dynamic_cast<suMainKeyNode*>(sound);
  if (node) node->voiceSetup.setSoundState(1);
  if (editor) editor->markChanged(true);
  return true;
}

bool suGuiwToneLayers::showValues() { return true; }

bool suGuiwToneLayers::refreshLists() { return true; }

suTone* suGuiwToneLayers::currentLayer() { return nullptr; }
