/*
 * Gathers the conductor items of a bar and works out the earliest tick at which each tempo mark
 * takes effect. Items are taken first, then carryOver may add a mark from the bar before, and only
 * then should sortTempoMarks run, because the carried mark is appended at the end although its
 * position comes first. reachPosition relies on that order, and carryOver relies on it in the
 * previous bar to find the last mark.
 */
#include "qocPerfConductorItems.h"

#include <new>

#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemTempo.h"
#include "qocPerfSigRecord.h"

static const char* const kConductorItemsTag = "qocPerfConductorItems";

// The list holds pointers, so the sort passes pointers to pointers. Comparing instead of
// subtracting avoids overflow.
static int compareMarkPositions(const void* a, const void* b) {
  const qocPerfTempoMark* x = *static_cast<qocPerfTempoMark* const*>(a);
  const qocPerfTempoMark* y = *static_cast<qocPerfTempoMark* const*>(b);
  if (x->position < y->position) return -1;
  return x->position > y->position ? 1 : 0;
}

// Takes the mark into the list; deletes it (logged) when the list cannot
// grow.
static bool appendMark(qoPtrList<qocPerfTempoMark*>& marks, qocPerfTempoMark* mark) {
  const int before = marks.count();
  marks.append(mark);
  if (marks.count() == before + 1) return true;
  delete mark;
  traceLog("E:%s:%d\n", kConductorItemsTag, 26);
  return false;
}

qocPerfConductorItems::qocPerfConductorItems() : signature(nullptr), listessoA(nullptr), listesso(nullptr) {}

qocPerfConductorItems::~qocPerfConductorItems() {
  clear();
}

bool qocPerfConductorItems::clear() {
  signature = nullptr;
  listessoA = nullptr;
  listesso = nullptr;
  ::deleteOwnedItems(tempoMarks);
  return true;
}

bool qocPerfConductorItems::takeConductorItem(qocItem* item) {
  if (!item) return true;
  switch (item->typeCode) {
    case 8: {
      // The type code and the class must agree; an item whose class does not match makes no mark.
      qocItemTempo* tempo = dynamic_cast<qocItemTempo*>(item);
      if (!tempo) break;
      qocPerfTempoMark* mark = new (std::nothrow) qocPerfTempoMark();
      if (!mark) {
        traceLog("E:%s:%d\n", kConductorItemsTag, 52);
        break;
      }
      mark->position = item->startPos;
      mark->item = tempo;
      appendMark(tempoMarks, mark);
      break;
    }
    case 11:
      if (!listesso) listesso = item;
      break;
    case 12:
      if (!listessoA) listessoA = item;
      break;
    default:
      break;
  }
  return true;
}

bool qocPerfConductorItems::takeSignature(qocItem* item) {
  if (item && item->typeCode == 6 && !signature) signature = item;
  return true;
}

bool qocPerfConductorItems::sortTempoMarks() {
  return tempoMarks.sort(compareMarkPositions);
}

bool qocPerfConductorItems::reachPosition(int position, int tick) {
  // The last mark at or before the position covers it; of marks at one
  // position the later in the list.
  qocPerfTempoMark* covering = nullptr;
  for (int i = 0; i < tempoMarks.count(); ++i) {
    qocPerfTempoMark* mark = tempoMarks.get(i);
    if (!mark) continue;
    // In sorted marks nothing further on can cover the position. With marks at 0 and 96, position
    // 100 picks the second and position 50 the first.
    if (mark->position > position) break;
    covering = mark;
  }
  if (!covering) return true;
  // A separate flag is needed because tick 0 is a valid tick.
  if (!covering->tickKnown) {
    covering->tickKnown = 1;
    covering->tick = tick;
  } else if (tick < covering->tick) {
    covering->tick = tick;
  }
  return true;
}

bool qocPerfConductorItems::carryOver(const qocPerfConductorItems& previous) {
  if (previous.tempoMarks.count() == 0) return true;
  const qocPerfTempoMark* lastMark = previous.tempoMarks.last();
  // Only the last mark matters, since it is the tempo that would still hold at the bar's end.
  if (!lastMark || lastMark->tickKnown) return true;
  // The previous bar owns its mark and will delete it, so this bar needs its own copy.
  qocPerfTempoMark* carried = lastMark->clone();
  if (!carried) return true;
  // Position -1 lies before every position of this bar, so the clone is
  // reached at the bar's first played position.
  carried->position = -1;
  appendMark(tempoMarks, carried);
  return true;
}
