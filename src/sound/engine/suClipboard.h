#pragma once
// The sound editors' one clipboard, owned by the workstation: at most one
// copied object of each kind (two free places for the editors' own kinds,
// a wave generator of the tone editor, a tone layer, an effect set, one
// effect unit), the copied sample frames of the wave editors and two lists
// of copied marks.
// Everything kept is an independent copy the clipboard owns; a copy
// replaces the previous one of its kind, and pasting reads the kept object
// (the editors copy it again into their own data), so the content outlives
// the windows that put it there.
//
// After every change of the kept frames the host (muiMain) refreshes the
// panels that show whether a wave can be pasted: refreshSoundWindow2, then
// refreshSoundWindows. Interface thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "waveBuffer.h"
#include "waveSampleList.h"

class suBandItem;
class suClipItem;
class suPartial;
class suFx;
class suFxSet;
class suTone;
class suWaveGen;
class suWaveList;
class waveRef;

class suClipboard {
public:
  suClipboard();
  suClipboard(const suClipboard&) = delete;
  suClipboard& operator=(const suClipboard&) = delete;
  // Destroys everything kept without asking the host to refresh: the
  // workstation that owns the clipboard is going, and the host's refresh
  // would reach back into it.
  virtual ~suClipboard();

  // Every kind emptied (the wave's panels refreshed), spare 0. True.
  virtual bool clearAll();
  // Both mark lists emptied, their marks destroyed. True.
  virtual bool clearMarkers();
  // Either mark list holds a mark.
  virtual bool hasMarkers() const;
  virtual bool dropFrame();
  // The kept generator is destroyed; a given one is kept as its copy.
  // False (nothing kept) when the copy cannot be made.
  virtual bool setFrame(const suWaveGen* frame);
  virtual bool dropItemA();
  // As setFrame, with the object's own copy.
  virtual bool setItemA(const suClipItem* object);
  virtual bool dropItemB();
  virtual bool setItemB(const suClipItem* object);
  // The kept frames hold at least one frame.
  virtual bool hasWave() const;
  // The kept frames are freed. True.
  virtual bool clearWave();
  // The source's format and frames start .. start + count - 1, clipped to
  // the source (nothing inside keeps no frame). False for no source or
  // when memory runs out.
  virtual bool setWaveRange(const waveBuffer* source, int32_t start, int32_t count);
  // The source's format and all its frames. False when memory runs out.
  virtual bool setWave(const waveBuffer& source);
  // Frames start .. start + count - 1 of a wave of the data model (any
  // buffer that holds one, such as suWaveData). False, the kept frames
  // unchanged, for no wave or a range reaching outside it.
  virtual bool copyWaveOf(const waveBuffer* holder, int32_t start, int32_t count);
  // All frames of a take (a view of raw frames of another owner). False,
  // the kept frames unchanged, for no take, a take whose frames are
  // missing or of another frame size than its type code gives, or when
  // memory runs out.
  virtual bool copyWaveOfTake(const waveRef* take);
  // The kept layer is destroyed; a given one is kept as its copy (no tone
  // group: the copy belongs to no key node). False (nothing kept) when the
  // copy cannot be made.
  virtual bool setLayer(const suTone* layer);
  // The kept layer's settings, curves, lists and generators go to target,
  // which keeps its own tone group; with waves (the target instrument's
  // wave list) the pasted references to waves outside it are dropped, as
  // the kept layer may come from another instrument. False without a
  // target or a kept layer (target untouched), or when the copy was made
  // only in part.
  virtual bool pasteLayer(suTone* target, const suWaveList* waves);
  virtual bool dropFxSet();
  // A new set holding copies of the source's units and its name. False
  // (nothing kept) for no set.
  virtual bool setFxSet(const suFxSet* set);
  // ---- One effect unit (the effect list's cut, copy and paste)
  virtual bool dropEffect();
  // The kept unit is destroyed; a given one is kept as its cloneEffect.
  // False (nothing kept) for none or when the copy cannot be made.
  virtual bool setEffect(const suFx* unit);

  // What is kept, for the editors to paste from (not to take).
  const suClipItem* itemA() const { return m_itemA; }
  const suClipItem* itemB() const { return m_itemB; }
  const suWaveGen* frame() const { return m_frame; }
  const suTone* layer() const { return m_layer; }
  const suFxSet* fxSet() const { return m_fxSet; }
  const suFx* effect() const { return m_effect; }

  int32_t spare;  // cleared with the clipboard, not otherwise used here
  // Copied marks of the wave editor (A) and the tone editor (B).
  waveSampleList markersA;
  waveSampleList markersB;
  waveBuffer wave;  // copied frames with their rate and type code

  // ---- The tone editor's markers and formant points (layer frame panel's
  // cut, copy and paste): owned copies in the order they were copied, kept
  // until the next copy, so they can be pasted again, into any frame.
  // Both lists emptied. True.
  virtual bool clearToneMarks();
  // Either list holds an entry.
  virtual bool hasToneMarks() const;
  std::vector<std::unique_ptr<suPartial>> toneMarkers;
  std::vector<std::unique_ptr<suBandItem>> tonePoints;

private:
  // The host's refresh of the panels that offer a wave paste.
  void refreshPanels();
  suClipItem* m_itemA;
  suClipItem* m_itemB;
  suWaveGen* m_frame;
  suTone* m_layer;
  suFxSet* m_fxSet;
  // Never placed in a set the engine renders, so it is deleted directly.
  suFx* m_effect;
};
