/*
 * Brings older score files into a score through two steps between: records in a store, then a
 * binary payload in memory. A reader chosen by version fills the store, convertScore writes the
 * sections one after another, and the payload reader of binary scores builds the score from them.
 * The section order is fixed, and the first nonzero code stops the conversion before the score is
 * touched. The fix-ups run last, on the finished score, and their order matters too.
 */
#include "qofTextScoreFile.h"

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qofDataRec142.h"
#include "qofDataRec147.h"
#include "qofDataRec150.h"
#include "qofDataRec192.h"
#include "qofDataRec232.h"
#include "qofDocReader.h"
#include "qofScoreImport.h"

static const char* const kTextTag = "qofTextScoreFile";

// The stream layer's code for a read that could not be completed: answered
// when a refused container left no code of its own.
static const int kNotRead = 12;

qofTextScoreFile::qofTextScoreFile() {}

qofTextScoreFile::~qofTextScoreFile() {}

int qofTextScoreFile::read(qoWinStatus* progress, qoWin* owner, qoStr path, qocScore* score) {
  qofScoreImport import;
  int major = 0;
  int minor = 0;
  if (!import.probe(owner, path, &major, &minor)) return notAScore;
  // 8.14 still passes; 8.15 and 9.0 are refused.
  if (major > 8 || (major == 8 && minor > 14)) return versionTooNew;
  // True for 7.1 and for the 8.x versions that got past the test above.
  bool binary = major == 8 || (major == 7 && minor == 1);
  // The reader call stands first in the condition because it fills the store for the text versions
  // too. With binary tested first, those files would never be read.
  if (!import.readByVersion(owner, store, path, major, minor) && binary) {
    // What a refused container left behind is no score: report it.
    int code = store.failure();
    traceLog("E:%s:%d\n", kTextTag, 2);
    return code != 0 ? code : kNotRead;
  }
  return convertInto(progress, score, major, minor);
}

// The payload is converted completely before score is reset, so a store that cannot be converted
// leaves the old score as it was. From the reset on, a failure leaves score emptied or only partly
// filled.
int qofTextScoreFile::convertInto(qoWinStatus* progress, qocScore* score, int major, int minor) {
  if (!score) {
    traceLog("E:%s:%d\n", kTextTag, 3);
    return kNotRead;
  }
  qoByteBuffer payload;
  int result = convertScore(payload);
  if (result != 0) return result;
  // Emptied first, as for a binary score: a failed read never leaves the
  // old score mixed with the new one.
  score->reset();
  qofDocReader reader;
  result = reader.bindWorkstation(progress);
  if (result != 0) return result;
  qoMemReader in(payload.data, payload.size);
  result = reader.readScorePayload(in, score);
  if (result != 0) return result;
  qofDataRec142* header = store.needHeader();
  if (header) score->saveTime = header->saveStamp;
  // Foot bars are removed before closeHeaderRuns puts new ones in. In the other order the bars
  // just inserted would be deleted again.
  removeFootBars(score);
  closeHeaderRuns(score);
  removeKindlessParts(score);
  // One number to compare by: 6.15 gives 615, 7.1 gives 701 and 8.14 gives 814. The order holds as
  // long as the minor number stays below 100.
  int version = major * 100 + minor;
  if (version < 803) setNoteParamFlags(score);
  if (version >= 615) {
    score->pushTransposedDisplay();
  } else {
    // Older scores kept transposed parts in sounding pitch: they move by
    // the screen music font's measures.
    qocDrawFontBmp font;
    score->switchTransposedDisplay(font.unitWidth());
  }
  return 0;
}

int qofTextScoreFile::convertScore(qoByteBuffer& out) {
  // Body format 0: the payload reader takes the oldest body layout.
  out.appendUInt8(0);
  int result = writeSoundRack(out);
  if (result == 0) result = writeScoreInformation(out);
  if (result == 0) result = writeScoreOptions(out);
  if (result == 0) result = writeTemperament(out);
  if (result == 0) result = writePrintLayout(out);
  if (result == 0) result = writePartList(out);
  if (result == 0) result = writeBarList(out);
  // The section writers do not test their appends one by one. The buffer's failure state is looked
  // at once, after the last section, and reported as a list too long.
  if (result == 0 && out.failure()) {
    traceLog("E:%s:%d\n", kTextTag, 4);
    result = listTooLong;
  }
  return result;
}

int qofTextScoreFile::writeScoreInformation(qoByteBuffer& out) {
  qofDataRec232 defaults;
  qofDataRec232* info = store.needScoreInfo();
  // A store without this record still writes the whole section, from a default record, so the
  // sections after it stay where the reader expects them.
  if (!info) info = &defaults;
  out.appendUInt8(0);
  out.appendUInt8(encode3(info->titleStyle));
  out.appendShortString(info->title);
  out.appendShortString(info->lyricist);
  out.appendShortString(info->composer);
  out.appendShortString(info->arranger);
  out.appendShortString(info->rightsNotice);
  out.appendShortString(info->memo);
  return 0;
}

int qofTextScoreFile::writeScoreOptions(qoByteBuffer& out) {
  qofDataRec192 paramDefaults;
  qofDataRec232 infoDefaults;
  qofDataRec192* params = store.needScoreParams();
  qofDataRec232* info = store.needScoreInfo();
  if (!params) params = &paramDefaults;
  if (!info) info = &infoDefaults;
  // Version 1: the later fields keep the payload reader's defaults.
  out.appendUInt8(1);
  // With tempoListesso set the unit is written as 0, whatever tempoUnit holds.
  out.appendUInt8(params->tempoListesso ? 0 : params->tempoUnit);
  out.appendUInt8(params->unitDotted);
  out.appendInt16(params->tempo);
  out.appendUInt8(encode4(params->repeatMethod));
  out.appendInt8(params->key);
  out.appendUInt8(info->partKeyFlag);
  out.appendUInt16(info->barCount);
  out.appendShortString(info->answerText);
  return 0;
}

int qofTextScoreFile::writeTemperament(qoByteBuffer& out) {
  qofDataRec150 defaults;
  qofDataRec150* temper = store.needTemperament();
  if (!temper) temper = &defaults;
  out.appendUInt8(0);
  out.appendInt8(temper->key);
  out.appendDouble(temper->pitch);
  for (int i = 0; i < 12; ++i) out.appendInt8(temper->cents[i]);
  // The record's name is the temperament's second text, its file the name.
  out.appendShortString(temper->name);
  out.appendShortString(temper->file);
  return 0;
}

int qofTextScoreFile::writeBarList(qoByteBuffer& out) {
  qoDataRecordList* units = store.list(qofDataRec147::kKind);
  int count = units ? units->count() : 0;
  if (count > 65535) {
    traceLog("E:%s:%d\n", kTextTag, 5);
    return listTooLong;
  }
  out.appendUInt8(0);
  out.appendUInt16(count);
  for (int i = 0; i < count; ++i) {
    int result = writeBar(out, *static_cast<qofDataRec147*>(units->at(i)));
    if (result != 0) return result;
  }
  return 0;
}

// A bar without its items: these follow the same list of units in writeBarContents, once for each
// part.
int qofTextScoreFile::writeBar(qoByteBuffer& out, qofDataRec147& unit) {
  out.appendUInt8(0);
  out.appendUInt32(unit.value);
  out.appendInt8(encode27(unit.mark));
  out.appendInt8(encode28(unit.startBarLine));
  out.appendInt8(encode28(unit.endBarLine));
  return 0;
}

// ---- Fix-ups ----

bool qofTextScoreFile::removeFootBars(qocScore* score) {
  // The kinds are copied first, because deleteBars changes the list being walked. index is the
  // place in the shrinking score and stays put after a deletion: kinds 1 2 0 2 delete at index 1,
  // then at index 2, and leave 1 0.
  qoPtrList<int> kinds;
  for (int i = 0; i < score->bars.count(); ++i) kinds.append(score->bars.get(i)->kind);
  int index = 0;
  for (int i = 0; i < kinds.count(); ++i) {
    if (kinds.get(i) == 2) {
      score->deleteBars(index, index);
    } else {
      ++index;
    }
  }
  return true;
}

// Puts a closing bar before each kind 1 bar that finds an earlier run still open, and one at the
// end if the last run is open. Kinds 1 0 1 0 get bars inserted at index 2 and 5 and become 1 0 2 1
// 0 2.
bool qofTextScoreFile::closeHeaderRuns(qocScore* score) {
  qoPtrList<int> kinds;
  for (int i = 0; i < score->bars.count(); ++i) kinds.append(score->bars.get(i)->kind);
  bool open = false;
  int index = 0;
  for (int i = 0; i < kinds.count(); ++i) {
    int kind = kinds.get(i);
    if (open && kind == 1) {
      score->insertBars(index, 1, 2, 1);
      // Steps over the bar just inserted, so index points at the kind 1 bar again.
      ++index;
    }
    if (kind == 1) open = true;
    if (kind == 2) open = false;
    ++index;
  }
  if (open) score->insertBars(index, 1, 2, 1);
  return true;
}

bool qofTextScoreFile::removeKindlessParts(qocScore* score) {
  // Walks from the end, so removing a part does not move those still to be looked at.
  for (int i = score->parts.count() - 1; i >= 0; --i) {
    if (score->parts.get(i)->kind == 0) score->removePart(i);
  }
  return true;
}

bool qofTextScoreFile::setNoteParamFlags(qocScore* score) {
  // Velocity offset, off-velocity offset, time fluctuation, start and end
  // time shift: older files had no switches, a set value was meant on.
  static const int kNumbers[5] = {8, 9, 13, 11, 12};
  for (int p = 0; p < score->parts.count(); ++p) {
    qocPart* part = score->parts.get(p);
    for (int b = 0; b < part->bars.count(); ++b) {
      qocPartBar* bar = part->bars.get(b);
      for (int i = 0; i < bar->items.count(); ++i) {
        qocItem* item = bar->items.get(i);
        if (item->typeCode != 67) continue;
        // A zero value turns its switch off explicitly, so the switch always follows the value
        // here, whatever it was before.
        for (int n : kNumbers) item->setParamSwitch(n, item->param(n) != 0 ? 1 : 0);
      }
    }
  }
  return true;
}
