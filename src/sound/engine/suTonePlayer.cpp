/*
 * Plays one note of a tone voice as a mixable source. setup configures the voice for the key and
 * lets the definition fill its layers, start prepares it and raises the playing flag, and render
 * pulls mono chunks through renderMono into both sides. Once the voice is no longer active,
 * renderMono clears the flag, which also ends the render loop.
 */
#include "suTonePlayer.h"

#include <cmath>

#include "qoTrace.h"
#include "suKeyNode.h"
#include "suNoteRecord.h"
#include "suTemperament.h"

suTonePlayer::suTonePlayer() : keyFrequencies(nullptr), m_chunk() {}

suTonePlayer::~suTonePlayer() {}

bool suTonePlayer::start() {
  engine.prepare();
  return suSource::start();
}

bool suTonePlayer::stop() {
  engine.restart();
  return suSource::stop();
}

bool suTonePlayer::render(double* left, double* right, int frames, double g) {
  if (!playing) return true;
  const double amp = g * gain;
  // A block of 600 frames goes as 256, 256 and 88. playing is tested again because renderMono may
  // clear it; the chunk that did so is still mixed.
  for (int done = 0; done < frames && playing;) {
    const int n = frames - done < kChunk ? frames - done : kChunk;
    // renderMono adds into the block, so leftovers of the previous chunk would sound again.
    for (int k = 0; k < n; ++k) m_chunk[k] = 0.0;
    renderMono(m_chunk, n);
    for (int k = 0; k < n; ++k) {
      const double s = amp * m_chunk[k];
      left[done + k] += s;
      right[done + k] += s;
    }
    done += n;
  }
  return true;
}

bool suTonePlayer::setup(suKeyNode* definition, double rate, double gainValue, const suTemperament* table,
                         const suNoteRecord& note) {
  // The base reset calls the overriding stop, so the voice is restarted before its layers are
  // cleared, even when the setup is then refused.
  reset();
  engine.layers.clear();
  if (!(rate > 0.0) || !std::isfinite(rate) || !table) {
    traceLog("E:%s:%d\n", "suTonePlayer", __LINE__);
    return false;
  }
  setGain(gainValue);
  keyFrequencies = table;
  engine.rootKey = note.key;
  engine.code = 0;
  engine.sampleRate = rate;
  // 0.0 for a key outside the table: the layers then never move and finish
  // at once.
  engine.referencePitch = table->noteFrequency(note.key);
  engine.gain1 = engine.velocityResponse(note.velocity);
  if (definition) definition->prepare(&engine, nullptr);
  engine.layers.build();
  engine.layers.setParam(27, note.level27);
  engine.layers.setParam(37, note.level37);
  engine.layers.setParam(48, note.level48);
  engine.layers.setParam(59, note.level59);
  return true;
}

bool suTonePlayer::renderMono(double* block, int frames) {
  if (!playing) return true;
  engine.renderA(block, frames);
  if (!engine.isActive()) playing = 0;
  return true;
}

bool suTonePlayer::forward(int32_t, int32_t) { return true; }
