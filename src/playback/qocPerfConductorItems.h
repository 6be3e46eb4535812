#pragma once
// The conductor items of one bar: its first time signature, its first
// tempo-relation and return-to-the-beat items, and one tempo mark per tempo
// item. Each tempo mark learns the earliest tick at which any part played
// a position it covers; a mark no part reached is carried into the next
// bar at position -1. Positions are position units, ticks 96 per quarter
// note from the bar's start.

#include "qoPtrList.h"

class qocItem;
class qocPerfTempoMark;

class qocPerfConductorItems {
public:
  qocPerfConductorItems();
  qocPerfConductorItems(const qocPerfConductorItems&) = delete;
  qocPerfConductorItems& operator=(const qocPerfConductorItems&) = delete;
  // clear.
  virtual ~qocPerfConductorItems();

  // No items, no marks. True.
  virtual bool clear();
  // Tempo items (8) make a mark; the first tempo-relation (11) and
  // return-to-the-beat (12) items are kept; others are ignored. True.
  virtual bool takeConductorItem(qocItem* item);
  // Keeps the first signature item (6). True.
  virtual bool takeSignature(qocItem* item);
  // By position, ascending. True.
  virtual bool sortTempoMarks();
  // The mark covering the position (the last one at or before it) learns
  // the tick, keeping the earliest. Needs the marks sorted. True.
  virtual bool reachPosition(int position, int tick);
  // A clone at position -1 of the previous bar's last mark when no part
  // reached it. True.
  virtual bool carryOver(const qocPerfConductorItems& previous);

  qocItem* signature;  // none of the three is owned
  qocItem* listessoA;
  qocItem* listesso;
  qoPtrList<qocPerfTempoMark*> tempoMarks;  // owned
};
