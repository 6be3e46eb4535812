/*
 * Reads the audio, plug-in, mixer and local channel tables of a 7.0 file into records of the
 * store. Most readers only give readRows a function that fills one record, with an error code for
 * the table; the plug-in and bank data tables run their own loop, because one needs the comment
 * lines and the other must check a row before making its record. A column must be read even when
 * its text is dropped, since each read moves the position for the next. Parameter rows stay
 * separate from their channels until linkRecords joins them by number.
 */
#include "qof0700.h"

#include <new>

#include "qoTrace.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofDataRec180.h"
#include "qofDataRec181.h"
#include "qofDataRec182.h"
#include "qofLocalChRec.h"
#include "qofMixUnitRec.h"
#include "qofVstRec.h"

bool qof0700::readAudioPortTable(FILE* file, qofData& store) {
  return readRows<qofAudioPortRec>(file, &store.lists[qofData::kAudioPortList], 311, [&](auto* r, const char* p) {
    r->portNumber = nextTabNumber(&p);
    r->name = nextTabText(&p);
    r->plugNumber = nextTabNumber(&p);
  });
}

bool qof0700::readAudioInsTable(FILE* file, qofData& store) {
  return readRows<qofDataRec180>(file, store.list(qofDataRec180::kKind), 312, [&](auto* r, const char* p) {
    // The table has no column for this field, so it is set here and not read.
    r->third = 0;
    nextTabText(&p);  // says nothing the rack needs
    r->first = nextTabNumber(&p);
    r->second = nextTabNumber(&p);
  });
}

bool qof0700::readAudioSndTable(FILE* file, qofData& store) {
  return readRows<qofDataRec181>(file, store.list(qofDataRec181::kKind), 313, [&](auto* r, const char* p) {
    r->first = nextTabNumber(&p);
    r->second = nextTabNumber(&p);
    r->third = nextTabNumber(&p);
  });
}

bool qof0700::readAudioTotalTable(FILE* file, qofData& store) {
  return readRows<qofDataRec182>(file, store.list(qofDataRec182::kKind), 314, [&](auto* r, const char* p) {
    r->first = nextTabNumber(&p);
    r->second = nextTabNumber(&p);
  });
}

bool qof0700::readAudioChTable(FILE* file, qofData& store) {
  // [[maybe_unused]]: GCC 12 counts a table that only a generic lambda reads as unused.
  [[maybe_unused]] static const TableWord kModes[] = {{"common", 0}, {"midi", 1}, {"audio", 2}};
  qoDataRecordList& channels = store.lists[qofData::kAudioChannelList];
  return readRows<qofAudioChRec>(file, &channels, 315, [&](auto* r, const char* p) {
    r->index = channels.count();
    // linkRecords gathers the audio.ch.prm rows by this port and channel pair, so both tables must
    // write the same two numbers.
    r->portNumber = nextTabNumber(&p);
    r->channel = nextTabNumber(&p);
    r->name = nextTabText(&p);
    r->settingNumber = nextTabNumber(&p);
    // The count is passed by hand and must match kModes: a word added to the table is not compared
    // until the 3 grows with it. Any other word leaves the mode the record was made with.
    r->channelMode = nextTabKeyword(&p, kModes, 3, r->channelMode);
  });
}

bool qof0700::readAudioChPrmTable(FILE* file, qofData& store) {
  qoDataRecordList* rows = &store.lists[qofData::kAudioChannelParamList];
  return readRows<qofAudioChPrmRec>(file, rows, 316, [&](auto* r, const char* p) {
    r->portNumber = nextTabNumber(&p);
    r->channel = nextTabNumber(&p);
    r->key = nextTabText(&p);
    r->value = nextTabText(&p);
  });
}

bool qof0700::readAudioRackChTable(FILE* file, qofData& store) {
  [[maybe_unused]] static const TableWord kModes[] = {{"common", 0}, {"midi", 1}, {"audio", 2}};
  [[maybe_unused]] static const TableWord kSources[] = {{"synth", 0}, {"midi", 1}};
  qoDataRecordList* rows = &store.lists[qofData::kAudioRackChannelList];
  return readRows<qofAudioRackChRec>(file, rows, 317, [&](auto* r, const char* p) {
    r->portNumber = nextTabNumber(&p);
    r->channel = nextTabNumber(&p);
    r->plugNumber = nextTabNumber(&p);
    r->name = nextTabText(&p);
    r->settingNumber = nextTabNumber(&p);
    r->channelMode = nextTabKeyword(&p, kModes, 3, r->channelMode);
    r->sourceKind = nextTabKeyword(&p, kSources, 2, r->sourceKind);
    // Missing columns read as 0, the first value's 127 included.
    r->plugChannel = nextTabNumber(&p);
    r->value1 = nextTabNumber(&p);
    r->value2 = nextTabNumber(&p);
    r->value3 = nextTabNumber(&p);
  });
}

bool qof0700::readVstTable(FILE* file, qofData& store) {
  qoStrList names;
  bool withPath = false;
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line == kTableComment) {
      // Names pile up over the comment lines of the table, as the list is not emptied between
      // them. Once a line has named "path", withPath stays true for all later rows; rows before
      // that line are read without the column. The match is on the whole field, so "path2" would
      // not count.
      splitHeader(names, p);
      withPath = hasColumn(names, "path");
      continue;
    }
    qofVstRec* r = new (std::nothrow) qofVstRec();
    if (r) {
      r->plugNumber = nextTabNumber(&p);
      // Columns 4 and 5 fill the record's texts out of their order.
      r->texts[1] = nextTabText(&p);
      r->texts[3] = nextTabText(&p);
      r->texts[2] = nextTabText(&p);
      r->texts[4] = nextTabText(&p);
      // The field is read only to step over it. Counting the row's first field as column 1, number
      // is column 8 with a path and column 7 without; skipping this read would make number take
      // the path text.
      if (withPath) nextTabText(&p);  // the plug-in is found by its name
      r->number = nextTabNumber(&p);
      r->lastText = nextTabText(&p);
    }
    // A null record also lands here: keepRow logs 318 and the table ends, leaving its remaining
    // rows to readFile70, which ignores them.
    if (!keepRow(&store.lists[qofData::kVstList], r, 318)) return false;
  }
  return true;
}

bool qof0700::readVstPrmTable(FILE* file, qofData& store) {
  return readRows<qofVstPrmRec>(file, &store.lists[qofData::kVstParamList], 319, [&](auto* r, const char* p) {
    r->plugNumber = nextTabNumber(&p);
    r->paramNumber = nextTabNumber(&p);
    // Read through the field reader directly so that the value is taken as a double and keeps its
    // fraction.
    p = tab.readTabField(p);
    r->value = tab.toDouble();
    r->firstText = nextTabText(&p);
    r->secondText = nextTabText(&p);
  });
}

bool qof0700::readVstBankTable(FILE* file, qofData& store) {
  return readRows<qofVstBankRec>(file, &store.lists[qofData::kVstBankList], 320, [&](auto* r, const char* p) {
    r->plugNumber = nextTabNumber(&p);
    // The lengths and sums are stored as the file states them; the bank contents arrive as pieces
    // in vst.bank.data, under a plug number of their own.
    r->dataLength = nextTabNumber(&p);
    r->dataSum = nextTabNumber(&p);
    r->textLength = nextTabNumber(&p);
    r->textSum = nextTabNumber(&p);
  });
}

bool qof0700::readVstBankDataTable(FILE* file, qofData& store) {
  const char* p;
  int line;
  while ((line = nextTableLine(file, &p)) != kTableEnd) {
    if (line != kTableRow) continue;
    // The columns go into locals first, so that the length can be checked against the piece before
    // a record exists.
    int plugNumber = nextTabNumber(&p);
    int offset = nextTabNumber(&p);
    int length = nextTabNumber(&p);
    qoStr piece = nextTabText(&p);
    // The length column is the file's word only: a piece shorter than it
    // (or a negative length) refuses the row before anything is allocated
    // by it, so nothing is copied from beyond the field.
    if (length < 0 || length > piece.length()) {
      traceLog("E:%s:%d\n", "qof0700", 322);
      // A refused row costs only itself and reading goes on, whereas a record that cannot be kept
      // ends the table. With length 4, a piece of 3 characters is refused, while one of 6 passes
      // and only its first 4 bytes are handed to setData.
      continue;
    }
    qofVstBankDataRec* r = new (std::nothrow) qofVstBankDataRec();
    if (r) {
      r->plugNumber = plugNumber;
      r->offset = offset;
      if (!r->setData(reinterpret_cast<const unsigned char*>(piece.text()), length)) {
        // The record belongs to no list yet, so it is deleted here; the null then makes keepRow
        // log 321 and end the table.
        delete r;
        r = nullptr;
      }
    }
    if (!keepRow(&store.lists[qofData::kVstBankDataList], r, 321)) return false;
  }
  return true;
}

bool qof0700::readMixTable(FILE* file, qofData& store) {
  [[maybe_unused]] static const TableWord kKinds[] = {
      {"setup", 0},        {"port.midi", 1},   {"port.audio", 2},   {"port.system", 3},
      {"effect.snd", 4},   {"effect.out", 5},  {"mixer", 6},        {"master", 7},
      {"player.midi", 8},  {"player.audio", 9}, {"keyboard", 10},   {"rack.synth", 11}};
  return readRows<qofMixUnitRec>(file, &store.lists[qofData::kMixUnitList], 323, [&](auto* r, const char* p) {
    r->unitKind = nextTabKeyword(&p, kKinds, 12, r->unitKind);
    // Takes as many columns as the record's numbers array has elements, so changing the size of
    // that array moves the columns from which the two flags are read.
    for (int& n : r->numbers) n = nextTabNumber(&p);
    // The cast keeps the low byte only: 1 stays 1, but 256 becomes 0.
    r->firstFlag = (unsigned char)nextTabNumber(&p);
    r->secondFlag = (unsigned char)nextTabNumber(&p);
  });
}

bool qof0700::readLocalChTable(FILE* file, qofData& store) {
  [[maybe_unused]] static const TableWord kModes[] = {{"inst", 1}, {"drum", 2}};
  return readRows<qofLocalChRec>(file, &store.lists[qofData::kLocalChannelList], 324, [&](auto* r, const char* p) {
    // Local channels have no port: linkRecords gathers their local.ch.prm rows by this number
    // alone.
    r->channelNumber = nextTabNumber(&p);
    r->name = nextTabText(&p);
    r->settingNumber = nextTabNumber(&p);
    // Neither word stands for 0 here, unlike the audio tables, where "common" does; an unknown
    // word keeps the record's initial mode.
    r->channelMode = nextTabKeyword(&p, kModes, 2, r->channelMode);
  });
}

bool qof0700::readLocalChPrmTable(FILE* file, qofData& store) {
  qoDataRecordList* rows = &store.lists[qofData::kLocalChannelParamList];
  return readRows<qofLocalChPrmRec>(file, rows, 325, [&](auto* r, const char* p) {
    r->channelNumber = nextTabNumber(&p);
    r->key = nextTabText(&p);
    r->value = nextTabText(&p);
  });
}
