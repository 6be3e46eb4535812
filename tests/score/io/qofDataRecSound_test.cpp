/*
 * Reads the records of the sound setup from hand-written streams and compares their fields with
 * the literals written. The table in soundCases drives a full read and a cut-short read; the later
 * tests cover defaults, translations, upgrades and the operations of single kinds. Kind 176 takes
 * the most care: its chunk and its two parameter arrays are allocated by length and count, so the
 * tests pin down when they are null, replaced or copied. Fields that a layout lacks are expected
 * to keep their defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qofDataRec156.h"
#include "qofDataRec157.h"
#include "qofDataRec158.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec161.h"
#include "qofDataRec174.h"
#include "qofDataRec175.h"
#include "qofDataRec176.h"
#include "qofDataRec177.h"
#include "qofDataRec178.h"
#include "qofDataRec179.h"
#include "qofDataRec180.h"
#include "qofDataRec181.h"
#include "qofDataRec182.h"
#include "qofDataRec183.h"
#include "qofDataRec184.h"
#include "qofDataRec185.h"
#include "qofDataRec196.h"
#include "qofDataRec199.h"
#include "qofRackSlotRec.h"
#include "qofRecordCases.h"

// Sound-environment records: ports, bindings, audio devices and channels,
// plug-in parameter sets, setup data and small entries.

namespace {

void portBody(qofRecordBytes& b, int flags) {
  // flags is 5 for kind 199 and 4 for kind 157, the one difference between the two bodies. The
  // flag bytes count up from 1, and with a count too high the -16 behind them would land in a
  // flag.
  b.s16(-3).u8(0).text("MIDI Out").text("second").bytes(flags, 1).s8(-16).i32(100000).u8(0);
}

void expectPortBody(const qofDataRec199& r) {
  EXPECT_EQ(r.number, -3);
  EXPECT_EQ(r.firstFlag, 0);
  EXPECT_STREQ(r.deviceName.text(), "MIDI Out");
  EXPECT_STREQ(r.secondName.text(), "second");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r.portFlags[i], 1 + i);
  EXPECT_EQ(r.firstValue, -16);
  EXPECT_EQ(r.secondValue, 100000);
  EXPECT_EQ(r.lastFlag, 0);
}

void plugHead(qofRecordBytes& b) {
  // 40000 does not fit a signed 16-bit number, so the record's number must be read as unsigned.
  // The parameter count follows this head and is left to the caller.
  b.u16(40000).u16(7).text("Synth").block("chunk");
}

const std::vector<qofRecordCase>& soundCases() {
  static const std::vector<qofRecordCase> cases = {
      {"196 environment entry", [] { return new qofDataRec196(); },
       [](qoFsMem& s) { qofRecordBytes(s).u8(4).text("hall").f64(0.75); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec196>(x);
         EXPECT_STREQ(r.name.text(), "hall");
         EXPECT_DOUBLE_EQ(r.ratio, 0.75);
       }},
      {"156 older environment entry", [] { return new qofDataRec156(); }, [](qoFsMem& s) { qofRecordBytes(s).text("room"); },
       [](const qoDataRecord& x) { EXPECT_STREQ(qofRecordAs<qofDataRec156>(x).name.text(), "room"); }},
      {"199 version 0 reads nothing more", [] { return new qofDataRec199(); }, [](qoFsMem& s) { qofRecordBytes(s).u8(0); },
       [](const qoDataRecord& x) {
         // Version 0 ends the record after one byte. The first flag, second value and last flag
         // stay at 1, 50 and 1, where portBody would have brought 0, 100000 and 0, so the two
         // outcomes cannot be confused.
         const auto& r = qofRecordAs<qofDataRec199>(x);
         EXPECT_EQ(r.number, 0);
         EXPECT_EQ(r.firstFlag, 1);
         EXPECT_EQ(r.secondValue, 50);
         EXPECT_EQ(r.lastFlag, 1);
       }},
      {"199 version 1 reads all but the text", [] { return new qofDataRec199(); },
       [](qoFsMem& s) {
         qofRecordBytes b(s);
         b.u8(1);
         portBody(b, 5);
       },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec199>(x);
         expectPortBody(r);
         // The text enters the layout with version 2, so a version 1 stream ends after the last
         // flag. The link number is in neither version.
         EXPECT_STREQ(r.text.text(), "");
         EXPECT_EQ(r.linkNumber, -1);
       }},
      {"199 version 2 reads the text", [] { return new qofDataRec199(); },
       [](qoFsMem& s) {
         qofRecordBytes b(s);
         b.u8(2);
         portBody(b, 5);
         b.text("port text");
       },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec199>(x);
         expectPortBody(r);
         EXPECT_STREQ(r.text.text(), "port text");
       }},
      {"157 older port", [] { return new qofDataRec157(); },
       [](qoFsMem& s) {
         qofRecordBytes b(s);
         portBody(b, 4);
       },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec157>(x);
         EXPECT_EQ(r.number, -3);
         EXPECT_EQ(r.firstFlag, 0);
         EXPECT_STREQ(r.deviceName.text(), "MIDI Out");
         EXPECT_STREQ(r.secondName.text(), "second");
         for (int i = 0; i < 4; ++i) EXPECT_EQ(r.portFlags[i], 1 + i);
         EXPECT_EQ(r.firstValue, -16);
         EXPECT_EQ(r.secondValue, 100000);
         EXPECT_EQ(r.lastFlag, 0);
       }},
      {"159 module binding", [] { return new qofDataRec159(); }, [](qoFsMem& s) { qofRecordBytes(s).s16(2).s16(-1).text("GS"); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec159>(x);
         EXPECT_EQ(r.number, 2);
         EXPECT_EQ(r.portNumber, -1);
         EXPECT_STREQ(r.moduleName.text(), "GS");
       }},
      {"160 device binding", [] { return new qofDataRec160(); },
       [](qoFsMem& s) { qofRecordBytes(s).i32(70000).i32(-2).u8(200).text("MIDI MAPPER"); },
       [](const qoDataRecord& x) {
         // 70000 needs more than 16 bits and 200 is more than a signed byte holds; a narrower or
         // signed read would change them.
         const auto& r = qofRecordAs<qofDataRec160>(x);
         EXPECT_EQ(r.number, 70000);
         EXPECT_EQ(r.bindingNumber, -2);
         EXPECT_EQ(r.code, 200);
         EXPECT_STREQ(r.deviceName.text(), "MIDI MAPPER");
       }},
      {"158 entry", [] { return new qofDataRec158(); }, [](qoFsMem& s) { qofRecordBytes(s).s16(-1).s16(300).s8(-2).u8(255); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec158>(x);
         EXPECT_EQ(r.number1, -1);
         EXPECT_EQ(r.number2, 300);
         EXPECT_EQ(r.value, -2);
         EXPECT_EQ(r.flag, 255);
       }},
      {"161 two-point entry", [] { return new qofDataRec161(); },
       [](qoFsMem& s) { qofRecordBytes(s).s16(1).s16(2).s16(3).s16(-40).s16(50).u8(1).s16(60).s16(-70).u8(2); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec161>(x);
         EXPECT_EQ(r.number, 1);
         EXPECT_EQ(r.value1, 2);
         EXPECT_EQ(r.value2, 3);
         EXPECT_EQ(r.point1.x, -40);
         EXPECT_EQ(r.point1.y, 50);
         EXPECT_EQ(r.flag1, 1);
         EXPECT_EQ(r.point2.x, 60);
         EXPECT_EQ(r.point2.y, -70);
         EXPECT_EQ(r.flag2, 2);
         EXPECT_EQ(r.further[0], -1);
         EXPECT_EQ(r.further[1], -1);
       }},
      {"174 setup data", [] { return new qofDataRec174(); },
       [](qoFsMem& s) { qofRecordBytes(s).s16(5).block(std::string("\x00\x41\x10", 3)); },
       [](const qoDataRecord& x) {
         // The block begins with a NUL byte, so the data is compared as three counted bytes; a C
         // string comparison would see it as empty.
         const auto& r = qofRecordAs<qofDataRec174>(x);
         EXPECT_EQ(r.number, 5);
         EXPECT_EQ(qofMemBytes(r.data), std::string("\x00\x41\x10", 3));
       }},
      {"175 texts entry", [] { return new qofDataRec175(); },
       [](qoFsMem& s) { qofRecordBytes(s).s16(8).text("a").text("b").text("").text("d").i32(-9).text("f"); },
       [](const qoDataRecord& x) {
         // Text 5 and the link number are not in the stream: the 32-bit value comes straight after
         // text 4, and then text 6. A read for text 5 would swallow bytes of the value.
         const auto& r = qofRecordAs<qofDataRec175>(x);
         EXPECT_EQ(r.number, 8);
         EXPECT_STREQ(r.text1.text(), "a");
         EXPECT_STREQ(r.text2.text(), "b");
         EXPECT_STREQ(r.text3.text(), "");
         EXPECT_STREQ(r.text4.text(), "d");
         EXPECT_STREQ(r.text5.text(), "");
         EXPECT_EQ(r.value, -9);
         EXPECT_STREQ(r.text6.text(), "f");
         EXPECT_EQ(r.linkNumber, -1);
       }},
      {"176 count 0 has no arrays", [] { return new qofDataRec176(); },
       [](qoFsMem& s) {
         qofRecordBytes b(s);
         plugHead(b);
         b.i32(0);
       },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec176>(x);
         EXPECT_EQ(r.number, 40000);
         EXPECT_EQ(r.program, 7);
         EXPECT_STREQ(r.name.text(), "Synth");
         // The chunk is raw bytes with a length beside it and no promised terminator, so the
         // string below is built from exactly 5 bytes.
         EXPECT_EQ(r.chunkLength, 5);
         ASSERT_NE(r.chunk, nullptr);
         EXPECT_EQ(std::string((const char*)r.chunk, 5), "chunk");
         EXPECT_EQ(r.paramCount, 0);
         // A count of 0 is held as null arrays, so code that walks them must go by the count.
         EXPECT_EQ(r.paramValues, nullptr);
         EXPECT_EQ(r.paramIndices, nullptr);
       }},
      {"176 count 3 in stream order", [] { return new qofDataRec176(); },
       [](qoFsMem& s) {
         qofRecordBytes b(s);
         plugHead(b);
         // The stream interleaves the pairs, index before value: 10 with 0.5, -2 with 1.5, 7 with
         // -3.0. The record keeps them in two parallel arrays, where the same position belongs to
         // the same parameter.
         b.i32(3).i32(10).f64(0.5).i32(-2).f64(1.5).i32(7).f64(-3.0);
       },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec176>(x);
         ASSERT_EQ(r.paramCount, 3);
         ASSERT_NE(r.paramValues, nullptr);
         ASSERT_NE(r.paramIndices, nullptr);
         const int indices[] = {10, -2, 7};
         const double values[] = {0.5, 1.5, -3.0};
         for (int i = 0; i < 3; ++i) {
           EXPECT_EQ(r.paramIndices[i], indices[i]);
           EXPECT_DOUBLE_EQ(r.paramValues[i], values[i]);
         }
       }},
      {"176 empty chunk", [] { return new qofDataRec176(); },
       [](qoFsMem& s) { qofRecordBytes(s).u16(0).u16(0).text("").block("").i32(0); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec176>(x);
         // A block of length 0 gives no chunk at all, not a pointer to an empty one.
         EXPECT_EQ(r.chunk, nullptr);
         EXPECT_EQ(r.chunkLength, 0);
       }},
      {"177 switch entry", [] { return new qofDataRec177(); }, [](qoFsMem& s) { qofRecordBytes(s).s8(2).u8(0); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec177>(x);
         EXPECT_EQ(r.value, 2);
         EXPECT_EQ(r.flag, 0);
       }},
      {"177 value 3 reads 0", [] { return new qofDataRec177(); }, [](qoFsMem& s) { qofRecordBytes(s).s8(3).u8(1); },
       [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec177>(x).value, 0); }},
      {"178 audio device", [] { return new qofDataRec178(); },
       [](qoFsMem& s) { qofRecordBytes(s).text("Wave").i32(2048).i32(48000).s16(24).s8(-1); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec178>(x);
         EXPECT_STREQ(r.name.text(), "Wave");
         EXPECT_EQ(r.bufferSize, 2048);
         EXPECT_EQ(r.sampleRate, 48000);
         EXPECT_EQ(r.bits, 24);
         EXPECT_EQ(r.value, -1);
       }},
      {"179 audio device", [] { return new qofDataRec179(); },
       [](qoFsMem& s) { qofRecordBytes(s).text("In").i32(512).i32(22050).s16(-5).s16(6); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec179>(x);
         EXPECT_STREQ(r.name.text(), "In");
         EXPECT_EQ(r.bufferSize, 512);
         EXPECT_EQ(r.sampleRate, 22050);
         EXPECT_EQ(r.value1, -5);
         EXPECT_EQ(r.value2, 6);
       }},
      {"180 instrument channel", [] { return new qofDataRec180(); },
       [](qoFsMem& s) { qofRecordBytes(s).i32(300).s8(-3).i32(400).u8(0).f64(0.25).f64(-1.0); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec180>(x);
         // The members do not fill in the order of their names: the stream gives the third, then
         // the first, then the second. Kind 181 takes the same bytes into first, second and third,
         // so the reader of one kind cannot serve the other.
         EXPECT_EQ(r.third, 300);
         EXPECT_EQ(r.first, -3);
         EXPECT_EQ(r.second, 400);
         EXPECT_EQ(r.flag, 0);
         EXPECT_DOUBLE_EQ(r.double1, 0.25);
         EXPECT_DOUBLE_EQ(r.double2, -1.0);
         EXPECT_EQ(r.further[2], -1);
       }},
      {"181 sound channel", [] { return new qofDataRec181(); },
       [](qoFsMem& s) { qofRecordBytes(s).i32(300).s8(-3).i32(400).u8(0).f64(0.25).f64(-1.0); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec181>(x);
         EXPECT_EQ(r.first, 300);
         EXPECT_EQ(r.second, -3);
         EXPECT_EQ(r.third, 400);
         EXPECT_EQ(r.flag, 0);
         EXPECT_DOUBLE_EQ(r.double1, 0.25);
         EXPECT_DOUBLE_EQ(r.double2, -1.0);
         EXPECT_EQ(r.further, -1);
       }},
      {"182 audio total", [] { return new qofDataRec182(); },
       [](qoFsMem& s) { qofRecordBytes(s).s8(-3).i32(400).u8(0).f64(0.25).f64(-1.0); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec182>(x);
         // The layout is that of kind 181 without its leading 32-bit number, so the signed byte
         // comes first.
         EXPECT_EQ(r.first, -3);
         EXPECT_EQ(r.second, 400);
         EXPECT_EQ(r.flag, 0);
         EXPECT_DOUBLE_EQ(r.double1, 0.25);
         EXPECT_DOUBLE_EQ(r.double2, -1.0);
         EXPECT_EQ(r.further, -1);
       }},
      {"183 ratio", [] { return new qofDataRec183(); }, [](qoFsMem& s) { qofRecordBytes(s).f64(0.125); },
       [](const qoDataRecord& x) { EXPECT_DOUBLE_EQ(qofRecordAs<qofDataRec183>(x).ratio, 0.125); }},
      {"184 named doubles", [] { return new qofDataRec184(); },
       [](qoFsMem& s) { qofRecordBytes(s).s16(3).text("eq").s16(-4).s16(5).u8(1).f64(1.5).f64(2.5).f64(3.5).text("x"); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec184>(x);
         EXPECT_EQ(r.number, 3);
         EXPECT_STREQ(r.name.text(), "eq");
         EXPECT_EQ(r.value1, -4);
         EXPECT_EQ(r.value2, 5);
         EXPECT_EQ(r.flag, 1);
         EXPECT_DOUBLE_EQ(r.double1, 1.5);
         EXPECT_DOUBLE_EQ(r.double2, 2.5);
         EXPECT_DOUBLE_EQ(r.double3, 3.5);
         EXPECT_STREQ(r.secondText.text(), "x");
       }},
      {"185 switch 1", [] { return new qofDataRec185(); }, [](qoFsMem& s) { qofRecordBytes(s).s16(-1).s8(-2).f64(9.5).s8(1); },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec185>(x);
         EXPECT_EQ(r.number, -1);
         EXPECT_EQ(r.value, -2);
         EXPECT_DOUBLE_EQ(r.doubleValue, 9.5);
         EXPECT_EQ(r.switchValue, 1);
       }},
      {"185 switch 2 reads 0", [] { return new qofDataRec185(); }, [](qoFsMem& s) { qofRecordBytes(s).s16(0).s8(0).f64(0).s8(2); },
       [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec185>(x).switchValue, 0); }},
  };
  return cases;
}

TEST(qofDataRecSound, ReadsEachKindInItsSerialOrder) {
  for (const auto& c : soundCases()) qofRunRecordCase(c);
}

TEST(qofDataRecSound, ARecordCutShortFailsTheStream) {
  for (const auto& c : soundCases()) qofCutRecordCase(c);
}

TEST(qofDataRecSound, DefaultsOfTheConstructors) {
  qofDataRec161 two;
  EXPECT_EQ(two.value1, -1);
  EXPECT_EQ(two.point1.x, -1);
  EXPECT_EQ(two.point2.y, -1);
  qofDataRec178 dev;
  EXPECT_EQ(dev.bufferSize, 1024);
  EXPECT_EQ(dev.value, 3);
  EXPECT_EQ(dev.sampleRate, 44100);
  EXPECT_EQ(dev.bits, 16);
  qofDataRec179 dev2;
  EXPECT_EQ(dev2.value2, 1);
  qofDataRec180 ins;
  EXPECT_EQ(ins.first, -1);
  EXPECT_EQ(ins.flag, 1);
  EXPECT_DOUBLE_EQ(qofDataRec183().ratio, 1.0);
  qofDataRec184 named;
  EXPECT_EQ(named.value2, 1);
  EXPECT_DOUBLE_EQ(named.double3, 1.0);
  EXPECT_EQ(qofDataRec159().portNumber, -1);
  EXPECT_EQ(qofDataRec160().bindingNumber, -1);
  EXPECT_EQ(qofDataRec177().flag, 1);
}

// The parameter count sizes two arrays: a count the stream cannot hold is
// refused before anything is allocated, and the stream fails.
TEST(qofDataRecSound, PlugParameterCountBeyondTheBytesLeftIsRefused) {
  // A parameter takes 12 bytes, 4 for the index and 8 for the value. In the last case two are
  // stored, so 24 bytes are left where a count of 3 needs 36. For 0x7FFFFFFF the product with 12
  // exceeds 32 bits and would wrap to -12 as a signed number, so a product of that width cannot
  // decide whether the count fits.
  const struct {
    const char* name;
    int count;
    int pairs;  // parameters actually stored
  } cases[] = {{"negative", -1, 0},
               {"most negative", (int)0x80000000, 1},
               {"larger than the stream", 0x7FFFFFFF, 2},
               {"one more than stored", 3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qoFsMem s;
    qofRecordBytes b(s);
    plugHead(b);
    b.i32(c.count);
    for (int i = 0; i < c.pairs; ++i) b.i32(i).f64(i);
    s.setPosition(0);
    qofDataRec176 r;
    // The record starts with arrays for two parameters, so null pointers afterwards prove that a
    // refused count also drops what was there before.
    r.allocParameters(2);
    // read() returns true even though the count is refused; the failure shows in the stream, so a
    // caller has to ask failure() and not rely on the return value.
    EXPECT_TRUE(r.read(s));
    EXPECT_EQ(s.failure(), 10);
    EXPECT_EQ(r.paramCount, 0);
    EXPECT_EQ(r.paramValues, nullptr);
    EXPECT_EQ(r.paramIndices, nullptr);
    // What came before the count is still read.
    EXPECT_STREQ(r.name.text(), "Synth");
  }
}

TEST(qofDataRecSound, PlugReadDropsWhatTheRecordHeld) {
  qofDataRec176 r;
  r.allocParameters(4);
  const unsigned char bytes[] = {1, 2};
  r.setChunk(bytes, 2);
  qoFsMem s;
  // The stream describes a record with no chunk and no parameters. Having been given both
  // beforehand, the record must let them go, or old parameters would appear under the new number.
  qofRecordBytes(s).u16(1).u16(2).text("").block("").i32(0);
  s.setPosition(0);
  r.read(s);
  EXPECT_EQ(r.paramCount, 0);
  EXPECT_EQ(r.paramValues, nullptr);
  EXPECT_EQ(r.chunk, nullptr);
  EXPECT_EQ(r.chunkLength, 0);
}

TEST(qofDataRecSound, PlugAssignCopiesAllButTheNumber) {
  qofDataRec176 from;
  from.number = 5;
  from.program = 9;
  from.name = "Pad";
  from.allocParameters(2);
  from.paramIndices[0] = 3;
  from.paramValues[0] = 0.5;
  from.paramIndices[1] = 4;
  from.paramValues[1] = 0.75;
  const unsigned char bytes[] = {7, 8, 9};
  from.setChunk(bytes, 3);
  qofDataRec176 to;
  to.number = 1;
  // The number stays with the receiver: to keeps 1 although from has 5. clone() further down
  // differs and carries the 5 along.
  EXPECT_TRUE(to.assign(from));
  EXPECT_EQ(to.number, 1);
  EXPECT_EQ(to.program, 9);
  EXPECT_STREQ(to.name.text(), "Pad");
  ASSERT_EQ(to.paramCount, 2);
  // The arrays and the chunk must be copies. Shared ones would change together, and a record that
  // drops its own would leave the other pointing at freed memory.
  EXPECT_NE(to.paramValues, from.paramValues);
  EXPECT_EQ(to.paramIndices[1], 4);
  EXPECT_DOUBLE_EQ(to.paramValues[1], 0.75);
  ASSERT_EQ(to.chunkLength, 3);
  EXPECT_NE(to.chunk, from.chunk);
  EXPECT_EQ(to.chunk[2], 9);

  // A chunk of length 0 leaves the receiver without one; no arrays leave
  // it without parameters.
  qofDataRec176 bare;
  bare.number = 6;
  // Here the pointer is set but the length is 0, a state that shows which of the two assign() goes
  // by. The array is left to the record; the test does not delete it.
  bare.chunk = new unsigned char[1];
  bare.chunkLength = 0;
  // to still holds two parameters and three bytes from the first assign(), so this also shows that
  // assigning from an empty record removes them.
  EXPECT_TRUE(to.assign(bare));
  EXPECT_EQ(to.chunk, nullptr);
  EXPECT_EQ(to.chunkLength, 0);
  EXPECT_EQ(to.paramCount, 0);
  EXPECT_EQ(to.paramValues, nullptr);
  EXPECT_EQ(to.number, 1);

  std::unique_ptr<qoDataRecord> c(from.clone());
  const auto& copy = qofRecordAs<qofDataRec176>(*c);
  EXPECT_EQ(copy.number, 5);
  EXPECT_EQ(copy.paramCount, 2);
  EXPECT_EQ(copy.chunkLength, 3);
}

TEST(qofDataRecSound, PlugArraysAndChunkOperations) {
  qofDataRec176 r;
  EXPECT_TRUE(r.allocParameters(3));
  EXPECT_EQ(r.paramCount, 3);
  EXPECT_NE(r.paramValues, nullptr);
  // Asking for 0 parameters is allowed and drops the arrays of the call before, giving the same
  // state as clearParameters().
  EXPECT_TRUE(r.allocParameters(0));
  EXPECT_EQ(r.paramCount, 0);
  EXPECT_EQ(r.paramValues, nullptr);
  EXPECT_TRUE(r.allocParameters(2));
  EXPECT_TRUE(r.clearParameters());
  EXPECT_EQ(r.paramIndices, nullptr);
  const unsigned char bytes[] = {1, 2, 3, 4};
  EXPECT_TRUE(r.setChunk(bytes, 4));
  EXPECT_EQ(r.chunkLength, 4);
  // The chunk is a copy: bytes is a local array, and the record must not depend on its lifetime.
  EXPECT_NE(r.chunk, bytes);
  EXPECT_EQ(r.chunk[3], 4);
  EXPECT_TRUE(r.clearChunk());
  EXPECT_EQ(r.chunk, nullptr);
  EXPECT_EQ(r.chunkLength, 0);
}

TEST(qofDataRecSound, SwitchTranslations) {
  qofDataRec177 sw;
  qofDataRec185 dsw;
  for (int v = -1; v <= 4; ++v) {
    // Storing and reading follow one rule here, so 1 and 2 survive being stored and read back,
    // while a value once reduced to 0 stays 0.
    int keep12 = v == 1 || v == 2 ? v : 0;
    EXPECT_EQ(sw.storeValue(v), keep12) << v;
    EXPECT_EQ(sw.readValue(v), keep12) << v;
    // This switch keeps just 1; the 2 that kind 177 accepts becomes 0 here.
    EXPECT_EQ(dsw.storeSwitch(v), v == 1 ? 1 : 0) << v;
    EXPECT_EQ(dsw.readSwitch(v), v == 1 ? 1 : 0) << v;
  }
}

TEST(qofDataRecSound, Upgrade156To196KeepsRatioOne) {
  qofDataRec156 older;
  older.name = "stage";
  std::unique_ptr<qofDataRec196> r(qofDataRec196::upgrade(older));
  ASSERT_TRUE(r);
  EXPECT_STREQ(r->name.text(), "stage");
  // The older entry brings a name but no ratio, so the new record keeps the constructor's 1.0.
  EXPECT_DOUBLE_EQ(r->ratio, 1.0);
}

TEST(qofDataRecSound, Upgrade157To199SetsPortFlagFive) {
  qofDataRec157 older;
  older.number = 3;
  older.firstFlag = 0;
  older.deviceName = "Out";
  older.secondName = "2nd";
  for (int i = 0; i < 4; ++i) older.portFlags[i] = (unsigned char)(10 + i);
  older.firstValue = -7;
  older.secondValue = 77;
  older.lastFlag = 0;
  std::unique_ptr<qofDataRec199> r(qofDataRec199::upgrade(older));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->number, 3);
  EXPECT_EQ(r->firstFlag, 0);
  EXPECT_STREQ(r->deviceName.text(), "Out");
  EXPECT_STREQ(r->secondName.text(), "2nd");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r->portFlags[i], 10 + i);
  // Kind 157 has four flags and kind 199 five; the last one has no source and is 1 after the
  // upgrade.
  EXPECT_EQ(r->portFlags[4], 1);
  EXPECT_EQ(r->firstValue, -7);
  EXPECT_EQ(r->secondValue, 77);
  EXPECT_EQ(r->lastFlag, 0);
  EXPECT_STREQ(r->text.text(), "");
  EXPECT_EQ(r->linkNumber, -1);
}

TEST(qofDataRecSound, RackSlotHoldsItsValuesAndNeitherClonesNorReads) {
  qofRackSlotRec r;
  EXPECT_EQ(r.portNumber, 0);
  EXPECT_EQ(r.channel, 0);
  EXPECT_STREQ(r.key.text(), "");
  // This record cannot be duplicated through clone(), so code that copies records that way has to
  // expect null.
  EXPECT_EQ(r.clone(), nullptr);
  qoFsMem s;
  // With a byte to read, position 0 afterwards means that read() took nothing; on an empty stream
  // the position would be 0 in any case. The true result therefore does not mean that values were
  // loaded.
  s.writeUInt8(1);
  s.setPosition(0);
  EXPECT_TRUE(r.read(s));
  EXPECT_EQ(s.position(), 0);
}

}  // namespace
