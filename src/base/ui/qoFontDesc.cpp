/*
 * Fills, copies and edits font descriptions. The constructors start from the defaults of reset
 * before any argument or source is applied, and chooseFont sends a description through a LOGFONTA
 * to the font dialog and back. The dialog is reached through one static function pointer, which is
 * read and replaced without a lock.
 */
#include "qoFontDesc.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "qoBitmap.h"

static qoFontDialogFn fontDialog = nullptr;

qoFontDialogFn qoFontDialogInstall(qoFontDialogFn fn) {
  qoFontDialogFn previous = fontDialog;
  fontDialog = fn;
  return previous;
}

static bool runFontDialog(CHOOSEFONTA* choice) {
  if (fontDialog) return fontDialog(choice) != 0;
  return ChooseFontA(choice) != 0;
}

qoFontSpec::qoFontSpec() { reset(); }

qoFontSpec::qoFontSpec(const qoFontSpec& source, double scale) {
  copyFrom(&source);
  points = (int)(source.points * scale + 0.5);
}

qoFontSpec::qoFontSpec(qoStr face, int points) { set(face, points, 0, 0, 1); }

qoFontSpec::qoFontSpec(qoStr face, int points, char bold, char italic, char japanese) {
  set(face, points, bold, italic, japanese);
}

qoFontSpec::~qoFontSpec() {}

bool qoFontSpec::reset() {
  face = "MS UI Gothic";
  points = 10;
  weight = 0;
  charSet = 128;
  italic = 0;
  underline = 0;
  strikeOut = 0;
  return true;
}

bool qoFontSpec::set(qoStr face, int points, char bold, char italic, char japanese) {
  reset();
  this->face = face;
  this->points = points;
  weight = bold == 1 ? 700 : 0;
  charSet = japanese == 1 ? 128 : 0;
  this->italic = (unsigned char)italic;
  return true;
}

bool qoFontSpec::copyFrom(const qoFontSpec* other) {
  // This test must come before reset, which would wipe the very values about to be copied. A null
  // source leaves the defaults.
  if (other == this) return true;
  reset();
  if (!other) return true;
  face = other->face;
  points = other->points;
  weight = other->weight;
  charSet = other->charSet;
  italic = other->italic;
  underline = other->underline;
  strikeOut = other->strikeOut;
  return true;
}

qoFontSpec* qoFontSpec::clone() const { return new qoFontSpec(*this); }

bool qoFontSpec::chooseFont(HWND__* owner) {
  // A small off-screen surface gives the dialog a screen-like device and the
  // point/height conversion its resolution.
  qoBitmap surface(8, 8);
  LOGFONTA font;
  surface.toLogFont(&font, this);
  CHOOSEFONTA choice;
  memset(&choice, 0, sizeof(choice));
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = owner;
  choice.hDC = surface.device();
  choice.lpLogFont = &font;
  // CF_INITTOLOGFONTSTRUCT makes the dialog start from font. CF_EFFECTS also offers a colour,
  // which is not read back.
  choice.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  choice.rgbColors = 0;
  choice.nFontType = SCREEN_FONTTYPE;
  // Leaving here on cancel keeps the description untouched, since fromLogFont is its only writer.
  if (!runFontDialog(&choice)) return false;
  surface.fromLogFont(this, &font);
  return true;
}
