#pragma once
// One parameter of an effect unit as a drawn control (kind 58): the
// parameter's name, a value widget chosen by the parameter's kind, and a
// choice box (parameters with a value table) or a text line. Every value
// the user sets goes into the unit at once; the end of each edit tells the
// notify window with notification 502 (unit, parameter id).
//
// The unit's parameter questions keep their suFx names: controlMin /
// controlMax (the range), defaultControl, control / setControl (read and
// write), choiceLabels (the value table), hasValueText / valueText (the
// text line).
//
// The host hands the cell its presses itself (the cell is not one of the
// window's group elements, which would hand it every move). The gestures
// run in the window's drag list, the tracker given to bind; deleting the
// cell drops its drags there. The unit, the table, the notify window and
// the tracker are not owned and must outlive the cell. Interface thread
// only.

#include <memory>

#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType7.h"
#include "qoRect.h"

struct HWND__;
class qoChoiceList;
class qoDragList;
class qoFontMetrics;
class suFx;
class suFxChoiceList;

class suGuiwFxParamCell : public qoCtrl {
public:
  static constexpr int kKind = 58;
  // Widget kinds: image label, slider, lamp, lamp of the second look.
  static constexpr int kWidgetImageLabel = 3;
  static constexpr int kWidgetSlider = 4;
  static constexpr int kWidgetLamp = 5;
  static constexpr int kWidgetLampB = 6;
  // Layout.
  static constexpr int kCellWidth = 80;
  static constexpr int kWidgetHeight = 40;
  static constexpr int kLabelHeight = 16;
  static constexpr int kBoxGap = 4;
  static constexpr int kBoxHeight = 16;
  static constexpr int kTableExtra = kBoxGap + kBoxHeight;
  // Answer of onMouseDown for a press on the choice box: the host opens
  // the choice list.
  static constexpr int kPressChoice = 2;

  suGuiwFxParamCell();
  // Drops the drags of this cell from the tracker.
  ~suGuiwFxParamCell() override;

  // Replaces an earlier label; stores the arguments, styles the boxes,
  // makes the widget, reads name, range and default from the unit, makes
  // the label (its text fitted to the cell with font, which is used only
  // here) and places the cell in its last area. True; false (logged) when
  // a part cannot be made.
  virtual bool bind(qoFontMetrics* font, HWND__* notifyTarget, qoDragList* tracker,
                    const qoRect& cell, suFx* effect, int id, int kind,
                    suFxChoiceList* table, bool hasText);
  // Kinds 3 to 6 make their widget; any other stores kind 0 and none.
  virtual qoCtrl* createWidget(int kind);
  // Stores the area, then sets the rectangles of the cell and its parts in
  // window coordinates at the cell's place kept inside the area.
  virtual bool place(const qoRect& area);
  // The cell's place inside the area: right and bottom edges not beyond
  // it, x and y not below 0 (an area smaller than the cell holds it at
  // 0). The stored place stays, so a larger area gives it back.
  virtual bool clampIntoArea(int* x, int* y) const;
  // One entry per table entry (text, value as "%d"), the current one
  // marked; the list emptied first. False without a list.
  virtual bool fillChoices(qoChoiceList* list);
  // The table only when it has entries: an empty one counts as none.
  suFxChoiceList* activeTable() const;
  // The whole height: label, widget and, with a table, the choice box.
  int cellHeight() const;
  // Writes the unit's current value again.
  virtual bool commit();
  // commit, then notification 502 (unit, parameter id) to the notify
  // target; false when either fails.
  virtual bool commitAndNotify();

  // ---- The value: with a table an entry index over 0 .. count - 1, else
  // the unit's value over minimum .. maximum.
  int minimum() override;
  int maximum() override;
  // The index becomes the entry's value; clamped to the parameter's range
  // and written to the unit. False without a unit.
  bool setValue(int value) override;
  // The unit's value (the default without one), clamped; with a table the
  // index of the entry holding it, 0 when none does.
  int value() override;
  // The tracker's commit and its end-of-gesture commit.
  bool apply() override;
  bool applyAndNotify() override;

  // ---- Drawing and the pointer
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // 0 without a widget; kPressChoice inside the choice box; else starts
  // the kind's gesture in the tracker and answers 1.
  int onMouseDown(qoCtrlEvent* event) override;
  // The slider's value under the pointer, posted as 14 (changing).
  int onMouseMove(qoCtrlEvent* event) override;
  // A lamp shows released and posts 15 (changed).
  int onMouseUp(qoCtrlEvent* event) override;

  suFx* effect;  // not owned
  int paramId;
  int paramKind;  // the widget kind; 0 when none was made
  suFxChoiceList* table;  // not owned; null: none
  bool hasText;
  int minValue;
  int maxValue;
  int defaultControlValue;
  HWND__* notifyTarget;  // not owned
  qoDragList* tracker;   // not owned
  qoRect cellRect;  // x, y inside the area; 80 x 40
  qoRect area;      // the host's parameter area, window coordinates
  std::unique_ptr<qoCtrlType1> label;
  std::unique_ptr<qoCtrl> widget;
  qoCtrlType7 choiceBox;
  qoCtrlType20 textLine;
};
