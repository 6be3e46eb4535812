#pragma once
// The lyrics panel "歌詞設定": a small tool window over the main window
// that edits one lyric syllable of a part while the user works on lyrics
// in the score screen. Its place is kept in the settings between
// openings. The fields that edit the syllable come with the panel's own
// work. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"

class qocPart;
class qocScorePosition;

class qocGuiwLyrics : public guiWinTool {
public:
  qocGuiwLyrics();
  ~qocGuiwLyrics() override;
  // 288 x 220 (nine 20-pixel rows with 4-pixel margins); true.
  bool preferredSize(int& width, int& height) override;
  // The close box forgets the syllable and keeps the place too.
  bool closeWindow() override;

  // The style (none: the panel's own colours), the part and its syllable
  // (neither owned); the place kept in the settings is restored. False,
  // changing nothing, without a part or a syllable. The caller then shows
  // the panel (guiWinTool::open).
  virtual bool open(qoColorSet* style, qocPart* lyricPart, qocScorePosition* lyric);
  using guiWinTool::open;
  // Forgets the part and the syllable, keeps the window's place in the
  // settings and destroys the window when there is one. True.
  virtual bool close();
  // close when the syllable is the one shown; false otherwise.
  virtual bool release(const qocScorePosition* lyric);
  // The window exists.
  virtual bool isShown() const;
  // False without a window; otherwise the panel shows the syllable's
  // values again and is redrawn.
  virtual bool reload();

  qocPart* part;              // not owned; none while closed
  qocScorePosition* syllable;  // not owned; none while closed
  qoColorSet colours;         // the look without a style
};
