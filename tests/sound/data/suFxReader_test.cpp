#include "suFxReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "../../base/core/qoTraceCapture.h"
#include "qoPtrList.h"
#include "suFxCodecTestUtil.h"
#include "suFxWriter.h"
#include "suParamValue.h"

namespace {

// A set of n usable positions.
std::unique_ptr<suFxSet> fxrSet(int usable) {
  std::unique_ptr<suFxSet> set(new suFxSet());
  set->resize(usable + 1);
  return set;
}

fxCodecUnit* fxrAt(const suFxSet& set, int position) {
  return dynamic_cast<fxCodecUnit*>(set.get(position));
}

// The descriptor record of the test entry, version 1.
fxBytes fxrDesc(const char* name) {
  fxBytes b;
  b.u8(1).i16(1).i16(1).text("test").text("Test").text(name).u8(0);
  return b;
}

// A parameter record of version 1 with no blob and only the gain value.
fxBytes fxrParams(int layout, double gain) {
  fxBytes b;
  b.u8(1).i32(layout).u8(0).i32(0).u8(2).i16(1).u8(8).i16(4).f64(gain);
  return b;
}

// One stored value per kind the test unit keeps.
fxBytes fxrPowerValue(int power) {
  fxBytes b;
  b.u8(1).i16(1).u8(power);
  return b;
}

}  // namespace

// Blob, values and name come back; the unit upgrades from the stored
// layout, and rebuilds only for a record of its own layout or a newer one.
TEST(suFxReader, ParamsRoundTripThenUpgradeFromTheStoredLayout) {
  struct Case {
    int stored;
    int current;
    bool rebuilds;
  };
  const Case cases[] = {{2, 3, false}, {3, 3, true}, {4, 3, true}, {0, 0, true}, {0, 1, false}};
  suFxWriter writer;
  suFxReader reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " over " << c.current);
    fxCodecUnit source(1);
    source.layout = c.stored;
    source.blob = -123456;
    source.gain = 0.125;
    source.power = 0;
    source.inputGain = -3.25;
    source.outputGain = 11.5;
    qoByteBuffer out;
    ASSERT_EQ(0, writer.writeFxParams(&out, source));

    fxCodecUnit back(1);
    back.layout = c.current;
    qoMemReader in(out.data, out.size);
    ASSERT_EQ(0, reader.readFxParams(&in, back));
    EXPECT_EQ(out.size, in.position);
    EXPECT_EQ(-123456, back.blob);
    EXPECT_EQ(1, back.loadCount);
    EXPECT_EQ(0.125, back.gain);
    EXPECT_EQ(0, back.power);
    EXPECT_EQ(-3.25, back.inputGain);
    EXPECT_EQ(11.5, back.outputGain);
    EXPECT_EQ(1, back.upgradeCount);
    EXPECT_EQ(c.stored, back.upgradedFrom);
    EXPECT_EQ(c.rebuilds ? 1 : 0, back.rebuildCount);
  }
}

// Written with an empty blob: read back without calling the unit's load.
TEST(suFxReader, EmptyBlobIsNotLoaded) {
  suFxWriter writer;
  suFxReader reader;
  fxCodecUnit source;
  source.emptyBlob = true;
  source.gain = 3.0;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeFxParams(&out, source));
  fxCodecUnit back;
  back.blob = 99;
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(0, reader.readFxParams(&in, back));
  EXPECT_EQ(0, back.loadCount);
  EXPECT_EQ(99, back.blob);
  EXPECT_EQ(3.0, back.gain);
}

// A blob whose byte sum differs answers 40 and is not loaded; one the unit
// refuses answers 39. Neither finishes the record.
TEST(suFxReader, BlobChecksumAndRefusal) {
  suFxReader reader;
  struct Case {
    const char* name;
    int checksum;
    bool refuse;
    int result;
    int loads;
  };
  const Case cases[] = {{"checksum differs", 1 + 2 + 3 + 4 + 1, false, 40, 0},
                        {"unit refuses", 1 + 2 + 3 + 4, true, 39, 1},
                        {"accepted", 1 + 2 + 3 + 4, false, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qoTraceCapture trace;
    fxBytes b;
    b.u8(1).i32(0).u8(0).i32(4).i32(c.checksum).u8(1).u8(2).u8(3).u8(4).u8(2).i16(0);
    fxCodecUnit unit;
    unit.refuseLoad = c.refuse;
    qoMemReader in(b.bytes.data(), b.size());
    EXPECT_EQ(c.result, reader.readFxParams(&in, unit));
    EXPECT_EQ(c.loads, unit.loadCount);
    EXPECT_EQ(c.result == 0 ? 1 : 0, unit.upgradeCount);
    EXPECT_EQ(c.result == 0 ? 0u : 1u, trace.messages().size());
    if (c.result == 0) {
      EXPECT_EQ(0x04030201, unit.blob);
    }
  }
}

// A descriptor of version 0 has no name and flag: they stay as reset, even
// over a descriptor that held them.
TEST(suFxReader, DescriptorVersion0LeavesNameAndFlagAsReset) {
  fxBytes b;
  b.u8(0).i16(12).i16(7).text("default").text("Compressor").u8(0x55);
  suFxDesc desc;
  desc.name = "old";
  desc.modified = 1;
  desc.shortName = "x";
  suFxReader reader;
  qoMemReader in(b.bytes.data(), b.size());
  EXPECT_EQ(0, reader.readFxDesc(&in, desc));
  EXPECT_EQ(b.size() - 1, in.position);
  EXPECT_EQ(1, desc.typeCode);
  EXPECT_EQ(1, desc.catalogCode);
  EXPECT_EQ(qoStr("default"), desc.source);
  EXPECT_EQ(qoStr("Compressor"), desc.longName);
  EXPECT_EQ(0, desc.name.length());
  EXPECT_EQ(0, desc.modified);
  EXPECT_EQ(0, desc.shortName.length());
  EXPECT_EQ(qoStr("1.0"), desc.versionText);

  // Stored codes no translation lists read as 0.
  fxBytes unknown;
  unknown.u8(1).i16(5).i16(13).text("").text("").text("").u8(0);
  qoMemReader in2(unknown.bytes.data(), unknown.size());
  EXPECT_EQ(0, reader.readFxDesc(&in2, desc));
  EXPECT_EQ(0, desc.typeCode);
  EXPECT_EQ(0, desc.catalogCode);
}

// Parameter records of version 0: no blob; a byte b, the layout only when
// b is not 0, then the counted values. b = 0 gives the layout 0.
TEST(suFxReader, ParamsVersion0) {
  struct Case {
    const char* name;
    int b;
    int layout;
    int upgradedFrom;
  };
  const Case cases[] = {{"b 0", 0, -1, 0}, {"b 1", 1, 5, 5}, {"b 7", 7, 2, 2}};
  suFxReader reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fxBytes b;
    b.u8(0).u8(c.b);
    if (c.b != 0) b.i32(c.layout);
    b.i16(2).add(fxrPowerValue(0)).u8(8).i16(4).f64(0.75);
    b.u8(0xAA);  // the next record
    fxCodecUnit unit;
    unit.blob = 42;
    qoMemReader in(b.bytes.data(), b.size());
    EXPECT_EQ(0, reader.readFxParams(&in, unit));
    EXPECT_EQ(b.size() - 1, in.position);
    EXPECT_EQ(0, unit.power);
    EXPECT_EQ(0.75, unit.gain);
    EXPECT_EQ(42, unit.blob);
    EXPECT_EQ(0, unit.loadCount);
    EXPECT_EQ(c.upgradedFrom, unit.upgradedFrom);
  }
}

// Sets of 3, 8 and 12 usable positions come back position for position:
// units made mono, not wet-only and switched off, then given their stored
// name, flag, blob and values (the stored power among them).
TEST(suFxReader, SetsRoundTripAtEveryPosition) {
  suFxWriter writer;
  suFxReader reader;
  for (int usable : {3, 8, 12}) {
    SCOPED_TRACE(usable);
    std::unique_ptr<suFxSet> source = fxrSet(usable);
    const int filled[] = {1, usable / 2 + 1, usable};
    for (int position : filled) {
      fxCodecUnit* unit = fxMakeUnit(position * 10, position / 4.0, "u");
      unit->descriptor.name = ("p" + std::to_string(position)).c_str();
      unit->descriptor.modified = (unsigned char)(position & 1);
      unit->power = 1;
      source->set(position, unit);
    }
    qoByteBuffer out;
    ASSERT_EQ(0, writer.writeFxSet(&out, *source));

    fxCodecServices ws;
    std::unique_ptr<suFxSet> back = fxrSet(usable);
    const int before = suTestFx::liveCount();
    qoMemReader in(out.data, out.size);
    ASSERT_EQ(0, reader.readFxSet(&in, &ws, *back));
    EXPECT_EQ(out.size, in.position);
    EXPECT_EQ(3, ws.created);
    EXPECT_EQ(3, ws.adopted);
    EXPECT_EQ(usable / 4.0, ws.adoptedGain);  // adopted with its values in
    EXPECT_EQ(before + 3, suTestFx::liveCount());
    EXPECT_EQ(1, ws.lastChannels);
    EXPECT_FALSE(ws.lastWetOnly);
    EXPECT_FALSE(ws.lastPower);
    for (int position = 1; position <= usable; ++position) {
      fxCodecUnit* want = fxrAt(*source, position);
      fxCodecUnit* got = fxrAt(*back, position);
      if (!want) {
        EXPECT_EQ(nullptr, back->get(position)) << position;
        continue;
      }
      ASSERT_NE(nullptr, got) << position;
      EXPECT_EQ(want->descriptor.name, got->descriptor.name);
      EXPECT_EQ(want->descriptor.modified, got->descriptor.modified);
      EXPECT_EQ(kFxTestType, got->descriptor.typeCode);
      EXPECT_EQ(want->blob, got->blob);
      EXPECT_EQ(want->gain, got->gain);
      EXPECT_EQ(1, got->power);
      EXPECT_FALSE(got->wetOnly());
    }
  }
}

// Reading into a set does not clear it: a unit at a position the record
// leaves empty stays, and one at a stored position is replaced and
// deleted. The flagged reader clears first when asked.
TEST(suFxReader, SetReadKeepsOtherUnitsAndReplacesStoredOnes) {
  fxBytes record;
  record.u8(0).u8(3).u8(1).add(fxrDesc("new")).add(fxrParams(0, 2.0)).u8(0).u8(0);
  suFxReader reader;
  for (bool flagged : {false, true}) {
    SCOPED_TRACE(flagged);
    fxCodecServices ws;
    std::unique_ptr<suFxSet> set = fxrSet(3);
    bool firstGone = false;
    bool thirdGone = false;
    fxCodecUnit* first = fxMakeUnit(1, 1.0, "old1");
    first->destroyedFlag = &firstGone;
    fxCodecUnit* third = fxMakeUnit(3, 1.0, "old3");
    third->destroyedFlag = &thirdGone;
    set->set(1, first);
    set->set(3, third);
    qoMemReader in(record.bytes.data(), record.size());
    int result = flagged ? reader.readFxSetFlagged(&in, &ws, *set, true) : reader.readFxSet(&in, &ws, *set);
    ASSERT_EQ(0, result);
    EXPECT_TRUE(firstGone);
    ASSERT_NE(nullptr, fxrAt(*set, 1));
    EXPECT_EQ(qoStr("new"), set->get(1)->descriptor.name);
    EXPECT_EQ(2.0, fxrAt(*set, 1)->gain);
    EXPECT_EQ(flagged, thirdGone);
    EXPECT_EQ(flagged ? nullptr : third, set->get(3));
  }
  // Flagged without the flag reads like readFxSet.
  fxCodecServices ws;
  std::unique_ptr<suFxSet> set = fxrSet(3);
  fxCodecUnit* third = fxMakeUnit(3, 1.0, "old3");
  set->set(3, third);
  qoMemReader in(record.bytes.data(), record.size());
  ASSERT_EQ(0, reader.readFxSetFlagged(&in, &ws, *set, false));
  EXPECT_EQ(third, set->get(3));
}

// The catalogue has no entry: 31; the factory makes none: 32; a unit whose
// parameters fail is deleted with that error. Units placed before stay.
TEST(suFxReader, SetErrorsEndTheReadAndKeepEarlierUnits) {
  struct Case {
    const char* name;
    const char* source;
    int createLimit;
    int checksumDelta;
    int result;
  };
  const Case cases[] = {{"no catalogue entry", "other", -1, 0, 31},
                        {"factory makes none", "test", 1, 0, 32},
                        {"blob checksum", "test", -1, 1, 40}};
  suFxReader reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fxBytes second;
    second.u8(1).i16(1).i16(1).text(c.source).text("Test").text("b").u8(0);
    second.u8(1).i32(0).u8(0).i32(1).i32(9 + c.checksumDelta).u8(9).u8(2).i16(0);
    fxBytes record;
    record.u8(0).u8(3).u8(1).add(fxrDesc("a")).add(fxrParams(0, 1.0)).u8(2).add(second).u8(0);

    fxCodecServices ws;
    ws.createLimit = c.createLimit;
    std::unique_ptr<suFxSet> set = fxrSet(3);
    const int before = suTestFx::liveCount();
    qoTraceCapture trace;
    qoMemReader in(record.bytes.data(), record.size());
    EXPECT_EQ(c.result, reader.readFxSet(&in, &ws, *set));
    ASSERT_NE(nullptr, set->get(1));
    EXPECT_EQ(qoStr("a"), set->get(1)->descriptor.name);
    EXPECT_EQ(nullptr, set->get(2));
    EXPECT_EQ(before + 1, suTestFx::liveCount());
    std::vector<std::string> lines = trace.messages();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].find("E:suFxReader:"));
  }
}

// The workstation's sets: each emptied first (positions kept), units made
// stereo, wet-only in the first two; the first set's stored 2, 3, 4 name
// its positions 1, 2, 3, and a stored 1 goes to position 1 of the second.
TEST(suFxReader, WorkstationSetsRoundTripAndEmptyFirst) {
  suFxWriter writer;
  suFxReader reader;
  fxCodecServices source;
  source.sets[0].set(1, fxMakeUnit(11, 1.0, "a1"));
  source.sets[0].set(3, fxMakeUnit(13, 1.0, "a3"));
  source.sets[1].set(8, fxMakeUnit(28, 1.0, "s8"));
  source.sets[2].set(2, fxMakeUnit(32, 1.0, "m2"));
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeWsFxSet1(&out, &source));
  ASSERT_EQ(0, writer.writeWsFxSet2(&out, &source));
  ASSERT_EQ(0, writer.writeWsFxSet3(&out, &source));

  fxCodecServices target;
  bool staleGone = false;
  fxCodecUnit* stale = fxMakeUnit(0, 1.0, "stale");
  stale->destroyedFlag = &staleGone;
  target.sets[0].set(2, stale);
  target.sets[2].set(8, fxMakeUnit(0, 1.0, "stale3"));
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(0, reader.readWsFxSet1(&in, &target));
  EXPECT_TRUE(staleGone);
  EXPECT_TRUE(target.lastWetOnly);
  EXPECT_EQ(2, target.lastChannels);
  ASSERT_EQ(0, reader.readWsFxSet2(&in, &target));
  EXPECT_TRUE(target.lastWetOnly);
  ASSERT_EQ(0, reader.readWsFxSet3(&in, &target));
  EXPECT_FALSE(target.lastWetOnly);
  EXPECT_EQ(out.size, in.position);

  const struct {
    int set;
    int position;
    const char* name;
    bool wetOnly;
  } want[] = {{0, 1, "a1", true}, {0, 3, "a3", true}, {1, 8, "s8", true}, {2, 2, "m2", false}};
  int units = 0;
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(source.sets[s].count(), target.sets[s].count()) << s;
    for (int p = 0; p < target.sets[s].count(); ++p) units += target.sets[s].get(p) ? 1 : 0;
  }
  EXPECT_EQ(4, units);
  for (const auto& w : want) {
    fxCodecUnit* got = fxrAt(target.sets[w.set], w.position);
    ASSERT_NE(nullptr, got) << w.name;
    EXPECT_EQ(qoStr(w.name), got->descriptor.name);
    EXPECT_EQ(w.wetOnly, got->wetOnly()) << w.name;
    EXPECT_EQ(2, got->channels) << w.name;
  }

  // A stored 1 in the first set's record: position 1 of the second set;
  // the first set is emptied, the second is not.
  fxBytes one;
  one.u8(0).u8(3).u8(1).add(fxrDesc("one")).add(fxrParams(0, 1.0)).u8(0).u8(0);
  fxCodecUnit* keep = fxMakeUnit(0, 1.0, "keep");
  target.sets[1].set(5, keep);
  qoMemReader oneIn(one.bytes.data(), one.size());
  ASSERT_EQ(0, reader.readWsFxSet1(&oneIn, &target));
  EXPECT_EQ(oneIn.size, oneIn.position);
  for (int p = 0; p < target.sets[0].count(); ++p) EXPECT_EQ(nullptr, target.sets[0].get(p)) << p;
  ASSERT_NE(nullptr, target.sets[1].get(1));
  EXPECT_EQ(qoStr("one"), target.sets[1].get(1)->descriptor.name);
  EXPECT_TRUE(target.sets[1].get(1)->wetOnly());
  EXPECT_EQ(keep, target.sets[1].get(5));
}

// Services without the workstation's sets: the record is still read to its
// end and its units are dropped.
TEST(suFxReader, WorkstationSetWithoutSetsIsReadThrough) {
  struct noSets : fxCodecServices {
    suFxSet* fxSet(int) override { return nullptr; }
  } ws;
  fxBytes record;
  record.u8(0).u8(8).u8(1).add(fxrDesc("x")).add(fxrParams(0, 1.0));
  for (int i = 0; i < 6; ++i) record.u8(0);
  record.u8(8).add(fxrDesc("y")).add(fxrParams(0, 1.0));
  suFxReader reader;
  const int before = suTestFx::liveCount();
  qoMemReader in(record.bytes.data(), record.size());
  EXPECT_EQ(0, reader.readWsFxSet2(&in, &ws));
  EXPECT_EQ(record.size(), in.position);
  EXPECT_EQ(2, ws.created);
  EXPECT_EQ(before, suTestFx::liveCount());
  fxBytes oneRecord;
  oneRecord.u8(0).u8(3).u8(1).add(fxrDesc("z")).add(fxrParams(0, 1.0)).u8(0).u8(0);
  qoMemReader oneIn(oneRecord.bytes.data(), oneRecord.size());
  EXPECT_EQ(0, reader.readWsFxSet1(&oneIn, &ws));
  EXPECT_EQ(oneRecord.size(), oneIn.position);
  EXPECT_EQ(before, suTestFx::liveCount());
}

// Damaged records: each answers 43 with one trace line, before anything of
// the stored size is allocated or any unit is made, and the process runs
// on.
TEST(suFxReader, DamagedRecordsAnswer43BeforeMakingAnything) {
  enum { kParams, kSet3, kWsSet1 };
  struct Case {
    const char* name;
    int target;
    fxBytes bytes;
  };
  std::vector<Case> cases;
  {
    Case c{"blob of 2 000 000 000 bytes", kParams, {}};
    c.bytes.u8(1).i32(0).u8(0).i32(2000000000).i32(0).u8(1).u8(2).u8(3);
    cases.push_back(c);
  }
  {
    Case c{"negative blob size", kParams, {}};
    c.bytes.u8(1).i32(0).u8(0).i32(-5).i32(0).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6);
    cases.push_back(c);
  }
  {
    Case c{"blob past the end", kParams, {}};
    c.bytes.u8(1).i32(0).u8(0).i32(5).i32(10).u8(1).u8(2).u8(3).u8(4);
    cases.push_back(c);
  }
  {
    Case c{"value count 65535 in a 10-byte block", kParams, {}};
    c.bytes.u8(0).u8(0).i16(0xFFFF).u8(1).i16(1).u8(0).u8(0).u8(0);
    cases.push_back(c);
  }
  {
    Case c{"value count past the bytes", kParams, {}};
    c.bytes.u8(1).i32(0).u8(0).i32(0).u8(2).i16(2).add(fxrPowerValue(1));
    cases.push_back(c);
  }
  {
    Case c{"NaN double value", kParams, {}};
    c.bytes.u8(1).i32(0).u8(0).i32(0).u8(2).i16(1).u8(8).i16(4).f64(std::nan(""));
    cases.push_back(c);
  }
  {
    Case c{"infinite double value", kParams, {}};
    c.bytes.u8(0).u8(0).i16(1).u8(8).i16(4).f64(std::numeric_limits<double>::infinity());
    cases.push_back(c);
  }
  {
    Case c{"set count past the bytes", kSet3, {}};
    c.bytes.u8(0).u8(200).u8(0).u8(0);
    cases.push_back(c);
  }
  {
    Case c{"effect position 9 in a three-position set", kSet3, {}};
    c.bytes.u8(0).u8(3).u8(9).add(fxrDesc("nine")).add(fxrParams(0, 1.0)).u8(0).u8(0);
    cases.push_back(c);
  }
  {
    Case c{"effect position 4, just past a three-position set", kSet3, {}};
    c.bytes.u8(0).u8(4).u8(0).u8(0).u8(0).u8(4).add(fxrDesc("four")).add(fxrParams(0, 1.0));
    cases.push_back(c);
  }
  {
    Case c{"first workstation set, stored position 7", kWsSet1, {}};
    c.bytes.u8(0).u8(3).u8(7).add(fxrDesc("seven")).add(fxrParams(0, 1.0)).u8(0).u8(0);
    cases.push_back(c);
  }
  suFxReader reader;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    fxCodecServices ws;
    std::unique_ptr<suFxSet> set = fxrSet(3);
    fxCodecUnit unit;
    unit.blob = 5;
    const int before = suTestFx::liveCount();
    qoTraceCapture trace;
    qoMemReader in(c.bytes.bytes.data(), c.bytes.size());
    int result = -1;
    if (c.target == kParams) result = reader.readFxParams(&in, unit);
    if (c.target == kSet3) result = reader.readFxSet(&in, &ws, *set);
    if (c.target == kWsSet1) result = reader.readWsFxSet1(&in, &ws);
    EXPECT_EQ(43, result);
    std::vector<std::string> lines = trace.messages();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].find("E:"));
    EXPECT_EQ(0, ws.created);
    EXPECT_EQ(0, ws.adopted);
    EXPECT_EQ(before, suTestFx::liveCount());
    EXPECT_EQ(0, unit.loadCount);
    EXPECT_EQ(5, unit.blob);
    EXPECT_EQ(0, unit.upgradeCount);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(nullptr, set->get(p));
  }
}

// Through the real catalogue and factory: built-in units come back with
// every stored value, their name and flag.
TEST(suFxReader, BuiltInUnitsRoundTripThroughTheRealCatalogue) {
  struct realServices : suWsServices {
    realServices() { catalog.build(); }
    const suFxDesc* fxCatalogEntry(const qoStr& source, int typeCode) override {
      return catalog.findBySource(source, typeCode);
    }
    suFxCatalog catalog;
  } ws;
  std::unique_ptr<suFxSet> source = fxrSet(3);
  const char* types[] = {"Delay", "Compressor", "3 Band Equalizer"};
  for (int i = 0; i < 3; ++i) {
    suFx* unit = createEffect(ws.catalog.findByLongName(types[i]), 1, false, true);
    ASSERT_NE(nullptr, unit) << types[i];
    unit->descriptor.name = types[i];
    unit->descriptor.modified = 1;
    // Every knob a few steps off its default.
    qoPtrList<int> ids;
    unit->listParams(ids);
    for (int k = 0; k < ids.count(); ++k) {
      int id = ids.get(k);
      if (unit->paramKind(id) != suFx::kKindKnob) continue;
      int lo = unit->controlMin(id);
      int hi = unit->controlMax(id);
      unit->setControl(id, lo + (hi - lo) / 3 + k);
    }
    source->set(i + 1, unit);
  }
  suFxWriter writer;
  suFxReader reader;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeFxSet(&out, *source));
  std::unique_ptr<suFxSet> back = fxrSet(3);
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(0, reader.readFxSet(&in, &ws, *back));
  EXPECT_EQ(out.size, in.position);
  for (int p = 1; p <= 3; ++p) {
    suFx* want = source->get(p);
    suFx* got = back->get(p);
    ASSERT_NE(nullptr, got) << p;
    SCOPED_TRACE(want->descriptor.longName.text());
    EXPECT_EQ(typeid(*want), typeid(*got));
    EXPECT_TRUE(want->descriptor.sameKind(got->descriptor));
    EXPECT_EQ(want->descriptor.name, got->descriptor.name);
    EXPECT_EQ(1, got->descriptor.modified);
    EXPECT_EQ(want->power, got->power);
    qoPtrList<int> ids;
    want->listStored(ids);
    ASSERT_GT(ids.count(), 3);
    for (int k = 0; k < ids.count(); ++k) {
      suParamValue a(ids.get(k));
      suParamValue b(ids.get(k));
      want->getStored(ids.get(k), a);
      got->getStored(ids.get(k), b);
      EXPECT_EQ(a.typeCode, b.typeCode) << ids.get(k);
      EXPECT_EQ(a.getDouble(), b.getDouble()) << ids.get(k);
    }
  }
}
