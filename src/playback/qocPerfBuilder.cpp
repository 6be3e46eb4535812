/*
 * Builds the whole performance of a score. build makes one performer per part, reads the bars into
 * bar sequences position by position, works out the play order through four stages, assembles the
 * timeline from it, lets the performers finish their notes and emits the result. These steps must
 * keep their order, since each works on what the one before has left in the builder's lists. The
 * builder owns those lists, and playback targets are released before the timeline or the
 * performers are deleted. The remaining functions silence channels, detach performers from deleted
 * settings and manage the global builder.
 */
#include "qocPerfBuilder.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "qocBar.h"
#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocItem.h"
#include "qocJumpResolver.h"
#include "qocMultiRestExpander.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartChannel.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPerfBarRecord.h"
#include "qocPerfBarSequence.h"
#include "qocPerfDrumEntry.h"
#include "qocPerfEvent.h"
#include "qocPerfPartSequence.h"
#include "qocPlayKeyboard.h"
#include "qocPlayback.h"
#include "qocPlaybackHost.h"
#include "qocRepeatCountExpander.h"
#include "qocRepeatGroup.h"
#include "qocRepeatResolver.h"
#include "qocScore.h"
#include "qocVariation.h"
#include "qocVariationList.h"

static const char* const kBuilderTag = "qocPerfBuilder";

// The type code of a whole-bar rest.
static const int kWholeBarRest = 65;

// The value counts in hundredths of a doubling: 100 gives 2.0, -100 gives 0.5 and 0 leaves the
// tempo as it is. A missing event gives 1.0.
double qocPerfBuilder::tempoCorrectionFactor(const qocPerfEventControl* event) {
  if (!event) return 1.0;
  return std::pow(2.0, event->value / 100.0);
}

// Yields the 40 kinds from 10 to 50 without 23, in rising order. addControlChanges skips index 0
// because it expects kind 10 there, so the order matters.
bool qocPerfBuilder::listControllerKinds(qoPtrList<int>& list) {
  list.clear();
  for (int kind = 10; kind <= 50; ++kind) {
    if (kind == 23) continue;
    int before = list.count();
    list.append(kind);
    // An append that could not grow the list shows only in the count, and the list is then
    // incomplete.
    if (list.count() != before + 1) return false;
  }
  return true;
}

// ---- The builder object

static qocPerfBuilder* g_builder = nullptr;
// Kept apart from g_builder because setInstance can install a builder that someone else owns; only
// this one is deleted here.
static qocPerfBuilder* g_ownedBuilder = nullptr;

qocPerfBuilder::qocPerfBuilder()
    : score(nullptr),
      jumpSelector(0),
      firstStage(new (std::nothrow) qocMultiRestExpander(this)),
      secondStage(new (std::nothrow) qocRepeatCountExpander()),
      repeatResolver(new (std::nothrow) qocRepeatResolver(this)),
      lastStage(new (std::nothrow) qocJumpResolver(this)) {
  variationSelection.flag = 1;
  variationSelection.type = 1;
  variationSelection.name = "";
  // A stage that could not be allocated stays null. The builder remains usable, as
  // resolvePlayOrder tests for each stage before calling it.
  if (!firstStage || !secondStage || !repeatResolver || !lastStage) traceLog("E:%s:%d\n", kBuilderTag, __LINE__);
}

qocPerfBuilder::~qocPerfBuilder() {
  // resetAll leaves the play order lists alone, so they are cleared separately. Its first step
  // makes playback let go of the timeline before the deleting begins.
  resetAll();
  clearPlayOrder();
  delete firstStage;
  delete secondStage;
  delete repeatResolver;
  delete lastStage;
}

// The controller's targets walk copies of the builder's lists on the timer
// and audio threads: they let go before anything listed is deleted.
static void releasePlaybackTargets() {
  if (qocPlayback* playback = qocPlayback::instance()) playback->clearTargetLists();
}

bool qocPerfBuilder::clearTimeline() {
  releasePlaybackTargets();
  return ::deleteOwnedItems(timeline);
}

bool qocPerfBuilder::clearBarSequences() {
  return ::deleteOwnedItems(barSequences);
}

bool qocPerfBuilder::clearPlayOrder() {
  ::deleteOwnedItems(barRecords);
  ::deleteOwnedItems(stageList1);
  ::deleteOwnedItems(stageList2);
  ::deleteOwnedItems(stageList3);
  ::deleteOwnedItems(playOrder);
  return true;
}

bool qocPerfBuilder::clearDrumRecords() {
  return ::deleteOwnedItems(drumRecords);
}

bool qocPerfBuilder::clearVariationRecords() {
  return ::deleteOwnedItems(variationRecords);
}

bool qocPerfBuilder::clearPerformers() {
  releasePlaybackTargets();
  return ::deleteOwnedItems(performers);
}

// Undoes what was added to the score for the performance. The flags on part and bar spare the
// search through untouched ones, so code that inserts a temporary item must set both, or the item
// stays in the score.
bool qocPerfBuilder::removeTemporaryItems() {
  if (!score) return true;
  for (int p = 0; p < score->parts.count(); ++p) {
    qocPart* part = score->parts.get(p);
    if (!part || !part->temporaryItems) continue;
    for (int b = 0; b < part->bars.count(); ++b) {
      qocPartBar* bar = part->bars.get(b);
      if (!bar || !bar->extraFlag) continue;
      // Going backwards keeps the remaining indices valid when an item is removed. The item leaves
      // the list before it is deleted.
      for (int i = bar->items.count() - 1; i >= 0; --i) {
        qocItem* item = bar->items.get(i);
        if (!item || !item->temporary) continue;
        bar->items.removeAt(i);
        delete item;
      }
      bar->extraFlag = 0;
    }
    part->temporaryItems = 0;
  }
  return true;
}

// Positions here are the items' startPos (position units); the flush keys
// its position map by them. Lengths are ticks.
int qocPerfBuilder::readPartBar(qocPerfBarRecord* record, qocPerfBarSequence* sequence,
                                qocPartPerformer* performer, int barIndex, int ticks,
                                qocPartBar* partBar, qocPartBar* conductorBar) {
  if (!record || !sequence || !performer) return 0;
  qocPerfInterpret* interp = &performer->interp;
  unsigned char startByte = record->anchor;
  int partCount = partBar ? partBar->items.count() : 0;
  int conductorCount = conductorBar ? conductorBar->items.count() : 0;
  int partNext = 0;
  int conductorNext = 0;
  qocItem* cur = partCount > 0 ? partBar->items.get(0) : nullptr;
  qocItem* cond = conductorCount > 0 ? conductorBar->items.get(0) : nullptr;
  int pos = cur ? cur->startPos : 0;
  int a = 0;
  int b = 0;
  int c = 0;
  int restLength = 0;
  while (cur || cond) {
    // Conductor items up to the current position are taken before it is flushed, so the notes
    // there already feel their effect.
    if (cond && cond->startPos <= pos) {
      interp->collectNavigation(performer->partIndex, ticks, record, cond);
      ++conductorNext;
      cond = conductorNext < conductorCount ? conductorBar->items.get(conductorNext) : nullptr;
    } else if (cur) {
      if (cur->startPos > pos) {
        sequence->flushPosition(performer, interp, startByte, partBar, ticks, barIndex, pos, a, b, c, 0);
        pos = cur->startPos;
      }
      sequence->conductorItems.takeSignature(cur);
      int length = interp->barLength(ticks);
      if (cur->typeCode == kWholeBarRest) restLength = length;
      interp->collect(performer, barIndex, ticks, length, record, cur);
      ++partNext;
      cur = partNext < partCount ? partBar->items.get(partNext) : nullptr;
    } else {
      // The part has no more items, but the conductor has one further on. The notes gathered so
      // far are flushed before the position jumps there.
      sequence->flushPosition(performer, interp, startByte, partBar, ticks, barIndex, pos, a, b, c, 0);
      pos = cond->startPos;
    }
  }
  // The loop flushes a position only when a later one turns up, so the last is still open here. An
  // empty bar is flushed once too, at position 0.
  sequence->flushPosition(performer, interp, startByte, partBar, ticks, barIndex, pos, a, b, c, 1);
  int played = 0;
  // A whole-bar rest counts with the full bar length: counters of 288, 0 and 0 and a rest of 384
  // give 384.
  for (int length : {a, b, c, restLength}) {
    if (length > played) played = length;
  }
  return played;
}

qocPerfDrumEntry* qocPerfBuilder::makeDrumRecord(qocPartPerformer* performer, qocPart* part, int drumIndex,
                                                 qocDrumDef* drum) {
  if (!performer || !drum) return nullptr;
  qocPerfDrumEntry* entry = new (std::nothrow) qocPerfDrumEntry();
  if (!entry) {
    traceLog("E:%s:%d\n", kBuilderTag, __LINE__);
    return nullptr;
  }
  // The index a record gets is the count of the builder's own list, which
  // nothing fills: every record is number 0.
  entry->channel.bindToDrum(drum->name, performer, part, drum);
  entry->partNumber = part ? part->partIndex : 0;
  entry->drumIndex = drumIndex;
  entry->row = drum->row;
  entry->head = drum->head;
  // A direction other than 1 counts as the upper voice.
  entry->voice = drum->direction == 1 ? 1 : -1;
  entry->articulation = drum->ornament;
  entry->mode = drum->ornamentSide;
  entry->key = drum->soundNote();
  entry->headIndex = drum->variationIndex();
  // The list stores the pointer, so the entry keeps its address. makePerformers depends on that
  // when it puts the address of entry->channel among the candidates.
  performer->drumEntries.append(entry);
  return entry;
}

qocPerfVariationEntry* qocPerfBuilder::makeVariationRecord(qocPartPerformer* performer, qocPart* part,
                                                           qocVariation* variation) {
  if (!performer || !variation) return nullptr;
  qocPerfVariationEntry* entry = new (std::nothrow) qocPerfVariationEntry();
  if (!entry) {
    traceLog("E:%s:%d\n", kBuilderTag, __LINE__);
    return nullptr;
  }
  entry->channel.bindToVariation(variation->partVariation, performer, part, variation);
  entry->partNumber = part ? part->partIndex : 0;
  entry->name = variation->partVariation;
  entry->variationNumber = variation->soundVariationIndexOf();
  entry->headFilter = variation->noteHead;
  entry->articulationFilter = variation->decoration;
  performer->variationEntries.append(entry);
  return entry;
}

// The result 0 means either the first record or no match, so a caller cannot tell the two apart.
int qocPerfBuilder::indexOfRecord(int value) {
  for (int i = 0; i < drumRecords.count(); ++i) {
    qocPerfDrumEntry* entry = drumRecords.get(i);
    if (entry && entry->partNumber == value) return i;
  }
  return 0;
}

bool qocPerfBuilder::emptyHook(qoPtrList<qocPartChannel*>, qoStr) {
  return true;
}

// Two channels count as the same destination when module name, port and MIDI channel all agree;
// the first match is returned. findInList compares the pointers themselves instead.
qocPartChannel* qocPerfBuilder::findChannel(qoStr name, int port, int channelNumber,
                                            qoPtrList<qocPartChannel*> list) {
  for (int i = 0; i < list.count(); ++i) {
    qocPartChannel* channel = list.get(i);
    if (channel && channel->moduleName == name && channel->portNumber == port &&
        channel->midiChannel == channelNumber)
      return channel;
  }
  return nullptr;
}

qocPartChannel* qocPerfBuilder::findInList(qocPartChannel* element, qoPtrList<qocPartChannel*> list) {
  for (int i = 0; i < list.count(); ++i) {
    if (list.get(i) == element) return element;
  }
  return nullptr;
}

bool qocPerfBuilder::hasChannel(qoPtrList<qocPartChannel*> list, const qocPartChannel* channel) {
  if (!channel) return false;
  return findChannel(channel->moduleName, channel->portNumber, channel->midiChannel, list) != nullptr;
}

qocPerfBarSequence* qocPerfBuilder::barSequenceAt(int index) const {
  if (index < 0 || index >= barSequences.count()) return nullptr;
  return barSequences.get(index);
}

bool qocPerfBuilder::spareQuery() {
  return true;
}

// Leaves the play order lists, the score pointer and the error text as they are. The timeline goes
// first, before the performers.
bool qocPerfBuilder::resetAll() {
  clearTimeline();
  clearBarSequences();
  clearPerformers();
  clearDrumRecords();
  clearVariationRecords();
  return true;
}

static void showStatus(const qoStr& text) {
  if (qocPlaybackHost* host = qocPlaybackHost::instance()) host->showStatusText(text);
}

// With performersOnly, or without a score, the old timeline, bar sequences and play order are
// still cleared and the performers made anew, but no bar is read. A later failure to allocate a
// bar does not change the result, which is true in either case.
bool qocPerfBuilder::build(qocScore* scoreValue, bool performersOnly) {
  errorText = "";
  showStatus(errorText);
  jumpSelector = 0;
  // Starting from the same seed gives the same random values for the same score in each build.
  random.reseed(qocPerfRandom::defaultSeed);
  clearTimeline();
  clearBarSequences();
  clearPlayOrder();
  makePerformers(scoreValue);
  if (performersOnly || !scoreValue) return true;

  // Index 0 is the conductor, which plays no notes, so the loops over playing parts start at 1.
  for (int i = 1; i < performers.count(); ++i) {
    performers.get(i)->interp.loadSoundKinds(scoreValue->getPart(i));
  }

  qocPart* conductor = scoreValue->getPart(0);
  for (int j = 0; j < scoreValue->bars.count(); ++j) {
    qocBar* bar = scoreValue->bars.get(j);
    int displayNumber = bar ? bar->displayNumber : 0;
    qocPerfBarRecord* record = new (std::nothrow) qocPerfBarRecord();
    qocPerfBarSequence* sequence = new (std::nothrow) qocPerfBarSequence();
    // One of the two may exist, so both are deleted; deleting null does nothing. The bars read so
    // far are kept and the build continues with them.
    if (!record || !sequence) {
      delete record;
      delete sequence;
      traceLog("E:%s:%d\n", kBuilderTag, __LINE__);
      break;
    }
    record->barIndex = j;
    record->displayNumber = displayNumber;
    barRecords.append(record);

    sequence->barIndex = j;
    sequence->displayNumber = displayNumber;
    // This has to happen before the new sequence is appended, or last() would return the new one
    // itself.
    if (barSequences.count() > 0) sequence->conductorItems.carryOver(barSequences.last()->conductorItems);
    // The conductor gets a part sequence as well, so that the index of a sequence matches the
    // performer's partIndex, by which flushPosition looks it up.
    for (int i = 0; i < performers.count(); ++i) {
      qocPerfPartSequence* partSequence = new (std::nothrow) qocPerfPartSequence();
      if (!partSequence) {
        traceLog("E:%s:%d\n", kBuilderTag, __LINE__);
        continue;
      }
      sequence->partSequences.append(partSequence);
    }
    barSequences.append(sequence);

    qocPartBar* conductorBar = conductor ? conductor->bar(j) : nullptr;
    // The conductor's items are entered before a part is read, so they are known to the sequence
    // during the flushes.
    if (conductorBar) {
      for (int k = 0; k < conductorBar->items.count(); ++k)
        sequence->conductorItems.takeConductorItem(conductorBar->items.get(k));
    }

    // beginBar reads only its two arguments: any performer's
    // interpretation may run it.
    if (displayNumber != 0) {
      if (performers.count() > 0) performers.get(0)->interp.beginBar(record, bar);
      for (int i = 1; i < performers.count(); ++i) performers.get(i)->interp.resetBar();
    }

    int played = 0;
    for (int i = 1; i < performers.count(); ++i) {
      qocPart* part = scoreValue->getPart(i);
      qocPartBar* partBar = part ? part->bar(j) : nullptr;
      int length = readPartBar(record, sequence, performers.get(i), j, ticksPerQuarter, partBar, conductorBar);
      // The longest part decides: parts of 384 and 288 ticks give a bar of 384.
      if (length > played) played = length;
    }
    sequence->playedLength = played;
    sequence->endBar();
  }

  collectTempoMarks();
  collectAllDirections();
  collectConductorState();

  // The build goes on with whatever play order the stages found.
  resolvePlayOrder();

  // The bars must have been read and the play order resolved by now; the performers' steps below
  // then work across bar lines.
  int total = assembleTimeline(playOrder);

  for (int i = 1; i < performers.count(); ++i) {
    qocPartPerformer* performer = performers.get(i);
    performer->joinSlurs();
    if (performer->kind == 3)
      performer->joinTiesByRow();
    else
      performer->joinTies();
    performer->expandTrills(ticksPerQuarter);
    performer->expandTremolos(ticksPerQuarter);
    performer->applySlurs();
    performer->addDoublings();
  }

  emitTimeline(total);
  // The temporary items stay in the score until here, because the steps above may still reach them
  // through the notes' noteItem pointers.
  removeTemporaryItems();
  // Shows the last message that was reported during the build, or clears the status text when
  // there was none.
  showStatus(errorText);
  return true;
}

// Makes the performers in part order, so that a performer's index equals its part's index. Without
// a score the list stays empty. When a performer cannot be allocated, those made before it remain
// and the result is still true.
bool qocPerfBuilder::makePerformers(qocScore* scoreValue) {
  clearPerformers();
  score = scoreValue;
  if (!scoreValue) return true;
  for (int i = 0; i < scoreValue->parts.count(); ++i) {
    qocPart* part = scoreValue->parts.get(i);
    qocPartPerformer* performer = new (std::nothrow) qocPartPerformer();
    if (!performer) {
      traceLog("E:%s:%d\n", kBuilderTag, __LINE__);
      return true;
    }
    performer->interp.setPart(part);
    performer->interp.loopPatterns = &scoreValue->loopPatterns;
    performer->random = &random;
    performer->partIndex = i;
    performer->partIndexCopy = i;
    // The conductor, like an empty slot in the part list, gets kind 1 and no channels. It is still
    // appended, since leaving it out would shift the indices after it.
    if (i == 0 || !part) {
      performer->kind = 1;
      performers.append(performer);
      continue;
    }
    performer->kind = part->isDrum() ? 3 : 2;
    if (scoreValue->transposedDisplay) performer->transposition = part->transposition();
    // The part's octave setting is its chord-name octave.
    performer->octaveShift = part->chordOctave() * 12;

    // The candidates for moduleChannels, in the order collected.
    qoPtrList<qocPartChannel*> candidates;
    performer->mainChannel.bindToPart(part->name, performer, part);
    candidates.append(&performer->mainChannel);
    if (performer->kind == 3) {
      performer->setupDrumKit(part);
      qocPartDrum* drumPart = dynamic_cast<qocPartDrum*>(part);
      if (drumPart) {
        for (int k = 0; k < drumPart->drums.count(); ++k) {
          qocDrumDef* drum = drumPart->drums.at(k);
          // A drum without a ready sound gets no entry, and its notes fall back on the searches in
          // readDrumNotes.
          if (!drum || !drum->sound.isReady()) continue;
          qocPerfDrumEntry* entry = makeDrumRecord(performer, part, k, drum);
          if (entry) candidates.append(&entry->channel);
        }
      }
      // Being last, the default drum channel enters moduleChannels only if no earlier candidate
      // has its destination.
      candidates.append(&performer->drumDefault.channel);
    } else {
      qocPartNormal* normalPart = dynamic_cast<qocPartNormal*>(part);
      if (normalPart) {
        for (int k = 0; k < normalPart->variations.count(); ++k) {
          qocVariation* variation = normalPart->variations.at(k);
          if (!variation || !variation->sound.isReady()) continue;
          qocPerfVariationEntry* entry = makeVariationRecord(performer, part, variation);
          if (entry) candidates.append(&entry->channel);
        }
      }
    }
    performer->interp.setVariations(performer->variationEntries, &variationSelection);
    // Two channels sounding through one destination count once: the first
    // collected stands for both.
    for (int k = 0; k < candidates.count(); ++k) {
      qocPartChannel* channel = candidates.get(k);
      // The disabled channels drop out before the comparison, so one of them cannot stand for an
      // enabled channel with the same destination.
      if (!channel->enabled) continue;
      if (findChannel(channel->moduleName, channel->portNumber, channel->midiChannel, performer->moduleChannels))
        continue;
      performer->moduleChannels.append(channel);
    }
    // Runs after moduleChannels is complete, and before the performer joins the builder's list.
    performer->finishChannels();
    performers.append(performer);
  }
  return true;
}

// Each stage reads the list the one before has written, from barRecords to playOrder. If a stage
// is missing, its list stays empty and the later ones get nothing to work on, so the order ends up
// empty rather than wrong. build clears the lists beforehand.
bool qocPerfBuilder::resolvePlayOrder() {
  if (firstStage) firstStage->expand(&stageList1, barRecords);
  if (secondStage) secondStage->expand(&stageList2, stageList1);
  if (repeatResolver) repeatResolver->resolve(&stageList3, stageList2);
  if (lastStage) lastStage->resolve(&playOrder, stageList3);
  return true;
}

// Bar number 0 means that the message belongs to no bar. Otherwise the number is added behind the
// text, so bar 12 appends "(12 小節目)". One text is kept, and a later report replaces it.
bool qocPerfBuilder::reportError(int barNumber, qoStr text) {
  if (barNumber != 0)
    errorText = strFormat("%s(%d 小節目)", text.text(), barNumber);
  else
    errorText = text;
  return true;
}

bool qocPerfBuilder::setErrorText(qoStr text) {
  errorText = text;
  return true;
}

// Channels can share a module, so a module already in the output is skipped and appears once, in
// the order of first use. Channels without an active module add nothing.
bool qocPerfBuilder::collectModules(qoPtrList<muiSlotMidi*>& out, qoPtrList<qocPartChannel*> list) {
  out.clear();
  for (int i = 0; i < list.count(); ++i) {
    qocPartChannel* channel = list.get(i);
    muiSlotMidi* module = channel ? channel->activeModule() : nullptr;
    if (!module) continue;
    bool known = false;
    for (int k = 0; k < out.count() && !known; ++k) known = out.get(k) == module;
    if (!known) out.append(module);
  }
  return true;
}

// Keeps one channel per destination, the first in the list, and leaves out those without a module
// name.
bool qocPerfBuilder::collectNamedChannels(qoPtrList<qocPartChannel*>& out, qoPtrList<qocPartChannel*> list) {
  out.clear();
  for (int i = 0; i < list.count(); ++i) {
    qocPartChannel* channel = list.get(i);
    if (!channel || channel->moduleName.length() == 0) continue;
    if (!hasChannel(out, channel)) out.append(channel);
  }
  return true;
}

bool qocPerfBuilder::stopSoundingAndNotify() {
  // The sound stops first, so the host is told only when the release calls have been made.
  silenceAll();
  if (qocPlaybackHost* host = qocPlaybackHost::instance()) host->notifyPlaybackStopped();
  return true;
}

bool qocPerfBuilder::silenceAll() {
  if (qocPlayKeyboard* keyboard = qocPlayKeyboard::instance()) keyboard->releaseAllKeys();
  for (int p = 0; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (!performer) continue;
    for (int c = 0; c < performer->channels.count(); ++c) {
      qocPartChannel* channel = performer->channels.get(c);
      if (channel) channel->release();
    }
  }
  return true;
}

// Only the pointers are dropped and the clocks are not deleted. processLoops passes over a
// performer without a clock, so its loop stops advancing.
bool qocPerfBuilder::clearLoopClocks() {
  for (int p = 0; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (performer) performer->activeLoopClock = nullptr;
  }
  return true;
}

bool qocPerfBuilder::forwardToLoopClocks(double start, double end) {
  return processLoops(performers, start, end);
}

bool qocPerfBuilder::processLoops(const qoPtrList<qocPartPerformer*>& list, double start, double end) {
  for (int p = 0; p < list.count(); ++p) {
    qocPartPerformer* performer = list.get(p);
    if (performer && performer->activeLoopClock) performer->activeLoopClock->process(start, end);
  }
  return true;
}

// The forget operations run on the interface thread while the timer's
// step or an audio block may be inside a note of the same channel: a
// detach then would miss the held note's release or free its setting
// under it, so they run with both playback threads kept out.
bool qocPerfBuilder::forgetPart(const qocPart* part) {
  // The guard is a named object because it has to last until the function returns; an unnamed one
  // would be destroyed at the end of its own statement, before the loop.
  const qocPlaybackGuard playing;
  for (int p = 0; p < performers.count(); ++p) {
    if (qocPartPerformer* performer = performers.get(p)) performer->forgetPart(part);
  }
  return true;
}

bool qocPerfBuilder::forgetInstrumentSetting(const qocPartSound* setting) {
  const qocPlaybackGuard playing;
  for (int p = 0; p < performers.count(); ++p) {
    if (qocPartPerformer* performer = performers.get(p)) performer->forgetInstrumentSetting(setting);
  }
  return true;
}

bool qocPerfBuilder::forgetDrum(const qocDrumDef* drum) {
  const qocPlaybackGuard playing;
  for (int p = 0; p < performers.count(); ++p) {
    if (qocPartPerformer* performer = performers.get(p)) performer->forgetDrum(drum);
  }
  return true;
}

bool qocPerfBuilder::forgetVariation(const qocVariation* variation) {
  const qocPlaybackGuard playing;
  for (int p = 0; p < performers.count(); ++p) {
    if (qocPartPerformer* performer = performers.get(p)) performer->forgetVariation(variation);
  }
  return true;
}

bool qocPerfBuilder::forgetDrums(const qocDrumList* drums) {
  if (!drums) return true;
  // forgetDrum takes the playback guard anew for each drum, so playback may run on between two of
  // them.
  for (int i = 0; i < drums->count(); ++i) forgetDrum(drums->at(i));
  return true;
}

bool qocPerfBuilder::forgetVariations(const qocVariationList* variations) {
  if (!variations) return true;
  for (int i = 0; i < variations->count(); ++i) forgetVariation(variations->at(i));
  return true;
}

qocPerfBuilder* qocPerfBuilder::instance() {
  return g_builder;
}

// Returns the builder installed before so that the caller can put it back. Ownership does not
// change, and the previous builder is not deleted.
qocPerfBuilder* qocPerfBuilder::setInstance(qocPerfBuilder* builder) {
  qocPerfBuilder* previous = g_builder;
  g_builder = builder;
  return previous;
}

// The old owned builder goes first, so the two do not exist side by side. If the allocation fails,
// no owned builder is left.
bool qocPerfBuilder::createGlobal() {
  destroyGlobal();
  g_ownedBuilder = new (std::nothrow) qocPerfBuilder();
  if (!g_ownedBuilder) return false;
  g_builder = g_ownedBuilder;
  return true;
}

bool qocPerfBuilder::destroyGlobal() {
  // The pointer is cleared before the delete, so instance() no longer returns the builder while
  // its destructor runs. A builder installed through setInstance stays in place.
  if (g_builder == g_ownedBuilder) g_builder = nullptr;
  delete g_ownedBuilder;
  g_ownedBuilder = nullptr;
  return true;
}
