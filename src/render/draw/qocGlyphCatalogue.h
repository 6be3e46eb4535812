#pragma once
// The glyph codes 0 to 352 that both music fonts share: what each code is
// for and how the vector font makes it from its seven families. The bitmap
// font needs no table (code c is record c of its file).

class qocGlyphCatalogue {
 public:
  enum { kCodeCount = 353 };
  // Families, in the order of the notation font set.
  enum Family { kMusic, kRoman, kItalic, kSans, kSig, kTempo, kDraw };
  // How the vector font builds a code.
  enum Make {
    kPlaceholder,  // music glyph 0: the code has no print form
    kGlyph,        // one family glyph
    kText,         // one text run
    kTwoTexts,     // two italic runs, the second raised to the top
    kVoltaNumber,  // sig digit or "n", then "."
    kFramed        // sig frame with a sig glyph centred in it
  };
  enum Size { kFull, kThreeQuarter, kHalf };
  // What callers use a code for.
  enum Role {
    kNoRole,      // never asked for by an item
    kScreenOnly,  // drawn on screen only; print shows the placeholder
    kPrinted      // drawn on screen and on paper
  };

  struct Entry {
    Make make;
    Family family;
    int index;          // glyph index for kGlyph and kFramed's inner glyph
    Size size;
    const char* text1;  // kText, kTwoTexts
    const char* text2;  // kTwoTexts
    int character;      // kVoltaNumber, kFramed: '1'..'8' or 'n'
  };

  // The entry of a code; codes outside 0..352 and placeholders answer the
  // placeholder (music glyph 0, full size).
  static Entry entry(int code);
  static Role role(int code);
};
