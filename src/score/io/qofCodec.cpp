/*
 * Maps program codes to the numbers kept in files and back, builds the settings file paths, and
 * reads and writes font descriptions. A value goes out through encodeN and comes back through
 * decodeN with the same N; both lean on a few static helpers that keep a range, keep a set or
 * search a pair table. No translation reports an error: an unknown value becomes that direction's
 * default, so a round trip restores just the values the pair knows. The methods share no changing
 * state and need no call order, but the two font methods must agree on field order and width.
 */
#include "qofCodec.h"

#include <cstddef>
#include <initializer_list>
#include <new>

#include "qoByteBuffer.h"
#include "qoFindFile.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qoStrList.h"
#include "qoaPath.h"
#include "qocScorePosition.h"

// The settings file number of this program: a newer program writes a higher
// one beside ours and we keep reading ours.
static const int kConfigNumber = 33;

// Item type code and its stored kind. Type codes 1, 2 and 34 are not
// stored; stored kind 34 names no type; 55 is stored but has no item class.
// Stored kinds 32 and 33 are the text (36) and articulation (43) items, not
// the file-only types 25 and 26, which are stored as 45 and 46: these are
// the numbers of the existing files.
static const struct {
  // Neither column repeats a value, so a scan by either side has at most one match. A new row that
  // repeated a kind would read back as the earlier row's type.
  int typeCode;
  int kind;
} kItemKinds[] = {
    {3, 60},  {4, 61},  {5, 62},  {6, 4},   {7, 64},  {8, 17},  {9, 49},  {10, 48}, {11, 40},
    {12, 41}, {13, 20}, {14, 19}, {15, 21}, {16, 22}, {17, 23}, {18, 24}, {19, 18}, {20, 42},
    {21, 39}, {22, 56}, {23, 1},  {24, 57}, {25, 45}, {26, 46}, {27, 8},  {28, 29}, {29, 30},
    {30, 28}, {31, 27}, {32, 25}, {33, 26}, {35, 12}, {36, 32}, {37, 13}, {38, 14}, {39, 15},
    {40, 54}, {41, 35}, {42, 36}, {43, 33}, {44, 65}, {45, 31}, {46, 11}, {47, 10}, {48, 58},
    {49, 16}, {50, 63}, {51, 43}, {52, 44}, {53, 50}, {54, 51}, {55, 52}, {56, 53}, {57, 2},
    {58, 3},  {59, 6},  {60, 9},  {61, 37}, {62, 38}, {63, 47}, {64, 55}, {65, 59}, {66, 5},
    {67, 7},
};

// One row of a reordering table: from is the program value, to the stored value. One table serves
// both halves of a pair, so the two directions cannot drift apart.
struct CodePair {
  int from;
  int to;
};

// Both bounds are inclusive. The default may lie inside the range: keepRange(7, 0, 4, 1) gives 1,
// the same answer as a real 1, so a caller cannot tell a replaced value from a kept one.
static int keepRange(int value, int low, int high, int otherwise) {
  return value >= low && value <= high ? value : otherwise;
}

// For kept values with gaps. The callers leave the default out of the set, yet it still maps to
// itself: with {0, 2, 3} and default 1, a 1 falls through the loop and comes out as 1, and so does
// a 9.
static int keepSet(int value, std::initializer_list<int> set, int otherwise) {
  for (int member : set)
    if (member == value) return value;
  return otherwise;
}

// N is deduced from the array, so a table can gain rows without a separate count. The scan stops
// at the first match, so a repeated from value would hide the later row.
template <size_t N>
static int lookup(int value, const CodePair (&table)[N], int otherwise) {
  for (const CodePair& entry : table)
    if (entry.from == value) return entry.to;
  return otherwise;
}

// Searches the same rows by their stored side, so stored values must be unique within a table. No
// table here stores 0, so a written default of 0 finds no row and reads as the default again.
template <size_t N>
static int lookupBack(int value, const CodePair (&table)[N], int otherwise) {
  for (const CodePair& entry : table)
    if (entry.to == value) return entry.from;
  return otherwise;
}

// Differs from mapIsOne, which turns 2 or -1 into 0: here both give 1.
static int nonzeroIsOne(int value) {
  return value != 0 ? 1 : 0;
}

qofCodec::qofCodec() {}

qofCodec::~qofCodec() {}

// The null test keeps both path methods usable when there is no path object.
static qoStr configFolder() {
  qoaPath* path = qoaPath::instance();
  return path ? path->configFolder() : qoStr("");
}

// Padding to four digits makes byte order and numeric order agree, which the backward walk in
// findConfigFile relies on. The temporary behind text() lives until the whole expression ends, so
// its pointer holds through the formatting.
qoStr qofCodec::configFileName() {
  return strFormat("%s\\%04d.qomvacfg", configFolder().text(), kConfigNumber);
}

// Every way out returns a path. The fallback is used when there is no folder, when the listing
// fails, or when each file found carries a number above ours; nothing here checks that the
// fallback file exists.
qoStr qofCodec::findConfigFile() {
  qoStr folder = configFolder();
  qoStr fallback = strFormat("%s\\config.dat", folder.text());
  // Without a folder the pattern would search the current drive's root.
  if (folder.length() == 0) return fallback;
  qoFindFile finder;
  qoStrList files;
  if (!finder.listFiles(&files, folder, "*.qomvacfg")) return fallback;
  // Ascending byte order read from the end is the descending order.
  finder.sortByName(&files);
  // With 0031, 0033 and 0035 present, the walk meets 0035 first, skips it because 35 is above 33,
  // and returns 0033.
  for (int i = files.count() - 1; i >= 0; --i) {
    qoStr file = files.get(i);
    // The bound is inclusive, or the program would pass over the very file it writes itself.
    if (file.fileTitle().toInt() <= kConfigNumber) return file;
  }
  return fallback;
}

// The appends go untested one by one; the single failure() check at the end covers them. A face of
// 5 bytes takes 1 + 6 + 2 + 2 + 4 + 3 = 18 bytes in all.
bool qofCodec::writeFontSpec(qoByteBuffer& out, const qoFontSpec& font) {
  out.appendUInt8(0);
  out.appendShortString(font.face);
  out.appendInt16(font.points);
  out.appendInt16(font.weight);
  out.appendInt32(font.charSet);
  // A flag counts as set just when it equals 1, so a 2 or -1 is written as 0.
  out.appendUInt8(font.italic == 1 ? 1 : 0);
  out.appendUInt8(font.underline == 1 ? 1 : 0);
  out.appendUInt8(font.strikeOut == 1 ? 1 : 0);
  return !out.failure();
}

bool qofCodec::readFontSpec(qoMemReader& in, qoFontSpec& font) {
  // The old contents of font are gone from here on, even when the read fails.
  font.reset();
  // The byte must be consumed although its value is ignored, or the face length would be taken
  // from it and the later fields would shift.
  in.readByte();  // version: every version has this form
  font.face = in.readShortString();
  font.points = in.readInt16();
  font.weight = in.readInt16();
  font.charSet = in.readInt32();
  // Any nonzero byte becomes 1, the one value writeFontSpec writes as set, so a flag that was read
  // survives being written again.
  font.italic = in.readByte() != 0 ? 1 : 0;
  font.underline = in.readByte() != 0 ? 1 : 0;
  font.strikeOut = in.readByte() != 0 ? 1 : 0;
  // Tested once after all fields, so on false the font may be partly filled and should not be
  // used.
  return !in.failed;
}

qocScorePositionBase* qofCodec::createRecord(int kind) {
  if (kind != 1) return nullptr;
  // With nothrow, exhausted memory gives null just as an unknown kind does, so callers need one
  // null test for both.
  return new (std::nothrow) qocScorePosition();
}

// The two numberings overlap: type 25 gives kind 45, while type 45 gives kind 31. Translating a
// value twice therefore yields a different, valid-looking code. No row has kind 0, so 0 is
// unambiguous.
int qofCodec::encodeItemKind(int typeCode) {
  for (const auto& entry : kItemKinds)
    if (entry.typeCode == typeCode) return entry.kind;
  return 0;
}

// A nonzero result does not prove that an item can be made: kind 52 gives type 55, which has no
// item class.
int qofCodec::decodeItemKind(int kind) {
  for (const auto& entry : kItemKinds)
    if (entry.kind == kind) return entry.typeCode;
  return 0;
}

// Pairs 3, 27, 29 and 33 share this in both directions, so a change here alters all of them.
int qofCodec::mapKeep12(int value) {
  return keepRange(value, 1, 2, 0);
}

// Pairs 4, 36, 38 and 43 rest on this; pairs 51 and 56 spell out the same test themselves.
int qofCodec::mapIsOne(int value) {
  return value == 1 ? 1 : 0;
}

// Serves pairs 14, 35, 61, 62, 64 and 68 both ways, but pair 15 in writing only.
int qofCodec::mapKeep123(int value) {
  return keepRange(value, 1, 3, 0);
}

// Pair 1: 1, 6 and 24 move to the end (38, 39, 40); the values between
// close up by one, two and three.
int qofCodec::encode1(int value) {
  if (value == 1) return 38;
  if (value == 6) return 39;
  if (value == 24) return 40;
  // Here 5 gives 4, 7 gives 5, 23 gives 21, 25 gives 22 and 40 gives 37, which leaves 38 to 40
  // free for the three moved values.
  if (value >= 2 && value <= 5) return value - 1;
  if (value >= 7 && value <= 23) return value - 2;
  if (value >= 25 && value <= 40) return value - 3;
  return 0;
}

// Undoes encode1 with its ranges restated in stored numbers: 30 was stored as 27, which falls in
// 22 to 37 and gets its 3 back.
int qofCodec::decode1(int value) {
  if (value == 38) return 1;
  if (value == 39) return 6;
  if (value == 40) return 24;
  if (value >= 1 && value <= 4) return value + 1;
  if (value >= 5 && value <= 21) return value + 2;
  if (value >= 22 && value <= 37) return value + 3;
  return 0;
}

// The shift leaves stored 0 free for unknown values: 2 becomes 1 and 17 becomes 16, while 1 and 18
// become 0.
int qofCodec::encode2(int value) {
  return value >= 2 && value <= 17 ? value - 1 : 0;
}

// Stored 0 must stay 0; adding one to it would turn an unknown value into 1.
int qofCodec::decode2(int value) {
  return value >= 1 && value <= 16 ? value + 1 : 0;
}

int qofCodec::encode3(int value) { return mapKeep12(value); }
int qofCodec::decode3(int value) { return mapKeep12(value); }
int qofCodec::encode4(int value) { return mapIsOne(value); }
int qofCodec::decode4(int value) { return mapIsOne(value); }

// The stored 2 stands for -1, so a program value of 2 is unknown here and is written as 0.
int qofCodec::encode5(int value) {
  if (value == -1) return 2;
  return value == 1 ? 1 : 0;
}

int qofCodec::decode5(int value) {
  if (value == 2) return -1;
  return value == 1 ? 1 : 0;
}

int qofCodec::encode6(int value) { return keepRange(value, 1, 4, 0); }
int qofCodec::decode6(int value) { return keepRange(value, 1, 4, 0); }
int qofCodec::encode7(int value) { return nonzeroIsOne(value); }
int qofCodec::decode7(int value) { return nonzeroIsOne(value); }
int qofCodec::encode8(int value) { return keepRange(value, 1, 4, 0); }
int qofCodec::decode8(int value) { return keepRange(value, 1, 4, 0); }
// 0 is a real value in this pair, so the default is 1: both 5 and -1 become 1.
int qofCodec::encode9(int value) { return keepRange(value, 0, 4, 1); }
int qofCodec::decode9(int value) { return keepRange(value, 0, 4, 1); }
int qofCodec::encode10(int value) { return nonzeroIsOne(value); }
int qofCodec::decode10(int value) { return nonzeroIsOne(value); }
int qofCodec::encode11(int value) { return keepRange(value, 1, 3, 0); }
int qofCodec::decode11(int value) { return keepRange(value, 1, 3, 0); }
int qofCodec::encode12(int value) { return nonzeroIsOne(value); }
int qofCodec::decode12(int value) { return nonzeroIsOne(value); }
// 2 is missing from the set because it is the default, and so it still maps to itself.
int qofCodec::encode13(int value) { return keepSet(value, {0, 1, 3, 4, 5, 6, 7, 8}, 2); }
int qofCodec::decode13(int value) { return keepSet(value, {0, 1, 3, 4, 5, 6, 7, 8}, 2); }
int qofCodec::encode14(int value) { return mapKeep123(value); }
int qofCodec::decode14(int value) { return mapKeep123(value); }
int qofCodec::encode15(int value) { return mapKeep123(value); }

// A part of unknown kind reads as a normal part (2).
int qofCodec::decode15(int value) {
  // encode15 writes an unknown kind as 0, and that 0 comes back as 2 here, so such a part changes
  // kind over a round trip.
  return value == 1 || value == 3 ? value : 2;
}

int qofCodec::encode16(int value) { return keepSet(value, {0, 2, 3}, 1); }
int qofCodec::decode16(int value) { return keepSet(value, {0, 2, 3}, 1); }
// 0 is tested apart because 1, which lies between it and the range, is the default: 0 stays 0,
// while 1, 9 and -1 all give 1.
int qofCodec::encode17(int value) { return value == 0 ? 0 : keepRange(value, 2, 8, 1); }
int qofCodec::decode17(int value) { return value == 0 ? 0 : keepRange(value, 2, 8, 1); }
int qofCodec::encode18(int value) { return keepRange(value, 1, 4, 0); }
int qofCodec::decode18(int value) { return keepRange(value, 1, 4, 0); }
int qofCodec::encode19(int value) { return keepRange(value, 1, 18, 0); }
int qofCodec::decode19(int value) { return keepRange(value, 1, 18, 0); }
int qofCodec::encode20(int value) { return keepRange(value, 1, 192, 0); }
int qofCodec::decode20(int value) { return keepRange(value, 1, 192, 0); }
int qofCodec::encode21(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode21(int value) { return keepRange(value, 1, 2, 0); }
// The range starts at 2, so 1 is dropped to 0 along with 6 and above.
int qofCodec::encode22(int value) { return keepRange(value, 2, 5, 0); }
int qofCodec::decode22(int value) { return keepRange(value, 2, 5, 0); }

// 0 must be tested first, since the last line sends everything but 1 to the stored 1. A stray 5 is
// written as 1 and reads back as -1.
int qofCodec::encode23(int value) {
  if (value == 0) return 0;
  return value == 1 ? 2 : 1;
}

int qofCodec::decode23(int value) {
  if (value == 0) return 0;
  return value == 2 ? 1 : -1;
}

int qofCodec::encode24(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode24(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode25(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode25(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode26(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode26(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode27(int value) { return mapKeep12(value); }
int qofCodec::decode27(int value) { return mapKeep12(value); }

// Bar lines 5 and 6 are stored as their plain forms 3 and 4.
int qofCodec::encode28(int value) {
  // This loses information: 5 is written as 3 and decode28 returns 3, so the original code cannot
  // be recovered from the file.
  if (value == 5 || value == 6) return value - 2;
  return keepRange(value, 1, 4, 0);
}

int qofCodec::decode28(int value) { return keepRange(value, 1, 4, 0); }
int qofCodec::encode29(int value) { return mapKeep12(value); }
int qofCodec::decode29(int value) { return mapKeep12(value); }
int qofCodec::encode30(int value) { return keepRange(value, 0, 1, 2); }
int qofCodec::decode30(int value) { return keepRange(value, 0, 1, 2); }
int qofCodec::encode31(int value) { return keepRange(value, 1, 4, 0); }
int qofCodec::decode31(int value) { return keepRange(value, 1, 4, 0); }

// The stored side has gaps: 4, 5, 11, 12 and 14 belong to no row and read as 0.
static const CodePair kPair32[] = {{2, 1}, {3, 2},  {4, 3},  {5, 8},  {6, 6},
                                   {7, 7}, {8, 13}, {9, 15}, {10, 9}, {11, 10}};

int qofCodec::encode32(int value) { return lookup(value, kPair32, 0); }
int qofCodec::decode32(int value) { return lookupBack(value, kPair32, 0); }
int qofCodec::encode33(int value) { return mapKeep12(value); }
int qofCodec::decode33(int value) { return mapKeep12(value); }
int qofCodec::encode34(int value) { return keepRange(value, 1, 3, 0); }
int qofCodec::decode34(int value) { return keepRange(value, 1, 3, 0); }
int qofCodec::encode35(int value) { return mapKeep123(value); }
int qofCodec::decode35(int value) { return mapKeep123(value); }
int qofCodec::encode36(int value) { return mapIsOne(value); }
int qofCodec::decode36(int value) { return mapIsOne(value); }
int qofCodec::encode37(int value) { return keepSet(value, {0, 2, 3}, 1); }
int qofCodec::decode37(int value) { return keepSet(value, {0, 2, 3}, 1); }
int qofCodec::encode38(int value) { return mapIsOne(value); }
int qofCodec::decode38(int value) { return mapIsOne(value); }
int qofCodec::encode39(int value) { return keepRange(value, 1, 2, 0); }

// A row without a stored alignment (0 or unknown) reads as 4.
int qofCodec::decode39(int value) { return keepRange(value, 1, 2, 4); }

// The two moved codes land just above the closed-up run: 11 to 17 become 9 to 15, then 9 and 10
// become 16 and 17.
int qofCodec::encode40(int value) {
  if (value == 9 || value == 10) return value + 7;
  if (value >= 11 && value <= 17) return value - 2;
  return keepRange(value, 1, 8, 0);
}

// Stored 10 falls in 9 to 15 and returns as 12, whereas program value 10 was stored as 17; the two
// numberings must not be mixed.
int qofCodec::decode40(int value) {
  if (value == 16 || value == 17) return value - 7;
  if (value >= 9 && value <= 15) return value + 2;
  return keepRange(value, 1, 8, 0);
}

int qofCodec::encode41(int value) { return keepRange(value, 1, 3, 0); }
int qofCodec::decode41(int value) { return keepRange(value, 1, 3, 0); }
int qofCodec::encode42(int value) { return keepRange(value, 1, 3, 0); }
int qofCodec::decode42(int value) { return keepRange(value, 1, 3, 0); }
int qofCodec::encode43(int value) { return mapIsOne(value); }
int qofCodec::decode43(int value) { return mapIsOne(value); }
int qofCodec::encode44(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode44(int value) { return keepRange(value, 1, 2, 0); }

// Program value 2 has no row and is written as 0, while stored 2 means 3.
static const CodePair kPair45[] = {{1, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};

int qofCodec::encode45(int value) { return lookup(value, kPair45, 0); }
int qofCodec::decode45(int value) { return lookupBack(value, kPair45, 0); }
int qofCodec::encode46(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode46(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode47(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode47(int value) { return keepRange(value, 1, 2, 0); }

// The stored numbers run from 2 to 20, so a stored 1 matches no row and reads as 0.
static const CodePair kPair48[] = {{1, 18},  {2, 17},  {3, 2},   {4, 3},   {5, 4},
                                   {6, 5},   {7, 6},   {8, 7},   {9, 8},   {10, 16},
                                   {11, 9},  {12, 10}, {13, 11}, {14, 12}, {15, 13},
                                   {16, 19}, {17, 14}, {18, 15}, {19, 20}};

int qofCodec::encode48(int value) { return lookup(value, kPair48, 0); }
int qofCodec::decode48(int value) { return lookupBack(value, kPair48, 0); }

// Pair 49: the first kinds are reordered, 15 and 29 move to the end (48,
// 49), the runs between close up by one, two and three.
static const CodePair kPair49[] = {{2, 1}, {3, 2}, {4, 4},  {5, 3},  {6, 7},   {7, 8},
                                   {8, 9}, {9, 6}, {10, 5}, {15, 48}, {29, 49}};

// The runs are computed and the table holds the exceptions. The two do not overlap: 14 gives 13,
// 16 gives 14, 28 gives 26 and 30 gives 27, while 15 reaches the table and gives 48.
int qofCodec::encode49(int value) {
  if (value >= 11 && value <= 14) return value - 1;
  if (value >= 16 && value <= 28) return value - 2;
  if (value >= 30 && value <= 50) return value - 3;
  return lookup(value, kPair49, 0);
}

// The runs cover stored 10 to 47 without a gap, leaving 1 to 9, 48 and 49 to the table. Moving a
// bound here without its partner in encode49 would break the round trip.
int qofCodec::decode49(int value) {
  if (value >= 10 && value <= 13) return value + 1;
  if (value >= 14 && value <= 26) return value + 2;
  if (value >= 27 && value <= 47) return value + 3;
  return lookupBack(value, kPair49, 0);
}

int qofCodec::encode50(int value) { return keepRange(value, 1, 10, 0); }
int qofCodec::decode50(int value) { return keepRange(value, 1, 10, 0); }
int qofCodec::encode51(int value) { return value == 1 ? 1 : 0; }
int qofCodec::decode51(int value) { return value == 1 ? 1 : 0; }
int qofCodec::encode52(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode52(int value) { return keepRange(value, 1, 2, 0); }

// A rotation: 1 is stored as 4 and the rest move down by one, so 3 is stored as 2 and reads back
// as 3.
static const CodePair kPair53[] = {{1, 4}, {2, 1}, {3, 2}, {4, 3}};

int qofCodec::encode53(int value) { return lookup(value, kPair53, 0); }
int qofCodec::decode53(int value) { return lookupBack(value, kPair53, 0); }
int qofCodec::encode54(int value) { return keepRange(value, 1, 4, 0); }
int qofCodec::decode54(int value) { return keepRange(value, 1, 4, 0); }
int qofCodec::encode55(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode55(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode56(int value) { return value == 1 ? 1 : 0; }
int qofCodec::decode56(int value) { return value == 1 ? 1 : 0; }
int qofCodec::encode57(int value) { return keepRange(value, 1, 8, 0); }
int qofCodec::decode57(int value) { return keepRange(value, 1, 8, 0); }
int qofCodec::encode58(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode58(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode59(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode59(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode60(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode60(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode61(int value) { return mapKeep123(value); }
int qofCodec::decode61(int value) { return mapKeep123(value); }
int qofCodec::encode62(int value) { return mapKeep123(value); }
int qofCodec::decode62(int value) { return mapKeep123(value); }
int qofCodec::encode63(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode63(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode64(int value) { return mapKeep123(value); }
int qofCodec::decode64(int value) { return mapKeep123(value); }

// The same rotation over three values; a 4, which pair 53 accepts, is unknown here and gives 0.
static const CodePair kPair65[] = {{1, 3}, {2, 1}, {3, 2}};

int qofCodec::encode65(int value) { return lookup(value, kPair65, 0); }
int qofCodec::decode65(int value) { return lookupBack(value, kPair65, 0); }
int qofCodec::encode66(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode66(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode67(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode67(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::encode68(int value) { return mapKeep123(value); }
int qofCodec::decode68(int value) { return mapKeep123(value); }
int qofCodec::encode69(int value) { return keepRange(value, 1, 2, 0); }
int qofCodec::decode69(int value) { return keepRange(value, 1, 2, 0); }
