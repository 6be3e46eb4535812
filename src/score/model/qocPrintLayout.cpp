/*
 * Fills, copies and derives the engraving settings, and keeps the running rules that a layout pass
 * steps through. setDefaults gives a complete state; assign starts from it, copies the settings
 * and works out paper size and resolution again. Bar counting starts with resetBarNumber, then
 * each bar notes its rests and advances the number. For each system the fixed counts set a bar
 * limit, which an item found on a bar can override.
 */
#include "qocPrintLayout.h"

#include <climits>

#include "qocItem.h"

qocPrintLayout::qocPrintLayout() {
  setDefaults();
}

qocPrintLayout::~qocPrintLayout() {}

bool qocPrintLayout::setDefaults() {
  settingsMade = 0;
  staffHeight = 6;
  fixedSize[0] = 1;
  fixedSize[1] = 1;
  for (int i = 2; i < 6; ++i) fixedSize[i] = 0;
  partNameGap = 1;
  firstBarOwnMinimum = 0;
  firstBarMinimumWidth = 5;
  barMinimumWidth = 20;
  spacingLength = 80;
  staffMargin = 2;
  lineSpacing = 10;
  lineSpacingFixed = 0;
  systemSpacing = 10;
  systemSpacingFixed = 0;
  justifyToBottom = 1;
  systemsPerPageFixed = 0;
  systemsPerPage = 4;
  alignLastBar = 1;
  considerTitleHeight = 1;
  hideRestingParts = 0;
  topDistanceTitlePage = 10;
  topDistance = 10;
  bottomDistance = 10;
  firstSystemIndent = 0;
  barsPerSystemFixed = 0;
  barsPerSystem = 4;
  firstSystemOwnCount = 0;
  firstSystemBars = 4;
  symbolFont = "default";
  titleMode = 0;
  titleText.clear();
  rightsText.clear();
  showPartNames = 1;
  pageNumberPosition = 1;
  pageNumberFormat = "n";
  text1 = "text1";
  text1Position = 0;
  text2 = "text2";
  text2Position = 0;
  barNumberCounting = 3;
  barNumberPlacement = 1;
  titleBlock.clear();
  setPaper(1, 1);
  pageLayoutMethod = 0;
  gutterOn = 1;
  gutterWidth = 20;
  topMargin = 10;
  bottomMargin = 10;
  leftMargin = 10;
  rightMargin = 10;
  headerSpace = 5;
  footerSpace = 5;
  firstPageNumber = 1;
  addFinalBarLine = 1;
  wholeRestsInEmptyBars = 1;
  showTempo = 1;
  showChordNames = 1;
  showOrnaments = 1;
  showDynamics = 1;
  showTechniqueWords = 1;
  showTechniqueTexts = 1;
  showMemoSymbols = 1;
  showPedalMarks = 1;
  dynamicsBelow = 1;
  spareFlag = 1;
  spareCode = 4;
  evenSpacing = 0;
  referenceNoteMethod = 1;
  referenceNote = 8;
  tupletReference = 1;
  noteSpacing = 4;
  minimumNoteSpacing = 0;
  symbolGap = 0;
  resolutionPreset = 2;
  bitmapDpi = 300;
  oversampling = 3;
  setResolutionPreset(2);
  // The decimals must be set before setUnitMode, which writes the bare digits 3527: they mean
  // 0.3527 only with four decimals.
  millimetresPerPoint.setDecimals(4);
  setUnitMode(1);
  paperColour = 0xFFFFFF;
  inkColour = 0x000000;
  greyColour = 0x808080;
  setDefaultFonts();
  // A plain starting value, not worked out from the staff height above: a 6 mm staff would give
  // about 541.9. assign replaces it with the derived one.
  layoutResolution = 1200.0;
  printerDpiNeeded = 0;
  partNameGapDots = 0;
  spacingLengthDots = 0;
  barMinimumWidthDots = 0;
  firstBarMinimumWidthDots = 0;
  noteSpacingDots = 0;
  minimumNoteDistanceDots = 0;
  barsPerSystemOverride = 0;
  currentBarsPerSystem = 0;
  currentShowRestingParts = 1;
  restSpan = 0;
  barNumber = 0;
  savedBarNumber = 0;
  savedFlag = 0;
  // Comes last because it reads barsPerSystemFixed, firstSystemOwnCount and hideRestingParts, set
  // above. With these defaults there is no bar limit and resting parts are shown.
  return beginSystemRules(0);
}

bool qocPrintLayout::reset() {
  return setDefaults();
}

bool qocPrintLayout::setDefaultFonts() {
  fonts[fontTitle].set("ＭＳ Ｐゴシック", 24, 0, 0, 1);
  fonts[fontRights].set("ＭＳ Ｐゴシック", 14, 0, 0, 1);
  fonts[fontPartNames].set("ＭＳ Ｐゴシック", 14, 0, 0, 1);
  fonts[fontPageNumber].set("Century", 16, 0, 1, 0);
  fonts[fontText1].set("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  fonts[fontText2].set("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  fonts[fontLyrics].set("ＭＳ Ｐゴシック", 12, 0, 0, 1);
  fonts[fontRehearsalText].set("ＭＳ Ｐ明朝", 14, 1, 0, 1);
  fonts[fontRehearsalSymbol].set("ＭＳ Ｐ明朝", 14, 1, 0, 1);
  return true;
}

bool qocPrintLayout::assign(const qocPrintLayout& other) {
  if (&other == this) return true;
  // Members that are not copied below, such as the colours, the part-name gap and the counters,
  // thus end at their defaults and do not keep old values.
  setDefaults();
  settingsMade = other.settingsMade;
  staffHeight = other.staffHeight;
  // Mode 2 does not write millimetresPerPoint, so the 0.3527 that setDefaults has just put there
  // stays.
  setUnitMode(other.unitMode);
  for (int i = 0; i < 6; ++i) fixedSize[i] = other.fixedSize[i];
  firstBarOwnMinimum = other.firstBarOwnMinimum;
  firstBarMinimumWidth = other.firstBarMinimumWidth;
  barMinimumWidth = other.barMinimumWidth;
  spacingLength = other.spacingLength;
  staffMargin = other.staffMargin;
  lineSpacing = other.lineSpacing;
  lineSpacingFixed = other.lineSpacingFixed;
  systemSpacing = other.systemSpacing;
  systemSpacingFixed = other.systemSpacingFixed;
  justifyToBottom = other.justifyToBottom;
  systemsPerPageFixed = other.systemsPerPageFixed;
  systemsPerPage = other.systemsPerPage;
  alignLastBar = other.alignLastBar;
  considerTitleHeight = other.considerTitleHeight;
  hideRestingParts = other.hideRestingParts;
  topDistanceTitlePage = other.topDistanceTitlePage;
  topDistance = other.topDistance;
  bottomDistance = other.bottomDistance;
  firstSystemIndent = other.firstSystemIndent;
  barsPerSystemFixed = other.barsPerSystemFixed;
  barsPerSystem = other.barsPerSystem;
  firstSystemOwnCount = other.firstSystemOwnCount;
  firstSystemBars = other.firstSystemBars;
  symbolFont = other.symbolFont;
  titleMode = other.titleMode;
  titleText = other.titleText;
  rightsText = other.rightsText;
  showPartNames = other.showPartNames;
  pageNumberPosition = other.pageNumberPosition;
  pageNumberFormat = other.pageNumberFormat;
  text1 = other.text1;
  text1Position = other.text1Position;
  text2 = other.text2;
  text2Position = other.text2Position;
  barNumberCounting = other.barNumberCounting;
  barNumberPlacement = other.barNumberPlacement;
  // A failure is remembered but does not stop the copy: every later setting is still taken over,
  // and the result is reported at the end.
  bool complete = titleBlock.copyFrom(other.titleBlock);
  // Width and height are measured again from the code and orientation instead of being copied. A
  // new paper size therefore belongs in setPaper.
  setPaper(other.paper, other.portrait);
  pageLayoutMethod = other.pageLayoutMethod;
  gutterOn = other.gutterOn;
  gutterWidth = other.gutterWidth;
  topMargin = other.topMargin;
  bottomMargin = other.bottomMargin;
  leftMargin = other.leftMargin;
  rightMargin = other.rightMargin;
  headerSpace = other.headerSpace;
  footerSpace = other.footerSpace;
  firstPageNumber = other.firstPageNumber;
  addFinalBarLine = other.addFinalBarLine;
  wholeRestsInEmptyBars = other.wholeRestsInEmptyBars;
  showTempo = other.showTempo;
  showChordNames = other.showChordNames;
  showOrnaments = other.showOrnaments;
  showDynamics = other.showDynamics;
  showTechniqueWords = other.showTechniqueWords;
  showTechniqueTexts = other.showTechniqueTexts;
  showMemoSymbols = other.showMemoSymbols;
  showPedalMarks = other.showPedalMarks;
  dynamicsBelow = other.dynamicsBelow;
  spareFlag = other.spareFlag;
  spareCode = other.spareCode;
  evenSpacing = other.evenSpacing;
  referenceNoteMethod = other.referenceNoteMethod;
  referenceNote = other.referenceNote;
  tupletReference = other.tupletReference;
  noteSpacing = other.noteSpacing;
  minimumNoteSpacing = other.minimumNoteSpacing;
  symbolGap = other.symbolGap;
  // These three are copied as they stand, not through setResolutionPreset, so a DPI or
  // oversampling that differs from its preset survives.
  resolutionPreset = other.resolutionPreset;
  bitmapDpi = other.bitmapDpi;
  oversampling = other.oversampling;
  for (int i = 0; i < fontCount; ++i) fonts[i].copyFrom(&other.fonts[i]);
  // Needs the staff height copied above. For 6 mm this gives about 541.9, and printerDpiNeeded
  // becomes 550.
  layoutResolution = resolutionForStaff(staffHeight.toDouble());
  printerDpiNeeded = printerDpiForStaff(staffHeight.toDouble());
  // The system rules still stand as setDefaults left them, without a bar limit; the copied fixed
  // counts take effect at the next beginSystemRules or resetBarsPerSystem.
  return complete;
}

int qocPrintLayout::barNumbersShown() {
  return barNumberCounting != 1 ? 1 : 0;
}

// The number is taken before the volta's bar is counted, so this must come before advanceBarNumber
// for that bar. Noting again overwrites the earlier number.
bool qocPrintLayout::noteVoltaNumber() {
  if (barNumberCounting == 3) {
    savedBarNumber = barNumber;
    savedFlag = 1;
  }
  return true;
}

bool qocPrintLayout::clearVoltaNumber(int barFlags) {
  if (barFlags & 1) savedFlag = 0;
  return true;
}

// setDefaults leaves the number at 0, so a count that is to start at 1 needs this call first.
bool qocPrintLayout::resetBarNumber() {
  barNumber = 1;
  savedFlag = 0;
  return true;
}

bool qocPrintLayout::resetRestSpan() {
  restSpan = 0;
  return true;
}

// Keeps the maximum: spans of 4 and then 2 leave 4. Without resetRestSpan before the next bar, the
// old span would be counted again.
bool qocPrintLayout::noteRestSpan(int bars) {
  if (bars > restSpan) restSpan = bars;
  return true;
}

// With counting 3, a bar numbered 5 with a rest span of 8 makes the next one 13. If a volta was
// noted at 4 and bar 4 closes the repeat, the number goes to 5 and then back to 4, so the second
// ending starts at 4 too. The note is not used up here: it stays until clearVoltaNumber sees a bar
// that opens a repeat, or resetBarNumber runs.
bool qocPrintLayout::advanceBarNumber(int barFlags) {
  if (barNumberCounting == 2) {
    ++barNumber;
  } else if (barNumberCounting == 3) {
    // A multi-bar rest counts as the bars it stands for.
    barNumber += restSpan != 0 ? restSpan : 1;
    // The bar that closes a repeat sends the count back to the volta's.
    if (savedFlag && (barFlags & 2)) barNumber = savedBarNumber;
  }
  return true;
}

// This also ends the hold of an earlier bars-per-system item, because resetBarsPerSystem clears
// the override.
bool qocPrintLayout::beginSystemRules(int notFirst) {
  resetBarsPerSystem(notFirst);
  return resetRestingParts();
}

bool qocPrintLayout::resetBarsPerSystem(int notFirst) {
  barsPerSystemOverride = 0;
  // With the fixed count on, barsPerSystem 4, an own first count and firstSystemBars 3, the first
  // system gets 3 and later ones 4. With it off the limit is 0, meaning none.
  if (!barsPerSystemFixed)
    currentBarsPerSystem = 0;
  else if (notFirst == 0 && firstSystemOwnCount)
    currentBarsPerSystem = firstSystemBars;
  else
    currentBarsPerSystem = barsPerSystem;
  return true;
}

bool qocPrintLayout::resetRestingParts() {
  currentShowRestingParts = hideRestingParts ? 0 : 1;
  return true;
}

bool qocPrintLayout::applyBarsPerSystemItem(const qocItem* item, int notFirst) {
  if (!item) {
    // An item's count holds until another item changes it.
    if (barsPerSystemOverride) return true;
    return resetBarsPerSystem(notFirst);
  }
  int value = item->param(1);
  // An item with 0 ends the hold and brings back the fixed counts. For example, an item with 6
  // keeps the limit at 6 over bars without an item, until an item with 0 returns it to a fixed 4.
  if (value == 0) return resetBarsPerSystem(notFirst);
  currentBarsPerSystem = value;
  barsPerSystemOverride = 1;
  return true;
}

bool qocPrintLayout::applyRestingPartsItem(const qocItem* item) {
  // Without an item the last choice stands, so it carries on from bar to bar until another item or
  // resetRestingParts changes it.
  if (item) currentShowRestingParts = item->param(1) != 0 ? 1 : 0;
  return true;
}

bool qocPrintLayout::setPaper(int code, int portraitFlag) {
  paper = code;
  portrait = (unsigned char)portraitFlag;
  // A4 is the starting size, so code 1 and unknown codes need no case of their own.
  int shortSide = 210, longSide = 297;
  switch (code) {
    case 0: shortSide = 297; longSide = 420; break;
    case 2: shortSide = 148; longSide = 210; break;
    case 3: shortSide = 250; longSide = 354; break;
    case 4: shortSide = 182; longSide = 257; break;
    default: break;
  }
  // The short side is the width in portrait: code 0 gives 297 by 420 there and 420 by 297 in
  // landscape.
  paperWidth = portraitFlag == 1 ? shortSide : longSide;
  paperHeight = portraitFlag == 1 ? longSide : shortSide;
  return true;
}

// The preset number itself is not stored here; whoever changes the preset must set
// resolutionPreset as well.
bool qocPrintLayout::setResolutionPreset(int preset) {
  switch (preset) {
    case 1: bitmapDpi = 120; oversampling = 4; break;
    case 2: bitmapDpi = 300; oversampling = 3; break;
    case 3: bitmapDpi = 600; oversampling = 2; break;
    case 4: bitmapDpi = 600; oversampling = 1; break;
    default: break;
  }
  return true;
}

bool qocPrintLayout::setUnitMode(int mode) {
  unitMode = mode;
  // 25.4 / 72, cut to four decimals.
  if (mode != 2) millimetresPerPoint.mantissa = 3527;
  return true;
}

// The test is written as a negated "greater than" so that a NaN is refused too.
double qocPrintLayout::resolutionForStaff(double staffMm) {
  // A height of 0 or less (typed or stored) has no resolution; answering
  // 0 lets the layout refuse it instead of dividing by it.
  if (!(staffMm > 0)) return 0;
  // Dividing by 8 and 16 gives the height of one of 128 dots, and 25.4 turns it into inches; the
  // inverse is dots per inch. For 6 mm a dot is 0.046875 mm, which gives about 541.9.
  return 1.0 / (staffMm / 8 / 16 / 25.4);
}

int qocPrintLayout::printerDpiForStaff(double staffMm) {
  double x = resolutionForStaff(staffMm);
  // The upper bound keeps the cast and the step up to the next ten within an int.
  if (!(x > 0) || x >= (double)INT_MAX - 10) return 0;
  // The multiple of 10 above x: x - fmod(x, 10) + 10, without the
  // rounding of a subtraction that should give a whole multiple.
  return ((int)(x / 10) + 1) * 10;
}

int qocPrintLayout::placementSide(const qocItem* item, int kind, int defaultSide) {
  // Tested first, so a kind 5 item with spanFlag gets 3 even when dynamicsBelow is set. A kind 4
  // item without it falls through to defaultSide.
  if (item && item->spanFlag && (kind == 4 || kind == 5)) return 3;
  if (kind == 5) return dynamicsBelow ? 4 : 3;
  return defaultSide;
}
