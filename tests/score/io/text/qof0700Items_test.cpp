/*
 * Builds small 7.0 files from a "symbol" and a "symbol.prm" table, reads them and compares the
 * item records byte for byte. The stream data1 takes position, row and kind, data2 the keyword's
 * own values, and data3 a count followed by property entries. The builders from le16 to range
 * spell out the expected bytes, oneItem makes a file of one item, and expectItem reads it and
 * checks all three streams. Further tests write their tables by hand to check the row's fields and
 * how parameter lines are joined to items.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qoByteBuffer.h"
#include "qocItemSig.h"
#include "qof0700TestFile.h"
#include "qofDataRec148.h"
#include "qofSymbolParamRec.h"

// Format 7.0: the item table and the item-parameter table, and what each
// item keyword writes into the head, data and property streams.

namespace items70Test {

// The whole read, completing steps included.
bool readItems70(qofData& store, const std::string& tables) {
  qof0700 reader;
  return readScore70(reader, store, score70(tables));
}

// A list of pairs and not a map, so the parameters go into the file in the order written here and
// a key could be given twice.
typedef std::vector<std::pair<const char*, const char*>> Params;

// Low byte first. Negative values come out in two's complement: -100 gives 156, 255.
std::string le16(int v) { return byteString({v & 0xFF, (v >> 8) & 0xFF}); }

// Four bytes, low byte first; -1 gives 255 four times, which the "fine" at position 0 relies on.
std::string le32(int v) { return byteString({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF}); }

// Seven bytes in all: four for the position, one for the row, two for the kind. Position 480, row
// 10 and kind 7 give 224, 1, 0, 0, 10, 7, 0.
std::string head(int position, int row, int kind) { return le32(position) + byteString({row}) + le16(kind); }

// The closing zero byte is part of the stream, so an empty text still takes one byte.
std::string text(const char* t) { return std::string(t) + '\0'; }

// The count of entries stands first in data3 even when it is 0, so an item without properties has
// four zero bytes there and not an empty stream.
std::string props(int count) { return le32(count); }

// Property entries: id, flag 1, form, then the values.
std::string word(int id, int value) { return le16(id) + byteString({1, 3}) + le16(value); }

// Form 4 holds two words and a one-byte curve where form 3 holds a single word. The entry is nine
// bytes long: range(71, 60, 70, 0) gives 71, 0, 1, 4, 60, 0, 70, 0, 0.
std::string range(int id, int first, int second, int curve) {
  return le16(id) + byteString({1, 4}) + le16(first) + le16(second) + byteString({curve});
}

// The cast is unchecked and i must be below itemCount, so tests that depend on the number of rows
// assert the count first.
qofDataRec148* itemAt(qofData& store, int i) {
  return static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(i));
}

int itemCount(qofData& store) { return store.list(qofDataRec148::kKind)->count(); }

// One item row of the keyword at position 480, row 10 of bar 1, with the
// parameters (an empty value stands for a bare flag).
std::string oneItem(const char* keyword, const Params& params, const char* position = "480") {
  // All parameter rows carry 0, the place of the only item row in the table.
  std::string prm;
  for (const auto& p : params) prm += row70({"0", p.first, p.second});
  return table70("symbol", row70({"0", "0", "1", position, "10", "0.0", keyword})) +
         table70("symbol.prm", prm);
}

// One keyword with its parameters and the streams expected of it. The row written to the file is
// at position 480 and row 10 in every case; position and row here are what the head should hold
// after the keyword's own shift.
struct ItemCase {
  const char* what;
  const char* keyword;
  Params params;
  int position;  // as written to the head stream
  int row;
  int kind;
  // The whole of data2, with the leading 0 where the keyword writes one.
  std::string data;
  // The whole of data3, beginning with the count from props.
  std::string properties;
};

// Reads one case into a store of its own. Whole streams are compared, so a missing or surplus byte
// fails as well as a wrong one. A failed ASSERT returns from this function only, and the calling
// loop goes on with the next case.
void expectItem(const ItemCase& c) {
  SCOPED_TRACE(c.what);
  qofData store;
  ASSERT_TRUE(readItems70(store, oneItem(c.keyword, c.params)));
  ASSERT_EQ(itemCount(store), 1);
  qofDataRec148* item = itemAt(store, 0);
  EXPECT_EQ(streamBytes(item->data1), head(c.position, c.row, c.kind));
  EXPECT_EQ(streamBytes(item->data2), c.data);
  EXPECT_EQ(streamBytes(item->data3), c.properties);
  // The record keeps the row's own place.
  EXPECT_EQ(item->numbers[0], 480);
  EXPECT_EQ(item->numbers[1], 10);
}

// A note's data is 0, length, dots, division, direction and head; a rest stops after the division.
// What is missing is written as 0, except division 1, direction 1 and head 2. The code for "r"
// depends on the keyword: it is 2 for a note but 1 for a tie, whose default is 2. A note gets its
// velocity entry 71 even when no velocity is given, while rests, ties and accidentals have no
// entries.
TEST(qof0700Items, NotesRestsTiesAndAccidentals) {
  const ItemCase cases[] = {
      {"a note with every parameter", "note", {{"len", "8"}, {"dot", "1"}, {"dir", "r"}, {"head", "mute"}, {"velo", "100"}},
       480, 10, 7, byteString({0, 8, 1, 1, 2, 3}), props(1) + word(71, 100)},
      {"a note without parameters", "note", {}, 480, 10, 7, byteString({0, 0, 0, 1, 1, 2}), props(1) + word(71, 0)},
      {"an empty division is the default 1", "note", {{"div", ""}}, 480, 10, 7, byteString({0, 0, 0, 1, 1, 2}),
       props(1) + word(71, 0)},
      {"a division of 0 stays 0", "note", {{"div", "0"}}, 480, 10, 7, byteString({0, 0, 0, 0, 1, 2}),
       props(1) + word(71, 0)},
      {"stroke heads", "note", {{"head", "stroke"}, {"len", "16"}, {"div", "3"}}, 480, 10, 7,
       byteString({0, 16, 0, 3, 1, 4}), props(1) + word(71, 0)},
      {"muted stroke head, a direction other than r", "note", {{"head", "stroke.m"}, {"dir", "l"}}, 480, 10, 7,
       byteString({0, 0, 0, 1, 1, 5}), props(1) + word(71, 0)},
      {"a rest", "rest", {{"len", "4"}, {"dot", "2"}}, 480, 10, 5, byteString({0, 4, 2, 1}), props(0)},
      {"a rest of a division", "rest", {{"div", "3"}}, 480, 10, 5, byteString({0, 0, 0, 3}), props(0)},
      {"a tie without a direction", "tai", {}, 480, 10, 8, byteString({0, 2}), props(0)},
      {"a tie to the right", "tai", {{"dir", "r"}}, 480, 10, 8, byteString({0, 1}), props(0)},
      {"an accidental keeps the low byte", "note.key", {{"trans", "-1"}}, 480, 10, 6, byteString({0, 255}),
       props(0)},
  };
  for (const ItemCase& c : cases) expectItem(c);
}

// The articulation marks are kind 11 with a two-byte mark number, and carry gate (77) before
// velocity (71); accent alone drops the gate it was given. Open and close are kind 10 with one
// more byte, which tells open, open.s and open.e apart as 0, 1 and 2. An unknown, empty or missing
// mark is still written, as kind 10 with number 0. Fermata puts its single value in both ends of
// the range. Pedal on moves from 480 to 477 and from row 10 to 9; pedal off stays where it is.
TEST(qof0700Items, Marks) {
  const ItemCase cases[] = {
      {"accent: velocity only", "symbol", {{"symbol", "accent"}, {"velo", "90"}, {"gate", "40"}}, 480, 10, 11,
       byteString({0}) + le16(6), props(1) + word(71, 90)},
      {"accent2: gate first", "symbol", {{"symbol", "accent2"}, {"gate", "50"}, {"velo", "80"}}, 480, 10, 11,
       byteString({0}) + le16(7), props(2) + word(77, 50) + word(71, 80)},
      {"tenuto", "symbol", {{"symbol", "tenuto"}}, 480, 10, 11, byteString({0}) + le16(1),
       props(2) + word(77, 0) + word(71, 0)},
      {"staccato", "symbol", {{"symbol", "stacc"}}, 480, 10, 11, byteString({0}) + le16(3),
       props(2) + word(77, 0) + word(71, 0)},
      {"marcato", "symbol", {{"symbol", "marterato"}}, 480, 10, 11, byteString({0}) + le16(4),
       props(2) + word(77, 0) + word(71, 0)},
      {"staccatissimo", "symbol", {{"symbol", "stacc.s"}}, 480, 10, 11, byteString({0}) + le16(5),
       props(2) + word(77, 0) + word(71, 0)},
      {"open", "symbol", {{"symbol", "open"}}, 480, 10, 10, byteString({0}) + le16(8) + byteString({0}), props(0)},
      {"open.s", "symbol", {{"symbol", "open.s"}}, 480, 10, 10, byteString({0}) + le16(8) + byteString({1}), props(0)},
      {"open.e", "symbol", {{"symbol", "open.e"}}, 480, 10, 10, byteString({0}) + le16(8) + byteString({2}), props(0)},
      {"close", "symbol", {{"symbol", "close"}}, 480, 10, 10, byteString({0}) + le16(9) + byteString({0}), props(0)},
      {"an unknown mark", "symbol", {{"symbol", "circle"}}, 480, 10, 10, byteString({0}) + le16(0) + byteString({0}),
       props(0)},
      {"an empty mark", "symbol", {{"symbol", ""}}, 480, 10, 10, byteString({0}) + le16(0) + byteString({0}), props(0)},
      {"no mark at all", "symbol", {}, 480, 10, 10, byteString({0}) + le16(0) + byteString({0}), props(0)},
      {"fermata", "symbol", {{"symbol", "fermata"}, {"fermata", "30"}}, 480, 10, 16, byteString({0}),
       props(1) + range(70, 30, 30, 0)},
      {"pedal on: before and above its place", "symbol", {{"symbol", "pedal.on"}}, 477, 9, 26, byteString({0}),
       props(1) + word(93, 127)},
      {"pedal off", "symbol", {{"symbol", "pedal.off"}}, 480, 10, 25, byteString({0}), props(0)},
  };
  for (const ItemCase& c : cases) expectItem(c);
}

// An arpeggio's step is 256 divided by its length: 32 gives 8, 4 gives 64, and 12 gives 21 from
// 21.33. A tremolo turns its length into a code that does not follow the size: 8 is 1, 16 is 2, 12
// is 3 and 64 is 4. A trill writes its length as it is and codes a flat as 2 and a sharp as 0.
TEST(qof0700Items, Ornaments) {
  // The curve of a velocity range: 100 - 2p rising, 2p - 100 otherwise.
  const ItemCase cases[] = {
      {"a trill with a flat", "tr", {{"len", "16"}, {"note.key", "-1"}, {"velo.s", "60"}, {"velo.n", "70"}}, 480, 10,
       29, byteString({0, 16, 2}), props(1) + range(71, 60, 70, 0)},
      {"a trill with a sharp", "tr", {{"len", "16"}, {"note.key", "1"}}, 480, 10, 29, byteString({0, 16, 0}),
       props(1) + range(71, 0, 0, 0)},
      {"arpeggio of 32nds", "arp", {{"len", "32"}}, 480, 10, 28, byteString({0, 1}) + le16(8),
       props(1) + range(71, 0, 0, -100)},
      {"arpeggio of quarters downwards", "arp",
       {{"len", "4"}, {"dir", "d"}, {"velo.s", "40"}, {"velo.e", "100"}, {"velo.c", "25"}}, 480, 10, 28,
       byteString({0, 2}) + le16(64), props(1) + range(71, 40, 100, 50)},
      {"arpeggio of 12ths rounds toward zero", "arp", {{"len", "12"}}, 480, 10, 28, byteString({0, 1}) + le16(21),
       props(1) + range(71, 0, 0, -100)},
      {"tremolo of 16ths", "trem", {{"len", "16"}}, 480, 10, 30, byteString({0, 2, 1}), props(1) + range(71, 0, 0, -100)},
      {"tremolo of 12ths", "trem", {{"len", "12"}}, 480, 10, 30, byteString({0, 3, 1}), props(1) + range(71, 0, 0, -100)},
      {"tremolo of 8ths", "trem", {{"len", "8"}}, 480, 10, 30, byteString({0, 1, 1}), props(1) + range(71, 0, 0, -100)},
      {"tremolo of 64ths, falling", "trem", {{"len", "64"}, {"velo.s", "100"}, {"velo.e", "20"}, {"velo.c", "75"}}, 480,
       10, 30, byteString({0, 4, 1}), props(1) + range(71, 100, 20, 50)},
      {"attack, short, on the base", "atk", {{"len", "8"}, {"short", ""}, {"base", "atk"}, {"velo.s", "90"}}, 480, 10,
       27, byteString({0, 8, 1}), props(2) + word(71, 90) + word(69, 100)},
      {"attack without parameters", "atk", {}, 480, 10, 27, byteString({0, 0, 0}),
       props(2) + word(71, 0) + word(69, 0)},
  };
  // The curves worked out: 40 to 100 with 25 rises, so 100 - 50 is 50; 100 to 20 with 75 falls, so
  // 150 - 100 is 50. Without velocities both ends are 0, which does not count as rising, and the
  // curve is -100. The trill has no velo.c and its curve stays 0.
  for (const ItemCase& c : cases) expectItem(c);
}

// An arpeggio without a length has nothing to divide by: its step is 0 and
// the rest of the item is written as usual.
TEST(qof0700Items, ArpeggioWithoutLengthHasStepZero) {
  // A missing length, an empty one and a written 0 all come to the same divisor 0. The first case
  // also rises from 10 to 20 with no velo.c, so its curve is 100, while the other two have equal
  // ends and get -100.
  const ItemCase cases[] = {
      {"no len", "arp", {{"velo.s", "10"}, {"velo.e", "20"}}, 480, 10, 28, byteString({0, 1}) + le16(0),
       props(1) + range(71, 10, 20, 100)},
      {"empty len", "arp", {{"len", ""}}, 480, 10, 28, byteString({0, 1}) + le16(0), props(1) + range(71, 0, 0, -100)},
      {"len 0", "arp", {{"len", "0"}, {"dir", "d"}}, 480, 10, 28, byteString({0, 2}) + le16(0),
       props(1) + range(71, 0, 0, -100)},
  };
  for (const ItemCase& c : cases) expectItem(c);
}

// The text itself chooses the kind, and only an exact match counts: "stacc." is an articulation
// and "stacc" plain text, "f " with its blank no dynamic. Dynamics and accent texts go to row 11
// and end with the text's own zero byte. Articulation texts go to row 14 and add a 0, plain texts
// go there too and add 0 and 2. "legatis." writes a fixed 128 under id 75. A memo goes to row 13,
// and its last byte is 1 only for the small style.
TEST(qof0700Items, Texts) {
  const ItemCase cases[] = {
      {"a dynamic", "text", {{"text", "mf"}}, 480, 11, 12, byteString({0}) + text("mf"), props(0)},
      {"every dynamic word", "text", {{"text", "ppp"}}, 480, 11, 12, byteString({0}) + text("ppp"), props(0)},
      {"an accent text", "text", {{"text", "sfz"}, {"velo", "110"}}, 480, 11, 31, byteString({0}) + text("sfz"),
       props(1) + word(71, 110)},
      {"rinf", "text", {{"text", "rinf"}}, 480, 11, 31, byteString({0}) + text("rinf"), props(1) + word(71, 0)},
      {"an articulation text", "text", {{"text", "stacc."}, {"gate", "50"}}, 480, 14, 13,
       byteString({0}) + text("stacc.") + byteString({0}), props(1) + word(77, 50)},
      {"legato", "text", {{"text", "legato"}}, 480, 14, 13, byteString({0}) + text("legato") + byteString({0}),
       props(1) + word(77, 0)},
      {"legatissimo", "text", {{"text", "legatis."}}, 480, 14, 14, byteString({0}) + text("legatis.") + byteString({0}),
       props(1) + word(75, 128)},
      {"mute", "text", {{"text", "mute"}, {"mute", "1"}}, 480, 14, 15, byteString({0}) + text("mute") + byteString({0}),
       props(1) + word(74, 1)},
      {"a plain text", "text", {{"text", "Allegro"}}, 480, 14, 33,
       byteString({0}) + text("Allegro") + byteString({0, 2}), props(0)},
      {"staccato without its point is plain text", "text", {{"text", "stacc"}}, 480, 14, 33,
       byteString({0}) + text("stacc") + byteString({0, 2}), props(0)},
      {"a dynamic with a blank after it is plain text", "text", {{"text", "f "}}, 480, 14, 33,
       byteString({0}) + text("f ") + byteString({0, 2}), props(0)},
      {"sfzp is plain text", "text", {{"text", "sfzp"}}, 480, 14, 33, byteString({0}) + text("sfzp") + byteString({0, 2}),
       props(0)},
      {"blanks in a value are kept", "text", {{"text", "dolce  espr."}}, 480, 14, 33,
       byteString({0}) + text("dolce  espr.") + byteString({0, 2}), props(0)},
      {"no text at all", "text", {}, 480, 14, 33, byteString({0}) + text("") + byteString({0, 2}), props(0)},
      {"a memo in small print", "memo", {{"text", "hello"}, {"style", "small"}}, 480, 13, 38,
       byteString({0}) + text("hello") + byteString({1}), props(0)},
      {"a memo", "memo", {{"text", "hello"}, {"style", "large"}}, 480, 13, 38, byteString({0}) + text("hello") +
       byteString({0}), props(0)},
  };
  for (const ItemCase& c : cases) expectItem(c);
}

// A parameter may be there and empty, which is not the same as missing: a tempo without a base
// gets 4, one with an empty base gets 0. The display flags and "bra" count by being there at all.
// L'istesso with base 0 becomes another kind, 41 instead of 40, on row 14 and with no values. A
// chord is written only if its text starts with 25, and that number itself is left out of the
// stream.
TEST(qof0700Items, TempoChordsClefsAndLines) {
  const ItemCase cases[] = {
      {"a tempo without a base", "tempo", {{"name", "Allegro"}, {"tempo", "140"}}, 480, 11, 17,
       byteString({0}) + text("Allegro") + byteString({4, 0}) + le16(140) + byteString({0, 0}), props(0)},
      {"a tempo shown with its number", "tempo",
       {{"name", "Allegro"}, {"tempo", "140"}, {"disp.tempo", ""}, {"disp.mm", ""}, {"base", "2"}, {"dot", "1"}}, 480,
       11, 17, byteString({0}) + text("Allegro") + byteString({2, 1}) + le16(140) + byteString({1, 1}), props(0)},
      {"an empty base is there, and 0", "tempo", {{"base", ""}}, 480, 11, 17,
       byteString({0}) + text("") + byteString({0, 0}) + le16(0) + byteString({0, 0}), props(0)},
      {"l'istesso with notes", "listesso", {{"base", "4"}, {"dot", "0"}, {"base.from", "8"}, {"dot.from", "1"}}, 480, 11,
       40, byteString({0, 4, 0, 8, 1, 0}), props(0)},
      {"l'istesso in brackets", "listesso", {{"base", "2"}, {"bra", ""}}, 480, 11, 40, byteString({0, 2, 0, 0, 0, 1}),
       props(0)},
      {"plain l'istesso", "listesso", {{"base", "0"}, {"base.from", "8"}}, 480, 14, 41, byteString({0}), props(0)},
      {"a chord", "chord", {{"data", "25 1 2 3"}}, 480, 13, 39, byteString({0, 1, 2, 3}), props(0)},
      {"a text that is no chord", "chord", {{"data", "24 1"}}, 480, 13, 39, byteString({0}), props(0)},
      {"G clef", "cref", {{"symbol", "toon"}}, 480, 10, 2, byteString({0, 1}), props(0)},
      {"F clef", "cref", {{"symbol", "heon"}}, 480, 10, 2, byteString({0, 2}), props(0)},
      {"C clef", "cref", {{"symbol", "haon"}}, 480, 10, 2, byteString({0, 3}), props(0)},
      {"percussion clef", "cref", {{"symbol", "perc"}}, 480, 10, 2, byteString({0, 4}), props(0)},
      {"an unknown clef", "cref", {{"symbol", "Heon"}}, 480, 10, 2, byteString({0, 0}), props(0)},
      {"an octave down, classic", "oct", {{"oct", "-1"}, {"disp", "classic"}}, 480, 12, 9, byteString({0, 255, 2, 1}),
       props(0)},
      {"an octave up, simple", "oct", {{"oct", "1"}, {"disp", "simple"}}, 480, 12, 9, byteString({0, 1, 1, 1}),
       props(0)},
      {"no octave", "oct", {{"disp", "classic"}}, 480, 12, 9, byteString({0, 1, 1, 2}), props(0)},
      {"unison coll", "unison", {{"oct", "1"}, {"disp", "coll"}}, 480, 11, 37, byteString({0, 1, 1, 1, 1}), props(0)},
      {"unison coll, classic", "unison", {{"oct", "-1"}, {"disp", "coll"}, {"disp.oct", "classic"}}, 480, 11, 37,
       byteString({0, 255, 1, 2, 1}), props(0)},
      {"unison without coll", "unison", {{"oct", "1"}}, 480, 11, 37, byteString({0, 1, 0, 0, 1}), props(0)},
      {"unison coll without octave", "unison", {{"disp", "coll"}, {"disp.oct", "classic"}}, 480, 11, 37,
       byteString({0, 1, 1, 0, 2}), props(0)},
      {"a key without origin", "part.key", {{"key", "-3"}}, 480, 10, 3, byteString({0, 253, 253}), props(0)},
      {"a key with origin", "part.key", {{"key", "2"}, {"org", "0"}}, 480, 10, 3, byteString({0, 2, 0}), props(0)},
  };
  // The last byte of "oct" and "unison" is 1 when an octave is given and 2 when it is missing; the
  // octave is then written as 1 and the classic display is not taken over. A part key without
  // "org" repeats its key as the origin, so -3 gives 253 twice.
  for (const ItemCase& c : cases) expectItem(c);
}

// The pass numbers are parameter names, and their presence is what counts: "4" with the value "0"
// still marks pass 4. Pass n sets byte n after the leading 0. Jumps and signs have four such bytes
// and drop "5"; volta and take have eight and drop "9". For "fine" the pass bytes stay 0 even with
// "1" given. "dc" and "ds" add a last byte for senzarep.
TEST(qof0700Items, RepeatsAndJumps) {
  const ItemCase cases[] = {
      {"fine", "fine", {{"1", ""}}, 479, 11, 20, byteString({0, 0, 0, 0, 0}), props(0)},
      {"da capo on pass 2, without repeats", "dc", {{"2", ""}, {"senzarep", ""}, {"5", ""}}, 479, 11, 19,
       byteString({0, 0, 1, 0, 0, 1}), props(0)},
      {"dal segno", "ds", {{"1", ""}, {"4", "0"}}, 479, 11, 21, byteString({0, 1, 0, 0, 1, 0}), props(0)},
      {"segno", "senyo", {{"4", ""}}, 479, 14, 22, byteString({0, 0, 0, 0, 1}), props(0)},
      {"coda", "coda", {{"1", ""}}, 479, 12, 24, byteString({0, 1, 0, 0, 0}), props(0)},
      {"to coda", "to.coda", {{"3", ""}}, 479, 14, 23, byteString({0, 0, 0, 1, 0}), props(0)},
      {"volta 1 and 8", "sec", {{"1", ""}, {"8", ""}, {"9", ""}}, 480, 10, 18, byteString({0, 1, 0, 0, 0, 0, 0, 0, 1}),
       props(0)},
      {"take 2", "take", {{"2", ""}}, 480, 11, 1, byteString({0, 0, 1, 0, 0, 0, 0, 0, 0}), props(0)},
      {"repeat three times to the end", "rep", {{"cnt", "3"}, {"end", ""}}, 480, 11, 42, byteString({0, 3, 2}),
       props(0)},
      {"repeat without parameters", "rep", {}, 480, 11, 42, byteString({0, 0, 1}), props(0)},
  };
  // The jumps and signs from "fine" to "to.coda" are written one tick early, at 479, and only the
  // head shows it. Volta, take and repeat stay at 480. A repeat's last byte is 2 with "end" and 1
  // without.
  for (const ItemCase& c : cases) expectItem(c);
}

// The signature's binary form stands alone, without a leading byte.
TEST(qof0700Items, TimeSignature) {
  // The last entry is empty: a signature without data must still have a binary form and be
  // written.
  const char* const words[] = {"0 0 0 0 1 8 6", "1 2 0 0 2 4 2 8 3", ""};
  for (const char* w : words) {
    SCOPED_TRACE(w);
    qofData store;
    ASSERT_TRUE(readItems70(store, oneItem("sig", {{"data", w}})));
    ASSERT_EQ(itemCount(store), 1);
    // The expected bytes come from qocItemSig, given the same text. The check is thus that the
    // reader and that class agree, and a change to the class's binary form moves both sides
    // together.
    qocItemSig sig;
    sig.setProperty("data", w);
    qoByteBuffer binary;
    ASSERT_TRUE(sig.writeBinary(binary));
    qofDataRec148* item = itemAt(store, 0);
    EXPECT_EQ(streamBytes(item->data1), head(480, 10, 4));
    // Built from pointer and size, since the binary form may hold zero bytes at which a plain C
    // string would end.
    EXPECT_EQ(streamBytes(item->data2), std::string(reinterpret_cast<const char*>(binary.data), binary.size));
    EXPECT_EQ(streamBytes(item->data3), le32(0));
  }
}

// The row's fields land in the record as written; a short row reads the
// fields it lacks as 0 and empty.
TEST(qof0700Items, ItemRowFields) {
  // The second row stops after two fields, so it has no keyword, and without a keyword nothing is
  // written to its head either.
  qofData store;
  ASSERT_TRUE(readItems70(store, table70("symbol", row70({"17", "2", "5", "-40", "-3", "1.0", "rest"}) +
                                                            row70({"4", "1"}))));
  ASSERT_EQ(itemCount(store), 2);
  qofDataRec148* full = itemAt(store, 0);
  EXPECT_EQ(full->itemIndex, 17);
  EXPECT_EQ(full->offset, 2);
  EXPECT_EQ(full->unit, 5);
  EXPECT_EQ(full->numbers[0], -40);
  EXPECT_EQ(full->numbers[1], -3);
  EXPECT_STREQ(full->keyword.text(), "rest");
  // The row -3 takes one byte, 253, while the position -40 takes four: 216, 255, 255, 255. "rest"
  // shifts neither.
  EXPECT_EQ(streamBytes(full->data1), head(-40, 253, 5));
  qofDataRec148* shortRow = itemAt(store, 1);
  EXPECT_EQ(shortRow->itemIndex, 4);
  EXPECT_EQ(shortRow->offset, 1);
  EXPECT_EQ(shortRow->unit, 0);
  EXPECT_STREQ(shortRow->keyword.text(), "");
  EXPECT_EQ(streamBytes(shortRow->data1), "");
}

// A "fine" at the start of its bar is written one tick before it.
TEST(qof0700Items, FineAtPositionZero) {
  qofData store;
  ASSERT_TRUE(readItems70(store, oneItem("fine", {}, "0")));
  // 0 - 1 is kept as -1, four bytes of 255; it is not held at 0.
  EXPECT_EQ(streamBytes(itemAt(store, 0)->data1), head(-1, 11, 20));
}

// Keywords are whole and case-sensitive: an unknown one keeps its record
// with empty streams and its parameters.
TEST(qof0700Items, UnknownKeywordKeepsEmptyStreams) {
  // A wrong capital, a trailing blank, a table's name and nothing at all: near misses that must
  // not be trimmed or folded into a known keyword.
  const char* const keywords[] = {"Note", "note ", "symbol.prm", ""};
  for (const char* k : keywords) {
    SCOPED_TRACE(k);
    qofData store;
    ASSERT_TRUE(readItems70(store, oneItem(k, {{"len", "8"}})));
    ASSERT_EQ(itemCount(store), 1);
    qofDataRec148* item = itemAt(store, 0);
    EXPECT_STREQ(item->keyword.text(), k);
    EXPECT_EQ(streamBytes(item->data1), "");
    EXPECT_EQ(streamBytes(item->data2), "");
    EXPECT_EQ(streamBytes(item->data3), "");
    // The parameter is joined to the item by its place, before and apart from any meaning of the
    // keyword, so it can still be looked up here.
    EXPECT_STREQ(item->valueOf("len").text(), "8");
  }
}

// Parameters name their item by its place among the item rows (from 0, in
// file order), whatever number the row itself carries; they may come
// before their item, or in a table before the item table.
TEST(qof0700Items, ParametersFindTheirItemByRowPlace) {
  // The rows are numbered 9, 8, 7 and 0 so that number and place disagree: the row numbered 0
  // stands at place 3. Joining by number would give the parameters for 0 to the last item instead
  // of the first.
  std::string items = table70("symbol", row70({"9", "0", "1", "0", "0", "0.0", "rest"}) +
                                                row70({"8", "0", "1", "0", "0", "0.0", "rest"}) +
                                                row70({"7", "0", "1", "0", "0", "0.0", "rest"}) +
                                                row70({"0", "0", "1", "0", "0", "0.0", "rest"}));
  // Place 3 gets two lengths, 16 and then 4, to show which one is used; place 0 gets two different
  // keys. Places 1 and 2 get none and must keep a rest's defaults.
  std::string params = table70("symbol.prm", row70({"3", "len", "16"}) + row70({"0", "len", "2"}) +
                                                     row70({"3", "len", "4"}) + row70({"0", "dot", "1"}));
  const struct {
    const char* what;
    std::string file;
  } orders[] = {
      {"parameters after the items", items + params},
      {"parameters before the items", params + items},
  };
  // Both orders must give the same streams, so an item's data cannot be written before both tables
  // have been read.
  for (const auto& o : orders) {
    SCOPED_TRACE(o.what);
    qofData store;
    ASSERT_TRUE(readItems70(store, o.file));
    ASSERT_EQ(itemCount(store), 4);
    // The first of two lines with one key counts.
    EXPECT_EQ(streamBytes(itemAt(store, 3)->data2), byteString({0, 16, 0, 1}));
    // The row's own number is kept in the record although it plays no part in the joining.
    EXPECT_EQ(itemAt(store, 3)->itemIndex, 0);
    EXPECT_EQ(streamBytes(itemAt(store, 0)->data2), byteString({0, 2, 1, 1}));
    EXPECT_EQ(streamBytes(itemAt(store, 1)->data2), byteString({0, 0, 0, 1}));
    // Every line stays attached, in file order.
    ASSERT_EQ(itemAt(store, 3)->properties.count(), 2);
    EXPECT_STREQ(itemAt(store, 3)->properties.get(1)->value.text(), "4");
    ASSERT_EQ(itemAt(store, 0)->properties.count(), 2);
    EXPECT_STREQ(itemAt(store, 0)->properties.get(1)->key.text(), "dot");
  }
}

// A parameter line for an item place below 0 or past the last item row
// names no item: it is skipped, the item rows and the other lines are
// read and kept.
TEST(qof0700Items, ParameterOutsideTheItemRowsIsSkipped) {
  qofData store;
  // With two item rows the valid places are 0 and 1, so 2 is the first one past the end; -1 and
  // 2000000000 test the far sides of the range. Only the last line names an item.
  ASSERT_TRUE(readItems70(store, table70("symbol", row70({"0", "0", "1", "0", "0", "0.0", "rest"}) +
                                                            row70({"1", "0", "1", "0", "0", "0.0", "tai"})) +
                                      table70("symbol.prm", row70({"-1", "len", "8"}) +
                                                                    row70({"2", "dir", "r"}) +
                                                                    row70({"2000000000", "len", "8"}) +
                                                                    row70({"1", "dir", "r"}))));
  ASSERT_EQ(itemCount(store), 2);
  // The store's list keeps all four lines; skipping concerns only the link to an item.
  EXPECT_EQ(store.lists[qofData::kSymbolParamList].count(), 4);
  EXPECT_EQ(itemAt(store, 0)->properties.count(), 0);
  // The rest keeps its defaults, which shows that the length meant for -1 was not given to the
  // first item.
  EXPECT_EQ(streamBytes(itemAt(store, 0)->data2), byteString({0, 0, 0, 1}));
  ASSERT_EQ(itemAt(store, 1)->properties.count(), 1);
  EXPECT_EQ(streamBytes(itemAt(store, 1)->data2), byteString({0, 1}));
}

// Parameter lines without any item row are kept in the store and name
// nothing.
TEST(qof0700Items, ParametersWithoutItems) {
  qofData store;
  ASSERT_TRUE(readItems70(store, table70("symbol.prm", row70({"0", "len", "8"}))));
  EXPECT_EQ(itemCount(store), 0);
  ASSERT_EQ(store.lists[qofData::kSymbolParamList].count(), 1);
  const qofSymbolParamRec* p = static_cast<qofSymbolParamRec*>(store.lists[qofData::kSymbolParamList].at(0));
  // The record holds the place as it was read, even though no item stands there.
  EXPECT_EQ(p->number, 0);
  EXPECT_STREQ(p->name.text(), "len");
  EXPECT_STREQ(p->value.text(), "8");
}

}  // namespace items70Test
