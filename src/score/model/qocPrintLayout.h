#pragma once
// Every setting that decides how the score is engraved on paper: paper and
// margins, staff height, how bars break into systems and systems into
// pages, note spacing, titles, page numbers and texts, bar numbers, which
// symbols are printed, the fonts of the page texts and the bitmap export.
// The score owns one and stores it; print presets store it too. Lengths are
// millimetres. Beside the settings it carries the values the layout pass
// writes while it works: the layout resolution, lengths in layout dots, the
// bar-number counter and the rules of the system being built.
//
// Layout dots: the layout resolution makes a staff 128 dots high, so R =
// 3251.2 / staff height in mm dots per inch (resolutionForStaff).

#include "qoDecimal.h"
#include "qoFontDesc.h"
#include "qoStr.h"
#include "qocTitleBlock.h"

class qocItem;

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

  // Every member to its default; the own title block's rows emptied; the
  // run-time values 0 and the system rules begun for a first system. True.
  virtual bool setDefaults();
  // The layout of a new score: setDefaults.
  virtual bool reset();
  // The nine fonts to their defaults. True.
  virtual bool setDefaultFonts();
  // setDefaults, then a copy of other's settings (not the part-name gap,
  // millimetres per point, colours or run-time values); the paper size and
  // the layout resolution follow from the copy. False when a title text
  // could not be copied.
  virtual bool assign(const qocPrintLayout& other);

  // Bar numbers, counted by the layout pass bar by bar. Bar flags: bit 0
  // the bar opens a repeat, bit 1 it closes one.
  // 1 unless the counting is 1 (none), else 0.
  virtual int barNumbersShown();
  // Counting 3: the bar number is noted (at a volta). True.
  virtual bool noteVoltaNumber();
  // Bit 0 of barFlags forgets the noted number. True.
  virtual bool clearVoltaNumber(int barFlags);
  // Bar number 1, nothing noted. True.
  virtual bool resetBarNumber();
  virtual bool resetRestSpan();
  // The rest span becomes the larger of it and bars. True.
  virtual bool noteRestSpan(int bars);
  // After a bar: counting 2 adds 1; counting 3 adds the rest span (1 when
  // none) and goes back to the noted number after a bar with bit 1 set.
  // True.
  virtual bool advanceBarNumber(int barFlags);

  // The rules of the system being built: notFirst is 0 for the first
  // system of the score. True.
  virtual bool beginSystemRules(int notFirst);
  // No override; the bar limit from the fixed counts (0 = none). True.
  virtual bool resetBarsPerSystem(int notFirst);
  virtual bool resetRestingParts();
  // The bars-per-system item of a bar's conductor part, or none: its value
  // (parameter 1) becomes the limit and holds until an item sets 0; without
  // an item the fixed counts apply unless an item holds. True.
  virtual bool applyBarsPerSystemItem(const qocItem* item, int notFirst);
  // The resting-parts item of a bar's conductor part, or none: its value
  // (parameter 1) decides whether resting parts stay. True.
  virtual bool applyRestingPartsItem(const qocItem* item);

  // Any mode but 2 sets millimetres per point to 0.3527. True.
  virtual bool setUnitMode(int mode);
  // Dots per inch at which a staff of staffMm is 128 dots high; 0 for a
  // height of 0 or less, which no layout can use.
  virtual double resolutionForStaff(double staffMm);
  // The printer resolution shown for a staff height: the next multiple of
  // 10 above resolutionForStaff (a multiple goes up by 10); 0 when there
  // is no resolution or it is too large for an int.
  virtual int printerDpiForStaff(double staffMm);
  // Paper code 0 A3, 1 A4, 2 A5, 3 B4, 4 B5 (any other code measures as
  // A4 and is kept); portrait 1, anything else landscape. Sets the paper
  // width and height. True.
  virtual bool setPaper(int code, int portraitFlag);
  // 1 low, 2 medium, 3 high, 4 high two-level set the bitmap DPI and
  // oversampling; 0 (the user's own) and others leave them. True.
  virtual bool setResolutionPreset(int preset);
  // The side a symbol of a kind is placed on: 3 when the item (may be none)
  // reaches its end point and kind is 4 or 5; kind 5 otherwise 4 with
  // dynamics below, else 3; any other kind defaultSide.
  virtual int placementSide(const qocItem* item, int kind, int defaultSide);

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

  // Written by assign and the layout pass; never copied or stored.
  double layoutResolution;  // R, dots per inch (1200 until assign)
  int printerDpiNeeded;     // printerDpiForStaff of the staff height
  // Lengths in layout dots.
  int partNameGapDots;
  int spacingLengthDots;
  int barMinimumWidthDots;
  int firstBarMinimumWidthDots;
  int noteSpacingDots;
  int minimumNoteDistanceDots;
  // The system being built.
  unsigned char barsPerSystemOverride;  // a bar item fixes the count
  int currentBarsPerSystem;             // 0 = no limit
  unsigned char currentShowRestingParts;
  // Bar numbers.
  int restSpan;  // largest multi-bar rest of the current bar
  int barNumber;  // the next bar's
  int savedBarNumber;  // noted at a volta
  unsigned char savedFlag;
};
