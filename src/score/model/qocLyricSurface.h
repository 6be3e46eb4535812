#pragma once
// The drawing surface the page renderer hands to the lyric entries it draws:
// the score asks it which entry is drawn at a place (an entry reaching into
// another draws with the one found there).

class qocScorePositionBase;

class qocLyricSurface {
public:
  virtual ~qocLyricSurface() = default;
  // The entry drawn at (bar, position, line); none.
  virtual qocScorePositionBase* entryAt(int bar, int position, int line) = 0;
};
