#pragma once
// Keeps module labels unique among the rack's module slots. The table is a
// working copy of every slot's label made for one operation (on the
// stack): an operation rebuilds it from the rack, assigns new labels to its
// entries — manual labels keep their text, automatic ones take the short
// name, numbered "%s '%d" from 2 on when it is taken — and writes back only
// the labels that changed. Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"

class suRack;
class muiSlotMidi;

// One module slot's label when the table was built, and the label being
// assigned to it (an empty newLabel: not assigned yet).
class muiLabelEntry {
public:
  muiLabelEntry();
  virtual ~muiLabelEntry();

  qoStr shortName;  // the module definition's short name
  qoStr label;
  unsigned char autoLabel;
  muiSlotMidi* slot;  // not owned
  qoStr newLabel;
  unsigned char newAutoLabel;
  muiSlotMidi* newSlot;  // not owned

private:
  muiLabelEntry(const muiLabelEntry&) = delete;
  muiLabelEntry& operator=(const muiLabelEntry&) = delete;
};

class muiLabelTable {
public:
  // The rack whose slots the table reads; none: the program-wide rack at
  // each rebuild.
  explicit muiLabelTable(const suRack* rack = nullptr);
  // Deletes the entries.
  virtual ~muiLabelTable();

  // message := "「 label 」は、既に他で使用されています。"; false.
  virtual bool reportInUse(qoStr label);
  // The first numberedLabel(base, 1, 2, ...) that no entry holds as its
  // new label.
  virtual qoStr uniqueLabel(qoStr base);
  // Every entry whose new label differs from its label gives its slot the
  // new label and flag; unchanged entries touch nothing. True.
  virtual bool writeBack();
  // Deletes every entry. True.
  virtual bool clear();
  // One entry per module slot of the rack, in rack order. True.
  virtual bool rebuild();
  // The first entry of that label, new label, slot or new slot; none.
  virtual muiLabelEntry* findByLabel(qoStr text) const;
  virtual muiLabelEntry* findByNewLabel(qoStr text) const;
  virtual muiLabelEntry* findBySlot(const muiSlotMidi* slot) const;
  virtual muiLabelEntry* findByNewSlot(const muiSlotMidi* slot) const;
  // base for n <= 1, else "%s '%d" of base and n (moduleInstanceName).
  virtual qoStr numberedLabel(qoStr base, int n) const;
  // The label a module of that short name gets beside the rack's slots.
  virtual qoStr labelForNewModule(qoStr name);
  // Every automatic label assigned again, in rack order after the manual
  // ones, and written back. True.
  virtual bool reassignAll();
  // The slot whose label is currentLabel takes the desired label (manual)
  // or an automatic one; the others are reassigned. False, with message
  // set and nothing written, when no slot has currentLabel or a manual
  // label is already in use.
  virtual bool applyLabel(qoStr currentLabel, qoStr desired, bool autoLabel);
  // As reassignAll without the slot, whose label is emptied (it is being
  // removed). True.
  virtual bool reassignExcept(const muiSlotMidi* slot);

  qoPtrList<muiLabelEntry*> entries;  // owned
  qoStr message;                      // the text of the last refusal

private:
  muiLabelTable(const muiLabelTable&) = delete;
  muiLabelTable& operator=(const muiLabelTable&) = delete;
  // Manual labels keep their text; then automatic entries without a new
  // label are numbered. The entries of skip take part in neither.
  void keepManualLabels(const muiSlotMidi* skip);
  void numberAutomaticLabels(const muiSlotMidi* skip);
  const suRack* m_rack;
};
