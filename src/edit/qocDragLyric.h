#pragma once
// One lyric entry being dragged on the score screen: the part and bar
// where it would land. The entry keeps its own column and lyric line; it
// belongs to the score and the record does not own it.

class qocScorePositionBase;

class qocDragLyric {
public:
  // Both indices 0 and no entry.
  qocDragLyric();
  qocDragLyric(const qocDragLyric&) = delete;
  qocDragLyric& operator=(const qocDragLyric&) = delete;
  virtual ~qocDragLyric();

  int partIndex;
  int barIndex;
  qocScorePositionBase* lyric;  // not owned
};
