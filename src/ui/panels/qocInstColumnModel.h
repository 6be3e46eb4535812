#pragma once
// The header bar of the instrument-settings list: its columns (owned, in
// display order), which of them are shown, their check marks per sound
// mode, their layout in the bar and its drawing. The check marks of the
// settings' current clock mode choose the instrument-setting properties
// an operation on the marked columns touches. The settings object keeps a
// copy of the columns for the settings file (takeStates, giveStates).
// Interface thread only.

#include <windows.h>

#include "qoPtrList.h"
#include "qoRect.h"
#include "qocInstColumnChecks.h"

class qoDraw;
class qoPoint;
class qoaSettings;
class qocInstColumn;

class qocInstColumnModel {
public:
  qocInstColumnModel();
  qocInstColumnModel(const qocInstColumnModel&) = delete;
  qocInstColumnModel& operator=(const qocInstColumnModel&) = delete;

  // Appends the property codes the column id stands for (none for an id
  // without a default column); true.
  virtual bool propertyCodesOf(qoPtrList<int>& codes, int id);
  // Nothing for a spacer; otherwise the title centred, on the marked
  // colours when the column is check-marked in the current clock mode.
  virtual bool drawColumnHeader(qoDraw* draw, qocInstColumn* column);
  virtual ~qocInstColumnModel();
  virtual bool removeAllColumns();
  // The eighteen default columns and the default check marks; false
  // (logged) when a column cannot be made.
  virtual bool buildDefaultColumns();
  // 1, 2, the codes of the shown columns marked in mode, 46 (and 47, 48 in
  // mode 2), ascending.
  virtual bool collectPropertyCodes(qoPtrList<int>& codes, int mode);
  virtual bool setCheck(int mode, int id, bool value);
  virtual bool isChecked(int mode, int id) const;
  virtual bool setAllVisible(int value);
  // False when no column has the id.
  virtual bool setVisible(int id, int value);
  virtual bool isVisible(int id) const;
  // Every column hidden, then those the mode shows by default.
  virtual bool defaultVisibility(int mode);
  // Places the shown columns' headers side by side in the bar from x.
  virtual bool layout(qoDraw* draw, int x, int y, int width, int height);
  virtual bool drawHeaderBar(qoDraw* draw);
  // Inverts the check mark (current clock mode) of the first shown column
  // whose header holds the point; false when none does.
  virtual bool clickHeader(const qoPoint& point);
  // The model owns the columns it takes; false (nothing taken) for none or
  // when the list cannot grow.
  virtual bool appendColumn(qocInstColumn* column);
  virtual bool appendSpacer();
  // index limited to 0 .. count.
  virtual bool insertColumn(int index, qocInstColumn* column);
  virtual qocInstColumn* columnAt(int index) const;
  virtual qocInstColumn* findColumn(int id) const;
  virtual int indexOfColumn(const qocInstColumn* column) const;

  // Shown by default in the sound mode (1 MIDI, 2 AUDIO).
  static bool shownByDefault(int mode, int id);
  // The settings' clock mode; 1 without settings.
  static int currentMode();
  // Visibility (for the mode given) and both modes' check marks from the
  // settings' column entries; entries without a column are skipped. True.
  virtual bool takeStates(const qoaSettings& settings, int mode);
  // The columns' states into the settings' entries: visibility for the
  // mode given (the other mode's kept, or its default for a new entry) and
  // both modes' check marks. True.
  virtual bool giveStates(qoaSettings& settings, int mode) const;

  qocInstColumnChecks checks;
  qoRect bar;
  int gap;
  COLORREF barColour;
  COLORREF barTopColour;
  COLORREF titleColour;
  COLORREF checkedFill;
  COLORREF checkedFrame;
  COLORREF checkedHighlight;
  COLORREF checkedTitle;
  qoPtrList<qocInstColumn*> columns;  // owned
};
