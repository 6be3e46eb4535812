/*
 * Maps a glyph code to the recipe for making it: a family glyph, a text run or a small composite,
 * with its size. The tables hold the irregular assignments; entry searches them in turn and
 * computes the remaining ranges by arithmetic. Since no code is assigned twice, the order of the
 * searches does not matter. role classifies the same codes separately, and the two must agree:
 * each code it calls printed has an entry other than the placeholder.
 */
#include "qocGlyphCatalogue.h"

typedef qocGlyphCatalogue Cat;

namespace {

// A run of codes first..last made from consecutive glyph indexes of one
// family from index on.
struct GlyphRun {
  int first;
  int last;
  Cat::Family family;
  int index;
  Cat::Size size;
};

// Ranges must not overlap, because the first match wins. Different codes may share glyphs: 68 to
// 71 and 76 to 79 both take music glyphs 25 to 28, and 232 to 234 take the same three as 235 to
// 237.
const GlyphRun kGlyphRuns[] = {
    {1, 2, Cat::kDraw, 2, Cat::kFull},
    {7, 10, Cat::kDraw, 7, Cat::kFull},
    {15, 19, Cat::kTempo, 16, Cat::kFull},
    {20, 27, Cat::kMusic, 1, Cat::kFull},
    {32, 41, Cat::kSig, 11, Cat::kFull},
    {44, 48, Cat::kMusic, 9, Cat::kFull},
    {50, 56, Cat::kMusic, 14, Cat::kFull},
    {57, 57, Cat::kMusic, 33, Cat::kFull},
    {58, 67, Cat::kMusic, 34, Cat::kFull},
    {68, 71, Cat::kMusic, 25, Cat::kFull},
    {72, 75, Cat::kMusic, 29, Cat::kFull},
    {76, 79, Cat::kMusic, 25, Cat::kFull},
    {80, 83, Cat::kMusic, 29, Cat::kFull},
    {84, 85, Cat::kMusic, 44, Cat::kFull},
    {94, 119, Cat::kItalic, 65, Cat::kFull},
    {121, 121, Cat::kItalic, 14, Cat::kFull},
    {122, 147, Cat::kItalic, 65, Cat::kThreeQuarter},
    {149, 149, Cat::kItalic, 14, Cat::kThreeQuarter},
    {150, 159, Cat::kItalic, 16, Cat::kFull},
    {187, 187, Cat::kMusic, 61, Cat::kFull},
    {189, 189, Cat::kMusic, 54, Cat::kFull},
    {195, 195, Cat::kMusic, 55, Cat::kFull},
    {203, 212, Cat::kItalic, 16, Cat::kThreeQuarter},
    {213, 213, Cat::kItalic, 78, Cat::kThreeQuarter},
    {214, 214, Cat::kMusic, 94, Cat::kThreeQuarter},
    {215, 215, Cat::kItalic, 12, Cat::kThreeQuarter},
    {216, 217, Cat::kMusic, 56, Cat::kThreeQuarter},
    {218, 223, Cat::kMusic, 98, Cat::kFull},
    {224, 224, Cat::kMusic, 66, Cat::kFull},
    {225, 227, Cat::kMusic, 9, Cat::kHalf},
    {228, 231, Cat::kMusic, 21, Cat::kFull},
    {232, 234, Cat::kMusic, 95, Cat::kFull},
    {235, 237, Cat::kMusic, 95, Cat::kFull},
    // The glissando's wave segments: the wave turned to each of its
    // sixteen directions (the music family makes them).
    {238, 253, Cat::kMusic, 110, Cat::kFull},
    {261, 261, Cat::kSans, 15, Cat::kFull},
    {277, 286, Cat::kSans, 16, Cat::kHalf},
    {291, 300, Cat::kSans, 16, Cat::kFull},
    {336, 337, Cat::kMusic, 104, Cat::kFull},
    {338, 339, Cat::kMusic, 108, Cat::kFull},
    {340, 341, Cat::kMusic, 106, Cat::kFull},
};

// Single codes whose indexes do not run in order.
struct GlyphOne {
  int code;
  Cat::Family family;
  int index;
  Cat::Size size;
};

const GlyphOne kGlyphOnes[] = {
    {3, Cat::kDraw, 6, Cat::kFull},      {4, Cat::kDraw, 5, Cat::kFull},
    {11, Cat::kTempo, 12, Cat::kFull},   {12, Cat::kTempo, 13, Cat::kFull},
    {13, Cat::kTempo, 22, Cat::kFull},   {14, Cat::kTempo, 21, Cat::kFull},
    {28, Cat::kMusic, 64, Cat::kFull},   {29, Cat::kMusic, 65, Cat::kFull},
    {30, Cat::kMusic, 62, Cat::kFull},   {31, Cat::kMusic, 63, Cat::kFull},
    {42, Cat::kSig, 3, Cat::kFull},      {43, Cat::kSig, 2, Cat::kFull},
    {86, Cat::kMusic, 46, Cat::kFull},   {87, Cat::kMusic, 48, Cat::kFull},
    {88, Cat::kMusic, 47, Cat::kFull},   {89, Cat::kMusic, 52, Cat::kFull},
    {90, Cat::kMusic, 53, Cat::kFull},   {91, Cat::kMusic, 50, Cat::kFull},
    {92, Cat::kMusic, 51, Cat::kFull},   {93, Cat::kMusic, 49, Cat::kFull},
    {254, Cat::kSans, 35, Cat::kFull},   {255, Cat::kSans, 36, Cat::kFull},
    {256, Cat::kSans, 37, Cat::kFull},   {257, Cat::kSans, 38, Cat::kFull},
    {258, Cat::kSans, 39, Cat::kFull},   {259, Cat::kSans, 33, Cat::kFull},
    {260, Cat::kSans, 34, Cat::kFull},   {263, Cat::kSans, 77, Cat::kFull},
    {264, Cat::kSans, 45, Cat::kFull},   {265, Cat::kMusic, 11, Cat::kThreeQuarter},
    {266, Cat::kMusic, 10, Cat::kThreeQuarter}, {267, Cat::kSans, 98, Cat::kFull},
    {268, Cat::kSans, 96, Cat::kFull},   {269, Cat::kSans, 97, Cat::kFull},
    {287, Cat::kMusic, 11, Cat::kHalf},  {288, Cat::kMusic, 10, Cat::kHalf},
    {289, Cat::kSans, 11, Cat::kHalf},   {290, Cat::kSans, 13, Cat::kHalf},
    {301, Cat::kSans, 11, Cat::kFull},   {302, Cat::kSans, 13, Cat::kFull},
};

// Further symbols 321..335, in code order.
const int kFurther[] = {75, 77, 76, 78, 80, 79, 81, 72, 71, 74, 73, 69, 70, 67, 68};

struct TextOne {
  int code;
  Cat::Family family;
  Cat::Size size;
  const char* text;
};

const TextOne kTexts[] = {
    {166, Cat::kItalic, Cat::kThreeQuarter, "alta"},
    {167, Cat::kItalic, Cat::kThreeQuarter, "bassa"},
    {168, Cat::kRoman, Cat::kThreeQuarter, "unison"},
    {169, Cat::kItalic, Cat::kFull, "coll'"},
    {170, Cat::kRoman, Cat::kThreeQuarter, "bis"},
    {171, Cat::kRoman, Cat::kThreeQuarter, "ter"},
    {172, Cat::kRoman, Cat::kThreeQuarter, "quater"},
    {188, Cat::kItalic, Cat::kFull, "Fine"},
    {190, Cat::kItalic, Cat::kFull, "D.C."},
    {191, Cat::kItalic, Cat::kFull, "D.S."},
    {192, Cat::kItalic, Cat::kThreeQuarter, "senza replica"},
    {193, Cat::kItalic, Cat::kThreeQuarter, "con replica"},
    {194, Cat::kItalic, Cat::kFull, "al Fine"},
    {196, Cat::kRoman, Cat::kFull, "to"},
    {197, Cat::kRoman, Cat::kFull, "Coda"},
    {262, Cat::kSans, Cat::kFull, "N.C."},
    {270, Cat::kSans, Cat::kFull, "maj"},
    {271, Cat::kSans, Cat::kFull, "min"},
    {272, Cat::kSans, Cat::kFull, "dim"},
    {273, Cat::kSans, Cat::kFull, "aug"},
    {274, Cat::kSans, Cat::kFull, "alt"},
    {275, Cat::kSans, Cat::kFull, "sus"},
    {276, Cat::kSans, Cat::kFull, "add"},
    {342, Cat::kItalic, Cat::kFull, "F.I."},
    {343, Cat::kItalic, Cat::kFull, "F.O."},
    {344, Cat::kItalic, Cat::kFull, "Repeat & F.O."},
};

// Octave marks 160..165: the figure, then the raised letters.
const char* const kOctave[6][2] = {{"", "8"},   {"8", "va"},  {"8", "vb"},
                                   {"", "15"},  {"15", "ma"}, {"15", "mb"}};

// Starts both texts as empty strings and character as 0, so a caller fills in only what its kind
// needs and no entry carries a null text.
Cat::Entry make(Cat::Make kind, Cat::Family family, int index, Cat::Size size) {
  Cat::Entry e = {kind, family, index, size, "", "", 0};
  return e;
}

}  // namespace

Cat::Entry qocGlyphCatalogue::entry(int code) {
  Entry placeholder = make(kPlaceholder, kMusic, 0, kFull);
  // Code 0, negative codes and 345 upward stop here, so the arithmetic below sees only 1 to 344.
  if (code <= 0 || code > 344) return placeholder;
  for (const GlyphRun& r : kGlyphRuns) {
    // The offset into the run is added to its first glyph: code 24 in the run from 20 gives music
    // glyph 1 + 24 - 20 = 5.
    if (code >= r.first && code <= r.last)
      return make(kGlyph, r.family, r.index + code - r.first, r.size);
  }
  for (const GlyphOne& g : kGlyphOnes) {
    if (g.code == code) return make(kGlyph, g.family, g.index, g.size);
  }
  // The two fermata forms take every other music glyph.
  if (code >= 311 && code <= 315) return make(kGlyph, kMusic, 82 + 2 * (code - 311), kFull);
  // These are the odd glyphs interleaved with the even ones of 311 to 315: code 318 gives 83 + 2 *
  // 2 = 87.
  if (code >= 316 && code <= 320) return make(kGlyph, kMusic, 83 + 2 * (code - 316), kFull);
  // kFurther needs one element for each code in this range, 15 in all; code 321 reads the first,
  // glyph 75, and code 335 the last, glyph 68.
  if (code >= 321 && code <= 335) return make(kGlyph, kMusic, kFurther[code - 321], kFull);
  for (const TextOne& t : kTexts) {
    if (t.code != code) continue;
    Entry e = make(kText, t.family, 0, t.size);
    e.text1 = t.text;
    return e;
  }
  if (code >= 160 && code <= 165) {
    Entry e = make(kTwoTexts, kItalic, 0, kFull);
    e.text1 = kOctave[code - 160][0];
    e.text2 = kOctave[code - 160][1];
    return e;
  }
  if (code >= 178 && code <= 186) {
    Entry e = make(kVoltaNumber, kSig, 0, kThreeQuarter);
    // Subtracting 129 turns 178 to 185 into the character codes of '1' to '8': 178 gives 49. Code
    // 186 is the exception and carries the letter.
    e.character = code == 186 ? 'n' : code - 129;
    return e;
  }
  if (code >= 198 && code <= 202) {
    Entry e = make(kFramed, kSig, 0, kHalf);
    e.character = code == 202 ? 'n' : code - 149;
    // Digits sit at their character code minus 37 in the sig family, so '1' (49) takes glyph 12
    // and '4' takes 15. The letter does not follow that rule (110 - 37 would be 73), so its glyph,
    // 2, is given outright.
    e.index = code == 202 ? 2 : e.character - 37;
    return e;
  }
  // Small parentheses of the chord tensions.
  if (code >= 303 && code <= 310) return make(kGlyph, kSans, code % 2 ? 8 : 9, kHalf);
  // Code 148 has no print form but lies among the three-quarter size italic codes 122 to 149, and
  // its placeholder takes that size.
  if (code == 148) placeholder.size = kThreeQuarter;
  return placeholder;
}

Cat::Role qocGlyphCatalogue::role(int code) {
  if (code <= 0 || code > 347) return kNoRole;
  // Codes 80 to 83 do have entries, the same music glyphs 29 to 32 as 72 to 75; 120 and 148 are
  // placeholders.
  if (code == 120 || code == 148 || (code >= 80 && code <= 83)) return kNoRole;
  // Each of these codes gets the placeholder from entry. A code given a print form there has to
  // leave this list to be reported as printed.
  if (code == 5 || code == 6 || code == 49 || (code >= 173 && code <= 177) ||
      code >= 345)
    return kScreenOnly;
  return kPrinted;
}
