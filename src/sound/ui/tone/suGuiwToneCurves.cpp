/*
 * Hosts six editor pages behind one tab selector and keeps them on the same layer, tone and
 * workstation. setNotifyTarget comes before attachLayer, because it finds the tone whose voice
 * setup becomes the edit state. attachLayer then detaches the old layer, stores the new one and
 * calls selectPage, which attaches just the chosen page and records it in m_shown. Questions about
 * the grid and pitch change are answered from m_shown and the kind of the current frame. Mouse
 * events go to the selector, and only while a layer is attached.
 */
#include "suGuiwToneCurves.h"

#include "qoColorSet.h"
#include "qocGuiSkin.h"
#include "suGenSequence.h"
#include "suGuiwToneLayers.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suVoiceSetup.h"
#include "suWaveGen.h"
#include "suWs.h"

suGuiwToneCurves::suGuiwToneCurves()
    : editState(nullptr),
      ws(nullptr),
      layer(nullptr),
      position(0),
      value1(0),
      value2(0),
      rootKey(69),
      target(nullptr),
      m_shown(0) {
  strip.setId(kStripId);
  // Without a skin the strip simply gets no pictures; the pages are still lent it below.
  if (qocGuiSkin* skin = qocGuiSkin::instance())
    strip.setImages(skin->picture(qocGuiSkinPictures::kStripIcons),
                    skin->picture(qocGuiSkinPictures::kStripMark));
  volume.setFrameStrip(&strip);
  pitch.setFrameStrip(&strip);
  frames.setFrameStrip(&strip);
  frames.setContainer(this);
  fillSelector();
}

suGuiwToneCurves::~suGuiwToneCurves() {
  // The selector lets go of the page; the pages let go of the strip.
  selector.detach();
}

// Looked up at each call, so it follows the target's present sound. The result is null without a
// target, without a sound, or when the sound is not a suMainKeyNode.
suMainKeyNode* suGuiwToneCurves::tone() const {
  return target ? dynamic_cast<suMainKeyNode*>(target->sound) : nullptr;
}

// Also decides which ids count as pages: selectPage refuses an id for which this returns null.
qoCtrl* suGuiwToneCurves::pageFor(int id) {
  switch (id) {
    case kVolumePage: return &volume;
    case kFramesPage: return &frames;
    case kPitchPage: return &pitch;
    case kTremoloPage: return &tremolo;
    case kVibratoPage: return &vibrato;
    case kFiltersPage: return &filters;
    default: return nullptr;
  }
}

// The pages and the strip are members of this object, so each is handed the colours here as well
// as the panel itself.
bool suGuiwToneCurves::setOwner(qoColorSet* look) {
  qoCtrl::setOwner(look);
  qoCtrl* members[] = {&selector, &volume, &frames, &pitch, &tremolo, &vibrato, &filters, &strip};
  for (qoCtrl* member : members) member->setOwner(look);
  return true;
}

bool suGuiwToneCurves::fillSelector() {
  // Read before clearTabs, since the choice has to outlast the emptying of the tab list. 0 means
  // that no page was chosen yet, and nothing is selected again.
  const int chosen = selector.pageId();
  selector.clearTabs();
  const struct Entry {
    int id;
    const char* caption;
  } entries[] = {{kVolumePage, "音量"},  {kFramesPage, "音色"}, {kPitchPage, "音程"},
                 {kFiltersPage, "ﾌｨﾙﾀ"}, {kTremoloPage, "Tr"},  {kVibratoPage, "Vib"}};
  for (const Entry& e : entries) selector.addTab(e.id, e.caption);
  if (chosen != 0) selector.selectTab(chosen);
  return true;
}

bool suGuiwToneCurves::setWorkstation(suWs* station) {
  ws = station;
  volume.setWorkstation(station);
  frames.setWorkstation(station);
  pitch.setWorkstation(station);
  tremolo.setWorkstation(station);
  vibrato.setWorkstation(station);
  filters.setWorkstation(station);
  return true;
}

bool suGuiwToneCurves::setNotifyTarget(suGuiwToneLayers* notifyTarget) {
  target = notifyTarget;
  volume.setNotifyTarget(notifyTarget);
  frames.setNotifyTarget(notifyTarget);
  pitch.setNotifyTarget(notifyTarget);
  tremolo.setNotifyTarget(notifyTarget);
  vibrato.setNotifyTarget(notifyTarget);
  filters.setNotifyTarget(notifyTarget);
  suMainKeyNode* shown = tone();
  // A stored copy, unlike tone(): if the target's sound is replaced, this must be called again or
  // editState goes on pointing into the old tone.
  editState = shown ? &shown->voiceSetup : nullptr;
  return true;
}

bool suGuiwToneCurves::setToolPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* formants) {
  frames.setToolPanels(markers, formants);
  filters.setToolPanels(markers, formants);
  return true;
}

// Each page keeps the tone but is given a null layer. The layer member itself is not changed here;
// attachLayer replaces it right afterwards.
bool suGuiwToneCurves::detachAll() {
  strip.attach(nullptr, nullptr);
  suMainKeyNode* node = tone();
  volume.attach(node, nullptr);
  frames.attach(node, nullptr, nullptr, nullptr);
  pitch.attach(node, nullptr);
  tremolo.attach(node, nullptr);
  vibrato.attach(node, nullptr);
  filters.attach(node, nullptr);
  return true;
}

bool suGuiwToneCurves::attachLayer(int at, int a, int b, int key, suTone* shown) {
  // Attaching the same layer again skips the detaching and keeps the picks, but the values, tabs,
  // page and time scale below are still refreshed.
  if (shown != layer) {
    // The old layer's frames may go next: nothing keeps them picked.
    if (editState) editState->clearPicks();
    detachAll();
    layer = shown;
    // Null for a layer that is not a suPcmTone; the strip then gets no frame layer and the edit
    // state no current frame.
    suPcmTone* frameLayer = dynamic_cast<suPcmTone*>(shown);
    if (shown) {
      strip.attach(editState, frameLayer);
      if (editState)
        editState->setCurrentFrame(frameLayer ? frameLayer->generators.at(0) : nullptr);
    }
  }
  position = at;
  value1 = a;
  value2 = b;
  rootKey = key;
  fillSelector();
  // Falls back to the frames page when the selector has no choice, as on the first attach. With a
  // null layer the page is still selected, and is attached to null.
  const int chosen = selector.pageId();
  selectPage(chosen != 0 ? chosen : kFramesPage);
  // Runs after selectPage, so the page just attached also receives the length of the new layer.
  refreshTimeScale();
  refreshFrames();
  // The selector fills the container only while a layer is attached.
  return layout();
}

bool suGuiwToneCurves::toneChanged() {
  if (editState) editState->setSoundState(1);
  if (target) target->toneChanged();
  return true;
}

bool suGuiwToneCurves::selectPage(int id) {
  qoCtrl* page = pageFor(id);
  // An unknown id leaves before anything is stopped or attached. onCommand relies on this when it
  // tries ordinary command ids here.
  if (!page) return false;
  stopAnalysis();
  // Only the page being chosen is attached below. The others stay as they were, either detached or
  // still holding the layer from an earlier visit.
  suMainKeyNode* node = tone();
  frames.setOwnerValue(position);
  switch (id) {
    case kVolumePage: volume.attach(node, layer); break;
    case kFramesPage:
      frames.attach(node, layer, target ? target->waves : nullptr,
                    target ? target->effects : nullptr);
      break;
    case kPitchPage: pitch.attach(node, layer); break;
    case kTremoloPage: tremolo.attach(node, layer); break;
    case kVibratoPage: vibrato.attach(node, layer); break;
    case kFiltersPage:
      filters.setWaves(target ? target->waves : nullptr);
      filters.attach(node, layer);
      break;
  }
  // Set before applyFrames and the target's layout, because usesGrid, usesPitchChange and
  // gridValue answer by the page recorded here.
  m_shown = id;
  selector.attach(id, page);
  applyFrames();
  if (target) target->layout();
  return true;
}

bool suGuiwToneCurves::stopAnalysis() {
  // The edit state's analyser would feed a set the next page may not
  // show; it is stopped before the page changes.
  if (!ws || !editState) return true;
  return ws->stopAnalysis(&editState->spectrum);
}

bool suGuiwToneCurves::pageShown() {
  applyFrames();
  return target ? target->layout() : true;
}

bool suGuiwToneCurves::refreshTimeScale() {
  // The layer's laid-out times are brought up to date first: a frame moved
  // since the last layout would not count in its length.
  if (ws) ws->update(2, layer);
  // With no layer the length is 0. The tremolo and vibrato pages are left out, as they are given
  // no duration.
  const double seconds = layer ? layer->duration() : 0.0;
  strip.setDuration(seconds);
  volume.setDuration(seconds);
  frames.setDuration(seconds);
  pitch.setDuration(seconds);
  filters.setDuration(seconds);
  return true;
}

bool suGuiwToneCurves::refreshFrames() {
  // The frames page is refreshed only while it is shown, the filters page whichever page is shown.
  if (m_shown == kFramesPage) frames.refresh();
  filters.refreshFrames();
  return true;
}

bool suGuiwToneCurves::usesPitchChange() const {
  // Only two pages work on frames; for the other four the answer is no, whatever frame is current.
  if (m_shown != kFramesPage && m_shown != kFiltersPage) return false;
  const int kind = editState ? editState->currentFrameKind() : 0;
  return kind == suWaveGen::kSpectrum || kind == suWaveGen::kNoise;
}

bool suGuiwToneCurves::usesGrid() const {
  // Differs from usesPitchChange here: the filters page has a grid for every kind of frame, even
  // with no edit state, while the frames page needs a spectrum or noise frame.
  if (m_shown == kFiltersPage) return true;
  if (m_shown != kFramesPage) return false;
  const int kind = editState ? editState->currentFrameKind() : 0;
  return kind == suWaveGen::kSpectrum || kind == suWaveGen::kNoise;
}

bool suGuiwToneCurves::scrollSelector(int delta) { return selector.scrollTo(delta) != 0; }

bool suGuiwToneCurves::setGrid(double a, double b) {
  if (m_shown == kFramesPage) {
    frames.setGrid(a, b);
  } else if (m_shown == kFiltersPage) {
    filters.setGrid(a, b);
  }
  // Reached for the other pages too: their grid values are dropped, but the target still shows its
  // values again.
  return applyFrames();
}

double suGuiwToneCurves::gridValue() const {
  if (m_shown == kFramesPage) return frames.gridValue();
  if (m_shown == kFiltersPage) return filters.gridValue();
  return 0.0;
}

// Both frame pages are updated whichever one is shown, and the target's display follows last so
// that it reads the new state.
bool suGuiwToneCurves::applyFrames() {
  frames.applyFrames();
  filters.applyFrames();
  if (target) target->showValues();
  return true;
}

bool suGuiwToneCurves::buttonStrip(int& x, int& y, int& w, int& h) const {
  qoRect area;
  // The cast is needed because this method is const and freeTabRowArea is not. On failure the four
  // results are zeroed, so the caller does not read values left from before.
  if (!const_cast<suGuiwTabs&>(selector).freeTabRowArea(&area)) {
    x = y = w = h = 0;
    return false;
  }
  x = area.x;
  y = area.y;
  w = area.width;
  h = area.height;
  return true;
}

bool suGuiwToneCurves::captureChanged(HWND page, HWND gainer) {
  // The window kept the capture, so a held tone goes on sounding.
  if (gainer == page) return false;
  // Three separate calls and not one joined by ||, which would stop at the first true and leave
  // the other panels uninformed.
  const bool a = tremolo.preview.captureChanged(page, gainer);
  const bool b = vibrato.preview.captureChanged(page, gainer);
  const bool c = frames.pcmPanel.held.captureChanged(page, gainer);
  // Another window took the pointer: no release follows, so the pages drop
  // their drags and held buttons. Without a gainer the window let go
  // itself, from inside the release that ends those drags: they are not
  // ended a second time under it.
  if (gainer) {
    frames.releasePresses();
    filters.releasePresses();
    selector.releasePresses();
  }
  // Tells only whether one of the three panels reacted; presses dropped above do not count.
  return a || b || c;
}

// ---- layout, drawing and events

bool suGuiwToneCurves::arrange() {
  // The selector gets its bounds only while a layer is attached, which is why attachLayer ends
  // with a layout.
  if (layer) selector.setBounds(rect.x, rect.y, rect.width, rect.height);
  return true;
}

bool suGuiwToneCurves::draw(qoDraw* surface, int originX, int originY) {
  if (!surface || !layer) return false;
  return selector.draw(surface, originX, originY);
}

bool suGuiwToneCurves::drawAt(qoDraw* surface, int, int, int, int) { return draw(surface, 0, 0); }

int suGuiwToneCurves::onMouseDown(qoCtrlEvent* event) {
  // With no layer nothing is drawn, so a press is refused as well and cannot reach a page that is
  // out of sight.
  if (!event || !layer) return 0;
  return selector.onMouseDown(event);
}

int suGuiwToneCurves::onMouseMove(qoCtrlEvent* event) {
  return layer ? selector.onMouseMove(event) : 0;
}

int suGuiwToneCurves::onMouseUp(qoCtrlEvent* event) { return layer ? selector.onMouseUp(event) : 0; }

int suGuiwToneCurves::onCommandText(int a, int b, qoStr text) {
  return selector.onCommandText(a, b, text);
}

bool suGuiwToneCurves::onCommand(int source, unsigned command, int code) {
  // The low word holds the id and the high word must be 0. Command 0x0709 is 1801 and opens the
  // pitch page, while 0x10709 has 1 in the high word and goes to the selector. An id that is no
  // page falls through to the selector and then to the base panel.
  if ((command >> 16) == 0 && selectPage((int)(command & 0xFFFF))) return true;
  if (selector.onCommand(source, command, code)) return true;
  return qoCtrlPanel::onCommand(source, command, code);
}

bool suGuiwToneCurves::isBusy() { return selector.isBusy(); }

bool suGuiwToneCurves::releasePresses() { return selector.releasePresses(); }
