// The sampler editor's wave edit commands: the waveform menu's load, save,
// copy, cut, paste, delete, trim, normalise and erase, and the "+" / "-"
// gain buttons, over the current sound's wave.
#include "suGuiwEdSamp.h"

#include <cstdint>

#include "qoTrace.h"
#include "suAudioFileRef.h"
#include "suPerfItem.h"
#include "suWs.h"
#include "waveBuffer.h"
#include "waveOpContext.h"

namespace {

const char* const kEditTag = "suGuiwEdSamp";

bool editFail(int line) {
  traceLog("E:%s:%d\n", kEditTag, line);
  return false;
}

// The waveform view's edit range over the sound's frames; found tells that
// something other than the whole wave was marked.
void editRangeOf(suGuiwEdSamp& editor, const suPerfItem& sound, int32_t& start, int32_t& length,
                 bool& found) {
  suGuiwWaveView::EditTarget target;
  found = editor.waveView().resolveEditTarget(&target, sound.wave.frameCount);
  start = target.start;
  length = target.length;
}

// An edit that frees frames refuses while "再生" auditions; any other
// audition (the "♪" replay) still reads the frames, so it stops first.
bool mayReplaceFrames(suGuiwEdSamp& editor) {
  if (editor.isAuditioning()) return false;
  if (editor.auditionHandle()) editor.stopAudition(true);
  return true;
}

}  // namespace

bool suGuiwEdSamp::loadWave(qoWin* owner) {
  suPerfItem* sound = currentSound();
  if (!sound || !mayReplaceFrames(*this)) return false;
  int32_t start = 0, length = 0;
  bool found = false;
  editRangeOf(*this, *sound, start, length, found);
  waveOpContext ctx;
  suAudioFileRef file;
  // The wave data reports an unreadable file itself; a cancel is silent.
  const bool done = sound->wave.replaceFromFileDialog(ctx, file, owner, start, length, false);
  waveView().forgetRemoved(ctx);
  if (!done) return false;
  return afterEdit(sound, true, found, true);
}

bool suGuiwEdSamp::saveWave(qoWin* owner) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  int32_t start = 0, length = 0;
  bool found = false;
  editRangeOf(*this, *sound, start, length, found);
  // A bare position marks no frames: the whole wave is written.
  if (length < 1) {
    start = 0;
    length = sound->wave.frameCount;
  }
  suAudioFileRef file;
  return sound->wave.saveRangeDialog(file, owner, start, length);
}

bool suGuiwEdSamp::copyWave() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (!workstation) return editFail(__LINE__);
  int32_t start = 0, length = 0;
  bool found = false;
  editRangeOf(*this, *sound, start, length, found);
  if (!workstation->clipboard.copyWaveOf(&sound->wave, start, length)) return false;
  resyncControls();
  return true;
}

bool suGuiwEdSamp::pasteWave(const waveBuffer& clip) {
  suPerfItem* sound = currentSound();
  if (!sound || !mayReplaceFrames(*this)) return false;
  int32_t start = 0, length = 0;
  bool found = false;
  editRangeOf(*this, *sound, start, length, found);
  if (clip.frameCount > 0) {
    waveOpContext ctx;
    const bool done = sound->wave.replaceRange(ctx, clip, start, length);
    waveView().forgetRemoved(ctx);
    if (!done) return editFail(__LINE__);
  }
  return afterEdit(sound, true, found, true);
}

bool suGuiwEdSamp::deleteWave() {
  suPerfItem* sound = currentSound();
  if (!sound || !mayReplaceFrames(*this)) return false;
  int32_t start = 0, length = 0;
  bool found = false;
  editRangeOf(*this, *sound, start, length, found);
  waveOpContext ctx;
  const bool done = sound->wave.deleteRange(ctx, start, length);
  waveView().forgetRemoved(ctx);
  if (!done) return false;
  return afterEdit(sound, true, false, false);
}

bool suGuiwEdSamp::cutWave() {
  if (!copyWave()) return false;
  return deleteWave();
}

bool suGuiwEdSamp::trimWave() {
  suPerfItem* sound = currentSound();
  if (!sound || isAuditioning()) return false;
  int32_t start = 0, length = 0;
  bool found = false;
  editRangeOf(*this, *sound, start, length, found);
  // Keeping the whole wave is no trim.
  if (!found || sound->wave.isWhole(start, length) || length < 1) return false;
  mayReplaceFrames(*this);
  waveOpContext ctx;
  const bool done = sound->wave.cropTo(ctx, start, length);
  waveView().forgetRemoved(ctx);
  if (!done) return editFail(__LINE__);
  return afterEdit(sound, true, true, true);
}

bool suGuiwEdSamp::normaliseWave() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  int32_t start = 0, length = 0;
  bool found = false;
  editRangeOf(*this, *sound, start, length, found);
  if (!sound->wave.normalizeRange(start, length)) return false;
  return afterEdit(sound, true, false, false);
}

bool suGuiwEdSamp::eraseWave() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  int32_t start = 0, length = 0;
  bool found = false;
  editRangeOf(*this, *sound, start, length, found);
  if (!sound->wave.silenceRange(start, length)) return false;
  return afterEdit(sound, true, false, false);
}

bool suGuiwEdSamp::changeGain(int steps) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  // A marker edge half dragged would land on frames of another level.
  waveView().clearMarkerHit();
  suWaveData& wave = sound->wave;
  int32_t start = 0, length = wave.frameCount;
  if (wave.selection.hasSelection) {
    int32_t first = 0, count = 0;
    if (wave.playRange(first, count, false, false) && count > 0) {
      start = first;
      length = count;
    }
  }
  if (!wave.gainSteps(steps, start, length)) return false;
  return afterEdit(sound, true, false, false);
}
