#pragma once
// The trial placement of one copied lyric entry in paste mode: where the
// copy would go (shown part position, bar, position, line), its extension
// and link, and the entry the score made of it once committed. The entries
// and the copy record are not owned.

class qocClipLyric;
class qocScorePositionBase;

class qocPasteLyric {
public:
  // Every value 0, no entries, no copy record.
  qocPasteLyric();
  qocPasteLyric(const qocPasteLyric&) = delete;
  qocPasteLyric& operator=(const qocPasteLyric&) = delete;

  virtual ~qocPasteLyric();
  // The placement, the entry and the copy record shared, with the number
  // and link number; no committed entry. None when it cannot be allocated.
  virtual qocPasteLyric* clone() const;
  // Where the entry would stand.
  virtual int placedTick() const;
  virtual int placedLine() const;

  int partPosition;  // among the score's shown parts
  int bar;
  int tick;
  int line;
  int extent;
  qocScorePositionBase* lyric;  // the copy record's
  qocClipLyric* source;
  int number;
  int linkNumber;
  qocScorePositionBase* made;  // the score's entry made by the commit; none
};
