#pragma once
// The colours the application's framed controls share (the sound windows'
// select fields among them): the frame, the border inside it, the text and
// the text of a locked control. The interface bitmap store holds the one
// set the controls read. Interface thread only.

#include <windows.h>

class ctrlStyleColours {
public:
  // Frame RGB(40, 40, 40), inner frame RGB(100, 100, 100), text
  // RGB(230, 230, 230), locked text RGB(240, 130, 60): the sound
  // controls' own defaults, so installing the set changes nothing until a
  // skin sets other colours.
  ctrlStyleColours();
  virtual ~ctrlStyleColours();
  // The four colours. True.
  virtual bool copyFrom(const ctrlStyleColours& other);

  COLORREF frame;
  COLORREF innerFrame;
  COLORREF text;
  COLORREF lockedText;
};
