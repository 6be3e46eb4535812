#pragma once
// The harmonics of a harmonic-sum tremolo (type 6) as a list, one row each: an enable
// toggle, the harmonic number, a level slider and a phase slider, all
// edited in place. A toggle or a typed number tells the layer at once; a
// slider drag writes every value into the harmonic as it goes and tells
// the layer once, at the release. The list keeps its own pointers and
// owns neither the tremolo nor its harmonics. Interface thread.

#include "qoCtrlListView.h"
#include "qoPtrList.h"
#include "qoStr.h"

class suGuiwToneNotify;
class suTonePartial;
class suToneTremolo;

class suGuiwHarmonicList : public qoCtrlListView {
public:
  static constexpr int kEnabledColumn = 1;
  static constexpr int kNumberColumn = 2;
  static constexpr int kLevelColumn = 3;
  static constexpr int kPhaseColumn = 4;
  // The id the number editor reports with.
  static constexpr int kEditId = 1904;

  suGuiwHarmonicList();
  ~suGuiwHarmonicList() override;

  // The four columns ("有効", "倍音", "レベル", "位相"), replacing any built
  // before; false (logged) when a cell cannot be made.
  virtual bool setupColumns();
  // Shows the harmonics of tremolo (none for null); an open number edit
  // and a drag under way are forgotten.
  virtual bool attachHarmonics(suToneTremolo* tremolo);
  virtual bool setNotifyTarget(suGuiwToneNotify* target);
  // Unless a slider drag is under way: the layer the target edits hears
  // the tremolo changed, then the target the tone. False when nothing was
  // told.
  virtual bool applyChange();
  // Null outside 0 .. count - 1.
  virtual suTonePartial* itemAt(int row) const;
  virtual suTonePartial* selectedItem();
  // The row of the first equal pointer, else no selection.
  virtual bool selectItem(const suTonePartial* item);
  // A cell's text into its harmonic: the number (empty: row + 1), the
  // level or the phase through their setters, then applyChange. False for
  // no harmonic or another column, or a number that is not finite.
  virtual bool commitEdit(int row, int column, qoStr text);
  // The finished number edit: into the harmonic it was opened on, when it
  // is still listed.
  virtual bool commitNumber(qoStr text);

  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Enable column: toggled at once; number column: the editor; the
  // sliders: dragged from this press on.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  int onCellChanged(int row, int columnId, qoStr text) override;
  // A drag's release ends it, then applyChange.
  int onMouseUp(qoCtrlEvent* event) override;

  suToneTremolo* tremolo() const { return m_tremolo; }
  bool dragging() const { return m_dragging; }

  qoPtrList<suTonePartial*> items;  // the tremolo's, not owned

private:
  int indexOfItem(const suTonePartial* item) const;

  suToneTremolo* m_tremolo;          // not owned
  suGuiwToneNotify* m_notify;        // not owned
  const suTonePartial* m_editing;    // under the number editor; not owned
  bool m_dragging;
};
