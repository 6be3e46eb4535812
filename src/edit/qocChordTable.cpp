/*
 * Keeps a chord-building grid as a constant table and one selected chip id per group. A press goes
 * through choose, which stores the id and moves coupled groups, and then through writeChord, which
 * copies the field values of the selected chips into the chord and has it rebuild its pitches.
 * showChord goes the other way, matching chord fields against chips. The selection is the only
 * state; the table, the defaults, the group enum and the id constants must agree with each other,
 * since the code relies on their order and numbers.
 */
#include "qocChordTable.h"

#include "qoTrace.h"
#include "qocItemChord.h"

static const char* const kChordTableTag = "qocChordTable";

namespace {

// Red goes in the lowest byte: kRed, from 0xFF, 0x32 and 0x50, becomes 0x5032FF.
constexpr uint32_t qocChordTableRgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

typedef qocChordTable::Chip qocChordTableChip;
// Pointers to members let a table row name the chord fields it sets, so writeChord needs no code
// for single fields; the fields must be signed char.
typedef signed char qocItemChord::*qocChordTableMember;

const qocChordTableMember kRoot = &qocItemChord::root;
const qocChordTableMember kRootAlt = &qocItemChord::rootAlt;
const qocChordTableMember kThird = &qocItemChord::thirdAlt;
const qocChordTableMember kThirdStyle = &qocItemChord::thirdStyle;
const qocChordTableMember kFifth = &qocItemChord::fifthAlt;
const qocChordTableMember kFifthStyle = &qocItemChord::fifthStyle;
const qocChordTableMember kSeventh = &qocItemChord::extension;
const qocChordTableMember kSeventhAlt = &qocItemChord::seventhAlt;
const qocChordTableMember kSeventhStyle = &qocItemChord::seventhStyle;
const qocChordTableMember kDim = &qocItemChord::dimKind;
const qocChordTableMember kDimStyle = &qocItemChord::dimStyle;
const qocChordTableMember kSus = &qocItemChord::sus;
const qocChordTableMember kAdd = &qocItemChord::addTone;
const qocChordTableMember kAddShown = &qocItemChord::addShown;
const qocChordTableMember kT9 = &qocItemChord::tension9;
const qocChordTableMember kAlt9 = &qocItemChord::alt9;
const qocChordTableMember kStyle9 = &qocItemChord::style9;
const qocChordTableMember kT11 = &qocItemChord::tension11;
const qocChordTableMember kAlt11 = &qocItemChord::alt11;
const qocChordTableMember kStyle11 = &qocItemChord::style11;
const qocChordTableMember kT13 = &qocItemChord::tension13;
const qocChordTableMember kAlt13 = &qocItemChord::alt13;
const qocChordTableMember kStyle13 = &qocItemChord::style13;
const qocChordTableMember kBass = &qocItemChord::bass;
const qocChordTableMember kBassAlt = &qocItemChord::bassAlt;

const uint32_t kRed = qocChordTableRgb(0xFF, 0x32, 0x50);
const uint32_t kPink = qocChordTableRgb(0xFF, 0x64, 0x96);
const uint32_t kViolet = qocChordTableRgb(0x64, 0x32, 0xC8);
const uint32_t kGreen = qocChordTableRgb(0x00, 0x96, 0x32);
const uint32_t kTeal = qocChordTableRgb(0x00, 0x96, 0x78);
const uint32_t kBlue = qocChordTableRgb(0x32, 0x64, 0xFF);
const uint32_t kLilac = qocChordTableRgb(0x64, 0x64, 0xFF);
const uint32_t kYellow = qocChordTableRgb(0xFA, 0xC8, 0x00);
const uint32_t kOchre = qocChordTableRgb(0xC8, 0x96, 0x00);
const uint32_t kBrown = qocChordTableRgb(0x96, 0x64, 0x00);
const uint32_t kGrey = qocChordTableRgb(0x96, 0x96, 0x96);

const int T = qocChordTable::kTextLook;
const int G = qocChordTable::kGlyphLook;

// id, group, row, column, look, text, glyph kind, number, colour, fields.
const qocChordTableChip kChordTableChips[qocChordTable::kChipCount] = {
    {0, 0, 0, 0, G, nullptr, 1, 0, kRed, {{kRoot, -1}}},
    {1, 0, 0, 1, G, nullptr, 2, 0, kRed, {{kRoot, 0}}},
    {2, 0, 0, 2, G, nullptr, 2, 1, kRed, {{kRoot, 1}}},
    {3, 0, 0, 3, G, nullptr, 2, 2, kRed, {{kRoot, 2}}},
    {4, 0, 0, 4, G, nullptr, 2, 3, kRed, {{kRoot, 3}}},
    {5, 0, 0, 5, G, nullptr, 2, 4, kRed, {{kRoot, 4}}},
    {6, 0, 0, 6, G, nullptr, 2, 5, kRed, {{kRoot, 5}}},
    {7, 0, 0, 7, G, nullptr, 2, 6, kRed, {{kRoot, 6}}},
    {8, 1, 1, 0, T, "OFF", 0, 0, kRed, {{kRootAlt, 0}}},
    {9, 1, 1, 1, G, nullptr, 4, 0, kRed, {{kRootAlt, -1}}},
    {10, 1, 1, 2, G, nullptr, 3, 0, kRed, {{kRootAlt, 1}}},
    {11, 2, 2, 0, T, "*", 0, 0, kPink, {{kThird, 0}, {kThirdStyle, 0}}},
    {12, 2, 2, 1, G, nullptr, 11, 0, kPink, {{kThird, -1}, {kThirdStyle, 2}}},
    {13, 2, 3, 1, G, nullptr, 13, 0, kPink, {{kThird, -1}, {kThirdStyle, 4}}},
    {14, 3, 4, 0, T, "*", 0, 0, kViolet, {{kFifth, 0}, {kFifthStyle, 0}}},
    {15, 3, 4, 1, G, nullptr, 15, 0, kViolet, {{kFifth, 1}, {kFifthStyle, 1}}},
    {16, 3, 4, 2, G, nullptr, 16, 0, kViolet, {{kFifth, -1}, {kFifthStyle, 1}}},
    {17, 3, 5, 1, G, nullptr, 5, 0, kViolet, {{kFifth, 1}, {kFifthStyle, 2}}},
    {18, 3, 4, 3, G, nullptr, 5, 5, kViolet, {{kFifth, 1}, {kFifthStyle, 3}}},
    {19, 3, 4, 4, G, nullptr, 6, 5, kViolet, {{kFifth, -1}, {kFifthStyle, 3}}},
    {20, 3, 5, 3, G, nullptr, 3, 5, kViolet, {{kFifth, 1}, {kFifthStyle, 4}}},
    {21, 3, 5, 4, G, nullptr, 4, 5, kViolet, {{kFifth, -1}, {kFifthStyle, 4}}},
    {22, 4, 6, 0, T, "OFF", 0, 0, kGreen, {{kDim, 0}, {kDimStyle, 0}}},
    {23, 4, 6, 1, G, nullptr, 14, 0, kGreen, {{kDim, 1}, {kDimStyle, 1}, {kSeventhAlt, -2}}},
    {24, 4, 7, 1, G, nullptr, 9, 0, kGreen, {{kDim, 1}, {kDimStyle, 2}, {kSeventhAlt, -2}}},
    {25, 4, 7, 2, G, nullptr, 8, 0, kGreen,
     {{kDim, 2}, {kDimStyle, 2}, {kSeventh, 7}, {kSeventhAlt, -1}, {kSeventhStyle, -1}}},
    {26, 5, 8, 0, T, "OFF", 0, 0, kTeal, {{kSus, 0}}},
    {27, 5, 8, 1, G, nullptr, 17, 2, kTeal, {{kSus, 2}}},
    {28, 5, 8, 2, G, nullptr, 17, 4, kTeal, {{kSus, 4}}},
    {29, 6, 9, 0, T, "OFF", 0, 0, kBlue, {{kSeventh, 0}, {kSeventhAlt, 0}, {kSeventhStyle, 0}}},
    {30, 6, 10, 2, G, nullptr, 12, 7, kBlue, {{kSeventh, 7}, {kSeventhAlt, 0}, {kSeventhStyle, 2}}},
    {31, 6, 11, 2, G, nullptr, 7, 7, kBlue, {{kSeventh, 7}, {kSeventhAlt, 0}, {kSeventhStyle, 3}}},
    {32, 6, 9, 2, G, nullptr, 10, 7, kBlue, {{kSeventh, 7}, {kSeventhAlt, 0}, {kSeventhStyle, 1}}},
    {33, 6, 9, 1, G, nullptr, 0, 6, kBlue, {{kSeventh, 6}, {kSeventhAlt, 0}, {kSeventhStyle, 0}}},
    {34, 6, 9, 3, G, nullptr, 0, 7, kBlue, {{kSeventh, 7}, {kSeventhAlt, -1}, {kSeventhStyle, 0}}},
    {35, 6, 9, 4, G, nullptr, 0, 9, kBlue, {{kSeventh, 9}, {kSeventhAlt, -1}, {kSeventhStyle, 0}}},
    {36, 6, 9, 5, G, nullptr, 0, 11, kBlue, {{kSeventh, 11}, {kSeventhAlt, -1}, {kSeventhStyle, 0}}},
    {37, 6, 9, 6, G, nullptr, 0, 13, kBlue, {{kSeventh, 13}, {kSeventhAlt, -1}, {kSeventhStyle, 0}}},
    {38, 7, 12, 0, T, "OFF", 0, 0, kLilac, {{kAdd, 0}, {kAddShown, 0}}},
    {39, 7, 12, 1, G, nullptr, 18, 6, kLilac, {{kAdd, 6}, {kAddShown, 1}}},
    {40, 7, 12, 2, G, nullptr, 18, 9, kLilac, {{kAdd, 9}, {kAddShown, 1}}},
    {41, 7, 12, 3, G, nullptr, 18, 11, kLilac, {{kAdd, 11}, {kAddShown, 1}}},
    {42, 7, 12, 4, G, nullptr, 18, 13, kLilac, {{kAdd, 13}, {kAddShown, 1}}},
    {43, 8, 13, 0, T, "OFF", 0, 0, kYellow, {{kT9, 0}, {kAlt9, 0}, {kStyle9, 0}}},
    {44, 8, 13, 1, G, nullptr, 0, 9, kYellow, {{kT9, 9}, {kAlt9, 0}, {kStyle9, 0}}},
    {45, 8, 13, 2, G, nullptr, 6, 9, kYellow, {{kT9, 9}, {kAlt9, -1}, {kStyle9, 1}}},
    {46, 8, 13, 3, G, nullptr, 5, 9, kYellow, {{kT9, 9}, {kAlt9, 1}, {kStyle9, 1}}},
    {47, 8, 13, 4, G, nullptr, 4, 9, kYellow, {{kT9, 9}, {kAlt9, -1}, {kStyle9, 2}}},
    {48, 8, 13, 5, G, nullptr, 3, 9, kYellow, {{kT9, 9}, {kAlt9, 1}, {kStyle9, 2}}},
    {49, 9, 14, 0, T, "OFF", 0, 0, kOchre, {{kT11, 0}, {kAlt11, 0}, {kStyle11, 0}}},
    {50, 9, 14, 1, G, nullptr, 0, 11, kOchre, {{kT11, 11}, {kAlt11, 0}, {kStyle11, 0}}},
    {51, 9, 14, 3, G, nullptr, 5, 11, kOchre, {{kT11, 11}, {kAlt11, 1}, {kStyle11, 1}}},
    {52, 9, 14, 5, G, nullptr, 3, 11, kOchre, {{kT11, 11}, {kAlt11, 1}, {kStyle11, 2}}},
    {53, 10, 15, 0, T, "OFF", 0, 0, kBrown, {{kT13, 0}, {kAlt13, 0}, {kStyle13, 0}}},
    {54, 10, 15, 1, G, nullptr, 0, 13, kBrown, {{kT13, 13}, {kAlt13, 0}, {kStyle13, 0}}},
    {55, 10, 15, 2, G, nullptr, 6, 13, kBrown, {{kT13, 13}, {kAlt13, -1}, {kStyle13, 1}}},
    {56, 10, 15, 4, G, nullptr, 4, 13, kBrown, {{kT13, 13}, {kAlt13, -1}, {kStyle13, 2}}},
    {57, 11, 16, 0, T, "OFF", 0, 0, kGrey, {{kBass, -1}}},
    {58, 11, 16, 1, G, nullptr, 2, 0, kGrey, {{kBass, 0}}},
    {59, 11, 16, 2, G, nullptr, 2, 1, kGrey, {{kBass, 1}}},
    {60, 11, 16, 3, G, nullptr, 2, 2, kGrey, {{kBass, 2}}},
    {61, 11, 16, 4, G, nullptr, 2, 3, kGrey, {{kBass, 3}}},
    {62, 11, 16, 5, G, nullptr, 2, 4, kGrey, {{kBass, 4}}},
    {63, 11, 16, 6, G, nullptr, 2, 5, kGrey, {{kBass, 5}}},
    {64, 11, 16, 7, G, nullptr, 2, 6, kGrey, {{kBass, 6}}},
    {65, 12, 17, 0, T, "OFF", 0, 0, kGrey, {{kBassAlt, 0}}},
    {66, 12, 17, 1, G, nullptr, 4, 0, kGrey, {{kBassAlt, -1}}},
    {67, 12, 17, 2, G, nullptr, 3, 0, kGrey, {{kBassAlt, 1}}},
};

// Indexed by group; each entry is the first chip of its group, the one that stands for nothing
// chosen or for the plain third and fifth.
const int kChordTableDefaults[qocChordTable::kGroupCount] = {0,  8,  11, 14, 22, 26, 29,
                                                             38, 43, 49, 53, 57, 65};

// Indexed by row, not by group: a null marks a row that carries on under the caption above it, as
// rows 10 and 11 do for the sevenths of row 9.
const char* const kChordTableCaptions[qocChordTable::kRowCount] = {
    "ﾙｰﾄ",    nullptr,    "3rd",    nullptr,    "5th",    nullptr,
    "ﾃﾞｨﾐﾆｯｼｭ", nullptr,    "ｻｽﾍﾟﾝﾄﾞ", "7th",      nullptr,  nullptr,
    "ｱﾃﾞｨｼｮﾅﾙ", "ﾃﾝｼｮﾝ1", "ﾃﾝｼｮﾝ2", "ﾃﾝｼｮﾝ3", "ﾍﾞｰｽ",  nullptr};

// Must follow the group numbers in the chip table and the order of kChordTableDefaults, as these
// values index selected and are compared with a chip's group.
enum {
  kGroupRoot = 0,
  kGroupRootAlt,
  kGroupThird,
  kGroupFifth,
  kGroupDim,
  kGroupSus,
  kGroupSeventh,
  kGroupAdd,
  kGroupT9,
  kGroupT11,
  kGroupT13,
  kGroupBass,
  kGroupBassAlt
};

const int kChipNoRoot = 0;
const int kChipRootC = 1;
const int kChipThirdNormal = 11;
const int kChipFifthNormal = 14;
const int kChipDimOff = 22;
const int kChipHalfDim = 25;
const int kChipSusOff = 26;
const int kChipSeventhOff = 29;
const int kChipBassOff = 57;
const int kChipBassC = 58;
const int kChipBassAltOff = 65;

}  // namespace

qocChordTable::qocChordTable() {
  selectDefaults();
}

const qocChordTable::Chip* qocChordTable::chip(int id) {
  if (id < 0 || id >= kChipCount) return nullptr;
  // The id is used as the index, so each table row must stand at the position its id gives.
  return &kChordTableChips[id];
}

const char* qocChordTable::rowCaption(int row) {
  if (row < 0 || row >= kRowCount) return nullptr;
  return kChordTableCaptions[row];
}

int qocChordTable::defaultChip(int group) {
  if (group < 0 || group >= kGroupCount) return -1;
  return kChordTableDefaults[group];
}

bool qocChordTable::selectDefaults() {
  for (int g = 0; g < kGroupCount; ++g) selected[g] = kChordTableDefaults[g];
  return true;
}

int qocChordTable::selectedChip(int group) const {
  if (group < 0 || group >= kGroupCount) return -1;
  return selected[group];
}

// Starts from the defaults and moves a group only when a chip matches, so a combination without a
// chip stays on the default and the next writeChord replaces it with that chip's values. The
// couplings of choose are not run here: the chips show the chord as it is.
bool qocChordTable::showChord(qocItemChord* chord) {
  selectDefaults();
  if (!chord) return true;
  // Letters outside 0..6 are no chord to the item as well.
  if (chord->root < 0 || chord->root > 6) return chord->buildPitches(0);
  // Chips 1 to 7 hold letters 0 to 6 in order, so root 4 selects chip 5.
  selected[kGroupRoot] = kChipRootC + chord->root;
  if (chord->rootAlt == -1) selected[kGroupRootAlt] = 9;
  if (chord->rootAlt == 1) selected[kGroupRootAlt] = 10;
  if (chord->thirdAlt == -1 && chord->thirdStyle == 2) selected[kGroupThird] = 12;
  if (chord->thirdAlt == -1 && chord->thirdStyle == 4) selected[kGroupThird] = 13;
  // Direction and style together name the chip: fifthAlt 1 with fifthStyle 2 is chip 17, while
  // fifthAlt -1 with style 2 has none and stays on chip 14.
  if (chord->fifthAlt == -1) {
    if (chord->fifthStyle == 1) selected[kGroupFifth] = 16;
    if (chord->fifthStyle == 3) selected[kGroupFifth] = 19;
    if (chord->fifthStyle == 4) selected[kGroupFifth] = 21;
  } else if (chord->fifthAlt == 1) {
    if (chord->fifthStyle == 1) selected[kGroupFifth] = 15;
    if (chord->fifthStyle == 2) selected[kGroupFifth] = 17;
    if (chord->fifthStyle == 3) selected[kGroupFifth] = 18;
    if (chord->fifthStyle == 4) selected[kGroupFifth] = 20;
  }
  if (chord->dimKind == 1 && chord->dimStyle == 1) selected[kGroupDim] = 23;
  if (chord->dimKind == 1 && chord->dimStyle == 2) selected[kGroupDim] = 24;
  // Kind 2 has a single chip, so its style is not looked at; kind 1 needs style 1 or 2 to leave
  // "OFF".
  if (chord->dimKind == 2) selected[kGroupDim] = kChipHalfDim;
  // A 7 is told apart by seventhAlt and seventhStyle; for 6, 9, 11 and 13 the extension alone
  // picks the chip.
  switch (chord->extension) {
    case 6: selected[kGroupSeventh] = 33; break;
    case 7:
      // A diminished chord's own seventh (style -1, the half-diminished
      // choice) stays on "OFF", which keeps it on the next read-back; the
      // minor seventh chip would rewrite its style.
      if (chord->seventhAlt == -1 && !(chord->dimKind != 0 && chord->seventhStyle < 0))
        selected[kGroupSeventh] = 34;
      if (chord->seventhAlt == 0 && chord->seventhStyle == 1) selected[kGroupSeventh] = 32;
      if (chord->seventhAlt == 0 && chord->seventhStyle == 2) selected[kGroupSeventh] = 30;
      if (chord->seventhAlt == 0 && chord->seventhStyle == 3) selected[kGroupSeventh] = 31;
      break;
    case 9: selected[kGroupSeventh] = 35; break;
    case 11: selected[kGroupSeventh] = 36; break;
    case 13: selected[kGroupSeventh] = 37; break;
    default: break;
  }
  if (chord->sus == 2) selected[kGroupSus] = 27;
  if (chord->sus == 4) selected[kGroupSus] = 28;
  switch (chord->addTone) {
    case 6: selected[kGroupAdd] = 39; break;
    case 9: selected[kGroupAdd] = 40; break;
    case 11: selected[kGroupAdd] = 41; break;
    case 13: selected[kGroupAdd] = 42; break;
    default: break;
  }
  // With tension9 at 9, alt9 1 and style9 2 give chip 48; an alt9 of 0 needs style9 0, else the
  // group stays "OFF".
  if (chord->tension9 == 9) {
    if (chord->alt9 == -1 && chord->style9 == 1) selected[kGroupT9] = 45;
    if (chord->alt9 == -1 && chord->style9 == 2) selected[kGroupT9] = 47;
    if (chord->alt9 == 1 && chord->style9 == 1) selected[kGroupT9] = 46;
    if (chord->alt9 == 1 && chord->style9 == 2) selected[kGroupT9] = 48;
    if (chord->alt9 == 0 && chord->style9 == 0) selected[kGroupT9] = 44;
  }
  if (chord->tension11 == 11) {
    if (chord->alt11 == 0 && chord->style11 == 0) selected[kGroupT11] = 50;
    if (chord->alt11 == 1 && chord->style11 == 1) selected[kGroupT11] = 51;
    if (chord->alt11 == 1 && chord->style11 == 2) selected[kGroupT11] = 52;
  }
  if (chord->tension13 == 13) {
    if (chord->alt13 == -1 && chord->style13 == 1) selected[kGroupT13] = 55;
    if (chord->alt13 == -1 && chord->style13 == 2) selected[kGroupT13] = 56;
    if (chord->alt13 == 0 && chord->style13 == 0) selected[kGroupT13] = 54;
  }
  // Letters outside 0..6 are no bass to the item.
  if (chord->bass >= 0 && chord->bass <= 6) selected[kGroupBass] = kChipBassC + chord->bass;
  if (chord->bassAlt == -1) selected[kGroupBassAlt] = 66;
  if (chord->bassAlt == 1) selected[kGroupBassAlt] = 67;
  return chord->buildPitches(0);
}

// The rules below write selected directly instead of calling choose again, so one coupling never
// sets off another.
bool qocChordTable::choose(int id) {
  const Chip* chosen = chip(id);
  if (!chosen) {
    traceLog("E:%s:%d\n", kChordTableTag, 1);
    return false;
  }
  // Clearing the root clears every group, as nothing may be chosen without a root; the return
  // skips the couplings.
  if (id == kChipNoRoot) return selectDefaults();
  selected[chosen->group] = id;
  // A choice outside the root needs a root to belong to.
  if (chosen->group != kGroupRoot && selected[kGroupRoot] == kChipNoRoot)
    selected[kGroupRoot] = kChipRootC;
  // Diminished excludes an altered third, an altered fifth and a suspension, and the latest choice
  // wins: with chip 24 selected, chip 28 puts the diminished group back on 22.
  switch (chosen->group) {
    case kGroupThird:
      // Only an alteration conflicts; choosing the plain third again leaves a diminished choice
      // standing. The fifth and the suspension work the same way.
      if (id != kChipThirdNormal) selected[kGroupDim] = kChipDimOff;
      break;
    case kGroupFifth:
      if (id != kChipFifthNormal) selected[kGroupDim] = kChipDimOff;
      break;
    case kGroupSus:
      if (id != kChipSusOff) selected[kGroupDim] = kChipDimOff;
      break;
    case kGroupDim:
      // The seventh is not reset: a seventh chip can be combined with a diminished one, and
      // writeChord settles which of them sets the seventh fields.
      if (id != kChipDimOff) {
        selected[kGroupThird] = kChipThirdNormal;
        selected[kGroupSus] = kChipSusOff;
        selected[kGroupFifth] = kChipFifthNormal;
      }
      break;
    case kGroupBass:
      // An accidental cannot stand without a bass letter. Taking the bass off drops it, and the
      // other way round chip 67 with the bass off brings in chip 58, so the chord gets bass 0 and
      // bassAlt 1.
      if (id == kChipBassOff) selected[kGroupBassAlt] = kChipBassAltOff;
      break;
    case kGroupBassAlt:
      if (id != kChipBassAltOff && selected[kGroupBass] == kChipBassOff)
        selected[kGroupBass] = kChipBassC;
      break;
    default:
      break;
  }
  return true;
}

// Writes every group, not just the one last changed, so the chord fields that the selected chips
// cover are overwritten. The order matters only around the seventh, whose fields two groups write.
bool qocChordTable::writeChord(qocItemChord* chord) const {
  if (!chord) {
    traceLog("E:%s:%d\n", kChordTableTag, 2);
    return false;
  }
  auto apply = [&](int group) {
    const Chip* c = chip(selected[group]);
    if (!c) return;
    // The list ends at a null member or at the array's end; chip 25 fills all five entries and has
    // no null.
    for (const Field& field : c->fields) {
      if (!field.member) break;
      chord->*field.member = (signed char)field.value;
    }
  };
  apply(kGroupRoot);
  apply(kGroupRootAlt);
  apply(kGroupThird);
  apply(kGroupFifth);
  // A seventh from the chord's earlier state must not survive: with a diminished chip chosen and
  // the seventh "OFF" nothing below would clear it, and chip 23 sets only seventhAlt.
  chord->extension = 0;
  chord->seventhAlt = 0;
  chord->seventhStyle = 0;
  // Runs before the seventh because the test below reads the dimKind set here, and because a
  // chosen seventh must overwrite this chip's values. Chip 25 gives extension 7, seventhAlt -1 and
  // seventhStyle -1; chip 34 on top changes the style to 0, while chip 29 is passed over and
  // leaves all three.
  apply(kGroupDim);
  // "OFF" in the seventh row leaves a diminished chord's seventh alone.
  if (selected[kGroupSeventh] != kChipSeventhOff || chord->dimKind == 0) apply(kGroupSeventh);
  // From here on the groups write fields of their own, so their order is free.
  apply(kGroupSus);
  apply(kGroupAdd);
  apply(kGroupT9);
  apply(kGroupT11);
  apply(kGroupT13);
  apply(kGroupBass);
  apply(kGroupBassAlt);
  // Comes last so that the pitches are built from the complete set of fields.
  return chord->buildPitches(0);
}

// The chord is tested before choose so that a failed call leaves the selection alone too. From the
// defaults, chip 34 brings in root chip 1 and writes root 0, extension 7 and seventhAlt -1.
bool qocChordTable::applyChip(int id, qocItemChord* chord) {
  if (!chord) {
    traceLog("E:%s:%d\n", kChordTableTag, 3);
    return false;
  }
  if (!choose(id)) return false;
  return writeChord(chord);
}
