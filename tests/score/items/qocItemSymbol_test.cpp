/*
 * Checks a symbol item: which glyph its code selects, how text keys and the stored block set it,
 * and how its start and end line pieces are drawn. Expected glyphs and bytes are written out,
 * while line pieces are compared with what the line helper draws for the same arguments. The code
 * held in memory differs from the stored one for some symbols, so the block tests use both.
 * Several drawing tests put a glyph in the recorder first, to tell calls that replace a drawing
 * from calls that leave it alone.
 */
#include "qocItemSymbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "imgItemGlyph.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qoaNameTables.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPagePartRef.h"
#include "qocPropChoice.h"
#include "qocPropInstrument.h"
#include "qocSymbolLineDraw.h"

namespace {

// Takes the used size of the buffer, so unused room behind the data does not enter the comparison.
std::vector<unsigned char> bytesOf(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// Passes ownership to the caller. An item of another type is deleted here, since the returned
// pointer could not hold it, and the answer is null.
std::unique_ptr<qocItemSymbol> makeSymbol(const char* text) {
  qocItemFactory factory;
  qocItem* item = factory.createFromText(text);
  qocItemSymbol* symbol = dynamic_cast<qocItemSymbol*>(item);
  if (!symbol) delete item;
  return std::unique_ptr<qocItemSymbol>(symbol);
}

// Hands on the answer of readBinary, which the tests for short blocks expect to be false.
bool readInto(qocItemSymbol& symbol, const std::vector<unsigned char>& bytes) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  return symbol.readBinary(in);
}

// The glyph codes of a drawing's glyph items, in order.
std::vector<int> glyphCodes(const imgData& drawing) {
  std::vector<int> codes;
  for (int i = 0; i < drawing.items.count(); ++i) {
    imgItemGlyph* glyph = dynamic_cast<imgItemGlyph*>(drawing.items.get(i));
    // Other kinds of items and glyph items without a glyph are skipped, so the list can be shorter
    // than the drawing.
    if (glyph && glyph->glyph) codes.push_back(glyph->glyph->glyphIndex);
  }
  return codes;
}

// The row picks the side: 0 and less count as above, 1 and more as below. Codes 2, 4, 5 and 7 have
// a separate glyph for below, five higher than the one above, such as 315 and 320; the other codes
// use one glyph for both sides.
TEST(qocItemSymbolTest, EverySymbolDrawsItsGlyphCentredOnEitherSide) {
  const struct {
    int code, above, below;
  } cases[] = {
      {1, 322, 322}, {2, 315, 320}, {3, 323, 323}, {4, 313, 318}, {5, 314, 319}, {6, 321, 321},
      {7, 312, 317}, {8, 326, 326}, {9, 325, 325}, {10, 327, 327}, {11, 324, 324},
      {12, 328, 328}, {13, 329, 329}, {14, 332, 332}, {15, 333, 333}, {16, 334, 334},
      {17, 335, 335},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    qocItemSymbol symbol;
    symbol.symbol = c.code;
    qocDrawRecorder drawing;
    symbol.startRow = 0;  // on the middle line counts as above
    EXPECT_EQ(symbol.draw(drawing, 7, 9, &font), 0);
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(7, 9, c.above)}) << c.code;
    symbol.startRow = 1;
    // Drawn into the same recorder on purpose: a single call is expected afterwards, so draw has
    // to drop the glyph of the first pass.
    symbol.draw(drawing, 7, 9, &font);
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(7, 9, c.below)}) << c.code;
  }
}

TEST(qocItemSymbolTest, NoSymbolOrAMissingGlyphDrawsNothing) {
  qocTestMusicFont font;
  qocDrawFontBase unloaded;  // no glyph slots
  // The valid codes are 1 to 17; these lie below, just above and at the empty value.
  for (int code : {0, 18, -3}) {
    qocItemSymbol symbol;
    symbol.symbol = code;
    qocDrawRecorder drawing;
    // An old glyph shows that draw empties the drawing even when it has nothing to put in.
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    symbol.draw(drawing, 0, 0, &font);
    EXPECT_TRUE(drawing.calls.empty()) << code;
    EXPECT_EQ(drawing.items.count(), 0) << code;
  }
  qocItemSymbol plus;
  plus.symbol = 11;
  qocDrawRecorder drawing;
  plus.draw(drawing, 0, 0, &unloaded);
  // An unloaded font answers an empty glyph: at most that, nothing wide.
  EXPECT_LE(drawing.items.count(), 1);
  // An empty glyph may leave an item behind, but it must not widen the box of the drawing.
  EXPECT_EQ(drawing.boxMax.x - drawing.boxMin.x, 0);
}

// Covers the ways to name a symbol: by keyword, by number and by name. A value that cannot be
// resolved gives 0 and does not keep the earlier symbol, so plus with symbol.id=x ends at 0, not
// 11. The keys start and end choose line piece 1 or 2 and also set the span flag.
TEST(qocItemSymbolTest, KeywordsAndKeysSetTheSymbol) {
  // The tables are in place before the first text is parsed and stay until the last property has
  // been read.
  qoaNameTables::createGlobal();
  const struct {
    const char* text;
    int symbol, piece;
    unsigned char span;
  } cases[] = {
      {"symbol", 0, 0, 0},
      {"circle", 8, 0, 0},
      {"plus", 11, 0, 0},
      {"symbol\tsymbol.id=12", 12, 0, 0},
      {"symbol\tsymbol=comma", 12, 0, 0},
      {"symbol\tsymbol=Comma", 0, 0, 0},   // names are case-sensitive
      {"plus\tsymbol.id=x", 0, 0, 0},      // not a number
      {"symbol\tsymbol=play.up\tstart", 14, 1, 1},
      {"circle\tend", 8, 2, 1},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemSymbol> s = makeSymbol(c.text);
    ASSERT_NE(s, nullptr) << c.text;
    EXPECT_EQ(s->typeCode, 47);
    EXPECT_EQ(s->symbol, c.symbol) << c.text;
    EXPECT_EQ(s->linePiece, c.piece) << c.text;
    EXPECT_EQ(s->spanFlag, c.span) << c.text;
  }
  std::unique_ptr<qocItemSymbol> byId = makeSymbol("symbol\tsymbol.id=12\tiy=3");
  std::unique_ptr<qocItemSymbol> byName = makeSymbol("symbol\tsymbol=comma\tiy=3");
  ASSERT_NE(byId, nullptr);
  ASSERT_NE(byName, nullptr);
  qoByteBuffer a, b;
  byId->writeBinary(a);
  byName->writeBinary(b);
  // Number and name must lead to the same block, so the way a symbol was entered leaves no trace
  // in the saved form.
  EXPECT_EQ(bytesOf(a), bytesOf(b));
  EXPECT_EQ(std::string(byId->getProperty("symbol").text()), "comma");
  EXPECT_EQ(std::string(byName->getProperty("symbol.id").text()), "12");
  qocItemSymbol none;
  // Without a symbol the name is empty while the number is still written as 0.
  EXPECT_EQ(std::string(none.getProperty("symbol").text()), "");
  EXPECT_EQ(std::string(none.getProperty("symbol.id").text()), "0");
  none.align = 2;
  EXPECT_EQ(std::string(none.getProperty("align").text()), "right");
  qoaNameTables::destroyGlobal();
}

// Follows one keyword to the end: plus sets code 11, code 11 draws glyph 324, and 11 is among the
// codes that the free formats accept.
TEST(qocItemSymbolTest, PlusDrawsGlyph324AndFitsTheFreeFormats) {
  std::unique_ptr<qocItemSymbol> plus = makeSymbol("plus");
  ASSERT_NE(plus, nullptr);
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  plus->draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(0, 0, 324)});
  EXPECT_FALSE(plus->isFreeIncompatible());
}

TEST(qocItemSymbolTest, FreeFormatRuleAndKind) {
  // The range goes one past the last valid code, so 0 and 18 are shown not to fit either.
  for (int code = 0; code <= 18; ++code) {
    qocItemSymbol s;
    s.symbol = code;
    bool fits = code == 1 || code == 3 || code == 6 || code == 8 || code == 11;
    EXPECT_EQ(s.isFreeIncompatible(), !fits) << code;
  }
  qocItemSymbol s;
  EXPECT_FALSE(s.isStandalone());
  EXPECT_TRUE(s.isNoteMark());
  // The record is the item's own field and no copy, so a change made through it changes the
  // symbol.
  EXPECT_EQ(s.textRecord(), &s.instrument);
  s.startRow = 0;
  // The middle line belongs to the upper side, so -1 covers row 0 as well as the negative rows.
  EXPECT_EQ(s.side(), -1);
  s.startRow = -4;
  EXPECT_EQ(s.side(), -1);
  s.startRow = 1;
  EXPECT_EQ(s.side(), 1);
}

// Checks writing and reading against fixed bytes separately, then writes the read item again. A
// block holds 1, the stored code and a 0, the line piece, a 0, the selection flag and type, and
// the name with its length in front: 4 and then var3.
TEST(qocItemSymbolTest, BlockRoundTripsByteForByte) {
  const struct {
    int symbol, piece;
    std::vector<unsigned char> bytes;
  } cases[] = {
      // circle.bar is stored as 16, foot.up as 14; the selection is on,
      // variation "var3".
      {9, 1, {1, 16, 0, 1, 0, 1, 2, 4, 'v', 'a', 'r', '3'}},
      {16, 2, {1, 14, 0, 2, 0, 1, 2, 4, 'v', 'a', 'r', '3'}},
      {3, 3, {1, 3, 0, 3, 0, 1, 2, 4, 'v', 'a', 'r', '3'}},
  };
  for (const auto& c : cases) {
    qocItemSymbol s;
    s.symbol = c.symbol;
    s.linePiece = c.piece;
    s.instrument.flag = 1;
    s.instrument.type = 2;
    s.instrument.name = "var3";
    qoByteBuffer out;
    ASSERT_TRUE(s.writeBinary(out));
    EXPECT_EQ(bytesOf(out), c.bytes) << c.symbol;
    qocItemSymbol back;
    ASSERT_TRUE(readInto(back, c.bytes));
    EXPECT_EQ(back.symbol, c.symbol);
    EXPECT_EQ(back.linePiece, c.piece);
    // Compares the whole selection at once: flag, type and name were set above.
    EXPECT_TRUE(back.instrument.equals(s.instrument));
    qoByteBuffer again;
    back.writeBinary(again);
    EXPECT_EQ(bytesOf(again), c.bytes) << c.symbol;
  }
  // Unknown codes are stored as 0 and read back as 0.
  qocItemSymbol odd;
  odd.symbol = 40;
  odd.linePiece = 7;
  qoByteBuffer out;
  odd.writeBinary(out);
  // The 1 near the end is the type of an untouched selection, followed by a name length of 0.
  EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{1, 0, 0, 0, 0, 0, 1, 0}));
  qocItemSymbol back;
  // 30 is no stored code and 0xFF no line piece. The block is still accepted, with 0 for both, so
  // an unknown value does not make an item unreadable.
  ASSERT_TRUE(readInto(back, {1, 30, 0, 0xFF, 0, 0, 1, 0}));
  EXPECT_EQ(back.symbol, 0);
  EXPECT_EQ(back.linePiece, 0);
}

TEST(qocItemSymbolTest, VersionZeroBlockCarriesTheOldSelection) {
  // Symbol 12 (stored 10), line piece 1, then the old two-byte selection:
  // flag 1 and variation 5.
  qocItemSymbol s;
  // The leading 0 selects the old form, where one number stands in place of type and name: 5
  // becomes type 2 with the name var5.
  ASSERT_TRUE(readInto(s, {0, 10, 0, 1, 1, 5}));
  EXPECT_EQ(s.symbol, 12);
  EXPECT_EQ(s.linePiece, 1);
  EXPECT_EQ(s.instrument.flag, 1);
  EXPECT_EQ(s.instrument.type, 2);
  EXPECT_TRUE(s.instrument.name == "var5");
  // Flag on, number 0: the main instrument, as a note reads it.
  qocItemSymbol t;
  // Old values are set first to show that number 0 really overwrites them: the type goes back to 1
  // and the name becomes empty.
  t.instrument.name = "old";
  t.instrument.type = 2;
  ASSERT_TRUE(readInto(t, {0, 8, 0, 0, 1, 0}));
  EXPECT_EQ(t.instrument.flag, 1);
  EXPECT_EQ(t.instrument.type, 1);
  EXPECT_TRUE(t.instrument.name == "");
  // Saving writes the current form.
  qoByteBuffer out;
  s.writeBinary(out);
  EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{1, 10, 0, 1, 0, 1, 2, 4, 'v', 'a', 'r', '5'}));
}

// Both blocks are long enough to give a symbol and line piece 1 before they break off. The item
// still has symbol 8 and piece 0 afterwards, so reading must finish before fields are taken over.
TEST(qocItemSymbolTest, ShortBlockIsRefusedAndTheItemKeepsItsFields) {
  qocItemSymbol s;
  s.symbol = 8;
  s.instrument.flag = 1;
  qoTraceCapture log;
  // The name length says 9 but one letter follows.
  EXPECT_FALSE(readInto(s, {1, 11, 0, 1, 0, 1, 2, 9, 'a'}));  // name cut short
  EXPECT_FALSE(readInto(s, {0, 11, 0, 1, 1}));                 // old form cut short
  // One message for each refused block, both with the same number, whichever form was cut short.
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qocItemSymbol:2", "E:qocItemSymbol:2"}));
  EXPECT_EQ(s.symbol, 8);
  EXPECT_EQ(s.linePiece, 0);
  EXPECT_EQ(s.instrument.flag, 1);
}

// Parameter 1 is the symbol code; parameter 2 is the instrument selection, with its type as value,
// its flag as switch and its name as text. Number 3 does not exist: setting it is ignored and
// reading it gives 0.
TEST(qocItemSymbolTest, ParametersAndRows) {
  qocItemSymbol s;
  s.setParam(1, 15);
  s.setParam(2, 2);
  s.setParam(3, 99);
  s.setParamSwitch(2, 1);
  s.setParamText(2, "strings");
  EXPECT_EQ(s.symbol, 15);
  EXPECT_EQ(s.param(1), 15);
  EXPECT_EQ(s.instrument.type, 2);
  EXPECT_EQ(s.param(2), 2);
  EXPECT_EQ(s.param(3), 0);
  EXPECT_EQ(s.instrument.flag, 1);
  EXPECT_EQ(s.paramSwitch(2), 1);
  EXPECT_TRUE(s.paramText(2) == "strings");
  // The symbol parameter has no text of its own and answers an empty one.
  EXPECT_TRUE(s.paramText(1) == "");
  EXPECT_EQ(s.propertyGroup(1), 1);
  EXPECT_EQ(s.propertyGroup(2), 1);
  EXPECT_EQ(s.propertyGroup(3), 0);
  qoPtrList<int> all, basic;
  s.listGroupedProperties(all);
  s.listProperties(basic);
  ASSERT_EQ(all.count(), 2);
  ASSERT_EQ(basic.count(), 2);
  EXPECT_EQ(all.get(0), 1);
  EXPECT_EQ(all.get(1), 2);

  // The rows are created by the item but owned by the caller, so they are held in smart pointers
  // here.
  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> row1(s.makePropertyField(panel, nextId, 1));
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(row1.get());
  ASSERT_NE(choice, nullptr);
  // The list offers eight of the seventeen codes. The others, such as 12, can be set by text or by
  // block but cannot be chosen in this row.
  const char* values[] = {"8", "9", "10", "11", "14", "15", "16", "17"};
  const char* labels[] = {"円", "円(縦棒)", "円(半円)", "プラス", "上げ弓", "下げ弓", "つま先", "かかと"};
  // The count is checked first because the loop reads eight entries.
  ASSERT_EQ(choice->cell->entryCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(std::string(choice->cell->values.get(i).text()), values[i]);
    EXPECT_EQ(std::string(choice->cell->labels.get(i).text()), labels[i]);
  }
  std::unique_ptr<qocPropField> row2(s.makePropertyField(panel, nextId, 2));
  EXPECT_NE(dynamic_cast<qocPropInstrument*>(row2.get()), nullptr);
  // A number without a row gives null, which a caller has to expect.
  EXPECT_EQ(s.makePropertyField(panel, nextId, 3), nullptr);
}

// The text supplies symbol, line piece, span flag and row, and the selection is added by hand, so
// the copy is tested with values other than the defaults. The serial is the exception and must
// differ.
TEST(qocItemSymbolTest, CloneCopiesEverything) {
  std::unique_ptr<qocItemSymbol> s = makeSymbol("circle\tstart\tiy=2");
  ASSERT_NE(s, nullptr);
  s->instrument.flag = 1;
  s->instrument.type = 2;
  s->instrument.name = "v";
  std::unique_ptr<qocItem> copy(s->clone());
  qocItemSymbol* c = dynamic_cast<qocItemSymbol*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->symbol, 8);
  EXPECT_EQ(c->linePiece, 1);
  EXPECT_EQ(c->startRow, 2);
  EXPECT_EQ(c->spanFlag, 1);
  EXPECT_TRUE(c->instrument.equals(s->instrument));
  EXPECT_NE(c->serial, s->serial);
}

// The three piece drawings of a symbol at row `row` with line piece `piece`.
struct PieceDrawings {
  // Separate recorders, because the three calls are compared with different expectations.
  qocDrawRecorder atOrigin, inPage, inBar;
};

// The context gets nothing but a font. The three calls must answer true even if they add nothing,
// as with line piece 3 below. The recorders are not emptied here, so a caller can fill them
// beforehand.
void drawPieces(qocItemSymbol& s, qocDrawFontBase* font, PieceDrawings& out) {
  qocPagePartRef context;
  context.font = font;
  EXPECT_TRUE(s.drawWithFont(out.atOrigin, font));
  EXPECT_TRUE(s.drawForLayout(out.inPage, context, 0, 0));
  EXPECT_TRUE(s.drawInContext(out.inBar, context));
}

TEST(qocItemSymbolTest, PlainMarkDrawsAsDrawAtTheOrigin) {
  qocTestMusicFont font;
  qocItemSymbol s;
  s.symbol = 2;  // stacc.m: the side shows in the glyph
  s.startRow = 3;
  PieceDrawings d;
  // Row 3 lies below, so code 2 must give 320 and not 315 in the three drawings.
  drawPieces(s, &font, d);
  for (qocDrawRecorder* r : {&d.atOrigin, &d.inPage, &d.inBar})
    EXPECT_EQ(r->calls, std::vector<qocDrawCall>{glyphCall(0, 0, 320)});
}

TEST(qocItemSymbolTest, LinePiecesDrawAroundTheMark) {
  // Unit 4, row height 4: the pieces are 10 long and piece 2 is 8 high.
  qocTestMusicFont font;
  for (int piece : {1, 2}) {
    for (int row : {-2, 3}) {
      // Makes a failure traceable to its case: piece 2 at row 3 shows as 203, piece 1 at row -2 as
      // 98.
      SCOPED_TRACE(piece * 100 + row);
      qocItemSymbol s;
      s.symbol = 14;
      s.linePiece = piece;
      s.startRow = row;
      PieceDrawings d;
      drawPieces(s, &font, d);
      // The helper's own drawing with the same arguments, on side -1 for
      // the origin form and on the item's side in the others.
      qocDrawRecorder expectedOrigin, expectedContext;
      for (int form = 0; form < 2; ++form) {
        qocDrawRecorder& target = form == 0 ? expectedOrigin : expectedContext;
        // The mark is handed to the helper as a small drawing of its own; 332 is the glyph of code
        // 14.
        imgData label;
        label.addGlyph(0, 0, &font, 332, 4, 4, 0);
        qocSymbolLineDraw lines;
        if (piece == 1) {
          // Piece 1 takes no side, so its two expected drawings are the same for both rows.
          lines.drawSymbolPiece1(target, 10, label, &font);
        } else {
          // At row 3 the item's side is 1, while the origin form keeps -1; at row -2 both use -1.
          // Row 3 therefore shows whether the side is passed on.
          lines.drawSymbolPiece2(target, 10, 8, label, form == 0 ? -1 : s.side(), &font);
        }
      }
      EXPECT_EQ(d.atOrigin.calls, expectedOrigin.calls);
      EXPECT_EQ(d.inPage.calls, expectedContext.calls);
      EXPECT_EQ(d.inBar.calls, expectedContext.calls);
      for (qocDrawRecorder* r : {&d.atOrigin, &d.inPage, &d.inBar}) {
        std::vector<int> codes = glyphCodes(*r);
        // Guards against a comparison of two drawings that are both incomplete: the mark has to be
        // there, and something besides it.
        EXPECT_NE(std::find(codes.begin(), codes.end(), 332), codes.end());  // the mark
        EXPECT_GT(r->calls.size(), 1u);                                     // and the line
      }
    }
  }
}

// Piece 3 is kept by the block although it has no line drawing. Plain draw ignores the piece and
// shows glyph 326 for symbol 8, while the other three forms add nothing.
TEST(qocItemSymbolTest, LinePieceThreeReadsBackAndOnlyDrawShowsIt) {
  qocItemSymbol s;
  ASSERT_TRUE(readInto(s, {1, 8, 0, 3, 0, 0, 1, 0}));
  EXPECT_EQ(s.linePiece, 3);
  qocTestMusicFont font;
  qocDrawRecorder plain;
  s.draw(plain, 0, 0, &font);
  EXPECT_EQ(plain.calls, std::vector<qocDrawCall>{glyphCall(0, 0, 326)});
  PieceDrawings d;
  // Unlike draw, these forms must leave an existing drawing untouched for piece 3; the glyph
  // placed here has to survive.
  for (qocDrawRecorder* r : {&d.atOrigin, &d.inPage, &d.inBar}) r->addGlyph(1, 1, &font, 99, 4, 4, 0);
  drawPieces(s, &font, d);
  for (qocDrawRecorder* r : {&d.atOrigin, &d.inPage, &d.inBar}) {
    EXPECT_EQ(r->calls, std::vector<qocDrawCall>{glyphCall(1, 1, 99)});  // only what was there
    EXPECT_EQ(r->items.count(), 1);
  }
}

}  // namespace
