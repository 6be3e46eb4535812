#pragma once
// One font measured once into width tables, so that text widths, fitting and
// cutting with "..." need no device afterwards. Texts are Shift-JIS; a byte in
// 0x81-0x9F or 0xE0-0xFC and the byte after it are one character.
//
// All zero until measure; measuring again overwrites what it measures. The
// surface keeps the last measured font selected until the object goes.
// Interface thread only.

#include <windows.h>

#include "qoStr.h"

class qoBitmap;
class qoFontSpec;

class qoFontMetrics {
public:
  qoFontMetrics();
  qoFontMetrics(const qoFontMetrics&) = delete;
  qoFontMetrics& operator=(const qoFontMetrics&) = delete;
  virtual ~qoFontMetrics();

  // Every table, the text metrics, kanji width and maximum height to 0.
  virtual bool reset();
  // Measures the font with its point size scaled. Answers true even when the
  // surface or the font cannot be made (the tables then keep what they had).
  virtual bool measure(double scale, const qoFontSpec* font);
  virtual bool measureFace(double scale, qoStr face, int points);
  virtual bool measureFaceAtUnitScale(qoStr face, int points);
  // Measured on the device with the last measured font, not from the tables.
  virtual int measureText(qoStr text);
  // From the tables; CR and LF add nothing.
  virtual int textWidth(qoStr text);
  // A two-byte character: lead bytes 0x81-0x87 with a trail byte of at least
  // 0x40 from their measured rows, every other one the kanji width.
  virtual int charWidth(char lead, char trail);
  // Bytes of the text (CR and LF skipped, not counted) that fit in width,
  // first reduced by the width of "..." when reserveDots.
  virtual int fitCount(qoStr text, int width, bool reserveDots);
  // The text without line ends when it fits; else the characters that fit
  // followed by "..." (no room kept for the dots).
  virtual qoStr fitText(qoStr text, int width);

  qoBitmap* surface;
  // Width in pixels of each byte as a one-character text; [0] stays 0.
  int singleWidths[256];
  // Row r: two-byte characters with lead byte r + 127, by trail byte
  // (rows 1-9 and trail bytes 64-255 measured).
  int doubleWidths[10][256];
  // The height (not the width) of "漢": the width of every two-byte
  // character outside rows 2-8.
  int kanjiWidth;
  // The largest height of any measured character.
  int maxHeight;
  TEXTMETRICA textMetrics;
};
