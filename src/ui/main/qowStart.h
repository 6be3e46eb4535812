#pragma once
// The start-up window: a plain window the start-up thread shows while the
// program builds its services; its picture comes with the main window's
// own work.

#include "qoWin.h"

class qowStart : public qoWin {
public:
  qowStart();
  ~qowStart() override;
};
