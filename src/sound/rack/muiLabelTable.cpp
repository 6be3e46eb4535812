/*
 * Works out module labels on a scratch copy of the rack's slots and then writes the changes back.
 * The reassigning operations rebuild the entries, settle manual labels first and number the
 * automatic ones around them. Uniqueness is tested against newLabel alone, so the order in which
 * entries receive one decides which gets the plain name. Entries hold bare slot pointers, so they
 * must not be used after a slot has been deleted.
 */
#include "muiLabelTable.h"

#include <new>

#include "qoTrace.h"
#include "suModuleInstanceName.h"
#include "suRack.h"
#include "muiSlotMidi.h"

muiLabelEntry::muiLabelEntry()
    : autoLabel(1), slot(nullptr), newAutoLabel(1), newSlot(nullptr) {}

muiLabelEntry::~muiLabelEntry() {}

muiLabelTable::muiLabelTable(const suRack* rack) : m_rack(rack) {}

muiLabelTable::~muiLabelTable() { clear(); }

bool muiLabelTable::reportInUse(qoStr label) {
  message = qoStr("「 ") + label + " 」は、既に他で使用されています。";
  return false;
}

// Ends because the entries are finite and each n gives a different text. With "Piano" and "Piano
// '2" already assigned, n = 1 and n = 2 are refused and n = 3 returns "Piano '3".
qoStr muiLabelTable::uniqueLabel(qoStr base) {
  for (int n = 1;; ++n) {
    qoStr label = numberedLabel(base, n);
    if (!findByNewLabel(label)) return label;
  }
}

bool muiLabelTable::writeBack() {
  for (int i = 0; i < entries.count(); ++i) {
    muiLabelEntry* entry = entries.get(i);
    if (!entry || entry->newLabel == entry->label || !entry->slot) continue;
    entry->slot->label.text = entry->newLabel;
    entry->slot->label.autoLabel = entry->newAutoLabel;
  }
  return true;
}

bool muiLabelTable::clear() { return ::deleteOwnedItems(entries); }

bool muiLabelTable::rebuild() {
  clear();
  const suRack* rack = m_rack ? m_rack : suRack::instance();
  // Having no rack counts as success and leaves the table empty.
  if (!rack) return true;
  qoPtrList<muiSlotMidi*> slots;
  rack->listModuleSlots(slots);
  for (int i = 0; i < slots.count(); ++i) {
    muiSlotMidi* slot = slots.get(i);
    if (!slot) continue;
    muiLabelEntry* entry = new (std::nothrow) muiLabelEntry();
    if (!entry) {
      traceLog("E:%s:%d\n", "muiLabelTable", 1);
      return false;
    }
    entry->shortName = slot->moduleDefinition().info.label;
    entry->label = slot->labelText();
    entry->autoLabel = slot->label.autoLabel;
    entry->slot = slot;
    entries.append(entry);
  }
  return true;
}

muiLabelEntry* muiLabelTable::findByLabel(qoStr text) const {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->label == text) return entries.get(i);
  return nullptr;
}

muiLabelEntry* muiLabelTable::findByNewLabel(qoStr text) const {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->newLabel == text) return entries.get(i);
  return nullptr;
}

muiLabelEntry* muiLabelTable::findBySlot(const muiSlotMidi* slot) const {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->slot == slot) return entries.get(i);
  return nullptr;
}

muiLabelEntry* muiLabelTable::findByNewSlot(const muiSlotMidi* slot) const {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->newSlot == slot) return entries.get(i);
  return nullptr;
}

qoStr muiLabelTable::numberedLabel(qoStr base, int n) const { return moduleInstanceName(base, n); }

qoStr muiLabelTable::labelForNewModule(qoStr name) {
  message = "";
  rebuild();
  for (int i = 0; i < entries.count(); ++i) {
    muiLabelEntry* entry = entries.get(i);
    // Automatic labels are carried over as well, so uniqueLabel sees every existing label as
    // taken. Nothing is written back, so the present slots keep their labels.
    entry->newLabel = entry->label;
    entry->newAutoLabel = entry->autoLabel;
    entry->newSlot = entry->slot;
  }
  return uniqueLabel(name);
}

void muiLabelTable::keepManualLabels(const muiSlotMidi* skip) {
  for (int i = 0; i < entries.count(); ++i) {
    muiLabelEntry* entry = entries.get(i);
    if (entry->autoLabel || (skip && entry->slot == skip)) continue;
    entry->newLabel = entry->label;
    entry->newAutoLabel = 0;
    entry->newSlot = entry->slot;
  }
}

void muiLabelTable::numberAutomaticLabels(const muiSlotMidi* skip) {
  for (int i = 0; i < entries.count(); ++i) {
    muiLabelEntry* entry = entries.get(i);
    // An entry that already has a new label, such as the one applyLabel has just set, is not
    // numbered again.
    if (!entry->autoLabel || entry->newLabel.length() > 0 || (skip && entry->slot == skip))
      continue;
    entry->newLabel = uniqueLabel(entry->shortName);
    entry->newAutoLabel = 1;
    entry->newSlot = entry->slot;
  }
}

bool muiLabelTable::reassignAll() {
  message = "";
  rebuild();
  // Manual labels must be in place before numbering starts. With a manual "Synth" and two
  // automatic slots of short name "Synth", the automatic ones become "Synth '2" and "Synth '3",
  // wherever the manual slot stands in the rack.
  keepManualLabels(nullptr);
  numberAutomaticLabels(nullptr);
  return writeBack();
}

// The leaving slot's label is not reserved, so another slot can take it: when "Synth" goes, an
// automatic "Synth '2" of the same short name becomes "Synth".
bool muiLabelTable::reassignExcept(const muiSlotMidi* slot) {
  message = "";
  rebuild();
  keepManualLabels(slot);
  numberAutomaticLabels(slot);
  // The skipped slot keeps an empty new label, so writing back empties its
  // label: it is on its way out of the rack.
  if (muiLabelEntry* entry = findBySlot(slot)) entry->newSlot = nullptr;
  return writeBack();
}

bool muiLabelTable::applyLabel(qoStr currentLabel, qoStr desired, bool autoLabel) {
  message = "";
  rebuild();
  // Looked up after rebuild, which deletes the entries of any earlier pass.
  muiLabelEntry* own = findByLabel(currentLabel);
  if (!own) {
    traceLog("E:%s:%d\n", "muiLabelTable", 2);
    return false;
  }
  keepManualLabels(nullptr);
  if (!autoLabel) {
    // Only manual entries hold a new label at this point. A text used by another automatic slot is
    // therefore accepted, and that slot is numbered afresh below.
    if (findByNewLabel(desired)) return reportInUse(desired);
    own->newLabel = desired;
    own->newAutoLabel = 0;
    own->newSlot = own->slot;
  }
  numberAutomaticLabels(nullptr);
  return writeBack();
}
