#pragma once
// One copied lyric entry of the clipboard buffer with its place relative to
// the copied block's centre and its link among the copies. The record owns
// its entry; the source pointers only serve the buffer while it loads.

class qocScorePositionBase;

class qocClipLyric {
public:
  // Everything 0 and no entries.
  qocClipLyric();
  qocClipLyric(const qocClipLyric&) = delete;
  qocClipLyric& operator=(const qocClipLyric&) = delete;

  // Deletes the entry.
  virtual ~qocClipLyric();
  // Part offset, bar, tick offset, line and extent, and a clone of the
  // entry; number, link and sources stay 0. None when it cannot be made.
  virtual qocClipLyric* clone() const;

  int partOffset;  // shown-part position relative to the block's middle part
  int bar;         // bar index where the entry was (not carried on the clipboard)
  int tickOffset;  // as qocClipItem's
  int line;        // the lyric line; the pasted entry's row
  int extent;      // an extension line: positions from the anchor to its end
  qocScorePositionBase* lyric;  // owned
  int number;      // 1-based position of the record among the copied lyrics
  int linkNumber;  // number of the record this one is linked to, 0 for none
  int lineValue;   // a second value of the lyric line, carried on the clipboard
  const qocScorePositionBase* source;      // not owned: the entry copied
  const qocScorePositionBase* sourceLink;  // not owned: the entry it reached to
};
