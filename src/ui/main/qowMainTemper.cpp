// The main window's temperament command: the panel over the score's
// temperament, with the colouring the score files carry.
#include "qocGuiSkin.h"
#include "qocScore.h"
#include "qowMain.h"

bool qowMain::showTemperament() {
  qocScore* score = qocScore::instance();
  if (!score) return false;
  // Setting up again replaces the working copy: unapplied edits are
  // settled first, and Cancel keeps them and the panel as they are.
  if (temperPanel.hwnd && !temperPanel.confirmApply()) return true;
  temperPanel.chart.setNoteSet(&temperColouring);
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (!temperPanel.setup(skin ? &skin->darkStyle : nullptr, &score->temperament)) return false;
  return temperPanel.open(*this);
}
