#pragma once
// A static text child window of the companion tools: the system class
// "STATIC", visible, 200 x 22 pixels until moved. The system draws it; the
// object keeps its handle and routes none of its messages. Log tag
// "qoWinLabel".

#include "qoWin.h"

class qoWinLabel : public qoWin {
public:
  qoWinLabel();
  ~qoWinLabel() override;
  // Stores parent and instance, then creates the label with the title as
  // its text, at the stored position and size, id as its control
  // identifier. Error 30 when the object has a window already, 47 when the
  // system refuses it.
  virtual bool create(HINSTANCE instance, HWND parent, int id);
};
