#pragma once

#include <cstdint>

#include "suSource.h"
#include "suToneVoice.h"

class suKeyNode;
class suNoteRecord;
class suTemperament;

// Sounds one designed tone for one key through the preview voices: its
// engine is a tone voice whose layers a key node (the tone definition)
// fills at setup; start is the note-on, stop the note-off. It falls silent
// (no notification) once every layer of the voice has finished and stays
// in the voice set until its owner stops it. The key node's layers read
// its samples in place: the node outlives the player's sounding. Set up on
// the interface thread before the voice set plays it; the render allocates
// nothing.
class suTonePlayer : public suSource {
public:
  suTonePlayer();
  ~suTonePlayer() override;

  // The voice's note-on (its LFO and ramps at the output rate), then plays.
  // startNotify (the voice set's play) sends no note-on.
  bool start() override;
  // The voice's note-off (its layers release), then silent.
  bool stop() override;
  // Adds g x gain x the voice's output to both sides.
  bool render(double* left, double* right, int frames, double g) override;

  // reset; the gain as given (not halved); the voice at rate (Hz) for the
  // note's key at the table's frequency of that key, its velocity factor
  // the note's velocity (linear: the voice holds no velocity curve; one
  // that is not finite counts as 0); the definition's prepare fills the
  // voice's layers (none without a definition: silent); then the note's
  // four levels. A rate not above 0 would divide by zero in the layers'
  // step, and without a table there is no frequency: both refused (logged,
  // false), the player stays silent.
  virtual bool setup(suKeyNode* definition, double rate, double gainValue, const suTemperament* keyFrequencies,
                     const suNoteRecord& note);
  // While playing, adds the voice's output for frames frames into block,
  // without gain; silent from then on once the voice has finished. True.
  virtual bool renderMono(double* block, int frames);
  // Accepted and ignored: the voice has no use for the two values. True.
  virtual bool forward(int32_t a, int32_t b);

  suToneVoice engine;
  const suTemperament* keyFrequencies;  // not owned; none until setup

private:
  // The voice renders into this 256 frames at a time, so that a block
  // of any length costs no allocation.
  static const int kChunk = 256;
  double m_chunk[kChunk];
};
