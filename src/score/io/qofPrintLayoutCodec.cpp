/*
 * Stores a print layout as a versioned run of bytes and reads it back. The writer produces version
 * 10; the reader also takes older runs and picks the later fields by the version byte. The fields
 * up to settingsMade are read for every version and the newer ones follow behind them, so a
 * field's place depends on its version and not on its topic. Fields carry no tag, so both methods
 * must keep the same order, widths and code pairs.
 */
#include "qofPrintLayoutCodec.h"

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocPrintLayout.h"
#include "qofTitleBlockCodec.h"

qofPrintLayoutCodec::qofPrintLayoutCodec() {}

qofPrintLayoutCodec::~qofPrintLayoutCodec() {}

// A new field belongs at the end, with a higher version byte here and a matching version test in
// readPrintLayout. Put in the middle, it would shift everything after it when an older run is
// read.
int qofPrintLayoutCodec::writePrintLayout(qoByteBuffer& out, const qocPrintLayout& layout) {
  out.appendUInt8(10);
  out.appendDecimal(layout.staffHeight);
  out.appendDecimal(layout.topDistanceTitlePage);
  out.appendDecimal(layout.topDistance);
  out.appendDecimal(layout.bottomDistance);
  out.appendDecimal(layout.firstSystemIndent);
  out.appendUInt8(layout.barsPerSystemFixed);
  out.appendUInt16(layout.barsPerSystem);
  out.appendUInt8(layout.systemsPerPageFixed);
  out.appendUInt16(layout.systemsPerPage);
  out.appendUInt8(layout.alignLastBar);
  out.appendUInt8(encode53(layout.titleMode));
  out.appendShortString(layout.titleText);
  out.appendShortString(layout.rightsText);
  out.appendUInt8(layout.showPartNames);
  out.appendUInt8(encode6(layout.pageNumberPosition));
  out.appendShortString(layout.text1);
  out.appendUInt8(encode6(layout.text1Position));
  out.appendShortString(layout.text2);
  out.appendUInt8(encode6(layout.text2Position));
  // Where older versions kept the bar-number counting; its own field below
  // holds it now.
  out.appendUInt16(0);
  out.appendUInt8(encode8(layout.barNumberPlacement));
  out.appendUInt16(encode9(layout.paper));
  out.appendUInt8(encode10(layout.portrait));
  out.appendUInt8(encode11(layout.pageLayoutMethod));
  out.appendUInt8(layout.gutterOn);
  out.appendDecimal(layout.gutterWidth);
  out.appendDecimal(layout.topMargin);
  out.appendDecimal(layout.bottomMargin);
  out.appendDecimal(layout.leftMargin);
  out.appendDecimal(layout.rightMargin);
  out.appendUInt16(layout.firstPageNumber);
  out.appendUInt8(layout.addFinalBarLine);
  out.appendUInt8(layout.wholeRestsInEmptyBars);
  out.appendUInt8(layout.showTempo);
  out.appendUInt8(layout.showChordNames);
  out.appendUInt8(layout.showOrnaments);
  out.appendUInt8(layout.showDynamics);
  out.appendUInt8(layout.showTechniqueWords);
  out.appendUInt8(layout.showTechniqueTexts);
  out.appendUInt8(layout.showMemoSymbols);
  out.appendUInt8(layout.showPedalMarks);
  out.appendUInt8(encode12(layout.spareFlag));
  out.appendUInt8(encode13(layout.spareCode));
  out.appendUInt8(encode14(layout.resolutionPreset));
  out.appendUInt16(layout.bitmapDpi);
  out.appendUInt8(layout.oversampling);
  out.appendUInt8(encode7(layout.dynamicsBelow));
  out.appendUInt8(layout.firstSystemOwnCount);
  out.appendUInt16(layout.firstSystemBars);
  out.appendUInt8(encode68(layout.referenceNoteMethod));
  out.appendUInt8(layout.referenceNote);
  out.appendUInt8(layout.tupletReference);
  out.appendDecimal(layout.lineSpacing);
  out.appendUInt8(layout.lineSpacingFixed);
  out.appendDecimal(layout.systemSpacing);
  out.appendUInt8(layout.systemSpacingFixed);
  out.appendUInt8(layout.justifyToBottom);
  out.appendShortString(layout.symbolFont);
  out.appendUInt8(layout.settingsMade);
  // Only this range of fonts is stored here; the two rehearsal fonts follow further down, because
  // the reader expects them there from version 6 on.
  for (int i = qocPrintLayout::fontTitle; i <= qocPrintLayout::fontLyrics; ++i)
    writeFontSpec(out, layout.fonts[i]);
  qofTitleBlockCodec titleCodec;
  int result = titleCodec.writeTitleBlock(out, layout.titleBlock);
  // On failure the buffer already holds the layout up to this point, so the caller must discard
  // it.
  if (result != 0) return result;
  out.appendUInt8(layout.considerTitleHeight);
  out.appendDecimal(layout.barMinimumWidth);
  out.appendUInt8(layout.hideRestingParts);
  out.appendUInt8(layout.firstBarOwnMinimum);
  out.appendDecimal(layout.firstBarMinimumWidth);
  writeFontSpec(out, layout.fonts[qocPrintLayout::fontRehearsalText]);
  writeFontSpec(out, layout.fonts[qocPrintLayout::fontRehearsalSymbol]);
  // The reader takes the counting from this field, which replaces what it made of the zero word
  // above.
  out.appendUInt8(encode61(layout.barNumberCounting));
  out.appendDecimal(layout.noteSpacing);
  out.appendDecimal(layout.symbolGap);
  out.appendShortString(layout.pageNumberFormat);
  for (int i = 0; i < 6; ++i) out.appendUInt8(layout.fixedSize[i]);
  out.appendDecimal(layout.minimumNoteSpacing);
  out.appendUInt8(layout.evenSpacing);
  return 0;
}

// The layout should hold its defaults on entry, since most fields newer than the stored version
// keep the value they had. A version 6 run, for example, ends after the rehearsal fonts:
// barNumberCounting stays as taken from the old word, the six fixedSize flags are cleared, and
// noteSpacing, minimumNoteSpacing and evenSpacing keep what the caller passed in.
int qofPrintLayoutCodec::readPrintLayout(qoMemReader& in, qocPrintLayout& layout) {
  int version = in.readUInt8();
  layout.staffHeight = in.readDecimal();
  layout.topDistanceTitlePage = in.readDecimal();
  layout.topDistance = in.readDecimal();
  layout.bottomDistance = in.readDecimal();
  layout.firstSystemIndent = in.readDecimal();
  layout.barsPerSystemFixed = in.readUInt8();
  layout.barsPerSystem = in.readUInt16();
  layout.systemsPerPageFixed = in.readUInt8();
  layout.systemsPerPage = in.readUInt16();
  layout.alignLastBar = in.readUInt8();
  int titleMode = in.readUInt8();
  // Before version 2 the title was only switched on (own texts) or off.
  layout.titleMode = version < 2 ? (titleMode != 0 ? 3 : 2) : decode53(titleMode);
  layout.titleText = in.readShortString();
  layout.rightsText = in.readShortString();
  layout.showPartNames = in.readUInt8();
  layout.pageNumberPosition = decode6(in.readUInt8());
  layout.text1 = in.readShortString();
  layout.text1Position = decode6(in.readUInt8());
  layout.text2 = in.readShortString();
  layout.text2Position = decode6(in.readUInt8());
  // A nonzero word gives 3 and zero gives 1. This result stands for versions below 7; a version 10
  // run holds 0 here, giving 1, which the later field then overwrites.
  layout.barNumberCounting = in.readUInt16() != 0 ? 3 : 1;
  layout.barNumberPlacement = decode8(in.readUInt8());
  int paper = decode9(in.readUInt16());
  int portrait = decode10(in.readUInt8());
  // Paper and orientation go in together, so both are decoded first. The margins are read after
  // this call and so end up as stored, whatever it sets.
  layout.setPaper(paper, portrait);
  layout.pageLayoutMethod = decode11(in.readUInt8());
  layout.gutterOn = in.readUInt8();
  layout.gutterWidth = in.readDecimal();
  layout.topMargin = in.readDecimal();
  layout.bottomMargin = in.readDecimal();
  layout.leftMargin = in.readDecimal();
  layout.rightMargin = in.readDecimal();
  layout.firstPageNumber = in.readUInt16();
  layout.addFinalBarLine = in.readUInt8();
  layout.wholeRestsInEmptyBars = in.readUInt8();
  layout.showTempo = in.readUInt8();
  layout.showChordNames = in.readUInt8();
  layout.showOrnaments = in.readUInt8();
  layout.showDynamics = in.readUInt8();
  layout.showTechniqueWords = in.readUInt8();
  layout.showTechniqueTexts = in.readUInt8();
  layout.showMemoSymbols = in.readUInt8();
  layout.showPedalMarks = in.readUInt8();
  layout.spareFlag = decode12(in.readUInt8());
  layout.spareCode = decode13(in.readUInt8());
  layout.resolutionPreset = decode14(in.readUInt8());
  layout.bitmapDpi = in.readUInt16();
  layout.oversampling = in.readUInt8();
  layout.dynamicsBelow = decode7(in.readUInt8());
  layout.firstSystemOwnCount = in.readUInt8();
  layout.firstSystemBars = in.readUInt16();
  // Both branches take one byte, so the following fields line up for every version.
  if (version < 8)
    // Before version 8 only fixed (nonzero) or per bar by the shortest note.
    layout.referenceNoteMethod = (signed char)in.readByte() != 0 ? 1 : 2;
  else
    layout.referenceNoteMethod = decode68(in.readUInt8());
  layout.referenceNote = in.readUInt8();
  layout.tupletReference = in.readUInt8();
  layout.lineSpacing = in.readDecimal();
  layout.lineSpacingFixed = in.readUInt8();
  layout.systemSpacing = in.readDecimal();
  layout.systemSpacingFixed = in.readUInt8();
  layout.justifyToBottom = in.readUInt8();
  layout.symbolFont = in.readShortString();
  layout.settingsMade = in.readUInt8();
  // One test covers the whole run above, which relies on the reader keeping its failed flag set
  // once a read falls short. It stops a cut payload before the optional parts.
  if (in.failed) return 11;
  if (version >= 1) {
    for (int i = qocPrintLayout::fontTitle; i <= qocPrintLayout::fontLyrics; ++i)
      readFontSpec(in, layout.fonts[i]);
  } else {
    // Version 0 stores no fonts. For versions 1 to 5 the two rehearsal fonts are not set in this
    // method and stay as the caller left them.
    layout.setDefaultFonts();
  }
  if (version >= 2) {
    qofTitleBlockCodec titleCodec;
    int result = titleCodec.readTitleBlock(in, layout.titleBlock);
    // The title block's own result code is passed on unchanged, and the fields after it are then
    // not read.
    if (result != 0) return result;
  }
  if (version >= 3) layout.considerTitleHeight = in.readUInt8();
  if (version >= 4) layout.barMinimumWidth = in.readDecimal();
  if (version >= 5) {
    layout.hideRestingParts = in.readUInt8();
    layout.firstBarOwnMinimum = in.readUInt8();
    layout.firstBarMinimumWidth = in.readDecimal();
  }
  if (version >= 6) {
    readFontSpec(in, layout.fonts[qocPrintLayout::fontRehearsalText]);
    readFontSpec(in, layout.fonts[qocPrintLayout::fontRehearsalSymbol]);
  }
  if (version >= 7) layout.barNumberCounting = decode61(in.readUInt8());
  if (version >= 8) {
    layout.noteSpacing = in.readDecimal();
    layout.symbolGap = in.readDecimal();
    layout.pageNumberFormat = in.readShortString();
    for (int i = 0; i < 6; ++i) layout.fixedSize[i] = in.readUInt8();
  } else {
    // Older runs clear these flags outright, while the three other version 8 fields keep the
    // caller's values.
    for (int i = 0; i < 6; ++i) layout.fixedSize[i] = 0;
  }
  if (version >= 9) layout.minimumNoteSpacing = in.readDecimal();
  if (version >= 10) layout.evenSpacing = in.readUInt8();
  // Covers the optional fields too: a short read among them gives 11, with the layout already
  // partly overwritten.
  return in.failed ? 11 : 0;
}
