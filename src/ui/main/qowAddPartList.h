#pragma once
// The template list of the add-part dialog (qowAddPart): one 80-pixel row
// per part template, with a drawn preview (the part's name as that part
// writes it, right-aligned in a column as wide as the widest name, then a
// staff with the template's clef and the score's key as the part would
// write it), its transposition, abbreviation and file name. The templates
// are the built-in table of clefs, voice ranges and transposing instruments
// or copies of the program's part presets; the list owns them.
//
// It tells the dialog about the mouse (WM_COMMAND: list id, code, row): a
// left press on a row sends kRowPressed, its release sends kRowReleased and
// a double click on a row posts kRowDoubleClicked; the other buttons only
// select the row. Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qowList.h"

class qoDraw;
class qocPartSettings;

class qowAddPartList : public qowList {
public:
  // Column ids.
  enum { kPreviewColumn = 0, kAbbreviationColumn = 1, kTranspositionColumn = 2, kFileColumn = 3 };
  // Notification codes.
  enum { kRowPressed = 2, kRowReleased = 3, kRowDoubleClicked = 7 };

  qowAddPartList();
  // Deletes the templates.
  ~qowAddPartList() override;

  // The preview of a template in a cell at (x, y), w x h: the shown name,
  // then drawStaffSample on the middle line.
  virtual bool drawPreview(qoDraw* d, int x, int y, int w, int h, const qocPartSettings& record);
  // A copy of every loaded part preset, in the presets' order.
  virtual bool addPresetCopies();
  // Each empties the list, adds the built-in table (fillDefaults) or the
  // preset copies (fillFromPresets), measures the names and updates the
  // extent. True.
  virtual bool fillDefaults();
  virtual bool fillFromPresets();
  // A new last template; none when it cannot be made.
  virtual qocPartSettings* addCopy(const qocPartSettings& record);
  // A new last template from a row of the built-in table: kind 2 normal or
  // 3 drum, the staff type, the clef code (1 treble ... 8 bass 8vb) and its
  // offset in staff steps, the instrument number, the transposition in
  // semitones and the template's name; no abbreviation.
  virtual qocPartSettings* addEntry(qoStr partName, int kind, int staffType, int clef,
                                    int clefOffset, int instrument, int transposition,
                                    qoStr name);
  virtual bool spareHook();
  // nameWidth from the widest shown name in "ＭＳ Ｐゴシック" 10. False
  // (width left as it was) without a measuring surface.
  virtual bool measureNames();
  // The staff of a preview from x, `length` long, centred on y, in the
  // text colour with the screen's music font (the edit manager's): the
  // record's staff lines drawn by the page renderer, its clef 16 pixels
  // in, and a key signature of `key` (none for 0 or the percussion clef)
  // 20 pixels further on at staff step keyRow. Without the renderer or the
  // font nothing is drawn. True.
  virtual bool drawStaffSample(qoDraw* d, int x, int y, int length,
                               const qocPartSettings& record, int key, int keyRow);

  // The four columns.
  bool addColumns() override;
  int rowHeight() override;  // 80
  int rowCount() override;   // the templates
  // Deletes the templates and selects no row.
  bool clearRows() override;
  bool drawCell(qoDraw* cell, int width, int height, int columnId, int row, int align) override;
  bool onCellDoubleClick(int columnId, int row, int width, int height, int x, int y, int button,
                         int modifiers) override;
  // 1 (handled) for a left button on a template row, else 0.
  int onRowPress(int row, int button, int modifiers) override;
  int onRowRelease(int row, int button, int modifiers) override;
  bool onClosing() override;

  // None outside the list.
  virtual qocPartSettings* templateAt(int row) const;

  // The name a preview shows: the part name, and for a normal part whose
  // transposition is not whole octaves " in " and the key it is written
  // in ("in B♭" for -2).
  static qoStr shownName(const qocPartSettings& record);
  // The score's key as a part transposing by `transposition` semitones
  // writes it: unchanged for whole octaves, else moved by the fifths of
  // the opposite interval into -5..6 (a negative transposition) or -6..5.
  static int previewKey(int scoreKey, int transposition);
  // The staff step of a key signature for a clef: treble clefs at the clef
  // offset, bass clefs 2 and the C clef 1 below it, the percussion clef 0.
  static int keyRow(int clef, int clefOffset);
  // The entered key of the score's first normal part with one; 0 without a
  // score.
  static int scoreKey();

  qoPtrList<qocPartSettings*> templates;  // owned
  int nameWidth;  // pixels: the widest shown name + 10
};
