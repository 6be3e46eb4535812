#pragma once
// One copied lyric of the clip buffer with its placement values. The entry
// owns its lyric object.

class qocScorePositionBase;

class qocClipLyricEntry {
public:
  // Everything 0 and no lyric.
  qocClipLyricEntry();
  qocClipLyricEntry(const qocClipLyricEntry&) = delete;
  qocClipLyricEntry& operator=(const qocClipLyricEntry&) = delete;

  // Deletes the lyric.
  virtual ~qocClipLyricEntry();

  int number;      // 1-based position of the entry among the copied lyrics
  int linkNumber;  // number of the entry this one is linked to, 0 for none
  int lineValue;   // a second value of the lyric line
  int partOffset;  // shown-part position relative to the block's middle part
  int tickOffset;
  int line;                     // the lyric line; the pasted lyric's row
  qocScorePositionBase* lyric;  // owned
};
