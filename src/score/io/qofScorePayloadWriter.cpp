/*
 * Serialises a whole score into a byte buffer: the save time first, then a body in format 3 whose
 * sections follow a fixed order. Control runs down from the payload through lists and parts to
 * single items, and the first nonzero result code ends the write and travels back up unchanged or
 * mapped to the section's own code. The version byte that opens a section or record tells the
 * reader which layout follows, so a changed layout needs a new number and a matching branch in
 * qofScorePayloadReader. Sound references are stored as places in the score's two setting lists,
 * which writeScoreBody has to bind before a part is written. Nothing is taken out of the buffer on
 * failure, so its contents count only when the result is 0.
 */
#include "qofScorePayloadWriter.h"

#include <windows.h>

#include <cstdio>

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocDynamicsDef.h"
#include "qocItem.h"
#include "qocOptNote.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocTemper.h"
#include "qocVariation.h"
#include "qocVariationList.h"
#include "qofPrintLayoutCodec.h"
#include "suObjWriter.h"
#include "suRack.h"
#include "suWorkspaceWriter.h"
#include "suWs.h"

// With no workstation set, both sound sections fall back to the global rack's own. The two list
// pointers stay empty until writeScoreBody borrows them from the score.
qofScorePayloadWriter::qofScorePayloadWriter()
    : workstation(nullptr), m_midiList(nullptr), m_builtinList(nullptr) {}

qofScorePayloadWriter::~qofScorePayloadWriter() {}

// Guards the counts stored in a fixed width. With a limit of 65535, a list of 65535 entries passes
// and one of 65536 is refused with 16; its low 16 bits would be 0, and the reader would take the
// list for empty and read its entries as the next section. Callers ask before appending anything
// of the list.
int qofScorePayloadWriter::countFits(int count, int limit) {
  if (count <= limit) return 0;
  traceLog("E:%s:%d\n", "qofScorePayloadWriter", 1);
  return 16;
}

// Local time as 14 digits without separators, so two such texts sort in time order. Fields are
// padded with zeros: 9:05:07 in the morning ends the text in 090507.
qoStr qofScorePayloadWriter::saveTimeText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[32];
  snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay,
           now.wHour, now.wMinute, now.wSecond);
  return qoStr(text);
}

int qofScorePayloadWriter::writeScorePayload(qoByteBuffer& out, qocScore* score) {
  // Kept because writeSaveTime stamps the score before the body is known to be written; a failed
  // save must leave the score with its earlier time.
  qoStr before = score->saveTime;
  int result = writeSaveTime(out, score);
  if (result == 0) result = writeScoreBody(out, score);
  // The append calls answer nothing that is checked on the way, so a buffer that could not grow
  // shows up only here. Without this test a truncated payload would be reported as a success.
  if (result == 0 && out.failure()) {
    // The buffer could not grow: nothing complete to write.
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 2);
    result = 16;
  }
  if (result != 0) score->saveTime = before;
  return result;
}

// Changes the score as well as the buffer, so the score in memory carries the same time as the
// payload. Only writeScorePayload puts the old time back on failure.
int qofScorePayloadWriter::writeSaveTime(qoByteBuffer& out, qocScore* score) {
  score->saveTime = saveTimeText();
  out.appendUInt8(0);
  out.appendShortString(score->saveTime);
  return 0;
}

// Writes the sections in the order the reader expects them; nothing in the payload names a
// section, so moving one makes the rest unreadable. Once a section fails, the tests on result skip
// those after it.
int qofScorePayloadWriter::writeScoreBody(qoByteBuffer& out, qocScore* score) {
  // Borrowed from the score, not owned. writeListIndex looks settings up in these lists, so they
  // must be bound before writePartList; left empty, references would be stored as 0, meaning no
  // setting.
  m_midiList = &score->midiSettings;
  m_builtinList = &score->builtinSettings;
  // The body format. Formats 0 to 2 are taken by the reader's readOldScoreBody and have another
  // layout.
  out.appendUInt8(3);
  // The rack section carries the workstation's record; the workstation
  // section after it its spectrum set.
  int result = writeSoundRack(out, true);
  if (result == 0) result = writeWorkstation(out);
  // The lists come before the parts because a part refers to its settings by their place in them,
  // and the reader needs the settings made by then.
  if (result == 0) result = writeSoundLists(out, score);
  if (result == 0) result = writeScoreInfo(out, score);
  if (result == 0) result = writeScoreOptions(out, score);
  if (result == 0) result = writeTemperament(out, &score->temperament);
  if (result == 0) result = writePrintLayout(out, &score->printLayout);
  if (result == 0) result = writePartList(out, score);
  if (result == 0) result = writeBarList(out, score);
  if (result == 0) result = writeDynamics(out, &score->dynamics);
  if (result == 0) result = writePlaybackMode(out);
  if (result == 0) result = writeBracketList(out, &score->brackets);
  return result;
}

int qofScorePayloadWriter::writeScoreInfo(qoByteBuffer& out, qocScore* score) {
  out.appendUInt8(0);
  out.appendUInt8(encode3(score->titleMode));
  out.appendShortString(score->title);
  out.appendShortString(score->lyricist);
  out.appendShortString(score->composer);
  out.appendShortString(score->arranger);
  out.appendShortString(score->rightsNotice);
  out.appendShortString(score->memo);
  return 0;
}

int qofScorePayloadWriter::writeScoreOptions(qoByteBuffer& out, qocScore* score) {
  out.appendUInt8(3);
  // The unit note and its dot are the default tempo item's parameters 3
  // and 4, the standard tempo its parameter 1.
  out.appendUInt8(score->defaultTempo.param(3));
  out.appendUInt8(score->defaultTempo.param(4));
  out.appendInt16(score->defaultTempo.param(1));
  out.appendUInt8(encode4(score->repeatMethod));
  out.appendInt8(score->key);
  out.appendUInt8(score->transposedDisplay);
  out.appendUInt16(score->defaultBarLength);
  out.appendShortString(score->repeatAnswer);
  out.appendUInt8(score->autoLyricSlurs);
  out.appendUInt8(encode67(score->syllableAlignment));
  return 0;
}

int qofScorePayloadWriter::writeTemperament(qoByteBuffer& out, qocTemper* temper) {
  out.appendUInt8(2);
  for (int i = 0; i < 12; ++i) out.appendDouble(temper->cents[i]);
  out.appendShortString(temper->name);
  out.appendInt8(temper->storedKey);
  out.appendDouble(temper->hz);
  // Each multiplier is followed by its own divisor, giving twelve pairs rather than one table
  // after the other.
  for (int i = 0; i < 12; ++i) {
    out.appendInt32(temper->muls[i]);
    out.appendInt32(temper->divs[i]);
  }
  out.appendInt8(temper->key);
  // The flag belongs to the temperament's owner at run time.
  out.appendUInt8(0);
  out.appendDouble(temper->centRange);
  out.appendDouble(temper->waveHz);
  // The colouring comes from this writer, not from the temperament passed in, so the caller has to
  // fill it before the write. The reader likewise hands it back through its own member.
  out.appendUInt8(colouring.on);
  for (int i = 0; i < 12; ++i) out.appendUInt8(colouring.marks[i]);
  for (int i = 0; i < 12; ++i) out.appendUInt8(encode50(colouring.colours[i]));
  return 0;
}

// The layout and its title block have a codec of their own; its result code is passed on
// unchanged.
int qofScorePayloadWriter::writePrintLayout(qoByteBuffer& out, qocPrintLayout* layout) {
  qofPrintLayoutCodec codec;
  return codec.writePrintLayout(out, *layout);
}

// Needs the global sound rack even when a separate workstation is set, since the rack itself is
// what writeAll stores. Failures of the workspace codec are reported as 17, whatever its own code
// was.
int qofScorePayloadWriter::writeSoundRack(qoByteBuffer& out, bool inScore) {
  suRack* rack = suRack::instance();
  if (!rack) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 4);
    return 17;
  }
  out.appendUInt8(0);
  suWorkspaceWriter workspace;
  // The same choice as in writeWorkstation: the caller's workstation if there is one, else the
  // rack's. The two must agree, or the record and the spectrum set in one payload would come from
  // different workstations.
  workspace.bindWriter(workstation ? workstation : &rack->workstation);
  if (workspace.writeAll(out, *rack, inScore) != 0) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 5);
    return 17;
  }
  return 0;
}

int qofScorePayloadWriter::writeWorkstation(qoByteBuffer& out) {
  suRack* rack = suRack::instance();
  // The rack is asked only when no workstation was set; with neither, the section fails with 27.
  suWs* source = workstation ? workstation : rack ? &rack->workstation : nullptr;
  if (!source) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 6);
    return 27;
  }
  // Version 1 announces a spectrum set. Under 0 the reader would expect a workstation part here
  // instead.
  out.appendUInt8(1);
  suObjWriter writer;
  if (writer.writeSpectrumSet(&out, source->spectrum) != 0) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 8);
    return 27;
  }
  return 0;
}

int qofScorePayloadWriter::writeBuiltInInstrument(qoByteBuffer& out, qocPartSound* setting) {
  // A checked cast, because the instrument fields exist only in the built-in setting class;
  // another class gives 26 before anything is appended.
  qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(setting);
  if (!builtin) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 7);
    return 26;
  }
  suWorkspaceWriter workspace;
  return workspace.writeBuiltInInstrument(out, builtin->builtinSelection, builtin->instrumentValue);
}

// MIDI settings first, built-in settings second, then the two shown counts in the same order. The
// counts follow both lists, so they are missing if either list fails.
int qofScorePayloadWriter::writeSoundLists(qoByteBuffer& out, qocScore* score) {
  out.appendUInt8(0);
  int result = writeSoundList(out, &score->midiSettings);
  if (result == 0) result = writeSoundList(out, &score->builtinSettings);
  if (result != 0) return result;
  out.appendUInt16(score->shownMidiSettingCount);
  out.appendUInt16(score->shownBuiltinSettingCount);
  return 0;
}

int qofScorePayloadWriter::writeSoundList(qoByteBuffer& out, qocPartSoundList* list) {
  int result = countFits(list->count(), 65535);
  if (result != 0) return result;
  out.appendUInt8(0);
  out.appendUInt16(list->count());
  for (int i = 0; i < list->count(); ++i) {
    qocPartSound* setting = list->get(i);
    // The kind stands outside the setting's own record, because the reader has to make a setting
    // of the right class before it can read the record into it.
    out.appendUInt8(encode47(setting->kind));
    result = writeSoundSetting(out, setting);
    if (result != 0) return result;
  }
  return 0;
}

// The common fields are followed by the part that belongs to the kind. A kind other than 1 or 2
// gets the common fields alone and still answers 0.
int qofScorePayloadWriter::writeSoundSetting(qoByteBuffer& out, qocPartSound* setting) {
  out.appendUInt8(0);
  int result = writeSettingCommon(out, setting);
  if (result != 0) return result;
  if (setting->kind == 1) return writeMidiSetting(out, setting);
  if (setting->kind == 2) return writeBuiltInSetting(out, setting);
  return 0;
}

int qofScorePayloadWriter::writeSettingCommon(qoByteBuffer& out, qocPartSound* setting) {
  out.appendUInt8(2);
  out.appendShortString(setting->name);
  out.appendInt8(setting->pitch);
  out.appendInt8(setting->velocityCorrection);
  out.appendInt8(setting->offVelocity);
  out.appendInt8(setting->strengthFluctuation);
  out.appendInt8(setting->timingFluctuation);
  // The fixed key is a nested record with its own version byte, in the middle of the common
  // fields; play and solo come after it.
  int result = writeOptNote(out, &setting->fixedKey);
  if (result != 0) return result;
  out.appendUInt8(setting->play);
  out.appendUInt8(setting->solo);
  return 0;
}

// The note is written even when noteSet is off, so the record has the same length either way and
// the reader needs no branch.
int qofScorePayloadWriter::writeOptNote(qoByteBuffer& out, qocOptNote* note) {
  out.appendUInt8(0);
  out.appendUInt8(note->noteSet);
  out.appendUInt8(note->note);
  return 0;
}

int qofScorePayloadWriter::writeMidiSetting(qoByteBuffer& out, qocPartSound* setting) {
  // An unchecked cast: it relies on writeSoundSetting calling this for kind 1 only.
  qocPartSoundMidi* midi = static_cast<qocPartSoundMidi*>(setting);
  out.appendUInt8(0);
  out.appendShortString(midi->moduleRef.name);
  out.appendInt8(midi->moduleRef.port);
  out.appendInt8(midi->moduleRef.channel);
  return 0;
}

int qofScorePayloadWriter::writeBuiltInSetting(qoByteBuffer& out, qocPartSound* setting) {
  out.appendUInt8(1);
  // Whatever code the instrument writer gives, the caller sees 26.
  return writeBuiltInInstrument(out, setting) == 0 ? 0 : 26;
}

int qofScorePayloadWriter::writePartList(qoByteBuffer& out, qocScore* score) {
  int result = countFits(score->parts.count(), 65535);
  if (result != 0) return result;
  out.appendUInt8(0);
  out.appendUInt16(score->parts.count());
  for (int i = 0; i < score->parts.count(); ++i) {
    result = writePart(out, score->parts.get(i));
    if (result != 0) return result;
  }
  return 0;
}

// Bars and span items come before the section for the part's kind, and six more fields follow that
// section. The kind is tested before anything is appended, so a part of kind 0 or 4 gives 12 and
// leaves no bytes of its own.
int qofScorePayloadWriter::writePart(qoByteBuffer& out, qocPart* part) {
  if (part->kind < 1 || part->kind > 3) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 3);
    return 12;
  }
  out.appendUInt8(4);
  out.appendUInt8(encode15(part->kind));
  out.appendShortString(part->name);
  out.appendShortString(part->shortName);
  out.appendInt8(encode16(part->lineCode));
  out.appendInt8(encode17(part->clefCode));
  out.appendInt8(part->clefPosition);
  out.appendInt8(part->ledgerAbove);
  out.appendInt8(part->ledgerBelow);
  out.appendUInt8(part->shown);
  out.appendUInt8(encode18(part->staffKind));
  out.appendUInt16(encode20(part->instrumentCode));
  int result = writeBars(out, part);
  if (result == 0) result = writeSpanItems(out, part);
  if (result == 0) {
    // The kind picks the class the section writer casts to without a check, so kind 2 must be a
    // qocPartNormal and kind 3 a qocPartDrum.
    if (part->kind == 1) result = writeConductorSection(out, part);
    else if (part->kind == 2) result = writeNormalSection(out, part);
    else result = writeDrumSection(out, part);
  }
  if (result != 0) return result;
  // shown3 opens this closing group and shown2 ends it, while shown was written before the bars;
  // the three are separate fields and must keep their places.
  out.appendUInt8(part->shown3);
  out.appendUInt8(part->ownDynamics);
  out.appendUInt8(part->showLyrics);
  out.appendUInt8(part->lyricLines);
  out.appendUInt8(encode57(part->displayCode));
  out.appendUInt8(part->shown2);
  return 0;
}

// A conductor part has nothing of its own to store, but the version byte is still written so that
// the reader finds a section for each part kind.
int qofScorePayloadWriter::writeConductorSection(qoByteBuffer& out, qocPart*) {
  out.appendUInt8(0);
  return 0;
}

// After the plain fields come the part's default sound, its dynamics and then its variations. The
// variations carry sound references too, so they depend on the same bound lists.
int qofScorePayloadWriter::writeNormalSection(qoByteBuffer& out, qocPart* part) {
  qocPartNormal* normal = static_cast<qocPartNormal*>(part);
  out.appendUInt8(1);
  out.appendUInt8(normal->soundFlagValue);
  out.appendInt8(normal->transpositionValue);
  out.appendInt8(normal->chordOctaveValue);
  int result = writeSoundRef(out, &normal->sound);
  if (result == 0) result = writeDynamics(out, &normal->dynamics);
  if (result == 0) result = writeVariationList(out, &normal->variations);
  return result;
}

// Built like the normal section, but without transposition and chord octave, and with the drum
// list in place of the variations.
int qofScorePayloadWriter::writeDrumSection(qoByteBuffer& out, qocPart* part) {
  qocPartDrum* drum = static_cast<qocPartDrum*>(part);
  out.appendUInt8(1);
  out.appendUInt8(drum->soundFlagValue);
  int result = writeSoundRef(out, &drum->sound);
  if (result == 0) result = writeDynamics(out, &drum->dynamics);
  if (result == 0) result = writeDrumList(out, &drum->drums);
  return result;
}

int qofScorePayloadWriter::writeVariationList(qoByteBuffer& out, qocVariationList* list) {
  int result = countFits(list->variations.count(), 65535);
  if (result != 0) return result;
  out.appendUInt8(0);
  out.appendUInt16(list->variations.count());
  for (int i = 0; i < list->variations.count(); ++i) {
    result = writeVariation(out, list->variations.get(i));
    if (result != 0) return result;
  }
  return 0;
}

// The order of the two texts matters beyond this record: the reader keeps the stored order unless
// the names only make sense swapped, so exchanging them here would leave it to guess.
int qofScorePayloadWriter::writeVariation(qoByteBuffer& out, qocVariation* variation) {
  out.appendUInt8(2);
  out.appendUInt8(variation->enabled);
  // The sound variation's name first, the part's name for the variation as
  // the second text.
  out.appendShortString(variation->soundVariation);
  int result = writeSoundRef(out, &variation->sound);
  if (result != 0) return result;
  out.appendUInt8(encode22(variation->noteHead));
  out.appendUInt8(encode26(variation->decoration));
  out.appendShortString(variation->partVariation);
  return 0;
}

int qofScorePayloadWriter::writeDrumList(qoByteBuffer& out, qocDrumList* list) {
  int result = countFits(list->count(), 65535);
  if (result != 0) return result;
  out.appendUInt8(0);
  out.appendUInt16(list->count());
  for (int i = 0; i < list->count(); ++i) {
    result = writeDrumEntry(out, list->at(i));
    if (result != 0) return result;
  }
  return 0;
}

// The sound reference sits between the drawing fields and the variation name, so its failure
// leaves the entry without that name. Note heads go through the same table as those of variations.
int qofScorePayloadWriter::writeDrumEntry(qoByteBuffer& out, qocDrumDef* drum) {
  out.appendUInt8(6);
  out.appendUInt8(drum->flagA);
  out.appendShortString(drum->name);
  out.appendInt8(drum->row);
  out.appendUInt8(encode22(drum->head));
  out.appendUInt8(encode23(drum->direction));
  out.appendUInt8(encode24(drum->ornament));
  out.appendUInt8(encode25(drum->ornamentSide));
  int result = writeSoundRef(out, &drum->sound);
  if (result != 0) return result;
  out.appendShortString(drum->variationNameValue);
  return 0;
}

// Two list places, the MIDI setting first and the built-in one second. Either can be 0 by itself,
// so a reference may name one setting, both or none.
int qofScorePayloadWriter::writeSoundRef(qoByteBuffer& out, qocPartSoundRef* ref) {
  out.appendUInt8(0);
  writeListIndex(out, m_midiList, ref->midiSetting);
  writeListIndex(out, m_builtinList, ref->suSetting);
  return 0;
}

int qofScorePayloadWriter::writeListIndex(qoByteBuffer& out, qocPartSoundList* list,
                                          qocPartSound* setting) {
  // Stored as index + 1 so that 0 can mean none: the first setting becomes 1, while an empty
  // pointer or a setting that is not in the list gives -1 and is stored as 0. The limit of 65535
  // entries keeps the last one, index 65534, within 16 bits.
  int index = list && setting ? list->indexOf(setting) : -1;
  out.appendUInt16(index + 1);
  return 0;
}

// Shared by the score's own dynamics and those of normal and drum parts, so a change of layout
// here affects all three places.
int qofScorePayloadWriter::writeDynamics(qoByteBuffer& out, qocDynamicsDef* dynamics) {
  out.appendUInt8(2);
  out.appendUInt8(1);
  out.appendInt8(dynamics->softSteps);
  out.appendInt8(dynamics->loudSteps);
  out.appendInt8(dynamics->softestVelocity);
  out.appendInt8(dynamics->loudestVelocity);
  out.appendInt8(dynamics->curve);
  return 0;
}

// These are the part's bars with their contents; length and bar lines belong to the score's bars,
// written by writeBarList.
int qofScorePayloadWriter::writeBars(qoByteBuffer& out, qocPart* part) {
  int result = countFits(part->bars.count(), 65535);
  if (result != 0) return result;
  out.appendUInt8(0);
  out.appendUInt16(part->bars.count());
  for (int i = 0; i < part->bars.count(); ++i) {
    result = writeBarContent(out, part->bars.get(i));
    if (result != 0) return result;
  }
  return 0;
}

// Two counted lists, the items and then the lyrics, which are stored as position records. Both
// counts are 32 bits wide and so need no countFits, unlike the number of bars. The reader checks
// each count against the bytes left before it makes an entry.
int qofScorePayloadWriter::writeBarContent(qoByteBuffer& out, qocPartBar* bar) {
  out.appendUInt8(1);
  out.appendUInt32(bar->items.count());
  for (int i = 0; i < bar->items.count(); ++i) {
    int result = writeBarItem(out, bar->items.get(i));
    if (result != 0) return result;
  }
  out.appendUInt32(bar->lyrics.count());
  for (int i = 0; i < bar->lyrics.count(); ++i) {
    int result = writePositionRecord(out, bar->lyrics.get(i));
    if (result != 0) return result;
  }
  return 0;
}

int qofScorePayloadWriter::writeBarItem(qoByteBuffer& out, qocItem* item) {
  // 0 means that the item has no stored kind. It is tested before the header is appended, as the
  // reader could make no item from it.
  int kind = encodeItemKind(item->typeCode);
  if (kind == 0) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 4);
    return 14;
  }
  out.appendUInt8(0);
  out.appendInt16(kind);
  out.appendInt16(item->startPos);
  out.appendInt8(item->startRow);
  // The header above is the same for every bar item; the rest depends on the item's class, which
  // writes it itself. The reader makes the item from the kind first and then lets it read this
  // part.
  if (!item->writeBinary(out)) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 5);
    return 13;
  }
  return 0;
}

int qofScorePayloadWriter::writeSpanItems(qoByteBuffer& out, qocPart* part) {
  out.appendUInt8(0);
  out.appendUInt32(part->spanItems.count());
  for (int i = 0; i < part->spanItems.count(); ++i) {
    int result = writeSpanItem(out, part->spanItems.get(i));
    if (result != 0) return result;
  }
  return 0;
}

// Begins with the same four fields as a bar item, then adds the start bar and the end of the span,
// since the item belongs to the part and not to one bar. An item without a stored kind and a
// failed record both answer 15 here, where bar items tell them apart as 14 and 13.
int qofScorePayloadWriter::writeSpanItem(qoByteBuffer& out, qocItem* item) {
  int kind = encodeItemKind(item->typeCode);
  if (kind == 0) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 6);
    return 15;
  }
  out.appendUInt8(0);
  out.appendInt16(kind);
  out.appendInt16(item->startPos);
  out.appendInt8(item->startRow);
  out.appendInt16(item->startBar);
  out.appendInt16(item->endBar);
  out.appendInt16(item->endPos);
  out.appendInt8(item->endRow);
  if (!item->writeBinary(out)) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 7);
    return 15;
  }
  return 0;
}

// The kind goes through a table of its own, not the one for items, and is stored without a test
// for 0. Besides its start and end the record keeps a cursor bar and tick; the class-specific rest
// comes from save, whose failure gives 22.
int qofScorePayloadWriter::writePositionRecord(qoByteBuffer& out, qocScorePositionBase* record) {
  out.appendUInt8(2);
  out.appendInt16(encode51(record->kind));
  out.appendInt16(record->startTick);
  out.appendInt8(record->row);
  out.appendInt16(record->startBar);
  out.appendInt16(record->endBar);
  out.appendInt16(record->endTick);
  out.appendInt16(record->cursorBar);
  out.appendInt16(record->cursorTick);
  if (!record->save(out)) {
    traceLog("E:%s:%d\n", "qofScorePayloadWriter", 8);
    return 22;
  }
  return 0;
}

// The bars shared by all parts, with their length, kind and bar lines. They are written after the
// parts, so the reader has no score bars from this section yet while it reads the parts' contents.
int qofScorePayloadWriter::writeBarList(qoByteBuffer& out, qocScore* score) {
  int result = countFits(score->bars.count(), 65535);
  if (result != 0) return result;
  out.appendUInt8(0);
  out.appendUInt16(score->bars.count());
  for (int i = 0; i < score->bars.count(); ++i) {
    result = writeBarRecord(out, score->bars.get(i));
    if (result != 0) return result;
  }
  return 0;
}

int qofScorePayloadWriter::writeBarRecord(qoByteBuffer& out, qocBar* bar) {
  out.appendUInt8(0);
  out.appendUInt32(bar->length);
  out.appendInt8(encode27(bar->kind));
  out.appendInt8(encode28(bar->leftBarLine));
  out.appendInt8(encode28(bar->rightBarLine));
  return 0;
}

// The mode comes from the application settings, not from the score. Without settings it is taken
// as 1, so the section is complete in that case too.
int qofScorePayloadWriter::writePlaybackMode(qoByteBuffer& out) {
  qoaSettings* settings = qoaSettings::instance();
  out.appendUInt8(0);
  out.appendUInt8(encode47(settings ? settings->clockMode : 1));
  return 0;
}

int qofScorePayloadWriter::writeBracketList(qoByteBuffer& out, qocBracketList* list) {
  // The count is stored in one byte, hence the lower limit: 255 brackets can be written, 256 are
  // refused with 16.
  int result = countFits(list->brackets.count(), 255);
  if (result != 0) return result;
  out.appendUInt8(0);
  out.appendUInt8(list->brackets.count());
  for (int i = 0; i < list->brackets.count(); ++i) {
    result = writeBracket(out, list->brackets.get(i));
    if (result != 0) return result;
  }
  return 0;
}

// The abbreviation stands at the very end, after the part range, and not beside the other two
// texts.
int qofScorePayloadWriter::writeBracket(qoByteBuffer& out, qocBracket* bracket) {
  out.appendUInt8(1);
  out.appendInt8(encode52(bracket->kind));
  out.appendShortString(bracket->name);
  out.appendShortString(bracket->text);
  out.appendUInt8(bracket->joinBarLines);
  out.appendUInt8(bracket->firstPart);
  out.appendUInt8(bracket->lastPart);
  out.appendShortString(bracket->abbreviation);
  return 0;
}
