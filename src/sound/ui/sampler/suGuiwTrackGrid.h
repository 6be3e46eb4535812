#pragma once
// The table of tracks of a sampler instrument: one row per performance
// item in list order. Which columns exist follows the sampler kind (the
// mode); each column edits one property of the track in place and then
// tells the sampler editor through its change operation, with a rebuild of
// the sound data for what changes the sound and without one for the name,
// the order and the protect and wave marks. The track's layer curve is its
// performance control: its controller is the performance source and its
// shape the layer strength. The three drop-downs post their choice to the
// editor window, which hands it back to chooseSource, chooseStrength or
// chooseVariation; the in-place editor (1446) commits through the window
// to commitCellText. The grid keeps no track data. Interface thread only.

#include "qoCtrlListView.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class qoColorSet;
class qoCtrlEvent;
class suGuiwEdSamp;
class suPerfItem;
class suPerfItemList;
class suVarSetList;

class suGuiwTrackGrid : public qoCtrlListView {
public:
  // Columns, in display order.
  static constexpr int kColumnHandle = 1;
  static constexpr int kColumnEnabled = 12;
  static constexpr int kColumnName = 2;
  static constexpr int kColumnVariation = 3;
  static constexpr int kColumnTranspose = 5;
  static constexpr int kColumnTuning = 6;
  static constexpr int kColumnSource = 8;
  static constexpr int kColumnStrength = 9;
  static constexpr int kColumnFixed = 11;
  static constexpr int kColumnRelease = 10;
  static constexpr int kColumnProtect = 13;
  static constexpr int kColumnWave = 14;
  // Drop-downs and the in-place editor.
  static constexpr int kSourceListId = 1458;
  static constexpr int kStrengthListId = 1459;
  static constexpr int kVariationListId = 1460;
  static constexpr int kEditId = 1446;
  // The skin picture drawn in a protect or wave cell that is set.
  static constexpr int kMarkPicture = 14;

  // No mode: handle, name, protect and wave; the source and strength
  // lists filled.
  suGuiwTrackGrid();
  ~suGuiwTrackGrid() override;

  // 1-based place of the track's variation in the variation list; 0
  // without a list, a track or a variation.
  virtual int variationIndex(const suPerfItem* track);
  // A drop-down's entry (its index) applied to the selected track; false
  // without a selected track or such an entry.
  virtual bool chooseSource(int entry);
  virtual bool chooseStrength(int entry);
  // False also without a variation list.
  virtual bool chooseVariation(int entry);
  // The colour set of the grid, its cells and the drop-downs' marks; the
  // columns of the mode built again. True.
  virtual bool attach(qoColorSet* colours);
  // Column set and default release (4 s for the percussion kind, else
  // 0.05 s) of a sampler kind; a code outside 3..7 keeps the least set.
  virtual bool setMode(int kind);
  int mode() const { return m_mode; }
  double defaultRelease() const { return m_defaultRelease; }
  // The references (none owned; any may be null). Rows recounted.
  virtual bool setSources(suPerfItemList* tracks, suVarSetList* variations, suGuiwEdSamp* editor);
  virtual suPerfItem* selectedTrack();
  virtual suPerfItem* trackAt(int row);
  // Selects the track's row and shows it; no row for null or a stranger.
  virtual bool selectTrack(const suPerfItem* track);
  // The mode's columns, replacing those there. True; false (logged) when
  // one cannot be made.
  virtual bool createColumns();
  // Rows and scroll totals again; a selection past the end is cleared.
  virtual bool reload();

  // ---- List view
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // The marks of the protect and wave columns.
  bool drawCellCustom(qoDraw* draw, int row, qoListColumn* column, int x, int y, int w,
                      int h) override;
  // Rows pressed and presses beside them are not posted: the editor reads
  // the selection through selectedTrack.
  bool onRowPressed(qoCtrlEvent* event) override;
  bool onEmptyPressed(qoCtrlEvent* event) override;
  int onMouseDown(qoCtrlEvent* event) override;
  // Any press: the handle drags the row, the check and mark cells toggle.
  // On the row already selected: the cell's action (edit field or
  // drop-down); the tuning slider takes the pointer.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  virtual bool cellAction(qoCtrlEvent* event, int row, int columnId);
  // The slider's value while it moves becomes the fine tuning at once.
  int onCellChanged(int row, int columnId, qoStr text) override;
  // The slider's release tells the editor.
  int cellMouseUp(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // The in-place editor's text for the cell it was opened on; 1 when
  // taken (then (id, 15) is posted with an event).
  int commitCellText(qoCtrlEvent* event, qoStr text) override;
  // The track moves to the drop place, is selected and the editor told.
  bool moveRow(int to, int from) override;

  qoWinDropList sourceList;
  qoWinDropList strengthList;
  qoWinDropList variationList;
  suPerfItemList* tracks = nullptr;      // not owned
  suVarSetList* variations = nullptr;    // not owned
  suGuiwEdSamp* editor = nullptr;        // not owned

private:
  bool tell(bool rebuild, bool modified);
  bool openList(qoWinDropList& list, qoCtrlEvent* event, int row, int columnId, int id, int value);

  int m_mode = 0;
  double m_defaultRelease = 0.05;
  int m_rowBeforePress = -1;
  const suPerfItem* m_editing = nullptr;  // the track under the edit field
  int m_editColumn = 0;
};
