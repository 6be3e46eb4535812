#pragma once
// The software keyboard window: the main window's pane "ｷｰﾎﾞｰﾄﾞ" and the
// chord-name dialog's keyboard. It holds the keyboard model; its owner sets
// the model's mode. Interface thread only.

#include "qoWin.h"
#include "qocKeyboard.h"

class qowKb : public qoWin {
public:
  static constexpr int kHeight = 82;  // the key pictures' height, in pixels

  qowKb();
  ~qowKb() override;
  // The height the keyboard wants for a client width.
  virtual int preferredHeight(int width);

  qocKeyboard model;
};
