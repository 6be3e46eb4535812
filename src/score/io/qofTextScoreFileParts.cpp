// The part list of the converted payload: parts with their bars, bar items,
// span items and kind sections (sound settings, dynamics, variations, drum
// entries).
#include <memory>

#include "qoByteBuffer.h"
#include "qoFsMem.h"
#include "qoPtrList.h"
#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofDataRec154.h"
#include "qofDataRec155.h"
#include "qofDataRec195.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec231.h"
#include "qofItemPropList.h"
#include "qofPropEntry.h"
#include "qofTextScoreFile.h"

static const char* const kPartsTag = "qofTextScoreFileParts";

// The largest count a 16-bit count field can hold. Lists with such a field are tested before their
// count is written; the bar item and span item lists have 32-bit counts and no such test.
static const int kPartsMaxCount16 = 65535;

int qofTextScoreFile::staffKindFromLineCode(int lineCode) {
  // The 0 for other codes is also the value writePart takes as not set, so a part with an unknown
  // line code goes on with staff kind 0.
  if (lineCode >= 0 && lineCode <= 2) return lineCode + 1;
  return 0;
}

int qofTextScoreFile::longOutStoredKind(int subKind) {
  // The cases are the numbers that shift9 answers, not those in the file: serialiseSpanItem shifts
  // the sub-kind before it calls this. Sub-kinds outside 3 to 9 are stored as 0.
  switch (subKind) {
    case 3: return 17;
    case 4: return 16;
    case 5: return 11;
    case 6: return 22;
    case 7: return 25;
    case 8: return 24;
    case 9: return 26;
    default: return 0;
  }
}

int qofTextScoreFile::longOutParamNumber(int subKind) {
  switch (subKind) {
    case 3: return 116;
    case 4: return 117;
    case 5: return 118;
    case 6: return 86;
    case 7: return 89;
    case 8: return 87;
    case 9: return 91;
    default: return 0;
  }
}

// ---- Parameter forms: an absent entry writes the zeros of its form, so
// the item data keeps its full length. ----

int qofTextScoreFile::writeParamForm1(qoByteBuffer& out, const qofPropEntry* e) {
  // The five forms differ in what they carry and how wide it is: form 1 takes 5 bytes, form 2
  // takes 4, form 3 takes 6, form 4 takes 2 and form 5 takes 3, with or without an entry. A wrong
  // form for a parameter would shift everything the payload reader reads after it.
  out.appendUInt8(e ? e->flag : 0);
  out.appendUInt16(e ? e->first : 0);
  out.appendUInt8(e ? e->second : 0);
  out.appendUInt8(e ? e->third : 0);
  return 0;
}

int qofTextScoreFile::writeParamForm2(qoByteBuffer& out, const qofPropEntry* e) {
  out.appendUInt8(e ? e->flag : 0);
  out.appendUInt8(e ? e->first : 0);
  out.appendUInt8(e ? e->second : 0);
  out.appendUInt8(e ? e->third : 0);
  return 0;
}

int qofTextScoreFile::writeParamForm3(qoByteBuffer& out, const qofPropEntry* e) {
  out.appendUInt8(e ? e->flag : 0);
  out.appendUInt16(e ? e->first : 0);
  out.appendUInt16(e ? e->second : 0);
  out.appendUInt8(e ? e->third : 0);
  return 0;
}

int qofTextScoreFile::writeParamForm4(qoByteBuffer& out, const qofPropEntry* e) {
  // Carries first in one byte and leaves out second and third. Form 5 is the same with first in
  // two bytes, for values above 255.
  out.appendUInt8(e ? e->flag : 0);
  out.appendUInt8(e ? e->first : 0);
  return 0;
}

int qofTextScoreFile::writeParamForm5(qoByteBuffer& out, const qofPropEntry* e) {
  out.appendUInt8(e ? e->flag : 0);
  out.appendUInt16(e ? e->first : 0);
  return 0;
}

// ---- Parts ----

int qofTextScoreFile::writePartList(qoByteBuffer& out) {
  qoDataRecordList* parts = store.list(qofDataRec197::kKind);
  int count = parts ? parts->count() : 0;
  if (count > kPartsMaxCount16) {
    traceLog("E:%s:%d\n", kPartsTag, 1);
    return listTooLong;
  }
  out.appendUInt8(0);
  out.appendUInt16(count);
  for (int i = 0; i < count; ++i) {
    int result = writePart(out, *static_cast<qofDataRec197*>(parts->at(i)));
    if (result != 0) return result;
  }
  return 0;
}

int qofTextScoreFile::writePart(qoByteBuffer& out, qofDataRec197& part) {
  int kind = part.partKind;
  // A part of kind 2 is written as kind 3, a drum part, when its assignment has kind 2 as well.
  // Without an assignment it stays a normal part. Only the local kind changes, not the record.
  if (kind == 2) {
    qofDataRec231* assignment = store.findAssignment(part.assignmentNumber);
    if (assignment && assignment->kind == 2) kind = 3;
  }
  // Fills the staff kind only where the reader left 0. This changes the record in the store, not
  // just the payload.
  if (part.staffKind == 0) part.staffKind = staffKindFromLineCode(part.lineCode);
  out.appendUInt8(0);
  out.appendUInt8(encode15(kind));
  out.appendShortString(part.name);
  out.appendShortString(part.shortName);
  out.appendInt8(encode16(part.lineCode));
  out.appendInt8(encode17(part.clefCode));
  out.appendInt8(part.clefPos);
  out.appendInt8(part.ledgerAbove);
  out.appendInt8(part.ledgerBelow);
  out.appendUInt8(part.shown);
  out.appendUInt8(encode18(part.staffKind));
  out.appendUInt16(encode20(part.instrumentCode));
  // Bars and span items come between the part's head and its kind section. The part's own index
  // selects them, while the sound sections look up channels by assignment number.
  int result = writeBarContents(out, part.partIndex);
  if (result == 0) result = writeSpanItems(out, part.partIndex);
  if (result != 0) return result;
  if (kind == 1) return writeConductorSection(out);
  if (kind == 2) return writeNormalSection(out, part);
  if (kind == 3) return writeDrumSection(out, part);
  // An unknown kind is noticed only after the head, bars and span items have been appended. The
  // half-written payload does no harm, since convertInto returns on the code before it reads the
  // payload.
  traceLog("E:%s:%d\n", kPartsTag, 2);
  return unknownPartKind;
}

int qofTextScoreFile::writeConductorSection(qoByteBuffer& out) {
  // A conductor part has no data of its own, but its section still needs the version byte.
  out.appendUInt8(0);
  return 0;
}

int qofTextScoreFile::writeNormalSection(qoByteBuffer& out, qofDataRec197& part) {
  out.appendUInt8(0);
  out.appendUInt8(part.played);
  out.appendInt8(part.transposition);
  out.appendInt8(part.chordOctave);
  // The named setting hangs on the main channel, so without that channel both are null. The
  // writers below then put zeros or default values in place, and the section keeps its layout.
  qofDataRec198* main = store.findChannelOfCode1(part.assignmentNumber);
  qofDataRec155* named = main ? store.findNamedSetting(main->namedSettingNumber) : nullptr;
  int result = writeEmbeddedSound(out, main, named);
  if (result == 0) result = writeDynamics(out, main);
  if (result == 0) result = writeVariations(out, part.assignmentNumber);
  return result;
}

// Differs from the normal section in two ways: there is no transposition or chord octave, and drum
// entries take the place of the variations.
int qofTextScoreFile::writeDrumSection(qoByteBuffer& out, qofDataRec197& part) {
  out.appendUInt8(0);
  out.appendUInt8(part.played);
  qofDataRec198* main = store.findChannelOfCode1(part.assignmentNumber);
  qofDataRec155* named = main ? store.findNamedSetting(main->namedSettingNumber) : nullptr;
  int result = writeEmbeddedSound(out, main, named);
  if (result == 0) result = writeDynamics(out, main);
  if (result == 0) result = writeDrumEntries(out, part.assignmentNumber);
  return result;
}

// The two sources are independent of each other. Without a channel the five sound values are
// zeros; without a named setting the name is empty and the port and channel numbers are 0. The
// block has the same fields in each case.
int qofTextScoreFile::writeEmbeddedSound(qoByteBuffer& out, qofDataRec198* channel,
                                         qofDataRec155* named) {
  out.appendUInt8(0);
  // The payload takes the sound values from the second on, the first last.
  static const int kOrder[5] = {1, 2, 3, 4, 0};
  // Sound values 10 20 30 40 50 are written as 20 30 40 50 10.
  for (int i : kOrder) out.appendInt8(channel ? channel->soundValues[i] : 0);
  out.appendShortString(named ? named->name : qoStr(""));
  out.appendUInt8(named ? named->portNumber : 0);
  out.appendUInt8(named ? named->channelNumber : 0);
  return 0;
}

int qofTextScoreFile::writeDynamics(qoByteBuffer& out, qofDataRec198* channel) {
  static const unsigned char kDefaults[5] = {3, 3, 16, 127, 0};
  out.appendUInt8(0);
  // A channel supplies its setup bytes 10 to 14 as they are. The defaults stand in only when there
  // is no channel at all, not for single bytes that are zero.
  for (int i = 0; i < 5; ++i) out.appendUInt8(channel ? channel->setup[10 + i] : kDefaults[i]);
  return 0;
}

int qofTextScoreFile::writeVariations(qoByteBuffer& out, int assignment) {
  qoPtrList<qofDataRec198*> channels;
  // Code 2 selects the variation channels. The main channel is not among them, as
  // writeNormalSection has written it already. An empty list is valid here and writes a count of
  // 0, unlike the drum entries.
  store.collectChannels(channels, assignment, 2);
  if (channels.count() > kPartsMaxCount16) {
    traceLog("E:%s:%d\n", kPartsTag, 3);
    return listTooLong;
  }
  out.appendUInt8(0);
  out.appendUInt16(channels.count());
  for (int i = 0; i < channels.count(); ++i) {
    int result = writeVariation(out, *channels.get(i));
    if (result != 0) return result;
  }
  return 0;
}

int qofTextScoreFile::writeVariation(qoByteBuffer& out, qofDataRec198& channel) {
  out.appendUInt8(0);
  out.appendUInt8(1);
  out.appendShortString(channel.name);
  return writeEmbeddedSound(out, &channel, store.findNamedSetting(channel.namedSettingNumber));
}

int qofTextScoreFile::writeDrumEntries(qoByteBuffer& out, int assignment) {
  qoPtrList<qofDataRec198*> channels;
  store.collectChannels(channels, assignment, 3);
  if (channels.count() > kPartsMaxCount16) {
    traceLog("E:%s:%d\n", kPartsTag, 4);
    return listTooLong;
  }
  out.appendUInt8(0);
  if (channels.count() == 0) {
    // A drum part needs an entry: the main channel's, or the values of no
    // channel when it has none either.
    out.appendUInt16(1);
    return writeDrumEntry(out, store.findChannelOfCode1(assignment));
  }
  out.appendUInt16(channels.count());
  for (int i = 0; i < channels.count(); ++i) {
    int result = writeDrumEntry(out, channels.get(i));
    if (result != 0) return result;
  }
  return 0;
}

// Each missing piece falls back by itself: no channel gives an empty name, no drum note gives a
// default record's values, no named setting gives an empty one. An entry therefore has the same
// fields in every case.
int qofTextScoreFile::writeDrumEntry(qoByteBuffer& out, qofDataRec198* channel) {
  qofDataRec154 defaults;
  qofDataRec154* note = channel ? store.findDrumNote(channel->number) : nullptr;
  if (!note) note = &defaults;
  out.appendUInt8(0);
  out.appendUInt8(1);
  out.appendUInt8(encode21(2));
  out.appendShortString(channel ? channel->name : qoStr(""));
  out.appendInt8(note->value);
  out.appendUInt8(encode22(note->code2));
  out.appendUInt8(encode23(note->code3));
  out.appendUInt8(encode24(note->articulation));
  // Setup byte 15 decides whether byte 16 counts. With 1 and 38 in them, 38 is written; with 0 and
  // 38, or without a channel, 60 is written.
  out.appendUInt8(channel && channel->setup[15] != 0 ? channel->setup[16] : 60);
  qofDataRec155* named = channel ? store.findNamedSetting(channel->namedSettingNumber) : nullptr;
  return writeEmbeddedSound(out, channel, named);
}

// ---- Bars and items ----

int qofTextScoreFile::writeBarContents(qoByteBuffer& out, int partIndex) {
  // A part writes one block for each unit in the store, even where it has no items. writeBarList
  // takes its count from the same list, so the bars of all parts and the bar list agree.
  qoDataRecordList* units = store.list(qofDataRec147::kKind);
  int count = units ? units->count() : 0;
  if (count > kPartsMaxCount16) {
    traceLog("E:%s:%d\n", kPartsTag, 5);
    return listTooLong;
  }
  out.appendUInt8(0);
  out.appendUInt16(count);
  for (int i = 0; i < count; ++i) {
    int result = writeBarItems(out, partIndex, *static_cast<qofDataRec147*>(units->at(i)));
    if (result != 0) return result;
  }
  return 0;
}

// The header block of an item record: position, row, item index.
struct TextItemHeader {
  unsigned int position;
  int row;
  int index;
};

static TextItemHeader readTextItemHeader(qoFsMem& block) {
  // The rewind is needed because the block is read twice, once by writeBarItems to choose the
  // items and once by serialiseItem to write them.
  block.setPosition(0);
  TextItemHeader header;
  header.position = (unsigned int)block.readInt32();
  header.row = block.readInt8();
  header.index = block.readInt16();
  return header;
}

// Whether the item factory makes items of the type: one it cannot make
// (type 55) would stop the payload reader, so it is left out.
static bool factoryMakesType(int type) {
  // Finds out by making an item and dropping it again. Without a factory no type counts as
  // makeable.
  qocItemFactory* factory = qocItemFactory::instance();
  std::unique_ptr<qocItem> item(factory ? factory->createByCode(type) : nullptr);
  return item != nullptr;
}

int qofTextScoreFile::writeBarItems(qoByteBuffer& out, int partIndex, qofDataRec147& unit) {
  out.appendUInt8(0);
  qoPtrList<qofDataRec148*> items;
  store.collectItemsAt(items, partIndex, unit.unitIndex);
  // The count stands before the items in the payload, so the items to leave out must be known
  // first. Dropping one in the second loop instead would leave the count too high and the reader
  // would run into the next bar.
  qoPtrList<qofDataRec148*> kept;
  for (int i = 0; i < items.count(); ++i) {
    int index = readTextItemHeader(items.get(i)->data1).index;
    // These are item indexes as the file numbers them, not item types: writeItemData still has
    // rows for types 57 to 59.
    if (index == 0 || (index >= 55 && index <= 59)) continue;
    int type = codes.indexToItemType(index);
    // An index without a type is kept here, so that serialiseItem ends the conversion with
    // unknownItemIndex. Only a known type that the factory cannot make is dropped without a word.
    if (type != 0 && !factoryMakesType(type)) continue;
    kept.append(items.get(i));
  }
  out.appendUInt32(kept.count());
  for (int i = 0; i < kept.count(); ++i) {
    int result = serialiseItem(out, *kept.get(i));
    if (result != 0) return result;
  }
  return 0;
}

// A type without a row of its own still needs item data, or the payload
// reader misreads every item after it: a fresh item's block.
static int writeFreshItemBlock(qoByteBuffer& out, int type) {
  // Nothing of the file's own data is carried over: the block holds the values of a newly made
  // item, written by the item itself. A type that cannot be made or written ends the conversion.
  qocItemFactory* factory = qocItemFactory::instance();
  std::unique_ptr<qocItem> item(factory ? factory->createByCode(type) : nullptr);
  if (!item || !item->writeBinary(out)) {
    traceLog("E:%s:%d\n", kPartsTag, 6);
    return qofTextScoreFile::unknownItemIndex;
  }
  return 0;
}

// Writes the item's head and then exactly one data block, either from the file's data or from a
// fresh item. data1 holds the header, data2 the item data and data3 the parameters.
int qofTextScoreFile::serialiseItem(qoByteBuffer& out, qofDataRec148& item) {
  out.appendUInt8(0);
  TextItemHeader header = readTextItemHeader(item.data1);
  int type = codes.indexToItemType(header.index);
  if (type == 0) {
    traceLog("E:%s:%d\n", kPartsTag, 7);
    return unknownItemIndex;
  }
  out.appendInt16(encodeItemKind(type));
  // Keeps the low 16 bits of the position: 70000 is written as 4464.
  out.appendInt16(header.position & 0xFFFF);
  out.appendInt8(header.row);
  qofItemPropList params;
  item.data3.setPosition(0);
  // The parameters are read as a whole before the item data, because writeItemData looks them up
  // by number in an order of its own.
  params.readAll(item.data3);
  item.data2.setPosition(0);
  bool known = false;
  int result = writeItemData(out, type, item.data2, params, &known);
  // For a type without a row writeItemData has appended nothing, so the fresh item's block starts
  // right after the row byte, where the reader expects it.
  if (result != 0 || known) return result;
  return writeFreshItemBlock(out, type);
}

// n signed bytes, each written as 1 when set, else 0.
static void copyTextBools(qoByteBuffer& out, qoFsMem& data, int n) {
  for (int i = 0; i < n; ++i) out.appendUInt8(data.readInt8() != 0 ? 1 : 0);
}

static void copyTextBytes(qoByteBuffer& out, qoFsMem& data, int n) {
  // Reading signed and casting back keeps the bits: a stored 200 is read as -56 and written as 200
  // again.
  for (int i = 0; i < n; ++i) out.appendUInt8((unsigned char)data.readInt8());
}

// Each row reads the fields in the file's order and writes them in the payload's. The 0 that opens
// a row is the version of the new block and has nothing to do with the version read from data.
// Where a code needs translating, it goes through codes first and is then encoded for the payload.
int qofTextScoreFile::writeItemData(qoByteBuffer& out, int type, qoFsMem& data,
                                    qofItemPropList& params, bool* known) {
  *known = true;
  auto P = [&params](int number) { return params.find(number); };
  // Taken off for every type, also for those that never look at it: it is the first byte of the
  // data, and leaving it would shift all fields by one. Types 58, 59 and 67 depend on its value.
  int version = data.readUInt8();
  switch (type) {
    case 6: {
      out.appendUInt8(0);
      int a = data.readUInt8();
      int b = data.readUInt8();
      int c = data.readInt8();
      int d = data.readInt8();
      int n = data.readUInt16();
      out.appendUInt8(a);
      out.appendUInt8(b);
      out.appendUInt8(c);
      out.appendUInt8(encode41(codes.keep123E(d)));
      out.appendUInt16(n);
      // Each of the n entries is 6 bytes, two 16-bit values and two single bytes, so n = 3 copies
      // 18 bytes.
      for (int i = 0; i < n; ++i) {
        out.appendInt16(data.readInt16());
        out.appendInt16(data.readInt16());
        out.appendUInt8(data.readUInt8());
        out.appendUInt8(data.readUInt8());
      }
      return 0;
    }
    case 8: {
      out.appendUInt8(0);
      out.appendShortString(data.readCString());
      copyTextBytes(out, data, 2);
      out.appendUInt16(data.readInt16());
      copyTextBytes(out, data, 2);
      return 0;
    }
    case 9:
      out.appendUInt8(0);
      out.appendShortString(data.readCString());
      return writeParamForm5(out, P(123));
    case 11:
      out.appendUInt8(0);
      copyTextBytes(out, data, 5);
      return 0;
    case 12:
    case 32:
      out.appendUInt8(0);
      return 0;
    case 13:
    case 16:
    case 17:
    case 18:
      out.appendUInt8(0);
      copyTextBools(out, data, 4);
      return 0;
    case 14:
    case 15:
      out.appendUInt8(0);
      copyTextBools(out, data, 4);
      // The fifth byte is a code and not a switch like the four before it, so it is translated
      // instead of being cut down to 0 or 1.
      out.appendUInt8(encode34(codes.keep123C(data.readInt8())));
      return 0;
    case 19:
    case 23:
      out.appendUInt8(0);
      copyTextBools(out, data, 8);
      return 0;
    case 20: {
      out.appendUInt8(0);
      int n = data.readInt8();
      int b = data.readInt8();
      out.appendUInt8(n);
      out.appendUInt8(encode35(codes.keep123D(b)));
      return 0;
    }
    case 21:
      out.appendUInt8(0);
      copyTextBytes(out, data, 25);
      return 0;
    case 27:
      out.appendUInt8(0);
      out.appendUInt8(encode23(codes.from02To01(data.readInt8())));
      return 0;
    case 28:
    case 29: {
      out.appendUInt8(0);
      int a = data.readInt8();
      // For type 28 the second byte is a code that is translated and encoded; for type 29 it is a
      // plain unsigned number and goes through unchanged. The rest of the row is the same for
      // both.
      int b = type == 28 ? data.readInt8() : data.readUInt8();
      out.appendUInt8(a);
      out.appendUInt8(type == 28 ? encode42(codes.keep123F(b)) : b);
      // The forms carry no parameter number, so the reader can tell them apart only by their
      // place. That is why 79 comes after 100: the order belongs to the format and must not be
      // sorted.
      writeParamForm4(out, P(65));
      writeParamForm2(out, P(71));
      writeParamForm2(out, P(72));
      writeParamForm2(out, P(100));
      return writeParamForm2(out, P(79));
    }
    case 30: {
      out.appendUInt8(0);
      int a = data.readInt8();
      int b = data.readInt16();
      out.appendUInt8(encode23(codes.from02To01(a)));
      out.appendUInt16(b);
      // The same four parameters in the same order as for types 28 and 29, but without 65 in
      // front.
      writeParamForm2(out, P(71));
      writeParamForm2(out, P(72));
      writeParamForm2(out, P(100));
      return writeParamForm2(out, P(79));
    }
    case 31:
      out.appendUInt8(0);
      copyTextBytes(out, data, 2);
      writeParamForm4(out, P(69));
      writeParamForm4(out, P(71));
      return writeParamForm4(out, P(72));
    case 33:
      out.appendUInt8(0);
      out.appendShortString(data.readCString());
      writeParamForm4(out, P(93));
      writeParamForm4(out, P(79));
      writeParamForm5(out, P(76));
      return writeParamForm5(out, P(78));
    case 35:
      out.appendUInt8(0);
      out.appendShortString(data.readCString());
      return 0;
    case 36:
    case 37:
    case 38:
    case 39: {
      out.appendUInt8(0);
      out.appendShortString(data.readCString());
      int a = data.readInt8();
      if (type == 36) data.readInt8();  // read and not written
      out.appendUInt8(encode33(codes.keep12C(a)));
      // All four types share the text and the code, and differ in what follows: 37 adds two
      // parameters, 38 and 39 one each, and 36 none.
      if (type == 37) {
        writeParamForm4(out, P(77));
        return writeParamForm5(out, P(78));
      }
      if (type == 38) return writeParamForm5(out, P(75));
      if (type == 39) return writeParamForm5(out, P(74));
      return 0;
    }
    case 43:
      out.appendUInt8(0);
      out.appendShortString(data.readCString());
      // Two bytes are read past and do not reach the payload; the block goes on with parameter 65.
      data.readInt8();
      data.readInt8();
      return writeParamForm4(out, P(65));
    case 45:
      out.appendUInt8(0);
      out.appendShortString(data.readCString());
      writeParamForm4(out, P(65));
      writeParamForm4(out, P(71));
      return writeParamForm4(out, P(72));
    case 46:
      out.appendUInt8(0);
      // The symbol code is mapped by oldSymbolCode before it is encoded. Type 47 takes the same
      // two steps, so a change to one belongs in the other.
      out.appendUInt16(encode40(codes.oldSymbolCode(data.readInt16())));
      writeParamForm4(out, P(65));
      writeParamForm4(out, P(71));
      writeParamForm4(out, P(72));
      return writeParamForm4(out, P(77));
    case 47: {
      out.appendUInt8(0);
      int a = data.readInt16();
      int b = data.readInt8();
      out.appendUInt16(encode40(codes.oldSymbolCode(a)));
      out.appendUInt8(encode35(codes.keep123D(b)));
      return writeParamForm4(out, P(65));
    }
    case 49:
      out.appendUInt8(0);
      return writeParamForm2(out, P(70));
    case 57:
      out.appendUInt8(0);
      out.appendUInt8(encode17(codes.keep0to4B(data.readInt8())));
      return 0;
    case 58: {
      out.appendUInt8(0);
      int k1 = 0, k2 = 0;
      // Version 0 holds one value that serves for both places, version 1 holds two. A version 0
      // block with 5 writes 5 5, a version 1 block with 5 and 7 writes 5 7. Higher versions are
      // not read and write 0 0.
      if (version == 0) {
        k1 = k2 = data.readInt8();
      } else if (version == 1) {
        k1 = data.readInt8();
        k2 = data.readInt8();
      }
      out.appendUInt8(k1);
      out.appendUInt8(k2);
      return 0;
    }
    case 59: {
      out.appendUInt8(0);
      int a = data.readInt8();
      // Version 0 has no second field, so 0 is written in its place and nothing more is read.
      int b = version >= 1 ? data.readInt8() : 0;
      out.appendUInt8(a);
      out.appendUInt8(b);
      return 0;
    }
    case 60: {
      out.appendUInt8(0);
      int a = data.readInt8();
      int b = data.readInt8();
      int c = data.readInt8();
      out.appendUInt8(a);
      out.appendUInt8(encode37(codes.keep023(b)));
      out.appendUInt8(encode35(codes.keep123D(c)));
      return 0;
    }
    case 61: {
      // Type 60's three fields with one more in second place, which isOne reduces before it is
      // encoded.
      out.appendUInt8(0);
      int a = data.readInt8();
      int b = data.readInt8();
      int c = data.readInt8();
      int d = data.readInt8();
      out.appendUInt8(a);
      out.appendUInt8(encode36(codes.isOne(b)));
      out.appendUInt8(encode37(codes.keep023(c)));
      out.appendUInt8(encode35(codes.keep123D(d)));
      return 0;
    }
    case 62: {
      out.appendUInt8(0);
      out.appendShortString(data.readCString());
      out.appendUInt8(encode43(codes.keep12C(data.readInt8())));
      return 0;
    }
    case 66:
      out.appendUInt8(0);
      copyTextBytes(out, data, 3);
      return 0;
    case 67: {
      out.appendUInt8(0);
      int a = data.readUInt8();
      int b = data.readUInt8();
      int c = data.readUInt8();
      int d = data.readUInt8();
      int e = data.readUInt8();
      // The sixth field exists from version 1 on and is 0 before that. The finished block has 26
      // bytes: the version, six fields, five times form 4 (10 bytes) and three times form 5 (9
      // bytes).
      int f = version >= 1 ? data.readInt8() : 0;
      out.appendUInt8(a);
      out.appendUInt8(b);
      out.appendUInt8(c);
      out.appendUInt8(encode23(codes.from02To01(d)));
      out.appendUInt8(encode22(codes.keep345(e)));
      out.appendUInt8(f);
      writeParamForm4(out, P(65));
      writeParamForm5(out, P(74));
      writeParamForm4(out, P(79));
      writeParamForm5(out, P(76));
      writeParamForm5(out, P(78));
      writeParamForm4(out, P(100));
      writeParamForm4(out, P(71));
      return writeParamForm4(out, P(72));
    }
    // Answering 0 with known set to false is not an error: it tells serialiseItem to write a fresh
    // item's block instead.
    default:
      *known = false;
      return 0;
  }
}

// ---- Span items ----

int qofTextScoreFile::writeSpanItems(qoByteBuffer& out, int partIndex) {
  out.appendUInt8(0);
  qoPtrList<qofDataRec195*> items;
  store.collectBlockItems(items, partIndex);
  // Nothing is filtered out here, unlike with the bar items. The count covers all the items
  // collected, so serialiseSpanItem has to write a record for each of them, whatever its type.
  out.appendUInt32(items.count());
  for (int i = 0; i < items.count(); ++i) {
    int result = serialiseSpanItem(out, *items.get(i));
    if (result != 0) return result;
  }
  return 0;
}

// A span item keeps its type and both ends in the record itself, so there is no header block to
// read. Its blocks are numbered differently from a bar item's: data1 is the item data and data2
// the parameters.
int qofTextScoreFile::serialiseSpanItem(qoByteBuffer& out, qofDataRec195& item) {
  out.appendUInt8(0);
  out.appendInt16(encodeItemKind(item.itemType));
  out.appendInt16(item.startPos);
  out.appendInt8(item.startRow);
  out.appendInt16(item.startBar);
  out.appendInt16(item.endBar);
  out.appendInt16(item.endPos);
  out.appendInt8(item.endRow);
  qofItemPropList params;
  item.data2.setPosition(0);
  params.readAll(item.data2);
  qoFsMem& data = item.data1;
  data.setPosition(0);
  int version = data.readUInt8();
  switch (item.itemType) {
    case 51:
    case 52: {
      out.appendUInt8(0);
      int a = data.readInt8();
      if (version >= 1) data.readInt8();  // read and not written
      out.appendUInt8(a);
      // Looked up once and used twice, because form 2 leaves out the extra byte. It follows the
      // form as a byte of its own, 0 when the entry is absent.
      const qofPropEntry* e = params.find(97);
      writeParamForm2(out, e);
      out.appendUInt8(e ? e->extraByte : 0);
      return 0;
    }
    case 53:
    case 54:
      out.appendUInt8(0);
      return writeParamForm2(out, params.find(124));
    case 10: {
      out.appendUInt8(0);
      out.appendShortString(data.readCString());
      const qofPropEntry* e = params.find(123);
      writeParamForm3(out, e);
      out.appendUInt8(e ? e->extraByte : 0);
      return 0;
    }
    case 63: {
      out.appendUInt8(0);
      // The file has the sub-kind before the text, the payload after it, so it is held until the
      // text is written. A sub-kind that shift9 turns into 5 is stored as 11.
      int subKind = data.readInt16();
      out.appendShortString(data.readCString());
      out.appendUInt16(longOutStoredKind(codes.shift9(subKind)));
      // The long-out value stays empty, as older files were converted.
      return writeParamForm3(out, nullptr);
    }
    case 56:
      out.appendUInt8(0);
      // The block has a fixed size of 43 bytes: the version, four doubles (32 bytes) and two
      // parameters in form 1 (10 bytes).
      for (int i = 0; i < 4; ++i) out.appendDouble(data.readDouble());
      writeParamForm1(out, params.find(126));
      return writeParamForm1(out, params.find(127));
    default:
      // The payload reader reads item data for every span item too; a type
      // the factory cannot make stops that reader with its own code.
      return factoryMakesType(item.itemType) ? writeFreshItemBlock(out, item.itemType) : 0;
  }
}
