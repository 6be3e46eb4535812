#pragma once

#include "qoFrameGroup.h"

class qoToolButton;
class qoToolControl;

// A tool panel: a group of a control frame with a title, a tooltip and
// three descriptor numbers, held by a qoToolPanelSet and shown by the
// frame that hosts the tool area. The derived panel adds its controls in
// createControls, which runs once, at the first layout; later layouts keep
// the controls and their state. A change of a control (a button released,
// a choice made, a custom control reporting) reaches onControl with the
// control's id.
class qoToolPanel : public qoFrameGroup {
public:
  qoToolPanel();
  ~qoToolPanel() override;

  // The first layout builds the controls and measures the panel; later
  // ones only mark it laid out.
  bool layout() override;
  // createControls.
  bool buildChildren() override;
  // Codes 0 (clicked), 3 (edited) and 201 (chosen) go to onControl.
  bool onChildChanged(int itemId, int code, int value) override;

  // Title and tooltip; first: the panel's place in the tool area, second:
  // its icon cell, third: the panel group it is collected by. True.
  virtual bool setDescriptor(qoStr title, qoStr tooltip, int first, int second, int third);
  // Adds the controls; nothing here. True.
  virtual bool createControls();
  // A control changed; nothing here. True.
  virtual bool onControl(int controlId);

  // Layout steps, at the row cursor. The panel owns what is added; the add
  // operations answer the control (null for a null control).
  virtual qoFrameItem* addControl(int controlId, int width, int height, qoFrameItem* control);
  virtual qoToolButton* addButton(int controlId, int width, qoToolButton* face);
  // A label of the text, left aligned, 20 high; answers it.
  virtual qoFrameItem* addLabel(qoStr text, int width);
  // Starts the next row right under the tallest control of this one.
  virtual bool startRow();
  // Moves the row cursor down by n pixels.
  virtual bool addGap(int n);
  // Every control with that id; true.
  virtual bool enableControl(int controlId, bool enabled);
  // The button with that id; null when there is none.
  virtual qoToolButton* buttonById(int controlId);

  qoStr tooltip;
  int32_t order;     // first descriptor number
  bool created;      // createControls has run
  int32_t measuredWidth;   // the extent of the first layout
  int32_t measuredHeight;
};
