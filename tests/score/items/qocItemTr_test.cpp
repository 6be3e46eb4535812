/*
 * Checks a trill item from its text form through parameters, curves and drawing to its saved
 * bytes. Most tests set values by text key or parameter number, then look at the public fields,
 * the recorded drawing calls or the record. Setters hold curve points and divisions to their
 * ranges, while reading keeps a stored divisions byte as it stands, so several tests save and
 * reload to compare the two ways in. Parameter 1 is the accidental, 2 the divisions, 3 the
 * instrument selection and 4 to 7 the curves.
 */
#include "qocItemTr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemTestRows.h"
#include "qocPropChoice.h"
#include "qocPropCurve.h"
#include "qocPropInstrument.h"

namespace {

// The trill sign 10 high (half 5), the accidentals 7 high (the part above
// their centre 4); the vertical unit is 4.
class TrFont : public qocTestMusicFont {
 public:
  // The base fills the metrics first, then the heights are replaced. computeExtents has to run
  // again after that, since the extents worked out by the base belong to the old heights.
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    qocTestMusicFont::buildGlyph(glyph);
    int c = glyph->glyphIndex;
    if (c == 224) glyph->boxHeight = glyph->mapHeight = 10;
    if (c >= 225 && c <= 227) glyph->boxHeight = glyph->mapHeight = 7;
    return glyph->computeExtents();
  }
};

// Null when the factory makes something other than a trill; tests that loop over texts assert on
// it before using the item. The item outlives the local factory.
std::unique_ptr<qocItemTr> trFromText(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemTr>(dynamic_cast<qocItemTr*>(factory.createFromText(itemText)));
}

TEST(qocItemTr, NewTrillIsANoteMarkOf32ndsWithItsCurves) {
  qocItemTr tr;
  EXPECT_EQ(tr.typeCode, 28);
  EXPECT_EQ(tr.divisions, 32);
  EXPECT_EQ(tr.accidental, 0);
  EXPECT_FALSE(tr.isStandalone());
  EXPECT_TRUE(tr.isNoteMark());
  EXPECT_TRUE(tr.isFreeIncompatible());
  // Compares addresses: the text record has to be the trill's own instrument member, not a copy of
  // it.
  EXPECT_EQ(tr.textRecord(), &tr.instrument);
  EXPECT_EQ(tr.instrument.flag, 0);
  EXPECT_EQ(tr.instrument.type, 1);
  // Each row is parameter number, switch, start, end and rate. Velocity thus begins switched off,
  // running from 0 to -10 with rate -40.
  expectCurves(tr, {{4, 0, 0, -10, -40}, {5, 0, 0, 0, 0}, {6, 0, 5, 10, 0}, {7, 0, 0, 0, 0}});
}

// The accidental stands one vertical unit above the sign: y - 5 - (7 - 3)
// - 4.
TEST(qocItemTr, AccidentalStandsAboveTheSign) {
  TrFont font;
  // The glyph order differs from the accidental order: 2 (key -1) draws 227, while 3 (key +1)
  // draws 226. Whoever computes the glyph from the number must keep this crossing.
  const struct {
    const char* itemText;
    int accidental;
    int glyph;  // 0: the sign alone
  } cases[] = {
      {"tr", 0, 0},
      {"tr\tnote.key=off", 0, 0},
      {"tr\tnote.key=0", 1, 225},
      {"tr\tnote.key=-1", 2, 227},
      {"tr\tnote.key=+1\ttrans2=1\tlen=32", 3, 226},
      {"tr\tnote.key=+1\tnote.key=+2", 3, 226},  // +2 is not a value: unchanged
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemTr> tr = trFromText(c.itemText);
    ASSERT_NE(tr, nullptr) << c.itemText;
    EXPECT_EQ(tr->accidental, c.accidental) << c.itemText;
    qocDrawRecorder drawing;
    // Glyph 99 is put in beforehand and must be gone after draw, so the list compared below holds
    // the trill's own calls alone.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(tr->draw(drawing, 30, 50, &font), 0);
    std::vector<qocDrawCall> expected = {glyphCall(30, 50, 224)};
    // With the sign at y 50 the accidental lands at 50 - 5 - 4 - 4 = 37, at the same x.
    if (c.glyph) expected.push_back(glyphCall(30, 50 - 5 - 4 - 4, c.glyph));
    EXPECT_EQ(drawing.calls, expected) << c.itemText;
  }
  // An accidental value the trill does not know draws the sign alone.
  qocItemTr odd;
  // setParam stores 7 unchecked; it is draw that skips it here, and the writer that turns such a
  // value into 0 in a later test.
  odd.setParam(1, 7);
  qocDrawRecorder drawing;
  odd.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(0, 0, 224)});
}

TEST(qocItemTr, PropertyKeysReadBack) {
  std::unique_ptr<qocItemTr> tr = trFromText("tr\tlen=16\tnote.key=-1\tiy=-3");
  ASSERT_NE(tr, nullptr);
  EXPECT_EQ(tr->divisions, 16);
  EXPECT_EQ(tr->startRow, -3);
  EXPECT_STREQ(tr->getProperty("len").text(), "16");
  const struct {
    int accidental;
    const char* text;
  } keys[] = {{0, "off"}, {1, "0"}, {2, "-1"}, {3, "+1"}, {4, ""}, {-1, ""}};
  // The values 4 and -1 stay in the field and read as empty text, so an unknown accidental is not
  // mistaken for "off".
  for (const auto& k : keys) {
    tr->setParam(1, k.accidental);
    EXPECT_STREQ(tr->getProperty("note.key").text(), k.text) << k.accidental;
  }
  EXPECT_STREQ(tr->getProperty("trans2").text(), "");
  EXPECT_STREQ(tr->getProperty("align").text(), "center");
}

TEST(qocItemTr, ParametersReachTheirFields) {
  qocItemTr tr;
  tr.setParam(1, 2);
  tr.setParam(2, 64);
  tr.setParam(3, 2);
  tr.setParamSwitch(3, 1);
  tr.setParamText(3, "vib");
  EXPECT_EQ(tr.accidental, 2);
  EXPECT_EQ(tr.divisions, 64);
  EXPECT_EQ(tr.instrument.type, 2);
  EXPECT_EQ(tr.instrument.flag, 1);
  EXPECT_STREQ(tr.instrument.name.text(), "vib");
  EXPECT_EQ(tr.param(1), 2);
  EXPECT_EQ(tr.param(2), 64);
  EXPECT_EQ(tr.param(3), 2);
  EXPECT_EQ(tr.paramSwitch(3), 1);
  EXPECT_STREQ(tr.paramText(3).text(), "vib");
  // A point of parameter 3 goes into the selection's switch and reads 0.
  tr.setParamPoint(3, 4, 0);
  EXPECT_EQ(tr.instrument.flag, 0);
  EXPECT_EQ(tr.paramPoint(3, 4), 0);
  // Each curve number reaches its own switch and curve.
  for (int number = 4; number <= 7; ++number) {
    tr.setParamSwitch(number, 1);
    tr.setParamPoint(number, 3, number);
    tr.setParamPoint(number, 4, 10 * number);
  }
  EXPECT_EQ(tr.velocitySwitch, 1);
  EXPECT_EQ(tr.velocity.start, 4);
  EXPECT_EQ(tr.offVelocity.end, 50);
  EXPECT_EQ(tr.timingJitter.start, 6);
  EXPECT_EQ(tr.velocityJitter.end, 70);
  EXPECT_EQ(tr.velocityJitterSwitch, 1);
  // Numbers without a parameter are ignored and read 0.
  for (int n : {0, 8, -1}) {
    // Setters answer true even for a number they ignore, so the return value does not tell whether
    // anything was stored.
    EXPECT_TRUE(tr.setParam(n, 9));
    EXPECT_TRUE(tr.setParamSwitch(n, 1));
    EXPECT_TRUE(tr.setParamPoint(n, 3, 9));
    EXPECT_TRUE(tr.setParamText(n, "x"));
    EXPECT_EQ(tr.param(n), 0);
    EXPECT_EQ(tr.paramSwitch(n), 0);
    EXPECT_EQ(tr.paramPoint(n, 3), 0);
    EXPECT_STREQ(tr.paramText(n).text(), "");
  }
  // A known number asked for something it lacks also reads as 0 or empty: parameter 1 has no
  // switch or text, and parameter 4 has points but no single value.
  EXPECT_EQ(tr.paramSwitch(1), 0);
  EXPECT_EQ(tr.param(4), 0);
  EXPECT_STREQ(tr.paramText(1).text(), "");
}

// Points are held to the range of their row, the rate to -100..100, so the
// byte of the record keeps what was set.
TEST(qocItemTr, CurvePointsAreHeldToTheirRows) {
  // Points 3 and 4 are start and end, 5 is the rate. -128 would fit a signed byte but still
  // becomes -127, because the row's limit counts and not the byte's.
  const struct {
    int number, point, value, kept;
  } cases[] = {
      {4, 4, -200, -127}, {4, 3, 200, 127},  {5, 3, -128, -127}, {5, 4, 127, 127},
      {6, 3, 150, 100},   {6, 4, -5, 0},     {7, 4, 101, 100},   {7, 3, 100, 100},
      {4, 5, 300, 100},   {6, 5, -101, -100}, {4, 5, -40, -40},
  };
  for (const auto& c : cases) {
    qocItemTr tr;
    tr.setParamPoint(c.number, c.point, c.value);
    EXPECT_EQ(tr.paramPoint(c.number, c.point), c.kept) << c.number << " " << c.point;
    qoByteBuffer out;
    ASSERT_TRUE(tr.writeBinary(out));
    // Reading into a fresh trill proves the kept value comes from the record and not from the
    // object that was set.
    qocItemTr back;
    qoMemReader in(out.data, out.size);
    ASSERT_TRUE(back.readBinary(in));
    EXPECT_EQ(back.paramPoint(c.number, c.point), c.kept) << c.number << " " << c.point;
  }
}

TEST(qocItemTr, OneAlternatingNoteInTicks) {
  const struct {
    int divisions, ticksPerQuarter, ticks;
  } cases[] = {{32, 480, 60}, {8, 480, 240}, {64, 96, 6}, {12, 480, 160}, {0, 480, 0}};
  // The result is four quarters divided by the divisions: 480 * 4 / 32 = 60, and 96 * 4 / 64 = 6.
  // Divisions of 0 must give 0 ticks instead of a division by zero.
  for (const auto& c : cases) {
    qocItemTr tr;
    tr.setProperty("len", qoStr(c.divisions));
    EXPECT_EQ(tr.durationTicks(c.ticksPerQuarter), c.ticks) << c.divisions;
  }
  // A stored 0 divides nothing either.
  std::vector<unsigned char> record = {1, 0, 0};
  // 23 bytes make a full record with an empty name: 3 leading bytes, 4 curves of 4 bytes, and 4
  // bytes of selection before the name.
  record.resize(23, 0);
  qocItemTr stored;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(stored.readBinary(in));
  EXPECT_EQ(stored.divisions, 0);
  EXPECT_EQ(stored.durationTicks(480), 0);
}

TEST(qocItemTr, RecordRoundTripsByteForByte) {
  std::unique_ptr<qocItemTr> tr = trFromText("tr\tlen=16\tnote.key=+1");
  tr->setParamSwitch(3, 1);
  tr->setParam(3, 2);
  tr->setParamText(3, "flt");
  tr->setParamSwitch(4, 1);
  tr->setParamPoint(4, 3, -5);
  tr->setParamPoint(5, 4, 30);
  tr->setParamSwitch(6, 1);
  tr->setParamPoint(7, 5, 50);
  std::vector<unsigned char> record = recordOf(*tr);
  // Velocity jitter, parameter 7, is stored before timing jitter, parameter 6, so record order
  // differs from parameter order. Negative points are two's complement bytes: 0xFB is -5, 0xF6 is
  // -10 and 0xD8 is -40. The last group ends with the length 3 and the name's characters.
  EXPECT_EQ(record, (std::vector<unsigned char>{1, 16, 3,               // version, divisions, sharp
                                                1, 0xFB, 0xF6, 0xD8,    // velocity
                                                0, 0, 30, 0,            // off velocity
                                                0, 0, 0, 50,            // velocity jitter
                                                1, 5, 10, 0,            // timing jitter
                                                0, 1, 2, 3, 'f', 'l', 't'}));
  qocItemTr back;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  // The reader has to stop exactly at the record's end, or whatever follows it in a stream would
  // be read from the wrong place.
  EXPECT_EQ(in.position, (int)record.size());
  EXPECT_EQ(recordOf(back), record);
  EXPECT_TRUE(back.instrument.equals(tr->instrument));
  EXPECT_EQ(back.paramPoint(7, 5), 50);

  // A copy carries every field too.
  std::unique_ptr<qocItem> copy(tr->clone());
  ASSERT_NE(copy, nullptr);
  // The serial belongs to the object, not to its content: the copy gets a different one while its
  // record is identical.
  EXPECT_NE(copy->serial, tr->serial);
  EXPECT_EQ(recordOf(*copy), record);
}

// Version 0 holds the older two-byte selection right after the accidental;
// accidentals other than 1..3 are stored and read as 0.
TEST(qocItemTr, OlderRecordAndOddAccidentals) {
  std::vector<unsigned char> old = {0, 8, 2, 1, 3,  // version 0, 8ths, flat, selection on, var3
                                    1, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 5, 6};
  qocItemTr tr;
  qoMemReader in(old.data(), (int)old.size());
  ASSERT_TRUE(tr.readBinary(in));
  EXPECT_EQ(in.position, (int)old.size());
  EXPECT_EQ(tr.divisions, 8);
  EXPECT_EQ(tr.accidental, 2);
  EXPECT_EQ(tr.instrument.flag, 1);
  EXPECT_EQ(tr.instrument.type, 2);
  // The old selection has only a switch and a variation number; reading turns variation 3 into
  // type 2 with the name "var3".
  EXPECT_STREQ(tr.instrument.name.text(), "var3");
  EXPECT_EQ(tr.paramPoint(4, 4), 2);
  EXPECT_EQ(tr.paramSwitch(6), 1);
  EXPECT_EQ(tr.paramPoint(6, 5), 6);

  // The field takes 9, but byte 2 of the record becomes 0. The patched 7 below checks the same
  // rule on the reading side.
  tr.setParam(1, 9);
  EXPECT_EQ(recordOf(tr)[2], 0);
  std::vector<unsigned char> odd = recordOf(tr);
  odd[2] = 7;
  qocItemTr back;
  qoMemReader oddIn(odd.data(), (int)odd.size());
  ASSERT_TRUE(back.readBinary(oddIn));
  EXPECT_EQ(back.accidental, 0);
}

TEST(qocItemTr, ShortRecordIsRefusedAndChangesNothing) {
  std::unique_ptr<qocItemTr> tr = trFromText("tr\tlen=64\tnote.key=0");
  std::vector<unsigned char> record = recordOf(qocItemTr());
  // The cuts fall before the first byte, right after the accidental, one byte before the curves
  // end (3 + 16 = 19), and one byte before the record ends. The trill's 64 and 1 differ from the
  // record's 32 and 0, so a reader that stored fields before having read everything would be
  // caught.
  for (size_t n : {size_t(0), size_t(3), size_t(18), record.size() - 1}) {
    qoMemReader in(record.data(), (int)n);
    EXPECT_FALSE(tr->readBinary(in)) << n;
    EXPECT_EQ(tr->divisions, 64) << n;
    EXPECT_EQ(tr->accidental, 1) << n;
  }
}

TEST(qocItemTr, PropertyRowsAndGroups) {
  qocItemTr tr;
  std::vector<int> basic =
      expectRowLists(tr, 2, 7, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 14}, {7, 14}, {8, 0}});
  EXPECT_EQ(basic, (std::vector<int>{1, 2}));

  const struct {
    int number;
    const char* label;
    std::vector<std::string> values;
    std::vector<std::string> labels;
  } choices[] = {
      {1, "臨時記号", {"0", "2", "3", "1"}, {"なし", "フラット", "シャープ", "ナチュラル"}},
      {2, "分割数", {"8", "16", "32", "64"}, {"８分音符", "１６分音符", "３２分音符", "６４分音符"}},
  };
  // Values are listed in the order the row shows them, which for accidentals is 0, 2, 3, 1 and not
  // ascending.
  for (const auto& c : choices) expectChoiceRow(tr, c.number, c.label, c.values, c.labels);
  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> selection(tr.makePropertyField(panel, nextId, 3));
  EXPECT_NE(dynamic_cast<qocPropInstrument*>(selection.get()), nullptr);
  // These limits are the ones setParamPoint clamps to, so what the row lets a user enter is stored
  // unchanged.
  expectCurveRows(tr, {{4, "ﾍﾞﾛｼﾃｨ", -127, 127},
                       {5, "ｵﾌﾍﾞﾛｼﾃｨ", -127, 127},
                       {6, "ゆらぎ(時刻)", 0, 100},
                       {7, "ゆらぎ(強弱)", 0, 100}});
  EXPECT_EQ(tr.makePropertyField(panel, nextId, 8), nullptr);
  EXPECT_EQ(tr.makePropertyField(panel, nextId, 0), nullptr);
}

}  // namespace

namespace {

// Copies the bytes out, because the buffer ends with this function.
std::vector<unsigned char> trRecordOf(const qocItemTr& tr) {
  qoByteBuffer out;
  EXPECT_TRUE(tr.writeBinary(out));
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// "len" set past the stored byte is held to it, so the saved trill keeps
// its note value's direction; what a record holds is kept as it stands.
TEST(qocItemTr, DivisionsAreHeldToTheirByteAndSurviveASave) {
  const struct {
    const char* itemText;
    int divisions;
  } cases[] = {{"tr\tlen=200", 127}, {"tr\tlen=128", 127}, {"tr\tlen=127", 127},
               {"tr\tlen=300", 127}, {"tr\tlen=-8", 0},    {"tr\tlen=64", 64}};
  // As a signed byte 200 would come back as -56, so setters hold divisions to 0..127. After the
  // clamp the saved and reloaded trill gives the same ticks as the one in memory.
  for (const auto& c : cases) {
    std::unique_ptr<qocItemTr> tr = trFromText(c.itemText);
    ASSERT_NE(tr, nullptr) << c.itemText;
    EXPECT_EQ(tr->divisions, c.divisions) << c.itemText;
    std::vector<unsigned char> record = trRecordOf(*tr);
    qocItemTr back;
    qoMemReader in(record.data(), (int)record.size());
    ASSERT_TRUE(back.readBinary(in)) << c.itemText;
    EXPECT_EQ(back.divisions, c.divisions) << c.itemText;
    EXPECT_EQ(back.durationTicks(480), tr->durationTicks(480)) << c.itemText;
    EXPECT_EQ(trRecordOf(back), record) << c.itemText;
  }
  qocItemTr byParam;
  byParam.setParam(2, 1000);
  EXPECT_EQ(byParam.param(2), 127);
  // A record's own byte, even one no edit makes, reads and writes as it is.
  qocItemTr stored;
  std::vector<unsigned char> record = trRecordOf(stored);
  // 0xF8 is -8 as a signed byte. Reading does not clamp it, though "len=-8" gives 0, so loading
  // and saving leaves such a record unchanged.
  record[1] = 0xF8;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(stored.readBinary(in));
  EXPECT_EQ(stored.divisions, -8);
  EXPECT_EQ(trRecordOf(stored), record);
}

}  // namespace
