#include "qocPartPerformer.h"

#include "qocFlagText.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocPart.h"
#include "qocPartSound.h"

qocPartPerformer::qocPartPerformer()
    : partIndex(0),
      partIndexCopy(0),
      kind(0),
      transposition(0),
      octaveShift(0),
      mainVariation(0),
      activeLoopClock(nullptr) {}

qocPartPerformer::~qocPartPerformer() {
  // The lists only point at these channels; nothing may reach them once
  // the records go.
  moduleChannels.clear();
  channels.clear();
  ::deleteOwnedItems(drumEntries);
  ::deleteOwnedItems(variationEntries);
}

qocPartChannel* qocPartPerformer::mainChannelOf(int& variation) {
  variation = mainVariation;
  return &mainChannel;
}

qocPerfDrumEntry* qocPartPerformer::defaultDrumEntry() {
  return &drumDefault;
}

qocPartChannel* qocPartPerformer::selectVariationChannel(qocItem* item, int& variation) {
  const qocFlagText* selection = interp.variationSelection;
  const qocFlagText* own = item ? item->textRecord() : nullptr;
  if (own && own->flag) selection = own;
  const qocFlagText* accent = interp.accentSelection();
  if (accent && accent->flag) selection = accent;
  qocPartChannel* chosen = nullptr;
  if (selection != interp.variationSelection) {
    qoPtrList<qocPerfVariationEntry*> admitted;
    interp.filterVariations(admitted, variationEntries, selection);
    chosen = interp.chooseVariation(admitted, item, variation);
  } else if (interp.selectedVariations.count() > 0) {
    qoPtrList<qocPerfVariationEntry*> copy;
    copy.assign(interp.selectedVariations);
    chosen = interp.chooseVariation(copy, item, variation);
  }
  if (!chosen) return mainChannelOf(variation);
  return chosen;
}

qocPerfDrumEntry* qocPartPerformer::findDrumEntry(qocItem* item, int articulation, int direction) {
  const qocItemNote* note = dynamic_cast<const qocItemNote*>(item);
  if (!note) return nullptr;
  for (int i = 0; i < drumEntries.count(); ++i) {
    qocPerfDrumEntry* entry = drumEntries.get(i);
    if (!entry || entry->row != item->startRow || entry->head != note->head || entry->voice != note->dir ||
        entry->articulation != articulation)
      continue;
    if (articulation == 0) return entry;
    const int needed = entry->mode == 1 ? direction : entry->mode == 2 ? -direction : 0;
    if (needed != 0 && (direction == -1 || direction == 1) && entry->voice == needed) return entry;
  }
  return nullptr;
}

bool qocPartPerformer::setupDrumKit(qocPart* part) {
  qocPartSound* kit = part ? part->activeSound() : nullptr;
  if (!kit) return false;
  drumDefault.channel.bindToDrumKit(qoStr("default"), this, part, kit);
  if (kit->hasFixedKey()) drumDefault.key = kit->fixedKeyOr69();
  return true;
}

bool qocPartPerformer::finishChannels() {
  channels.assign(moduleChannels);
  channels.append(&drumDefault.channel);
  for (int i = 0; i < drumEntries.count(); ++i) channels.append(&drumEntries.get(i)->channel);
  return true;
}

bool qocPartPerformer::joinSlurs() {
  return true;
}

bool qocPartPerformer::joinTies() {
  return true;
}

bool qocPartPerformer::joinTiesByRow() {
  return true;
}

bool qocPartPerformer::expandTrills(int) {
  return true;
}

bool qocPartPerformer::expandTremolos(int) {
  return true;
}

bool qocPartPerformer::applySlurs() {
  return true;
}

bool qocPartPerformer::addDoublings() {
  return true;
}

bool qocPartPerformer::forgetPart(const qocPart* part) {
  if (!part) return true;
  if (mainChannel.part == part) mainChannel.detach();
  for (int i = 0; i < channels.count(); ++i) {
    qocPartChannel* channel = channels.get(i);
    if (channel && channel->part == part) channel->detach();
  }
  for (int i = 0; i < variationEntries.count(); ++i) {
    qocPerfVariationEntry* entry = variationEntries.get(i);
    if (entry && entry->channel.part == part) entry->channel.detach();
  }
  // The interpretation would otherwise keep the deleted part.
  if (interp.part == part) interp.part = nullptr;
  return true;
}

bool qocPartPerformer::forgetInstrumentSetting(const qocPartSound* setting) {
  if (!setting) return true;
  if (mainChannel.soundSetting == setting) mainChannel.detach();
  for (int i = 0; i < channels.count(); ++i) {
    qocPartChannel* channel = channels.get(i);
    if (channel && channel->soundSetting == setting) channel->detach();
  }
  for (int i = 0; i < variationEntries.count(); ++i) {
    qocPerfVariationEntry* entry = variationEntries.get(i);
    if (entry && entry->channel.soundSetting == setting) entry->channel.detach();
  }
  return true;
}

bool qocPartPerformer::forgetDrum(const qocDrumDef* drum) {
  if (!drum) return true;
  for (int i = 0; i < drumEntries.count(); ++i) {
    qocPerfDrumEntry* entry = drumEntries.get(i);
    if (entry && entry->channel.drum == drum) entry->channel.detach();
  }
  return true;
}

bool qocPartPerformer::forgetVariation(const qocVariation* variation) {
  if (!variation) return true;
  for (int i = 0; i < variationEntries.count(); ++i) {
    qocPerfVariationEntry* entry = variationEntries.get(i);
    if (entry && entry->channel.variation == variation) entry->channel.detach();
  }
  return true;
}
