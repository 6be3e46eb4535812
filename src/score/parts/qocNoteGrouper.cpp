/*
 * Turns the notes and rests of the input into numbered groups of chords. run picks the time
 * signatures, splits the items into two voices if asked, and has each voice timed before it is
 * grouped, because the later steps compare onsets and lengths. groupVoice then builds chords,
 * gives overlapping ones directions and numbers the runs. beamChords finally deals the chords into
 * time windows cut from the signature's subdivision tree, into frames of their own or into tuplet
 * frames. Finished frames pass into groups, which owns them until the next run or the destructor.
 */
#include "qocNoteGrouper.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoTrace.h"
#include "qocBeamGroup.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocItemRest.h"
#include "qocItemSig.h"
#include "qocItemTai.h"
#include "qocNoteChord.h"
#include "qocRhythmTools.h"
#include "qocSigTree.h"

static const int kTypeTie = 27;
static const int kTypeRest = 66;
static const int kTypeNote = 67;

static const int kHeadRest = 1;

// Log numbers.
static const int kFrameAllocFailed = 1;
static const int kChordAllocFailed = 2;

// The notated value that chords take from a note or a rest.
struct NotatedValue {
  int length = 0;
  int written = 0;
  int division = 1;
  int dots = 0;
};

// Goes by the item's class and leaves value untouched when it returns false. buildChords asks for
// the type code as well, so an item needs both to enter a chord.
static bool notatedValueOf(const qocItem* item, NotatedValue& value) {
  if (const qocItemNote* note = dynamic_cast<const qocItemNote*>(item)) {
    value.length = note->len;
    value.written = note->writtenValue;
    value.division = note->div;
    value.dots = note->dot;
    return true;
  }
  if (const qocItemRest* rest = dynamic_cast<const qocItemRest*>(item)) {
    value.length = rest->len;
    value.written = rest->writtenValue;
    value.division = rest->div;
    value.dots = rest->dot;
    return true;
  }
  return false;
}

static bool isNoteOrRestCode(const qocItem* item) {
  return item && (item->typeCode == kTypeNote || item->typeCode == kTypeRest);
}

// The list's sort is a heap sort; the compare rules leave ties, which keep
// their order here so that a grouping never depends on the sort.
template <class T, class Less>
static void stableSort(qoPtrList<T*>& list, Less less) {
  std::vector<T*> elements;
  for (int i = 0; i < list.count(); ++i) elements.push_back(list.get(i));
  std::stable_sort(elements.begin(), elements.end(), less);
  // Writing through the slots changes the order of the pointers while the list keeps its length.
  for (int i = 0; i < list.count(); ++i) *list.at(i) = elements[i];
}

// Ticks of count units of 1/unit of a whole note. A unit of 0 is not
// divided by: it spans nothing, like a count of 0.
static int unitTicks(int resolution, int count, int unit) {
  if (unit <= 0 || count <= 0 || resolution <= 0) return 0;
  // The product is formed in 64 bits and capped at the largest int. The division drops fractions:
  // with resolution 480, three units of 1/8 give 180 ticks and one unit of 1/7 gives 68.
  long long ticks = (long long)resolution * count / unit;
  return ticks > 0x7fffffff ? 0x7fffffff : (int)ticks;
}

static qocItemSig* signatureAt(const qoPtrList<qocItem*>& signatures, int index) {
  // buildBeatFrames removes items of other classes from its list first, so for an index within
  // that list the cast finds a signature.
  return dynamic_cast<qocItemSig*>(signatures.get(index));
}

qocNoteGrouper::~qocNoteGrouper() {
  clearGroups();
}

bool qocNoteGrouper::isAvailable() {
  return true;
}

bool qocNoteGrouper::clearGroups() {
  ::deleteOwnedItems(groups);
  return true;
}

int qocNoteGrouper::timeVoice(const qoPtrList<qocItem*>& items, int resolution) {
  qocRhythmTools* tools = qocRhythmTools::instance();
  if (tools) return tools->layoutRhythm(items, resolution);
  // The tools keep no state for the timing: one of our own answers alike.
  qocRhythmTools local;
  return local.layoutRhythm(items, resolution);
}

int qocNoteGrouper::run(const qocNoteGrouperInput& input) {
  // Only time signatures carry a bar length and a subdivision.
  qoPtrList<qocItem*> signatures;
  for (int i = 0; i < input.signatures.count(); ++i) {
    if (dynamic_cast<qocItemSig*>(input.signatures.get(i))) signatures.append(input.signatures.get(i));
  }
  // Without the program's rhythm tools (or before their reset) a local
  // one makes the same "sig.44".
  qocRhythmTools local;
  if (signatures.count() == 0) {
    qocRhythmTools* tools = qocRhythmTools::instance();
    qocItem* fallback = tools ? tools->defaultSignature : nullptr;
    if (!fallback) {
      local.resetDefaultSignature();
      // The list of signatures holds a plain pointer to this one, so local is declared at function
      // level and lives until the grouping is over.
      fallback = local.defaultSignature;
    }
    if (dynamic_cast<qocItemSig*>(fallback)) signatures.append(fallback);
  }
  // Group numbers come from the count of groups, so the old ones must go before grouping starts.
  // Voice 2 then simply counts on after voice 1.
  clearGroups();
  int result = 0;
  if (input.twoVoices) {
    qoPtrList<qocItem*> upper;
    qoPtrList<qocItem*> lower;
    splitVoices(upper, lower, input.items);
    // Voice 1 is grouped before voice 2 is timed: a rest shared by both
    // takes voice 2's timing only after voice 1 has read it.
    if (upper.count() > 0) {
      // The two voices are timed separately, and the larger of their results is the one returned.
      result = std::max(result, timeVoice(upper, input.resolution));
      groupVoice(signatures, upper, input.resolution, 1);
    }
    if (lower.count() > 0) {
      result = std::max(result, timeVoice(lower, input.resolution));
      groupVoice(signatures, lower, input.resolution, 2);
    }
  } else {
    result = timeVoice(input.items, input.resolution);
    groupVoice(signatures, input.items, input.resolution, 0);
  }
  return result;
}

bool qocNoteGrouper::splitVoices(qoPtrList<qocItem*>& upper, qoPtrList<qocItem*>& lower,
                                 const qoPtrList<qocItem*>& items) {
  upper.clear();
  lower.clear();
  qoPtrList<qocItem*> atPosition;
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    // The items are expected in order of startPos, so a larger position closes the collected set.
    // A position is split as a whole because tieVoice searches it for the note that a tie belongs
    // to.
    if (atPosition.count() > 0 && item->startPos > atPosition.first()->startPos) {
      splitPositionGroup(upper, lower, atPosition);
    }
    atPosition.append(item);
  }
  // No later item closes the last position, so it is split here. With no items at all this does
  // nothing.
  splitPositionGroup(upper, lower, atPosition);
  return true;
}

bool qocNoteGrouper::splitPositionGroup(qoPtrList<qocItem*>& upper, qoPtrList<qocItem*>& lower,
                                        qoPtrList<qocItem*>& atPosition) {
  for (int i = 0; i < atPosition.count(); ++i) {
    qocItem* item = atPosition.get(i);
    if (item->typeCode == kTypeNote) {
      const qocItemNote* note = dynamic_cast<const qocItemNote*>(item);
      int dir = note ? note->dir : 0;
      // The stem direction decides the voice of a note, -1 for voice 1 and 1 for voice 2. A note
      // with another value enters neither list.
      if (dir == -1) upper.append(item);
      else if (dir == 1) lower.append(item);
    } else if (item->typeCode == kTypeRest) {
      // Both tests hold on row 0, so a rest on the middle line goes to both voices. buildChords
      // later skips it for voice 2.
      if (item->startRow <= 0) upper.append(item);
      if (item->startRow >= 0) lower.append(item);
    } else if (item->typeCode == kTypeTie) {
      int voice = tieVoice(atPosition, item);
      if (voice == 1) upper.append(item);
      else if (voice == 2) lower.append(item);
    } else if (item->startRow < 0) {
      upper.append(item);
    } else if (item->startRow > 0) {
      lower.append(item);
    }
  }
  // splitVoices collects the next position in this same list, so it has to be handed back empty.
  atPosition.clear();
  return true;
}

int qocNoteGrouper::tieVoice(const qoPtrList<qocItem*>& atPosition, qocItem* tie) {
  const qocItemTai* tai = dynamic_cast<const qocItemTai*>(tie);
  if (!tai) return 0;
  const qocItemNote* nearest = nullptr;
  int nearestDistance = 0;
  for (int i = 0; i < atPosition.count(); ++i) {
    const qocItemNote* note = dynamic_cast<const qocItemNote*>(atPosition.get(i));
    if (!note || note->typeCode != kTypeNote) continue;
    // A tie curved up (-1) lies above its note, one curved down below it.
    int distance = 0;
    if (tai->direction == -1) distance = note->startRow - tie->startRow;
    else if (tai->direction == 1) distance = tie->startRow - note->startRow;
    else continue;
    // A negative distance means the note lies on the wrong side of the curve. For a tie curved up
    // on row -3, notes on rows -2 and 4 are 1 and 7 rows away, and the nearer one decides the
    // voice.
    if (distance < 0) continue;
    if (!nearest || distance < nearestDistance) {
      nearest = note;
      nearestDistance = distance;
    }
  }
  if (!nearest) return 0;
  if (nearest->dir == -1) return 1;
  if (nearest->dir == 1) return 2;
  return 0;
}

// Returns the index where the following time step begins, or -1 when none follows. Notes with
// onsets 0, 0, 120 and lengths 240, 120, 120 give shortest 120 and index 2 when started at 0. On
// the last step shortest is still filled in although the result is -1, so the caller has to use it
// before it tests the index.
int qocNoteGrouper::nextTimeStep(int& shortest, const qoPtrList<qocItem*>& items, int index) {
  shortest = 0;
  if (index < 0 || index >= items.count()) return -1;
  int i = index;
  while (i < items.count() && !isNoteOrRestCode(items.get(i))) ++i;
  if (i >= items.count()) return -1;
  int time = items.get(i)->onset;
  shortest = items.get(i)->lengthNum;
  for (++i; i < items.count(); ++i) {
    const qocItem* item = items.get(i);
    if (!isNoteOrRestCode(item)) continue;
    if (item->onset != time) return i;
    if (item->lengthNum < shortest) shortest = item->lengthNum;
  }
  return -1;
}

int qocNoteGrouper::layFrames(qoPtrList<qocBeamGroup*>& out, const qocSigTree* node,
                              int resolution, int start, int end, int depth) {
  if (!node) return start;
  int units = node->children.count();
  int next = 0;
  while (start < end) {
    // The children are used in turn and start over when the window is longer than one round. A
    // node without children repeats itself.
    const qocSigTree* unit = units > 0 ? node->children.get(next) : node;
    next = units > 0 ? (next + 1) % units : 0;
    int span = unitTicks(resolution, unit->count, unit->unit);
    // A unit that spans no tick would never advance (and one of unit 0
    // would be divided by): it ends the laying of this window.
    if (span <= 0) break;
    // Both ends of a window are inclusive, and the last unit is cut to fit. With resolution 480,
    // quarter units in the window 0 to 299 give 0 to 119, 120 to 239 and 240 to 299.
    if (span > end - start + 1) span = end - start + 1;
    // A subdivided unit is also laid out one level deeper within its own span, so the finer
    // windows lie inside the frame made next.
    if (unit != node && unit->children.count() > 0) {
      layFrames(out, unit, resolution, start, start + span - 1, depth + 1);
    }
    qocBeamGroup* frame = new (std::nothrow) qocBeamGroup();
    if (!frame) {
      traceLog("E:%s:%d\n", "qocNoteGrouper", kFrameAllocFailed);
      return start;
    }
    frame->windowStart = start;
    frame->windowEnd = start + span - 1;
    frame->depth = depth;
    // With 0 here, findBeatFrame's length test lets through length codes from 0 up, so the
    // outermost frames can take chords that the finer ones turn away.
    frame->unitDenominator = depth == 0 ? 0 : unit->unit;
    out.append(frame);
    start += span;
  }
  return start;
}

bool qocNoteGrouper::buildBeatFrames(qoPtrList<qocBeamGroup*>& out,
                                     qoPtrList<qocItem*> signatures, const qoPtrList<qocItem*>& items,
                                     int resolution) {
  // Only time signatures carry a bar length and a subdivision.
  for (int i = signatures.count() - 1; i >= 0; --i) {
    if (!dynamic_cast<qocItemSig*>(signatures.get(i))) signatures.removeAt(i);
  }
  if (signatures.count() == 0) return true;
  int current = 0;
  const qocItemSig* signature = signatureAt(signatures, current);
  int barLength = unitTicks(resolution, signature->numerator, signature->denominator);
  int start = 0;
  int accumulated = 0;
  int index = 0;
  while (index >= 0) {
    int shortest = 0;
    index = nextTimeStep(shortest, items, index);
    // The shortest length of a step is added even when index has just become -1, because it then
    // belongs to the last step.
    accumulated += shortest;
    // A step that crosses the bar line stretches the bar. With a bar length of 480, steps of 240,
    // 120 and 240 close it at 600, so its frames cover 0 to 599 and the next bar starts at 600.
    if (accumulated >= barLength) {
      layFrames(out, signature->subdivision, resolution, start, start + accumulated - 1, 0);
      start += accumulated;
      // Several signatures take turns bar by bar and start over after the last.
      current = (current + 1) % signatures.count();
      signature = signatureAt(signatures, current);
      barLength = unitTicks(resolution, signature->numerator, signature->denominator);
      accumulated = 0;
    }
  }
  // A bar that is not full at the end gets frames only as far as its steps reach.
  if (accumulated > 0) layFrames(out, signature->subdivision, resolution, start, start + accumulated - 1, 0);
  stableSort(out, [](const qocBeamGroup* a, const qocBeamGroup* b) {
    // Deeper frames come first, so findBeatFrame meets the finest window before the wider ones
    // around it.
    if (a->depth != b->depth) return a->depth > b->depth;
    return a->windowStart < b->windowStart;
  });
  return true;
}

qocNoteChord* qocNoteGrouper::findChord(const qoPtrList<qocNoteChord*>& chords, int duration) {
  for (int i = 0; i < chords.count(); ++i) {
    if (chords.get(i)->duration == duration) return chords.get(i);
  }
  return nullptr;
}

// A chord made from its first note or rest; none (logged) when it cannot be
// allocated.
static qocNoteChord* newChordOf(const qocItem* item, const NotatedValue& value, int headKind) {
  qocNoteChord* chord = new (std::nothrow) qocNoteChord();
  if (!chord) {
    traceLog("E:%s:%d\n", "qocNoteGrouper", kChordAllocFailed);
    return nullptr;
  }
  chord->position = item->startPos;
  chord->lengthCode = value.length;
  chord->writtenValue = value.written;
  chord->dotCount = value.dots;
  chord->division = value.division;
  chord->highestRow = item->startRow;
  chord->lowestRow = item->startRow;
  chord->topHeadKind = headKind;
  chord->bottomHeadKind = headKind;
  chord->timeOffset = item->onset;
  chord->duration = item->lengthNum;
  return chord;
}

bool qocNoteGrouper::buildChords(qoPtrList<qocNoteChord*>& out, const qoPtrList<qocItem*>& items,
                                 int voice) {
  qoPtrList<qocNoteChord*> step;  // the note chords of the current time step
  bool stepOpen = false;
  int stepTime = 0;
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    NotatedValue value;
    if (!isNoteOrRestCode(item) || !notatedValueOf(item, value)) continue;
    // Items with one onset have to stand next to each other: a new onset empties step, and the
    // chords before it can no longer be joined.
    if (!stepOpen || item->onset != stepTime) {
      step.clear();
      stepOpen = true;
      stepTime = item->onset;
    }
    if (item->typeCode == kTypeRest) {
      // Given to both voices, it is grouped with the upper one only.
      if (voice == 2 && item->startRow == 0) continue;
      // A rest joins notes that start and end with it but never another
      // rest: its own chord stays out of the step.
      qocNoteChord* chord = findChord(step, item->lengthNum);
      if (!chord) {
        chord = newChordOf(item, value, kHeadRest);
        if (!chord) continue;
        out.append(chord);
      }
      chord->addMember(item->startRow, kHeadRest, 0, item);
      continue;
    }
    const qocItemNote* note = static_cast<const qocItemNote*>(item);
    // Equal length is what binds notes of one step. Lengths 120, 120 and 240 make two chords, the
    // first with two members.
    qocNoteChord* chord = findChord(step, item->lengthNum);
    if (!chord) {
      chord = newChordOf(item, value, note->head);
      if (!chord) continue;
      chord->ownDirection = note->dir;
      out.append(chord);
      step.append(chord);
    }
    chord->addMember(item->startRow, note->head, note->bra, item);
  }
  return true;
}

bool qocNoteGrouper::assignOverlapDirections(const qoPtrList<qocNoteChord*>& chords, int voice) {
  qoPtrList<qocNoteChord*> sounding;
  int stepTime = 0;
  for (int i = 0; i < chords.count(); ++i) {
    qocNoteChord* chord = chords.get(i);
    if (i == 0) {
      stepTime = chord->timeOffset;
    } else if (chord->timeOffset != stepTime) {
      // The set is judged once the chords starting at this time are all in it, and before the
      // ended ones leave. A long chord therefore takes part in several sets while shorter ones
      // pass by.
      directChordSet(sounding, voice);
      dropEndedChords(sounding, chord->timeOffset);
      stepTime = chord->timeOffset;
    }
    sounding.append(chord);
  }
  // No later chord closes the last step, so its set is judged here.
  directChordSet(sounding, voice);
  return true;
}

int qocNoteGrouper::directChordSet(qoPtrList<qocNoteChord*> chords, int voice) {
  int n = chords.count();
  if (n == 0) return 0;
  if (n == 1) {
    // A chord that sounds alone takes the voice number: 0 leaves it free, while 1 and 2 are also
    // the codes for up and down.
    chords.first()->assignedDirection = voice;
    return 1;
  }
  stableSort(chords, [](const qocNoteChord* a, const qocNoteChord* b) {
    if (a->highestRow != b->highestRow) return a->highestRow < b->highestRow;
    if (a->timeOffset != b->timeOffset) return a->timeOffset < b->timeOffset;
    return a->duration < b->duration;
  });
  if (voice != 0) {
    for (int i = 0; i < n; ++i) chords.get(i)->assignedDirection = voice;
    return 1;
  }
  // The upper half takes stems up, the lower half stems down, where not
  // yet decided; then the longest chord rules the others.
  int upperCount = (n + 1) / 2;
  for (int i = 0; i < n; ++i) {
    qocNoteChord* chord = chords.get(i);
    if (chord->assignedDirection == 0) chord->assignedDirection = i < upperCount ? 1 : 2;
  }
  qocNoteChord* longest = chords.first();
  for (int i = 1; i < n; ++i) {
    // The strict comparison lets the uppermost of equally long chords win.
    if (chords.get(i)->duration > longest->duration) longest = chords.get(i);
  }
  int opposite = longest->assignedDirection == 2 ? 1 : 2;
  for (int i = 0; i < n; ++i) {
    // Lengths 120, 480 and 120 from the top start as 1, 1, 2. The middle one is longest and keeps
    // 1, so both others end with 2.
    if (chords.get(i) != longest) chords.get(i)->assignedDirection = opposite;
  }
  return n;
}

bool qocNoteGrouper::dropEndedChords(qoPtrList<qocNoteChord*>& chords, int time) {
  // Going backwards keeps the indices still to be visited valid after a removal. A chord at 0
  // lasting 240 is gone at time 240 but still sounds at 239.
  for (int i = chords.count() - 1; i >= 0; --i) {
    const qocNoteChord* chord = chords.get(i);
    if ((long long)chord->timeOffset + chord->duration <= time) chords.removeAt(i);
  }
  return true;
}

bool qocNoteGrouper::numberRuns(const qoPtrList<qocNoteChord*>& chords) {
  int run = 1;
  for (int i = 0; i < chords.count(); ++i) {
    qocNoteChord* chord = chords.get(i);
    if (i > 0) {
      bool free = chord->assignedDirection == 0;
      bool previousFree = chords.get(i - 1)->assignedDirection == 0;
      // Only the change between free and directed starts a run, so directions 0, 0, 1, 2, 0 get
      // the runs 1, 1, 2, 2, 3.
      if (free != previousFree) ++run;
    }
    chord->runNumber = run;
  }
  return true;
}

bool qocNoteGrouper::groupVoice(const qoPtrList<qocItem*>& signatures, const qoPtrList<qocItem*>& items,
                                int resolution, int voice) {
  qoPtrList<qocNoteChord*> chords;
  buildChords(chords, items, voice);
  if (chords.count() == 0) return false;
  // numberRuns reads the directions set here, and beamChords sorts by both, so the three calls
  // cannot change places.
  assignOverlapDirections(chords, voice);
  numberRuns(chords);
  return beamChords(chords, signatures, items, resolution);
}

qocBeamGroup* qocNoteGrouper::findBeatFrame(const qoPtrList<qocBeamGroup*>& frames, qocNoteChord* chord) {
  if (!chord) return nullptr;
  for (int i = 0; i < frames.count(); ++i) {
    qocBeamGroup* frame = frames.get(i);
    // A frame with a finer unit than the chord's length is passed over: length code 4 cannot enter
    // a frame of denominator 8, while 16 can.
    if (frame->unitDenominator > chord->lengthCode) continue;
    if (chord->timeOffset >= frame->windowStart && chord->timeOffset <= frame->windowEnd) return frame;
  }
  return nullptr;
}

bool qocNoteGrouper::gatherIntoFrame(qocBeamGroup* frame, const qoPtrList<qocBeamGroup*>& frames) {
  if (!frame) return true;
  for (int f = 0; f < frames.count(); ++f) {
    qocBeamGroup* donor = frames.get(f);
    if (donor == frame || !donor->flagged) continue;
    for (int i = donor->chords.count() - 1; i >= 0; --i) {
      qocNoteChord* chord = donor->chords.get(i);
      // The onset alone decides, so a chord that begins in the window moves over even if it sounds
      // beyond its end.
      if (chord->timeOffset < frame->windowStart || chord->timeOffset > frame->windowEnd) continue;
      frame->chords.append(chord);
      donor->chords.removeAt(i);
    }
  }
  // Without its flag this frame is no donor any more, so the wider frames handled later cannot
  // take its chords away again.
  frame->flagged = 0;
  return true;
}

bool qocNoteGrouper::mergeFlaggedFrames(const qoPtrList<qocBeamGroup*>& frames) {
  for (int f = 0; f < frames.count(); ++f) {
    if (frames.get(f)->flagged) gatherIntoFrame(frames.get(f), frames);
  }
  for (int f = 0; f < frames.count(); ++f) {
    // Gathering appends chords from other frames behind the frame's own, so the time order has to
    // be restored.
    stableSort(frames.get(f)->chords, [](const qocNoteChord* a, const qocNoteChord* b) {
      return a->timeOffset < b->timeOffset;
    });
  }
  return true;
}

qocBeamGroup* qocNoteGrouper::findTupletFrame(const qoPtrList<qocBeamGroup*>& frames, int division) {
  for (int i = 0; i < frames.count(); ++i) {
    if (frames.get(i)->division == division) return frames.get(i);
  }
  return nullptr;
}

bool qocNoteGrouper::dropTupletFrame(qoPtrList<qocBeamGroup*>& frames, int division) {
  for (int i = frames.count() - 1; i >= 0; --i) {
    if (frames.get(i)->division == division) {
      // This ends the frame's time in the list of open tuplets without deleting it, as beamChords
      // passes it to appendGroup next.
      frames.removeAt(i);
      return true;
    }
  }
  return true;
}

bool qocNoteGrouper::appendGroup(qocBeamGroup* frame, int direction) {
  // The shape is computed from largestValue, so this call has to come first. After the append,
  // groups owns the frame, and the count gives it its number, starting at 1.
  frame->computeLargestValue();
  frame->shape.compute(frame->largestValue, frame->chords, direction);
  frame->layoutChords();
  groups.append(frame);
  return frame->setNumber(groups.count());
}

bool qocNoteGrouper::commitFrames(qoPtrList<qocBeamGroup*>& frames, int direction) {
  for (int f = 0; f < frames.count(); ++f) {
    qocBeamGroup* frame = frames.get(f);
    if (frame->chords.count() == 0) {
      delete frame;
    } else {
      appendGroup(frame, direction);
    }
  }
  // By now the frames are either deleted or owned by groups, so the list must forget its pointers.
  frames.clear();
  return true;
}

bool qocNoteGrouper::beamChords(qoPtrList<qocNoteChord*>& chords, const qoPtrList<qocItem*>& signatures,
                                const qoPtrList<qocItem*>& items, int resolution) {
  stableSort(chords, [](const qocNoteChord* a, const qocNoteChord* b) {
    if (a->assignedDirection != b->assignedDirection) return a->assignedDirection < b->assignedDirection;
    if (a->runNumber != b->runNumber) return a->runNumber < b->runNumber;
    // The loop below takes chords from the back, so later ones are placed first. Within a run the
    // chords then come out in time order.
    return a->timeOffset > b->timeOffset;
  });
  qoPtrList<qocBeamGroup*> frames;
  qoPtrList<qocBeamGroup*> tuplets;  // open tuplet frames
  buildBeatFrames(frames, signatures, items, resolution);
  int direction = chords.count() > 0 ? chords.first()->assignedDirection : 0;
  int division = chords.count() > 0 ? chords.first()->division : 1;
  // Runs are numbered from 1, so the first chord differs from this value and sets up the state
  // through the branch for a change.
  int run = 0;
  int shortState = -1;  // unset
  while (chords.count() > 0) {
    qocNoteChord* chord = chords.last();
    chords.removeAt(chords.count() - 1);
    int isShort = chord->writtenValue > 4 ? 1 : 0;
    // A change in one of these four values closes the beat frames, so a quarter between eighths
    // parts their groups. The open tuplets are not touched, which lets a tuplet mix quarters and
    // eighths.
    if (chord->assignedDirection != direction || chord->runNumber != run ||
        chord->division != division || isShort != shortState) {
      mergeFlaggedFrames(frames);
      commitFrames(frames, direction);
      // The old windows were just handed over or deleted, so the next chords need a fresh set.
      buildBeatFrames(frames, signatures, items, resolution);
      direction = chord->assignedDirection;
      run = chord->runNumber;
      division = chord->division;
      shortState = isShort;
    }
    if (chord->division <= 1) {
      if (chord->writtenValue >= 8) {
        qocBeamGroup* frame = findBeatFrame(frames, chord);
        if (!frame) {
          // No window of the beat takes it: it stays outside every group.
          delete chord;
          continue;
        }
        frame->chords.append(chord);
        frame->flagged = 1;
      } else {
        // Values up to a quarter share no window: the chord gets a frame of its own, unflagged, so
        // that merging neither fills nor empties it.
        qocBeamGroup* frame = new (std::nothrow) qocBeamGroup();
        if (!frame) {
          traceLog("E:%s:%d\n", "qocNoteGrouper", kFrameAllocFailed);
          delete chord;
          continue;
        }
        frame->windowStart = chord->timeOffset;
        frame->windowEnd = chord->timeOffset + chord->duration - 1;
        frame->chords.append(chord);
        frames.append(frame);
      }
      continue;
    }
    qocBeamGroup* tuplet = findTupletFrame(tuplets, chord->division);
    if (!tuplet) {
      tuplet = new (std::nothrow) qocBeamGroup();
      if (!tuplet) {
        traceLog("E:%s:%d\n", "qocNoteGrouper", kFrameAllocFailed);
        delete chord;
        continue;
      }
      tuplet->windowStart = chord->timeOffset;
      // An inclusive end one tick before the start stands for an empty window, so that adding
      // durations makes the filled length come out right.
      tuplet->windowEnd = chord->timeOffset - 1;
      tuplet->division = chord->division;
      tuplet->shortestDuration = chord->duration;
      tuplets.append(tuplet);
    }
    tuplet->chords.append(chord);
    tuplet->windowEnd += chord->duration;
    if (chord->duration < tuplet->shortestDuration) tuplet->shortestDuration = chord->duration;
    long long filled = (long long)tuplet->windowEnd - tuplet->windowStart + 1;
    // A tuplet is complete when its filled length is a multiple of this unit. For division 3,
    // lengths 160 and 80 first compare 160 with 480, then 240 with 240, and the second chord
    // completes it.
    long long unit = (long long)tuplet->shortestDuration * tuplet->division;
    // A shortest duration of 0 (a bar without resolution) completes
    // nothing; the frame is still committed at the end.
    if (unit > 0 && filled % unit == 0) {
      dropTupletFrame(tuplets, chord->division);
      appendGroup(tuplet, direction);
    }
  }
  mergeFlaggedFrames(frames);
  commitFrames(frames, direction);
  // Tuplets that were never completed are still turned into groups here, with the direction of the
  // last state, so their chords are kept.
  return commitFrames(tuplets, direction);
}

int qocNoteGrouper::assignColumns(qoPtrList<qocItem*> entries, qoPtrList<qocItem*>, int, bool) {
  int end = 0;
  for (int i = 0; i < entries.count(); ++i) {
    qocItem* entry = entries.get(i);
    entry->column = entry->startPos;
    if (entry->startPos + 1 > end) end = entry->startPos + 1;
  }
  // The result is one more than the largest start position: positions 0, 3 and 1 give 4, an empty
  // list gives 0.
  return end;
}
