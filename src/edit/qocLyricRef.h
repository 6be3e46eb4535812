#pragma once
// A reference to one lyric entry of a part's bar, the companion of
// qocItemRef: the selection keeps one per selected lyric, the edit manager
// one for the lyric under the pointer. The entries stay the score's.

#include "qoRect.h"

class qocScorePositionBase;

class qocLyricRef {
public:
  // reset.
  qocLyricRef();
  virtual ~qocLyricRef();
  // A new reference with every field but the screen rectangle copied; none
  // when it cannot be allocated.
  virtual qocLyricRef* clone() const;
  // Every field 0, no entries. True.
  virtual bool reset();

  int rowIndex;   // as in qocItemRef
  int partIndex;
  int barIndex;
  int position;   // the entry's anchor position
  int line;
  int extent;     // an extension line: position units from the anchor to its end
  qocScorePositionBase* lyric;        // not owned
  qocScorePositionBase* linkedLyric;  // not owned: the entry at the far end of a range
  qoRect screenRect;  // filled by the edit manager for drawing
};
