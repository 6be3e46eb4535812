#pragma once

#include <atomic>
#include <cstdint>

#include "qoLock.h"

class qoWin;
class suSource;
class suSampleVoice;

// The sources playing on top of the workstation's output. It owns them:
// the interface thread plays and stops them, the output thread mixes them
// at the end of every segment. The output thread takes no lock, allocates
// and frees nothing: the sources sit in a fixed table of slots, and one it
// finds stopped it only lets go of; the interface thread deletes it at its
// next play or stop (or with the set). A window may still hold a source's
// pointer after the set deleted it (a clear, a stop answered late), so stop
// touches only a source the set still plays.
class suSampleVoiceSet {
public:
  // Sources held at once; a play beyond them is refused.
  static constexpr int capacity = 1024;

  suSampleVoiceSet();
  suSampleVoiceSet(const suSampleVoiceSet&) = delete;
  suSampleVoiceSet& operator=(const suSampleVoiceSet&) = delete;
  // Deletes every source.
  virtual ~suSampleVoiceSet();

  // A new voice of sample type code 1-10 (not added); none otherwise or
  // when memory runs out.
  virtual suSampleVoice* createVoice(int32_t typeCode);
  // Deletes every source, without notifications. Only where no block
  // renders (the set's end, a test). True.
  virtual bool clear();
  // Takes the source and starts it with startNotify; answers it. None when
  // given none, or when every slot is taken (the source is then deleted).
  // The sources the output let go of are deleted first.
  virtual suSource* play(qoWin* window, int32_t command, suSource* source);
  // A source still played: finish (it posts its notification when still
  // playing) and mark it; the next render lets go of it. A source the set
  // no longer plays is left alone. The sources the output let go of are
  // deleted first. True.
  virtual bool stop(suSource* source);
  // Interface thread: deletes the sources the output has let go of. True.
  virtual bool freeRetired();
  // Output thread: mixes every source into left and right, then lets go of
  // the marked ones; false when none plays.
  virtual bool render(double* left, double* right, int frames, double g);
  // The drain's thread, between blocks: every source played whose frames
  // start inside begin .. end finishes (its window is told) and is marked,
  // so no block reads them again; the next render lets go of it. Takes no
  // lock and frees nothing. The number marked now (one stopped already is
  // not counted again).
  virtual int finishReaders(const void* begin, const void* end);

  // The number of sources played (not yet let go of).
  virtual int count() const;

private:
  // Empty (no source), playing (a source, not retired), or let go of by
  // the output (a source, retired) until the interface deletes it.
  struct Slot {
    std::atomic<suSource*> source{nullptr};
    std::atomic<uint8_t> retired{0};
  };
  bool freeRetiredHeld();
  Slot m_slots[capacity];
  // One past the last slot the interface has filled since the last clear.
  std::atomic<int> m_used;
  // Orders the interface callers among themselves; the output never takes it.
  qoLock lock;
  // Sources played, readable by render.
  std::atomic<int> held;
};
