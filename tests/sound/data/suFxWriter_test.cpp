#include "suFxWriter.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../base/core/qoTraceCapture.h"
#include "suFxCodecTestUtil.h"
#include "suFxReader.h"

namespace {

// The descriptor record of the test entry: type 7 and category 5 are both
// stored as 1.
fxBytes fxwDescRecord(const char* name, int modified) {
  fxBytes b;
  b.u8(1).i16(1).i16(1).text("test").text("Test").text(name).u8(modified);
  return b;
}

// The parameter record of a test unit: layout, blob (the int32 blob and
// its byte sum), then its four stored values.
fxBytes fxwParamRecord(int layout, int32_t blob, int power, double in, double out, double gain) {
  fxBytes blobBytes;
  blobBytes.i32(blob);
  int sum = 0;
  for (unsigned char c : blobBytes.bytes) sum += c;
  fxBytes b;
  b.u8(1).i32(layout);
  b.u8(0).i32(4).i32(sum).add(blobBytes);
  b.u8(2).i16(4);
  b.u8(1).i16(1).u8(power);
  b.u8(8).i16(2).f64(in);
  b.u8(8).i16(3).f64(out);
  b.u8(8).i16(4).f64(gain);
  return b;
}

}  // namespace

TEST(suFxWriter, DescriptorRecordStoresTranslatedCodesThenTheTexts) {
  suFxWriter writer;
  suFxDesc desc;
  desc.typeCode = 1;     // stored 12
  desc.catalogCode = 1;  // stored 7
  desc.source = "default";
  desc.longName = "Compressor";
  desc.shortName = "Comp";  // not stored
  desc.name = "Mine";
  desc.modified = 1;
  qoByteBuffer out;
  EXPECT_EQ(0, writer.writeFxDesc(&out, desc));
  fxBytes want;
  want.u8(1).i16(12).i16(7).text("default").text("Compressor").text("Mine").u8(1);
  EXPECT_EQ(want.bytes, fxBufferBytes(out));
  // Without a stream nothing happens.
  EXPECT_EQ(0, writer.writeFxDesc(nullptr, desc));
}

// Every type of the catalogue comes back with its codes, source, long name,
// name and flag; the short name is not stored.
TEST(suFxWriter, EveryCatalogueDescriptorRoundTrips) {
  suFxCatalog catalog;
  catalog.build();
  ASSERT_EQ(14, catalog.count());
  suFxWriter writer;
  suFxReader reader;
  for (int i = 0; i < catalog.count(); ++i) {
    suFxDesc desc(*catalog.at(i));
    desc.name = "n";
    desc.modified = (unsigned char)(i & 1);
    qoByteBuffer out;
    ASSERT_EQ(0, writer.writeFxDesc(&out, desc));
    qoMemReader in(out.data, out.size);
    suFxDesc back;
    ASSERT_EQ(0, reader.readFxDesc(&in, back));
    SCOPED_TRACE(desc.longName.text());
    EXPECT_EQ(desc.typeCode, back.typeCode);
    EXPECT_EQ(desc.catalogCode, back.catalogCode);
    EXPECT_EQ(desc.source, back.source);
    EXPECT_EQ(desc.longName, back.longName);
    EXPECT_EQ(desc.name, back.name);
    EXPECT_EQ(desc.modified, back.modified);
    EXPECT_EQ(0, back.shortName.length());
    EXPECT_EQ(out.size, in.position);
  }
}

TEST(suFxWriter, ParamRecordHoldsLayoutBlobAndValues) {
  suFxWriter writer;
  std::unique_ptr<fxCodecUnit> unit(fxMakeUnit(0x01020304, 0.25, "u"));
  unit->layout = 3;
  unit->power = 1;
  unit->inputGain = -6.5;
  unit->outputGain = 2.0;
  qoByteBuffer out;
  EXPECT_EQ(0, writer.writeFxParams(&out, *unit));
  EXPECT_EQ(fxwParamRecord(3, 0x01020304, 1, -6.5, 2.0, 0.25).bytes, fxBufferBytes(out));
}

// A unit that saves no bytes: byte 0 and size 0, five bytes, no checksum.
TEST(suFxWriter, EmptyBlobIsFiveBytes) {
  suFxWriter writer;
  fxCodecUnit unit;
  unit.emptyBlob = true;
  qoByteBuffer out;
  EXPECT_EQ(0, writer.writeFxBlob(&out, unit));
  fxBytes want;
  want.u8(0).i32(0);
  EXPECT_EQ(want.bytes, fxBufferBytes(out));
}

// A unit that cannot save answers 38 after the byte 0, with its trace
// line; the set record ends there too.
TEST(suFxWriter, UnitThatCannotSaveAnswers38) {
  suFxWriter writer;
  qoTraceCapture trace;
  fxCodecUnit unit;
  unit.saveFails = true;
  qoByteBuffer out;
  EXPECT_EQ(38, writer.writeFxBlob(&out, unit));
  fxBytes want;
  want.u8(0);
  EXPECT_EQ(want.bytes, fxBufferBytes(out));
  std::vector<std::string> lines = trace.messages();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(0u, lines[0].find("E:suFxWriter:"));

  suFxSet set;
  set.resize(4);
  fxCodecUnit* failing = fxMakeUnit(1, 1.0, "f");
  failing->saveFails = true;
  set.set(2, failing);
  qoByteBuffer setOut;
  EXPECT_EQ(38, writer.writeFxSet(&setOut, set));
}

// Positions 1-3 of which only 2 is filled: byte 0, byte 3, byte 0, byte 2
// with the effect, byte 0.
TEST(suFxWriter, SetRecordWritesEveryUsablePosition) {
  suFxWriter writer;
  suFxSet set;
  set.resize(4);
  fxCodecUnit* unit = fxMakeUnit(7, 0.5, "two");
  unit->descriptor.modified = 1;
  set.set(2, unit);
  qoByteBuffer out;
  EXPECT_EQ(0, writer.writeFxSet(&out, set));
  fxBytes want;
  want.u8(0).u8(3).u8(0).u8(2);
  want.add(fxwDescRecord("two", 1)).add(fxwParamRecord(0, 7, 1, 0.0, 0.0, 0.5));
  want.u8(0);
  EXPECT_EQ(want.bytes, fxBufferBytes(out));

  // A set without positions, and no stream at all.
  suFxSet none;
  qoByteBuffer empty;
  EXPECT_EQ(0, writer.writeFxSet(&empty, none));
  fxBytes wantEmpty;
  wantEmpty.u8(0).u8(0);
  EXPECT_EQ(wantEmpty.bytes, fxBufferBytes(empty));
  EXPECT_EQ(0, writer.writeFxSet(nullptr, set));
}

// The workstation's first set stores positions 1, 2, 3 as 2, 3, 4; the
// other two store them as they are. Without a set the record is empty.
TEST(suFxWriter, WorkstationSetsStoreTheirPositions) {
  suFxWriter writer;
  fxCodecServices ws;
  ws.sets[0].set(1, fxMakeUnit(1, 1.0, "a"));
  ws.sets[0].set(3, fxMakeUnit(3, 1.0, "c"));
  ws.sets[1].set(8, fxMakeUnit(8, 1.0, "h"));

  qoByteBuffer one;
  EXPECT_EQ(0, writer.writeWsFxSet1(&one, &ws));
  ASSERT_GT(one.size, 4);
  EXPECT_EQ(0, one.data[0]);
  EXPECT_EQ(3, one.data[1]);
  EXPECT_EQ(2, one.data[2]);  // position 1
  const int entry = 1 + fxwDescRecord("a", 0).size() + fxwParamRecord(0, 1, 0, 0, 0, 1).size();
  EXPECT_EQ(0, one.data[2 + entry]);  // position 2, empty
  EXPECT_EQ(4, one.data[3 + entry]);  // position 3

  qoByteBuffer two;
  EXPECT_EQ(0, writer.writeWsFxSet2(&two, &ws));
  ASSERT_GT(two.size, 10);
  EXPECT_EQ(8, two.data[1]);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(0, two.data[2 + i]) << i;
  EXPECT_EQ(8, two.data[9]);

  qoByteBuffer three;
  EXPECT_EQ(0, writer.writeWsFxSet3(&three, &ws));
  fxBytes emptyEight;
  emptyEight.u8(0).u8(8);
  for (int i = 0; i < 8; ++i) emptyEight.u8(0);
  EXPECT_EQ(emptyEight.bytes, fxBufferBytes(three));

  // Services without sets, and none installed: an empty record.
  suWsServices bare;
  qoByteBuffer noSet;
  EXPECT_EQ(0, writer.writeWsFxSet2(&noSet, &bare));
  fxServicesScope scope(nullptr);
  EXPECT_EQ(0, writer.writeWsFxSet3(&noSet, nullptr));
  fxBytes twoEmpty;
  twoEmpty.u8(0).u8(0).u8(0).u8(0);
  EXPECT_EQ(twoEmpty.bytes, fxBufferBytes(noSet));
}
