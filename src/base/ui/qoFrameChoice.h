#pragma once

#include <windows.h>

#include <cstdint>

#include "qoChoiceList.h"
#include "qoFrameItem.h"

// A drop-down choice field of a control frame (item kind 6): shows the
// label of the selected entry and, on a click, asks its frame to open the
// drop-down list (qoWinCtrFrame::openDropList), which writes the chosen row
// back with setSelectedIndex. Its value is the selected entry's value text.
class qoFrameChoice : public qoFrameItem {
public:
  // Colours from the control skin's field colours.
  qoFrameChoice();
  ~qoFrameChoice() override;

  // The selected entry's value; the empty text when none.
  qoStr valueText() override;
  // Selects the first entry with that value, entry 0 when none has it.
  bool setValueText(qoStr text) override;
  // The selected entry's value as a number; -1 when none.
  int intValue() override;
  // Selects the first entry whose value reads as n, entry 0 when none does.
  bool setIntValue(int n) override;
  bool draw(qoDraw& draw, int originX, int originY) override;
  // False when disabled; otherwise the frame opens the list; true.
  bool onClick(int a, int b, int c, int d) override;

  virtual bool clearChoices();
  virtual bool addChoice(qoStr value, qoStr label);
  virtual int selectedIndex();
  // Any number; only an index of an entry shows a label and a value.
  virtual bool setSelectedIndex(int n);

  qoChoiceList choices;
  COLORREF textColour;
  COLORREF faceColour;
  bool pressed;
  int32_t selection;  // selected entry; -1 none
};
