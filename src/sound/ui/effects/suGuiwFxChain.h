#pragma once
// The positions 1 to 12 of one effect set drawn as a chain of boxes, four
// a row, joined by lines from a lead-in dot to an end marker. Each box
// shows a lamp (lit while the position's effect is switched on) and its
// number, with ":" and the effect's short type name when it holds one.
// The pointer hovers and selects boxes; the chain changes nothing in the
// set and tells its window through commands: a double click asks to open
// the selected effect's editor (2146) or to add an effect there (2141),
// a right press asks for the context menu (2140). The whole chain is
// drawn into a surface of the control's size, which drawAt copies.
// Interface thread only.

#include "qoBitmap.h"
#include "qoCtrl.h"

class qoCtrlEvent;
class qoDraw;
class suFxSetItem;

class suGuiwFxChain : public qoCtrl {
public:
  static constexpr int kBoxWidth = 120;
  static constexpr int kBoxHeight = 30;
  static constexpr int kBoxesPerRow = 4;
  static constexpr int kBoxGap = 20;      // between boxes of a row
  static constexpr int kRowMargin = 20;   // above and below each row
  static constexpr int kRowPitch = kBoxHeight + 2 * kRowMargin;
  static constexpr int kMarkerSize = 4;
  static constexpr int kLampInset = 8;    // lamp from the box's left edge
  // Commands sent to the window (wParam; lParam 0).
  static constexpr int kCommandMenu = 2140;
  static constexpr int kCommandAdd = 2141;
  static constexpr int kCommandOpen = 2146;
  // Colour fields of the owner (qoColorSet::fieldColour numbering): the
  // base the box and line colours are derived from, the face behind the
  // chain, the labels and the selected box's frame.
  static constexpr int kBaseField = 1;     // kSoundBackground
  static constexpr int kFaceField = 26;    // kSoundFace
  static constexpr int kTextField = 27;    // kSoundLabelText
  static constexpr int kAccentField = 44;  // kSoundHighlight

  // No record, nothing hovered or selected, no surface; the dark style's
  // colours until a record is set.
  suGuiwFxChain();
  ~suGuiwFxChain() override;

  // Binds the record (not owned; null: none), takes the colours from the
  // owner and renders. True.
  virtual bool setRecord(suFxSetItem* item);
  // 0 when none.
  virtual int selectedPosition() const;
  // The chain of n boxes: 540 wide, one row of 70 per four boxes (rounded
  // up) less the 40 outside the first and last row. 0 x 0 for no box.
  static bool chainSize(int n, int& width, int& height);
  // The position (1 ..) of the box under a pixel counted from the
  // control's top left; 0 outside the chain, in a gap, beyond the set's
  // last position or without a record.
  virtual int hitPosition(int x, int y);
  // The chain into the surface: the face colour, then, with a record, the
  // boxes centred in the control.
  virtual bool render();

  // With a record: the box under the press becomes the selected one (0
  // outside every box). A right press sends 2140; a double click sends
  // 2146 for an effect, 2141 otherwise. Answers 1 when a command was sent
  // or for a double click, else 0. Without a record: 0, nothing changes.
  int onMouseDown(qoCtrlEvent* event) override;
  // The hovered box follows the pointer; 1 when it changed (re-rendered).
  int onMouseMove(qoCtrlEvent* event) override;
  // The placement, then render.
  bool setRect(const qoRect& r) override;
  bool setBounds(int x, int y, int w, int h) override;
  // Copies the surface; nothing when it was never made.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  suFxSetItem* record;  // not owned; null for none
  int hovered;          // position, 0 for none
  int selected;         // position, 0 for none
  qoBitmap surface;
  COLORREF faceColour;
  COLORREF boxFill;       // base + 20
  COLORREF hoverFill;     // box fill + 30
  COLORREF selectedFill;  // box fill + 20
  COLORREF lineColour;    // base + 80
  COLORREF textColour;
  COLORREF accentColour;

private:
  bool takeColours();
  bool drawBox(int position, int x, int y);
};
