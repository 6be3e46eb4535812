/*
 * Passes each panel request to whichever generator the cursor holds. The cursor is asked for its
 * partial generator, then its noise generator and, where it applies, its filter; the first one
 * present takes the call and its answer is returned.
 */
#include "suToneCursorCalls.h"

#include "suNoiseGen.h"
#include "suPartialGen.h"
#include "suPartialGroupList.h"
#include "suToneGenRef.h"
#include "suToneLayerSet.h"

namespace suToneCursor {

// A filter frame is not marked here and answers false. Passing changed as false clears the flag on
// the other two.
bool update(suToneGenRef* cursor, bool changed) {
  if (!cursor) return false;
  const uint8_t flag = changed ? 1 : 0;
  if (suPartialGen* partials = cursor->spectrum()) return partials->setDirty(flag);
  if (suNoiseGen* noise = cursor->noise()) return noise->setDirty(flag);
  return false;
}

bool retuneLayers(suToneGenRef* cursor) { return cursor ? cursor->retune() : false; }

bool layersChanged(suToneGenRef* cursor) { return cursor ? cursor->refreshValues() : false; }

// The record is only passed on; the set that receives it decides whether it holds it. For a filter
// that is the layer set's layers().
bool newPattern(suToneGenRef* cursor, const suPartialRandomiser* record) {
  if (!cursor || !record) return false;
  if (suPartialGen* partials = cursor->spectrum()) return partials->refillCopyTables(record);
  if (suNoiseGen* noise = cursor->noise()) return noise->refillCopyTables(record);
  if (suToneLayerSet* filter = cursor->filter()) return filter->layers().refillCopyTables(record);
  return false;
}

bool newReferencePattern(suToneGenRef* cursor, const suPartialRandomiser* record) {
  if (!cursor || !record) return false;
  if (suPartialGen* partials = cursor->spectrum()) return partials->refillNoteTables(record);
  if (suNoiseGen* noise = cursor->noise()) return noise->refillNoteTables(record);
  if (suToneLayerSet* filter = cursor->filter()) return filter->layers().refillNoteTables(record);
  return false;
}

double referenceFrequency(const suToneGenRef* cursor) { return cursor ? cursor->baseFrequency() : 440.0; }

bool hasGenerator(const suToneGenRef* cursor) { return cursor && cursor->isBound(); }

// A filter frame answers true both here and in takesNoise.
bool takesVibrato(const suToneGenRef* cursor) { return cursor && (cursor->spectrum() || cursor->filter()); }

bool takesNoise(const suToneGenRef* cursor) { return cursor && (cursor->noise() || cursor->filter()); }

}  // namespace suToneCursor
