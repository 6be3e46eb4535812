// The menu icon sheet "icon-menu.bmp", the start-up mark "logo.bmp" and the
// about window's logo "logo-qomva.bmp", in <stage>\system\image.
//
// The sheet holds 16 x 16 icons, 16 a row, icon n at column n % 16, row
// n / 16; icons 1 to 94 are drawn, cell 0 and the rest stay in the key
// colour, which pixel (0, 0) gives the loaded picture. Each icon pairs one
// of eight shapes (n % 8) with one of twelve colours (n / 8), so no two are
// alike.
#include <windows.h>

#include <cstdio>

#include "genInstall.h"
#include "qoBitmap.h"

static const int kCell = 16;
static const int kPerRow = 16;
static const int kFirstIcon = 1;
static const int kLastIcon = 94;
static const COLORREF kKey = RGB(255, 0, 255);
static const COLORREF kInk = RGB(32, 36, 48);

static const COLORREF kColours[12] = {
    RGB(200, 48, 40),  RGB(224, 128, 24), RGB(200, 176, 16), RGB(72, 160, 48),
    RGB(24, 144, 128), RGB(32, 112, 200), RGB(64, 64, 184),  RGB(136, 56, 176),
    RGB(184, 48, 120), RGB(112, 88, 64),  RGB(96, 104, 112), RGB(16, 96, 64)};

static void icon(qoBitmap& sheet, int n) {
  int x = n % kPerRow * kCell;
  int y = n / kPerRow * kCell;
  COLORREF fill = kColours[n / 8 % 12];
  switch (n % 8) {
    case 0:  // a page with a folded corner
      sheet.fillBox(x + 3, y + 1, 10, 14, fill, 0);
      sheet.rectangle(x + 3, y + 1, 10, 14, kInk);
      sheet.fillBox(x + 5, y + 5, 6, 1, kInk, 0);
      sheet.fillBox(x + 5, y + 8, 6, 1, kInk, 0);
      break;
    case 1:  // a disc
      sheet.fillEllipse(x + 2, y + 2, 12, 12, fill);
      sheet.ellipse(x + 2, y + 2, 12, 12, kInk);
      break;
    case 2: {  // an upward triangle
      const int tri[] = {8, 2, 14, 13, 2, 13};
      sheet.fillPolygon(x, y, tri, 3, fill);
      sheet.line(x + 8, y + 2, x + 14, y + 13, kInk);
      sheet.line(x + 2, y + 13, x + 14, y + 13, kInk);
      sheet.line(x + 2, y + 13, x + 8, y + 2, kInk);
      break;
    }
    case 3:  // a folder
      sheet.fillBox(x + 1, y + 5, 14, 9, fill, 0);
      sheet.fillBox(x + 1, y + 3, 6, 2, fill, 0);
      sheet.rectangle(x + 1, y + 5, 14, 9, kInk);
      break;
    case 4:  // a note
      sheet.fillEllipse(x + 3, y + 10, 6, 5, fill);
      sheet.fillBox(x + 8, y + 2, 1, 10, kInk, 0);
      sheet.line(x + 9, y + 2, x + 13, y + 6, kInk);
      break;
    case 5:  // a plus
      sheet.fillBox(x + 6, y + 2, 4, 12, fill, 0);
      sheet.fillBox(x + 2, y + 6, 12, 4, fill, 0);
      sheet.rectangle(x + 6, y + 6, 4, 4, kInk);
      break;
    case 6:  // a diamond
      {
        const int dia[] = {8, 1, 15, 8, 8, 15, 1, 8};
        sheet.fillPolygon(x, y, dia, 4, fill);
        sheet.fillBox(x + 7, y + 7, 2, 2, kInk, 0);
      }
      break;
    default:  // bars of a level
      for (int i = 0; i < 4; ++i) sheet.fillBox(x + 2 + i * 3, y + 12 - i * 3, 2, 3 + i * 3, fill, 0);
      sheet.fillBox(x + 1, y + 14, 14, 1, kInk, 0);
      break;
  }
}

bool writeMenuIcons(qoStr stage) {
  qoStr folder = stage + "\\system\\image";
  if (!makeFolder(folder)) return false;
  qoBitmap sheet;
  int rows = (kLastIcon + kPerRow) / kPerRow;
  if (!sheet.create(kPerRow * kCell, rows * kCell)) return false;
  sheet.clear(kKey);
  for (int n = kFirstIcon; n <= kLastIcon; ++n) icon(sheet, n);
  return saveBitmap(sheet, folder + "\\icon-menu.bmp");
}

// The mark the start-up window shows above the version: a note on a short
// staff, white around it as the key colour.
bool writeLogo(qoStr stage) {
  qoStr folder = stage + "\\system\\image";
  if (!makeFolder(folder)) return false;
  qoBitmap mark;
  if (!mark.create(64, 32)) return false;
  mark.clear(RGB(255, 255, 255));
  for (int i = 0; i < 5; ++i) mark.fillBox(2, 6 + i * 5, 60, 1, RGB(120, 128, 144), 0);
  mark.fillEllipse(18, 20, 11, 8, RGB(32, 80, 160));
  mark.fillBox(28, 3, 2, 21, RGB(32, 80, 160), 0);
  mark.lineWidth(30, 4, 38, 12, RGB(32, 80, 160), 2);
  mark.fillEllipse(40, 15, 11, 8, RGB(200, 64, 48));
  mark.fillBox(50, 2, 2, 17, RGB(200, 64, 48), 0);
  return saveBitmap(mark, folder + "\\logo.bmp");
}

// The about window's logo, drawn on its white ground at the window's top
// right: a staff with a rising line of notes and a closing double bar.
bool writeAboutLogo(qoStr stage) {
  qoStr folder = stage + "\\system\\image";
  if (!makeFolder(folder)) return false;
  qoBitmap logo;
  if (!logo.create(160, 56)) return false;
  logo.clear(RGB(255, 255, 255));
  const COLORREF staff = RGB(120, 128, 144);
  for (int i = 0; i < 5; ++i) logo.fillBox(4, 12 + i * 7, 152, 1, staff, 0);
  const COLORREF notes[4] = {RGB(32, 80, 160), RGB(24, 144, 128), RGB(224, 128, 24),
                             RGB(200, 64, 48)};
  for (int i = 0; i < 4; ++i) {
    int x = 20 + i * 30;
    int y = 38 - i * 6;
    logo.fillEllipse(x, y, 12, 9, notes[i]);
    logo.fillBox(x + 10, y - 18, 2, 22, notes[i], 0);
  }
  logo.fillBox(146, 12, 2, 29, RGB(32, 36, 48), 0);
  logo.fillBox(151, 12, 4, 29, RGB(32, 36, 48), 0);
  return saveBitmap(logo, folder + "\\logo-qomva.bmp");
}
