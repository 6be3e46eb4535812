/*
 * Turns what the interpreter has gathered at one position of a bar into performance notes and
 * records for one part. flushPosition drives the work: it files loop and key records, makes the
 * notes through readNotes and chordRhythm or through readDrumNotes, shifts their keys, adds
 * fermatas and controller changes, and then moves the tick counters on. The interpreter carries
 * state such as the chord keys from one position to the next, so positions must be flushed in
 * playing order. New notes pass through fileNote, and the position's own note list only borrows
 * them.
 */
#include <new>

#include "qoCurve.h"
#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemArp.h"
#include "qocItemChord.h"
#include "qocItemFermata.h"
#include "qocItemLoop.h"
#include "qocItemNote.h"
#include "qocItemOut.h"
#include "qocItemPartKey.h"
#include "qocItemPed.h"
#include "qocItemRest.h"
#include "qocItemTai.h"
#include "qocItemTr.h"
#include "qocItemTrans.h"
#include "qocPartPerformer.h"
#include "qocPerfBarSequence.h"
#include "qocPerfBuilder.h"
#include "qocPerfInterpret.h"
#include "qocPerfKeyRecord.h"
#include "qocPerfLoopRecord.h"
#include "qocPerfNote.h"
#include "qocPerfPartSequence.h"

static const char* const kFlushTag = "qocPerfBarSequenceFlush";

// The list holds pointers, so the comparison gets pointers to them and dereferences once before
// reading startRow. The smallest row comes first, which puts the topmost note at index 0; the
// grace note, the trill and the arpeggio direction rely on that order.
static int compareItemsByRow(const void* a, const void* b) {
  const qocItem* x = *static_cast<qocItem* const*>(a);
  const qocItem* y = *static_cast<qocItem* const*>(b);
  if (x->startRow != y->startRow) return x->startRow < y->startRow ? -1 : 1;
  return 0;
}

static bool isWholeRestItem(const qocItem* item) {
  const qocItemRest* rest = dynamic_cast<const qocItemRest*>(item);
  return rest && rest->isWholeRest();
}

// A new record goes into the part sequence (which owns it) and, when
// given, into the position's list. Without a part sequence it is dropped.
static bool fileNote(qocPerfPartSequence* part, qoPtrList<qocPerfNote*>* notes, qocPerfNote* note) {
  if (!note) return false;
  if (!part) {
    // The note is gone after this, so a caller that gets false must not touch its pointer again.
    // readNotes then skips the grace note and the trill.
    delete note;
    return false;
  }
  part->notes.append(note);
  if (notes) notes->append(note);
  return true;
}

// The ticks a, b and c belong to the caller and run on through the bar: a times pitched parts, b
// the upper and c the lower drum voice. startByte comes by value, so clearing it lasts for this
// call only. The early false returns leave the counters untouched.
bool qocPerfBarSequence::flushPosition(qocPartPerformer* performer, qocPerfInterpret* interp,
                                       unsigned char startByte, qocPartBar*, int ticksPerQuarter, int,
                                       int position, int& a, int& b, int& c, unsigned char last) {
  if (!performer || !interp) return false;
  if (!interp->hasDuration(performer->kind)) return false;
  qocPerfPartSequence* part = partSequenceAt(performer->partIndex);
  const bool drum = performer->kind == 3;

  if (interp->xPresent) {
    // The material after an "x" item starts again at the bar's start.
    a = b = c = 0;
    if (part) part->passMarks |= interp->xMark;
  }
  // A loop record needs a part sequence to hold it and is skipped without one. The key record
  // below goes into the bar's own list and needs none.
  if (interp->loopChanged && part) {
    qocPerfLoopRecord* record = new (std::nothrow) qocPerfLoopRecord();
    if (record) {
      record->performerIndex = performer->partIndex;
      record->tick = a;
      record->performer = performer;
      record->loopItem = dynamic_cast<qocItemLoop*>(interp->loopItem);
      interp->loadLoop(record);
      part->loopRecords.append(record);
    } else {
      traceLog("E:%s:%d\n", kFlushTag, __LINE__);
    }
  }
  if (interp->keyChanged) {
    qocPerfKeyRecord* record = new (std::nothrow) qocPerfKeyRecord();
    const qocItemPartKey* key = dynamic_cast<const qocItemPartKey*>(interp->partKey);
    if (record) {
      record->serial = keyRecords.count();
      record->performerIndex = performer->partIndex;
      record->tick = a;
      record->key = key ? key->key : 0;
      record->minor = key && key->keyKind == 2 ? 1 : 0;
      keyRecords.append(record);
    } else {
      traceLog("E:%s:%d\n", kFlushTag, __LINE__);
    }
  }

  int s = 0;
  interp->notifyItems(s);
  if (const qocItemTrans* trans = dynamic_cast<const qocItemTrans*>(interp->transpose)) s += trans->semitones;
  const int keyShift = s + performer->transposition + interp->octaveShiftSemitones();
  // The transposition is subtracted here, while the notes of a chord stroke later pass through the
  // loop that adds keyShift. A transposition of -2 therefore enters as +2 here and as -2 there.
  const int chordShift = s - performer->transposition + performer->octaveShift;

  interp->positionNotes.sort(compareItemsByRow);
  qoPtrList<qocPerfNote*> notes;
  if (drum) {
    readDrumNotes(part, notes, performer, interp, position, b, c, ticksPerQuarter);
  } else {
    readNotes(part, notes, performer, interp, position, a, ticksPerQuarter, keyShift);
    // This runs before the keys are shifted, so the keys chordRhythm remembers are unshifted. A
    // later stroke makes notes from them and gets the shift of its own position in the loop below;
    // remembering shifted keys would count the shift twice.
    chordRhythm(part, notes, performer, interp, a, ticksPerQuarter, chordShift);
    for (int i = 0; i < notes.count(); ++i) {
      qocPerfNote* note = notes.get(i);
      // A key fixed by the channel or drum entry is played as it is. Grace and trill notes are not
      // in this list and got their shift when they were made.
      if (!note || note->fixedKey) continue;
      note->naturalKey = (unsigned char)(note->naturalKey + keyShift);
      note->key = (unsigned char)(note->key + keyShift);
    }
    if (interp->arpeggio) applyArpeggio(notes, interp->arpeggio, ticksPerQuarter);
  }

  int u = 0;
  int v = 0;
  // The span is measured after the grace note and arpeggio have moved the starts, so fermatas and
  // controller changes follow the sounding times. Without notes, the rest branches have already
  // added the fermatas, and u falls back to a.
  if (noteSpan(notes, u, v)) {
    addFermataRecords(part, performer, interp, u, v);
  } else {
    u = a;
  }
  // The anchor byte counts only while a is still 0. After that no snapshot is taken and the
  // controller changes go out with priority 0.
  if (a != 0) startByte = 0;
  if (startByte != 0 && part) part->addSnapshot(performer->partIndex, startByte, barIndex, position, u);
  if (interp->articulationChanged) addControlChanges(part, performer, interp, u, startByte);

  if (drum) {
    // The drum voices advance separately: minUpper 48 and minLower 96 move b by 48 and c by 96. A
    // minimum of 0 or less leaves its counter where it is.
    if (interp->minUpper > 0) b += interp->minUpper;
    if (interp->minLower > 0) c += interp->minLower;
  } else if (interp->minAll > 0) {
    a += interp->minAll;
  }
  if (last) interp->extendToLongest(a, b, c);
  interp->beginPosition(position);
  return true;
}

bool qocPerfBarSequence::readNotes(qocPerfPartSequence* part, qoPtrList<qocPerfNote*>& notes,
                                   qocPartPerformer* performer, qocPerfInterpret* interp, int position,
                                   int tick, int ticksPerQuarter, int keyShift) {
  if (interp->shortestRest && interp->positionNotes.count() == 0) {
    if (isWholeRestItem(interp->shortestRest)) {
      addWholeRestPoint(position, tick);
    } else if (part) {
      part->addPoint(position, tick);
    }
    addFermataRecords(part, performer, interp, tick, tick + interp->minAll);
    return true;
  }
  if (part) part->addPoint(position, tick);
  for (int k = 0; k < interp->positionNotes.count(); ++k) {
    qocItem* item = interp->positionNotes.get(k);
    if (!item) continue;
    int variation = 0;
    // The channel may be null; makeNote then gets -1, which means that no key is fixed.
    qocPartChannel* channel = performer->selectVariationChannel(item, variation);
    qocPerfNote* note = makeNote(performer, channel, interp, item, channel ? channel->fixedKey() : -1,
                                 variation, tick, ticksPerQuarter);
    if (!fileNote(part, &notes, note)) continue;
    // A silent template means that there is no grace note. The grace note goes first because it
    // delays note->start, and the trill's auxiliary note, being a clone, then copies the delayed
    // start.
    if (k == 0 && interp->graceTemplate.silent == 0) addGraceNote(part, note, interp, keyShift);
    if (k == 0 && interp->trill) addTrillNote(part, note, interp, keyShift);
  }
  interp->markTies(notes);
  interp->rememberNotes(notes);
  return true;
}

// A fixedKey of 0 or more is the key to play, and a negative one leaves the key to computeKey. The
// new note belongs to the caller, which passes it to fileNote.
qocPerfNote* qocPerfBarSequence::makeNote(qocPartPerformer* performer, qocPartChannel* channel,
                                          qocPerfInterpret* interp, qocItem* noteItem, int fixedKey,
                                          int variation, int tick, int ticksPerQuarter) {
  if (!performer || !interp || !noteItem) return nullptr;
  qocPerfNote* note = new (std::nothrow) qocPerfNote();
  if (!note) {
    traceLog("E:%s:%d\n", kFlushTag, __LINE__);
    return nullptr;
  }
  const qocItemNote* item = dynamic_cast<const qocItemNote*>(noteItem);
  note->fixedKey = fixedKey >= 0 ? 1 : 0;
  note->xMark = interp->xMark;
  note->silent = item && (item->head == 4 || item->head == 5) ? 1 : 0;
  note->part = performer->partIndex;
  if (!note->fixedKey) note->accidental = (unsigned char)interp->rowAccidental(noteItem->startRow);
  note->channel = channel;
  note->noteItem = noteItem;
  note->barPosition = (short)noteItem->startPos;
  note->row = (short)noteItem->startRow;
  note->barStart = interp->barStart;
  note->key = note->naturalKey = (unsigned char)(fixedKey >= 0 ? fixedKey & 0xFF : 255);
  note->variation = (unsigned short)variation;
  note->writtenStart = tick;
  note->writtenEnd = tick + noteItem->durationTicks(ticksPerQuarter);
  interp->applyToNote(note, ticksPerQuarter, tick, channel, noteItem);
  note->noteValue = item ? item->writtenValue : 0;
  note->tremoloItem = interp->tremolo;
  // computeKey takes no arguments, so the row, accidental, clef shift and key signature have to be
  // in the note before it runs. A fixed key skips this block and keeps the value set above.
  if (!note->fixedKey) {
    note->arpeggioItem = interp->arpeggio;
    note->clefShift = (signed char)interp->clefShift();
    if (const qocItemPartKey* key = dynamic_cast<const qocItemPartKey*>(interp->partKey)) {
      note->keySignature = key->key;
    }
    note->doubling = (signed char)interp->unisonDoubling();
    note->computeKey();
  }
  return note;
}

bool qocPerfBarSequence::readDrumNotes(qocPerfPartSequence* part, qoPtrList<qocPerfNote*>& notes,
                                       qocPartPerformer* performer, qocPerfInterpret* interp, int position,
                                       int upperTick, int lowerTick, int ticksPerQuarter) {
  if (interp->positionNotes.count() == 0) {
    qocItem* rest = nullptr;
    bool upper = true;
    if (interp->restUpper && interp->restLower) {
      // When both voices rest, the shorter rest is used: 48 upper against 96 lower picks the
      // upper. Equal lengths go to the voice whose counter is further on, and to the upper voice
      // if the counters match too.
      if (interp->minUpper != interp->minLower) {
        upper = interp->minUpper < interp->minLower;
      } else {
        upper = !(upperTick < lowerTick);
      }
      rest = upper ? interp->restUpper : interp->restLower;
    } else if (interp->restUpper) {
      rest = interp->restUpper;
    } else if (interp->restLower) {
      rest = interp->restLower;
      upper = false;
    }
    if (!rest) return true;
    const int tick = upper ? upperTick : lowerTick;
    const int length = upper ? interp->minUpper : interp->minLower;
    if (isWholeRestItem(rest)) {
      addWholeRestPoint(position, tick);
    } else if (part) {
      part->addPoint(position, tick);
    }
    addFermataRecords(part, performer, interp, tick, tick + length);
    return true;
  }
  // A row links a mark flag of the interpreter to the articulation and direction a drum entry must
  // have and, for the two accents, to the item the match uses up. Pointers to members let one loop
  // test the four flags.
  struct MarkRow {
    unsigned char qocPerfInterpret::*flag;
    int articulation;
    int direction;
    qocItem* qocPerfInterpret::*accent;
  };
  static const MarkRow kRows[4] = {
      {&qocPerfInterpret::accentAboveFlag, 1, -1, &qocPerfInterpret::accentAbove},
      {&qocPerfInterpret::accentBelowFlag, 1, 1, &qocPerfInterpret::accentBelow},
      {&qocPerfInterpret::openAbove, 2, -1, nullptr},
      {&qocPerfInterpret::openBelow, 2, 1, nullptr},
  };
  for (int k = 0; k < interp->positionNotes.count(); ++k) {
    qocItem* item = interp->positionNotes.get(k);
    if (!item) continue;
    qocPerfDrumEntry* entry = nullptr;
    // The first flagged row with a matching entry wins, so the accents come before openAbove and
    // openBelow. A flag without a matching entry falls through to the next row and finally to the
    // search without marks.
    for (const MarkRow& row : kRows) {
      if (!(interp->*row.flag)) continue;
      entry = performer->findDrumEntry(item, row.articulation, row.direction);
      if (!entry) continue;
      // The accent has already chosen the drum sound, so its item is taken out before makeNote
      // applies the interpreter's state to the note.
      if (row.accent) interp->removeAccent(interp->*row.accent);
      break;
    }
    qocPerfNote* note = nullptr;
    if (entry) {
      note = makeDrumNote(performer, entry, interp, item, upperTick, lowerTick, ticksPerQuarter);
    } else {
      entry = performer->findDrumEntry(item, 0, 2);
      const qocItemNote* drumNote = dynamic_cast<const qocItemNote*>(item);
      if (part) part->addVoicePoint(position, upperTick, lowerTick, drumNote ? drumNote->dir : -1);
      if (entry) {
        note = makeDrumNote(performer, entry, interp, item, upperTick, lowerTick, ticksPerQuarter);
      } else {
        int variation = 0;
        qocPartChannel* channel = performer->selectVariationChannel(item, variation);
        // No entry matches, so the part's main channel plays the note; the variation channel only
        // lends its fixed key and variation number.
        note = makeNote(performer, &performer->mainChannel, interp, item, channel ? channel->fixedKey() : -1,
                        variation, upperTick, ticksPerQuarter);
      }
    }
    fileNote(part, &notes, note);
  }
  // The nearest row can be found only once the list is complete, so drum ties wait until after the
  // loop.
  for (int i = 0; i < interp->ties.count(); ++i) tieNearest(notes, interp->ties.get(i));
  interp->rememberNotes(notes);
  return true;
}

// The direction of the written note picks the clock: -1 the upper voice, 1 the lower. Another
// direction, or an item that is not a note, gives null, which fileNote accepts.
qocPerfNote* qocPerfBarSequence::makeDrumNote(qocPartPerformer* performer, qocPerfDrumEntry* entry,
                                              qocPerfInterpret* interp, qocItem* noteItem, int upperTick,
                                              int lowerTick, int ticksPerQuarter) {
  const qocItemNote* item = dynamic_cast<const qocItemNote*>(noteItem);
  if (!entry || !item) return nullptr;
  int tick = 0;
  if (item->dir == -1) {
    tick = upperTick;
  } else if (item->dir == 1) {
    tick = lowerTick;
  } else {
    return nullptr;
  }
  return makeNote(performer, &entry->channel, interp, noteItem, entry->key, entry->headIndex, tick,
                  ticksPerQuarter);
}

bool qocPerfBarSequence::chordRhythm(qocPerfPartSequence* part, qoPtrList<qocPerfNote*>& notes,
                                     qocPartPerformer* performer, qocPerfInterpret* interp, int tick,
                                     int ticksPerQuarter, int chordShift) {
  if (interp->chordChanged) {
    interp->chordKeys.clear();
    // An item that is not a chord leaves chordKeys empty, and a stroke then makes no notes until a
    // chord or played notes refill it.
    if (qocItemChord* chord = dynamic_cast<qocItemChord*>(interp->chord)) {
      chord->buildPitches(chordShift);
      for (int i = 0; i < chord->pitches.count(); ++i) interp->chordKeys.append(chord->pitches.get(i));
      // Descending: the topmost key first, as the notes of a chord come.
      for (int i = 1; i < interp->chordKeys.count(); ++i) {
        const int key = interp->chordKeys.get(i);
        int j = i;
        // Insertion sort in place: 60, 64, 67 becomes 64, 60, 67 and then 67, 64, 60. Equal keys
        // stop the shifting, so duplicates stay.
        for (; j > 0 && interp->chordKeys.get(j - 1) < key; --j) *interp->chordKeys.at(j) = interp->chordKeys.get(j - 1);
        *interp->chordKeys.at(j) = key;
      }
    }
  }
  qocItem* stroke = interp->strokeNote;
  if (!stroke) {
    // Notes outside the chord replace it, so the next stroke repeats what was played here. The
    // entries need no null test because fileNote rejects null notes.
    if (interp->playsOutsideChord(notes)) {
      interp->chordKeys.clear();
      for (int i = 0; i < notes.count(); ++i) interp->chordKeys.append(notes.get(i)->key);
    }
    return true;
  }
  int variation = 0;
  qocPartChannel* channel = performer->selectVariationChannel(stroke, variation);
  for (int i = 0; i < interp->chordKeys.count(); ++i) {
    const int key = interp->chordKeys.get(i);
    qocPerfNote* note = new (std::nothrow) qocPerfNote();
    if (!note) {
      traceLog("E:%s:%d\n", kFlushTag, __LINE__);
      continue;
    }
    note->xMark = interp->xMark;
    note->part = performer->partIndex;
    note->channel = channel;
    note->barStart = interp->barStart;
    note->writtenStart = tick;
    note->writtenEnd = tick + stroke->durationTicks(ticksPerQuarter);
    note->key = note->naturalKey = (unsigned char)key;
    note->doubling = (signed char)interp->unisonDoubling();
    note->variation = (unsigned short)variation;
    interp->applyToNote(note, ticksPerQuarter, tick, channel, stroke);
    // A stroke note is given no row to match against, so a single tie at the position marks the
    // whole chord as tied.
    note->tied = interp->ties.count() > 0 ? 1 : 0;
    fileNote(part, &notes, note);
  }
  return true;
}

// Splits graceLength around the main note's written start, with graceShift as the percentage that
// falls after it. A length of 24, a shift of 25 and a start at 192 give a grace note from 174 to
// 198, and the main note's start moves 6 ticks later. On the bar's first tick the grace note
// begins at -18, before the bar.
bool qocPerfBarSequence::addGraceNote(qocPerfPartSequence* part, qocPerfNote* note, qocPerfInterpret* interp,
                                      int keyShift) {
  if (!note || !interp) return true;
  const int length = interp->graceLength;
  const int shift = interp->graceShift;
  qocPerfNote* grace = interp->graceTemplate.clone();
  if (!grace) return true;
  grace->part = note->part;
  grace->channel = note->channel;
  // The grace note is not put in the position's list, so the key loop in flushPosition does not
  // reach it and the shift is added here.
  grace->naturalKey = (unsigned char)(grace->naturalKey + keyShift);
  grace->key = (unsigned char)(grace->key + keyShift);
  grace->writtenStart = note->writtenStart - length * (100 - shift) / 100;
  grace->writtenEnd = note->writtenStart + length * shift / 100;
  grace->start = grace->writtenStart;
  grace->end = grace->writtenEnd;
  grace->velocity = (short)(grace->velocity + note->velocity);
  grace->releaseVelocity = (short)(grace->releaseVelocity + note->releaseVelocity);
  grace->xMark = note->xMark;
  fileNote(part, nullptr, grace);
  note->start += length * shift / 100;
  return true;
}

// Makes the neighbour the trill alternates with: a clone of the note one row higher, so row 5
// gives row 4. Times, channel and velocities come with the clone; trill and tie are cleared so
// that they stay with the main note.
bool qocPerfBarSequence::addTrillNote(qocPerfPartSequence* part, qocPerfNote* note, qocPerfInterpret* interp,
                                      int keyShift) {
  if (!note || !interp) return true;
  qocPerfNote* aux = note->clone();
  if (!aux) return true;
  const qocItemTr* trill = dynamic_cast<const qocItemTr*>(interp->trill);
  aux->key = aux->naturalKey = 255;
  aux->trillItem = nullptr;
  aux->tied = 0;
  aux->silent = 1;
  aux->row = (short)(note->row - 1);
  aux->accidental = (unsigned char)(trill ? trill->accidental : 0);
  aux->computeKey();
  // The step test silences a note outside the key range; the auxiliary
  // note is silent anyway and sounds only through the trill's expansion.
  aux->silent = 1;
  aux->naturalKey = (unsigned char)(aux->naturalKey + keyShift);
  aux->key = (unsigned char)(aux->key + keyShift);
  // The links are set only after filing has succeeded, because a dropped auxiliary note is already
  // deleted and auxNote would dangle.
  if (!fileNote(part, nullptr, aux)) return true;
  note->auxNote = aux;
  note->trillItem = interp->trill;
  return true;
}

bool qocPerfBarSequence::applyArpeggio(qoPtrList<qocPerfNote*>& notes, qocItem* arpeggio, int ticksPerQuarter) {
  const qocItemArp* item = dynamic_cast<const qocItemArp*>(arpeggio);
  if (!item || notes.count() == 0) return true;
  if (item->direction != -1 && item->direction != 1) return true;
  // Whole ticks: 96 per quarter and a spread of 4 give a step of 6, so four notes are delayed by
  // 0, 6, 12 and 18 ticks. The total of 18 is the length over which the curves below are read.
  const int step = ticksPerQuarter * item->spread / 64;
  const int count = notes.count();
  const int total = (count - 1) * step;
  int offset = 0;
  for (int i = 0; i < count; ++i) {
    // Direction -1 starts from the end of the list, the lowest note when the list is sorted from
    // the top, and rolls upwards.
    qocPerfNote* note = notes.get(item->direction == -1 ? count - 1 - i : i);
    if (!note) continue;
    // A note that would begin after its own end is silenced. The offset is not raised for it, so
    // the next note takes its place.
    if (note->end < note->start + offset) {
      note->silent = 1;
      continue;
    }
    if (item->velocitySwitch) {
      note->velocity = (short)(note->velocity + (int)curveStep(item->velocity.start, item->velocity.end,
                                                              item->velocity.rate, -127.0, 127.0, total, offset));
    }
    if (item->offVelocitySwitch) {
      note->releaseVelocity =
          (short)(note->releaseVelocity + (int)curveStep(item->offVelocity.start, item->offVelocity.end,
                                                         item->offVelocity.rate, -127.0, 127.0, total, offset));
    }
    if (item->velocityJitterSwitch) {
      note->velocitySpread = (short)(int)curveStep(item->velocityJitter.start, item->velocityJitter.end,
                                                   item->velocityJitter.rate, 0.0, 100.0, total, offset);
    }
    if (item->timingJitterSwitch) {
      note->timingSpread = (short)(int)curveStep(item->timingJitter.start, item->timingJitter.end,
                                                 item->timingJitter.rate, 0.0, 100.0, total, offset);
    }
    note->start += offset;
    offset += step;
  }
  return true;
}

bool qocPerfBarSequence::noteSpan(const qoPtrList<qocPerfNote*>& notes, int& start, int& end) const {
  start = end = 0;
  // The flag is needed because 0 is a valid start and a start can even be negative. Without notes
  // the result is false and both ends stay 0.
  bool found = false;
  for (int i = 0; i < notes.count(); ++i) {
    const qocPerfNote* note = notes.get(i);
    if (!note) continue;
    if (!found || note->start < start) start = note->start;
    if (!found || note->end > end) end = note->end;
    found = true;
  }
  return found;
}

bool qocPerfBarSequence::addControlChanges(qocPerfPartSequence* part, qocPartPerformer* performer,
                                           qocPerfInterpret* interp, int tick, unsigned char priority) {
  qoPtrList<qocItem*> inForce;
  interp->itemsInForce(inForce);
  for (int k = 0; k < qocPerfInterpret::kindCount; ++k) interp->kindChanged[k] = 0;
  int position = inForce.count() > 0 && inForce.get(0) ? inForce.get(0)->startPos : 0;
  for (int i = 0; i < inForce.count(); ++i) {
    qocItem* item = inForce.get(i);
    if (!item) continue;
    if (item->startPos < position) position = item->startPos;
    // Type 32 puts kind 30 back to 0, and type 33 sets it to the pedal's hold value. Items are
    // read in list order, so a later one overrides an earlier one of the same kind and a single
    // change goes out.
    if (item->typeCode == 32) {
      interp->kindValues[30] = 0;
      interp->kindChanged[30] = 1;
    } else if (item->typeCode == 33) {
      const qocItemPed* pedal = dynamic_cast<const qocItemPed*>(item);
      if (pedal && pedal->holdSwitch) {
        interp->kindValues[30] = pedal->hold;
        interp->kindChanged[30] = 1;
      }
    } else if (item->typeCode == 40) {
      const qocItemOut* out = dynamic_cast<const qocItemOut*>(item);
      if (out && out->valueSwitch && out->paramKind >= 0 && out->paramKind < qocPerfInterpret::kindCount) {
        interp->kindValues[out->paramKind] = out->value;
        interp->kindChanged[out->paramKind] = 1;
      }
    }
  }
  // The values are stored even without a part sequence, which keeps the interpreter's state
  // current for later positions; only the events are left out.
  if (!part) return true;
  qoPtrList<int> kinds;
  qocPerfBuilder::listControllerKinds(kinds);
  // The first kind (10, the crescendo) is the directions' own.
  for (int i = 1; i < kinds.count(); ++i) {
    const int kind = kinds.get(i);
    if (kind <= 0 || kind >= qocPerfInterpret::kindCount || interp->kindChanged[kind] != 1) continue;
    part->addPointChange(performer->partIndex, priority, position, tick, kind, 0, interp->kindValues[kind]);
  }
  return true;
}

bool qocPerfBarSequence::ignoreNotes(const qoPtrList<qocPerfNote*>&) {
  return true;
}

// The end passed in is exclusive and the stored range inclusive: 96 to 192 becomes 96 to 191. An
// empty span, such as a rest of length 0, adds nothing.
bool qocPerfBarSequence::addFermataRecords(qocPerfPartSequence* part, qocPartPerformer* performer,
                                           qocPerfInterpret* interp, int startTick, int endTick) {
  if (!part || !performer || !interp) return true;
  if (endTick - 1 < startTick) return true;
  for (int i = 0; i < interp->fermatas.count(); ++i) {
    const qocItemFermata* fermata = dynamic_cast<const qocItemFermata*>(interp->fermatas.get(i));
    if (!fermata || !fermata->fermataSwitch) continue;
    part->addRangeChange(performer->partIndex, startTick, endTick - 1, 4, fermata->startPos,
                         fermata->fermataCurve.start, fermata->fermataCurve.end, fermata->fermataCurve.rate);
  }
  return true;
}

// Looks only to one side of the tie: direction -1 takes notes on its row or a larger one,
// direction 1 the opposite. A tie on row 10 with direction -1 and notes on rows 8, 11 and 14 skips
// 8 and ties 11, at distance 1. With no note on that side, nothing is tied.
bool qocPerfBarSequence::tieNearest(const qoPtrList<qocPerfNote*>& notes, qocItem* tie) {
  const qocItemTai* item = dynamic_cast<const qocItemTai*>(tie);
  if (!item) return true;
  const int row = tie->startRow;
  qocPerfNote* best = nullptr;
  int bestDistance = 0;
  for (int i = 0; i < notes.count(); ++i) {
    qocPerfNote* note = notes.get(i);
    if (!note) continue;
    int distance = -1;
    if (item->direction == -1 && note->row >= row) distance = note->row - row;
    if (item->direction == 1 && note->row <= row) distance = row - note->row;
    if (distance < 0) continue;
    if (!best || distance < bestDistance) {
      best = note;
      bestDistance = distance;
    }
  }
  if (best) best->tied = 1;
  return true;
}
