/*
 * Decodes a stored score payload into a qocScore, section by section in stream order. readScore
 * takes the save time and readScorePayload the rest, where a format byte below 3 selects the older
 * body. Current payloads fill the sound setting lists first, so that parts can refer to them by
 * index; older part, variation and drum entries carry their settings embedded, and these are
 * appended to the same lists as they are met. Section readers return 0 or a result code, and the
 * first code other than 0 ends the read. What was attached to the score by then stays attached.
 */
#include "qofScorePayloadReader.h"

#include <cstdio>
#include <new>

#include "qoMemReader.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocDynamicsDef.h"
#include "qocFlagText.h"
#include "qocItem.h"
#include "qocItemFactory.h"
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
#include "suObjReader.h"
#include "suRack.h"
#include "suWorkspaceReader.h"
#include "suWs.h"

// Goes into the trace lines together with a number that the call site chooses. That number is a
// label within this reader and not a source line, so it has to be kept when code moves.
static const char* const kTag = "qofScorePayloadReader";

// Stored signed bytes come back sign-extended.
static int readS8(qoMemReader& in) {
  // A stored 0xFE becomes -2 here, where readUInt8 is used for fields that run from 0 to 255.
  return (signed char)in.readByte();
}

// The score and list pointers stay null until readScorePayload sets them. Helpers allow for that:
// readListIndex and the two add methods then give null, and derivePlaybackMode gives 1, the same
// mode set here.
qofScorePayloadReader::qofScorePayloadReader(qoWinStatus* progress)
    : playbackMode(1),
      inScore(false),
      m_progress(progress),
      m_score(nullptr),
      m_midiList(nullptr),
      m_builtinList(nullptr),
      m_part(nullptr) {}

qofScorePayloadReader::~qofScorePayloadReader() {}

// Turns a cut payload into result 11. Callers read a run of fields first and ask once afterwards,
// which relies on the failed flag staying set after the read that ran out.
int qofScorePayloadReader::ended(qoMemReader& in, int line) {
  if (!in.failed) return 0;
  traceLog("E:%s:%d\n", kTag, line);
  return 11;
}

// Guards the loops that make one object per stored entry. With size 1000 and position 900, a count
// of 100 passes and 101 gives 11. The comparison is unsigned because some callers pass a full
// 32-bit count, which as a signed number could turn negative and slip through.
int qofScorePayloadReader::countFits(qoMemReader& in, unsigned int count, int line) {
  if (in.failed) {
    traceLog("E:%s:%d\n", kTag, line);
    return 11;
  }
  // Every entry starts with at least its version byte: a count beyond the
  // bytes left comes from a damaged payload and must not make entries.
  if (count > (unsigned int)(in.size - in.position)) {
    // The next label up tells a count that is too large from a cut payload: readBars passes 53, so
    // 54 in the trace means the bar count did not fit. Callers leave that number free.
    traceLog("E:%s:%d\n", kTag, line + 1);
    return 11;
  }
  return 0;
}

// Without a progress object nothing is shown and the read goes on. The result is true either way,
// and the callers here ignore it.
bool qofScorePayloadReader::showStage(const char* text) {
  if (m_progress) m_progress->setBarText(qoStr(text));
  return true;
}

// The save time lies ahead of the format byte, so readScorePayload must find the reader already
// past it.
int qofScorePayloadReader::readScore(qoMemReader& in, qocScore* score) {
  int result = readSaveTime(in, score);
  return result != 0 ? result : readScorePayload(in, score);
}

// The leading byte is read only to step over it. The text reaches the score once the end check has
// passed, so a cut leaves the former save time in place.
int qofScorePayloadReader::readSaveTime(qoMemReader& in, qocScore* score) {
  in.readUInt8();
  qoStr text = in.readShortString();
  int result = ended(in, 1);
  if (result == 0) score->saveTime = text;
  return result;
}

// Reads all after the save time. The order of the calls is the order of the stored sections, so
// none can be moved, and a new section needs a new format number to keep older payloads readable.
int qofScorePayloadReader::readScorePayload(qoMemReader& in, qocScore* score) {
  m_score = score;
  // The list pointers lead into the score itself, so it has to stay alive while this reader works.
  // They must be set before any part is read, because sound references and embedded settings go
  // through them.
  m_midiList = &score->midiSettings;
  m_builtinList = &score->builtinSettings;
  inScore = true;
  showStage("音源環境を読み込み中・・・");
  int format = in.readUInt8();
  int result = ended(in, 3);
  if (result != 0) return result;
  // Formats 0 to 2 go straight from the rack to the score information, with no workstation or
  // sound list section in between.
  if (format < 3) return readOldScoreBody(in, score, format);
  result = readSoundRack(in);
  if (result == 0) result = readWorkstation(in);
  if (result == 0) result = readSoundLists(in, score);
  if (result != 0) return result;
  showStage("楽譜を読み込み中・・・");
  result = readScoreInfo(in, score);
  if (result == 0) result = readScoreOptions(in, score);
  if (result == 0) result = readTemperament(in, &score->temperament);
  if (result == 0) result = readPrintLayout(in, &score->printLayout);
  if (result == 0) result = readPartList(in, score);
  if (result == 0) result = readBarList(in, score);
  if (result != 0) return result;
  // Parts stored with embedded settings add to the sound lists while they are read, so the lists
  // are completed and renumbered only after the part and bar lists.
  score->ensureSoundSettings();
  score->renumberSoundSettings();
  result = readDynamics(in, &score->dynamics);
  if (result == 0) result = readPlaybackMode(in);
  if (result == 0) result = readBracketList(in, &score->brackets);
  return result;
}

// Reads formats 0 to 2, which differ in their tail. Format 0 ends after the bar list, format 1
// adds dynamics and playback mode, and format 2 adds the bracket list as well. What a format lacks
// is filled in from defaults or from the parts just read.
int qofScorePayloadReader::readOldScoreBody(qoMemReader& in, qocScore* score, int format) {
  int result = readSoundRack(in);
  if (result != 0) return result;
  showStage("楽譜を読み込み中・・・");
  result = readScoreInfo(in, score);
  if (result == 0) result = readScoreOptions(in, score);
  if (result == 0) result = readTemperament(in, &score->temperament);
  if (result == 0) result = readPrintLayout(in, &score->printLayout);
  if (result == 0) result = readPartList(in, score);
  if (result == 0) result = readBarList(in, score);
  if (result != 0) return result;
  score->ensureSoundSettings();
  // This body stores no shown counts, which readSoundLists would otherwise set, so they are fitted
  // to the lists here, once the parts have added their settings.
  score->clampShownSoundSettingCounts();
  score->renumberSoundSettings();
  if (format >= 1) {
    result = readDynamics(in, &score->dynamics);
    if (result == 0) result = readPlaybackMode(in);
    if (result != 0) return result;
  } else {
    // Format 0 holds neither dynamics nor a mode. The mode is worked out from the sound references
    // of the parts, which is possible only now that the parts are in, and is passed to the
    // settings just as readPlaybackMode does.
    score->dynamics.reset();
    playbackMode = derivePlaybackMode();
    qoaSettings* settings = qoaSettings::instance();
    if (settings) settings->clockMode = playbackMode;
  }
  if (format >= 2) return readBracketList(in, &score->brackets);
  // The default depends on the number of parts, so it has to follow readPartList.
  score->brackets.addDefault(score->parts.count());
  return 0;
}

// Fills the score directly and checks for the end last, so a cut section can leave some of these
// fields already replaced. readScoreOptions, in contrast, holds its values back.
int qofScorePayloadReader::readScoreInfo(qoMemReader& in, qocScore* score) {
  in.readUInt8();
  score->titleMode = decode3(in.readUInt8());
  score->title = in.readShortString();
  score->lyricist = in.readShortString();
  score->composer = in.readShortString();
  score->arranger = in.readShortString();
  score->rightsNotice = in.readShortString();
  score->memo = in.readShortString();
  return ended(in, 4);
}

// Collects everything in locals first, so that a cut section changes nothing in the score. Version
// 1 added the answer text, version 2 the slur flag and version 3 the alignment; a missing value is
// taken from the score itself. A version 1 record thus sets the answer and keeps the score's slur
// flag and alignment.
int qofScorePayloadReader::readScoreOptions(qoMemReader& in, qocScore* score) {
  int version = in.readUInt8();
  int unitNote = in.readUInt8();
  int dotted = in.readUInt8();
  int tempo = in.readInt16();
  int repeatMethod = decode4(in.readUInt8());
  int key = readS8(in);
  int transposed = in.readUInt8();
  int barLength = in.readUInt16();
  qoStr answer = version >= 1 ? in.readShortString() : score->repeatAnswer;
  int slurs = version >= 2 ? in.readUInt8() : score->autoLyricSlurs;
  int alignment = version >= 3 ? decode67(in.readUInt8()) : score->syllableAlignment;
  int result = ended(in, 5);
  if (result != 0) return result;
  // The stored order is unit note, dotted, tempo, while the parameters they go to are numbered 3,
  // 4 and 1.
  score->defaultTempo.setParam(3, unitNote);
  score->defaultTempo.setParam(4, dotted);
  score->defaultTempo.setParam(1, tempo);
  score->repeatMethod = repeatMethod;
  score->key = key;
  score->transposedDisplay = (unsigned char)transposed;
  score->defaultBarLength = barLength;
  score->repeatAnswer = answer;
  score->autoLyricSlurs = (unsigned char)slurs;
  score->syllableAlignment = alignment;
  return 0;
}

// Version 0 has a layout of its own. Version 1 ends after the frequency, and version 2 adds the
// ratio pairs, a second key, a flag, two more doubles and the colouring; a version 1 section
// leaves all of these as they were.
int qofScorePayloadReader::readTemperament(qoMemReader& in, qocTemper* temper) {
  int version = in.readUInt8();
  if (version == 0) return readTemperamentV0(in, temper);
  for (int i = 0; i < 12; ++i) temper->cents[i] = in.readDouble();
  temper->name = in.readShortString();
  temper->storedKey = readS8(in);
  temper->hz = in.readDouble();
  if (version >= 2) {
    // Multiplier and divisor alternate, twelve pairs of 32-bit numbers, so reading all multipliers
    // first would mix the two up.
    for (int i = 0; i < 12; ++i) {
      temper->muls[i] = in.readInt32();
      temper->divs[i] = in.readInt32();
    }
    temper->key = readS8(in);
    temper->flag = in.readUInt8();
    temper->centRange = in.readDouble();
    temper->waveHz = in.readDouble();
    // The colouring is kept in this reader and not in the temperament, so a caller that wants it
    // must take it from here after the read.
    colouring.on = in.readUInt8();
    for (int i = 0; i < 12; ++i) colouring.marks[i] = in.readUInt8();
    for (int i = 0; i < 12; ++i) colouring.colours[i] = decode50(in.readUInt8());
  }
  // Has to come after the stored fields are in place, since it works from them.
  temper->recompute();
  return ended(in, 6);
}

// Here the key and frequency come before the cents, the cents are whole signed bytes from -128 to
// 127 instead of doubles, and the second name is stored ahead of the name.
int qofScorePayloadReader::readTemperamentV0(qoMemReader& in, qocTemper* temper) {
  temper->storedKey = readS8(in);
  temper->hz = in.readDouble();
  for (int i = 0; i < 12; ++i) temper->cents[i] = readS8(in);
  temper->secondName = in.readShortString();
  temper->name = in.readShortString();
  temper->recompute();
  return ended(in, 7);
}

// The codec's own codes, 24 for an unknown title entry and 11 for a cut, pass through unchanged.
int qofScorePayloadReader::readPrintLayout(qoMemReader& in, qocPrintLayout* layout) {
  qofPrintLayoutCodec codec;
  return codec.readPrintLayout(in, *layout);
}

// A workspace codec code as a payload result: a cut (or a count past its
// bytes) is a damaged payload like any other, the rest the section's own.
static int workspaceResult(qoMemReader& in, int code, int sectionCode) {
  // For the built-in instrument, whose section code is 26, a codec code of 10005 gives 11 even if
  // the reader has not failed, and any other code gives 26 unless the reader has failed.
  if (code == 0) return 0;
  return in.failed || code == 10005 ? 11 : sectionCode;
}

// Loads into the shared rack instance and not into the score, so reading a score replaces state
// that lives outside it. The workspace reader is a member because applyBuiltInInstrument later
// uses its workstation reader for embedded instruments; it has to be bound before readAll.
int qofScorePayloadReader::readSoundRack(qoMemReader& in) {
  suRack* rack = suRack::instance();
  if (!rack) {
    traceLog("E:%s:%d\n", kTag, 83);
    return 17;
  }
  in.readUInt8();  // section version: one form
  int code = m_workspace.bindReader(m_progress, &rack->workstation);
  if (code == 0) code = m_workspace.readAll(in, *rack);
  if (code != 0) traceLogRaw("mui error code %d\n", code);
  return workspaceResult(in, code, 17);
}

// Version 0 stores a full workstation part, read by a workspace reader of its own; later versions
// store just a spectrum set. Both end up in the workstation of the shared rack. Code 27 marks a
// failure that is not a cut or damage.
int qofScorePayloadReader::readWorkstation(qoMemReader& in) {
  suRack* rack = suRack::instance();
  int version = in.readUInt8();
  int result = ended(in, 86);
  if (result != 0) return result;
  suWs* workstation = rack ? &rack->workstation : nullptr;
  if (version == 0) {
    // A second workstation part, as the rack section holds one.
    suWorkspaceReader workspace;
    int code = workspace.bindReader(m_progress, workstation);
    if (code == 0) code = workspace.readWorkstation(in);
    if (code != 0) traceLog("E:%s:%d\n", kTag, 84);
    return workspaceResult(in, code, 27);
  }
  // A spectrum set needs a workstation to be read into, so a missing rack ends the read here. The
  // version 0 branch hands the null pointer to bindReader instead and acts on the code it returns.
  if (!workstation) {
    traceLog("E:%s:%d\n", kTag, 87);
    return 27;
  }
  suObjReader reader;
  int code = reader.readSpectrumSet(&in, workstation->spectrum);
  if (code == 0) return 0;
  traceLog("E:%s:%d\n", kTag, 88);
  return in.failed || code == suCodec::kDamaged ? 11 : 27;
}

// Fills the selection and instrument value of a built-in setting. The cast is checked, so a null
// setting or one of another class gives 26 before any byte is taken.
int qofScorePayloadReader::readBuiltInInstrument(qoMemReader& in, qocPartSound* setting) {
  qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(setting);
  if (!builtin) {
    traceLog("E:%s:%d\n", kTag, 85);
    return 26;
  }
  suWorkspaceReader workspace;
  int code = workspace.readBuiltInInstrument(in, builtin->builtinSelection, builtin->instrumentValue);
  return workspaceResult(in, code, 26);
}

// Applies an instrument from an embedded setting, where the name decides what the two numbers
// mean. "VQS-INST" with 2 and 40 selects 2 and sets the value 40. "VQS-DRUM" ignores the first
// number, selects by the second and needs a fixed key, whose note picks the entry. Any other name,
// or a setting that is not built in, changes nothing and counts as success.
int qofScorePayloadReader::applyBuiltInInstrument(qocPartSound* setting, qoStr name, int first,
                                                  int second) {
  qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(setting);
  if (!builtin) return 0;
  if (name == "VQS-INST") {
    builtin->setBuiltinSelection(first);
    builtin->setInstrumentValue(second);
    return m_workspace.wsReader.applySlot(builtin->player, first, second);
  }
  if (name == "VQS-DRUM" && builtin->fixedKey.noteSet) {
    builtin->setBuiltinSelection(second);
    return m_workspace.wsReader.applySlotForEntry(builtin->player, second, builtin->fixedKey.note);
  }
  return 0;
}

// Reads the MIDI list, then the built-in list, then the two shown counts. The counts are set after
// ensureSoundSettings, so the stored values are the ones that remain at the end of this section.
int qofScorePayloadReader::readSoundLists(qoMemReader& in, qocScore* score) {
  in.readUInt8();
  int result = readSoundList(in, &score->midiSettings);
  if (result == 0) result = readSoundList(in, &score->builtinSettings);
  if (result != 0) return result;
  score->ensureSoundSettings();
  int midiCount = in.readUInt16();
  int builtinCount = in.readUInt16();
  result = ended(in, 10);
  if (result != 0) return result;
  score->shownMidiSettingCount = midiCount;
  score->shownBuiltinSettingCount = builtinCount;
  return 0;
}

// Makes a setting of the class its kind asks for, 1 for MIDI and 2 for built-in. Another kind, or
// a failed allocation, gives 29. The order of the entries matters, as sound references later find
// them by position.
int qofScorePayloadReader::readSoundList(qoMemReader& in, qocPartSoundList* list) {
  in.readUInt8();
  int count = in.readUInt16();
  int result = countFits(in, count, 11);
  for (int i = 0; result == 0 && i < count; ++i) {
    int kind = decode47(in.readUInt8());
    result = ended(in, 13);
    if (result != 0) break;
    qocPartSound* setting = nullptr;
    if (kind == 1) setting = new (std::nothrow) qocPartSoundMidi();
    else if (kind == 2) setting = new (std::nothrow) qocPartSoundSu();
    if (!setting) {
      traceLog("E:%s:%d\n", kTag, 14);
      return 29;
    }
    // Appended before its content is read, so a setting whose content fails is already in the list
    // and needs no cleaning up here.
    list->append(setting);
    result = readSoundSetting(in, setting);
  }
  return result;
}

// The common fields come first and the tail follows the setting's own kind. The unchecked cast in
// readMidiSetting relies on kind 1 being a qocPartSoundMidi.
int qofScorePayloadReader::readSoundSetting(qoMemReader& in, qocPartSound* setting) {
  in.readUInt8();
  int result = readSettingCommon(in, setting);
  if (result != 0) return result;
  if (setting->kind == 1) return readMidiSetting(in, setting);
  if (setting->kind == 2) return readBuiltInSetting(in, setting);
  return 0;
}

// Records from before version 1 have no play flag and are set to play; those from before version 2
// have no solo flag and are set to not solo. A version 1 record therefore takes its play flag from
// the payload and gets solo 0.
int qofScorePayloadReader::readSettingCommon(qoMemReader& in, qocPartSound* setting) {
  int version = in.readUInt8();
  setting->name = in.readShortString();
  setting->pitch = readS8(in);
  setting->velocityCorrection = readS8(in);
  setting->offVelocity = readS8(in);
  setting->strengthFluctuation = readS8(in);
  setting->timingFluctuation = readS8(in);
  int result = readOptNote(in, &setting->fixedKey);
  if (result != 0) return result;
  setting->play = version >= 1 ? in.readUInt8() : 1;
  setting->solo = version >= 2 ? in.readUInt8() : 0;
  return ended(in, 15);
}

// The note byte is stored whether or not the note is set, so both are read in any case.
int qofScorePayloadReader::readOptNote(qoMemReader& in, qocOptNote* note) {
  in.readUInt8();
  note->noteSet = in.readUInt8();
  note->note = in.readUInt8();
  return ended(in, 16);
}

int qofScorePayloadReader::readMidiSetting(qoMemReader& in, qocPartSound* setting) {
  qocPartSoundMidi* midi = static_cast<qocPartSoundMidi*>(setting);
  in.readUInt8();
  midi->moduleRef.name = in.readShortString();
  midi->moduleRef.port = readS8(in);
  midi->moduleRef.channel = readS8(in);
  return ended(in, 17);
}

// The end check comes before the instrument is read, so a cut at the version byte is reported as
// 11 without starting a workspace read.
int qofScorePayloadReader::readBuiltInSetting(qoMemReader& in, qocPartSound* setting) {
  int version = in.readUInt8();
  int result = ended(in, 18);
  if (result != 0) return result;
  result = readBuiltInInstrument(in, setting);
  if (result != 0) {
    traceLog("E:%s:%d\n", kTag, 19);
    return result;
  }
  // The older form's extra text was meant for the instrument, which keeps
  // nothing of it here.
  if (version == 0) in.readShortString();
  return ended(in, 20);
}

// Stops at the first part that fails; the parts before it, and possibly the failing one, are in
// the score by then.
int qofScorePayloadReader::readPartList(qoMemReader& in, qocScore* score) {
  in.readUInt8();
  int count = in.readUInt16();
  int result = countFits(in, count, 21);
  for (int i = 0; result == 0 && i < count; ++i) result = readPart(in, score);
  return result;
}

// Reads one part in stored order: its own fields, its bars, its span items, the section of its
// kind, and then the fields that later versions added at the end. Version 1 added two flags,
// version 2 the lyric fields, version 3 the display code and version 4 a second shown flag.
int qofScorePayloadReader::readPart(qoMemReader& in, qocScore* score) {
  int version = in.readUInt8();
  int kind = decode15(in.readUInt8());
  int result = ended(in, 23);
  if (result != 0) return result;
  qocPart* part = score->createPart(kind);
  if (!part) {
    traceLog("E:%s:%d\n", kTag, 24);
    return 12;
  }
  // The score holds the part from here on, so the error returns below need not delete it.
  score->parts.append(part);
  part->name = in.readShortString();
  part->shortName = in.readShortString();
  part->lineCode = decode16(readS8(in));
  part->clefCode = decode17(readS8(in));
  part->clefPosition = readS8(in);
  part->ledgerAbove = readS8(in);
  part->ledgerBelow = readS8(in);
  part->shown = in.readUInt8();
  int staffKind = decode18(in.readUInt8());
  part->instrumentCode = decode20(in.readUInt16());
  result = ended(in, 25);
  if (result != 0) return result;
  // The staff kind decides the line code and staff lines too.
  part->setStaffKind(staffKind);
  // Bars and span items must be in the part before its kind section, because variationNamesSwapped
  // searches them for selected names.
  result = readBars(in, part);
  if (result == 0) result = readSpanItems(in, part);
  if (result != 0) return result;
  if (part->kind == 1) result = readConductorSection(in, part);
  else if (part->kind == 2) result = readNormalSection(in, part);
  else if (part->kind == 3) result = readDrumSection(in, part);
  else result = 12;
  if (result != 0) return result;
  if (version >= 1) {
    part->shown3 = in.readUInt8();
    part->ownDynamics = in.readUInt8();
  } else {
    // Version 0 has no flag for own dynamics, so it is derived: values equal to a
    // default-constructed definition give 0, others 1. This works only after the kind section,
    // which is where the part's dynamics are read.
    qocDynamicsDef* own = part->ownDynamicsDef();
    if (own) {
      qocDynamicsDef defaults;
      part->ownDynamics = own->equals(defaults) ? 0 : 1;
    }
  }
  if (version >= 2) {
    part->showLyrics = in.readUInt8();
    int lines = in.readUInt8();
    // A part keeps at least one lyric line, so a stored 0 becomes 1.
    part->lyricLines = lines < 1 ? 1 : lines;
  }
  if (version >= 3) part->displayCode = decode57(in.readUInt8());
  // Before version 4 one flag served both, so a part stored as hidden gets 0 in both fields.
  part->shown2 = version >= 4 ? in.readUInt8() : part->shown;
  return ended(in, 26);
}

// This section holds a version byte alone; it still has to be read, or the part's closing fields
// would start one byte early.
int qofScorePayloadReader::readConductorSection(qoMemReader& in, qocPart*) {
  in.readUInt8();
  return ended(in, 27);
}

// Reads the section of a kind 1 or higher part that the caller has matched to qocPartNormal; the
// cast is unchecked. Version 0 embeds the sound setting, later versions refer to the sound lists
// by index.
int qofScorePayloadReader::readNormalSection(qoMemReader& in, qocPart* part) {
  qocPartNormal* normal = static_cast<qocPartNormal*>(part);
  int version = in.readUInt8();
  normal->soundFlagValue = in.readUInt8();
  normal->transpositionValue = readS8(in);
  normal->chordOctaveValue = readS8(in);
  int result = ended(in, 28);
  if (result == 0) {
    result = version >= 1 ? readSoundRef(in, &normal->sound)
                          : readEmbeddedSetting(in, &normal->sound);
  }
  if (result == 0) result = readDynamics(in, &normal->dynamics);
  // Lends the part to variationNamesSwapped for the length of the variation list. It is reset
  // afterwards, also when the list fails, so no later call searches the wrong part.
  m_part = part;
  if (result == 0) result = readVariationList(in, &normal->variations);
  m_part = nullptr;
  return result;
}

// Built like the normal section, but with no transposition or chord octave and with a drum list in
// place of variations. The caller reaches it for kind 3, which the unchecked cast depends on.
int qofScorePayloadReader::readDrumSection(qoMemReader& in, qocPart* part) {
  qocPartDrum* drum = static_cast<qocPartDrum*>(part);
  int version = in.readUInt8();
  drum->soundFlagValue = in.readUInt8();
  int result = ended(in, 29);
  if (result == 0) {
    result = version >= 1 ? readSoundRef(in, &drum->sound) : readEmbeddedSetting(in, &drum->sound);
  }
  if (result == 0) result = readDynamics(in, &drum->dynamics);
  if (result == 0) result = readDrumList(in, &drum->drums);
  return result;
}

// The stored list replaces the one the part was created with. The old entries are cleared only
// after the count has proved to fit.
int qofScorePayloadReader::readVariationList(qoMemReader& in, qocVariationList* list) {
  int version = in.readUInt8();
  int count = in.readUInt16();
  int result = countFits(in, count, 30);
  if (result != 0) return result;
  list->clear();
  for (int i = 0; i < count; ++i) {
    qocVariation* variation = new (std::nothrow) qocVariation();
    // A variation the list did not accept still belongs to this method and is deleted; once added,
    // it is left to the list even if reading it fails.
    if (!variation || !list->add(variation)) {
      delete variation;
      traceLog("E:%s:%d\n", kTag, 32);
      return 16;
    }
    result = readVariation(in, variation, i);
    if (result != 0) return result;
  }
  // Runs after the loop, so that the numbered names readVariation gives out follow the stored
  // positions and not those left after the removal.
  if (version == 0) list->removeUnlinked();
  return 0;
}

// Version 0 embeds its sound setting, version 1 refers to the lists, and version 2 adds note head,
// decoration and a second name. In the two older versions the single name stays in partVariation.
int qofScorePayloadReader::readVariation(qoMemReader& in, qocVariation* variation, int index) {
  int version = in.readUInt8();
  variation->enabled = in.readUInt8();
  variation->partVariation = in.readShortString();
  int result = ended(in, 33);
  if (result != 0) return result;
  if (version >= 1) {
    result = readSoundRef(in, &variation->sound);
  } else {
    result = readEmbeddedSetting(in, &variation->sound);
    // An embedded setting that produced a sound gets a numbered name in place of the stored one:
    // index 2 becomes "var3". The count has 16 bits, so the longest name is "var65535", which fits
    // the buffer.
    if (result == 0 && (variation->sound.midiSetting || variation->sound.suSetting)) {
      char name[16];
      snprintf(name, sizeof name, "var%d", index + 1);
      variation->partVariation = name;
    }
  }
  if (result != 0) return result;
  if (version >= 2) {
    variation->noteHead = decode22(in.readUInt8());
    variation->decoration = decode26(in.readUInt8());
    // The first stored name normally belongs to the sound and the second to the part. It was read
    // into partVariation above, so it is copied here before that field is overwritten.
    qoStr first = variation->partVariation;
    qoStr second = in.readShortString();
    bool swapped = variationNamesSwapped(variation, first, second);
    variation->soundVariation = swapped ? second : first;
    variation->partVariation = swapped ? first : second;
  }
  return ended(in, 34);
}

// Tells whether the part switches to a variation of this name, which shows as a text record of
// type 2 in one of its bars or among its span items. An empty name or a null part never matches.
static bool payloadPartSelects(qocPart* part, qoStr name) {
  if (!part || name.length() == 0) return false;
  for (int b = 0; b < part->bars.count(); ++b) {
    qocPartBar* bar = part->bars.get(b);
    for (int i = 0; bar && i < bar->items.count(); ++i) {
      qocFlagText* selection = bar->items.get(i)->textRecord();
      if (selection && selection->type == 2 && selection->name == name) return true;
    }
  }
  for (int i = 0; i < part->spanItems.count(); ++i) {
    qocFlagText* selection = part->spanItems.get(i)->textRecord();
    if (selection && selection->type == 2 && selection->name == name) return true;
  }
  return false;
}

// Tells whether a sound knows the name. "normal" counts as known even when the reference has no
// settings; otherwise either setting may list it.
static bool payloadSoundHas(const qocPartSoundRef& sound, qoStr name) {
  if (name.length() == 0) return false;
  if (name == "normal") return true;
  if (sound.midiSetting && sound.midiSetting->variationIndexOf(name) >= 0) return true;
  return sound.suSetting && sound.suSetting->variationIndexOf(name) >= 0;
}

// Decides by evidence which name is the sound's and which the part's. Take "solo" and "arco"
// stored in that order: if the sound lists only "arco" and the part selects neither, the other
// order alone has support and the names are exchanged. Support for the stored order, or for
// neither, keeps them as stored, so two equal names are never exchanged.
bool qofScorePayloadReader::variationNamesSwapped(const qocVariation* variation, qoStr first,
                                                  qoStr second) {
  bool storedOrder = payloadSoundHas(variation->sound, first) || payloadPartSelects(m_part, second);
  bool otherOrder = payloadSoundHas(variation->sound, second) || payloadPartSelects(m_part, first);
  return otherOrder && !storedOrder;
}

// Replaces the part's drum list in the same way as readVariationList does: the count is checked
// before the old entries go, and a drum that was not accepted is deleted here.
int qofScorePayloadReader::readDrumList(qoMemReader& in, qocDrumList* list) {
  in.readUInt8();
  int count = in.readUInt16();
  int result = countFits(in, count, 35);
  if (result != 0) return result;
  list->deleteAll();
  for (int i = 0; i < count; ++i) {
    qocDrumDef* drum = new (std::nothrow) qocDrumDef();
    if (!drum || !list->append(drum)) {
      delete drum;
      traceLog("E:%s:%d\n", kTag, 37);
      return 16;
    }
    result = readDrumEntry(in, drum);
    if (result != 0) return result;
  }
  return 0;
}

// Versions 0 to 2, 3, and 4 to 5 have readers of their own. From version 6 on an entry refers to
// the sound lists and ends with a variation name, where the older ones embed a setting.
int qofScorePayloadReader::readDrumEntry(qoMemReader& in, qocDrumDef* drum) {
  int version = in.readUInt8();
  if (version <= 2) return readDrumEntryV2(in, drum, version);
  if (version == 3) return readDrumEntryV3(in, drum);
  if (version <= 5) return readDrumEntryV5(in, drum, version);
  drum->flagA = in.readUInt8();
  drum->name = in.readShortString();
  drum->row = readS8(in);
  drum->head = decode22(in.readUInt8());
  drum->direction = decode23(in.readUInt8());
  drum->ornament = decode24(in.readUInt8());
  drum->ornamentSide = decode25(in.readUInt8());
  int result = ended(in, 38);
  if (result == 0) result = readSoundRef(in, &drum->sound);
  if (result != 0) return result;
  drum->variationNameValue = in.readShortString();
  return ended(in, 39);
}

// The settings an older drum entry's embedded setting produced play the
// entry's note (128: none).
static void applyDrumNote(qocPartSoundRef& ref, int note) {
  if (ref.midiSetting) ref.midiSetting->fixedKey.set(note);
  if (ref.suSetting) ref.suSetting->fixedKey.set(note);
}

// Versions 4 and 5: the fields of version 6 up to the ornament side, six or
// four data bytes, the embedded setting. The data bytes ask for adjusted
// instrument references; every entry keeps the settings its embedded
// setting produced.
int qofScorePayloadReader::readDrumEntryV5(qoMemReader& in, qocDrumDef* drum, int version) {
  drum->flagA = in.readUInt8();
  drum->name = in.readShortString();
  drum->row = readS8(in);
  drum->head = decode22(in.readUInt8());
  drum->direction = decode23(in.readUInt8());
  drum->ornament = decode24(in.readUInt8());
  drum->ornamentSide = decode25(in.readUInt8());
  // Version 4 has six of these bytes and version 5 four; the buffer takes the larger. They are not
  // used, but must be stepped over for the embedded setting to start at the right byte.
  unsigned char data[6];
  in.read(data, version == 5 ? 4 : 6);
  int result = ended(in, 40);
  return result != 0 ? result : readEmbeddedSetting(in, &drum->sound);
}

// Version 3 has the fields of version 4 with a note byte ahead of the six data bytes. The note is
// held back until the embedded setting has been read, since the settings that take it do not exist
// before.
int qofScorePayloadReader::readDrumEntryV3(qoMemReader& in, qocDrumDef* drum) {
  drum->flagA = in.readUInt8();
  drum->name = in.readShortString();
  drum->row = readS8(in);
  drum->head = decode22(in.readUInt8());
  drum->direction = decode23(in.readUInt8());
  drum->ornament = decode24(in.readUInt8());
  drum->ornamentSide = decode25(in.readUInt8());
  int note = in.readUInt8();
  unsigned char data[6];
  in.read(data, 6);
  int result = ended(in, 41);
  if (result == 0) result = readEmbeddedSetting(in, &drum->sound);
  if (result == 0) applyDrumNote(drum->sound, note);
  return result;
}

// Version 0 has no data bytes after the note, versions 1 and 2 have two. No ornament side follows
// the ornament here, unlike in the later layouts.
int qofScorePayloadReader::readDrumEntryV2(qoMemReader& in, qocDrumDef* drum, int version) {
  drum->flagA = in.readUInt8();
  // The old kind only ever chose adjusted references (see readDrumEntryV5).
  decode21(in.readUInt8());
  drum->name = in.readShortString();
  drum->row = readS8(in);
  drum->head = decode22(in.readUInt8());
  drum->direction = decode23(in.readUInt8());
  drum->ornament = decode24(in.readUInt8());
  int note = in.readUInt8();
  if (version >= 1) {
    unsigned char data[2];
    in.read(data, 2);
  }
  int result = ended(in, 42);
  if (result == 0) result = readEmbeddedSetting(in, &drum->sound);
  if (result != 0) return result;
  // Version 2 stores the ornament side behind the embedded setting. Versions 0 and 1 have none,
  // and the drum keeps the side it was created with.
  if (version == 2) drum->ornamentSide = decode25(in.readUInt8());
  applyDrumNote(drum->sound, note);
  return ended(in, 43);
}

// Replaces both settings of the reference at once, after both indexes have been read. They resolve
// against the score's lists, so the lists must be filled first.
int qofScorePayloadReader::readSoundRef(qoMemReader& in, qocPartSoundRef* ref) {
  in.readUInt8();
  qocPartSound* midi = readListIndex(in, m_midiList);
  qocPartSound* builtin = readListIndex(in, m_builtinList);
  int result = ended(in, 44);
  if (result != 0) return result;
  ref->midiSetting = midi;
  ref->suSetting = builtin;
  return 0;
}

// Stored indexes start at 1 and 0 means no setting: 3 fetches the entry at position 2. The index
// is read even when there is no list, to keep the reader in step.
qocPartSound* qofScorePayloadReader::readListIndex(qoMemReader& in, qocPartSoundList* list) {
  int index = in.readUInt16();
  return list && index > 0 ? list->get(index - 1) : nullptr;
}

static bool isBuiltInInstrumentName(qoStr name) {
  return name == "VQS-INST" || name == "VQS-DRUM";
}

// Reads a setting that an older entry carries within itself and turns it into new entries of the
// score's sound lists, to which the reference then points. A module name asks for a MIDI setting
// and an instrument name for a built-in one; both may be present. Versions below 3 have a
// different layout.
int qofScorePayloadReader::readEmbeddedSetting(qoMemReader& in, qocPartSoundRef* ref) {
  int version = in.readUInt8();
  if (version < 3) return readEmbeddedSettingV2(in, ref, version);
  qocPartSound common;
  common.pitch = readS8(in);
  common.velocityCorrection = readS8(in);
  common.offVelocity = readS8(in);
  common.strengthFluctuation = readS8(in);
  common.timingFluctuation = readS8(in);
  qoStr module = in.readShortString();
  int port = readS8(in);
  int channel = readS8(in);
  qoStr instrument = in.readShortString();
  int first = readS8(in);
  int second = readS8(in);
  unsigned char refFlag = in.readUInt8();
  unsigned char refValue = in.readUInt8();
  int result = ended(in, 45);
  if (result != 0) return result;
  ref->flag = refFlag;
  ref->value = refValue;
  // Settings are made only after the end check, so a cut record adds none to the lists.
  if (module.length() > 0) ref->midiSetting = addMidiSettingFromOld(common, module, port, channel);
  if (instrument.length() > 0) {
    ref->suSetting = addBuiltInSettingFromOld(common);
    if (ref->suSetting) result = applyBuiltInInstrument(ref->suSetting, instrument, first, second);
  }
  return result;
}

// Version 0 has one name with two numbers. Version 1 adds a separate module and instrument, each
// with two numbers, and a reference kind; version 2 adds the reference's flag and value, which
// otherwise stay as they were.
int qofScorePayloadReader::readEmbeddedSettingV2(qoMemReader& in, qocPartSoundRef* ref,
                                                 int version) {
  qocPartSound common;
  common.pitch = readS8(in);
  common.velocityCorrection = readS8(in);
  common.offVelocity = readS8(in);
  common.strengthFluctuation = readS8(in);
  common.timingFluctuation = readS8(in);
  qoStr firstName = in.readShortString();
  int firstA = readS8(in);
  int firstB = readS8(in);
  qoStr module;
  int port = 0, channel = 0;
  qoStr secondName;
  int secondA = 0, secondB = 0;
  int refKind = 0;
  if (version >= 1) {
    module = in.readShortString();
    port = readS8(in);
    channel = readS8(in);
    secondName = in.readShortString();
    secondA = readS8(in);
    secondB = readS8(in);
    refKind = decode47(in.readUInt8());
  }
  unsigned char refFlag = 0, refValue = 0;
  if (version >= 2) {
    refFlag = in.readUInt8();
    refValue = in.readUInt8();
  }
  int result = ended(in, 46);
  if (result != 0) return result;
  if (version >= 2) {
    ref->flag = refFlag;
    ref->value = refValue;
  }
  qoStr builtinName = secondName;
  int builtinA = secondA, builtinB = secondB;
  // Version 0 kept one name for both kinds; later versions fall back on it
  // when the reference had no kind.
  if (version == 0 || refKind == 0) {
    // The name itself tells the kind: "VQS-INST" with 2 and 40 becomes the built-in instrument
    // with these numbers, while another name with 1 and 5 becomes a module on port 1, channel 5. A
    // name already given by the later fields is kept.
    if (isBuiltInInstrumentName(firstName)) {
      if (builtinName.length() == 0) {
        builtinName = firstName;
        builtinA = firstA;
        builtinB = firstB;
      }
    } else if (firstName.length() > 0 && module.length() == 0) {
      module = firstName;
      port = firstA;
      channel = firstB;
    }
  }
  if (module.length() > 0) ref->midiSetting = addMidiSettingFromOld(common, module, port, channel);
  if (builtinName.length() > 0) {
    ref->suSetting = addBuiltInSettingFromOld(common);
    if (ref->suSetting) result = applyBuiltInInstrument(ref->suSetting, builtinName, builtinA, builtinB);
  }
  // Kind 0 means the record named none, and the reference is then left as the new settings made
  // it.
  if (refKind != 0) ref->setKind(refKind);
  return result;
}

// Gives back what the list returns for the new setting, or null without a list or memory. A null
// leaves the reference without a MIDI setting, and the read continues.
qocPartSound* qofScorePayloadReader::addMidiSettingFromOld(const qocPartSound& common,
                                                           qoStr module, int port, int channel) {
  if (!m_midiList) return nullptr;
  qocPartSoundMidi* setting = new (std::nothrow) qocPartSoundMidi();
  if (!setting) {
    traceLog("E:%s:%d\n", kTag, 47);
    return nullptr;
  }
  setting->copyCommonValues(common);
  setting->moduleRef.name = module;
  setting->moduleRef.port = port;
  setting->moduleRef.channel = channel;
  return m_midiList->append(setting);
}

// The caller chooses the instrument afterwards through applyBuiltInInstrument; only the common
// values are set here.
qocPartSound* qofScorePayloadReader::addBuiltInSettingFromOld(const qocPartSound& common) {
  if (!m_builtinList) return nullptr;
  qocPartSoundSu* setting = new (std::nothrow) qocPartSoundSu();
  if (!setting) {
    traceLog("E:%s:%d\n", kTag, 48);
    return nullptr;
  }
  setting->copyCommonValues(common);
  return m_builtinList->append(setting);
}

// From version 2 on a form byte selects the content: 1 is followed by the five values of version
// 0, and 0 by two velocities over defaults. For any other form nothing more is read and the
// dynamics stay as they are.
int qofScorePayloadReader::readDynamics(qoMemReader& in, qocDynamicsDef* dynamics) {
  int version = in.readUInt8();
  if (version == 0) return readDynamicsV0(in, dynamics);
  if (version == 1) return readDynamicsV1(in, dynamics);
  int form = in.readUInt8();
  int result = ended(in, 49);
  if (result != 0) return result;
  if (form == 1) return readDynamicsV0(in, dynamics);
  if (form == 0) {
    int softest = readS8(in);
    int loudest = readS8(in);
    result = ended(in, 50);
    if (result != 0) return result;
    // The reset must come first, or it would undo the two velocities set after it.
    dynamics->reset();
    dynamics->softestVelocity = (signed char)softest;
    dynamics->loudestVelocity = (signed char)loudest;
  }
  return 0;
}

// Version 1 has a form byte too, but here 0 means plain defaults with no bytes after it, and any
// other form is followed by the five values.
int qofScorePayloadReader::readDynamicsV1(qoMemReader& in, qocDynamicsDef* dynamics) {
  int form = in.readUInt8();
  int result = ended(in, 51);
  if (result != 0) return result;
  if (form != 0) return readDynamicsV0(in, dynamics);
  dynamics->reset();
  return 0;
}

// The five bytes are the same in every version that stores them, so the other two readers end here
// as well. They are kept aside until all are read, so a cut leaves the definition unchanged.
int qofScorePayloadReader::readDynamicsV0(qoMemReader& in, qocDynamicsDef* dynamics) {
  signed char values[5];
  for (int i = 0; i < 5; ++i) values[i] = (signed char)in.readByte();
  int result = ended(in, 52);
  if (result != 0) return result;
  dynamics->softSteps = values[0];
  dynamics->loudSteps = values[1];
  dynamics->softestVelocity = values[2];
  dynamics->loudestVelocity = values[3];
  dynamics->curve = values[4];
  return 0;
}

// The part makes each bar itself, and the new bar's index is taken from the part's count after the
// append. Items and position records need that index for their own bar fields.
int qofScorePayloadReader::readBars(qoMemReader& in, qocPart* part) {
  in.readUInt8();
  int count = in.readUInt16();
  int result = countFits(in, count, 53);
  for (int i = 0; result == 0 && i < count; ++i) {
    qocPartBar* bar = part->appendBar();
    if (!bar) {
      traceLog("E:%s:%d\n", kTag, 55);
      return 16;
    }
    result = readBarContent(in, bar, part->bars.count() - 1);
  }
  return result;
}

// Holds the bar's items and, from version 1 on, a second counted list of position records. Each
// count is checked on its own, against the bytes left at that point.
int qofScorePayloadReader::readBarContent(qoMemReader& in, qocPartBar* bar, int barIndex) {
  int version = in.readUInt8();
  unsigned int count = in.readUInt32();
  int result = countFits(in, count, 56);
  for (unsigned int i = 0; result == 0 && i < count; ++i) result = readBarItem(in, bar, barIndex);
  if (result != 0 || version < 1) return result;
  count = in.readUInt32();
  result = countFits(in, count, 58);
  for (unsigned int i = 0; result == 0 && i < count; ++i)
    result = readPositionRecord(in, bar, barIndex);
  return result;
}

// The header is read and checked before the item is made. The file code picks the class through
// the factory; without a factory or for an unknown code the result is 14.
int qofScorePayloadReader::readBarItem(qoMemReader& in, qocPartBar* bar, int barIndex) {
  in.readUInt8();
  int kind = in.readInt16();
  int position = in.readInt16();
  int row = readS8(in);
  int result = ended(in, 60);
  if (result != 0) return result;
  qocItemFactory* factory = qocItemFactory::instance();
  qocItem* item = factory ? factory->createFromFileCode(kind) : nullptr;
  if (!item) {
    traceLog("E:%s:%d\n", kTag, 61);
    return 14;
  }
  item->startBar = barIndex;
  item->startPos = position;
  item->startRow = row;
  // The bar holds the item before its content is read, so a failure below leaves nothing to delete
  // here.
  bar->addItem(item);
  // An item can refuse its content for two reasons: the payload ran out, which gives 11, or the
  // content itself was not accepted, which gives 13.
  if (!item->readBinary(in)) {
    traceLog("E:%s:%d\n", kTag, 62);
    return in.failed ? 11 : 13;
  }
  return ended(in, 63);
}

int qofScorePayloadReader::readSpanItems(qoMemReader& in, qocPart* part) {
  in.readUInt8();
  unsigned int count = in.readUInt32();
  int result = countFits(in, count, 64);
  for (unsigned int i = 0; result == 0 && i < count; ++i) result = readSpanItem(in, part);
  return result;
}

// Works like readBarItem, but the header carries both ends and the item goes to the part instead
// of a bar. Start position and row are stored ahead of the start bar, and an unknown file code
// gives 15 here, which tells it from a bar item's 14.
int qofScorePayloadReader::readSpanItem(qoMemReader& in, qocPart* part) {
  in.readUInt8();
  int kind = in.readInt16();
  int startPos = in.readInt16();
  int startRow = readS8(in);
  int startBar = in.readInt16();
  int endBar = in.readInt16();
  int endPos = in.readInt16();
  int endRow = readS8(in);
  int result = ended(in, 66);
  if (result != 0) return result;
  qocItemFactory* factory = qocItemFactory::instance();
  qocItem* item = factory ? factory->createFromFileCode(kind) : nullptr;
  if (!item) {
    traceLog("E:%s:%d\n", kTag, 67);
    return 15;
  }
  item->startPos = startPos;
  item->startRow = startRow;
  item->startBar = startBar;
  item->endBar = endBar;
  item->endPos = endPos;
  item->endRow = endRow;
  part->spanItems.append(item);
  if (!item->readBinary(in)) {
    traceLog("E:%s:%d\n", kTag, 68);
    return in.failed ? 11 : 13;
  }
  return ended(in, 69);
}

// Version 1 added the start bar and the end, version 2 the cursor. A version 0 record at tick 96
// of bar 4 starts, ends and has its cursor at bar 4, tick 96. In version 1 the cursor still falls
// back on the bar being read, not on the stored start bar.
int qofScorePayloadReader::readPositionRecord(qoMemReader& in, qocPartBar* bar, int barIndex) {
  int version = in.readUInt8();
  int kind = decode51(in.readInt16());
  int startTick = in.readInt16();
  int row = readS8(in);
  // Version 0 records lay in one bar at one position.
  int startBar = barIndex, endBar = barIndex, endTick = startTick;
  int cursorBar = barIndex, cursorTick = startTick;
  if (version >= 1) {
    startBar = in.readInt16();
    endBar = in.readInt16();
    endTick = in.readInt16();
  }
  if (version >= 2) {
    cursorBar = in.readInt16();
    cursorTick = in.readInt16();
  }
  int result = ended(in, 70);
  if (result != 0) return result;
  qocScorePositionBase* record = createRecord(kind);
  if (!record) {
    traceLog("E:%s:%d\n", kTag, 71);
    return 23;
  }
  record->startTick = startTick;
  record->row = row;
  record->startBar = startBar;
  record->endBar = endBar;
  record->endTick = endTick;
  record->cursorBar = cursorBar;
  record->cursorTick = cursorTick;
  // Appended before loading, as with items; a record that fails to load gives 11 after a cut and
  // 22 otherwise.
  bar->lyrics.append(record);
  if (!record->load(in)) {
    traceLog("E:%s:%d\n", kTag, 72);
    return in.failed ? 11 : 22;
  }
  return ended(in, 73);
}

// These are the score's own bars with length and bar lines, stored apart from the bars of each
// part that readBars fills.
int qofScorePayloadReader::readBarList(qoMemReader& in, qocScore* score) {
  in.readUInt8();
  int count = in.readUInt16();
  int result = countFits(in, count, 74);
  for (int i = 0; result == 0 && i < count; ++i) {
    qocBar* bar = new (std::nothrow) qocBar();
    if (!bar) {
      traceLog("E:%s:%d\n", kTag, 76);
      return 16;
    }
    score->bars.append(bar);
    result = readBarRecord(in, bar);
  }
  return result;
}

int qofScorePayloadReader::readBarRecord(qoMemReader& in, qocBar* bar) {
  in.readUInt8();
  bar->length = (int)in.readUInt32();
  bar->kind = decode27(readS8(in));
  bar->leftBarLine = decode28(readS8(in));
  bar->rightBarLine = decode28(readS8(in));
  return ended(in, 77);
}

// A stored 3 asks for the mode to be derived from the parts, so this section can be read only
// after them. Any other value is decoded, and a result of 0 becomes 1, so playbackMode never ends
// up 0 here. The mode is also copied to the application settings when they exist.
int qofScorePayloadReader::readPlaybackMode(qoMemReader& in) {
  in.readUInt8();
  int stored = in.readUInt8();
  int result = ended(in, 78);
  if (result != 0) return result;
  int mode = stored == 3 ? derivePlaybackMode() : decode47(stored);
  playbackMode = mode == 0 ? 1 : mode;
  qoaSettings* settings = qoaSettings::instance();
  if (settings) settings->clockMode = playbackMode;
  return 0;
}

// Counts the settings in use, not the references to them: ten parts sharing one MIDI setting count
// as one. With one built-in setting also in use the counts are equal, and equal counts give 2, as
// does a score that uses no settings at all.
int qofScorePayloadReader::derivePlaybackMode() {
  if (!m_score) return 1;
  qoPtrList<qocPartSoundRef*> refs;
  m_score->collectPartSoundRefs(refs);
  int midiUsed = 0, builtinUsed = 0;
  for (int list = 0; list < 2; ++list) {
    qocPartSoundList* settings = list == 0 ? m_midiList : m_builtinList;
    for (int i = 0; settings && i < settings->count(); ++i) {
      qocPartSound* setting = settings->get(i);
      bool used = false;
      for (int r = 0; !used && r < refs.count(); ++r)
        used = refs.get(r)->midiSetting == setting || refs.get(r)->suSetting == setting;
      // The inner loop stops at the first matching reference, so a setting raises its count by one
      // at most.
      if (used) ++(list == 0 ? midiUsed : builtinUsed);
    }
  }
  return builtinUsed >= midiUsed ? 2 : 1;
}

// The count is a single byte, so a payload holds at most 255 brackets.
int qofScorePayloadReader::readBracketList(qoMemReader& in, qocBracketList* list) {
  in.readUInt8();
  int count = in.readUInt8();
  int result = countFits(in, count, 79);
  for (int i = 0; result == 0 && i < count; ++i) {
    qocBracket* bracket = new (std::nothrow) qocBracket();
    if (!bracket) {
      traceLog("E:%s:%d\n", kTag, 81);
      return 16;
    }
    list->add(bracket);
    result = readBracket(in, bracket);
  }
  return result;
}

// Version 0 has no abbreviation, and the new bracket keeps the one it was created with. The part
// numbers are unsigned bytes and are stored as read, without comparing them to the number of
// parts.
int qofScorePayloadReader::readBracket(qoMemReader& in, qocBracket* bracket) {
  int version = in.readUInt8();
  bracket->kind = decode52(readS8(in));
  bracket->name = in.readShortString();
  bracket->text = in.readShortString();
  bracket->joinBarLines = in.readUInt8();
  bracket->firstPart = in.readUInt8();
  bracket->lastPart = in.readUInt8();
  if (version >= 1) bracket->abbreviation = in.readShortString();
  return ended(in, 82);
}
