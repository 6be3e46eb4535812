/*
 * Checks the part, channel, drum note and setting records in their older and newer kinds. Two
 * helpers write the body that several cases share, and a table pairs such bytes with the fields
 * expected from them, including codes that are replaced because they are out of range. Later tests
 * look at constructor defaults, copying and the upgrades from an older kind to a newer one. These
 * hang together, because a field that an old version or an upgrade does not supply keeps its
 * constructor default.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qofDataRec144.h"
#include "qofDataRec145.h"
#include "qofDataRec152.h"
#include "qofDataRec153.h"
#include "qofDataRec154.h"
#include "qofDataRec155.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec231.h"
#include "qofRecordCases.h"

// Part and channel records: parts, channel assignments, MIDI channel
// settings, drum note settings, named settings, the small setting.

namespace {

// Part record bytes after the version byte up to the played flag.
void partBody(qofRecordBytes& b, int partKind, int lineCode, int clefCode) {
  // The three codes are parameters because each case tries other limits; the rest is fixed. Index
  // 513 is 2 * 256 + 1, so both of its bytes have to be read, and in the right order.
  b.u16(513).u16(7).text("Violin").text("Vn.").s8(partKind).s8(lineCode).s8(clefCode);
  // In order: clef position, ledger lines above and below, transposition, chord octave, shown,
  // played. The two flags default to 1, so writing 0 proves that they are really read.
  b.s8(-2).s8(5).s8(2).s8(-12).s8(1).u8(0).u8(0);
}

// Channel settings bytes 1 to 60 (after the version byte), each byte its
// own distinct value.
void channelBody(qofRecordBytes& b, int code) {
  // The role code is the only part that varies. 300 needs two bytes, and -1 shows that the
  // assignment number is read as signed.
  b.u16(300).u8(code).u8(9).s16(-1).s16(4).text("Piano").text("second");
  b.bytes(17, 101);  // setup bytes 101..117
  b.text("third");
  b.bytes(5, 21);    // five bytes 21..25
  b.u8(30);          // value 3
  b.bytes(3, 31);    // program, bank MSB, bank LSB: 31..33
  b.bytes(26, 40);   // bend range .. the four bytes: 40..65
}

// Leaves out the role, because the cases pass different codes for it and check the result
// themselves.
void expectChannelBody(const qofDataRec198& r) {
  EXPECT_EQ(r.number, 300);
  EXPECT_EQ(r.secondCode, 9);
  EXPECT_EQ(r.assignmentNumber, -1);
  EXPECT_EQ(r.namedSettingNumber, 4);
  EXPECT_STREQ(r.name.text(), "Piano");
  EXPECT_STREQ(r.secondText.text(), "second");
  for (int i = 0; i < 17; ++i) EXPECT_EQ(r.setup[i], 101 + i) << i;
  EXPECT_STREQ(r.thirdText.text(), "third");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r.soundValues[i], 21 + i) << i;
  EXPECT_EQ(r.value3, 30);
  EXPECT_EQ(r.program, 31);
  EXPECT_EQ(r.bankMsb, 32);
  EXPECT_EQ(r.bankLsb, 33);
  // Lists the separate fields in their serial order, so that one loop can compare them with bytes
  // that count up from 40. Pan, for example, has index 6 and must be 46, and the last of the four
  // bytes must be 65. A field added or moved here has to follow the record's reading order.
  const unsigned char got[] = {r.bendRange, r.volume,   r.reverbSend, r.chorusSend, r.delaySend, r.fourthSend,
                               r.pan,       r.expression, r.modulation, r.accent,   r.spareByte, r.cutoff,
                               r.resonance, r.attack,   r.decay,      r.release,    r.vibRate,   r.vibDepth,
                               r.vibDelay,  r.detune,   r.insertion,  r.equaliser,  r.fourBytes[0],
                               r.fourBytes[1], r.fourBytes[2], r.fourBytes[3]};
  for (int i = 0; i < 26; ++i) EXPECT_EQ(got[i], 40 + i) << i;
}

// Each row writes a record in serial order and then checks the fields. Rows for one kind differ in
// version or in codes at and beyond their limits, so the translations can be read off by comparing
// them.
const qofRecordCase kPartCases[] = {
    {"197 version 1", [] { return new qofDataRec197(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       b.u8(1);
       partBody(b, 3, 0, 5);
       // From version 1 on, the body is followed by staff kind, first code and a two-byte
       // instrument code. Here the first code is still accepted at 18 while the instrument code is
       // one beyond its limit of 192.
       b.u8(4).u8(18).u16(193);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec197>(x);
       EXPECT_EQ(r.partIndex, 513);
       EXPECT_EQ(r.assignmentNumber, 7);
       EXPECT_STREQ(r.name.text(), "Violin");
       EXPECT_STREQ(r.shortName.text(), "Vn.");
       EXPECT_EQ(r.partKind, 3);
       EXPECT_EQ(r.lineCode, 0);
       EXPECT_EQ(r.clefCode, 1);  // 5 is an octave clef: 1
       EXPECT_EQ(r.clefPos, -2);
       EXPECT_EQ(r.ledgerAbove, 5);
       EXPECT_EQ(r.ledgerBelow, 2);
       EXPECT_EQ(r.transposition, -12);
       EXPECT_EQ(r.chordOctave, 1);
       EXPECT_EQ(r.shown, 0);
       EXPECT_EQ(r.played, 0);
       EXPECT_EQ(r.staffKind, 1);        // stored 4 shifts up to 1
       EXPECT_EQ(r.firstCode, 18);
       EXPECT_EQ(r.instrumentCode, 0);   // 193 is no instrument code
       EXPECT_EQ(r.sourceNumber, -1);
       EXPECT_EQ(r.extraFlag, 0);
     }},
    {"197 part kind 0 reads 2, codes at their limits", [] { return new qofDataRec197(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       b.u8(2);
       partBody(b, 0, 3, 4);
       // The other side of the limits: first code 19 becomes 0, while instrument code 192 is kept.
       // A stored staff kind of 2 reads as 3.
       b.u8(2).u8(19).u16(192);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec197>(x);
       // A stored part kind of 0 is not kept but becomes 2, the same value that the constructor
       // sets.
       EXPECT_EQ(r.partKind, 2);
       EXPECT_EQ(r.lineCode, 3);
       EXPECT_EQ(r.clefCode, 4);
       EXPECT_EQ(r.staffKind, 3);
       EXPECT_EQ(r.firstCode, 0);
       EXPECT_EQ(r.instrumentCode, 192);
     }},
    {"197 version 0, line code 2: staff kind 3", [] { return new qofDataRec197(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       // Version 0 ends with the body, so there is no stored staff kind; it is worked out from the
       // line code. The cases show 0 giving 1, 1 giving 2, 2 giving 3, and 3 giving 0.
       b.u8(0);
       partBody(b, 1, 2, 0);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec197>(x);
       EXPECT_EQ(r.partKind, 1);
       EXPECT_EQ(r.lineCode, 2);
       EXPECT_EQ(r.clefCode, 0);
       EXPECT_EQ(r.staffKind, 3);
       EXPECT_EQ(r.firstCode, 0);
       EXPECT_EQ(r.instrumentCode, 0);
     }},
    {"197 version 0, line code 5 reads 1: staff kind 2", [] { return new qofDataRec197(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       b.u8(0);
       partBody(b, 2, 5, 2);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec197>(x);
       EXPECT_EQ(r.lineCode, 1);
       // The staff kind follows the line code after its translation: the stored 5 first becomes 1,
       // and 1 gives staff kind 2.
       EXPECT_EQ(r.staffKind, 2);
     }},
    {"197 version 0, line code 0: staff kind 1", [] { return new qofDataRec197(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       b.u8(0);
       partBody(b, 2, 0, 2);
     },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec197>(x).staffKind, 1); }},
    {"197 version 0, line code 3 leaves staff kind 0", [] { return new qofDataRec197(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       b.u8(0);
       // Line code 3 is valid but has no staff kind in version 0, so the field stays 0.
       partBody(b, 2, 3, 2);
     },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec197>(x).staffKind, 0); }},
    {"145 older part", [] { return new qofDataRec145(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       // This kind has no version byte, and nothing stands between the transposition and the shown
       // flag, where the newer kind stores its chord octave.
       b.u16(2).u16(65535).text("Drums").text("Dr.").s8(3).s8(3).s8(7).s8(1).s8(4).s8(3).s8(12).u8(1).u8(0);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec145>(x);
       EXPECT_EQ(r.partIndex, 2);
       // Read as unsigned: the two bytes for 65535 do not turn into -1.
       EXPECT_EQ(r.assignmentNumber, 65535);
       EXPECT_STREQ(r.name.text(), "Drums");
       EXPECT_STREQ(r.shortName.text(), "Dr.");
       EXPECT_EQ(r.partKind, 2);  // the older kind knows 1 alone
       EXPECT_EQ(r.lineCode, 1);  // and line codes 0 and 2
       EXPECT_EQ(r.clefCode, 1);
       EXPECT_EQ(r.clefPos, 1);
       EXPECT_EQ(r.ledgerAbove, 4);
       EXPECT_EQ(r.ledgerBelow, 3);
       EXPECT_EQ(r.transposition, 12);
       EXPECT_EQ(r.shown, 1);
       EXPECT_EQ(r.played, 0);
       // Not in the bytes, so this is the constructor's value.
       EXPECT_EQ(r.spareNumber, -1);
     }},
    {"145 conductor, line code 2", [] { return new qofDataRec145(); },
     [](qoFsMem& s) { qofRecordBytes(s).u16(0).u16(0).text("").text("").s8(1).s8(2).s8(3).s8(0).s8(0).s8(0).s8(0).u8(1).u8(1); },
     [](const qoDataRecord& x) {
       // These three codes are all known to the older kind and come through unchanged, in contrast
       // to the case above.
       const auto& r = qofRecordAs<qofDataRec145>(x);
       EXPECT_EQ(r.partKind, 1);
       EXPECT_EQ(r.lineCode, 2);
       EXPECT_EQ(r.clefCode, 3);
     }},
    {"231 version 0 reads nothing more", [] { return new qofDataRec231(); },
     [](qoFsMem& s) { qofRecordBytes(s).u8(0); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec231>(x);
       EXPECT_EQ(r.number, 0);
       // Both codes default to 1, not 0, so a version 0 record differs from a version 1 record
       // with unknown codes, which reads 0 for both.
       EXPECT_EQ(r.firstCode, 1);
       EXPECT_EQ(r.secondCode, 1);
     }},
    {"231 version 1", [] { return new qofDataRec231(); },
     [](qoFsMem& s) { qofRecordBytes(s).u8(1).u16(40000).u8(2).text("Drum set").u8(1).u8(17).u16(129); },
     [](const qoDataRecord& x) {
       // The second code takes two bytes and the first only one. 129 is accepted here, while the
       // next case shows 300 falling back to 0.
       const auto& r = qofRecordAs<qofDataRec231>(x);
       EXPECT_EQ(r.number, 40000);
       EXPECT_EQ(r.kind, 2);
       EXPECT_STREQ(r.name.text(), "Drum set");
       EXPECT_EQ(r.flag, 1);
       EXPECT_EQ(r.firstCode, 17);
       EXPECT_EQ(r.secondCode, 129);
     }},
    {"231 unknown kind and codes read 0", [] { return new qofDataRec231(); },
     [](qoFsMem& s) { qofRecordBytes(s).u8(1).u16(1).u8(3).text("").u8(0).u8(0).u16(300); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec231>(x);
       EXPECT_EQ(r.kind, 0);
       // The stored 0 replaces the default of 1, so the field was read and not merely skipped.
       EXPECT_EQ(r.firstCode, 0);
       EXPECT_EQ(r.secondCode, 0);
     }},
    {"152 older assignment", [] { return new qofDataRec152(); },
     [](qoFsMem& s) { qofRecordBytes(s).u16(3).u8(1).text("Strings").u8(1); },
     [](const qoDataRecord& x) {
       // The older assignment starts directly with its number, and it ends with the flag because
       // it has no first and second code.
       const auto& r = qofRecordAs<qofDataRec152>(x);
       EXPECT_EQ(r.number, 3);
       EXPECT_EQ(r.kind, 1);
       EXPECT_STREQ(r.name.text(), "Strings");
       EXPECT_EQ(r.flag, 1);
     }},
    {"152 kind 9 reads 0", [] { return new qofDataRec152(); },
     [](qoFsMem& s) { qofRecordBytes(s).u16(0).u8(9).text("").u8(0); },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec152>(x).kind, 0); }},
    {"198 version 0 keeps the later fields", [] { return new qofDataRec198(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       // Unlike kind 231, version 0 here does carry the body; only the fields behind it are
       // absent.
       b.u8(0);
       channelBody(b, 3);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec198>(x);
       EXPECT_EQ(r.role, 3);
       expectChannelBody(r);
       EXPECT_EQ(r.value4, 0);
       EXPECT_EQ(r.surround[0], 0);
       EXPECT_EQ(r.surround[1], 0);
       // The third surround byte is the one among the later fields checked here whose default is
       // not 0, so clearing them all would be wrong.
       EXPECT_EQ(r.surround[2], 100);
       EXPECT_EQ(r.breathFoot[0], 0);
       EXPECT_EQ(r.toneVar[7], 0);
     }},
    {"198 version 1 reads 74 elements", [] { return new qofDataRec198(); },
     [](qoFsMem& s) {
       qofRecordBytes b(s);
       b.u8(1);
       channelBody(b, 4);
       // The version 1 tail is 1 + 3 + 2 + 8 = 14 bytes. With the 60 elements of the body this
       // makes the 74 of the case name, not counting the version byte.
       b.u8(70).bytes(3, 71).bytes(2, 74).bytes(8, 80);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec198>(x);
       // Role 3 is kept in the case above, 4 is replaced by 0. The rest of the body is not
       // affected by this.
       EXPECT_EQ(r.role, 0);  // 4 is no role
       expectChannelBody(r);
       EXPECT_EQ(r.value4, 70);
       for (int i = 0; i < 3; ++i) EXPECT_EQ(r.surround[i], 71 + i);
       EXPECT_EQ(r.breathFoot[0], 74);
       EXPECT_EQ(r.breathFoot[1], 75);
       for (int i = 0; i < 8; ++i) EXPECT_EQ(r.toneVar[i], 80 + i);
     }},
    {"153 older channel settings", [] { return new qofDataRec153(); },
     [](qoFsMem& s) {
       // Differs from the newer kind in having no version byte and four sound values where that
       // one has five.
       qofRecordBytes(s).u16(12).u8(2).u8(5).s16(3).s16(-1).text("Var").text("2nd").bytes(17, 1).text("3rd")
           .bytes(4, 50).u8(60).u8(61).u8(62).u8(63).bytes(26, 100);
     },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec153>(x);
       EXPECT_EQ(r.number, 12);
       EXPECT_EQ(r.role, 2);
       EXPECT_EQ(r.secondCode, 5);
       EXPECT_EQ(r.assignmentNumber, 3);
       EXPECT_EQ(r.namedSettingNumber, -1);
       EXPECT_STREQ(r.name.text(), "Var");
       EXPECT_STREQ(r.secondText.text(), "2nd");
       for (int i = 0; i < 17; ++i) EXPECT_EQ(r.setup[i], 1 + i);
       EXPECT_STREQ(r.thirdText.text(), "3rd");
       for (int i = 0; i < 4; ++i) EXPECT_EQ(r.soundValues[i], 50 + i);
       EXPECT_EQ(r.value3, 60);
       EXPECT_EQ(r.program, 61);
       EXPECT_EQ(r.bankMsb, 62);
       EXPECT_EQ(r.bankLsb, 63);
       // The older kind keeps these 26 bytes as one array, where the newer one has named fields in
       // the same order.
       for (int i = 0; i < 26; ++i) EXPECT_EQ(r.params[i], 100 + i);
     }},
    {"153 code 7 reads 0", [] { return new qofDataRec153(); },
     [](qoFsMem& s) {
       qofRecordBytes(s).u16(0).u8(7).u8(0).s16(0).s16(0).text("").text("").bytes(17, 0, 0).text("").bytes(4, 0, 0)
           .u8(0).u8(0).u8(0).u8(0).bytes(26, 0, 0);
     },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec153>(x).role, 0); }},
    {"154 drum note setting", [] { return new qofDataRec154(); },
     [](qoFsMem& s) { qofRecordBytes(s).s16(-5).s16(8).s8(4).s8(2).s8(-3).u8(200).u8(2); },
     [](const qoDataRecord& x) {
       // Fields are stored in another order than their numbers suggest: code 2, code 3 and the
       // value come before code 1. Here code 3 is stored as 2 and reads as 1.
       const auto& r = qofRecordAs<qofDataRec154>(x);
       EXPECT_EQ(r.number, -5);
       EXPECT_EQ(r.secondNumber, 8);
       EXPECT_EQ(r.code2, 4);
       EXPECT_EQ(r.code3, 1);
       EXPECT_EQ(r.value, -3);
       EXPECT_EQ(r.code1, 200);
       EXPECT_EQ(r.articulation, 2);
     }},
    {"154 unknown codes take their defaults", [] { return new qofDataRec154(); },
     [](qoFsMem& s) { qofRecordBytes(s).s16(0).s16(0).s8(6).s8(1).s8(0).u8(0).u8(3); },
     [](const qoDataRecord& x) {
       // Each code has its own fallback: 6 gives code 2 the value 2, and articulation 3 becomes 0.
       // A code 3 stored as 1 reads as -1.
       const auto& r = qofRecordAs<qofDataRec154>(x);
       EXPECT_EQ(r.code2, 2);
       EXPECT_EQ(r.code3, -1);
       EXPECT_EQ(r.articulation, 0);
     }},
    {"154 code 3 of 0 stays 0", [] { return new qofDataRec154(); },
     [](qoFsMem& s) { qofRecordBytes(s).s16(0).s16(0).s8(3).s8(0).s8(0).u8(0).u8(1); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec154>(x);
       EXPECT_EQ(r.code2, 3);
       // Together with the two cases above, code 3 maps a stored 0 to 0, 1 to -1 and 2 to 1.
       EXPECT_EQ(r.code3, 0);
       EXPECT_EQ(r.articulation, 1);
     }},
    {"155 named setting", [] { return new qofDataRec155(); },
     [](qoFsMem& s) { qofRecordBytes(s).u16(6).text("GS").u8(200).u8(9); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec155>(x);
       EXPECT_EQ(r.number, 6);
       EXPECT_STREQ(r.name.text(), "GS");
       EXPECT_EQ(r.portNumber, 200);
       EXPECT_EQ(r.channelNumber, 9);
       // The three numbers are not part of the bytes and stay at -1 after reading.
       EXPECT_EQ(r.numbers[0], -1);
       EXPECT_EQ(r.numbers[2], -1);
     }},
    {"144 small setting", [] { return new qofDataRec144(); }, [](qoFsMem& s) { qofRecordBytes(s).s8(-5); },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec144>(x).value, -5); }},
};

TEST(qofDataRecPart, ReadsEachKindInItsSerialOrder) {
  for (const auto& c : kPartCases) qofRunRecordCase(c);
}

TEST(qofDataRecPart, ARecordCutShortFailsTheStream) {
  for (const auto& c : kPartCases) qofCutRecordCase(c);
}

// These values are more than start values: a record of an old version or an upgraded one still
// shows them wherever its source had no field. Changing one changes how old files come out.
TEST(qofDataRecPart, DefaultsOfTheConstructors) {
  qofDataRec197 part;
  EXPECT_EQ(part.partKind, 2);
  EXPECT_EQ(part.lineCode, 1);
  EXPECT_EQ(part.clefCode, 1);
  EXPECT_EQ(part.ledgerAbove, 4);
  EXPECT_EQ(part.ledgerBelow, 3);
  EXPECT_EQ(part.shown, 1);
  EXPECT_EQ(part.played, 1);
  EXPECT_EQ(part.assignmentNumber, -1);
  EXPECT_EQ(part.sourceNumber, -1);
  EXPECT_EQ(part.instrumentRef[3], 0);
  qofDataRec198 channel;
  // The setup bytes are compared one by one because their defaults follow no simple rule.
  const unsigned char setup[17] = {48, 0, 1, 49, 0, 50, 0, 1, 51, 0, 3, 3, 16, 127, 0, 0, 60};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(channel.setup[i], setup[i]) << i;
  EXPECT_EQ(channel.program, 1);
  EXPECT_EQ(channel.bendRange, 2);
  EXPECT_EQ(channel.volume, 127);
  EXPECT_EQ(channel.expression, 100);
  EXPECT_EQ(channel.assignmentNumber, -1);
  EXPECT_EQ(channel.namedSettingNumber, -1);
  qofDataRec153 older;
  // Only three of the 26 differ from 0: index 0 is 2, index 1 is 127 and index 7 is 100. In the
  // newer kind those places are bend range, volume and expression, which have the same defaults.
  for (int i = 0; i < 26; ++i) EXPECT_EQ(older.params[i], i == 0 ? 2 : i == 1 ? 127 : i == 7 ? 100 : 0) << i;
  EXPECT_EQ(qofDataRec144().value, 4);
}

TEST(qofDataRecPart, PartKindAndLineCodeTranslations) {
  qofDataRec197 r;
  // Each row holds the input, what storing gives and what reading gives. An unknown kind is stored
  // as 0 and 0 reads as 2, so 4 goes out as 0 and comes back as 2.
  const int kinds[][3] = {{0, 0, 2}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 0, 2}, {-1, 0, 2}};
  for (const auto& k : kinds) {
    EXPECT_EQ(r.storePartKind(k[0]), k[1]) << k[0];
    EXPECT_EQ(r.readPartKind(k[0]), k[2]) << k[0];
  }
  // Here one column serves both directions, since storing and reading agree: 0 to 3 stay as they
  // are and anything else tried becomes 1.
  const int lines[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {-1, 1}};
  for (const auto& l : lines) {
    EXPECT_EQ(r.storeLineCode(l[0]), l[1]) << l[0];
    EXPECT_EQ(r.readLineCode(l[0]), l[1]) << l[0];
  }
}

TEST(qofDataRecPart, ChannelCopyAndAssignLeaveTheFourthText) {
  qofDataRec198 from;
  from.number = 9;
  from.role = 2;
  from.name = "Strings";
  // The last element of the array is set, so a copy that stops one short is noticed.
  from.setup[16] = 42;
  from.toneVar[3] = 7;
  from.surround[2] = 10;
  from.fourthText = "from";
  qofDataRec198 to;
  // The target needs a text of its own, or it could not be seen whether assign cleared the field
  // or left it alone.
  to.fourthText = "to";
  EXPECT_TRUE(to.assign(from));
  EXPECT_EQ(to.number, 9);
  EXPECT_EQ(to.role, 2);
  EXPECT_STREQ(to.name.text(), "Strings");
  EXPECT_EQ(to.setup[16], 42);
  EXPECT_EQ(to.toneVar[3], 7);
  EXPECT_EQ(to.surround[2], 10);
  EXPECT_STREQ(to.fourthText.text(), "to");

  std::unique_ptr<qofDataRec198> copy(from.copy());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->number, 9);
  EXPECT_EQ(copy->setup[16], 42);
  // A copy is a new record, so the text that is left out appears as empty and not as "from".
  EXPECT_STREQ(copy->fourthText.text(), "");
}

TEST(qofDataRecPart, OlderChannelAssignCopiesTheSerialFields) {
  qofDataRec153 from;
  from.number = 4;
  from.name = "A";
  // Again the last places of both arrays, index 25 of 26 and index 3 of 4.
  from.params[25] = 9;
  from.soundValues[3] = 8;
  // This text, the extra number and the last text are not read from the stream, and assign leaves
  // them out as well. They are set here so that copying them by mistake would show.
  from.extraText = "x";
  from.extraNumber = 5;
  from.lastText = "y";
  qofDataRec153 to;
  EXPECT_TRUE(to.assign(from));
  EXPECT_EQ(to.number, 4);
  EXPECT_STREQ(to.name.text(), "A");
  EXPECT_EQ(to.params[25], 9);
  EXPECT_EQ(to.soundValues[3], 8);
  EXPECT_STREQ(to.extraText.text(), "");
  EXPECT_EQ(to.extraNumber, 0);
  EXPECT_STREQ(to.lastText.text(), "");
  std::unique_ptr<qofDataRec153> copy(from.copy());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->params[25], 9);
}

TEST(qofDataRecPart, DrumNoteCopyCarriesTheValues) {
  qofDataRec154 from;
  from.number = 1;
  from.secondNumber = 2;
  from.code1 = 3;
  from.code2 = 4;
  // Has to arrive as 1. Passing the copy through the stored form's reading rule would not do, as a
  // stored 1 reads as -1.
  from.code3 = 1;
  from.value = -6;
  from.articulation = 2;
  std::unique_ptr<qofDataRec154> copy(from.copy());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->number, 1);
  EXPECT_EQ(copy->secondNumber, 2);
  EXPECT_EQ(copy->code1, 3);
  EXPECT_EQ(copy->code2, 4);
  EXPECT_EQ(copy->code3, 1);
  EXPECT_EQ(copy->value, -6);
  EXPECT_EQ(copy->articulation, 2);
}

TEST(qofDataRecPart, Upgrade145To197) {
  qofDataRec145 older;
  older.partIndex = 3;
  older.name = "Fl.";
  older.partKind = 1;
  older.lineCode = 2;
  older.clefCode = 3;
  older.clefPos = -1;
  older.ledgerAbove = 6;
  older.ledgerBelow = 5;
  older.transposition = -2;
  // This flag is not among the stored bytes of the older kind, but the upgrade carries it over.
  older.extraFlag = 1;
  older.shown = 0;
  older.played = 0;
  older.shortName = "f";
  older.assignmentNumber = 11;
  // The spare number and the further numbers are given values so that the checks at the end can
  // show they do not turn up in the source number or the instrument reference.
  older.spareNumber = 8;
  older.further[0] = 9;
  // The upgrade makes a new record, which the caller owns.
  std::unique_ptr<qofDataRec197> r(qofDataRec197::upgrade(older));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->partIndex, 3);
  EXPECT_STREQ(r->name.text(), "Fl.");
  EXPECT_EQ(r->partKind, 1);
  EXPECT_EQ(r->lineCode, 2);
  EXPECT_EQ(r->clefCode, 3);
  EXPECT_EQ(r->clefPos, -1);
  EXPECT_EQ(r->ledgerAbove, 6);
  EXPECT_EQ(r->ledgerBelow, 5);
  EXPECT_EQ(r->transposition, -2);
  EXPECT_EQ(r->extraFlag, 1);
  EXPECT_EQ(r->shown, 0);
  EXPECT_EQ(r->played, 0);
  EXPECT_STREQ(r->shortName.text(), "f");
  EXPECT_EQ(r->assignmentNumber, 11);
  // The rest keeps the newer kind's defaults, staff kind 0 among them.
  EXPECT_EQ(r->staffKind, 0);
  EXPECT_EQ(r->chordOctave, 0);
  EXPECT_EQ(r->firstCode, 0);
  EXPECT_EQ(r->instrumentCode, 0);
  EXPECT_EQ(r->sourceNumber, -1);
  EXPECT_EQ(r->instrumentRef[0], 0);
}

TEST(qofDataRecPart, Upgrade152To231KeepsBothCodesOne) {
  qofDataRec152 older;
  older.number = 5;
  older.kind = 2;
  older.name = "Kit";
  older.flag = 1;
  std::unique_ptr<qofDataRec231> r(qofDataRec231::upgrade(older));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->number, 5);
  EXPECT_EQ(r->kind, 2);
  EXPECT_STREQ(r->name.text(), "Kit");
  EXPECT_EQ(r->flag, 1);
  // The older kind has no such codes, so both stay at the constructor's 1 and do not become 0,
  // which is how unknown codes read.
  EXPECT_EQ(r->firstCode, 1);
  EXPECT_EQ(r->secondCode, 1);
}

TEST(qofDataRecPart, Upgrade153To198SpreadsTheTwentySixBytes) {
  qoFsMem s;
  // The older record is filled from bytes and not by hand, so its reading order and the upgrade
  // are checked together. The last 26 bytes count up from 40, as in the channel cases above.
  qofRecordBytes(s).u16(12).u8(1).u8(5).s16(3).s16(2).text("Main").text("2nd").bytes(17, 1).text("3rd")
      .bytes(4, 50).u8(60).u8(61).u8(62).u8(63).bytes(26, 40);
  // Writing leaves the position at the end, so without this step read would find no bytes.
  s.setPosition(0);
  qofDataRec153 older;
  older.read(s);
  std::unique_ptr<qofDataRec198> r(qofDataRec198::upgrade(older));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->number, 12);
  EXPECT_EQ(r->role, 1);
  EXPECT_EQ(r->secondCode, 5);
  EXPECT_EQ(r->assignmentNumber, 3);
  EXPECT_EQ(r->namedSettingNumber, 2);
  EXPECT_STREQ(r->name.text(), "Main");
  EXPECT_STREQ(r->secondText.text(), "2nd");
  for (int i = 0; i < 17; ++i) EXPECT_EQ(r->setup[i], 1 + i);
  EXPECT_STREQ(r->thirdText.text(), "3rd");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r->soundValues[i], 50 + i);
  // Four older sound values go into five places, and the fifth has no source.
  EXPECT_EQ(r->soundValues[4], 0);
  EXPECT_EQ(r->value3, 60);
  EXPECT_EQ(r->program, 61);
  EXPECT_EQ(r->bankMsb, 62);
  EXPECT_EQ(r->bankLsb, 63);
  // Same serial order as in the helper for channel bodies. Each array index of the older kind has
  // to land in its matching field, so index 11, holding 51, must become the cutoff.
  const unsigned char got[] = {r->bendRange, r->volume,   r->reverbSend, r->chorusSend, r->delaySend, r->fourthSend,
                               r->pan,       r->expression, r->modulation, r->accent,   r->spareByte, r->cutoff,
                               r->resonance, r->attack,   r->decay,      r->release,    r->vibRate,   r->vibDepth,
                               r->vibDelay,  r->detune,   r->insertion,  r->equaliser,  r->fourBytes[0],
                               r->fourBytes[1], r->fourBytes[2], r->fourBytes[3]};
  for (int i = 0; i < 26; ++i) EXPECT_EQ(got[i], 40 + i) << i;
  // What the older kind lacks keeps the defaults.
  EXPECT_EQ(r->value4, 0);
  EXPECT_EQ(r->surround[2], 100);
  EXPECT_EQ(r->breathFoot[0], 0);
  EXPECT_EQ(r->toneVar[0], 0);
}

}  // namespace
