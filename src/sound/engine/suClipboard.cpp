/*
 * Holds the sound editors' copied objects, one place for each kind, as copies the clipboard owns.
 * The setters for single objects delete the old copy before making the new one, so a failed copy
 * leaves the place empty. Waves take another path: the sources are gathered into wave, and its
 * changes go on to refreshPanels so the sound windows can follow. Pasting a layer copies out of
 * the kept one, which stays for further pastes.
 */
#include "suClipboard.h"

#include "suBandItem.h"
#include "suPartial.h"

#include <cstring>
#include <new>

#include "muiMain.h"
#include "qoTrace.h"
#include "suClipItem.h"
#include "suFxCatalog.h"
#include "suFx.h"
#include "suFxSet.h"
#include "suSoundUiUtil.h"
#include "suTone.h"
#include "suWaveGen.h"
#include "waveOpContext.h"
#include "waveRef.h"

static const char* const kClipTag = "suClipboard";

suClipboard::suClipboard()
    : spare(0), m_itemA(nullptr), m_itemB(nullptr), m_frame(nullptr), m_layer(nullptr), m_fxSet(nullptr), m_effect(nullptr) {}

suClipboard::~suClipboard() {
  // clearAll is not used here, because its clearWave would also refresh the sound windows during
  // destruction.
  clearMarkers();
  delete m_frame;
  delete m_itemA;
  delete m_itemB;
  delete m_fxSet;
  delete m_effect;
  delete m_layer;
  waveOpContext ctx;
  wave.freeData(ctx);
}

bool suClipboard::clearAll() {
  clearMarkers();
  clearToneMarks();
  dropFrame();
  dropItemA();
  dropItemB();
  clearWave();
  dropFxSet();
  dropEffect();
  setLayer(nullptr);
  spare = 0;
  return true;
}

bool suClipboard::clearMarkers() {
  // A fresh bin per operation: the marks go with it.
  waveOpContext ctx;
  // Both lists hand their marks to the same context, and disposeAll then disposes of them before
  // the call returns.
  markersA.clear(ctx);
  markersB.clear(ctx);
  ctx.disposeAll();
  return true;
}

bool suClipboard::hasMarkers() const {
  return markersA.count() > 0 || markersB.count() > 0;
}

bool suClipboard::dropFrame() {
  delete m_frame;
  m_frame = nullptr;
  return true;
}

bool suClipboard::setFrame(const suWaveGen* frame) {
  // Dropping first makes a null frame a plain way to empty the place, answered with true.
  dropFrame();
  if (!frame) return true;
  m_frame = frame->clone();
  if (!m_frame) {
    traceLog("E:%s:%d\n", kClipTag, __LINE__);
    return false;
  }
  return true;
}

// The kept object of one free place replaced by a copy of object (none
// keeps nothing).
static bool keepItemCopy(suClipItem*& kept, const suClipItem* object) {
  // The old object goes before the copy is made, so object must not be the kept one itself.
  delete kept;
  kept = nullptr;
  if (!object) return true;
  kept = object->copy();
  if (!kept) {
    traceLog("E:%s:%d\n", kClipTag, __LINE__);
    return false;
  }
  return true;
}

bool suClipboard::dropItemA() {
  return keepItemCopy(m_itemA, nullptr);
}

bool suClipboard::setItemA(const suClipItem* object) {
  return keepItemCopy(m_itemA, object);
}

bool suClipboard::dropItemB() {
  return keepItemCopy(m_itemB, nullptr);
}

bool suClipboard::setItemB(const suClipItem* object) {
  return keepItemCopy(m_itemB, object);
}

bool suClipboard::hasWave() const {
  return wave.frameCount > 0;
}

bool suClipboard::clearWave() {
  waveOpContext ctx;
  wave.freeData(ctx);
  refreshPanels();
  return true;
}

bool suClipboard::setWaveRange(const waveBuffer* source, int32_t start, int32_t count) {
  if (!source) {
    traceLog("E:%s:%d\n", kClipTag, __LINE__);
    return false;
  }
  waveOpContext ctx;
  // The panels are refreshed whether or not the copy succeeded; the result only goes back to the
  // caller.
  const bool ok = wave.copyRange(ctx, *source, start, count);
  refreshPanels();
  return ok;
}

bool suClipboard::setWave(const waveBuffer& source) {
  waveOpContext ctx;
  const bool ok = wave.assign(ctx, source);
  refreshPanels();
  return ok;
}

bool suClipboard::copyWaveOf(const waveBuffer* holder, int32_t start, int32_t count) {
  if (!holder) {
    traceLog("E:%s:%d\n", kClipTag, __LINE__);
    return false;
  }
  waveOpContext ctx;
  waveBuffer range;
  // The range is cut into a local buffer first, so a refused range leaves the clipboard's wave as
  // it was and refreshes nothing.
  if (!holder->copyRangeTo(ctx, range, start, count)) {
    traceLog("E:%s:%d\n", kClipTag, __LINE__);
    return false;
  }
  return setWave(range);
}

bool suClipboard::copyWaveOfTake(const waveRef* take) {
  if (!take) {
    traceLog("E:%s:%d\n", kClipTag, __LINE__);
    return false;
  }
  // The local buffer takes the take's own rate and sample type. A take of no frames skips the
  // checks and the copying and goes to setWave as an empty buffer.
  waveBuffer frames(take->frames, take->sampleRate, take->typeCode);
  if (take->frames > 0) {
    // The take's block holds frames x its own frame size: a buffer of
    // another frame size would read past it.
    if (!take->data || frames.frameCount != take->frames || frames.bytesPerFrame != take->bytesPerFrame) {
      traceLog("E:%s:%d\n", kClipTag, __LINE__);
      return false;
    }
    std::memcpy(frames.data, take->data, static_cast<size_t>(frames.byteSize));
  }
  return setWave(frames);
}

bool suClipboard::setLayer(const suTone* layer) {
  delete m_layer;
  m_layer = nullptr;
  if (!layer) return true;
  m_layer = layer->clone(nullptr, nullptr);
  if (!m_layer) {
    traceLog("E:%s:%d\n", kClipTag, __LINE__);
    return false;
  }
  return true;
}

bool suClipboard::pasteLayer(suTone* target, const suWaveList* waves) {
  if (!target || !m_layer) return false;
  // The copy carries no tone group; the target stays in its key node's.
  suToneGroup* group = target->toneGroup;
  const bool ok = target->copyFrom(*m_layer, nullptr, nullptr);
  target->toneGroup = group;
  // The pasted layer may refer to waves of another list, so it is checked against the list given;
  // with null this step is left out.
  if (waves) target->validateWaves(waves);
  if (!ok) traceLog("E:%s:%d\n", kClipTag, __LINE__);
  return ok;
}

bool suClipboard::dropFxSet() {
  delete m_fxSet;
  m_fxSet = nullptr;
  return true;
}

bool suClipboard::setFxSet(const suFxSet* set) {
  dropFxSet();
  // Unlike setFrame and setLayer, a null argument answers false here, though the old set has been
  // dropped all the same.
  if (!set) return false;
  suFxSet* copy = new (std::nothrow) suFxSet();
  if (!copy) {
    traceLog("E:%s:%d\n", kClipTag, __LINE__);
    return false;
  }
  // The copy gets its size before copyEffectSet fills it, and it becomes m_fxSet only once it is
  // filled.
  copy->resize(set->count());
  copy->setName(set->name());
  copyEffectSet(*copy, *set);
  m_fxSet = copy;
  return true;
}

bool suClipboard::dropEffect() {
  delete m_effect;
  m_effect = nullptr;
  return true;
}

bool suClipboard::setEffect(const suFx* unit) {
  dropEffect();
  // As in setFxSet, null empties the place but answers false.
  if (!unit) return false;
  m_effect = cloneEffect(unit);
  if (!m_effect) {
    traceLog("E:%s:%d\n", kClipTag, __LINE__);
    return false;
  }
  return true;
}

void suClipboard::refreshPanels() {
  // Without a main object there are no windows to refresh, and the call does nothing.
  if (muiMain* host = muiMain::instance()) {
    host->refreshSoundWindow2();
    host->refreshSoundWindows();
  }
}

// ---- The tone editor's markers and formant points

bool suClipboard::clearToneMarks() {
  // These two lists are apart from markersA and markersB: clearMarkers leaves them alone, and
  // clearAll empties both pairs.
  toneMarkers.clear();
  tonePoints.clear();
  return true;
}

bool suClipboard::hasToneMarks() const { return !toneMarkers.empty() || !tonePoints.empty(); }
