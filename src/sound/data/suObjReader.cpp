/*
 * Decodes a stored instrument: its header into a suPresetStore, its body into contents with their
 * waves, effect sets and key maps. The readers nest as the records do, from readInstBody through
 * readContentList, readContent and readKeyMap down to readStoredNode, and share one qoMemReader,
 * so bytes must be consumed in stored order even when their value is dropped. Version bytes choose
 * between the current and older layouts. A result of 0 means success, or a null reader with
 * nothing read; another code ends the loops and travels up to the caller.
 */
#include "suObjReader.h"

#include <new>

#include "qoMemReader.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suContentList.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyCurve.h"
#include "suKeyMap.h"
#include "suMainKeyNode.h"
#include "suPresetStore.h"

namespace {

// A key range from two stored bytes, kept within the notes that exist and
// in order: the fills walk low .. high over the 128 keys.
void setStoredRange(suKeyMap& map, int low, int high) {
  // The values come from unsigned bytes, so only the upper end needs a limit. Stored 200 and 60
  // become 127 and 60, then are swapped to give the range 60 to 127.
  if (low > 127) low = 127;
  if (high > 127) high = 127;
  if (low > high) {
    int t = low;
    low = high;
    high = t;
  }
  map.setKeyRange(low, high);
}

}  // namespace

suObjReader::suObjReader() {}

suObjReader::~suObjReader() {}

int suObjReader::readLongText(qoMemReader* r, qoStr& text) {
  if (!r) return 0;
  // The length is tried on a copy of the reader, so r still stands before it when readLongString
  // reads it again. A refused length leaves r and text as they were.
  qoMemReader peek(*r);
  int rc = checkCount(&peek, peek.readInt32(), 1);
  if (rc) return rc;
  text = r->readLongString();
  return 0;
}

// ---- Header

int suObjReader::readInstInfo(qoMemReader* r, suPresetStore& store, const qoStr& path) {
  if (!r) return 0;
  const int version = r->readUInt8();
  // The version byte is already consumed here, so the old reader gets it as an argument and goes
  // on with the next field.
  if (version < kHeaderVersion) return readInstInfoOld(r, version, store, path);
  store.kind = fromStoredSwap12A(r->readUInt8());
  store.nameFromFile = r->readUInt8() != 0;
  store.name = r->readShortString();
  store.instType = fromStoredInstKind(r->readUInt8());
  store.program = codeMap().readInstrumentCode(r->readInt16());
  store.category = codeMap().readCategory(r->readInt16());
  store.distPermission = fromStoredKeep4(r->readInt16());
  store.rightsNotice = r->readShortString();
  store.contact = r->readShortString();
  int rc = readLongText(r, store.memo);
  if (rc) return rc;
  store.folder = r->readShortString();
  store.extraFlag = r->readUInt8() != 0;
  store.distSpace = r->readShortString();
  store.setFromPath(path);
  store.finishLoad();
  return 0;
}

// The old record grew by version: 1 adds the kind, 2 the extra flag and distSpace, 3 two bytes, 5
// a string, 6 two integers, while versions up to 3 also hold a 16-bit value after the permission.
// So version 3 has both that value and the two bytes, and version 4 only the two bytes. Fields a
// version lacks keep what the store had, except kind, which becomes 1.
int suObjReader::readInstInfoOld(qoMemReader* r, int version, suPresetStore& store,
                                 const qoStr& path) {
  if (!r) return 0;
  store.instType = 1;
  store.program = codeMap().readInstrumentCode(r->readInt16());
  store.category = codeMap().readCategory(r->readInt16());
  r->readShortString();  // an old name, superseded by the file's
  store.distPermission = fromStoredKeep4(r->readInt16());
  // The result is dropped; the call is here to move the reader past the value, as are the two
  // conversions under version 3.
  if (version <= 3) fromStoredKeep123C(r->readInt16());
  store.rightsNotice = r->readShortString();
  store.contact = r->readShortString();
  int rc = readLongText(r, store.memo);
  if (rc) return rc;
  store.kind = version >= 1 ? fromStoredSwap12A(r->readUInt8()) : 1;
  if (version >= 2) {
    store.extraFlag = r->readUInt8() != 0;
    store.distSpace = r->readShortString();
  }
  if (version >= 3) {
    fromStoredShift456(r->readUInt8());
    fromStoredKeep12E(r->readUInt8());
  }
  store.setFromPath(path);
  if (version >= 5) r->readShortString();
  store.finishLoad();
  if (version >= 6) {
    r->readInt32();
    r->readInt32();
  }
  return 0;
}

// The names are read only to get past them; nothing of the list is kept.
int suObjReader::readNameList(qoMemReader* r) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt16();
  int rc = checkCount(r, count, 2);
  for (int i = 0; !rc && i < count; ++i) rc = readNameEntry(r);
  return rc;
}

int suObjReader::readNameEntry(qoMemReader* r) {
  if (!r) return 0;
  // A first byte of 0 has one more byte behind it before the name. So 0, 7, name and 1, name both
  // end just after the name.
  if (r->readUInt8() == 0) r->readUInt8();
  r->readShortString();
  return 0;
}

int suObjReader::readInstHeader(qoMemReader* r, suPresetStore& store, const qoStr& path) {
  if (!r) return 0;
  const int marker = r->readUInt8();
  int rc = readInstInfo(r, store, path);
  // Early files follow the header with a name list; no later one does.
  if (!rc && marker == 0) rc = readNameList(r);
  // The store keeps the result too, failures included, so it can be asked for after the call.
  store.loadResult = rc;
  return rc;
}

// ---- Effect sets

int suObjReader::readFxSetList(qoMemReader* r, suFxEntryList& sets) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt16();
  int rc = checkCount(r, count, 1);
  for (int i = 0; !rc && i < count; ++i) {
    // The item joins the list before it is filled, so after a read error the half-read item is
    // still in sets and the error code is the only sign of it.
    suFxSetItem* item = sets.append(new (std::nothrow) suFxSetItem());
    if (!item) {
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      return kDamaged;
    }
    rc = readFxSetItem(r, *item);
  }
  return rc;
}

int suObjReader::readFxSetItem(qoMemReader* r, suFxSetItem& item) {
  if (!r) return 0;
  r->readUInt8();
  item.setName(r->readShortString());
  item.flag = r->readUInt8();
  // The effect types resolve in the installed workstation's catalogue.
  return fxReader.readFxSet(r, nullptr, item.effects);
}

// ---- Contents

int suObjReader::readContentList(qoMemReader* r, suContentList& contents) {
  if (!r) return 0;
  // A 0 here means a list of old entries with kinds of their own; any other value is followed by
  // content records that each carry their own version.
  if (r->readUInt8() == 0) return readContentListV0(r, contents);
  const int count = r->readUInt16();
  int rc = checkCount(r, count, 1);
  for (int i = 0; !rc && i < count; ++i) {
    suInstContent* content = contents.append(new (std::nothrow) suInstContent());
    if (!content) {
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      return kDamaged;
    }
    rc = readContent(r, *content);
  }
  return rc;
}

// Versions 0 and 1 share one layout, 2 and 3 have their own, and 4 or more is read as the current
// one. Against the current form, version 3 puts a key range before the waves, version 2 also lacks
// the effect sets, and version 0 lacks the waves as well.
int suObjReader::readContent(qoMemReader* r, suInstContent& content) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version == 3) return readContentV3(r, content);
  if (version == 2) return readContentV2(r, content);
  if (version < 2) return readContentV0(r, content);
  suKeyMap* map = content.newKeyMap();
  if (!map) return kDamaged;
  content.name = r->readShortString();
  content.optionValue = r->readUInt8();
  // Waves and effect sets must be read before the key map, because the map's nodes are read
  // against both lists.
  int rc = readWaveList(r, content.waves);
  if (!rc) rc = readFxSetList(r, content.effects);
  if (!rc) rc = readKeyMap(r, *map, content.waves, content.effects);
  return rc;
}

namespace {
// What the older content records share: name, option value and key range.
suKeyMap* readOldContentHead(qoMemReader* r, suInstContent& content, int& low, int& high) {
  // The map may be null, and the caller has to test it. The range is handed back instead of being
  // set here, since the key map record still to come may bring its own.
  suKeyMap* map = content.newKeyMap();
  content.name = r->readShortString();
  content.optionValue = r->readUInt8();
  low = r->readUInt8();
  high = r->readUInt8();
  return map;
}
}  // namespace

int suObjReader::readContentV3(qoMemReader* r, suInstContent& content) {
  if (!r) return 0;
  int low = 0, high = 127;
  suKeyMap* map = readOldContentHead(r, content, low, high);
  if (!map) return kDamaged;
  int rc = readWaveList(r, content.waves);
  if (!rc) rc = readFxSetList(r, content.effects);
  if (!rc) rc = readKeyMap(r, *map, content.waves, content.effects);
  // Set after readKeyMap, so the content's range wins over one that a version 2 map record has
  // just stored.
  if (!rc) setStoredRange(*map, low, high);
  return rc;
}

int suObjReader::readContentV2(qoMemReader* r, suInstContent& content) {
  if (!r) return 0;
  int low = 0, high = 127;
  suKeyMap* map = readOldContentHead(r, content, low, high);
  if (!map) return kDamaged;
  int rc = readWaveList(r, content.waves);
  // No effect sets are stored in this form; the nodes get the content's list as it stands.
  if (!rc) rc = readKeyMap(r, *map, content.waves, content.effects);
  if (!rc) setStoredRange(*map, low, high);
  return rc;
}

int suObjReader::readContentV0(qoMemReader* r, suInstContent& content) {
  if (!r) return 0;
  int low = 0, high = 127;
  suKeyMap* map = readOldContentHead(r, content, low, high);
  if (!map) return kDamaged;
  int rc = readKeyMap(r, *map, content.waves, content.effects);
  if (!rc) setStoredRange(*map, low, high);
  return rc;
}

// Each old entry holds a kind byte, a further byte, a name and a body, and is turned into two
// contents. An unknown kind ends the whole list, because the length of its body is not known and
// the next entry could not be found.
int suObjReader::readContentListV0(qoMemReader* r, suContentList& contents) {
  if (!r) return 0;
  const int count = r->readUInt16();
  int rc = checkCount(r, count, 1);
  for (int i = 0; !rc && i < count; ++i) {
    const int kind = r->readUInt8();
    if (kind == 0) {
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      rc = kOldEntryKind;
      break;
    }
    qoStr name;
    rc = readOldEntryName(r, name);
    if (rc) break;
    if (kind == 1) {
      rc = readOldKind1Entry(r, name, contents);
    } else if (kind == 2) {
      rc = readOldKind2Entry(r, name, contents);
    } else {
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      rc = kOldEntryKind;
    }
    if (!rc) rc = pruneEmptyContents(contents);
  }
  // A failure empties the whole list, contents held before the call included, whereas
  // readContentList keeps what it had appended.
  if (rc) contents.deleteAll();
  return rc;
}

int suObjReader::readOldEntryName(qoMemReader* r, qoStr& name) {
  if (!r) return 0;
  r->readUInt8();
  name = r->readShortString();
  return 0;
}

namespace {
// The two contents of an old entry: the name and the name + ".p", each
// with a new key map, appended in that order. False without memory.
bool appendOldPair(suContentList& contents, const qoStr& name, suInstContent*& first,
                   suInstContent*& second) {
  // On false, whatever was appended stays in the list, and readContentListV0 removes it with
  // deleteAll. An entry named "Pad" gives "Pad" and "Pad.p".
  first = contents.append(new (std::nothrow) suInstContent());
  second = first ? contents.append(new (std::nothrow) suInstContent()) : nullptr;
  if (!second) return false;
  first->name = name;
  second->name = name + qoStr(".p");
  return first->newKeyMap() && second->newKeyMap();
}
}  // namespace

int suObjReader::readOldKind1Entry(qoMemReader* r, const qoStr& name, suContentList& contents) {
  if (!r) return 0;
  r->readUInt8();
  suInstContent* first = nullptr;
  suInstContent* second = nullptr;
  if (!appendOldPair(contents, name, first, second)) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return kDamaged;
  }
  // Index 0 is the key map that appendOldPair has just made for each content.
  suKeyMap* a = first->layers.at(0);
  suKeyMap* b = second->layers.at(0);
  int rc = readKeyMap(r, *a, first->waves, first->effects);
  // The second map's effect sets are the first content's.
  if (!rc) rc = readKeyMap(r, *b, second->waves, first->effects);
  if (rc) return rc;
  r->readUInt8();
  // One stored range serves both maps, and it replaces any range the two map records brought.
  const int low = r->readUInt8();
  const int high = r->readUInt8();
  setStoredRange(*a, low, high);
  setStoredRange(*b, low, high);
  return 0;
}

// Each of the two contents gets at most one node, placed on kOldEntryNote. The stored order is
// both nodes, two empty entries, two bytes, the shared range and, from version 1, the curves.
int suObjReader::readOldKind2Entry(qoMemReader* r, const qoStr& name, suContentList& contents) {
  if (!r) return 0;
  const int version = r->readUInt8();
  suInstContent* first = nullptr;
  suInstContent* second = nullptr;
  if (!appendOldPair(contents, name, first, second)) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return kDamaged;
  }
  suKeyMap* maps[2] = {first->layers.at(0), second->layers.at(0)};
  maps[0]->fillMode = keyFillSpot;
  maps[1]->fillMode = keyFillSpot;
  suInstContent* owners[2] = {first, second};
  suMainKeyNode* nodes[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    if (r->readUInt8() == 0) continue;
    // A slot marked as present may still have kind 0. The kind is read from a copy: for 0 its two
    // bytes are consumed here and the slot stays empty, otherwise readStoredNode reads the kind
    // again from r.
    qoMemReader peek(*r);
    if (fromStoredKeep123A(peek.readInt16()) == 0) {
      r->readInt16();
      continue;
    }
    int rc = readStoredNode(r, nodes[i], owners[i]->waves, owners[i]->effects);
    // The node goes into the map before rc is tested, so a half-read node has an owner and is not
    // lost on the early return.
    if (nodes[i]) maps[i]->notes.setAt(kOldEntryNote, nodes[i]);  // a new map: 69 was free
    if (rc) return rc;
    nodes[i]->finish();
  }
  for (int i = 0; i < 2; ++i) {
    if (nodes[i]) maps[i]->mapKey(kOldEntryNote, nodes[i]);
  }
  int rc = readEmptyEntry(r);
  if (!rc) rc = readEmptyEntry(r);
  if (rc) return rc;
  r->readUInt8();
  r->readUInt8();
  const int low = r->readUInt8();
  const int high = r->readUInt8();
  setStoredRange(*maps[0], low, high);
  setStoredRange(*maps[1], low, high);
  if (version >= 1) {
    // The curves are stored by type and not by map: both release curves first, then both gain
    // curves.
    rc = readReleaseCurve(r, maps[0]->releaseCurve);
    if (!rc) rc = readReleaseCurve(r, maps[1]->releaseCurve);
    if (!rc) rc = readGainCurve(r, maps[0]->gainCurve);
    if (!rc) rc = readGainCurve(r, maps[1]->gainCurve);
    if (rc) return rc;
  }
  maps[0]->rebuild();
  maps[1]->rebuild();
  return 0;
}

int suObjReader::pruneEmptyContents(suContentList& contents) {
  // Walking from the end keeps the indexes still to be visited valid after a deletion: removing
  // entry 2 does not move entries 1 and 0.
  for (int i = contents.count() - 1; i >= 0; --i) {
    if (contents.at(i)->layers.count() == 0) contents.deleteAt(i);
  }
  return 0;
}

// ---- Key map

namespace {
// Reads the six doubles of a curve record; 43 for one that is no number.
int readCurveDoubles(const suCodec& codec, qoMemReader* r, suKeyCurve& curve) {
  // All six are read and checked before any is assigned, so a bad number leaves these fields of
  // the curve unchanged; only centreNote, set by the caller, is new by then.
  double v[6];
  for (double& d : v) {
    d = r->readDouble();
    int rc = codec.checkFinite(d);
    if (rc) return rc;
  }
  curve.base = v[0];
  curve.spread = v[1];
  curve.lowDepth = v[2];
  curve.highDepth = v[3];
  curve.lowBend = v[4];
  curve.highBend = v[5];
  return 0;
}

// The old forms keep their depths and bends as signed hundredths.
void readOldCurveTail(qoMemReader* r, suKeyCurve& curve) {
  // The cast turns bytes above 127 into negative values: 236 becomes -20 and so -0.2. The range is
  // -1.28 to 1.27.
  curve.lowDepth = (int8_t)r->readUInt8() / 100.0;
  curve.highDepth = (int8_t)r->readUInt8() / 100.0;
  curve.lowBend = (int8_t)r->readUInt8() / 100.0;
  curve.highBend = (int8_t)r->readUInt8() / 100.0;
}
}  // namespace

int suObjReader::readReleaseCurve(qoMemReader* r, suKeyCurve& curve) {
  if (!r) return 0;
  if (r->readUInt8() == 0) return readReleaseCurveV0(r, curve);
  curve.centreNote = r->readUInt8();
  return readCurveDoubles(*this, r, curve);
}

int suObjReader::readReleaseCurveV0(qoMemReader* r, suKeyCurve& curve) {
  if (!r) return 0;
  curve.centreNote = r->readUInt8();
  // The base is in thousandths here, so 1500 gives 1.5, and the spread is taken as a whole number,
  // unlike in the old gain curve.
  curve.base = r->readUInt16() / 1000.0;
  curve.spread = r->readUInt8();
  readOldCurveTail(r, curve);
  return 0;
}

int suObjReader::readGainCurve(qoMemReader* r, suKeyCurve& curve) {
  if (!r) return 0;
  if (r->readUInt8() == 0) return readGainCurveV0(r, curve);
  curve.centreNote = r->readUInt8();
  return readCurveDoubles(*this, r, curve);
}

int suObjReader::readGainCurveV0(qoMemReader* r, suKeyCurve& curve) {
  if (!r) return 0;
  curve.centreNote = r->readUInt8();
  // The base is signed and the spread is not: a byte of 200 gives -0.56 as base but 2.0 as spread.
  curve.base = (int8_t)r->readUInt8() / 100.0;
  curve.spread = r->readUInt8() / 100.0;
  readOldCurveTail(r, curve);
  return 0;
}

// The record holds the nodes, the key items, both curves from version 1 and a key range from
// version 2. What an older version lacks stays as the map had it.
int suObjReader::readKeyMap(qoMemReader* r, suKeyMap& map, suWaveList& waves,
                            suFxEntryList& sets) {
  if (!r) return 0;
  const int version = r->readUInt8();
  map.fillMode = fromStoredSwap12Keep3(r->readUInt8());
  int rc = readKeyNodes(r, map, waves, sets);
  if (!rc) rc = readKeyItemList(r, map);
  if (!rc && version >= 1) rc = readReleaseCurve(r, map.releaseCurve);
  if (!rc && version >= 1) rc = readGainCurve(r, map.gainCurve);
  if (rc) return rc;
  if (version >= 2) {
    const int low = r->readUInt8();
    const int high = r->readUInt8();
    setStoredRange(map, low, high);
  }
  // Runs last, when the nodes, curves and range are in place; after a read error the function has
  // returned without deriving the keys.
  map.rebuild();
  return 0;
}

int suObjReader::readKeyItemList(qoMemReader* r, suKeyMap& map) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt16();
  int rc = checkCount(r, count, 1);
  // A stored item is a single byte with nothing to keep, so these reads only move the reader on.
  for (int i = 0; !rc && i < count; ++i) rc = readEmptyEntry(r);
  if (rc) return rc;
  // The keys are derived again by rebuild; a map made elsewhere may come
  // without its 128 items.
  while (map.items.count() < suKeyNoteTable::kNoteCount) {
    if (!map.appendItem(new (std::nothrow) suKeyNoteItem())) {
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      return kDamaged;
    }
  }
  return 0;
}

int suObjReader::readEmptyEntry(qoMemReader* r) {
  if (!r) return 0;
  r->readUInt8();
  return 0;
}

int suObjReader::readKeyNodes(qoMemReader* r, suKeyMap& map, suWaveList& waves,
                              suFxEntryList& sets) {
  if (!r) return 0;
  r->readUInt8();
  bool stored[suKeyNoteTable::kNoteCount] = {};
  for (;;) {
    // Notes are stored plus one, which leaves 0 free as the end mark: byte 61 is note 60, and byte
    // 128 is the last note, 127.
    const int noteByte = r->readUInt8();
    if (noteByte == 0) return 0;
    // A note byte that addresses no note, or a note stored twice (the
    // writer walks the notes once): the table is damaged.
    if (noteByte > suKeyNoteTable::kNoteCount || stored[noteByte - 1]) {
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      return kDamaged;
    }
    const int note = noteByte - 1;
    stored[note] = true;
    suMainKeyNode* node = nullptr;
    int rc = readStoredNode(r, node, waves, sets);
    // A node can come back together with an error. It is put into the map first, so that the map
    // owns it, and only then is rc tested.
    if (node) {
      // A node the map held before goes with the keys that sounded it.
      delete map.takeNote(note);
      map.notes.setAt(note, node);
    }
    if (rc) return rc;
    // With rc at 0 the node was made, so it needs no null test. A node whose reading failed is not
    // finished.
    node->finish();
  }
}

// The caller must take over node even when the result is an error, since a failure after
// createMainNode leaves it set. It is null when the kind or the numbers were refused.
int suObjReader::readStoredNode(qoMemReader* r, suMainKeyNode*& node, suWaveList& waves,
                                suFxEntryList& sets) {
  node = nullptr;
  if (!r) return 0;
  const int kind = fromStoredKeep123A(r->readInt16());
  // Only these two kinds have records; a stored sample node is read into a
  // main node too.
  if (kind != 1 && kind != 2) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return kNodeKind;
  }
  // A base record that cannot play is refused before the node is made.
  qoMemReader peek(*r);
  // These reads mirror the start of the base record: a byte, the rate, a 16-bit value and a
  // double. They must stay in step with readKeyNodeBase, which reads the same bytes again from r.
  peek.readUInt8();
  int rc = checkRate(peek.readDouble());
  peek.readInt16();
  if (!rc) rc = checkFinite(peek.readDouble());
  if (rc) return rc;
  node = createMainNode(kind);
  if (!node) return kNodeKind;
  rc = readKeyNodeBase(r, *node);
  if (!rc) rc = readKeyNodeByKind(r, *node, kind, waves, sets);
  return rc;
}

// ---- Entry operations

int suObjReader::readInstBody(qoMemReader* r, suInstFile& inst) {
  if (!r) return 0;
  // Counted before the body is read, while the position still marks its start: with 1000 bytes in
  // all and 200 read, it is the allowance plus 3200. A reader without a cursor adds nothing.
  oldFramesLeft = kOldFramesAllowance + 4 * static_cast<int64_t>(r->cursor ? r->size - r->position : 0);
  // The kind chooses the body and the cast confirms the object's type. If the two disagree, or the
  // kind is not 1, 5 or 6, the answer is 0 with nothing read.
  if (inst.kind == 1) {
    suContentInstFile* doc = dynamic_cast<suContentInstFile*>(&inst);
    return doc ? readKind1Body(r, doc->contents) : 0;
  }
  if (inst.kind == 5 || inst.kind == 6) {
    suPerfInstFile* doc = dynamic_cast<suPerfInstFile*>(&inst);
    return doc ? readPerfBody(r, doc->sweep, doc->perfMode, doc->sets, doc->items) : 0;
  }
  return 0;
}

int suObjReader::readKind1Body(qoMemReader* r, suContentList& contents) {
  if (!r) return 0;
  // This byte belongs to the body and decides nothing; the list's own version byte follows and is
  // tested in readContentList.
  r->readUInt8();
  return readContentList(r, contents);
}
