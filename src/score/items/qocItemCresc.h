#pragma once
// The crescendo or decrescendo hairpin, a span item (type code 51; "cresc",
// "decresc"): two straight lines that open (crescendo) or close
// (decrescendo) from the start point to the end point. It carries the
// dynamics curve that playback follows.
//
// Keys: "decresc" and "last.reset" (empty sets 1), "num.s", "num.e",
// "num.c", "add.len". Parameters: 1 the curve (switch curveOn, points 3
// start, 4 end, 5 rate), 2 addLen, 3 lastReset. Stored record: version 1,
// decresc, curveOn, start, end, rate, lastReset, addLen (all signed bytes;
// a version-0 record has no addLen).

#include "qocItem.h"
#include "qocRampValues.h"

class qocItemCresc : public qocItem {
public:
  // Crescendo, addLen 1, curve on at 0, 0, 0.
  qocItemCresc();
  ~qocItemCresc() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  bool isSpan() const override;
  bool isFreeIncompatible() const override;
  // drawSpan over the cached span. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The two legs; a length of 0 draws defaultSpan. 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;
  // The piece of one laid-out line (placeInLine filled context): its legs
  // open by the piece's share of the span, so a broken hairpin keeps one
  // continuous opening; the end handles when the context shows them.
  bool drawInContextAlt(imgData& drawing, qocDrawParams& context) override;
  bool drawInContextAlt2(imgData& drawing, qocDrawParams& context) override;
  // The upper (start) and lower (end) leg for the page engine, with the
  // record's two pen values; nothing when the piece is too short. True.
  bool drawLineStart(imgData& drawing, qocDrawArgs* params, int flag) override;
  bool drawLineEnd(imgData& drawing, qocDrawArgs* params, int flag) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // Start and end are kept within -127..127, the range of the curve row,
  // since the record holds them in one signed byte each.
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  bool lineFlag() const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;
  int minimumSpan(qocDrawFontBase* unit) const override;
  int defaultSpan(qocDrawFontBase* unit) const override;
  // The rows of the two points are independent: a hairpin may slant.
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override;

  // 11.
  virtual int styleCode() const;

  unsigned char decresc;    // 1 closing, 0 opening
  unsigned char addLen;     // the change lasts through the last note
  unsigned char lastReset;  // the reset of the dynamics change is enabled
  unsigned char curveOn;    // switch of parameter 1
  qocRampValues curve;      // start, end (-127..127 when set here), rate

protected:
  // A 7 x 7 square centred on each end of the centre line that lies in the
  // piece, filled or hollow by the context's flag for that end, when the
  // context shows handles.
  void drawHandles(imgData& drawing, qocDrawParams& context, int y0, int width, int y1);
};
