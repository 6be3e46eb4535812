#include "qocCursor.h"

#include "qocItem.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartBarAux.h"
#include "qocScore.h"

qocCursor::qocCursor()
    : partPosition(0),
      partIndex(0),
      barIndex(0),
      tick(0),
      row(0),
      item(nullptr),
      onHeader(false),
      freeMode(false),
      freeX(0),
      freeY(0),
      editable(false),
      editX(0),
      editY(0),
      inFooter(false),
      pageIndex(0),
      noteInfo("") {}

qocCursor::~qocCursor() {
  delete item;
}

bool qocCursor::moveItem(int dx, int dy) {
  if (item) item->moveStart(dx, dy);
  return true;
}

qocPart* qocCursor::part() {
  qocScore* score = qocScore::instance();
  return score ? score->getPart(partIndex) : nullptr;
}

bool qocCursor::hasPart() {
  return part() != nullptr;
}

int qocCursor::partNumber() {
  qocPart* p = part();
  return p ? p->partIndex : -1;
}

qoStr qocCursor::partName() {
  qocPart* p = part();
  return p ? p->name : qoStr("");
}

int qocCursor::barNumber() {
  qocScore* score = qocScore::instance();
  return score ? score->barDisplayNumber(barIndex) : 0;
}

bool qocCursor::onPitchedItem() {
  return item && item->isNote();
}

int qocCursor::rowNoteNumber() {
  qocPart* p = part();
  qocPartBar* bar = p ? p->bar(barIndex) : nullptr;
  if (!bar) return -1;
  // Clef, key and the accidentals before the cursor decide the pitch; with
  // note names off only the bar's starting context is known.
  qocPartBarAux context;
  if (!bar->collectStaffContext(context, tick)) context.copyFrom(bar->startContext);
  return context.rowToPitch(row);
}
