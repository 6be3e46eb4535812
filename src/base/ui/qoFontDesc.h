#pragma once
// qoFontSpec, the font description: a font as the whole program asks for
// one. Defaults: "MS UI Gothic", 10 points, normal weight, Japanese
// character set, no style flags.

#include "qoStr.h"

struct HWND__;
struct tagCHOOSEFONTA;

// The font dialog behind qoFontSpec::chooseFont: ChooseFontA unless a test
// has installed its own answerer, which gets the filled CHOOSEFONTA and
// answers nonzero for confirmed.
typedef int (*qoFontDialogFn)(tagCHOOSEFONTA* choice);

// Makes fn the font dialog (null restores ChooseFontA); answers the one
// installed before, so a test can put it back.
qoFontDialogFn qoFontDialogInstall(qoFontDialogFn fn);

class qoFontSpec {
public:
  qoFontSpec();
  // A copy with its point size scaled: (int)(points * scale + 0.5).
  qoFontSpec(const qoFontSpec& source, double scale);
  // set(face, points, 0, 0, 1).
  qoFontSpec(qoStr face, int points);
  qoFontSpec(qoStr face, int points, char bold, char italic, char japanese);
  virtual ~qoFontSpec();

  virtual bool reset();
  // From the defaults: weight 700 only when bold is 1, character set 128
  // only when japanese is 1 (else 0), italic stored as given.
  virtual bool set(qoStr face, int points, char bold, char italic, char japanese);
  virtual bool copyFrom(const qoFontSpec* other);
  // A new copy, owned by the caller.
  virtual qoFontSpec* clone() const;
  // Runs the system font dialog starting from this description; true and
  // the chosen font stored here when confirmed, false and unchanged when not.
  virtual bool chooseFont(HWND__* owner);

  qoStr face;
  int points;
  // 0 (default weight) or 700 (bold), as in LOGFONT.
  int weight;
  // 128 (SHIFTJIS_CHARSET) or 0 (ANSI_CHARSET).
  int charSet;
  // Flag bytes: only 1 counts as set.
  unsigned char italic;
  unsigned char underline;
  unsigned char strikeOut;
};
