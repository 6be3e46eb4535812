// The SMF file writer and the track records: each record kind's bytes, a
// whole small file byte for byte, the order at equal ticks, and the
// records that cannot be encoded left out without moving later events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qocPerfEvent.h"
#include "qocSmfEvent.h"
#include "qocSmfTrack.h"
#include "qocSmfWriter.h"

namespace smfwriter {

typedef std::vector<unsigned char> Bytes;

Bytes imageOf(const qocSmfWriter& w) {
  return Bytes(w.image, w.image + w.size);
}

// The bytes of one track's data (without the chunk header and the end of
// track) for a track holding what fill adds.
template <class F>
Bytes trackBody(F fill) {
  qocSmfTrack track;
  fill(track);
  qoPtrList<qocSmfTrack*> tracks;
  tracks.append(&track);
  qocSmfWriter writer;
  EXPECT_TRUE(writer.build(tracks, 96));
  Bytes image = imageOf(writer);
  EXPECT_EQ(image.size(), 14u + 8u + (size_t)track.dataSize);
  // Chunk length as written agrees with the bytes that follow it.
  const unsigned length = (image[18] << 24) | (image[19] << 16) | (image[20] << 8) | image[21];
  EXPECT_EQ(length, image.size() - 22);
  Bytes body(image.begin() + 22, image.end());
  const Bytes end = {0x00, 0xFF, 0x2F, 0x00};
  EXPECT_TRUE(body.size() >= 4 && Bytes(body.end() - 4, body.end()) == end);
  body.resize(body.size() - 4);
  return body;
}

Bytes sysex(int count) {
  Bytes b((size_t)count, 0x11);
  b.front() = 0xF0;
  b.back() = 0xF7;
  return b;
}

struct RecordCase {
  const char* what;
  void (*fill)(qocSmfTrack&);
  Bytes expected;
};

// Each record kind at tick 10 (delta 0A) as the writer encodes it.
const RecordCase kRecordCases[] = {
    {"port", [](qocSmfTrack& t) { t.addPort(10, 3); }, {0x0A, 0xFF, 0x21, 0x01, 0x03}},
    {"channel prefix", [](qocSmfTrack& t) { t.addChannelPrefix(10, 9); }, {0x0A, 0xFF, 0x20, 0x01, 0x09}},
    {"text", [](qocSmfTrack& t) { t.addText(10, smfTextPlain, qoStr("ab")); }, {0x0A, 0xFF, 0x01, 0x02, 'a', 'b'}},
    {"copyright", [](qocSmfTrack& t) { t.addText(10, smfTextCopyright, qoStr("c")); }, {0x0A, 0xFF, 0x02, 0x01, 'c'}},
    {"sequence name", [](qocSmfTrack& t) { t.addText(10, smfTextSequenceName, qoStr("s")); },
     {0x0A, 0xFF, 0x03, 0x01, 's'}},
    {"track name", [](qocSmfTrack& t) { t.addText(10, smfTextTrackName, qoStr("t")); }, {0x0A, 0xFF, 0x03, 0x01, 't'}},
    {"instrument", [](qocSmfTrack& t) { t.addText(10, smfTextInstrument, qoStr("i")); }, {0x0A, 0xFF, 0x04, 0x01, 'i'}},
    {"port name", [](qocSmfTrack& t) { t.addText(10, smfTextPortName, qoStr("p")); }, {0x0A, 0xFF, 0x08, 0x01, 'p'}},
    {"unused text type 5", [](qocSmfTrack& t) { t.addText(10, 5, qoStr("x")); }, {0x0A, 0xFF, 0x01, 0x01, 'x'}},
    {"empty text adds nothing", [](qocSmfTrack& t) { t.addText(10, smfTextPlain, qoStr("")); }, {}},
    {"port name pair", [](qocSmfTrack& t) { t.addPortName(10, 1, qoStr("P")); },
     {0x0A, 0xFF, 0x21, 0x01, 0x01, 0x00, 0xFF, 0x08, 0x01, 'P'}},
    {"time signature 6/8", [](qocSmfTrack& t) {
       qocPerfEventSig sig;
       sig.tick = 10;
       sig.numerator = 6;
       sig.denominator = 8;
       t.addTimeSig(0, &sig);
     }, {0x0A, 0xFF, 0x58, 0x04, 0x06, 0x03, 0x18, 0x08}},
    {"time signature 3/1", [](qocSmfTrack& t) {
       qocPerfEventSig sig;
       sig.tick = 10;
       sig.numerator = 3;
       sig.denominator = 1;
       t.addTimeSig(0, &sig);
     }, {0x0A, 0xFF, 0x58, 0x04, 0x03, 0x00, 0x18, 0x08}},
    {"a click of 0 is written as a quarter-note click", [](qocSmfTrack& t) {
       qocSmfEventTimeSig* sig = new qocSmfEventTimeSig();
       sig->numerator = 3;
       sig->denominator = 4;
       sig->click = 0;
       sig->place(10, t);
       t.addEvent(sig);
     }, {0x0A, 0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x08}},
    {"a negative tick is written at tick 0", [](qocSmfTrack& t) {
       const unsigned char on[] = {0x90, 60, 100};
       t.addData(-40, smfNoteOn, on, 3);
       t.addData(10, smfNoteOn, on, 3);
     }, {0x00, 0x90, 60, 100, 0x0A, 0x90, 60, 100}},
    {"time signature with denominator 0 refused", [](qocSmfTrack& t) {
       qocPerfEventSig sig;
       sig.denominator = 0;
       EXPECT_FALSE(t.addTimeSig(10, &sig));
       sig.denominator = 6;
       EXPECT_FALSE(t.addTimeSig(10, &sig));
       sig.denominator = 4;
       sig.numerator = 0;
       EXPECT_FALSE(t.addTimeSig(10, &sig));
     }, {}},
    {"tempo 120", [](qocSmfTrack& t) {
       qocPerfEventTempo tempo;
       tempo.bpm = 120.0;
       t.addTempo(10, &tempo);
     }, {0x0A, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}},
    {"tempo 0 refused", [](qocSmfTrack& t) {
       qocPerfEventTempo tempo;
       tempo.bpm = 0.0;
       EXPECT_FALSE(t.addTempo(10, &tempo));
       tempo.bpm = -10.0;
       EXPECT_FALSE(t.addTempo(10, &tempo));
     }, {}},
    {"tempo 1 clamps to three bytes", [](qocSmfTrack& t) {
       qocPerfEventTempo tempo;
       tempo.bpm = 1.0;
       t.addTempo(10, &tempo);
     }, {0x0A, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF}},
    {"key signature 3 flats minor", [](qocSmfTrack& t) {
       qocPerfEventKey key;
       key.tick = 10;
       key.key = -3;
       key.min = 1;
       t.addKeySig(0, &key);
     }, {0x0A, 0xFF, 0x59, 0x02, 0xFD, 0x01}},
    {"system exclusive of 11 bytes", [](qocSmfTrack& t) {
       const unsigned char gs[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
       t.addData(10, smfSysEx, gs, 11);
     }, {0x0A, 0xF0, 0x0A, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}},
    {"short message, two messages", [](qocSmfTrack& t) {
       const unsigned char cc[] = {0xB0, 0x07, 0x64, 0xB0, 0x0A, 0x40};
       t.addData(10, smfShortMessage, cc, 6);
     }, {0x0A, 0xB0, 0x07, 0x64, 0xB0, 0x0A, 0x40}},
    {"note on and off", [](qocSmfTrack& t) {
       const unsigned char on[] = {0x91, 60, 100};
       const unsigned char off[] = {0x81, 60, 0};
       t.addData(10, smfNoteOn, on, 3);
       t.addData(200, smfNoteOff, off, 3);
     }, {0x0A, 0x91, 60, 100, 0x81, 0x3E, 0x81, 60, 0}},
};

TEST(qocSmfWriter, EachRecordKind) {
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(trackBody(c.fill), c.expected);
  }
}

// Long texts and system-exclusive records take multi-byte lengths, and the
// chunk length counts exactly what is written.
TEST(qocSmfWriter, MultiByteLengths) {
  Bytes body = trackBody([](qocSmfTrack& t) { t.addText(0, smfTextPlain, qoStr(std::string(200, 'x').c_str())); });
  ASSERT_EQ(body.size(), 1u + 2 + 2 + 200);
  EXPECT_EQ(Bytes(body.begin(), body.begin() + 5), (Bytes{0x00, 0xFF, 0x01, 0x81, 0x48}));
  body = trackBody([](qocSmfTrack& t) {
    const Bytes b = sysex(128);
    t.addData(0, smfSysEx, b.data(), 128);
  });
  ASSERT_EQ(body.size(), 1u + 1 + 1 + 127);
  EXPECT_EQ(body[2], 0x7F);
  body = trackBody([](qocSmfTrack& t) {
    const Bytes b = sysex(129);
    t.addData(0, smfSysEx, b.data(), 129);
  });
  ASSERT_EQ(body.size(), 1u + 1 + 2 + 128);
  EXPECT_EQ(Bytes(body.begin() + 2, body.begin() + 4), (Bytes{0x81, 0x00}));
}

TEST(qocSmfWriter, VariableLengthQuantities) {
  qocSmfWriter w;
  const struct {
    int value;
    Bytes bytes;
  } cases[] = {{0, {0x00}},
               {0x7F, {0x7F}},
               {0x80, {0x81, 0x00}},
               {0x3FFF, {0xFF, 0x7F}},
               {0x4000, {0x81, 0x80, 0x00}},
               {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const auto& c : cases) {
    unsigned char out[8] = {};
    unsigned char* end = w.writeVarLen(out, c.value);
    EXPECT_EQ(Bytes(out, end), c.bytes) << c.value;
    EXPECT_EQ(w.varLenSize(c.value), (int)c.bytes.size()) << c.value;
  }
}

// A system-exclusive record that does not run from F0 to F7 is left out,
// and the event after it keeps the time since the last written event.
TEST(qocSmfWriter, ABrokenSysExLosesNoTime) {
  Bytes body = trackBody([](qocSmfTrack& t) {
    const unsigned char on[] = {0x90, 60, 100};
    const unsigned char broken[] = {0xF0, 0x41, 0x10};
    t.addData(10, smfNoteOn, on, 3);
    t.addData(50, smfSysEx, broken, 3);
    t.addData(90, smfNoteOn, on, 3);
  });
  EXPECT_EQ(body, (Bytes{0x0A, 0x90, 60, 100, 0x50, 0x90, 60, 100}));
}

// Sorted by tick, equal ticks in adding order (delta 0 for the second); an
// event before the previous one counts as at its time.
TEST(qocSmfWriter, OrderAtEqualTicks) {
  qocSmfTrack track;
  const unsigned char a[] = {0x90, 1, 1};
  const unsigned char b[] = {0x90, 2, 2};
  const unsigned char c[] = {0x90, 3, 3};
  track.addData(20, smfNoteOn, a, 3);
  track.addData(5, smfNoteOn, b, 3);
  track.addData(20, smfNoteOn, c, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(track.events.get(i)->order, i);
  qoPtrList<qocSmfTrack*> tracks;
  tracks.append(&track);
  qocSmfWriter writer;
  ASSERT_TRUE(writer.build(tracks, 96));
  const Bytes image = imageOf(writer);
  EXPECT_EQ(Bytes(image.begin() + 22, image.end()),
            (Bytes{0x05, 0x90, 2, 2, 0x0F, 0x90, 1, 1, 0x00, 0x90, 3, 3, 0x00, 0xFF, 0x2F, 0x00}));
}

// A small file of a conductor and one empty track, byte for byte.
TEST(qocSmfWriter, SmallFileByteForByte) {
  qocSmfTrack conductor;
  conductor.isConductor = 1;
  qocPerfEventTempo tempo;
  tempo.bpm = 120.0;
  conductor.addTempo(0, &tempo);
  qocSmfTrack empty;
  empty.index = 1;
  qoPtrList<qocSmfTrack*> tracks;
  tracks.append(&conductor);
  tracks.append(&empty);
  qocSmfWriter writer;
  ASSERT_TRUE(writer.build(tracks, 480));
  EXPECT_EQ(imageOf(writer), (Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0,
                                    'M', 'T', 'r', 'k', 0, 0, 0, 11, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
                                    0x00, 0xFF, 0x2F, 0x00,
                                    'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00}));
  // One track: format 0.
  tracks.clear();
  tracks.append(&empty);
  ASSERT_TRUE(writer.build(tracks, 96));
  EXPECT_EQ(Bytes(writer.image, writer.image + 14),
            (Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}));
}

// What the format cannot hold refuses the build: a delta time beyond four
// bytes of variable-length quantity, a division beyond 15 bits.
TEST(qocSmfWriter, OverflowsRefuseTheBuild) {
  qocSmfTrack track;
  const unsigned char on[] = {0x90, 60, 100};
  track.addData(qocSmfWriter::maxVarLen, smfNoteOn, on, 3);
  qoPtrList<qocSmfTrack*> tracks;
  tracks.append(&track);
  qocSmfWriter writer;
  EXPECT_TRUE(writer.build(tracks, 96));
  track.addData(2 * qocSmfWriter::maxVarLen, smfNoteOn, on, 3);
  EXPECT_TRUE(writer.build(tracks, 96));
  track.clearEvents();
  track.addData(qocSmfWriter::maxVarLen + 1, smfNoteOn, on, 3);
  EXPECT_FALSE(writer.build(tracks, 96));
  EXPECT_EQ(writer.image, nullptr);
  EXPECT_EQ(writer.size, 0);
  track.clearEvents();
  EXPECT_FALSE(writer.build(tracks, 0));
  EXPECT_FALSE(writer.build(tracks, 0x8000));
}

// Tempo records follow the factors: a fermata of 50 halves the base tempo,
// a correction of 100 doubles it, a tempo mark resets both; a fermata of
// 0 writes no tempo and the one before stays.
TEST(qocSmfTrack, TempoFactors) {
  qocSmfTrack track;
  qocPerfEventTempo mark;
  mark.bpm = 120.0;
  track.addTempo(0, &mark);
  qocPerfEventControl fermata(4, 50);
  fermata.tick = 10;
  EXPECT_TRUE(track.addFermata(0, &fermata));
  mark.bpm = 90.0;
  mark.tick = 20;
  track.addTempo(0, &mark);
  qocPerfEventControl correction(3, 100);
  correction.tick = 30;
  EXPECT_TRUE(track.addTempoCorrection(0, &correction));
  fermata.tick = 40;
  EXPECT_TRUE(track.addFermata(0, &fermata));
  mark.bpm = 97.5;
  mark.tick = 50;
  track.addTempo(0, &mark);
  qocPerfEventControl stop(4, 0);
  stop.tick = 60;
  EXPECT_FALSE(track.addFermata(0, &stop));
  std::vector<std::pair<int, double>> tempi;
  for (int i = 0; i < track.events.count(); ++i) {
    const auto* t = static_cast<const qocSmfEventTempo*>(track.events.get(i));
    tempi.push_back({t->tick, t->bpm});
  }
  EXPECT_EQ(tempi, (std::vector<std::pair<int, double>>{
                       {0, 120.0}, {10, 60.0}, {20, 90.0}, {30, 180.0}, {40, 90.0}, {50, 97.5}}));
}

}  // namespace smfwriter
