// The score commands on parts: inserting a new part through the add-part
// question, deleting, copying, cutting, pasting and duplicating parts, and
// their unrecorded twins for undo and redo. Every change of the part list
// moves the brackets with it and records the bracket list before and after.
#include "qocScoreCommands.h"

#include "qoTrace.h"
#include "qoaSettings.h"
#include "qocBracketList.h"
#include "qocEditMgr.h"
#include "qocInstChoice.h"
#include "qocListTriple.h"
#include "qocModuleEntry.h"
#include "qocPart.h"
#include "qocPartSettings.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocStructureHost.h"
#include "qocUndo.h"

static const int kPartsConductorKind = 1;
static const int kPartsNormalKind = 2;
static const int kPartsNotMade = 1;

static void partsMarkModified(qocScore* score) {
  qocScoreHost* app = qocScoreHost::instance();
  if (app) {
    app->setModified(true);
  } else {
    score->modified = 1;
  }
}

// A new sound setting of the current output for the template, named by its
// short name: a module instrument in MIDI mode, a built-in one otherwise.
// In MIDI mode the user picks module and instrument, starting from the
// default module and the template's instrument; cancelled is set when
// that question was cancelled, and nothing is made.
static qocPartSound* newTemplateSound(qocScore* score, qocStructureHost* host,
                                      const qocPartSettings& chosen, bool& cancelled) {
  cancelled = false;
  qocModuleEntry entry;
  qoaSettings* settings = qoaSettings::instance();
  if (settings) settings->prepareNewPartSound(&entry);
  entry.number = chosen.instrumentCode;
  if (entry.kind == 1) {
    qocInstChoice choice;
    choice.kind = entry.kind;
    choice.moduleName = entry.moduleName;
    choice.programCode = entry.number;
    choice.updateCategory();
    if (!host->chooseInitialInstrument(choice)) {
      cancelled = true;
      return nullptr;
    }
    entry.kind = choice.kind;
    entry.moduleName = choice.moduleName;
    entry.number = choice.programCode;
  }
  // The entry names the module's own instrument, found through the
  // module's General-MIDI map; a module without one keeps the code.
  if (entry.kind == 1) {
    int number = score->moduleInstrumentNumber(entry.moduleName, entry.number);
    if (number >= 0) entry.number = number;
  }
  return score->insertSoundSetting(score->soundSettingCount(), chosen.shortName, entry);
}

void qocScoreCommands::discardCopiedBars() {
  qocListTriple& clipboard = qocScore::instance()->snapshot;
  clipboard.clearBars();
  clipboard.clearSpans();
  clipboard.clearAttachments();
}

bool qocScoreCommands::cursorOnPartRow() {
  qocCursor& cursor = m_editor.cursor;
  return cursor.inPart && cursor.part;
}

void qocScoreCommands::recordInsertion(int reference, int after, const qocBracketList& before) {
  qocScore* score = qocScore::instance();
  bool wasOpen = score->undo.beginGroup();
  score->undo.recordPartInserted(reference, after);
  score->undo.recordBracketsChanged(&before, &score->brackets);
  score->undo.endGroup(wasOpen);
}

void qocScoreCommands::finishPartChange(int soundIndex) {
  qocScore* score = qocScore::instance();
  score->updateAllParts();
  partsMarkModified(score);
  qocStructureHost* host = qocStructureHost::instance();
  if (host) {
    host->afterPartsChanged(soundIndex);
  } else {
    relayoutScore();
  }
}

bool qocScoreCommands::insertNewPart(int part, int after) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocStructureHost* host = qocStructureHost::instance();
  after = after ? 1 : 0;
  int index = part + after;
  // Nothing goes before the conductor part.
  if (!score || !host || !score->getPart(part) || index < 1) return false;
  qocPartSettings chosen;
  bool addSound = false;
  if (!host->choosePart(chosen, addSound)) return false;

  bool cancelled = false;
  qocPartSound* sound = addSound ? newTemplateSound(score, host, chosen, cancelled) : nullptr;
  if (cancelled) return false;
  int soundIndex = sound ? score->soundSettingIndex(sound) : -1;
  // The part beside the new one lends it its meters, keys and measure
  // rests; after the conductor part that is the part that will follow.
  qocPart* neighbour = score->getPart(part);
  if (neighbour->kind == kPartsConductorKind) neighbour = score->getPart(part + 1);
  int neighbourShift = neighbour ? writtenShift(neighbour->transposition()) : 0;

  discardCopiedBars();
  qocBracketList before;
  before.copyFrom(score->brackets);
  qocPart* made = score->insertPart(index, chosen, nullptr, sound);
  if (!made) {
    if (sound) score->removeSoundSetting(soundIndex);
    traceLog("E:%s:%d\n", "qocScoreCommands", kPartsNotMade);
    return false;
  }
  score->bracketsOnPartInserted(part, after != 0);
  if (neighbour) {
    made->copyTimeSignaturesFrom(*neighbour);
    made->copyKeySignaturesFrom(*neighbour, score->transposedDisplay != 0);
    made->copyMultiBarRestsFrom(*neighbour);
  }
  // The keys came as the neighbour writes them: back to sounding pitch,
  // then to the new part's written pitch. A drum part has no keys.
  int shift = writtenShift(made->transposition()) - neighbourShift;
  if (shift != 0 && made->kind == kPartsNormalKind) transposeNotes(index, shift, 0);
  recordInsertion(part, after, before);
  finishPartChange(soundIndex);
  return true;
}

bool qocScoreCommands::insertPartRaw(int index, int after, const qocPart* part) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  int at = index + (after ? 1 : 0);
  if (!score || !part || at < 1 || at > score->parts.count()) return false;
  discardCopiedBars();
  if (!score->insertPartObject(at, part)) return false;
  score->refreshAll();
  finishPartChange(-1);
  return true;
}

bool qocScoreCommands::deletePart(int part) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  // The conductor part and one part after it always stay.
  if (!score || part < 1 || part >= score->parts.count() || score->parts.count() <= 2) {
    return false;
  }
  forgetPart(part);
  qocBracketList before;
  before.copyFrom(score->brackets);
  score->bracketsOnPartRemoved(part);
  qocStructureHost* host = qocStructureHost::instance();
  if (host) host->forgetPart(score->getPart(part));
  // Copying the part empties the clipboard: the copied bars go with it.
  discardCopiedBars();
  score->snapshotPart(score->snapshot, part);
  bool wasOpen = score->undo.beginGroup();
  score->undo.recordPartRemoved(part);
  score->undo.recordBracketsChanged(&before, &score->brackets);
  bool bulkWasOpen = beginBulk();
  score->removePart(part);
  score->undo.endGroup(wasOpen);
  finishPartChange(-1);
  endBulk(bulkWasOpen);
  return true;
}

bool qocScoreCommands::deletePartRaw(int part) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!score || part < 1 || !score->getPart(part)) return false;
  forgetPart(part);
  qocStructureHost* host = qocStructureHost::instance();
  if (host) host->forgetPart(score->getPart(part));
  bool bulkWasOpen = beginBulk();
  score->removePart(part);
  finishPartChange(-1);
  endBulk(bulkWasOpen);
  return true;
}

bool qocScoreCommands::duplicatePart(int part, int after) {
  return copyPart(part) && pastePart(part, after);
}

bool qocScoreCommands::copyPart(int part) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocPart* source = score ? score->getPart(part) : nullptr;
  if (!cursorOnPartRow() || !source || source->kind == kPartsConductorKind) return false;
  return score->snapshotPart(score->snapshot, part);
}

bool qocScoreCommands::cutPart(int part) {
  return copyPart(part) && deletePart(part);
}

bool qocScoreCommands::pastePart(int part, int after) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!score) return false;
  const qocPart* stored = score->snapshot.partCopy;
  if (!stored) return true;
  after = after ? 1 : 0;
  int index = part + after;
  if (!cursorOnPartRow() || m_editor.cursor.partIndex == 0) return false;
  if (!score->getPart(part) || index < 1) return false;
  discardCopiedBars();
  qocBracketList before;
  before.copyFrom(score->brackets);
  if (!score->insertPartObject(index, stored)) return false;
  score->bracketsOnPartInserted(part, after != 0);
  recordInsertion(part, after, before);
  finishPartChange(-1);
  return true;
}
