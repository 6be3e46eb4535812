#pragma once
// What the jump marks (segno, coda, to, fine, da capo, dal segno) and the
// ending bracket share about their pass sets: the pass bits, the "n" flag,
// the pass keys of item texts, the stored flag bytes and the drawn pass
// numbers. Bit k-1 of a mask is pass k; bit 24 is the "n" flag, which lives
// in memory and item texts only.

#include "qoStr.h"

class imgData;
class qoByteBuffer;
class qoMemReader;
class qocDrawFontBase;

class qocJumpPasses {
public:
  static const unsigned int kNFlag = 1u << 24;

  // The pass (1..lastPass) a key names: exactly "1" .. "8"; 0 for any
  // other key.
  static int passOfKey(qoStr key, int lastPass);
  static bool hasPass(unsigned int mask, int pass);
  // An item-text value for a pass: empty counts as "1"; "1" sets, "0"
  // clears, any other text leaves the pass.
  static void applyPassText(unsigned int& mask, int pass, qoStr value);
  // A parameter value for a pass: 1 sets, 0 clears, others leave it.
  static void applyPassValue(unsigned int& mask, int pass, int value);
  // count signed flag bytes, pass 1 first: 1 when set, else 0.
  static void writeFlags(qoByteBuffer& out, unsigned int mask, int count);
  // count flag bytes; each non-zero one sets its pass in mask.
  static void readFlags(qoMemReader& in, unsigned int& mask, int count);
  static int glyphWidth(qocDrawFontBase* font, int code);
  static int glyphHeight(qocDrawFontBase* font, int code);
  // The pass numbers in a row from x on y, codes (1, 6): glyph 202 for the
  // "n" flag, else 197 + pass for passes 1..4 in ascending order, each
  // followed by an advance of its width plus step. Answers the x after.
  static int drawRow(imgData& drawing, int x, int y, qocDrawFontBase* font, unsigned int mask,
                     int step);
  // The pass numbers stacked from (x, y), codes (1, 6): glyph 202 for the
  // "n" flag, else passes 4 down to 1 in rows of two, right to left, rows
  // rising.
  static void drawStacked(imgData& drawing, int x, int y, qocDrawFontBase* font,
                          unsigned int mask);
};
