#pragma once
// The score screen: the child window of the main window in which the score
// is shown and edited.

#include "qoWin.h"

class qowScreen : public qoWin {
public:
  qowScreen();
  ~qowScreen() override;
};
