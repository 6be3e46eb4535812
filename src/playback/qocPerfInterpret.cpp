#include "qocPerfInterpret.h"

#include "qocBar.h"
#include "qocFlagText.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocPerfDrumEntry.h"
#include "qocPerfBarRecord.h"

qocPerfInterpret::qocPerfInterpret()
    : part(nullptr), signature(nullptr), variationSelection(nullptr), barStart(1) {}

qocPerfInterpret::~qocPerfInterpret() {}

bool qocPerfInterpret::setPart(qocPart* partValue) {
  part = partValue;
  return true;
}

bool qocPerfInterpret::beginBar(qocPerfBarRecord* record, const qocBar* bar) {
  if (!record || !bar) return true;
  record->repeatWord = 0;
  record->barlineWord = 0;
  record->voltaWord = 0;
  record->dcWord = 0;
  record->dsWord = 0;
  record->toWord = 0;
  record->codaWord = 0;
  record->segnoWord = 0;
  record->fine = 0;
  if (record->displayNumber == 1 || bar->leftBarLine == 3 || bar->leftBarLine == 5) {
    record->barlineWord |= 0x100;
    record->anchor = 1;
  }
  if (bar->rightBarLine == 4 || bar->rightBarLine == 6) record->barlineWord |= 0x200;
  return true;
}

bool qocPerfInterpret::resetBar() {
  barStart = 1;
  return true;
}

bool qocPerfInterpret::collectNavigation(int, int, qocPerfBarRecord*, qocItem*) {
  return true;
}

bool qocPerfInterpret::collect(qocPartPerformer*, int, int, int, qocPerfBarRecord*, qocItem* item) {
  if (item && item->typeCode == 6) signature = item;
  return true;
}

bool qocPerfInterpret::loadSoundKinds(qocPart*) {
  return true;
}

bool qocPerfInterpret::setVariations(qoPtrList<qocPerfVariationEntry*> records, const qocFlagText* selection) {
  if (!selection || selection->flag == 0) return true;
  variationSelection = selection;
  selectedVariations = records;
  return true;
}

int qocPerfInterpret::barLength(int ticksPerQuarter) const {
  if (!signature) return ticksPerQuarter * 4;
  return signature->durationTicks(ticksPerQuarter);
}

bool qocPerfInterpret::filterVariations(qoPtrList<qocPerfVariationEntry*>& out,
                                        const qoPtrList<qocPerfVariationEntry*>& records,
                                        const qocFlagText* selection) {
  out.clear();
  if (!selection) return true;
  if (selection->type == 2) {
    for (int i = 0; i < records.count(); ++i) {
      qocPerfVariationEntry* record = records.get(i);
      if (record && record->name.length() > 0 && record->name == selection->name) out.append(record);
    }
    if (out.count() > 0) return true;
  } else if (selection->type != 1) {
    return true;
  }
  for (int i = 0; i < records.count(); ++i) {
    qocPerfVariationEntry* record = records.get(i);
    if (record && record->name.length() == 0) out.append(record);
  }
  return true;
}

const qocFlagText* qocPerfInterpret::accentSelection() const {
  return nullptr;
}

qocPartChannel* qocPerfInterpret::chooseVariation(const qoPtrList<qocPerfVariationEntry*>& records,
                                                  const qocItem* note, int& variation) {
  const qocItemNote* noteItem = dynamic_cast<const qocItemNote*>(note);
  int head = noteItem ? noteItem->head : 0;
  qocPerfVariationEntry* chosen = nullptr;
  for (int i = 0; i < records.count() && !chosen && head != 0; ++i) {
    qocPerfVariationEntry* record = records.get(i);
    if (record && record->articulationFilter == 0 && record->headFilter == head) chosen = record;
  }
  for (int i = 0; i < records.count() && !chosen; ++i) {
    qocPerfVariationEntry* record = records.get(i);
    if (record && record->articulationFilter == 0 && record->headFilter == 0) chosen = record;
  }
  if (!chosen) return nullptr;
  variation = chosen->variationNumber;
  return &chosen->channel;
}
