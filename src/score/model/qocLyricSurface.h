#pragma once
// What the page renderer hands to the lyric entries it has draw their
// handles: the part whose lyrics are drawn, the entry drawn at a place (an
// entry reaching into another draws with the one found there), the screen
// font their layouts measure with and the mark a handle is drawn as.

class qocDrawFontBmp;
class qocPart;
class qocScorePositionBase;

class qocLyricSurface {
public:
  virtual ~qocLyricSurface() = default;
  // The entry drawn at (bar, position, line); none.
  virtual qocScorePositionBase* entryAt(int bar, int position, int line) = 0;
  // The part whose lyrics are drawn; none unless a surface has one.
  virtual qocPart* part();
  // The program's screen font unless a surface draws with another.
  virtual qocDrawFontBmp& font();
  // A handle's mark centred on (x, y), filled when flag is set; a surface
  // without marks draws none: false.
  virtual bool mark(int x, int y, int flag);
};
