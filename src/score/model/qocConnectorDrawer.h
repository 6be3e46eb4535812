#pragma once
// Draws a lyric entry's connector text between two x positions: once in
// the middle, or repeated along the stretch (lineKind 2).

#include "qoPoint.h"

class qoDraw;
class qoStr;
class qocScorePositionBase;

class qocConnectorDrawer {
public:
  qocConnectorDrawer();
  virtual ~qocConnectorDrawer();
  // origin (0, 0), both kinds 0; true.
  virtual bool reset();
  // joinKind and lineKind of a kind 1 entry; any other changes nothing and
  // answers false.
  virtual bool setFrom(const qocScorePositionBase* entry);
  // The text in colour (0x00BBGGRR) between origin.x and rightX, centred
  // on origin.y. False when nothing was drawn: the stretch is narrower
  // than the text, or a repeat has no width to step by.
  virtual bool draw(qoDraw* painter, int rightX, const qoStr& text, unsigned long colour);

  qoPoint origin;  // left end of the stretch; y the text's vertical centre
  int joinKind;    // copied from the entry; not used here
  int lineKind;    // 2 repeats the text; any other draws it once
};
