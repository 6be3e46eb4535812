#pragma once
// Every setting that decides how the score is engraved on paper: paper and
// margins, staff height, how bars break into systems and systems into
// pages, note spacing, titles, page numbers and texts, bar numbers, which
// symbols are printed, the fonts of the page texts and the bitmap export.
// The score owns one and stores it; print presets store it too. Lengths are
// millimetres. The engraving pass keeps its working values elsewhere.

#include "qoDecimal.h"
#include "qoFontDesc.h"
#include "qoStr.h"
#include "qocTitleBlock.h"

class qocPrintLayout {
public:
  // The font slots, in stored order.
  enum {
    fontTitle,
    fontRights,
    fontPartNames,
    fontPageNumber,
    fontText1,
    fontText2,
    fontLyrics,
    fontRehearsalText,
    fontRehearsalSymbol,
    fontCount
  };

  // The defaults.
  qocPrintLayout();
  qocPrintLayout(const qocPrintLayout&) = delete;
  qocPrintLayout& operator=(const qocPrintLayout&) = delete;
  virtual ~qocPrintLayout();

  // Every member to its default; the own title block's rows emptied. True.
  virtual bool setDefaults();
  // The layout of a new score: setDefaults.
  virtual bool reset();
  // The nine fonts to their defaults. True.
  virtual bool setDefaultFonts();
  // This record a copy of other's settings; false when a title text could
  // not be copied.
  virtual bool assign(const qocPrintLayout& other);
  // Paper code 0 A3, 1 A4, 2 A5, 3 B4, 4 B5 (any other code measures as
  // A4 and is kept); portrait 1, anything else landscape. Sets the paper
  // width and height. True.
  virtual bool setPaper(int code, int portraitFlag);
  // 1 low, 2 medium, 3 high, 4 high two-level set the bitmap DPI and
  // oversampling; 0 (the user's own) and others leave them. True.
  virtual bool setResolutionPreset(int preset);
  // Any mode but 2 sets millimetres per point to 0.3527. True.
  virtual bool setUnitMode(int mode);

  // Stored members, in the order of the stored form where they are stored.
  unsigned char settingsMade;    // the print settings dialog was confirmed once
  qoDecimal staffHeight;         // of a five-line staff (6)
  unsigned char fixedSize[6];    // page numbers, title, part names, rehearsal
                                 // marks, lyrics, memo texts: 1 keeps the
                                 // font size, 0 follows the staff height
  unsigned char firstBarOwnMinimum;
  qoDecimal firstBarMinimumWidth;  // (5)
  qoDecimal barMinimumWidth;       // (20)
  qoDecimal lineSpacing;           // between the staves of a system (10)
  unsigned char lineSpacingFixed;
  qoDecimal systemSpacing;  // (10)
  unsigned char systemSpacingFixed;
  unsigned char justifyToBottom;  // the last system reaches the page bottom
  unsigned char systemsPerPageFixed;
  int systemsPerPage;         // (4)
  unsigned char alignLastBar;  // the last bar of the piece at the right edge
  unsigned char considerTitleHeight;
  unsigned char hideRestingParts;
  qoDecimal topDistanceTitlePage;  // (10)
  qoDecimal topDistance;           // (10)
  qoDecimal bottomDistance;        // (10)
  qoDecimal firstSystemIndent;     // (0)
  unsigned char barsPerSystemFixed;
  int barsPerSystem;  // (4)
  unsigned char firstSystemOwnCount;
  int firstSystemBars;  // (4)
  qoStr symbolFont;     // vector notation font set ("default")
  int titleMode;        // 1 none, 2 the score's texts, 3 the two texts below,
                        // 4 the own title block; 0 leaves the printer's
  qoStr titleText;
  qoStr rightsText;
  unsigned char showPartNames;
  int pageNumberPosition;  // 0 none, 1 outer top, 2 outer bottom, 3 centre
                           // top, 4 centre bottom
  qoStr pageNumberFormat;  // ("n")
  qoStr text1;             // ("text1")
  int text1Position;       // as the page number's
  qoStr text2;             // ("text2")
  int text2Position;
  int barNumberCounting;   // 1 none, 2 one after another, 3 counting rests
                           // and repeats
  int barNumberPlacement;  // 1 first bar of a system, 2 every bar, 3 every
                           // bar at the closing column, 4 every tenth
  qocTitleBlock titleBlock;  // used in title mode 4
  int paper;                 // see setPaper
  unsigned char portrait;
  int pageLayoutMethod;  // 0 one-sided, 1 facing from the front, 2 from the back
  unsigned char gutterOn;
  qoDecimal gutterWidth;  // (20)
  qoDecimal topMargin;    // (10)
  qoDecimal bottomMargin;
  qoDecimal leftMargin;
  qoDecimal rightMargin;
  int firstPageNumber;  // shown on the first page (1)
  unsigned char addFinalBarLine;
  unsigned char wholeRestsInEmptyBars;
  unsigned char showTempo;
  unsigned char showChordNames;
  unsigned char showOrnaments;
  unsigned char showDynamics;
  unsigned char showTechniqueWords;
  unsigned char showTechniqueTexts;
  unsigned char showMemoSymbols;
  unsigned char showPedalMarks;
  int dynamicsBelow;  // 0 above the staff, 1 below
  int spareFlag;      // only kept and stored
  int spareCode;      // only kept and stored
  unsigned char evenSpacing;
  int referenceNoteMethod;  // 1 fixed, 2 shortest note of a bar, 3 most used
  int referenceNote;        // 1, 2, 4 ... 64 (8)
  int tupletReference;      // 1 none, else the division
  qoDecimal noteSpacing;         // given to the reference note (4)
  qoDecimal minimumNoteSpacing;  // (0)
  qoDecimal symbolGap;           // (0)
  int resolutionPreset;          // 0 user, 1 low, 2 medium, 3 high, 4 two-level
  int bitmapDpi;                 // (300)
  int oversampling;              // 1..4 (3)
  qoFontSpec fonts[fontCount];

  // Settings that are not stored.
  int unitMode;                   // through setUnitMode
  qoDecimal millimetresPerPoint;  // 4 decimals
  qoDecimal partNameGap;          // (1)
  qoDecimal spacingLength;        // (80)
  qoDecimal staffMargin;          // (2)
  qoDecimal paperWidth;           // from setPaper
  qoDecimal paperHeight;
  qoDecimal headerSpace;  // (5)
  qoDecimal footerSpace;  // (5)
  int paperColour;        // COLORREF values
  int inkColour;
  int greyColour;
};
