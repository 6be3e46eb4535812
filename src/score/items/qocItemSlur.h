#pragma once
// The slur, a span item (type code 56, keyword "slur"): a curve from its
// start point to its end point shaped by two control points the user can
// drag, carrying two dynamics corrections ("強弱補正"): parameter 1 acts
// from the start of the phrase, parameter 2 towards its end (on by
// default, -40 over a time of 256).
//
// Control points are doubles kept in a qocIntQuad each (x in a, b; y in
// c, d), in font units: x in unitWidth, y in unitHeight, y downwards.
// control1 is relative to the start point, control2 to the end point.

#include "qocIntQuad.h"
#include "qocItem.h"
#include "qocSegmentGeometry.h"
#include "qocTypedValues.h"

class qoPoint;

class qocItemSlur : public qocItem {
public:
  // Control points (2, -2) and (-2, -2); the start correction off (time
  // 64, value -40), the end correction on (time 256, value -40).
  qocItemSlur();
  ~qocItemSlur() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // spanUnits 0; spanRows kept within -8..8. True.
  bool resetSpanCache() override;
  bool isSpan() const override;
  bool isFreeIncompatible() const override;
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // Empties the drawing and draws the whole slur, handles shown; length 0
  // draws 14 position units. 1.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows,
               qocDrawFontBase* font) override;
  // The piece of one laid-out line (params filled by placeInLine).
  bool drawInContextAlt(imgData& drawing, qocDrawParams& params) override;
  // The filled outline of the piece; false when none is built.
  bool drawInContextAlt2(imgData& drawing, qocDrawParams& context) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  // Index 1 time, 2 value (held to -127..127, the row's range, so the
  // stored byte reads back the same), 5 rate.
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  bool lineFlag() const override;
  bool writeBinary(qoByteBuffer& out) const override;
  bool readBinary(qoMemReader& in) override;
  // "dir": "n" puts both control points 2 units below the ends, "r" 2
  // units above; other keys go to the base.
  bool setProperty(qoStr key, qoStr value) override;
  int minimumSpan(qocDrawFontBase* unit) const override;
  int defaultSpan(qocDrawFontBase* unit) const override;
  // which 1 the start point, 2 the end point, keeping the minimum span.
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override;
  // which 3 drags control1, 4 control2; other values false.
  bool setShapePoint(int which, qocDrawParams& params, int x, int y, int dx, int dy) override;
  // Copies control1 (3) or control2 (4) into record; always false.
  bool getShapePoint(qocIntQuad& record, int which) const override;
  // Takes record as control1 (3) or control2 (4); other values false.
  bool putShapePoint(const qocIntQuad& record, int which) override;
  // Whether (x + dx, y + dy) picks a control handle; tells target 3 or 4.
  bool drawShape(imgData& target, qocDrawParams& params, int x, int y, int dx, int dy) override;

  // The piece's ends relative to its origin: (0, r x start fraction) and
  // (piece width, r x end fraction), r = spanRows in row units. True.
  virtual bool endPoints(qoPoint& start, qoPoint& end, qocDrawParams& params);
  // The control point from a drag to (x, y) with the page offset (dx, dy);
  // control1.x stays at 0 or above, control2.x at 0 or below. False
  // without font units to divide by.
  virtual bool setControl1FromPosition(qocDrawParams& params, int x, int y, int dx, int dy);
  virtual bool setControl2FromPosition(qocDrawParams& params, int x, int y, int dx, int dy);

  // The doubles of a control record (which 1 or 2).
  void controlPoint(int which, double& x, double& y) const;
  void setControlPoint(int which, double x, double y);

  qocIntQuad control1;
  qocIntQuad control2;
  qocSegmentGeometry geometry;  // neither copied nor saved
  unsigned char startCorrectionOn;
  qocTypedValues startCorrection;
  unsigned char endCorrectionOn;
  qocTypedValues endCorrection;

private:
  bool setControlFromPosition(int which, qocDrawParams& params, int x, int y, int dx, int dy);
};
