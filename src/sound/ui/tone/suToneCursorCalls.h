#pragma once
// What the tone editor's floating panels ask of the generator cursor
// (suToneGenRef): the change notice, the retune of the layers, the pattern
// refills of a random record and the questions the panels' rows depend on.
// Each maps one notice onto the model's own operation; an unbound or null
// cursor answers false, 440.0 or nothing, as the cursor itself does.
// Interface thread.

class suPartialRandomiser;
class suToneGenRef;

namespace suToneCursor {

// The held partial or noise generator is marked for rendering again
// (its dirty flag takes changed). False without one.
bool update(suToneGenRef* cursor, bool changed);
// The layers' band sets take the generator's base frequency and generate
// again (suToneGenRef::retune).
bool retuneLayers(suToneGenRef* cursor);
// The layers' generated levels are evaluated again after a marker moved
// or changed (suToneGenRef::refreshValues).
bool layersChanged(suToneGenRef* cursor);
// The partial or band set holding record draws a new copy (pattern) or
// note (reference pattern) table for its entries. False when no layer of
// the held generator holds the record.
bool newPattern(suToneGenRef* cursor, const suPartialRandomiser* record);
bool newReferencePattern(suToneGenRef* cursor, const suPartialRandomiser* record);
// The held generator's base frequency; 440.0 without one.
double referenceFrequency(const suToneGenRef* cursor);
// A generator is held.
bool hasGenerator(const suToneGenRef* cursor);
// A partial generator or a filter (formant) frame takes vibrato; a noise
// generator or a filter frame takes noise.
bool takesVibrato(const suToneGenRef* cursor);
bool takesNoise(const suToneGenRef* cursor);

}  // namespace suToneCursor
