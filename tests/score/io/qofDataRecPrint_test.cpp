/*
 * Checks how print settings records come out of a byte stream, how their codes are translated and
 * how the older kind becomes the newer one. A table case pairs a factory with a function that
 * writes the stream and one that checks the record, and two tests run over the same table. From
 * version 1 on, a kind 194 stream is the version byte, the version 1 fields and then the later
 * fields up to that version. Writers and checkers must change together, because the checks repeat
 * the literals written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qofDataRec151.h"
#include "qofDataRec194.h"
#include "qofRecordCases.h"

// Print settings records: kind 194 by version, the older kind 151 and the
// upgrade between them.

namespace {

// Decimals d are written with 2 decimals and the mantissa d * 100 + k,
// so each is told apart by k.
void version1Body(qofRecordBytes& b, int code4) {
  b.dec(2, 101).dec(2, 102).dec(2, 103).dec(2, 104).dec(2, 105);  // decimals 1-5
  b.u8(11).u16(700).u8(13).u16(900).u8(0);                        // option 1, size 1, option 3, size 3, option 4
  b.u8(15).text("first").text("second").u8(0);                    // option 5, texts, option 6
  // Style codes 1 to 4 are kept and others read as 0, so 3 and 4 survive while the 9 between them
  // is lost. Its text must still be read, or the later fields would shift.
  b.u8(3).text("ts1").u8(9).text("ts2").u8(4);                    // style codes and text styles
  b.u16(1000).u8(5).u16(7).u8(9).u8(4).u8(17);                    // number 1, codes 1-3, switch 1, option 7
  b.dec(1, 8).dec(1, 9).dec(1, 10).dec(1, 11).dec(1, 12);         // decimals 8-12
  b.u16(2000);                                                    // number 2
  b.bytes(10, 0, 0);                                              // ten switches, all 0
  // Number 5 is 301 because a fresh record already holds 300, so a skipped read would be noticed.
  b.u8(0).u8(code4).u8(2).u16(301).u8(6);                         // switch 3, code 4, code 5, number 5, number 6
}

void expectVersion1Body(const qofDataRec194& r, int code4) {
  EXPECT_EQ(r.decimal1.mantissa, 101);
  EXPECT_EQ(r.decimal1.decimals, 2);
  EXPECT_EQ(r.decimal5.mantissa, 105);
  EXPECT_EQ(r.option1, 11);
  EXPECT_EQ(r.size1, 700);
  EXPECT_EQ(r.option3, 13);
  EXPECT_EQ(r.size3, 900);
  EXPECT_EQ(r.option4, 0);
  EXPECT_EQ(r.option5, 15);
  EXPECT_STREQ(r.firstText.text(), "first");
  EXPECT_STREQ(r.secondText.text(), "second");
  EXPECT_EQ(r.option6, 0);
  EXPECT_EQ(r.styleCode1, 3);
  EXPECT_STREQ(r.textStyle1.text(), "ts1");
  EXPECT_EQ(r.styleCode2, 0);  // 9 is no style code
  EXPECT_STREQ(r.textStyle2.text(), "ts2");
  EXPECT_EQ(r.styleCode3, 4);
  EXPECT_EQ(r.number1, 1000);
  EXPECT_EQ(r.code1, 0);  // 5 is none
  EXPECT_EQ(r.code2, 1);  // 7 is none
  EXPECT_EQ(r.switch1, 1);  // 9 is nonzero
  EXPECT_EQ(r.code3, 0);  // 4 is none
  EXPECT_EQ(r.option7, 17);
  EXPECT_EQ(r.decimal8.mantissa, 8);
  EXPECT_EQ(r.decimal8.decimals, 1);
  EXPECT_EQ(r.decimal12.mantissa, 12);
  EXPECT_EQ(r.number2, 2000);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.tenSwitches[i], 0) << i;
  EXPECT_EQ(r.switch3, 0);
  // code4 is the raw byte written. 2 is both a code of its own and the fallback: 8 stays 8, while
  // 9 becomes 2.
  EXPECT_EQ(r.code4, code4 == 2 || code4 > 8 ? 2 : code4);
  EXPECT_EQ(r.code5, 2);
  EXPECT_EQ(r.number5, 301);
  EXPECT_EQ(r.number6, 6);
}

// The fields of versions 2 to 6 at their defaults.
void expectLaterDefaults(const qofDataRec194& r, int version) {
  // The thresholds nest: a stream of version 3 stops before the fields of 4, 5 and 6, so those
  // three blocks run and the first two do not. A field added under a new version needs a block
  // here and a matching line in laterFields.
  if (version < 2) {
    EXPECT_EQ(r.switch2, 1);
  }
  if (version < 3) {
    EXPECT_EQ(r.option2, 0);
    EXPECT_EQ(r.size2, 4);
  }
  if (version < 4) {
    EXPECT_EQ(r.option8, 0);
    EXPECT_EQ(r.number3, 16);
    EXPECT_EQ(r.number4, 1);
    EXPECT_EQ(qofDecimalText(r.decimal6), "10.00");
    EXPECT_EQ(r.switch6, 0);
    EXPECT_EQ(qofDecimalText(r.decimal7), "10.00");
    EXPECT_EQ(r.switch7, 0);
    EXPECT_EQ(r.switch8, 1);
  }
  if (version < 5) {
    EXPECT_STREQ(r.styleName.text(), "default");
  }
  if (version < 6) {
    // A stream below version 6 gives first flag 1, whereas a record made by upgrade() has 0.
    EXPECT_EQ(r.firstFlag, 1);
  }
}

void laterFields(qofRecordBytes& b, int version) {
  if (version >= 2) b.u8(0);                                      // switch 2
  if (version >= 3) b.u8(48).u16(4900);                           // option 2, size 2
  // The numbers run from 50 to 57 in reading order and are expected back unchanged: switches 6, 7
  // and 8 keep 54, 56 and 57 instead of being reduced to 0 or 1 as switch 1 is.
  if (version >= 4) b.u8(50).u8(51).u8(52).dec(0, 53).u8(54).dec(0, 55).u8(56).u8(57);
  if (version >= 5) b.text("style");
  if (version >= 6) b.u8(0);
}

// Builds the table case for one version. The lambdas capture version and code4 by copy because the
// case is kept in a static table and runs after this call has returned.
qofRecordCase versionCase(const char* name, int version, int code4) {
  return {name, [] { return new qofDataRec194(); },
          [version, code4](qoFsMem& s) {
            qofRecordBytes b(s);
            b.u8(version);
            version1Body(b, code4);
            laterFields(b, version);
          },
          [version, code4](const qoDataRecord& x) {
            const auto& r = qofRecordAs<qofDataRec194>(x);
            expectVersion1Body(r, code4);
            expectLaterDefaults(r, version);
            if (version >= 2) {
              EXPECT_EQ(r.switch2, 0);
            }
            if (version >= 3) {
              EXPECT_EQ(r.option2, 48);
              EXPECT_EQ(r.size2, 4900);
            }
            if (version >= 4) {
              EXPECT_EQ(r.option8, 50);
              EXPECT_EQ(r.number3, 51);
              EXPECT_EQ(r.number4, 52);
              EXPECT_EQ(r.decimal6.mantissa, 53);
              EXPECT_EQ(r.switch6, 54);
              EXPECT_EQ(r.decimal7.mantissa, 55);
              EXPECT_EQ(r.switch7, 56);
              EXPECT_EQ(r.switch8, 57);
            }
            if (version >= 5) {
              EXPECT_STREQ(r.styleName.text(), "style");
            }
            if (version >= 6) {
              EXPECT_EQ(r.firstFlag, 0);
            }
          }};
}

// Writes the layout of kind 151, which has no version byte. After size 1 it goes straight to
// option 5: option 3, size 3 and option 4 are not in it.
void olderBody(qofRecordBytes& b, int styleCode1, int code4) {
  b.dec(2, 1).dec(2, 2).dec(2, 3).dec(2, 4).dec(2, 5).u8(6).u16(7).u8(8).text("a").text("b").u8(0);
  b.u8(styleCode1).text("s1").u8(7).text("s2").u8(250).u16(12).u8(13).u16(3).u8(0).u8(2).u8(16);
  b.dec(0, 17).dec(0, 18).dec(0, 19).dec(0, 20).dec(0, 21).u16(22).bytes(10, 23);
  // The 7 for switch 3 reads as 1 and the 9 for code 5 as 0; 65535 and 255 are the largest values
  // of their widths and would come back negative if read as signed.
  b.u8(7).u8(code4).u8(9).u16(65535).u8(255);
}

const std::vector<qofRecordCase>& printCases() {
  static const std::vector<qofRecordCase> cases = {
      {"194 version 0 keeps the defaults, first flag 1", [] { return new qofDataRec194(); },
       [](qoFsMem& s) { qofRecordBytes(s).u8(0); },
       [](const qoDataRecord& x) {
         // The stream is the single byte 0. Size 1 is compared with a fresh record, so this check
         // follows the constructor if its default changes.
         const auto& r = qofRecordAs<qofDataRec194>(x);
         qofDataRec194 fresh;
         EXPECT_EQ(r.firstFlag, 1);
         EXPECT_EQ(qofDecimalText(r.decimal1), "5.00");
         EXPECT_EQ(qofDecimalText(r.decimal8), "20.00");
         EXPECT_EQ(r.size1, fresh.size1);
         EXPECT_EQ(r.option4, 1);
         EXPECT_EQ(r.code4, 4);
         EXPECT_EQ(r.number5, 300);
         EXPECT_STREQ(r.textStyle1.text(), "text1");
         expectLaterDefaults(r, 0);
       }},
      versionCase("194 version 1", 1, 8),
      versionCase("194 version 2, code 4 of 2", 2, 2),
      versionCase("194 version 3, code 4 of 9", 3, 9),
      versionCase("194 version 4", 4, 0),
      versionCase("194 version 5 reads the style name, first flag 1", 5, 1),
      versionCase("194 version 6 reads the first flag", 6, 3),
      {"151 older print settings", [] { return new qofDataRec151(); },
       [](qoFsMem& s) {
         qofRecordBytes b(s);
         olderBody(b, 9, 7);
       },
       [](const qoDataRecord& x) {
         const auto& r = qofRecordAs<qofDataRec151>(x);
         EXPECT_EQ(r.decimal1.mantissa, 1);
         EXPECT_EQ(r.decimal5.mantissa, 5);
         EXPECT_EQ(r.option1, 6);
         EXPECT_EQ(r.size1, 7);
         EXPECT_EQ(r.option5, 8);
         EXPECT_STREQ(r.firstText.text(), "a");
         EXPECT_STREQ(r.secondText.text(), "b");
         EXPECT_EQ(r.option6, 0);
         // readStyleCode() would turn both the 9 and the 7 into 0, but read() of this kind does
         // not apply it.
         EXPECT_EQ(r.styleCode1, 9);  // the older kind keeps style codes as read
         EXPECT_STREQ(r.textStyle1.text(), "s1");
         EXPECT_EQ(r.styleCode2, 7);
         EXPECT_STREQ(r.textStyle2.text(), "s2");
         EXPECT_EQ(r.styleCode3, 250);
         EXPECT_EQ(r.number1, 12);
         EXPECT_EQ(r.code1, 13);  // and code 1
         EXPECT_EQ(r.code2, 3);
         EXPECT_EQ(r.switch1, 0);
         EXPECT_EQ(r.code3, 2);
         EXPECT_EQ(r.option7, 16);
         EXPECT_EQ(r.decimal8.mantissa, 17);
         EXPECT_EQ(r.decimal12.mantissa, 21);
         EXPECT_EQ(r.number2, 22);
         for (int i = 0; i < 10; ++i) EXPECT_EQ(r.tenSwitches[i], 23 + i);
         EXPECT_EQ(r.switch3, 1);
         EXPECT_EQ(r.code4, 2);  // 7 is beyond the older kind's codes
         EXPECT_EQ(r.code5, 0);
         EXPECT_EQ(r.number5, 65535);
         EXPECT_EQ(r.number6, 255);
       }},
  };
  return cases;
}

TEST(qofDataRecPrint, ReadsEachVersionInItsSerialOrder) {
  for (const auto& c : printCases()) qofRunRecordCase(c);
}

TEST(qofDataRecPrint, ARecordCutShortFailsTheStream) {
  for (const auto& c : printCases()) qofCutRecordCase(c);
}

TEST(qofDataRecPrint, CodeTranslations) {
  qofDataRec194 r;
  qofDataRec151 o;
  for (int v = -2; v <= 10; ++v) {
    int code4 = v == 0 || v == 1 || (v >= 3 && v <= 8) ? v : 2;
    EXPECT_EQ(r.readCode4(v), code4) << v;
    EXPECT_EQ(r.storeCode4(v), code4) << v;
    // The older kind lacks codes 7 and 8: 7 stays 7 in kind 194 and becomes 2 in kind 151.
    EXPECT_EQ(o.readCode4(v), v == 7 || v == 8 ? 2 : code4) << v;
    int keep4 = v >= 1 && v <= 4 ? v : 0;
    EXPECT_EQ(r.readStyleCode(v), keep4) << v;
    EXPECT_EQ(r.readCode1(v), keep4) << v;
    EXPECT_EQ(o.readStyleCode(v), keep4) << v;
    // Code 2 falls back to 1 instead of 0, so 1 maps to itself by way of the fallback, and -2 and
    // 10 give 1 too.
    int code2 = v == 0 || (v >= 2 && v <= 4) ? v : 1;
    EXPECT_EQ(r.readCode2(v), code2) << v;
    EXPECT_EQ(o.readCode2(v), code2) << v;
    int keep3 = v >= 1 && v <= 3 ? v : 0;
    EXPECT_EQ(r.readCode3(v), keep3) << v;
    EXPECT_EQ(r.readCode5(v), keep3) << v;
    EXPECT_EQ(o.readCode5(v), keep3) << v;
    int on = v != 0 ? 1 : 0;
    EXPECT_EQ(r.readSwitch1(v), on) << v;
    EXPECT_EQ(r.readSwitch2(v), on) << v;
    EXPECT_EQ(r.readSwitch3(v), on) << v;
    EXPECT_EQ(o.readSwitch3(v), on) << v;
  }
}

TEST(qofDataRecPrint, Upgrade151To194CarriesItsFieldsAndDefaultsTheRest) {
  qoFsMem s;
  qofRecordBytes b(s);
  // Code 4 is 4 here, which the older kind accepts; the 7 of the table case would already be lost
  // as 2 before the upgrade began.
  olderBody(b, 9, 4);
  // Writing left the position at the end, and reading goes on from the current position.
  s.setPosition(0);
  qofDataRec151 older;
  older.read(s);
  std::unique_ptr<qofDataRec194> r(qofDataRec194::upgrade(older));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->decimal1.mantissa, 1);
  EXPECT_EQ(r->decimal2.mantissa, 2);
  EXPECT_EQ(r->decimal5.mantissa, 5);
  EXPECT_EQ(r->option1, 6);
  EXPECT_EQ(r->size1, 7);
  EXPECT_EQ(r->option5, 8);
  EXPECT_STREQ(r->firstText.text(), "a");
  EXPECT_STREQ(r->secondText.text(), "b");
  EXPECT_EQ(r->option6, 0);
  // A kind 194 stream holding 9 here would give 0, so an upgraded record can hold style codes and
  // code 1 values that reading kind 194 does not produce.
  EXPECT_EQ(r->styleCode1, 9);  // carried as read
  EXPECT_STREQ(r->textStyle1.text(), "s1");
  EXPECT_EQ(r->styleCode2, 7);
  EXPECT_STREQ(r->textStyle2.text(), "s2");
  EXPECT_EQ(r->styleCode3, 250);
  EXPECT_EQ(r->number1, 12);
  EXPECT_EQ(r->code1, 13);
  EXPECT_EQ(r->code2, 3);
  EXPECT_EQ(r->switch1, 0);
  EXPECT_EQ(r->code3, 2);
  EXPECT_EQ(r->option7, 16);
  EXPECT_EQ(r->decimal8.mantissa, 17);
  EXPECT_EQ(r->decimal12.mantissa, 21);
  EXPECT_EQ(r->number2, 22);
  EXPECT_EQ(r->tenSwitches[9], 32);
  EXPECT_EQ(r->switch3, 1);
  EXPECT_EQ(r->code4, 4);
  EXPECT_EQ(r->code5, 0);
  EXPECT_EQ(r->number5, 65535);
  EXPECT_EQ(r->number6, 255);
  // The fields the older kind lacks.
  EXPECT_EQ(r->firstFlag, 0);
  EXPECT_STREQ(r->styleName.text(), "default");
  EXPECT_EQ(qofDecimalText(r->decimal6), "10.00");
  EXPECT_EQ(qofDecimalText(r->decimal7), "10.00");
  EXPECT_EQ(r->switch2, 1);
  EXPECT_EQ(r->switch6, 0);
  EXPECT_EQ(r->switch7, 0);
  EXPECT_EQ(r->switch8, 1);
  EXPECT_EQ(r->option2, 0);
  // Option 4 and size 3 belong to version 1 of kind 194 but not to kind 151, so they keep their
  // defaults here too.
  EXPECT_EQ(r->option4, 1);
  EXPECT_EQ(r->option8, 0);
  EXPECT_EQ(r->size2, 4);
  EXPECT_EQ(r->size3, 4);
  EXPECT_EQ(r->number3, 16);
  EXPECT_EQ(r->number4, 1);
}

TEST(qofDataRecPrint, DefaultsOfTheOlderKind) {
  qofDataRec151 r;
  // Decimal 1 starts at 6.00 here and at 5.00 in kind 194, and code 4 at 2 against 4, so the two
  // kinds cannot share one set of defaults.
  EXPECT_EQ(qofDecimalText(r.decimal1), "6.00");
  EXPECT_EQ(qofDecimalText(r.decimal2), "20.00");
  EXPECT_EQ(qofDecimalText(r.decimal5), "0.00");
  EXPECT_EQ(qofDecimalText(r.decimal8), "20.00");
  EXPECT_EQ(qofDecimalText(r.decimal9), "10.00");
  EXPECT_EQ(r.code4, 2);
  EXPECT_EQ(r.tenSwitches[0], 1);
  EXPECT_STREQ(r.textStyle2.text(), "text2");
}

}  // namespace
