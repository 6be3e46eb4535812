#include "qoFontMetrics.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "qoBitmap.h"
#include "qoFontDesc.h"
#include "qoTextScan.h"
#include "qoValueText.h"

static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

namespace {
// What one measure of a font found. Every panel of a kind measures the same
// face at the same size, and each measure asks the device for about 2000
// text extents: the answers for one font never change while the program
// runs, so they are kept.
struct MeasuredFont {
  std::string face;
  int points, weight, charSet;
  unsigned char italic, underline, strikeOut;
  int singleWidths[256];
  int doubleWidths[10][256];
  int kanjiWidth, maxHeight;

  bool sameFont(const qoFontSpec& font) const {
    const char* name = font.face.text();
    return face == (name ? name : "") && points == font.points && weight == font.weight &&
           charSet == font.charSet && italic == font.italic && underline == font.underline &&
           strikeOut == font.strikeOut;
  }
};

// The fonts measured last, newest at the back; a few sizes of a few faces.
const size_t kMeasuredFontLimit = 32;
std::mutex g_measuredFontsLock;
std::deque<MeasuredFont> g_measuredFonts;
}  // namespace

qoFontMetrics::qoFontMetrics() : surface(new qoBitmap()) { reset(); }

qoFontMetrics::~qoFontMetrics() {
  surface->releaseFont();
  delete surface;
}

bool qoFontMetrics::reset() {
  memset(singleWidths, 0, sizeof(singleWidths));
  memset(doubleWidths, 0, sizeof(doubleWidths));
  memset(&textMetrics, 0, sizeof(textMetrics));
  kanjiWidth = 0;
  maxHeight = 0;
  return true;
}

bool qoFontMetrics::measure(double scale, const qoFontSpec* font) {
  if (!font) return true;  // nothing to measure: the tables stay as they are
  qoFontSpec scaled(*font, scale);
  // The surface only lends its device; its pixels are never drawn.
  surface->create(8, 8);
  surface->setFont(&scaled);
  surface->getTextMetrics(&textMetrics);
  {
    std::lock_guard<std::mutex> hold(g_measuredFontsLock);
    for (const MeasuredFont& known : g_measuredFonts) {
      if (!known.sameFont(scaled)) continue;
      memcpy(singleWidths + 1, known.singleWidths + 1, 255 * sizeof(int));
      for (int row = 1; row <= 9; ++row)
        memcpy(doubleWidths[row] + 64, known.doubleWidths[row] + 64, 192 * sizeof(int));
      kanjiWidth = known.kanjiWidth;
      maxHeight = known.maxHeight;
      return true;
    }
  }
  maxHeight = 0;
  for (int b = 1; b <= 255; ++b) {
    qoSize size = surface->textSize(qoStr((char)b));
    singleWidths[b] = size.width;
    if (size.height > maxHeight) maxHeight = size.height;
  }
  for (int row = 1; row <= 9; ++row) {
    for (int trail = 64; trail <= 255; ++trail) {
      qoSize size = surface->textSize(glyphPageText(row, (unsigned char)trail));
      doubleWidths[row][trail] = size.width;
      if (size.height > maxHeight) maxHeight = size.height;
    }
  }
  qoSize kanji = surface->textSize("漢");
  kanjiWidth = kanji.height;
  if (kanji.height > maxHeight) maxHeight = kanji.height;

  MeasuredFont measured;
  const char* name = scaled.face.text();
  measured.face = name ? name : "";
  measured.points = scaled.points;
  measured.weight = scaled.weight;
  measured.charSet = scaled.charSet;
  measured.italic = scaled.italic;
  measured.underline = scaled.underline;
  measured.strikeOut = scaled.strikeOut;
  memcpy(measured.singleWidths, singleWidths, sizeof singleWidths);
  memcpy(measured.doubleWidths, doubleWidths, sizeof doubleWidths);
  measured.kanjiWidth = kanjiWidth;
  measured.maxHeight = maxHeight;
  std::lock_guard<std::mutex> hold(g_measuredFontsLock);
  if (g_measuredFonts.size() >= kMeasuredFontLimit) g_measuredFonts.pop_front();
  g_measuredFonts.push_back(measured);
  return true;
}

bool qoFontMetrics::measureFace(double scale, qoStr face, int points) {
  qoFontSpec font(face, points);
  return measure(scale, &font);
}

bool qoFontMetrics::measureFaceAtUnitScale(qoStr face, int points) {
  return measureFace(1.0, face, points);
}

int qoFontMetrics::measureText(qoStr text) { return surface->textSize(text).width; }

int qoFontMetrics::charWidth(char lead, char trail) {
  const unsigned char t = (unsigned char)trail;
  const int row = glyphPageOf((unsigned char)lead, t);
  if (row < 1 || row > 8) return kanjiWidth;
  return doubleWidths[row][t];
}

// The walkers below take a lead byte at the very end of a text (no trail
// byte before the NUL) as a single byte, so they never read past the text.

int qoFontMetrics::textWidth(qoStr text) {
  const char* p = text.text();
  int width = 0;
  while (*p) {
    if (isLineEnd(*p)) {
      ++p;
    } else if (isLeadByte((unsigned char)*p) && p[1]) {
      width += charWidth(p[0], p[1]);
      p += 2;
    } else {
      width += singleWidths[(unsigned char)*p];
      ++p;
    }
  }
  return width;
}

int qoFontMetrics::fitCount(qoStr text, int width, bool reserveDots) {
  if (reserveDots) width -= 3 * singleWidths[(unsigned char)'.'];
  const char* p = text.text();
  int count = 0;
  while (*p) {
    if (isLineEnd(*p)) {
      ++p;
      continue;
    }
    const bool pair = isLeadByte((unsigned char)*p) && p[1];
    width -= pair ? charWidth(p[0], p[1]) : singleWidths[(unsigned char)*p];
    if (width < 0) return count;
    count += pair ? 2 : 1;
    p += pair ? 2 : 1;
  }
  return count;
}

qoStr qoFontMetrics::fitText(qoStr text, int width) {
  const char* p = text.text();
  std::string kept;
  while (*p) {
    if (isLineEnd(*p)) {
      ++p;
      continue;
    }
    const int n = isLeadByte((unsigned char)*p) && p[1] ? 2 : 1;
    width -= n == 2 ? charWidth(p[0], p[1]) : singleWidths[(unsigned char)*p];
    if (width < 0) {
      kept += "...";
      return qoStr(kept.c_str());
    }
    kept.append(p, n);
    p += n;
  }
  return qoStr(kept.c_str());
}
