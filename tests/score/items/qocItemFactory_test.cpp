/*
 * Pins down how the item factory picks a class from a type code, a keyword text, a stored kind, a
 * stream header or a data record, and what it sets on the item before handing it over. Two tables,
 * type code to class and keyword to type code, drive the broad loops. Presets are observed through
 * a factory subclass that overrides createByCode and returns logging items, which works because
 * createFromText makes its items through that virtual method. Items come back as plain pointers
 * owned by the caller, so each test deletes them or wraps them in a unique_ptr.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "qoFsMem.h"
#include "qoStr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemAbb.h"
#include "qocItemAccent.h"
#include "qocItemArp.h"
#include "qocItemArt.h"
#include "qocItemArtSoft.h"
#include "qocItemArtVib.h"
#include "qocItemAtk.h"
#include "qocItemBreath.h"
#include "qocItemChord.h"
#include "qocItemClef.h"
#include "qocItemCoda.h"
#include "qocItemCresc.h"
#include "qocItemDC.h"
#include "qocItemDS.h"
#include "qocItemDynamic.h"
#include "qocItemFadeIn.h"
#include "qocItemFadeOut.h"
#include "qocItemFermata.h"
#include "qocItemFine.h"
#include "qocItemGlis.h"
#include "qocItemListesso.h"
#include "qocItemListessoA.h"
#include "qocItemLongBend.h"
#include "qocItemLongOut.h"
#include "qocItemLongTempo.h"
#include "qocItemLoop.h"
#include "qocItemMemo.h"
#include "qocItemMute.h"
#include "qocItemNote.h"
#include "qocItemNoteKey.h"
#include "qocItemOct.h"
#include "qocItemOut.h"
#include "qocItemOutRamp.h"
#include "qocItemOutValue.h"
#include "qocItemPartKey.h"
#include "qocItemPed.h"
#include "qocItemPedSenza.h"
#include "qocItemPrRest.h"
#include "qocItemPrShow.h"
#include "qocItemPrUnits.h"
#include "qocItemReh.h"
#include "qocItemRep.h"
#include "qocItemRest.h"
#include "qocItemRestMes.h"
#include "qocItemSegno.h"
#include "qocItemSfz.h"
#include "qocItemSig.h"
#include "qocItemSlur.h"
#include "qocItemSymbol.h"
#include "qocItemTCresc.h"
#include "qocItemTLegatis.h"
#include "qocItemTLegato.h"
#include "qocItemTai.h"
#include "qocItemTempo.h"
#include "qocItemTempoA.h"
#include "qocItemText.h"
#include "qocItemTo.h"
#include "qocItemTr.h"
#include "qocItemTrans.h"
#include "qocItemTrem.h"
#include "qocItemUnison.h"
#include "qocItemVolta.h"
#include "qocItemX.h"
#include "qofCodec.h"
#include "qofDataRec195.h"

namespace {

// Every creatable type code and its class.
const struct {
  // Codes run from 3 to 67 with gaps at 34 and 55. Several tests loop over this table, so a new
  // row also needs a stored kind, a keyword and, unless its record is the single byte 0, an entry
  // among the expected records.
  int code;
  // Address of a typeid object, which lasts as long as the program. It is compared for the exact
  // class.
  const std::type_info* type;
} kClasses[] = {
    {3, &typeid(qocItemPrUnits)}, {4, &typeid(qocItemPrRest)}, {5, &typeid(qocItemPrShow)},
    {6, &typeid(qocItemSig)}, {7, &typeid(qocItemReh)}, {8, &typeid(qocItemTempo)},
    {9, &typeid(qocItemTempoA)}, {10, &typeid(qocItemLongTempo)}, {11, &typeid(qocItemListesso)},
    {12, &typeid(qocItemListessoA)}, {13, &typeid(qocItemFine)}, {14, &typeid(qocItemDC)},
    {15, &typeid(qocItemDS)}, {16, &typeid(qocItemSegno)}, {17, &typeid(qocItemTo)},
    {18, &typeid(qocItemCoda)}, {19, &typeid(qocItemVolta)}, {20, &typeid(qocItemRep)},
    {21, &typeid(qocItemChord)}, {22, &typeid(qocItemTrans)}, {23, &typeid(qocItemX)},
    {24, &typeid(qocItemAbb)}, {25, &typeid(qocItemOutValue)}, {26, &typeid(qocItemOutRamp)},
    {27, &typeid(qocItemTai)}, {28, &typeid(qocItemTr)}, {29, &typeid(qocItemTrem)},
    {30, &typeid(qocItemArp)}, {31, &typeid(qocItemAtk)}, {32, &typeid(qocItemPedSenza)},
    {33, &typeid(qocItemPed)}, {35, &typeid(qocItemDynamic)}, {36, &typeid(qocItemText)},
    {37, &typeid(qocItemTLegato)}, {38, &typeid(qocItemTLegatis)}, {39, &typeid(qocItemMute)},
    {40, &typeid(qocItemOut)}, {41, &typeid(qocItemArtSoft)}, {42, &typeid(qocItemArtVib)},
    {43, &typeid(qocItemArt)}, {44, &typeid(qocItemLoop)}, {45, &typeid(qocItemSfz)},
    {46, &typeid(qocItemAccent)}, {47, &typeid(qocItemSymbol)}, {48, &typeid(qocItemBreath)},
    {49, &typeid(qocItemFermata)}, {50, &typeid(qocItemGlis)}, {51, &typeid(qocItemCresc)},
    {52, &typeid(qocItemTCresc)}, {53, &typeid(qocItemFadeIn)}, {54, &typeid(qocItemFadeOut)},
    {56, &typeid(qocItemSlur)}, {57, &typeid(qocItemClef)}, {58, &typeid(qocItemPartKey)},
    {59, &typeid(qocItemNoteKey)}, {60, &typeid(qocItemOct)}, {61, &typeid(qocItemUnison)},
    {62, &typeid(qocItemMemo)}, {63, &typeid(qocItemLongOut)}, {64, &typeid(qocItemLongBend)},
    {65, &typeid(qocItemRestMes)}, {66, &typeid(qocItemRest)}, {67, &typeid(qocItemNote)},
};

TEST(qocItemFactory, MakesEveryTypeByCode) {
  qocItemFactory factory;
  // Codes 3 to 67 are 65 numbers, and without 34 and 55 there are 63. The count catches a row
  // dropped from the table, which the loop below could not notice.
  ASSERT_EQ(sizeof(kClasses) / sizeof(kClasses[0]), 63u);
  for (const auto& c : kClasses) {
    qocItem* item = factory.createByCode(c.code);
    ASSERT_NE(item, nullptr) << c.code;
    EXPECT_EQ(item->typeCode, c.code);
    // A dynamic_cast would be too weak here: qocItemTCresc derives from qocItemCresc, so a factory
    // that made the derived class for code 51 would still pass it.
    EXPECT_TRUE(typeid(*item) == *c.type) << c.code;
    // A copy is of the same class, with a serial of its own.
    qocItem* copy = item->clone();
    ASSERT_NE(copy, nullptr) << c.code;
    EXPECT_TRUE(typeid(*copy) == *c.type) << c.code;
    EXPECT_EQ(copy->typeCode, c.code);
    // The original is still alive at this point, so the two serials belong to two items that exist
    // side by side.
    EXPECT_NE(copy->serial, item->serial);
    delete copy;
    delete item;
  }
}

// Given every kind as the factory makes it, its record goes whole into a
// good buffer, and memory that runs out at any byte of it makes writeBinary
// answer false.
TEST(qocItemFactory, EveryKindsRecordAnswersABufferThatRunsOut) {
  // A whole record as raw bytes. Negative values appear in two's complement, so 0xF6 is 246 - 256
  // = -10 and 0xD8 is -40. Values of two bytes have the low byte first: the slur's end correction
  // 0, 1 reads as 0 + 1 * 256 = 256.
  typedef std::vector<unsigned char> Bytes;
  // The kinds with a record of their own, with their defaults; every other
  // kind writes the version byte 0 alone.
  const std::map<int, Bytes> ownRecords = {
      {3, {0, 0, 0}},                                         // bars per line, automatic
      {4, {0, 0}},                                            // rests hidden
      {5, {0, 0, 0, 0, 0, 0}},                                // parts hidden
      {6, {0, 4, 4, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 4, 4}},      // 4/4, its root alone
      {8, {0, 0, 0, 0, 120, 0, 0, 0}},                         // tempo 120, no word
      {9, {0, 0, 1, 0, 0}},                                   // a tempo, no text
      {10, {1, 5, 't', 'e', 'm', 'p', 'o', 1, 0, 0, 0, 0, 0, 0, 1}},  // tempo change
      {11, {0, 0, 0, 0, 0, 0}},                               // metric equation, no values
      {13, {0, 0, 0, 0, 0}},                                  // fine, no pass
      {14, {0, 0, 0, 0, 0, 0}},                               // da capo, plain
      {15, {0, 0, 0, 0, 0, 0}},                               // dal segno, plain
      {16, {0, 0, 0, 0, 0}},                                  // segno
      {17, {0, 0, 0, 0, 0}},                                  // to coda
      {18, {0, 0, 0, 0, 0}},                                  // coda
      {19, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},                   // ending, range 1
      {20, {0, 0, 1}},                                        // repeat bracket
      {21, {0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // N.C.
      {22, {0, 0, 0}},                                        // transposition 0, normal
      {23, {0, 0, 0, 0, 0, 0, 0, 0, 0}},                      // pass mark, no pass
      {24, {0, 1}},                                           // bar repeat, one bar
      {25, {0, 0, 0, 1, 0, 0}},                               // hidden value, no kind
      {26, {0, 0, 0, 1, 0, 0, 0, 0, 0}},                      // hidden ramp, no kind
      {27, {0, 2}},                                           // tie above
      // tremolo: 3 strokes, division 1, velocity 10 to -20 at -40, timing sway
      // 10 to 20, all off; the selection last
      {29, {1, 3, 1, 0, 10, 0xEC, 0xD8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 0, 0, 0, 1, 0}},
      {35, {1, 0, 0}},                                        // dynamic, no text yet
      {36, {0, 0, 0}},                                        // text: no text, style 0
      {37, {0, 0, 0, 1, 100, 0, 0, 0}},                       // legato text, gate 100 on
      {38, {0, 0, 0, 1, 128, 0}},                             // legatissimo, overlap 128 on
      {39, {0, 0, 0, 1, 0, 0}},                               // mute text, playing time 0 on
      {40, {0, 4, 't', 'e', 'x', 't', 15, 0, 1, 100, 0}},    // output value, volume 100
      {41, {0, 0, 0}},                                        // mute and soft-pedal texts
      {42, {0, 0, 0}},                                        // vibrato texts
      {43, {2, 0, 0, 0, 1, 0, 0}},                            // articulation switch, style 0
      {44, {0, 0, 1, 0, 0, 1}},                               // loop, playing
      {45, {1, 0, 1, 0, 0, 0, 0, 0, 1, 0}},                   // sforzando, velocity on
      {46, {2, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 1, 0}},  // accent, gate 100
      {47, {1, 0, 0, 0, 0, 0, 1, 0}},                         // symbol, none, selection off
      {48, {1, 0}},                                           // breath, no brackets
      {50, {1, 0, 0, 2}},                                     // glissando, wavy
      {51, {1, 0, 1, 0, 0, 0, 0, 1}},                         // crescendo, curve on
      {52, {1, 0, 1, 0, 0, 0, 0, 1}},                         // written crescendo
      {53, {0, 1, 0, 127, 0}},                                // fade in
      {54, {0, 1, 127, 0, 0}},                                // fade out
      // slur: (2, -2), (-2, -2); start correction off (64, -40), end on (256, -40)
      {56, {0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0xC0,
            0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 64, 0, 0xD8, 0, 1, 0, 1, 0xD8, 0}},
      {57, {0, 1}},                                           // treble clef
      {58, {1, 0, 0}},                                        // part key
      {59, {0, 0, 0}},                                        // note key
      {60, {0, 0, 1, 1}},                                     // octave line, start piece
      {61, {0, 1, 0, 1, 1}},                                  // unison, start piece
      {63, {1, 4, 't', 'e', 'x', 't', 15, 0, 1, 100, 0, 100, 0, 0, 1}},  // volume change
      {64, {1, 4, 'B', 'E', 'N', 'D', 0, 1, 0, 0, 0, 0, 0, 0, 2, 1}},  // bend, range 2
      {65, {0, 4, 0, 0, 0}},                                  // four bars' rest
      {66, {0, 4, 0, 1}},                                     // quarter rest
      {67, {1, 4, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      // The ornaments, pedal and fermata marks, memo and rehearsal mark.
      {7, {0, 2, 0, 0}},  // rehearsal figure, no text
      // trill: 32nds; velocity 0 -> -10 at -40, timing jitter 5 -> 10; selection off
      {28, {1, 32, 0, 0, 0, 0xF6, 0xD8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 10, 0, 0, 0, 1, 0}},
      // arpeggio: upward, spread 8; velocity on 0 -> -10 at -20, timing 0 -> 40 at -20
      {30, {0, 1, 8, 0, 1, 0, 0xF6, 0xEC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0xEC}},
      {31, {0, 32, 0, 0, 0, 1, 0xE7, 0, 0}},           // grace note, velocity -25
      {33, {0, 0, 1, 127, 0, 0, 0, 0, 0, 0, 0, 0}},   // pedal, hold 127
      {49, {0, 1, 100, 50, 0}},                        // fermata 100 -> 50
      {62, {0, 0, 0}},                                 // memo, no text
  };
  qocItemFactory factory;
  for (const auto& c : kClasses) {
    // The comparisons run inside a shared helper that knows nothing of type codes, so the trace is
    // what ties a failure to its kind.
    SCOPED_TRACE(c.code);
    std::unique_ptr<qocItem> item(factory.createByCode(c.code));
    ASSERT_NE(item, nullptr);
    auto own = ownRecords.find(c.code);
    // Of the codes in the class table just 12 and 32 have no entry and fall back to the single
    // version byte. A kind that gains fields must get an entry above, or its longer record will
    // not match {0}.
    Bytes record = own != ownRecords.end() ? own->second : Bytes{0};
    // The helper gets a callable and not finished bytes, because it has to run the write itself
    // against buffers that fail. The lambda passes on the answer of writeBinary, which is the
    // value under test. It holds the item by reference, so the item must outlive the call.
    expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return item->writeBinary(out); }, record);
  }
}

TEST(qocItemFactory, MakesNothingForCodesWithoutClass) {
  qocItemFactory factory;
  // 34 and 55 are the gaps inside the range, 2 and 68 lie just outside its ends, and the rest are
  // far off or negative. Each must give nullptr and not some default item.
  for (int code : {34, 55, 2, 68, 0, 1, -1, 1000}) EXPECT_EQ(factory.createByCode(code), nullptr) << code;
}

TEST(qocItemFactory, TextArticulationsDeriveFromTheTextItem) {
  qocItemFactory factory;
  // These kinds must stay derived from the text item, so code that handles a qocItemText accepts
  // them too. This is the inheritance the exact class checks cannot show.
  for (int code : {37, 38, 39, 41, 42, 43}) {
    qocItem* item = factory.createByCode(code);
    // A dynamic_cast of a null pointer gives null, so this line also fails when the factory makes
    // nothing.
    EXPECT_NE(dynamic_cast<qocItemText*>(item), nullptr) << code;
    delete item;
  }
  // Type 52 builds on the class of type 51 in the same way.
  qocItem* item = factory.createByCode(52);
  EXPECT_NE(dynamic_cast<qocItemCresc*>(item), nullptr);
  delete item;
}

TEST(qocItemFactory, MakesEveryStoredKind) {
  qocItemFactory factory;
  qofCodec codec;
  for (const auto& c : kClasses) {
    // The codec turns the type code into the number used in files, and the factory has to turn it
    // back. Testing both in one round trip keeps the two mappings in step: if one changed alone,
    // the class check below would fail.
    int kind = codec.encodeItemKind(c.code);
    // 0 means that the codec knows no kind for the type. The factory makes nothing for kind 0
    // either, as the last loop shows.
    ASSERT_NE(kind, 0) << c.code;
    qocItem* item = factory.createFromFileCode(kind);
    ASSERT_NE(item, nullptr) << c.code;
    EXPECT_TRUE(typeid(*item) == *c.type) << c.code;
    delete item;
  }
  // Type 55 is stored but makes no item; unknown kinds make none.
  EXPECT_EQ(factory.createFromFileCode(codec.encodeItemKind(55)), nullptr);
  // These are stored kinds and not type codes. They cover zero, an unused number inside the range
  // of small values, a negative one and one far too large.
  for (int kind : {0, 34, -1, 1000}) EXPECT_EQ(factory.createFromFileCode(kind), nullptr) << kind;
}

// Every keyword and alias with the type it makes.
const struct {
  // The bare word as it opens an item text. Aliases such as "sig.44" or "stacc.m" have rows of
  // their own, because each is a complete keyword and not a keyword with a suffix.
  const char* word;
  // Also used as an index into the tally of the test below, so it has to lie between 0 and 67.
  int code;
} kKeywords[] = {
    {"pr.units", 3},     {"pr.rest", 4},       {"pr.show", 5},       {"sig", 6},
    {"sig.22", 6},       {"sig.44", 6},        {"reh", 7},           {"tempo", 8},
    {"tempo.a", 9},      {"long.tempo", 10},   {"listesso", 11},     {"t.listesso", 12},
    {"fine", 13},        {"dc", 14},           {"dc.senzarep", 14},  {"dc.conrep", 14},
    {"dc.alfine", 14},   {"ds", 15},           {"ds.senzarep", 15},  {"ds.conrep", 15},
    {"ds.alfine", 15},   {"segno", 16},        {"to", 17},           {"coda", 18},
    {"volta", 19},       {"rep", 20},          {"chord", 21},        {"trans", 22},
    {"x", 23},           {"abb", 24},          {"tai", 27},          {"tr", 28},
    {"trem", 29},        {"arp", 30},          {"arp.u", 30},        {"arp.d", 30},
    {"atk", 31},         {"atk.s", 31},        {"ped.senza", 32},    {"ped", 33},
    {"ped.sos", 33},     {"ped.freeze", 33},   {"dynamic", 35},      {"text", 36},
    {"t.legato", 37},    {"t.stacc.m", 37},    {"t.stacc", 37},      {"t.stacc.s", 37},
    {"t.legatis", 38},   {"mute", 39},         {"out", 40},          {"sord.con", 41},
    {"sord.senza", 41},  {"u.c", 41},          {"t.c", 41},          {"vib", 42},
    {"vib.non", 42},     {"art", 43},          {"loop", 44},         {"sfz", 45},
    {"tenuto", 46},      {"stacc", 46},        {"stacc.s1", 46},     {"stacc.s2", 46},
    {"stacc.m", 46},     {"accent", 46},       {"accent2", 46},      {"symbol", 47},
    {"circle", 47},      {"plus", 47},         {"breath", 48},       {"fermata", 49},
    {"glis", 50},        {"cresc", 51},        {"decresc", 51},      {"t.cresc", 52},
    {"t.decresc", 52},   {"fade.in", 53},      {"fade.out", 54},     {"slur", 56},
    {"clef", 57},        {"clef.g", 57},       {"clef.g.u", 57},     {"clef.g.d", 57},
    {"clef.f", 57},      {"clef.f.u", 57},     {"clef.f.d", 57},     {"clef.c", 57},
    {"clef.perc", 57},   {"part.key", 58},     {"note.key", 59},     {"oct", 60},
    {"unison", 61},      {"memo", 62},         {"long.out", 63},     {"long.bend", 64},
    {"rest.mes", 65},    {"rest", 66},         {"note", 67},
};

TEST(qocItemFactory, MakesEveryKeywordAndAlias) {
  qocItemFactory factory;
  // One counter for each type code from 0 to 67, hence 68 places. The last loop demands a count
  // above zero for each class except 25 and 26, which must stay at zero. So it fails for a class
  // without a keyword row and also for a hidden output value that was given one.
  std::vector<int> made(68, 0);
  for (const auto& k : kKeywords) {
    qocItem* item = factory.createFromText(k.word);
    ASSERT_NE(item, nullptr) << k.word;
    EXPECT_EQ(item->typeCode, k.code) << k.word;
    // Counted once per table row, for the bare word; the passes with a terminator below do not add
    // to it.
    ++made[k.code];
    delete item;
    // The keyword ends at a TAB or a line end.
    for (const char* end : {"\t", "\r\n", "\n", "\r"}) {
      // "\r\n", "\n" and "\r" are tried apart, so a text from any of these line-end styles is
      // recognised. Nothing follows the terminator, which shows that an empty rest is accepted.
      item = factory.createFromText(qoStr(k.word) + end);
      ASSERT_NE(item, nullptr) << k.word;
      EXPECT_EQ(item->typeCode, k.code) << k.word;
      delete item;
    }
  }
  // Every creatable type but the hidden output values has a keyword.
  for (const auto& c : kClasses)
    EXPECT_EQ(made[c.code] > 0, c.code != 25 && c.code != 26) << c.code;
}

TEST(qocItemFactory, UnknownKeywordsMakeNothing) {
  qocItemFactory factory;
  // Keywords match exactly. The texts try wrong case, a blank or TAB in front, a trailing blank, a
  // longer word, a mere beginning ("pr"), a value joined by "=" and a type code written as digits.
  // "stacc.s" is close to "stacc.s1" but must not be completed to it. A blank does not end a
  // keyword as a TAB does, so "note " fails where "note\t" works.
  for (const char* text : {"", "Note", "SIG.44", "note ", " note", "notes", "t.mute", "stacc.s",
                           "clef.G", "\tnote", "note=1", "34", "pr"})
    EXPECT_EQ(factory.createFromText(text), nullptr) << text;
}

// ix sets the start position, iy the start row and align the alignment. Items that lack a word
// keep the defaults 0, 0 and 4. In "text\tix=1\tix=8" both words are applied in turn, so the
// position ends at 8.
TEST(qocItemFactory, WordsAfterTheKeywordAreApplied) {
  qocItemFactory factory;
  const struct {
    const char* text;
    // The alignment is compared as its stored code: 1 for left, and 4 when no align word is given.
    int code, pos, row, align;
  } cases[] = {
      {"clef.perc\tiy=2", 57, 0, 2, 4},
      {"note\tix=12\tiy=-3\talign=left", 67, 12, -3, 1},
      {"note\r\nix=5\tiy=1", 67, 5, 1, 4},  // words after the line break count too
      {"text\tix=1\tix=8", 36, 8, 0, 4},  // the later word wins
      {"text\ttext=表示\tix=3", 36, 3, 0, 4},
  };
  for (const auto& c : cases) {
    qocItem* item = factory.createFromText(c.text);
    ASSERT_NE(item, nullptr) << c.text;
    EXPECT_EQ(item->typeCode, c.code) << c.text;
    EXPECT_EQ(item->startPos, c.pos) << c.text;
    EXPECT_EQ(item->startRow, c.row) << c.text;
    EXPECT_EQ(item->align, c.align) << c.text;
    delete item;
  }
}

// Records what the factory does to the item it makes: "P:key=value" for a
// property, "S:n" for a switch turned on, "V:n=v" for a parameter value.
class CallLog : public qocItem {
public:
  // Logs the call and then lets the base class do its usual work, so the answer returned is the
  // real one.
  bool setProperty(qoStr key, qoStr value) override {
    calls += std::string("P:") + key.text() + "=" + value.text() + "|";
    return qocItem::setProperty(key, value);
  }
  // The value is checked as well as the number: anything but 1 adds a "?" to the log. As the
  // expected strings hold no "?", a switch turned on with 2 or turned off with 0 would fail the
  // comparison.
  bool setParamSwitch(int number, unsigned char on) override {
    calls += "S:" + std::to_string(number) + (on == 1 ? "" : "?") + "|";
    return true;
  }
  // Just logged and answered with true; the base class is not called, so no value is stored.
  bool setParam(int number, int value) override {
    calls += "V:" + std::to_string(number) + "=" + std::to_string(value) + "|";
    return true;
  }
  // Grows in call order with "|" after each entry. One string comparison therefore checks which
  // calls were made, how often, in what order and with what values.
  std::string calls;
};

// Makes a logging item of the right type code wherever the factory would
// make the class itself.
class LoggingFactory : public qocItemFactory {
public:
  // Asks the real factory first, so that codes without a class still give nullptr and the set of
  // creatable codes stays the same. The real item served just for that question and is deleted. An
  // override that skipped it would make an item for code 34 as well.
  qocItem* createByCode(int typeCode) override {
    qocItem* real = qocItemFactory::createByCode(typeCode);
    if (!real) return nullptr;
    delete real;
    CallLog* item = new CallLog();
    // Set by hand, because the logging class stands in for each type and has no code of its own to
    // report.
    item->typeCode = typeCode;
    return item;
  }
};

// Runs one item text through the logging factory and returns the calls it caused, presets and
// words together.
std::string callsOf(const char* text) {
  LoggingFactory factory;
  qocItem* item = factory.createFromText(text);
  EXPECT_NE(item, nullptr) << text;
  // gtest's ASSERT macros return without a value, so they cannot be used in a function that
  // returns a string. The failure is recorded by EXPECT_NE and the function leaves by hand.
  if (!item) return "";
  // The cast is valid because the overridden createByCode returns nothing but CallLog items. It
  // depends on createFromText making its item through that method.
  std::string calls = static_cast<CallLog*>(item)->calls;
  delete item;
  return calls;
}

// The order counts: the property comes first, then a switch, then its value. "t.stacc" sets the
// text "stacc.", turns switch 3 on and sets parameter 3 to 50. "stacc.s1" does this for 5 and then
// for 3. "accent2" sets parameter 5 to 80 without turning switch 5 on, so the missing "S:5" is
// part of what is checked.
TEST(qocItemFactory, AliasesApplyTheirPresetsInOrder) {
  const struct {
    const char* text;
    // The expected log. A property without a value shows nothing after the "=", both for the
    // preset of "atk.s" and for a bare word such as "tie".
    const char* calls;
  } cases[] = {
      {"sig", ""},
      {"sig.22", "P:sig=2/2|P:disp=symbol|"},
      {"sig.44", "P:sig=4/4|P:disp=symbol|"},
      {"dc.senzarep", "P:rep=senza|"},
      {"dc.conrep", "P:rep=con|"},
      {"dc.alfine", "P:rep=al.fine|"},
      {"ds.senzarep", "P:rep=senza|"},
      {"ds.conrep", "P:rep=con|"},
      {"ds.alfine", "P:rep=al.fine|"},
      {"arp.u", "P:dir=u|"},
      {"arp.d", "P:dir=d|"},
      {"atk.s", "P:short=|"},
      {"ped.sos", "P:text=sostenuto ped.|"},
      {"ped.freeze", "P:text=freeze ped.|"},
      {"t.legato", "P:text=legato|S:3|V:3=100|"},
      {"t.stacc.m", "P:text=m.stacc.|S:3|V:3=75|"},
      {"t.stacc", "P:text=stacc.|S:3|V:3=50|"},
      {"t.stacc.s", "P:text=stacc.s.|S:3|V:3=25|"},
      {"t.legatis", "P:text=legatis.|S:3|V:3=128|"},
      {"mute", "P:text=mute|S:3|V:3=0|"},
      {"sord.con", "P:text=con sord.|"},
      {"sord.senza", "P:text=senza sord.|"},
      {"u.c", "P:text=u.c.|"},
      {"t.c", "P:text=t.c.|"},
      {"vib", "P:text=vibrato|"},
      {"vib.non", "P:text=non vibrato|"},
      {"tenuto", "P:symbol=tenuto|S:5|V:5=100|"},
      {"stacc", "P:symbol=stacc|S:5|V:5=50|"},
      {"stacc.s1", "P:symbol=stacc.s1|S:5|V:5=25|S:3|V:3=25|"},
      {"stacc.s2", "P:symbol=stacc.s2|S:5|V:5=50|S:3|V:3=25|"},
      {"stacc.m", "P:symbol=stacc.m|S:5|V:5=75|"},
      {"accent", "P:symbol=accent|S:3|V:3=25|"},
      {"accent2", "P:symbol=accent2|S:3|V:3=30|V:5=80|"},
      {"circle", "P:symbol=circle|"},
      {"plus", "P:symbol=plus|"},
      {"decresc", "P:decresc=1|"},
      {"t.decresc", "P:decresc=1|"},
      {"clef.g", "P:clef=g|"},
      {"clef.g.u", "P:clef=g.u|"},
      {"clef.g.d", "P:clef=g.d|"},
      {"clef.f", "P:clef=f|"},
      {"clef.f.u", "P:clef=f.u|"},
      {"clef.f.d", "P:clef=f.d|"},
      {"clef.c", "P:clef=c|"},
      {"clef.perc", "P:clef=perc|"},
      // The words come after the presets and can override them.
      {"sig.44\tdisp=normal", "P:sig=4/4|P:disp=symbol|P:disp=normal|"},
      {"clef.perc\tiy=2", "P:clef=perc|P:iy=2|"},
      {"note\tix=3\ttie", "P:ix=3|P:tie=|"},
  };
  for (const auto& c : cases) EXPECT_EQ(callsOf(c.text), c.calls) << c.text;
}

// Every other keyword applies no preset.
TEST(qocItemFactory, PlainKeywordsApplyNoPreset) {
  // An empty log could also come from a text that made no item, but callsOf reports that case as a
  // failure itself, so the two cannot be confused.
  for (const char* word : {"pr.units", "tempo", "dc", "ds", "arp", "atk", "ped", "text", "symbol",
                           "cresc", "t.cresc", "clef", "part.key", "note"})
    EXPECT_EQ(callsOf(word), "") << word;
}

// The header holds a position of 4 bytes, a row of 1 byte and a type index of 2 bytes. Together
// they make 7, the header position expected after the call.
TEST(qocItemFactory, StreamGivesTheTypeAndStartPoint) {
  qocItemFactory factory;
  qoFsMem header;
  header.writeInt32(123);
  // A negative row shows that the single byte is read as signed; read unsigned it would come back
  // as 253.
  header.writeInt8(-3);
  header.writeInt16(7);  // the note's index
  qoFsMem data;
  // Both other streams get some content, so that a position of 0 after the call says something:
  // the factory has left them at their start.
  data.writeInt32(5);
  qoFsMem params;
  params.writeInt32(6);
  qocItem* item = factory.createFromStream(header, data, params);
  ASSERT_NE(item, nullptr);
  // The index in a stream is not the type code. Index 7 gives type 67 here, while type code 7 is
  // the rehearsal mark.
  EXPECT_EQ(item->typeCode, 67);
  EXPECT_EQ(item->startPos, 123);
  EXPECT_EQ(item->startRow, -3);
  EXPECT_EQ(header.position(), 7);
  EXPECT_EQ(data.position(), 0);
  EXPECT_EQ(params.position(), 0);
  delete item;

  // Index 34 names no type, index 52 a type without class.
  for (int index : {34, 52, 0, 99}) {
    // A new header for each index, since reading one moves its position. Index 52 makes nothing
    // although type code 52 has a class, which again shows the two numberings apart.
    qoFsMem h;
    h.writeInt32(1);
    h.writeInt8(1);
    h.writeInt16(index);
    EXPECT_EQ(factory.createFromStream(h, data, params), nullptr) << index;
  }
}

// A record names the type by its type code directly, so 56 gives the slur class without a
// translation. The six place values all differ, so a mix-up of start and end or of position and
// row would show.
TEST(qocItemFactory, RecordGivesTheTypeAndBothPoints) {
  qocItemFactory factory;
  qofDataRec195 record;
  record.itemType = 56;
  record.partIndex = 2;
  record.startBar = 3;
  record.endBar = 5;
  record.startPos = 12;
  record.startRow = -4;
  record.endPos = 40;
  record.endRow = 6;
  // The two data streams are filled for the same reason as in the stream test: they must stand at
  // 0 afterwards, although they hold something to read.
  record.data1.writeInt32(1);
  record.data2.writeInt32(2);
  qocItem* item = factory.createFromRecord(record);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->typeCode, 56);
  EXPECT_EQ(item->startBar, 3);
  EXPECT_EQ(item->endBar, 5);
  EXPECT_EQ(item->startPos, 12);
  EXPECT_EQ(item->startRow, -4);
  EXPECT_EQ(item->endPos, 40);
  EXPECT_EQ(item->endRow, 6);
  EXPECT_EQ(record.data1.position(), 0);
  EXPECT_EQ(record.data2.position(), 0);
  delete item;
  // Just the type is changed; the rest of the record stays valid. A null result can therefore come
  // from nothing but the type, which is zero or one of the two gaps.
  for (int type : {0, 34, 55}) {
    record.itemType = type;
    EXPECT_EQ(factory.createFromRecord(record), nullptr) << type;
  }
}

// The shared factory exists between createGlobal and destroyGlobal, and instance() answers nullptr
// once it is destroyed. The pointer fetched before that must not be used afterwards, which is why
// the test asks instance() again and does not touch the old one.
TEST(qocItemFactory, OneProgramWideInstance) {
  EXPECT_TRUE(qocItemFactory::createGlobal());
  qocItemFactory* first = qocItemFactory::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(qocItemFactory::destroyGlobal());
  EXPECT_EQ(qocItemFactory::instance(), nullptr);
}

}  // namespace
