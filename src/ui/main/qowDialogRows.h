#pragma once
// Steps the small one-run dialogs of the main window (qowBarCount,
// qowUserFolder) take alike: rows of a label and a text field over an OK
// and a cancel button, and the single modal run. Interface thread only.

#include "qoStr.h"

class qoWin;
class qoWinDialog;

class qowDialogRows {
public:
  // Sizes the dialog for a client width and answers the first row's place.
  static void begin(qoWinDialog& dialog, int clientWidth, int* x, int* y);
  // A static label, its text 4 pixels below the row's top to sit level with
  // the field's text.
  static void addLabel(qoWinDialog& dialog, int id, qoStr text, int x, int y, int w, int h);
  // An empty bordered edit field in the tab order.
  static void addField(qoWinDialog& dialog, int id, int x, int y, int w, int h);
  // Closes the rows ending at y and places "OK" (default) and "ｷｬﾝｾﾙ" of
  // the given width below them.
  static void endWithOkCancel(qoWinDialog& dialog, int y, int buttonWidth);
  // Runs the dialog modally over the owner; true on OK. The items are gone
  // after a run, so a second run logs error 1 under tag and answers false.
  static bool runOnce(qoWinDialog& dialog, qoWin& owner, const char* tag);
};
