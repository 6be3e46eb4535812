#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../../base/core/qoTestClock.h"
#include "../data/suFileTestUtil.h"
#include "../fx/suTestFx.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suCmd.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFileWriter.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suOpenInstList.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsReader.h"
#include "suWsWriter.h"
#include "suWsTestBytes.h"

namespace suWsReaderPartsTest {

const int kDamaged = suCodec::kDamaged;  // a copy EXPECT_EQ may bind to

using Bytes = suWsTestBytes;

std::string bytesOf(const qoByteBuffer& out) { return std::string((const char*)out.data, out.size); }

// Old part parameters without their version byte: the eight values of
// version 0 (4, 5, 6, 7, 8, 9, 10, 14), then for version 1 on 13, 17, 18,
// 19, 20, 28, 25, 26, 29, 30, 35, 37, the codes of 36 and 38.
std::string oldParams(int version, int v4, int v6, int v7) {
  Bytes b;
  b.u8(v4).u8(0xFB).u8(v6).u8(v7).u8(8).u8(9).u8(10).u8(14);
  if (version >= 1) {
    b.u8(13).u8(17).u8(18).u8(19).u8(20).u8(0xFE).u8(0xFD).u8(0xFC).u8(29).u8(0xF6).u8(35).u8(37).u8(3).u8(9);
  }
  if (version >= 3) b.u8(1);
  if (version >= 4) b.u8(7);
  return b.s;
}

// An empty effect set record: version byte and no positions.
std::string noEffects() { return Bytes().u8(0).u8(0).s; }

// A part record of version 0 (no ambience) with old parameters of
// version 0 and no instrument.
std::string partRecordV0(const std::string& name, int v7) {
  return Bytes().u8(0).text(name).u8(0).raw(oldParams(0, 0, 10, v7)).raw(noEffects()).u16(0).s;
}

// A started workstation that has rendered a block (so what it is handed
// to destroy waits for the next drain), and a reader bound to it.
struct Rig {
  Rig() {
    ws.startUp(0);
    ws.setOutputFormat(48000.0, 16, 256);
    qoTestClock::advance(1);
    ws.render(nullptr, 256, 7, 0);
    reader.workstation = &ws;
    reader.instList = &ws.openInstruments;
  }
  suFx* delay() {
    suFx* unit = createEffect(ws.fxCatalog.findByLongName(qoStr("Delay")), 1, false, true);
    if (unit) ws.attachObject(unit);
    return unit;
  }
  qoTestClock clock;
  suWs ws;
  suWsReader reader;
};

int readWith(Rig& rig, int (suWsReader::*op)(qoMemReader&), const std::string& bytes, int* left = nullptr) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  int result = (rig.reader.*op)(in);
  if (left) *left = in.size - in.position;
  return result;
}

void setExact(suVqsInst& part, int type, double value) {
  int32_t lo = 0, hi = 0;
  suCmd::splitDouble(value, lo, hi);
  part.channel.setController3(type, lo, hi);
}

// ---- Slots

// Slots are found by their own pair of keys only: a slot keyed by (a, b)
// is not the group entry keyed by (b, c) with the same numbers.
TEST(suWsReaderSlots, SlotsAreFoundAndMadeByTheirOwnKeys) {
  suWsReader reader;
  suOldPartSlot* slot = reader.slotFor(3, 4);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->state, suOldPartSlot::stateSlot);
  EXPECT_EQ(slot->first, 3);
  EXPECT_EQ(slot->second, 4);
  suOldPartSlot* entry = reader.slotForEntry(3, 4);
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(entry, slot);
  EXPECT_EQ(entry->state, suOldPartSlot::stateEntry);
  EXPECT_EQ(entry->second, 3);
  EXPECT_EQ(entry->third, 4);
  struct Case {
    const char* name;
    suOldPartSlot* found;
    suOldPartSlot* expected;
  } cases[] = {
      {"slot again", reader.slotFor(3, 4), slot},
      {"entry again", reader.slotForEntry(3, 4), entry},
      {"find slot", reader.findSlot(3, 4), slot},
      {"find entry", reader.findSlotForEntry(3, 4), entry},
      {"slot keys swapped", reader.findSlot(4, 3), nullptr},
      {"entry keys swapped", reader.findSlotForEntry(4, 3), nullptr},
      {"slot by entry keys", reader.findSlot(0, 3), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.name;
  EXPECT_EQ(reader.slots.count(), 2);
  suOldPartSlot* other = reader.slotFor(4, 3);
  EXPECT_NE(other, slot);
  EXPECT_EQ(reader.slots.count(), 3);
  EXPECT_EQ(reader.clearSlots(), 0);
  EXPECT_EQ(reader.slots.count(), 0);
  EXPECT_EQ(reader.findSlot(3, 4), nullptr);
}

// ---- Part parameters

// Version 5 stores the types 4 .. 38: doubles exactly, single bytes
// (signed where the type is) and two codes; what is read writes the same
// bytes again.
TEST(suWsPartParams, Version5RoundTripsByteForByte) {
  Rig rig;
  suVqsInst part;
  part.channel.variationName = "pizz";
  for (int type = 4; type <= 36; ++type) setExact(part, type, type / 7.0 - 2.0);
  part.channel.setController(22, 100);
  part.channel.setController(23, 0);
  part.channel.setController(26, -5);
  part.channel.setController(30, 127);
  part.channel.setController(37, 4);
  part.channel.setController(38, 9);  // not a stored code: becomes 1
  suWsWriter writer;
  qoByteBuffer first;
  ASSERT_EQ(writer.writePartParams(first, part), 0);
  const std::string bytes = bytesOf(first);
  // Version, name, 29 doubles, four bytes and two codes.
  ASSERT_EQ(bytes.size(), 1u + 5u + 29u * 8u + 6u);
  EXPECT_EQ(bytes[0], 5);
  double type4 = 0.0, type21 = 0.0;
  std::memcpy(&type4, bytes.data() + 6, 8);
  std::memcpy(&type21, bytes.data() + 6 + 17 * 8, 8);
  EXPECT_EQ(type4, 4 / 7.0 - 2.0);
  EXPECT_EQ(type21, 21 / 7.0 - 2.0);
  EXPECT_EQ((unsigned char)bytes[6 + 18 * 8], 100);  // type 22 after 18 doubles
  EXPECT_EQ((unsigned char)bytes[bytes.size() - 2], 4);
  EXPECT_EQ((unsigned char)bytes[bytes.size() - 1], 1);

  suVqsInst read;
  qoMemReader in(bytes.data(), (int)bytes.size());
  ASSERT_EQ(rig.reader.readPartParams(in, read), 0);
  EXPECT_EQ(in.position, in.size);
  EXPECT_STREQ(read.channel.variationName.text(), "pizz");
  EXPECT_EQ(read.channel.value(6), 6 / 7.0 - 2.0);
  EXPECT_EQ(read.channel.value(36), 36 / 7.0 - 2.0);
  EXPECT_EQ(read.channel.controller(26), -5);
  EXPECT_EQ(read.channel.controller(30), 127);
  EXPECT_EQ(read.channel.controller(37), 4);
  EXPECT_EQ(read.channel.controller(38), 1);
  qoByteBuffer second;
  ASSERT_EQ(writer.writePartParams(second, read), 0);
  EXPECT_EQ(bytesOf(second), bytes);
}

// Versions 0 and 1 kept the level as a volume and a gain exponent: the
// level becomes sqrt(value6 / 10 x 30^value4) within 0 .. 1 and the gain
// 0; later versions keep both bytes as they are.
TEST(suWsPartParams, OldVersionsTurnVolumeAndGainIntoTheLevel) {
  struct Case {
    int version, v4, v6;
    double level;  // < 0: the stored byte stays
  } cases[] = {
      {0, 0, 10, 1.0},
      {0, 0, 5, std::sqrt(0.5)},
      {1, 0xFF, 3, std::sqrt(0.3 / 30.0)},
      {0, 1, 1, 1.0},  // sqrt(3) clamped
      {1, 0, 0, 0.0},
      {2, 0xFF, 5, -1.0},
      {4, 3, 5, -1.0},
  };
  for (const Case& c : cases) {
    Rig rig;
    suVqsInst part;
    std::string bytes = Bytes().u8(c.version).raw(oldParams(c.version, c.v4, c.v6, 77)).u8(0xAA).s;
    qoMemReader in(bytes.data(), (int)bytes.size());
    ASSERT_EQ(rig.reader.readPartParams(in, part), 0) << c.version;
    EXPECT_EQ(in.size - in.position, 1) << c.version;  // exactly its bytes
    EXPECT_EQ(part.channel.controller(5), -5) << c.version;
    EXPECT_EQ(part.channel.controller(7), 77) << c.version;
    EXPECT_EQ(part.channel.controller(14), 14) << c.version;
    if (c.level >= 0.0) {
      EXPECT_DOUBLE_EQ(part.channel.value(6), c.level) << c.version << " " << c.v4 << " " << c.v6;
      EXPECT_EQ(part.channel.value(4), 0.0) << c.version;
      EXPECT_EQ(part.channel.controller(4), 0) << c.version;
    } else {
      EXPECT_EQ(part.channel.controller(6), c.v6) << c.version;
      EXPECT_EQ(part.channel.controller(4), (int)(signed char)c.v4) << c.version;
    }
    if (c.version >= 1) {
      EXPECT_EQ(part.channel.controller(13), 13);
      EXPECT_EQ(part.channel.controller(28), -2);
      EXPECT_EQ(part.channel.controller(25), -3);
      EXPECT_EQ(part.channel.controller(26), -4);
      EXPECT_EQ(part.channel.controller(30), -10);
      EXPECT_EQ(part.channel.controller(37), 37);
      EXPECT_EQ(part.channel.controller(36), 3);
      EXPECT_EQ(part.channel.controller(38), 1);  // stored 9 is no code
    }
  }
}

// Version 3 adds the set's second flag byte (the ambience switch), version
// 4 also its first (the channel's flag); older versions leave both.
TEST(suWsPartParams, LaterOldVersionsReadTheFlagBytes) {
  struct Case {
    int version;
    int ambienceOn, flag;
  } cases[] = {{2, 0, 0}, {3, 1, 0}, {4, 1, 7}};
  for (const Case& c : cases) {
    Rig rig;
    suVqsInst part;
    std::string bytes = Bytes().u8(c.version).raw(oldParams(c.version, 0, 10, 1)).s;
    qoMemReader in(bytes.data(), (int)bytes.size());
    ASSERT_EQ(rig.reader.readPartParams(in, part), 0) << c.version;
    EXPECT_EQ(in.position, in.size) << c.version;
    EXPECT_EQ(part.channel.ambienceOn, c.ambienceOn) << c.version;
    EXPECT_EQ(part.channel.flag, c.flag) << c.version;
  }
}

// Damage: an unknown version, a double that is not finite, a record cut.
TEST(suWsPartParams, DamagedParametersAre43) {
  Bytes nan;
  nan.u8(5).text("");
  nan.dbl(std::nan(""));
  std::string full;
  {
    suVqsInst part;
    qoByteBuffer out;
    suWsWriter writer;
    writer.writePartParams(out, part);
    full = bytesOf(out);
  }
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"version 6", Bytes().u8(6).text("").s + std::string(300, '\0')},
      {"not finite", nan.s + std::string(300, '\0')},
      {"version 5 cut", full.substr(0, full.size() - 1)},
      {"version 4 cut", Bytes().u8(4).raw(oldParams(4, 0, 10, 1)).s.substr(0, 20)},
  };
  for (const Case& c : cases) {
    Rig rig;
    suVqsInst part;
    qoMemReader in(c.bytes.data(), (int)c.bytes.size());
    EXPECT_EQ(rig.reader.readPartParams(in, part), kDamaged) << c.name;
  }
}

// ---- Part records

// A part record prepares the part (its old inserts leave through the task
// queue), gives it the workstation's format, its name, parameters, effect
// set and ambience; what the writer stores reads back the same.
TEST(suWsPartRecord, WrittenRecordReadsBackIntoAPreparedPart) {
  Rig rig;
  suVqsInst source;
  source.channel.setName("Lead");
  source.channel.variationName = "normal";
  source.channel.setController(7, 90);
  setExact(source, 6, 0.625);
  source.ambience.setLevel1(0.25);
  source.ambience.name = "Room";
  suFx* unit = rig.delay();
  ASSERT_NE(unit, nullptr);
  unit->descriptor.name = "Echo";
  source.channel.effects.set(2, unit);
  suWsWriter writer;
  writer.setWorkstation(&rig.ws);
  qoByteBuffer out;
  ASSERT_EQ(writer.writePartRecord(out, source), 0);
  const std::string bytes = bytesOf(out);
  EXPECT_EQ(bytes[0], 1);

  suVqsInst part;
  bool oldDead = false;
  suTestFx* old = new suTestFx(1);
  old->destroyedFlag = &oldDead;
  part.channel.effects.set(5, old);
  const int queued = rig.ws.commands.count();
  qoMemReader in(bytes.data(), (int)bytes.size());
  ASSERT_EQ(rig.reader.readPartRecord(in, part), 0);
  EXPECT_EQ(in.position, in.size);
  EXPECT_STREQ(part.channel.name().text(), "Lead");
  EXPECT_EQ(part.channel.value(7), 90 / 127.0);  // doubles are stored, not the integers
  EXPECT_EQ(part.channel.value(6), 0.625);
  EXPECT_EQ(part.sampleRate, 48000.0);
  EXPECT_EQ(part.blockSize, 256);
  EXPECT_EQ(part.ambience.level1, 0.25);
  EXPECT_STREQ(part.ambience.name.text(), "Room");
  ASSERT_NE(part.channel.effects.get(2), nullptr);
  EXPECT_NE(part.channel.effects.get(2), unit);
  EXPECT_STREQ(part.channel.effects.get(2)->descriptor.name.text(), "Echo");
  EXPECT_EQ(part.channel.effects.get(5), nullptr);
  // The old unit may still be in a block: it dies with the next drain.
  EXPECT_FALSE(oldDead);
  EXPECT_GT(rig.ws.commands.count(), queued);
  rig.ws.drainCommands();
  EXPECT_TRUE(oldDead);
}

// Record version 0 has no ambience; a reference past the documents is no
// instrument.
TEST(suWsPartRecord, Version0HasNoAmbience) {
  Rig rig;
  suVqsInst part;
  part.ambience.name = "mine";
  std::string bytes = Bytes().u8(0).text("Old").u8(0).raw(oldParams(0, 0, 10, 5)).raw(noEffects()).u16(9).u8(0xAA).s;
  qoMemReader in(bytes.data(), (int)bytes.size());
  ASSERT_EQ(rig.reader.readPartRecord(in, part), 0);
  EXPECT_EQ(in.size - in.position, 1);
  EXPECT_STREQ(part.ambience.name.text(), "mine");
  EXPECT_STREQ(part.channel.name().text(), "Old");
  EXPECT_EQ(part.instrument(), nullptr);
}

// ---- Old slot block

// Slots of versions 0, 1 and 2 in one block: each under its keys, with its
// parameters; version 1 names the part, version 2 holds a part record.
TEST(suWsOldSlots, VersionsZeroToTwoFillTheirSlots) {
  Rig rig;
  // A slot read before under (5, 6) holds an effect: version 0 empties it.
  suOldPartSlot* before = rig.reader.slotFor(5, 6);
  before->part.channel.effects.set(4, new suTestFx(1));
  Bytes block;
  block.u8(0).u8(3);
  block.u8(0).u8(0).u8(5).u8(6).raw(oldParams(0, 0, 10, 60)).u8(0).raw(noEffects());
  block.u8(1).u8(0).u8(7).u8(8).raw(oldParams(1, 0, 5, 61)).u8(0).raw(noEffects()).text("Bass");
  block.u8(2).u8(0).u8(9).u8(10).raw(partRecordV0("Flute", 62));
  block.u8(0xAA);
  int left = -1;
  ASSERT_EQ(readWith(rig, &suWsReader::readOldSlotBlock, block.s, &left), 0);
  EXPECT_EQ(left, 1);
  ASSERT_EQ(rig.reader.slots.count(), 3);
  struct Case {
    int a, b;
    int volume;
    const char* name;
  } cases[] = {{5, 6, 60, ""}, {7, 8, 61, "Bass"}, {9, 10, 62, "Flute"}};
  for (const Case& c : cases) {
    suOldPartSlot* slot = rig.reader.findSlot(c.a, c.b);
    ASSERT_NE(slot, nullptr) << c.a;
    EXPECT_EQ(slot->part.channel.controller(7), c.volume) << c.a;
    EXPECT_STREQ(slot->part.channel.name().text(), c.name) << c.a;
    EXPECT_EQ(slot->part.instrument(), nullptr) << c.a;
  }
  EXPECT_EQ(rig.reader.findSlot(5, 6), before);
  EXPECT_EQ(before->part.channel.effects.get(4), nullptr);
  EXPECT_DOUBLE_EQ(rig.reader.findSlot(7, 8)->part.channel.value(6), std::sqrt(0.5));
}

// A kind-1 document with a content of that name, filed in the work area.
void fillDocument(suContentInstFile& doc, const char* name, const char* content) {
  doc.header.kind = 1;
  doc.header.instType = 1;
  doc.header.nameFromFile = false;
  doc.header.name = name;
  doc.header.program = 41;
  doc.header.category = 6;
  suInstContent* c = doc.contents.append(new suInstContent());
  c->newKeyMap();
  c->name = content;
}

// The instrument of a part record is its place among the documents the
// writer was given; read back, the part plays the document at that place
// of the workstation's list and finds its variation in it again.
TEST(suWsPartRecord, TheInstrumentIsFoundByItsPlace) {
  Rig rig;
  suContentInstFile* other = new suContentInstFile();
  fillDocument(*other, "Other", "normal");
  suContentInstFile* violin = new suContentInstFile();
  fillDocument(*violin, "Violin", "normal");
  suInstContent* pizz = violin->contents.append(new suInstContent());
  pizz->newKeyMap();
  pizz->name = "pizz";
  ASSERT_TRUE(rig.ws.openInstruments.append(other));
  ASSERT_TRUE(rig.ws.openInstruments.append(violin));
  suVqsInst source;
  source.attachInstrument(violin);
  source.channel.variationName = "pizz";
  suWsWriter writer;
  writer.setWorkstation(&rig.ws);
  writer.instRefs.append(other).append(violin);
  qoByteBuffer out;
  ASSERT_EQ(writer.writePartRecord(out, source), 0);
  suVqsInst part;
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(rig.reader.readPartRecord(in, part), 0);
  EXPECT_EQ(part.instrument(), violin);
  EXPECT_STREQ(part.channel.variationName.text(), "pizz");
  EXPECT_EQ(part.variationIndex(), 1);  // "pizz" is the second content
  // Not among the documents written: no instrument.
  writer.instRefs.clear();
  qoByteBuffer none;
  ASSERT_EQ(writer.writePartRecord(none, source), 0);
  qoMemReader again(none.data, none.size);
  ASSERT_EQ(rig.reader.readPartRecord(again, part), 0);
  EXPECT_EQ(part.instrument(), nullptr);
}

// A version-0 slot names its instrument by a kind: 4 a reference, 5 a
// reference whose document is then marked unreadable, 6 an embedded
// instrument, anything else none. What is read joins the workstation's
// documents and the slot's part plays it.
TEST(suWsOldSlots, Version0SlotsTakeTheirInstrumentByKind) {
  suFileScratch host;
  const std::string path = host.at("inst\\Work Preset\\Piano.vqswork");
  ASSERT_TRUE(host.makeFolderOf(path));
  {
    suContentInstFile file;
    fillDocument(file, "Piano", "normal");
    suInstId id;
    id.create();
    suFileWriter files;
    ASSERT_EQ(0, files.writeInstrument(path.c_str(), &file, id, file.header));
  }
  std::string reference, embedded;
  {
    suContentInstFile doc;
    doc.header.kind = 1;
    doc.header.path = path.c_str();
    doc.header.program = 41;
    doc.header.category = 6;
    suWsWriter writer;
    qoByteBuffer out;
    ASSERT_EQ(writer.writeInstRef(out, doc), 0);
    reference = bytesOf(out);
    suContentInstFile inside;
    fillDocument(inside, "Inside", "normal");
    qoByteBuffer rec;
    ASSERT_EQ(writer.writeInstEmbedded(rec, inside), 0);
    embedded = bytesOf(rec);
  }
  struct Case {
    int stored;  // 2, 3, 1 are the kinds 4, 5, 6
    std::string record;
    const char* name;  // null: no instrument
    bool unreadable;
  } cases[] = {
      {2, reference, "Piano", false},
      {3, reference, "Piano", true},
      {1, embedded, "Inside", false},
      {0, "", nullptr, false},
      {4, "", nullptr, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    Bytes block;
    block.u8(0).u8(1).u8(0).u8(0).u8(5).u8(6).raw(oldParams(0, 0, 10, 60)).u8(c.stored).raw(c.record);
    block.raw(noEffects()).u8(0xAA);
    int left = -1;
    ASSERT_EQ(readWith(rig, &suWsReader::readOldSlotBlock, block.s, &left), 0) << c.stored;
    EXPECT_EQ(left, 1) << c.stored;
    suOldPartSlot* slot = rig.reader.findSlot(5, 6);
    ASSERT_NE(slot, nullptr);
    suInstFile* doc = slot->part.instrument();
    if (!c.name) {
      EXPECT_EQ(doc, nullptr) << c.stored;
      EXPECT_EQ(rig.ws.openInstruments.count(), 0) << c.stored;
      continue;
    }
    ASSERT_NE(doc, nullptr) << c.stored;
    EXPECT_STREQ(doc->header.name.text(), c.name) << c.stored;
    EXPECT_EQ(rig.ws.openInstruments.indexOf(doc), 0) << c.stored;
    EXPECT_EQ(doc->state == 5, c.unreadable) << c.stored;
    EXPECT_EQ(rig.reader.missing.count(), 0) << c.stored;
  }
}

// ---- Old group block

// Present entries fill the slot of (group key, entry key); absent ones and
// the group's text are read and dropped.
TEST(suWsOldGroups, PresentEntriesFillSlotsAbsentOnesAreSkipped) {
  for (int flag : {0, 1}) {
    Rig rig;
    Bytes block;
    block.u8(0).u8(2);
    block.u8(flag).u8(0).u8(9).u8(0).u16(3);
    block.u8(1).u8(36).raw(partRecordV0("Kick", 70));
    block.u8(0).text("gone").u8(1).u8(2).u8(3).u8(4).text("also");
    block.u8(1).u8(38).raw(partRecordV0("Snare", 71));
    if (flag) block.text("group text");
    block.u8(0).u8(0).u8(4).u8(0).u16(0);  // a group without entries
    block.u8(0xAA);
    int left = -1;
    ASSERT_EQ(readWith(rig, &suWsReader::readOldGroupBlock, block.s, &left), 0) << flag;
    EXPECT_EQ(left, 1) << flag;
    ASSERT_EQ(rig.reader.slots.count(), 2) << flag;
    suOldPartSlot* kick = rig.reader.findSlotForEntry(9, 36);
    suOldPartSlot* snare = rig.reader.findSlotForEntry(9, 38);
    ASSERT_TRUE(kick && snare) << flag;
    EXPECT_STREQ(kick->part.channel.name().text(), "Kick");
    EXPECT_EQ(snare->part.channel.controller(7), 71);
    EXPECT_EQ(rig.reader.findSlot(9, 36), nullptr);
  }
}

// Counts the bytes left cannot hold, and records cut short, are damage:
// 43, and no slot is made for a count refused.
TEST(suWsOldBlocks, CountsPastTheBytesAndCutRecordsAre43) {
  Bytes slotV0;
  slotV0.u8(0).u8(0).u8(1).u8(2).raw(oldParams(0, 0, 10, 1)).u8(0).raw(noEffects());
  struct Case {
    const char* name;
    int (suWsReader::*op)(qoMemReader&);
    std::string bytes;
    int slots;
  } cases[] = {
      {"slot count", &suWsReader::readOldSlotBlock, Bytes().u8(0).u8(2).raw(slotV0.s).raw(std::string(10, '\0')).s, 0},
      {"group count", &suWsReader::readOldGroupBlock, Bytes().u8(0).u8(200).u8(0).u8(0).u8(1).u8(0).u16(0).s, 0},
      {"entry count", &suWsReader::readOldGroupBlock,
       Bytes().u8(0).u8(1).u8(0).u8(0).u8(1).u8(0).u16(60000).raw(std::string(100, '\0')).s, 0},
      {"slot cut", &suWsReader::readOldSlotBlock,
       Bytes().u8(0).u8(1).u8(2).u8(0).u8(1).u8(2).raw(partRecordV0("Flute", 62)).s.substr(0, 18), -1},
      {"entry cut", &suWsReader::readOldGroupBlock,
       Bytes().u8(0).u8(1).u8(0).u8(0).u8(1).u8(0).u16(1).u8(0).text("abc").u8(1).u8(2).u8(3).s, 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    EXPECT_EQ(readWith(rig, c.op, c.bytes), kDamaged) << c.name;
    if (c.slots >= 0) {
      EXPECT_EQ(rig.reader.slots.count(), c.slots) << c.name;
    }
  }
  // The smallest slot fits its count exactly.
  Rig rig;
  EXPECT_EQ(readWith(rig, &suWsReader::readOldSlotBlock, Bytes().u8(0).u8(1).raw(slotV0.s).s), 0);
  EXPECT_EQ(rig.reader.slots.count(), 1);
}

// ---- Applying slots

// A part whose keys name a slot takes the slot's settings and copies of
// its effects (not the slot's units); its own units leave through the
// queue. A part whose keys name no slot is left as it was.
TEST(suWsApplySlot, APartTakesTheSlotsSettingsAndCopiesOfItsEffects) {
  Rig rig;
  suOldPartSlot* slot = rig.reader.slotFor(1, 2);
  suOldPartSlot* entry = rig.reader.slotForEntry(1, 36);
  for (suOldPartSlot* s : {slot, entry}) {
    s->part.channel.setName(s == slot ? "Strings" : "Kick");
    s->part.channel.setController(8, s == slot ? 33 : 44);
    s->part.ambience.setLevel1(0.4);
    suFx* unit = rig.delay();
    ASSERT_NE(unit, nullptr);
    unit->descriptor.name = "Slap";
    s->part.channel.effects.set(3, unit);
  }
  struct Case {
    const char* name;
    bool entry;
    int b, c;
    suOldPartSlot* expected;
  } cases[] = {
      {"slot", false, 1, 2, slot},
      {"entry", true, 1, 36, entry},
      {"no slot", false, 1, 36, nullptr},
      {"no entry", true, 1, 2, nullptr},
  };
  for (const Case& c : cases) {
    suVqsInst part;
    part.channel.setController(8, 5);
    suFx* own = rig.delay();
    part.channel.effects.set(6, own);
    int result = c.entry ? rig.reader.applySlotForEntry(part, c.b, c.c) : rig.reader.applySlot(part, c.b, c.c);
    EXPECT_EQ(result, 0) << c.name;
    if (!c.expected) {
      EXPECT_EQ(part.channel.controller(8), 5) << c.name;
      EXPECT_EQ(part.channel.effects.get(6), own) << c.name;
      EXPECT_EQ(part.channel.effects.get(3), nullptr) << c.name;
      continue;
    }
    const suVqsInst& from = c.expected->part;
    EXPECT_EQ(part.channel.controller(8), from.channel.controller(8)) << c.name;
    EXPECT_STREQ(part.channel.name().text(), from.channel.name().text()) << c.name;
    EXPECT_EQ(part.ambience.level1, 0.4) << c.name;
    EXPECT_EQ(part.channel.effects.get(6), nullptr) << c.name;
    const suFx* copied = part.channel.effects.get(3);
    ASSERT_NE(copied, nullptr) << c.name;
    EXPECT_NE(copied, from.channel.effects.get(3)) << c.name;
    EXPECT_STREQ(copied->descriptor.name.text(), "Slap") << c.name;
    EXPECT_EQ(copied->workstation, &rig.ws) << c.name;
    // The slot keeps its own unit.
    EXPECT_STREQ(from.channel.effects.get(3)->descriptor.name.text(), "Slap") << c.name;
    rig.ws.drainCommands();
  }
}

}  // namespace suWsReaderPartsTest
