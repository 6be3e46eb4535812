// The builder's direction passes: the conductor's tempo marks, every
// part's dynamics, crescendos, fades, long changes, bends and slurs, and
// the conductor's signatures and tempi become records of the bar
// sequences, with ticks from the start of their bar.
#include <algorithm>
#include <new>
#include <vector>

#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemCresc.h"
#include "qocItemFade.h"
#include "qocItemLongBend.h"
#include "qocItemLongOut.h"
#include "qocItemLongTempo.h"
#include "qocItemSlur.h"
#include "qocItemTempo.h"
#include "qocItemTempoA.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartPerformer.h"
#include "qocPerfBarSequence.h"
#include "qocPerfBuilder.h"
#include "qocPerfConductorState.h"
#include "qocPerfInterpret.h"
#include "qocPerfParamRecord.h"
#include "qocPerfPartSequence.h"
#include "qocPerfSigRecord.h"
#include "qocPerfSlurRecord.h"
#include "qocScore.h"

// Turns written marks into records kept per bar and per part. collectTempoMarks has to run before
// collectAllDirections, because it fills the list of performer 0 that the later pass reads. Items
// then go by type code to addPointDirection, addGradualDirection or addSlur, and the last two cut
// a change that crosses bars into one record per bar, with fractions that tell its share of the
// whole. collectConductorState works apart from these and fills the signature and tempo lists of
// the bar sequences. Bar and part sequences must already exist, since a failed lookup stores no
// record.
static const char* const kDirectionsTag = "qocPerfBuilderDirections";

// Performance change kinds the directions write.
static const int kDirectionTempoCorrection = 3;
static const int kDirectionMasterFader = 5;
// Written both as a point with value 0 (type code 35) and as a gradual change (51 and 52).
static const int kDirectionCrescendo = 10;
// Goes out beside a long bend whose rangeOn is set, at the bend's start.
static const int kDirectionBendRange = 21;
static const int kDirectionBend = 22;

// Gathers the marks of part 0 into the interp of performer 0, where collectPartDirections later
// finds them. The list is appended to and not emptied here, so a second call would enter the same
// marks twice. A missing score, conductor part or performer counts as nothing to do and gives
// true.
bool qocPerfBuilder::collectTempoMarks() {
  if (!score || performers.count() == 0) return true;
  qocPerfInterpret& interp = performers.get(0)->interp;
  qocPart* conductor = score->getPart(0);
  if (!conductor) return true;
  for (int j = 0; j < score->bars.count(); ++j) {
    qocPartBar* bar = conductor->bar(j);
    if (!bar) continue;
    for (int k = 0; k < bar->items.count(); ++k) {
      qocItem* item = bar->items.get(k);
      if (!item || !item->isTempoMark()) continue;
      // The bar an item is found under becomes its startBar, which collectPartDirections uses both
      // as its first sort key and to look up the bar sequence.
      item->startBar = j;
      interp.tempoMarks.append(item);
    }
  }
  return true;
}

// Performer i is paired with score part i. The result of the single parts is dropped, so true does
// not mean that a record was written.
bool qocPerfBuilder::collectAllDirections() {
  if (!score) return true;
  for (int i = 0; i < performers.count(); ++i) {
    qocPartPerformer* performer = performers.get(i);
    if (performer) collectPartDirections(&performer->interp, score->getPart(i), i);
  }
  return true;
}

// Joins the part's span items with the dynamics and tempo marks of the interp, sorts them and
// writes a record for those that are switched on. Just pointers are copied, so the items stay with
// their owners. False means there was nothing to sort; a direction that could not be stored is not
// reported.
bool qocPerfBuilder::collectPartDirections(qocPerfInterpret* interp, qocPart* part, int i) {
  std::vector<qocItem*> items;
  if (part) {
    for (int k = 0; k < part->spanItems.count(); ++k) items.push_back(part->spanItems.get(k));
  }
  if (interp) {
    for (int k = 0; k < interp->dynamics.count(); ++k) items.push_back(interp->dynamics.get(k));
    for (int k = 0; k < interp->tempoMarks.count(); ++k) items.push_back(interp->tempoMarks.get(k));
  }
  // Nulls have to go before the sort, as the comparison and the loop below read through each
  // pointer.
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  if (items.empty()) return false;
  // Stable, so that items equal in all three keys keep their list order.
  std::stable_sort(items.begin(), items.end(), [](const qocItem* a, const qocItem* b) {
    // Bar, then position, then type code. Records are appended in this order, so within one bar's
    // list a change starting at position 0 comes ahead of one at position 96.
    if (a->startBar != b->startBar) return a->startBar < b->startBar;
    if (a->startPos != b->startPos) return a->startPos < b->startPos;
    return a->typeCode < b->typeCode;
  });

  for (qocItem* item : items) {
    const int sb = item->startBar;
    const int eb = item->endBar;
    const int sp = item->startPos;
    const int ep = item->endPos;
    switch (item->typeCode) {
      // These three types write a correction of 0 at their start; their end bar and end position
      // play no part.
      case 8:
      case 11:
      case 12:
        addPointDirection(i, kDirectionTempoCorrection, sb, sp, 0);
        break;
      case 9:
        // The cast guards against an item whose class does not match its type code: it yields null
        // and the item is passed over. The cases below work the same way.
        if (const qocItemTempoA* mark = dynamic_cast<const qocItemTempoA*>(item)) {
          if (mark->enabled) addPointDirection(i, kDirectionTempoCorrection, sb, sp, mark->tempoChange);
        }
        break;
      case 10:
        if (const qocItemLongTempo* change = dynamic_cast<const qocItemLongTempo*>(item)) {
          if (change->curveOn)
            addGradualDirection(i, kDirectionTempoCorrection, sb, eb, sp, ep, change->curve.start, change->curve.end,
                                change->curve.rate, change->addLen != 0, change->reset != 0);
        }
        break;
      case 35:
        addPointDirection(i, kDirectionCrescendo, sb, sp, 0);
        break;
      case 51:
      case 52:
        if (const qocItemCresc* cresc = dynamic_cast<const qocItemCresc*>(item)) {
          // A crescendo with its curve switched off leaves no record, not even a point at its
          // start.
          if (cresc->curveOn)
            addGradualDirection(i, kDirectionCrescendo, sb, eb, sp, ep, cresc->curve.start, cresc->curve.end,
                                cresc->curve.rate, cresc->addLen != 0, cresc->lastReset != 0);
        }
        break;
      case 53:
      case 54:
      case 55:
        if (const qocItemFade* fade = dynamic_cast<const qocItemFade*>(item)) {
          // Fades have no addLen or reset of their own here: the end is taken with length added,
          // and the fixed false for reset gives end mode 1.
          if (fade->enabled)
            addGradualDirection(i, kDirectionMasterFader, sb, eb, sp, ep, fade->ramp.start, fade->ramp.end, fade->ramp.rate,
                                true, false);
        }
        break;
      case 56:
        if (const qocItemSlur* slur = dynamic_cast<const qocItemSlur*>(item)) addSlur(i, slur);
        break;
      case 63:
        // The one case where the item itself names the kind of change, through its parameter,
        // instead of a constant of this list.
        if (const qocItemLongOut* change = dynamic_cast<const qocItemLongOut*>(item)) {
          if (change->curveOn)
            addGradualDirection(i, change->parameter, sb, eb, sp, ep, change->curve.start, change->curve.end,
                                change->curve.rate, change->addLen != 0, false);
        }
        break;
      case 64:
        if (const qocItemLongBend* bend = dynamic_cast<const qocItemLongBend*>(item)) {
          if (bend->curveOn) {
            addGradualDirection(i, kDirectionBend, sb, eb, sp, ep, bend->curve.start, bend->curve.end, bend->curve.rate,
                                bend->addLen != 0, bend->reset != 0);
            // The range is a point at the bend's start position and is appended after the bend's
            // own record. It does not depend on whether the bend could be stored.
            if (bend->rangeOn) addPointDirection(i, kDirectionBendRange, sb, sp, bend->range);
          }
        }
        break;
      default:
        break;
    }
  }
  return true;
}

// The part sequence of performer i in bar b with its bar sequence; false
// when either is missing.
static bool lookUp(const qocPerfBuilder& builder, int bar, int i, qocPerfBarSequence*& seq,
                   qocPerfPartSequence*& ps) {
  // On false, seq may still be set while ps is null, so callers use neither unless the result is
  // true.
  seq = builder.barSequenceAt(bar);
  ps = seq ? seq->partSequenceAt(i) : nullptr;
  return ps != nullptr;
}

// Where a change starting at the position begins: the conductor follows
// the first part that plays there.
static int startTickOf(const qocPerfBarSequence* seq, const qocPerfPartSequence* ps, int i, int position) {
  if (i == 0) return seq->conductorTickAt(position);
  return ps->tickAtOrAfter(position, seq->playedLength);
}

// Where a change ending at the position ends: at the position itself with
// addLength, else at the last position played before it.
static int endTickOf(const qocPerfBarSequence* seq, const qocPerfPartSequence* ps, int i, int position,
                     bool addLength) {
  // Index 0 puts its question to the bar sequence, other indexes to their own part sequence;
  // addLength picks between the two ways of asking.
  if (i == 0) return addLength ? seq->conductorTickAtNonZero(position) : seq->conductorTickBefore(position);
  return addLength ? ps->tickAtOrAfter(position, seq->playedLength) : ps->tickBefore(position);
}

// Appends a record the list owns from then on; false (deleted, logged)
// when the list cannot grow.
template <class T>
static bool appendDirectionRecord(qoPtrList<T*>& list, T* record) {
  // Growth is judged by the count: a list of 3 must hold 4 afterwards. On false the record is
  // already gone, so the caller must not touch its pointer again.
  const int before = list.count();
  list.append(record);
  if (list.count() == before + 1) return true;
  delete record;
  traceLog("E:%s:%d\n", kDirectionsTag, __LINE__);
  return false;
}

// A point is a change of no length: start and end tick are equal, both values are the same and the
// curvature is 0. A missing bar or part sequence, or a failed allocation, gives false and leaves
// the list as it was.
bool qocPerfBuilder::addPointDirection(int i, int kind, int bar, int position, int value) {
  qocPerfBarSequence* seq = nullptr;
  qocPerfPartSequence* ps = nullptr;
  if (!lookUp(*this, bar, i, seq, ps)) return false;
  const int tick = startTickOf(seq, ps, i, position);
  qocPerfParamRecord* record = makeParamRecord(i, kind, tick, tick, bar, position, value, value, 0);
  if (!record) return false;
  return appendDirectionRecord(ps->paramRecords, record);
}

// One segment of a change or slur: a bar, its ticks and its records' list.
struct qocDirectionSegment {
  // Borrowed from the bar sequence; records made for the segment are appended to this part
  // sequence's lists.
  qocPerfPartSequence* ps;
  int bar;
  // Written position inside the bar: the span's own start position in its first bar, 0 in later
  // bars.
  int position;
  int startTick;
  // The segment's length is endTick minus startTick, so a piece that runs to the bar's end has
  // playedLength here.
  int endTick;
};

// The segments of a span from (sb, sp) to (eb, ep): from the start tick
// to the end of the first bar, whole bars between, from 0 to the end tick
// in the last; empty segments are left out. False when a bar of the walk
// is missing; the segments found before it stay in the list.
template <class StartTick, class EndTick>
static bool spanSegments(const qocPerfBuilder& builder, int i, int sb, int eb, int sp, int ep,
                         StartTick startTick, EndTick endTick, std::vector<qocDirectionSegment>& out) {
  // With bars of 480 ticks, a span from tick 240 of bar 3 to tick 120 of bar 5 gives 240-480,
  // 0-480 and 0-120. Callers handle sb == eb themselves, because the first branch runs to the end
  // of the bar without looking at ep. If sb lies after eb the loop does not run and the list stays
  // empty.
  for (int b = sb; b <= eb; ++b) {
    qocPerfBarSequence* seq = nullptr;
    qocPerfPartSequence* ps = nullptr;
    if (!lookUp(builder, b, i, seq, ps)) return false;
    const int length = seq->playedLength;
    if (b == sb) {
      const int t0 = startTick(seq, ps, sp);
      // A start at or past the played length leaves nothing of this bar, so the span's first
      // segment may lie in a later bar.
      if (t0 < length) out.push_back({ps, b, sp, t0, length});
    } else if (b < eb) {
      if (length > 0) out.push_back({ps, b, 0, 0, length});
    } else {
      const int t1 = endTick(seq, ps, ep);
      // An end tick of 0 means the change stops at the bar line, and the segment before it becomes
      // the last one.
      if (t1 > 0) out.push_back({ps, b, 0, 0, t1});
    }
  }
  return true;
}

// Each segment's share of the whole, in order; the last ends at 1.0 apart
// from rounding.
static void segmentFractions(const std::vector<qocDirectionSegment>& segments, std::vector<double>& starts,
                             std::vector<double>& ends) {
  // Lengths of 240, 480 and 120 make 840, so the segments cover 0 to 0.286, 0.286 to 0.857 and
  // 0.857 to 1.0. Each start repeats the end before it, which leaves no gap between bars.
  long long total = 0;
  for (const qocDirectionSegment& s : segments) total += s.endTick - s.startTick;
  double share = 0.0;
  for (const qocDirectionSegment& s : segments) {
    starts.push_back(share);
    // spanSegments hands over no empty pieces, so the total is above 0 whenever it found a
    // segment; the test keeps a list of empty pieces from dividing by zero.
    share += total > 0 ? double(s.endTick - s.startTick) / double(total) : 0.0;
    ends.push_back(share);
  }
}

// Inside one bar the change becomes a single record; across bars it becomes one per segment. True
// means the closing record was stored with its end mode. False covers an empty change, a missing
// bar and a failure to store, and in the missing-bar case some records may still have been added.
bool qocPerfBuilder::addGradualDirection(int i, int kind, int sb, int eb, int sp, int ep, int fromValue,
                                         int toValue, int curvature, bool addLength, bool reset) {
  // 2 asks for a reset at the end and 1 does not. Across bars just the final record gets it, so
  // that a change is not ended at every bar line.
  const int endMode = reset ? 2 : 1;
  // Both lambdas bind the performer index and the length rule, so spanSegments can serve changes
  // and slurs alike.
  auto startTick = [i](const qocPerfBarSequence* seq, const qocPerfPartSequence* ps, int position) {
    return startTickOf(seq, ps, i, position);
  };
  auto endTick = [i, addLength](const qocPerfBarSequence* seq, const qocPerfPartSequence* ps, int position) {
    return endTickOf(seq, ps, i, position, addLength);
  };

  if (sb == eb) {
    qocPerfBarSequence* seq = nullptr;
    qocPerfPartSequence* ps = nullptr;
    if (!lookUp(*this, sb, i, seq, ps)) return false;
    const int t0 = startTick(seq, ps, sp);
    const int t1 = endTick(seq, ps, ep);
    // A change whose end falls on or before its start is dropped, for example when both positions
    // resolve to the same tick.
    if (t0 >= t1) return false;
    qocPerfParamRecord* record = makeParamRecord(i, kind, t0, t1, sb, sp, fromValue, toValue, curvature);
    if (!record) return false;
    record->endMode = endMode;
    return appendDirectionRecord(ps->paramRecords, record);
  }

  // A change that runs into a missing bar keeps the records of the bars
  // before it, each a whole change of its own with no end mode.
  std::vector<qocDirectionSegment> segments;
  const bool complete = spanSegments(*this, i, sb, eb, sp, ep, startTick, endTick, segments);
  std::vector<double> starts;
  std::vector<double> ends;
  segmentFractions(segments, starts, ends);
  qocPerfParamRecord* last = nullptr;
  for (size_t s = 0; s < segments.size(); ++s) {
    const qocDirectionSegment& seg = segments[s];
    // Every segment receives the full from and to values, not its own slice. A change from 0 to
    // 100 over three bars has 0 and 100 in all three records, and the fractions tell which stretch
    // a record covers.
    qocPerfParamRecord* record = makeParamRecord(i, kind, seg.startTick, seg.endTick, seg.bar, seg.position,
                                                 fromValue, toValue, curvature);
    // Fractions were worked out from all segments beforehand, so a record that cannot be made
    // leaves a hole without shifting the others.
    if (!record) continue;
    if (complete) {
      record->startFraction = starts[s];
      record->endFraction = ends[s];
    }
    // Taken over after the append has succeeded, because a failed append has deleted the record.
    if (appendDirectionRecord(seg.ps->paramRecords, record)) last = record;
  }
  if (!complete || !last) return false;
  last->endMode = endMode;
  return true;
}

// Follows the same path as addGradualDirection but asks for ticks by the slur rules of the part
// sequence and writes to slurRecords. The slur item is read, not kept.
bool qocPerfBuilder::addSlur(int i, const qocItemSlur* slur) {
  if (!slur) return false;
  const int sb = slur->startBar;
  const int eb = slur->endBar;
  const int sp = slur->startPos;
  const int ep = slur->endPos;
  auto startTick = [i](const qocPerfBarSequence* seq, const qocPerfPartSequence* ps, int position) {
    if (i == 0) return seq->conductorTickAt(position);
    return ps->slurStartTick(position, seq->playedLength);
  };
  auto endTick = [i](const qocPerfBarSequence* seq, const qocPerfPartSequence* ps, int position) {
    if (i == 0) return seq->conductorTickAtNonZero(position);
    return ps->slurEndTick(position, seq->playedLength);
  };

  if (sb == eb) {
    qocPerfBarSequence* seq = nullptr;
    qocPerfPartSequence* ps = nullptr;
    if (!lookUp(*this, sb, i, seq, ps)) return false;
    const int t0 = startTick(seq, ps, sp);
    const int t1 = endTick(seq, ps, ep);
    if (t0 >= t1) return false;
    qocPerfSlurRecord* record = makeSlurRecord(i, 0, slur);
    if (!record) return false;
    record->startTick = t0;
    record->endTick = t1;
    record->position = sp;
    // A slur within one bar is its own whole, so it runs from 0.0 to 1.0 and is marked as last at
    // once.
    record->startFraction = 0.0;
    record->endFraction = 1.0;
    record->last = 1;
    return appendDirectionRecord(ps->slurRecords, record);
  }

  std::vector<qocDirectionSegment> segments;
  const bool complete = spanSegments(*this, i, sb, eb, sp, ep, startTick, endTick, segments);
  std::vector<double> starts;
  std::vector<double> ends;
  segmentFractions(segments, starts, ends);
  qocPerfSlurRecord* last = nullptr;
  int index = 0;
  for (size_t s = 0; s < segments.size(); ++s) {
    const qocDirectionSegment& seg = segments[s];
    qocPerfSlurRecord* record = makeSlurRecord(i, index, slur);
    if (!record) continue;
    record->startTick = seg.startTick;
    record->endTick = seg.endTick;
    record->position = seg.position;
    if (complete) {
      record->startFraction = starts[s];
      record->endFraction = ends[s];
    }
    if (!appendDirectionRecord(seg.ps->slurRecords, record)) continue;
    last = record;
    // Counts stored records, not segments: if the second of three fails, the third gets index 1,
    // and the indexes stay consecutive.
    ++index;
  }
  // Without every bar of the span no record is marked as last, although those already stored
  // remain.
  if (!complete || !last) return false;
  last->last = 1;
  return true;
}

// Fills the fields known at the start of a change. End mode and fractions keep what the
// constructor gave them until the caller sets them. The caller owns the record until
// appendDirectionRecord takes it, and null means the allocation failed.
qocPerfParamRecord* qocPerfBuilder::makeParamRecord(int i, int kind, int startTick, int endTick, int bar,
                                                    int position, int fromValue, int toValue, int curvature) {
  qocPerfParamRecord* record = new (std::nothrow) qocPerfParamRecord();
  if (!record) {
    traceLog("E:%s:%d\n", kDirectionsTag, __LINE__);
    return nullptr;
  }
  record->performerIndex = i;
  record->kind = kind;
  record->startTick = startTick;
  record->endTick = endTick;
  record->fromValue = fromValue;
  record->toValue = toValue;
  record->curvature = curvature;
  // The written bar and the position in it serve as sort keys, so records keep their written order
  // apart from their ticks.
  record->sortKey1 = bar;
  record->sortKey2 = position;
  return record;
}

// Sets the identity of a segment and copies both correction shapes from the slur, so every segment
// has them. Ticks, position, fractions and the last mark are left to addSlur.
qocPerfSlurRecord* qocPerfBuilder::makeSlurRecord(int i, int segmentIndex, const qocItemSlur* slur) {
  qocPerfSlurRecord* record = new (std::nothrow) qocPerfSlurRecord();
  if (!record) {
    traceLog("E:%s:%d\n", kDirectionsTag, __LINE__);
    return nullptr;
  }
  record->spanKind = 2;
  record->performerIndex = i;
  record->segmentIndex = segmentIndex;
  if (slur) {
    record->attackOn = slur->startCorrectionOn;
    record->attackShape.copyFrom(slur->startCorrection);
    record->releaseOn = slur->endCorrectionOn;
    record->releaseShape.copyFrom(slur->endCorrection);
  }
  return record;
}

// A trace aid that changes nothing. Records with a detail of 0 are passed over, so an empty trace
// does not mean an empty list.
bool qocPerfBuilder::dumpParamRecords(const qoPtrList<qocPerfParamRecord*>& records) {
  for (int k = 0; k < records.count(); ++k) {
    const qocPerfParamRecord* r = records.get(k);
    if (!r || r->detail == 0) continue;
    debugTrace("seq.num seq.part(%02d) tick(%d-%d) prmSeqID(%02d) grpID(%d) num(%d ～ %d,%d) numEnd(%d)\n",
               r->performerIndex, r->startTick, r->endTick, r->kind, r->detail, r->fromValue, r->toValue,
               r->curvature, r->endMode);
  }
  return true;
}

// Copies the record in force to the start of a bar that has none there,
// so a bar reached out of order (a repeat or a jump) starts with the
// signature and tempo that were in force when it was read.
template <class T>
static void carryInto(qoPtrList<T*>& list, const T* inForce) {
  if (!inForce) return;
  // Looking at the first record is enough as long as the list is in tick order. One at tick 0
  // already settles the bar's start, and a copy ahead of it would be a second answer for the same
  // tick.
  if (list.count() > 0 && list.get(0) && list.get(0)->tick <= 0) return;
  T* copy = inForce->clone();
  if (!copy) return;
  // The clone still has the tick of the bar it came from, say 240, and must be moved to the start
  // of this one.
  copy->tick = 0;
  const int before = list.count();
  if (list.count() == 0)
    list.append(copy);
  else
    list.insert(0, copy);
  if (list.count() != before + 1) {
    delete copy;
    traceLog("E:%s:%d\n", kDirectionsTag, __LINE__);
  }
}

// Works in two passes over the written bars: the first writes what each bar itself states, the
// second fills the gaps at the bar starts. They cannot be joined simply, as carrying relies on the
// last record of every earlier bar being in place.
bool qocPerfBuilder::collectConductorState() {
  if (!score || barSequences.count() == 0) return true;
  score->updateFirstTimeSignature();
  qocPerfConductorState state;
  // The score's defaults are taken before any bar is read, so the items of bar 0 come after them.
  state.take(&score->defaultSignature);
  state.take(&score->defaultTempo);
  for (int j = 0; j < barSequences.count(); ++j) {
    qocPerfBarSequence* seq = barSequences.get(j);
    if (!seq) continue;
    // Ticks count from the bar's own start, so the state goes back to 0 while the rest of it runs
    // on from bar to bar.
    state.setTick(0);
    qocPerfConductorItems& items = seq->conductorItems;
    if (items.signature) state.take(items.signature);
    if (items.listesso) state.take(items.listesso);
    if (items.listessoA) state.take(items.listessoA);
    for (int k = 0; k < items.tempoMarks.count(); ++k) {
      qocPerfTempoMark* mark = items.tempoMarks.get(k);
      // A mark whose tick was not found has no place in the bar and is left out.
      if (!mark || !mark->tickKnown) continue;
      // Marks of one tick are taken together and flushed once. With marks at 0, 0 and 240 the
      // first two are flushed when the third arrives, and the third goes out with the flush after
      // the loop.
      if (state.tick < mark->tick) {
        state.flush(*seq);
        state.setTick(mark->tick);
      }
      state.take(mark->item);
    }
    state.flush(*seq);
  }

  const qocPerfSigRecord* sigInForce = nullptr;
  const qocPerfTempoRecord* tempoInForce = nullptr;
  for (int j = 0; j < barSequences.count(); ++j) {
    qocPerfBarSequence* seq = barSequences.get(j);
    if (!seq) continue;
    // Bar 0 has no bar before it to carry from.
    if (j > 0) {
      carryInto(seq->sigRecords, sigInForce);
      carryInto(seq->tempoRecords, tempoInForce);
    }
    // Read after the carry, so a copy placed in a bar without records of its own is in turn the
    // source for the next bar. The pointer is borrowed; the record belongs to its bar's list.
    if (seq->sigRecords.count() > 0) sigInForce = seq->sigRecords.last();
    if (seq->tempoRecords.count() > 0) tempoInForce = seq->tempoRecords.last();
  }
  return true;
}
