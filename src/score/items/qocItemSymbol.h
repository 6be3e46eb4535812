#pragma once
// The symbol mark of a note (type code 47; "symbol", "circle", "plus"):
// circles, plus, bowing, toe and heel marks and the articulation glyphs it
// shares with the accent, named by a code of the shared symbol-name table
// (qocItemAccent::symbolCode, 1 "tenuto" .. 17 "foot.down", 0 none). It
// can also stand as the start (line piece 1) or end (2) piece of a symbol
// line, which qocSymbolLineDraw draws around the mark.
//
// Keys "symbol.id" (the code), "symbol" (the name), "start", "end".
// Parameters (group 1): 1 the symbol, 2 the instrument selection.
// Stored block (version 1): symbol (2 bytes, the codec's symbol table),
// line piece (1 byte, 1..3 kept, else 0), the instrument selection record.
// Version 0 has the old two-byte selection in place of the record.

#include "qocFlagText.h"
#include "qocItem.h"

class qocItemSymbol : public qocItem {
public:
  qocItemSymbol();
  ~qocItemSymbol() override;
  // The base fields, symbol, line piece and instrument selection.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // -1 above the staff (startRow <= 0), else 1.
  int side() const override;
  // Attached to a note: false.
  bool isStandalone() const override;
  bool isNoteMark() const override;
  // False for "tenuto", "stacc", "accent", "circle" and "plus", true for
  // every other symbol (none too).
  bool isFreeIncompatible() const override;
  // The symbol's glyph centred at (x, y); nothing for symbol 0 or a glyph
  // the font lacks. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // Line piece 0: the mark as draw at (0, 0). 1 and 2: the line piece
  // drawn around the mark, on side -1 here and on side() in the context
  // forms. Any other piece adds nothing. True.
  bool drawWithFont(imgData& drawing, qocDrawFontBase* font) override;
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int a, int b) override;
  bool drawInContext(imgData& drawing, qocPagePartRef& context) override;
  // 1 the choice "記号", 2 the instrument selection row.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  // 1 and 2.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 2: the selection's flag; others nothing (base).
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  // 1 symbol, 2 selection type; other numbers are not set and read 0.
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // 2: the selection's variation name.
  bool setParamText(int number, qoStr text) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // Versions 0 and 1. A block that ends early is refused (logged, false);
  // the item keeps what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "symbol.id" in decimal, "symbol" as its name (empty for none); other
  // keys from the base.
  qoStr getProperty(qoStr key) const override;
  qocFlagText* textRecord() override;

  // The glyph of a symbol on the item's side; -1 for none.
  virtual int symbolGlyph(int code) const;

  int symbol;              // symbol code; 0 none
  int linePiece;           // 0 a plain mark, 1 start, 2 end of a symbol line
  qocFlagText instrument;  // the instrument switch

private:
  bool drawPiece(imgData& drawing, qocDrawFontBase* font, int c);
};
