// The workstation record: what suWsWriter writes, and every version of it
// that suWsReader reads, the older ones built byte by byte from the
// format's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suObjWriter.h"
#include "suPerfItem.h"
#include "suWs.h"
#include "suWsReader.h"
#include "suWsWriter.h"
#include "suWsTestBytes.h"

namespace {

// Byte 0, reference, twelve offsets: offset i is i / 100 + extra.
std::string temperament(double reference, double extra) {
  suWsTestBytes b;
  b.u8(0).dbl(reference);
  for (int i = 0; i < 12; ++i) b.dbl(i / 100.0 + extra);
  return b.s;
}
// An empty performance item list.
std::string emptyItemList() { return suWsTestBytes().u8(0).u16(0).s; }
// The instrument reference block, the old slot block and the old group
// block of versions 0 to 3, each empty.
std::string emptyLegacyBlocks() { return suWsTestBytes().u8(0).u8(0).u16(0).u8(0).u8(0).u8(0).u8(0).s; }

std::string bufferBytes(const qoByteBuffer& out) { return std::string((const char*)out.data, out.size); }

suFx* namedUnit(suWs& ws, const char* type, const char* name) {
  suFx* unit = createEffect(ws.fxCatalog.findByLongName(type), 2, true, true);
  if (unit) unit->descriptor.name = name;
  return unit;
}

// A started workstation whose sets hold no unit.
struct WsWithoutUnits {
  WsWithoutUnits() {
    ws.startUp(0);
    ws.clearAuxEffects();
    ws.clearSendChain();
    ws.clearMasterChain();
  }
  suWs ws;
};

int readWsRecord(suWsReader& reader, suWs& ws, const std::string& bytes, int* position = nullptr) {
  reader.setWorkstation(nullptr, &ws);
  qoMemReader in(bytes.data(), (int)bytes.size());
  int result = reader.readWorkstation(in);
  if (position) *position = in.position;
  return result;
}

std::string writeWsRecord(suWs& ws, bool tones) {
  suWsWriter writer;
  writer.setWorkstation(&ws);
  writer.writeTones = tones ? 1 : 0;
  qoByteBuffer out;
  EXPECT_EQ(writer.writeWorkstation(out), 0);
  return bufferBytes(out);
}

// The legacy blocks of versions 0 to 3 are read by their own operations;
// this reader takes them as the empty blocks the rows hold and notes the
// order they were asked for in.
class StepReader : public suWsReader {
public:
  int readInstRefBlock(qoMemReader& in) override {
    steps += "refs ";
    in.readUInt8();
    in.readUInt8();
    return in.readUInt16() == 0 && !in.failed ? 0 : kDamaged;
  }
  int readOldSlotBlock(qoMemReader& in) override {
    steps += "slots ";
    in.readUInt8();
    return in.readUInt8() == 0 && !in.failed ? 0 : kDamaged;
  }
  int readOldGroupBlock(qoMemReader& in) override {
    steps += "groups ";
    in.readUInt8();
    return in.readUInt8() == 0 && !in.failed ? 0 : kDamaged;
  }
  int clearSlots() override {
    steps += "clear ";
    return suWsReader::clearSlots();
  }
  std::string steps;
};

TEST(suWsWorkstationRecord, EmptySetsAreWrittenWithTheirPositionCounts) {
  WsWithoutUnits e;
  e.ws.levelFactor = 0.75;
  e.ws.setMasterVolume(-0.25);
  e.ws.sweep.semitones = 4;
  std::string expected =
      suWsTestBytes().u8(9).emptySet(3).emptySet(8).emptySet(8).u8(0).dbl(0.75).dbl(-0.25).s;
  EXPECT_EQ(writeWsRecord(e.ws, false), expected);
  // With tones: flag 2, then the sweep, the mode and the items.
  suObjWriter tones;
  qoByteBuffer setup;
  tones.writeSweep(&setup, e.ws.sweep);
  tones.writePerfMode(&setup, e.ws.perfMode);
  tones.writePerfItemList(&setup, e.ws.perfItems, nullptr);
  expected = suWsTestBytes().u8(9).emptySet(3).emptySet(8).emptySet(8).u8(2).raw(bufferBytes(setup)).dbl(0.75).dbl(-0.25).s;
  EXPECT_EQ(writeWsRecord(e.ws, true), expected);
}

// Written, read into a fresh workstation and written again: the same
// bytes, with units in all three sets.
TEST(suWsWorkstationRecord, Version9ComesBackByteForByte) {
  for (bool tones : {false, true}) {
    WsWithoutUnits source;
    ASSERT_TRUE(source.ws.setAuxEffect(2, namedUnit(source.ws, "Reverb", "room")));
    ASSERT_TRUE(source.ws.setSendEffect(8, namedUnit(source.ws, "Delay", "echo")));
    ASSERT_TRUE(source.ws.setMasterEffect(1, namedUnit(source.ws, "Compressor", "glue")));
    source.ws.levelFactor = 0.5;
    source.ws.setMasterVolume(-0.125);
    source.ws.sweep.semitones = -3;
    source.ws.sweep.fine = 0.25;
    source.ws.perfMode.mode = 1;
    source.ws.perfMode.modeFlag = 1;
    suPerfItem* item = new suPerfItem();
    item->name = "Bell";
    source.ws.perfItems.append(item);
    std::string first = writeWsRecord(source.ws, tones);

    WsWithoutUnits target;
    target.ws.sweep.semitones = 9;
    target.ws.perfItems.append(new suPerfItem());
    target.ws.perfItems.append(new suPerfItem());
    suWsReader reader;
    int position = 0;
    ASSERT_EQ(readWsRecord(reader, target.ws, first, &position), 0) << tones;
    EXPECT_EQ(position, (int)first.size()) << tones;
    EXPECT_EQ(target.ws.levelFactor, 0.5);
    EXPECT_EQ(target.ws.masterVolume(), -0.125);
    ASSERT_NE(target.ws.sendEffect(8), nullptr);
    EXPECT_STREQ(target.ws.sendEffect(8)->descriptor.name.text(), "echo");
    ASSERT_NE(target.ws.masterEffect(1), nullptr);
    EXPECT_STREQ(target.ws.masterEffect(1)->descriptor.name.text(), "glue");
    if (tones) {
      EXPECT_EQ(target.ws.sweep.semitones, -3);
      EXPECT_EQ(target.ws.perfMode.mode, 1);
      ASSERT_EQ(target.ws.perfItems.count(), 1);
      EXPECT_STREQ(target.ws.perfItems.at(0)->name.text(), "Bell");
    } else {
      // Flag 0: the tone set-up is left as it was.
      EXPECT_EQ(target.ws.sweep.semitones, 9);
      EXPECT_EQ(target.ws.perfItems.count(), 2);
    }
    EXPECT_EQ(writeWsRecord(target.ws, tones), first) << tones;
  }
}

// Every version, from a workstation holding level 2.0, attenuation -0.75,
// a unit at position 1 of the second set, two performance items, sweep 5
// semitones and a first temperament at 415 Hz.
TEST(suWsWorkstationRecord, EveryVersionReadsWhatItHolds) {
  suObjWriter tones;
  qoByteBuffer setup;
  suSweep sweep;
  sweep.semitones = 7;
  suPerfMode mode;
  suPerfItemList noItems;
  tones.writeSweep(&setup, sweep);
  tones.writePerfMode(&setup, mode);
  tones.writePerfItemList(&setup, noItems, nullptr);
  auto sets = [](int positions) { return suWsTestBytes().emptySet(3).emptySet(positions).emptySet(positions).s; };
  auto oldSets = [] { return suWsTestBytes().emptySet(3).emptySet(7).s; };

  struct Case {
    const char* name;
    std::string bytes;
    double level, attenuation;
    bool secondSetKept;
    int items, semitones;
    double reference;
    const char* steps;
  } cases[] = {
      {"9", suWsTestBytes().u8(9).raw(sets(8)).u8(0).dbl(0.5).dbl(-0.25).s, 0.5, -0.25, false, 2, 5, 415.0, ""},
      {"9, tone set-up", suWsTestBytes().u8(9).raw(sets(8)).u8(2).raw(bufferBytes(setup)).dbl(0.5).dbl(-0.25).s, 0.5,
       -0.25, false, 0, 7, 415.0, ""},
      {"8 of 7 positions", suWsTestBytes().u8(8).raw(sets(7)).u8(0).dbl(0.5).dbl(-0.25).s, 0.5, -0.25, false, 2, 5,
       415.0, ""},
      {"8, attenuation below -1", suWsTestBytes().u8(8).raw(sets(7)).u8(0).dbl(0.5).dbl(-3.0).s, 0.5, -1.0, false, 2,
       5, 415.0, ""},
      {"8, attenuation above 0", suWsTestBytes().u8(8).raw(sets(7)).u8(0).dbl(0.5).dbl(0.5).s, 0.5, 0.0, false, 2, 5,
       415.0, ""},
      {"7", suWsTestBytes().u8(7).raw(sets(7)).u8(0).s, 1.0, 0.0, false, 2, 5, 415.0, ""},
      {"6, items only", suWsTestBytes().u8(6).raw(sets(7)).u8(1).raw(emptyItemList()).s, 1.0, 0.0, false, 0, 5, 415.0, ""},
      {"6, another flag", suWsTestBytes().u8(6).raw(sets(7)).u8(3).s, 1.0, 0.0, false, 2, 5, 415.0, ""},
      {"5", suWsTestBytes().u8(5).raw(oldSets()).u8(0).s, 2.0, -0.75, true, 2, 5, 415.0, ""},
      {"5, items", suWsTestBytes().u8(5).raw(oldSets()).u8(1).raw(emptyItemList()).s, 2.0, -0.75, true, 0, 5, 415.0, ""},
      {"4", suWsTestBytes().u8(4).raw(oldSets()).u8(0).raw(temperament(442.0, 0.5)).s, 2.0, -0.75, true, 2, 5, 415.0, ""},
      {"3", suWsTestBytes().u8(3).raw(oldSets()).u8(0).raw(emptyLegacyBlocks()).raw(temperament(442.0, 0.5)).s, 2.0, -0.75,
       true, 2, 5, 442.0, "clear refs slots groups "},
      {"2", suWsTestBytes().u8(2).raw(oldSets()).u8(1).raw(emptyItemList()).raw(emptyLegacyBlocks()).s, 2.0, -0.75, true, 0, 5, 415.0,
       "clear refs slots groups "},
      {"1", suWsTestBytes().u8(1).emptySet(3).u8(0).raw(emptyLegacyBlocks()).s, 2.0, -0.75, true, 2, 5, 415.0,
       "refs slots groups "},
      {"0", suWsTestBytes().u8(0).emptySet(3).raw(emptyItemList()).raw(emptyLegacyBlocks()).s, 2.0, -0.75, true, 0, 5, 415.0,
       "refs slots groups "},
  };
  for (const Case& c : cases) {
    suWs ws;
    ws.startUp(0);
    ws.levelFactor = 2.0;
    ws.setMasterVolume(-0.75);
    ws.sweep.semitones = 5;
    ws.perfItems.append(new suPerfItem());
    ws.perfItems.append(new suPerfItem());
    ws.temperaments[0].setReference(415.0);
    ws.temperaments[0].recompute();
    suFx* kept = namedUnit(ws, "Delay", "kept");
    ASSERT_TRUE(ws.setSendEffect(1, kept)) << c.name;
    ASSERT_NE(ws.auxEffect(1), nullptr) << c.name;  // startUp's default
    StepReader reader;
    int position = 0;
    ASSERT_EQ(readWsRecord(reader, ws, c.bytes, &position), 0) << c.name;
    EXPECT_EQ(position, (int)c.bytes.size()) << c.name;
    EXPECT_EQ(ws.levelFactor, c.level) << c.name;
    EXPECT_EQ(ws.masterVolume(), c.attenuation) << c.name;
    EXPECT_EQ(ws.sendEffect(1), c.secondSetKept ? kept : nullptr) << c.name;
    EXPECT_EQ(ws.auxEffect(1), nullptr) << c.name;  // every version holds the first set
    EXPECT_EQ(ws.perfItems.count(), c.items) << c.name;
    EXPECT_EQ(ws.sweep.semitones, c.semitones) << c.name;
    EXPECT_EQ(ws.temperaments[0].reference(), c.reference) << c.name;
    if (c.reference == 442.0) {
      // Every offset stored and the table recomputed from them.
      suTemperament expected;
      expected.setReference(442.0);
      for (int i = 0; i < 12; ++i) expected.setOffset(i, i / 100.0 + 0.5);
      expected.recompute();
      for (int note = 0; note < 128; ++note)
        EXPECT_EQ(ws.temperaments[0].noteFrequency(note), expected.noteFrequency(note)) << c.name << " " << note;
    }
    EXPECT_EQ(reader.steps, c.steps) << c.name;
  }
}

// The temperament record as the tables give it, and back.
TEST(suWsWorkstationRecord, TemperamentRecordRoundTrips) {
  suTemperament source;
  source.setReference(438.5);
  for (int i = 0; i < 12; ++i) source.setOffset(i, i / 100.0 - 0.25);
  source.recompute();
  suWsWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(writer.writeTemperament(out, source), 0);
  EXPECT_EQ(bufferBytes(out), suWsTestBytes().raw(temperament(438.5, -0.25)).s);
  suTemperament target;
  suWsReader reader;
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(reader.readTemperament(in, target), 0);
  for (int note = 0; note < 128; ++note) EXPECT_EQ(target.noteFrequency(note), source.noteFrequency(note)) << note;
}

// A record cut anywhere fails, and what it failed on is not stored.
TEST(suWsWorkstationRecord, CutRecordsFail) {
  WsWithoutUnits source;
  ASSERT_TRUE(source.ws.setSendEffect(3, namedUnit(source.ws, "Delay", "echo")));
  source.ws.perfItems.append(new suPerfItem());
  source.ws.levelFactor = 0.5;
  std::string whole = writeWsRecord(source.ws, true);
  std::string old = suWsTestBytes().u8(4).raw(suWsTestBytes().emptySet(3).emptySet(7).s).u8(0).raw(temperament(442.0, 0.0)).s;
  suWs ws;  // one for every prefix: a workstation is slow to start
  ws.startUp(0);
  for (const std::string* bytes : {&whole, &old}) {
    for (std::size_t n = 0; n < bytes->size(); ++n) {
      ws.levelFactor = 2.0;
      suWsReader reader;
      EXPECT_NE(readWsRecord(reader, ws, bytes->substr(0, n), nullptr), 0) << n;
      EXPECT_EQ(ws.levelFactor, 2.0) << n;
      EXPECT_EQ(ws.temperaments[0].reference(), 440.0) << n;
    }
  }
}

TEST(suWsWorkstationRecord, FailuresAreAnswered) {
  // No workstation.
  suWsWriter writer;
  qoByteBuffer out;
  EXPECT_EQ(writer.writeWorkstation(out), 10013);
  EXPECT_EQ(out.size, 0);
  suWsReader reader;
  std::string record = suWsTestBytes().u8(7).emptySet(3).emptySet(7).emptySet(7).u8(0).s;
  qoMemReader in(record.data(), (int)record.size());
  EXPECT_EQ(reader.readWorkstation(in), 10013);

  // An effect the catalogue does not know, in the second set: the first
  // set is read, the read ends there.
  WsWithoutUnits e;
  suWsTestBytes unknown;
  unknown.u8(8).emptySet(3).u8(0).u8(7).u8(2).u8(1).u16(999).u16(0).u8(6).raw("nobody").u8(4).raw("none");
  unknown.u8(0).u8(0).raw(std::string(6, '\0')).emptySet(7).u8(0).dbl(0.5).dbl(0.0);
  e.ws.levelFactor = 2.0;
  const int noCatalogEntry = suFxReader::kFxNoCatalogEntry;
  EXPECT_EQ(readWsRecord(reader, e.ws, unknown.s, nullptr), noCatalogEntry);
  EXPECT_EQ(e.ws.levelFactor, 2.0);
}

// Reading resets channels 1 to 7 first: their players drop what they had
// queued; a player on channel 8 keeps it.
TEST(suWsWorkstationRecord, ReadingResetsTheChannelsFirst) {
  WsWithoutUnits e;
  suVqsInst onThree, onEight;
  onThree.channelIndex = 2;
  onEight.channelIndex = 7;
  ASSERT_TRUE(e.ws.addParticipant(&onThree));
  ASSERT_TRUE(e.ws.addParticipant(&onEight));
  ASSERT_TRUE(onThree.postNoteOn(1000000, 0, 60, 100, 0));
  ASSERT_TRUE(onEight.postNoteOn(1000000, 0, 60, 100, 0));
  suWsReader reader;
  // Even a record that fails after its version.
  EXPECT_NE(readWsRecord(reader, e.ws, suWsTestBytes().u8(9).s, nullptr), 0);
  EXPECT_EQ(onThree.noteQueue().count(), 0);
  EXPECT_EQ(onEight.noteQueue().count(), 1);
  e.ws.removeAllParticipants();
}

}  // namespace
