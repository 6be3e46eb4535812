/*
 * Decides which recorded node sounds for each of the 128 keys and hands a played note to that
 * node. The note table owns the nodes; the items, whose index is the note number, only point into
 * it. A change of table, range or mode therefore has to end in rebuild, which silences the keys
 * and runs one fill, or a key could point to a deleted node. At playback prepareNote looks up the
 * finished mapping and completes the request before the node starts its voices.
 */
#include "suKeyMap.h"

#include <new>

#include "qoTrace.h"
#include "suKeyNode.h"
#include "suToneVoice.h"

suKeyNoteItem::suKeyNoteItem() : node(nullptr) {}

suKeyNoteItem::~suKeyNoteItem() {}

bool suKeyNoteItem::reset() { return true; }

bool suKeyNoteItem::init(bool flag) {
  node = nullptr;
  if (!flag) reset();
  return true;
}

// The copy carries no node, because the pointer would lead into the table of the source map;
// suKeyMap::copyFrom maps the new items from its own table afterwards.
suKeyNoteItem* suKeyNoteItem::clone() const {
  suKeyNoteItem* copy = new (std::nothrow) suKeyNoteItem();
  if (copy) copy->init(true);
  return copy;
}

suKeyMap::suKeyMap() : fillMode(keyFillAll), lowNote(0), highNote(127) {}

suKeyMap::~suKeyMap() { clear(); }

// A node counts for the fills only while it is enabled.
static suKeyNode* enabledOrNull(suKeyNode* node) { return node && node->enabled ? node : nullptr; }

bool suKeyMap::fillSpot() {
  for (int32_t n = 0; n < suKeyNoteTable::kNoteCount; ++n) {
    suKeyNode* node = enabledOrNull(notes.atInRange(lowNote, highNote, n));
    if (node) mapKey(n, node);
  }
  return true;
}

// Walks from one enabled node to the next and splits the stretch a .. c between its two ends. With
// nodes at 60 and 64, d is 5: key 60 goes to p, then 61 and 62 to p, and 64 and 63 to q. Key 64
// then starts the next round.
bool suKeyMap::fillAll() {
  // Keys exist only within 0 .. 127; a damaged range is walked no further.
  const int32_t low = lowNote > 0 ? lowNote : 0;
  const int32_t high = highNote < 127 ? highNote : 127;
  int32_t a = low;
  for (;;) {
    // c > a while a < high, so every round moves on.
    const int32_t c = notes.nextEnabled(low, high, a + 1);
    suKeyNode* p = enabledOrNull(notes.at(a));
    suKeyNode* q = enabledOrNull(notes.at(c));
    // One end is empty below the first enabled node or above the last one, so those keys take the
    // single neighbour. With no enabled node in the range both stay null and the keys stay silent.
    if (!p) p = q;
    if (!q) q = p;
    int32_t d = c - a + 1;
    // The odd middle key goes to the lower node.
    if (d % 2 != 0) {
      mapKey(a, p);
      ++a;
      --d;
    }
    for (int32_t i = 0; i < d / 2; ++i) {
      mapKey(a + i, p);
      mapKey(c - i, q);
    }
    if (c >= high) break;
    a = c;
  }
  return true;
}

// Works in two passes: the first settles the node of each spot key, the second spreads the spots
// over the octave. Apart from the top octave's A, taken from note 117, substitutes come only from
// the same octave, so an octave with no enabled spot stays silent.
bool suKeyMap::fillCEGA() {
  static const int32_t kSpot[4] = {0, 4, 7, 9};  // C, E, G, A
  for (int32_t b = 0; b < 132; b += 12) {
    suKeyNode* s[4];
    for (int k = 0; k < 4; ++k) {
      int32_t spot = b + kSpot[k];
      // The top octave's A lies beyond the keys: its spot is an octave lower.
      if (spot >= 128) spot -= 12;
      s[k] = enabledOrNull(notes.atInRange(lowNote, highNote, spot));
    }
    suKeyNode* const c = s[0];
    suKeyNode* const e = s[1];
    suKeyNode* const g = s[2];
    suKeyNode* const a = s[3];
    // A missing C or E looks upward, a missing G or A downward; C first for
    // a missing E, A first for a missing G.
    suKeyNode* keyC = c ? c : (e ? e : (g ? g : a));
    suKeyNode* keyE = e ? e : (c ? c : (g ? g : a));
    suKeyNode* keyG = g ? g : (a ? a : (e ? e : c));
    suKeyNode* keyA = a ? a : (g ? g : (e ? e : c));
    mapKey(b, keyC);
    mapKey(b + 4, keyE);
    mapKey(b + 7, keyG);
    mapKey(b + 9, keyA);  // key 129 of the top octave does not exist
  }
  for (int32_t b = 0; b < 132; b += 12) {
    suKeyNode* spread[4];
    for (int k = 0; k < 4; ++k) spread[k] = nodeAtKey(b + kSpot[k]);
    for (int32_t i = 0; i < 12; ++i) {
      if (b + i >= suKeyNoteTable::kNoteCount) return true;
      // i / 3 gives three keys to each spot: 60 .. 62 take the node of C, 63 .. 65 that of E, 66
      // .. 68 that of G and 69 .. 71 that of A.
      mapKey(b + i, spread[i / 3]);
    }
  }
  return true;
}

// The keys let go of their nodes in reset, while the items still exist; only then are the items
// deleted.
bool suKeyMap::clear() {
  reset();
  return ::deleteOwnedItems(items);
}

bool suKeyMap::init() {
  clear();
  for (int32_t n = 0; n < suKeyNoteTable::kNoteCount; ++n) {
    suKeyNoteItem* item = new (std::nothrow) suKeyNoteItem();
    if (!item || !appendItem(item)) {
      traceLog("E:%s:%d\n", "suKeyMap", __LINE__);
      return false;
    }
  }
  return true;
}

bool suKeyMap::reset() {
  for (int32_t i = 0; i < items.count(); ++i) items.get(i)->reset();
  notes.clear();
  // Both setters map the keys anew, so no key keeps a deleted node.
  setFillMode(keyFillAll);
  setKeyRange(0, 127);
  releaseCurve.init();
  gainCurve.init();
  return true;
}

bool suKeyMap::copyFrom(const suKeyMap& other) {
  if (&other == this) return true;
  clear();
  bool ok = notes.copyFrom(other.notes);
  for (int32_t i = 0; i < other.items.count(); ++i) {
    suKeyNoteItem* item = other.items.get(i)->clone();
    if (!item || !appendItem(item)) {
      traceLog("E:%s:%d\n", "suKeyMap", __LINE__);
      ok = false;
      break;
    }
  }
  // Has to follow both the node and the item copy, since it maps the new keys to the cloned nodes.
  setFillMode(other.fillMode);
  releaseCurve.copyFrom(other.releaseCurve);
  gainCurve.copyFrom(other.gainCurve);
  layer.copyFrom(other.layer);
  return ok;
}

suKeyMap* suKeyMap::clone() const {
  suKeyMap* copy = new (std::nothrow) suKeyMap();
  if (copy) copy->copyFrom(*this);
  return copy;
}

// The notices go to every node of the table once, mapped or not: a disabled
// or out-of-range node must drop its references as well.
bool suKeyMap::waveChanged(suWaveItem* wave) {
  for (int32_t n = 0; n < suKeyNoteTable::kNoteCount; ++n)
    if (suKeyNode* node = notes.at(n)) node->waveChanged(wave);
  return true;
}

bool suKeyMap::dropWave(suWaveItem* wave) {
  for (int32_t n = 0; n < suKeyNoteTable::kNoteCount; ++n)
    if (suKeyNode* node = notes.at(n)) node->dropWave(wave);
  return true;
}

bool suKeyMap::dropRegion(waveSample* mark) {
  for (int32_t n = 0; n < suKeyNoteTable::kNoteCount; ++n)
    if (suKeyNode* node = notes.at(n)) node->dropRegion(mark);
  return true;
}

bool suKeyMap::dropLink(suPerfItem* item) {
  for (int32_t n = 0; n < suKeyNoteTable::kNoteCount; ++n)
    if (suKeyNode* node = notes.at(n)) node->dropLink(item);
  return true;
}

suKeyNoteItem* suKeyMap::appendItem(suKeyNoteItem* item) { return insertItemAt(items.count(), item); }

suKeyNoteItem* suKeyMap::insertItemAt(int32_t i, suKeyNoteItem* item) {
  if (!item) return nullptr;
  if (i < 0 || i > items.count() || !items.insert(i, item)) {
    delete item;
    return nullptr;
  }
  return item;
}

suKeyNoteItem* suKeyMap::itemAt(int32_t i) const {
  if (i < 0 || i >= items.count()) return nullptr;
  return items.get(i);
}

int32_t suKeyMap::indexOfItem(const suKeyNoteItem* item) const {
  if (!item) return -1;
  for (int32_t i = 0; i < items.count(); ++i)
    if (items.get(i) == item) return i;
  return -1;
}

bool suKeyMap::deleteItem(suKeyNoteItem* item) { return deleteItemAt(indexOfItem(item)); }

bool suKeyMap::deleteItemAt(int32_t i) {
  if (i < 0 || i >= items.count()) return false;
  delete items.removeAt(i);
  return true;
}

bool suKeyMap::resetItem(int32_t i, bool flag) {
  suKeyNoteItem* item = itemAt(i);
  return item && item->init(flag);
}

bool suKeyMap::mapAllKeys(suKeyNode* node) {
  for (int32_t i = 0; i < items.count(); ++i) items.get(i)->node = node;
  return true;
}

bool suKeyMap::mapKey(int32_t note, suKeyNode* node) {
  suKeyNoteItem* item = itemAt(note);
  if (!item) return false;
  item->node = node;
  return true;
}

suKeyNode* suKeyMap::nodeAtKey(int32_t note) const {
  suKeyNoteItem* item = itemAt(note);
  return item ? item->node : nullptr;
}

suKeyNode* suKeyMap::takeNote(int32_t note) {
  suKeyNode* node = notes.take(note);
  // Without this, keys would still point to the node, which the caller may delete at any time.
  rebuild();
  return node;
}

bool suKeyMap::setFillMode(int32_t mode) {
  fillMode = mode;
  return rebuild();
}

bool suKeyMap::setKeyRange(int32_t low, int32_t high) {
  lowNote = low;
  highNote = high;
  return rebuild();
}

// The keys are silenced first because a fill need not write every key: fillSpot skips those
// without a node. Since prepareNote does not look at enabled, switching a node on or off takes
// effect only at the next rebuild.
bool suKeyMap::rebuild() {
  mapAllKeys(nullptr);
  switch (fillMode) {
    case keyFillAll: return fillAll();
    case keyFillCEGA: return fillCEGA();
    case keyFillSpot: return fillSpot();
    default: return true;
  }
}

bool suKeyMap::prepareNote(suToneVoice* request) {
  if (!request) {
    traceLog("E:%s:%d\n", "suKeyMap", __LINE__);
    return false;
  }
  const int32_t note = request->rootKey;
  // fillCEGA may also have given nodes to keys outside the range, so the range is checked again
  // here.
  if (note < lowNote || note > highNote) return false;
  suKeyNoteItem* item = itemAt(note);
  if (!item) return false;
  // gain1 stays the velocity the voices also read as their velocity scale.
  request->gain2 = gainCurve.value(note);
  request->releaseTime = releaseCurve.value(note);
  suKeyNode* node = item->node;
  if (!node) return false;
  // Spot mode fixes the pitch unless the node brings its own rule: ownPitchRule with fixedPitch
  // false gives fixed = false even in that mode. In the other modes the node's fixedPitch decides
  // either way.
  bool fixed = fillMode == keyFillSpot ? true : node->fixedPitch;
  if (node->ownPitchRule) fixed = node->fixedPitch;
  if (node->ownRelease) request->releaseTime = node->releaseTime;
  request->fixedPitch = fixed ? 1 : 0;
  if (fixed) request->referencePitch = 440.0;
  return node->prepare(request, &layer);
}

bool suKeyMap::dropEffectSet(const suFxSet* set) {
  for (int32_t n = 0; n < suKeyNoteTable::kNoteCount; ++n)
    if (suKeyNode* node = notes.at(n)) node->dropEffectSet(set);
  return true;
}
