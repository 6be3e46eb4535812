#pragma once
// What the four transposition panels share: the edit manager they change
// the score through, and the steps after a change (layout, redraw, the
// main window's follow-up update).

#include "qoToolPanel.h"

class qoToolButton;
class qocEditMgr;

class qocTransPanel : public qoToolPanel {
public:
  qocTransPanel();
  ~qocTransPanel() override;

  // The score is laid out again with the screen's music font and the score
  // view redrawn; with followUp the main window's follow-up update runs
  // too. True.
  virtual bool afterTransposition(bool followUp);
  // A new button with that face text; null when it cannot be made.
  virtual qoToolButton* newButton(qoStr text);

  // The program's edit manager; none before it is registered.
  static qocEditMgr* editor();
};
