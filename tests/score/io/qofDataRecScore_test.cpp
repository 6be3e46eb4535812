/*
 * Exercises the records that describe a score as a whole: what their byte layouts give when read,
 * how style, mode and tempo codes are translated, and what the two upgrades carry over. A table
 * case holds a factory, a writer and a checker, and the table feeds both a full read and a
 * cut-short read. The tests after it fill records by hand to cover defaults, writing, translations
 * and upgrades. Kinds 143 and 232 share their six texts, so one writer and one checker serve both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qofDataRec142.h"
#include "qofDataRec143.h"
#include "qofDataRec149.h"
#include "qofDataRec150.h"
#include "qofDataRec192.h"
#include "qofDataRec193.h"
#include "qofDataRec232.h"
#include "qofRecordCases.h"

// Score-level records: file stamp, information texts, answer text, score
// parameters and temperament.

namespace {

void sixTexts(qofRecordBytes& b) {
  // The last text is empty and so is just its terminator; a reader that skipped it would take that
  // byte as the title style.
  b.text("Title").text("(c) 1999").text("memo").text("lyricist").text("composer").text("");
}

template <class R>
void expectSixTexts(const R& r) {
  EXPECT_STREQ(r.title.text(), "Title");
  EXPECT_STREQ(r.rightsNotice.text(), "(c) 1999");
  EXPECT_STREQ(r.memo.text(), "memo");
  EXPECT_STREQ(r.lyricist.text(), "lyricist");
  EXPECT_STREQ(r.composer.text(), "composer");
  EXPECT_STREQ(r.arranger.text(), "");
}

const qofRecordCase kScoreCases[] = {
    {"142 file stamp", [] { return new qofDataRec142(); },
     [](qoFsMem& s) { qofRecordBytes(s).text("ZKW").s8(9).s8(62).i32(-7).text("20240101120000"); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec142>(x);
       EXPECT_STREQ(r.editor.text(), "ZKW");
       EXPECT_EQ(r.versionMajor, 9);
       EXPECT_EQ(r.versionMinor, 62);
       // 9 * 100 + 62: the minor number fills the last two digits.
       EXPECT_EQ(r.version(), 962);
       EXPECT_EQ(r.thirdNumber, -7);
       EXPECT_STREQ(r.saveStamp.text(), "20240101120000");
     }},
    {"143 older texts, style 2", [] { return new qofDataRec143(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       sixTexts(b);
       b.s8(2).u8(0);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec143>(x);
       expectSixTexts(r);
       EXPECT_EQ(r.titleStyle, 2);
       EXPECT_EQ(r.partKeyFlag, 0);
     }},
    {"143 unknown style reads 0", [] { return new qofDataRec143(); },
     [](qoFsMem& s) { qofRecordBytes(s).text("").text("").text("").text("").text("").text("").s8(-1).u8(1); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec143>(x);
       EXPECT_EQ(r.titleStyle, 0);
       EXPECT_EQ(r.partKeyFlag, 1);
     }},
    {"232 texts, style 3 reads 0", [] { return new qofDataRec232(); },
     [](qoFsMem& s) {
       // The layout is that of kind 143 with a version byte in front and a 32-bit bar count
       // behind. The answer text is not in the stream and stays empty; upgrade() can fill it.
       qofRecordBytes b(s);
       b.u8(7);  // the version byte is not tested
       sixTexts(b);
       b.s8(3).u8(0).i32(120);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec232>(x);
       expectSixTexts(r);
       EXPECT_EQ(r.titleStyle, 0);
       EXPECT_EQ(r.partKeyFlag, 0);
       EXPECT_EQ(r.barCount, 120);
       EXPECT_STREQ(r.answerText.text(), "");
     }},
    {"232 style 1 kept", [] { return new qofDataRec232(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       b.u8(0);
       sixTexts(b);
       b.s8(1).u8(1).i32(0);
     },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec232>(x).titleStyle, 1); }},
    {"193 answer text", [] { return new qofDataRec193(); },
     [](qoFsMem& s) { qofRecordBytes(s).u8(3).text("answer"); },
     [](const qoDataRecord& x) { EXPECT_STREQ(qofRecordAs<qofDataRec193>(x).text.text(), "answer"); }},
    {"193 empty text is one NUL", [] { return new qofDataRec193(); },
     [](qoFsMem& s) { qofRecordBytes(s).u8(0).u8(0); },
     [](const qoDataRecord& x) { EXPECT_STREQ(qofRecordAs<qofDataRec193>(x).text.text(), ""); }},
    {"192 score parameters", [] { return new qofDataRec192(); },
     [](qoFsMem& s) { qofRecordBytes(s).u8(2).i32(90).s8(8).u8(1).u8(1).s8(48).s8(-3).s8(1).u8(0xEE); },
     [](const qoDataRecord& x) {
       // After the repeat method, the 1 before 0xEE, comes one more byte, which both 192 cases
       // write and no field is checked against. The leading 2 likewise has no field here.
       const auto& r = qofRecordAs<qofDataRec192>(x);
       EXPECT_EQ(r.tempo, 90);
       EXPECT_EQ(r.tempoUnit, 8);
       EXPECT_EQ(r.unitDotted, 1);
       EXPECT_EQ(r.tempoListesso, 1);
       EXPECT_EQ(r.ticksPerQuarter, 48);
       EXPECT_EQ(r.key, -3);
       EXPECT_EQ(r.repeatMethod, 1);
       // Not in the serial form: the defaults stay.
       EXPECT_EQ(r.secondTempo, 120);
       EXPECT_EQ(r.flag, 0);
     }},
    {"192 repeat method 2 reads 0", [] { return new qofDataRec192(); },
     [](qoFsMem& s) { qofRecordBytes(s).u8(0).i32(120).s8(4).u8(0).u8(0).s8(96).s8(0).s8(2).u8(0); },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec192>(x).repeatMethod, 0); }},
    {"149 older score parameters", [] { return new qofDataRec149(); },
     [](qoFsMem& s) { qofRecordBytes(s).i32(300).s8(2).u8(1).u8(1).s8(-4).s8(5); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec149>(x);
       EXPECT_EQ(r.tempo, 300);
       EXPECT_EQ(r.tempoUnit, 2);
       EXPECT_EQ(r.unitDotted, 1);
       EXPECT_EQ(r.tempoListesso, 1);
       // One signed byte holds the ticks, so 127 is the largest value this layout can carry; the
       // 96 and 48 used for kind 192 fit.
       EXPECT_EQ(r.ticksPerQuarter, -4);
       EXPECT_EQ(r.key, 5);
       EXPECT_EQ(r.secondTempo, 120);
     }},
    {"150 temperament, minor", [] { return new qofDataRec150(); },
     [](qoFsMem& s) { qofRecordBytes(s).s16(-2).s8(2).s8(3).f64(442.5).bytes(12, 1).text("Werckmeister").text("w3.tmp"); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec150>(x);
       EXPECT_EQ(r.number, -2);
       // The stream stores minor as 2 and the record holds it as -1, the mapping of readMode();
       // the key is taken as it stands.
       EXPECT_EQ(r.mode, -1);
       EXPECT_EQ(r.key, 3);
       EXPECT_DOUBLE_EQ(r.pitch, 442.5);
       for (int i = 0; i < 12; ++i) EXPECT_EQ(r.cents[i], i + 1);
       EXPECT_STREQ(r.name.text(), "Werckmeister");
       EXPECT_STREQ(r.file.text(), "w3.tmp");
     }},
    {"150 mode 5 reads 0", [] { return new qofDataRec150(); },
     [](qoFsMem& s) { qofRecordBytes(s).s16(0).s8(5).s8(0).f64(440.0).bytes(12, 0, 0).text("").text(""); },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec150>(x).mode, 0); }},
    {"150 mode 1 is major", [] { return new qofDataRec150(); },
     [](qoFsMem& s) { qofRecordBytes(s).s16(0).s8(1).s8(0).f64(440.0).bytes(12, 0, 0).text("").text(""); },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec150>(x).mode, 1); }},
};

TEST(qofDataRecScore, ReadsEachKindInItsSerialOrder) {
  for (const auto& c : kScoreCases) qofRunRecordCase(c);
}

TEST(qofDataRecScore, ARecordCutShortFailsTheStream) {
  for (const auto& c : kScoreCases) qofCutRecordCase(c);
}

TEST(qofDataRecScore, DefaultsOfTheConstructors) {
  qofDataRec232 info;
  EXPECT_EQ(info.titleStyle, 0);
  EXPECT_EQ(info.partKeyFlag, 1);
  EXPECT_EQ(info.barCount, 50);
  qofDataRec192 params;
  EXPECT_EQ(params.tempo, 120);
  EXPECT_EQ(params.tempoUnit, 4);
  EXPECT_EQ(params.ticksPerQuarter, 96);
  EXPECT_EQ(params.secondTempo, 120);
  qofDataRec150 temper;
  EXPECT_DOUBLE_EQ(temper.pitch, 440.0);
  EXPECT_EQ(temper.cents[11], 0);
}

TEST(qofDataRecScore, Kind143WrittenAndReadBack) {
  // Title styles 1 and 2 come back; anything else comes back as 0.
  const int styles[][2] = {{1, 1}, {2, 2}, {0, 0}, {3, 0}, {-1, 0}, {300, 0}};
  // A pair is the style set and the style expected back. 300 does not fit the one byte the style
  // takes in the stream, so it could not return unchanged under whatever rule.
  for (const auto& st : styles) {
    qofDataRec143 out;
    out.title = "曲名";
    out.rightsNotice = "(c)";
    out.memo = "";
    out.lyricist = "作詞";
    out.composer = "作曲";
    out.arranger = "編曲";
    out.titleStyle = st[0];
    out.partKeyFlag = 0;
    qoFsMem s;
    EXPECT_TRUE(out.write(s));
    s.setPosition(0);
    qofDataRec143 in;
    EXPECT_TRUE(in.read(s));
    // Equal positions show that read() takes exactly the bytes write() made; a leftover byte would
    // not show in the fields.
    EXPECT_EQ(s.position(), s.size());
    EXPECT_EQ(s.failure(), 0);
    EXPECT_STREQ(in.title.text(), out.title.text());
    EXPECT_STREQ(in.rightsNotice.text(), "(c)");
    EXPECT_STREQ(in.memo.text(), "");
    EXPECT_STREQ(in.lyricist.text(), out.lyricist.text());
    EXPECT_STREQ(in.composer.text(), out.composer.text());
    EXPECT_STREQ(in.arranger.text(), out.arranger.text());
    EXPECT_EQ(in.titleStyle, st[1]) << st[0];
    EXPECT_EQ(in.partKeyFlag, 0);
  }
}

TEST(qofDataRecScore, Kind143WritesTextsThenTwoBytes) {
  qofDataRec143 r;
  r.title = "T";
  r.titleStyle = 2;
  qoFsMem s;
  r.write(s);
  // 'T' and its terminator, five empty texts of one byte each, then style 2 and the flag's default
  // 1: 2 + 5 + 2 = 9 bytes. The length is given because the string would otherwise end at the
  // first NUL.
  EXPECT_EQ(qofMemBytes(s), std::string("T\0\0\0\0\0\0\x02\x01", 9));
}

TEST(qofDataRecScore, TempoBaseSetsUnitAndDot) {
  // From code 2 on the codes go in pairs with one unit, even dotted and odd plain: 6 gives a
  // dotted 8 and 7 a plain 8. Codes 0 and 1 set units 0 and 1 without a dot.
  const struct {
    int code, unit, dotted;
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 1}, {3, 2, 0}, {4, 4, 1},
               {5, 4, 0}, {6, 8, 1}, {7, 8, 0}, {8, 16, 1}, {9, 16, 0}};
  for (const auto& c : cases) {
    qofDataRec192 r;
    // The default unit is 4, so without this different start value codes 4 and 5 would pass even
    // if no unit were set.
    r.tempoUnit = 99;
    EXPECT_TRUE(r.setTempoBase(c.code));
    EXPECT_EQ(r.tempoUnit, c.unit) << c.code;
    EXPECT_EQ(r.unitDotted, c.dotted) << c.code;
  }
  // An undotted entry leaves a dot already set; unknown numbers change
  // nothing.
  qofDataRec192 dotted;
  // Dotted codes switch the dot on but plain ones do not switch it off, so the order of calls
  // matters: code 4 and then 5 ends with unit 4 still dotted.
  dotted.unitDotted = 1;
  dotted.setTempoBase(5);
  EXPECT_EQ(dotted.tempoUnit, 4);
  EXPECT_EQ(dotted.unitDotted, 1);
  for (int code : {10, -1}) {
    qofDataRec192 r;
    r.tempoUnit = 8;
    r.setTempoBase(code);
    EXPECT_EQ(r.tempoUnit, 8);
    EXPECT_EQ(r.unitDotted, 0);
  }
}

TEST(qofDataRecScore, TemperamentModeTranslations) {
  qofDataRec150 r;
  // The two translations are not interchangeable: -1 is stored as 2 and 2 is read as -1, but
  // storing 2 or reading -1 gives 0. Translating a mode twice in the same direction thus loses
  // minor.
  const int stores[][2] = {{-1, 2}, {1, 1}, {0, 0}, {2, 0}, {-2, 0}};
  for (const auto& p : stores) EXPECT_EQ(r.storeMode(p[0]), p[1]) << p[0];
  const int reads[][2] = {{1, 1}, {2, -1}, {0, 0}, {3, 0}, {-1, 0}};
  for (const auto& p : reads) EXPECT_EQ(r.readMode(p[0]), p[1]) << p[0];
}

TEST(qofDataRecScore, Upgrade143To232TakesTheAnswerText) {
  qofDataRec143 older;
  older.title = "Old";
  older.rightsNotice = "R";
  older.memo = "M";
  older.lyricist = "L";
  older.composer = "C";
  older.arranger = "A";
  older.titleStyle = 2;
  older.partKeyFlag = 0;
  qofDataRec193 answer;
  answer.text = "yes";
  // The answer text comes from a record of its own, kind 193, so it is passed as a pointer, which
  // may be null when there is none.
  std::unique_ptr<qofDataRec232> r(qofDataRec232::upgrade(older, &answer));
  ASSERT_TRUE(r);
  EXPECT_STREQ(r->title.text(), "Old");
  EXPECT_STREQ(r->rightsNotice.text(), "R");
  EXPECT_STREQ(r->memo.text(), "M");
  EXPECT_STREQ(r->lyricist.text(), "L");
  EXPECT_STREQ(r->composer.text(), "C");
  EXPECT_STREQ(r->arranger.text(), "A");
  EXPECT_EQ(r->titleStyle, 2);
  EXPECT_EQ(r->partKeyFlag, 0);
  EXPECT_STREQ(r->answerText.text(), "yes");
  EXPECT_EQ(r->barCount, 50);

  std::unique_ptr<qofDataRec232> none(qofDataRec232::upgrade(older, nullptr));
  ASSERT_TRUE(none);
  EXPECT_STREQ(none->answerText.text(), "");
}

TEST(qofDataRecScore, Upgrade149To192KeepsTheRestAtDefaults) {
  qofDataRec149 older;
  older.tempo = 72;
  older.tempoUnit = 8;
  older.unitDotted = 1;
  older.tempoListesso = 1;
  older.ticksPerQuarter = 48;
  older.key = -2;
  // Second tempo, flag and texts exist in both kinds, yet the upgrade does not take them over: the
  // values set here are expected to be gone, with 120, 0 and an empty text in their place.
  older.secondTempo = 60;
  older.flag = 1;
  older.texts[0] = "x";
  std::unique_ptr<qofDataRec192> r(qofDataRec192::upgrade(older));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->tempo, 72);
  EXPECT_EQ(r->tempoUnit, 8);
  EXPECT_EQ(r->unitDotted, 1);
  EXPECT_EQ(r->tempoListesso, 1);
  EXPECT_EQ(r->ticksPerQuarter, 48);
  EXPECT_EQ(r->key, -2);
  EXPECT_EQ(r->repeatMethod, 0);
  EXPECT_EQ(r->secondTempo, 120);
  EXPECT_EQ(r->flag, 0);
  EXPECT_STREQ(r->texts[0].text(), "");
}

}  // namespace
