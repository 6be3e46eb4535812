/*
 * Keeps the generator's own settings and a second tremolo and vibrato reference in step with those
 * of the base class. The copy, remap, query and drop methods let suWaveGen act first and then
 * handle the second references the same way. Those are plain pointers to objects owned elsewhere,
 * so nothing here deletes them.
 */
#include "suBasicWaveGen.h"

#include <algorithm>
#include <new>

#include "qoTrace.h"
#include "suSettingRef.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

suBasicWaveGen::suBasicWaveGen()
    : waveform(kSine),
      shape(0),
      tableLength(44100.0),
      ampModRef2(nullptr),
      pitchModRef2(nullptr) {
  kind = kBasicWave;
}

suBasicWaveGen::~suBasicWaveGen() {}

bool suBasicWaveGen::copyFrom(const suWaveGen& other) {
  if (&other == this) return true;
  bool ok = suWaveGen::copyFrom(other);
  const suBasicWaveGen* o = dynamic_cast<const suBasicWaveGen*>(&other);
  // Another kind of generator passes on only what the base class copied; waveform, shape and the
  // second references stay as they were.
  if (!o) return ok;
  waveform = o->waveform;
  shape = o->shape;
  ampModRef2 = o->ampModRef2;
  pitchModRef2 = o->pitchModRef2;
  return ok;
}

suWaveGen* suBasicWaveGen::clone() const {
  suBasicWaveGen* copy = new (std::nothrow) suBasicWaveGen();
  if (!copy) {
    traceLog("E:%s:%d\n", "suBasicWaveGen", __LINE__);
    return nullptr;
  }
  // The table is not copied, so the clone keeps its constructor's length of 44100 entries.
  copy->copyFrom(*this);
  return copy;
}

bool suBasicWaveGen::remapReferences(const suWaveGen& source, const suTremoloList* dstTremolos,
                                     const suTremoloList* srcTremolos,
                                     const suVibratoList* dstVibratos,
                                     const suVibratoList* srcVibratos) {
  suWaveGen::remapReferences(source, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  const suBasicWaveGen* s = dynamic_cast<const suBasicWaveGen*>(&source);
  if (s) {
    ampModRef2 = suRemapRef(s->ampModRef2, dstTremolos, srcTremolos);
    pitchModRef2 = suRemapRef(s->pitchModRef2, dstVibratos, srcVibratos);
  }
  return true;
}

bool suBasicWaveGen::usesAmpMod(const suToneTremolo* setting) const {
  // Without the null test, asking about a null setting would match an empty ampModRef2 and answer
  // true.
  return suWaveGen::usesAmpMod(setting) || (setting && setting == ampModRef2);
}

bool suBasicWaveGen::dropAmpMod(const suToneTremolo* setting) {
  suWaveGen::dropAmpMod(setting);
  if (ampModRef2 == setting) ampModRef2 = nullptr;
  return true;
}

bool suBasicWaveGen::usesPitchMod(const suToneVibrato* setting) const {
  return suWaveGen::usesPitchMod(setting) || (setting && setting == pitchModRef2);
}

bool suBasicWaveGen::dropPitchMod(const suToneVibrato* setting) {
  suWaveGen::dropPitchMod(setting);
  if (pitchModRef2 == setting) pitchModRef2 = nullptr;
  return true;
}

int suBasicWaveGen::editorKind() const { return 3; }

bool suBasicWaveGen::setShape(int n) {
  // Values out of range are limited, not refused: 150 is stored as 100.
  shape = std::clamp(n, -100, 100);
  return true;
}
