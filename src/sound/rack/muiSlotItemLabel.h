#pragma once
// A section label of the slot bar ("MIDI", "OUTPUT", "INPUT", "SND",
// "AUX", "MST", "INS", "PART"): its text, with an optional picture before
// it, drawn without background or frame.

#include "muiSlotItem.h"

class muiSlotItemLabel : public muiSlotItem {
public:
  muiSlotItemLabel();
  // A label of that text without a picture.
  explicit muiSlotItemLabel(const char* labelText);
  ~muiSlotItemLabel() override;

  // Text and picture (not owned; none). True.
  virtual bool setLabel(qoStr labelText, qoBitmap* labelPicture);
  // As muiSlotItem::copyFrom.
  virtual bool copyLabel(const muiSlotItem& other);
  // Text width + 4 for a text, 4, and the picture's width for a picture.
  int measureWidth(qoDraw* surface) override;
  // The picture at x centred vertically, then the text 4 pixels after it
  // in the label colour.
  bool paint(qoDraw* target, int x, int y, int w, int h) override;

  qoStr text;
  qoBitmap* picture;  // not owned; none
};
