#pragma once
// The clipboard buffer of the edit manager: copies of cut or copied items
// and lyric entries with their places relative to the copied block's
// centre, and in paste mode their trial placement at the pointer, which the
// score screen draws and a click commits into the score as one undo group.
// The records read from the system clipboard land in the same copy lists.
// The buffer owns every record; the placed records point into the copies.
//
// Units: positions ("ticks") are bar positions (qocBar.h), carried across
// bar lines by the bars' lengths; rows staff rows; part positions count the
// score's shown parts. A copy that does not fit where it would land (outside
// the shown parts, past either end of the bar list or the page line under
// the pointer, across a bar without length, in a closing bar, in a header
// bar that does not take it) is left out of the placement without a word.
// Interface thread only.

#include "qoPtrList.h"

class qocClipItem;
class qocClipLyric;
class qocCursor;
class qocDrawFontBase;
class qocItemRef;
class qocLyricRef;
class qocPasteItem;
class qocPasteLyric;
class qocScorePositionBase;

class qocClipBuffer {
public:
  // Empty, without a cursor or a music font.
  qocClipBuffer();
  qocClipBuffer(const qocClipBuffer&) = delete;
  qocClipBuffer& operator=(const qocClipBuffer&) = delete;

  // Deletes every item and lyric copy; true.
  virtual bool clearCopies();
  // Deletes every placed record; true.
  virtual bool clearPlacement();
  // The smallest and largest part offset and bar over the copies: part
  // offsets of the conductor copies do not count. False without copies.
  virtual bool bounds(int& firstPart, int& lastPart, int& firstBar, int& lastBar) const;
  // One item copy per reference with an item; false when a copy could not
  // be made (the others are kept).
  virtual bool loadItems(const qoPtrList<qocItemRef*>& refs);
  // One lyric copy per reference with an entry, numbered from 1; a link to
  // an entry copied too becomes that copy's number, any other link is
  // cleared. False as loadItems.
  virtual bool loadLyrics(const qoPtrList<qocLyricRef*>& refs);
  // The trial placements at a shown part position, bar index and position
  // (nothing without a cursor at a place in a part on a page line); true.
  virtual bool placeItemCopies(int partPosition, int bar, int tick);
  virtual bool placeLyricCopies(int partPosition, int bar, int tick);
  // The copy made from source; none.
  virtual qocClipLyric* findLyricCopy(const qocScorePositionBase* source) const;
  // The placed lyric with that number; none.
  virtual qocPasteLyric* findPlacedLyric(int number) const;
  // clear.
  virtual ~qocClipBuffer();
  // clearPlacement, then clearCopies; true.
  virtual bool clear();
  // Replaces the content with copies of the selection's references (the
  // lists are the caller's copies) and centres the block on (0, 0): the
  // middle part and the middle position of the copies. True; false when a
  // copy could not be made.
  virtual bool load(qoPtrList<qocItemRef*> items, qoPtrList<qocLyricRef*> lyrics);
  // The trial placement afresh at the cursor's shown part position, bar
  // index and position; true.
  virtual bool place(int partPosition, int bar, int tick);
  // Inserts the placement into the score as one undo group (nested in an
  // open one), then updates the score. The copies and the placement stay,
  // so the same content can be pasted again. False without a score.
  virtual bool commit();
  // Moves the placement by rows (lyrics by lines) and places it again at
  // the cursor. False, with nothing moved, when one placed item would leave
  // its part's room (its margins and four rows more) or one placed lyric
  // its part's lyric lines.
  virtual bool shiftRows(int rows);

  qoPtrList<qocClipItem*> items;           // owned: the item copies
  qoPtrList<qocPasteItem*> placedItems;    // owned
  qoPtrList<qocClipLyric*> lyrics;         // owned: the lyric copies
  qoPtrList<qocPasteLyric*> placedLyrics;  // owned
  qocDrawFontBase* musicFont;  // not owned; none: a default screen font
  qocCursor* cursor;           // not owned: the edit manager's; none
};
