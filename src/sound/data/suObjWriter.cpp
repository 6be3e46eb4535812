/*
 * Turns an instrument into bytes through two entry points: writeInstHeader for the descriptive
 * fields and writeInstBody for the content that its kind calls for. The body path goes down from
 * the content list to each content, then its waves, effect sets and key map, and on to the single
 * key nodes. Waves and effect sets are passed down by reference because node records refer to
 * entries in them. The methods append to one shared buffer, so the order of calls is the file
 * layout.
 */
#include "suObjWriter.h"

#include "qoByteBuffer.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suContentList.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyCurve.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suPresetStore.h"

// Zero stores the full key-node table; a caller that wants the reduced one sets compact before the
// first write.
suObjWriter::suObjWriter() : compact(0) {}

suObjWriter::~suObjWriter() {}

int suObjWriter::writeNameList(qoByteBuffer* w, const qoStr* names, int count) {
  if (!w) return 0;
  // Null names or a negative count still give a well-formed empty list: the version byte and a
  // count of 0.
  if (!names || count < 0) count = 0;
  w->appendUInt8(0);
  w->appendInt16(count);
  for (int i = 0; i < count; ++i) {
    int rc = writeNameEntry(w, names[i]);
    if (rc) return rc;
  }
  return 0;
}

int suObjWriter::writeNameEntry(qoByteBuffer* w, const qoStr& name) {
  if (!w) return 0;
  w->appendUInt8(1);
  w->appendShortString(name);
  return 0;
}

int suObjWriter::writeFxSetList(qoByteBuffer* w, const suFxEntryList& sets) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(sets.count());
  for (int i = 0; i < sets.count(); ++i) {
    int rc = writeFxSetItem(w, *sets.at(i));
    if (rc) return rc;
  }
  return 0;
}

int suObjWriter::writeFxSetItem(qoByteBuffer* w, const suFxSetItem& item) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendShortString(item.name());
  w->appendUInt8(item.flag);
  return fxWriter.writeFxSet(w, item.effects);
}

int suObjWriter::writeContentList(qoByteBuffer* w, const suContentList& contents) {
  if (!w) return 0;
  w->appendUInt8(kContentListVersion);
  w->appendInt16(contents.count());
  for (int i = 0; i < contents.count(); ++i) {
    int rc = writeContent(w, *contents.at(i));
    if (rc) return rc;
  }
  return 0;
}

int suObjWriter::writeContent(qoByteBuffer* w, const suInstContent& content) {
  if (!w) return 0;
  w->appendUInt8(kContentVersion);
  w->appendShortString(content.name);
  // Only one byte is stored, so an option value of 300 is written as 44.
  w->appendUInt8(content.optionValue & 0xff);
  int rc = writeWaveList(w, content.waves);
  if (!rc) rc = writeFxSetList(w, content.effects);
  if (rc) return rc;
  // Only the first layer is stored; further layers leave no trace in the record.
  const suKeyMap* map = content.layers.at(0);
  if (map) return writeKeyMap(w, *map, content.waves, content.effects);
  // The reader always makes a map, so a content without one stores the
  // map it will read back.
  suKeyMap fresh;
  fresh.init();
  return writeKeyMap(w, fresh, content.waves, content.effects);
}

namespace {
// Release and gain curves share this layout and carry no tag, so only their order in writeKeyMap
// tells them apart.
int writeCurve(qoByteBuffer* w, const suKeyCurve& curve) {
  w->appendUInt8(suObjWriter::kCurveVersion);
  w->appendUInt8(curve.centreNote & 0xff);
  w->appendDouble(curve.base);
  w->appendDouble(curve.spread);
  w->appendDouble(curve.lowDepth);
  w->appendDouble(curve.highDepth);
  w->appendDouble(curve.lowBend);
  w->appendDouble(curve.highBend);
  return 0;
}
}  // namespace

int suObjWriter::writeReleaseCurve(qoByteBuffer* w, const suKeyCurve& curve) {
  if (!w) return 0;
  return writeCurve(w, curve);
}

int suObjWriter::writeGainCurve(qoByteBuffer* w, const suKeyCurve& curve) {
  if (!w) return 0;
  return writeCurve(w, curve);
}

int suObjWriter::writeKeyMap(qoByteBuffer* w, const suKeyMap& map, const suWaveList& waves,
                             const suFxEntryList& sets) {
  if (!w) return 0;
  w->appendUInt8(kKeyMapVersion);
  w->appendUInt8(toStoredSwap12Keep3(map.fillMode));
  int rc = writeKeyNodes(w, map, waves, sets);
  // Each step runs only while rc is 0, so the first error skips the remaining parts and is the one
  // returned.
  if (!rc) rc = writeKeyItemList(w, map);
  if (!rc) rc = writeReleaseCurve(w, map.releaseCurve);
  if (!rc) rc = writeGainCurve(w, map.gainCurve);
  if (rc) return rc;
  w->appendUInt8(map.lowNote & 0xff);
  w->appendUInt8(map.highNote & 0xff);
  return 0;
}

// Only the number of items survives, not what they hold: three items become the version byte, a
// count of 3 and three zero bytes.
int suObjWriter::writeKeyItemList(qoByteBuffer* w, const suKeyMap& map) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(map.items.count());
  for (int i = 0; i < map.items.count(); ++i) {
    int rc = writeEmptyEntry(w);
    if (rc) return rc;
  }
  return 0;
}

int suObjWriter::writeEmptyEntry(qoByteBuffer* w) {
  if (!w) return 0;
  w->appendUInt8(0);
  return 0;
}

int suObjWriter::writeKeyNodes(qoByteBuffer* w, const suKeyMap& map, const suWaveList& waves,
                               const suFxEntryList& sets) {
  if (!w) return 0;
  w->appendUInt8(0);
  for (int note = 0; note < suKeyNoteTable::kNoteCount; ++note) {
    const suKeyNode* node = map.notes.at(note);
    if (!node) continue;
    // Both ends of the range are kept: with 36 to 96, enabled nodes at 36 and 96 are written,
    // those at 35 and 97 are not.
    if (compact && (!node->enabled || note < map.lowNote || note > map.highNote)) continue;
    // Adding 1 keeps 0 free as the end mark: note 0 is stored as 1, note 60 as 61. As this is one
    // byte, the highest note that fits is 254.
    w->appendUInt8(note + 1);
    w->appendInt16(toStoredKeep123A(node->kind));
    int rc = writeKeyNodeBase(w, *node);
    if (!rc) rc = writeKeyNodeByKind(w, *node, waves, sets);
    if (rc) return rc;
  }
  // Ends the table, which has no count in front because empty and left-out notes are skipped along
  // the way.
  w->appendUInt8(0);
  return 0;
}

int suObjWriter::writeInstInfo(qoByteBuffer* w, const suPresetStore& store) {
  if (!w) return 0;
  // The file's own name and folder, as a fresh record placed by the path
  // sees them.
  suPresetStore placed;
  // Works on a local record, so the const store keeps its own name even when the file's name is
  // written in its place.
  placed.setFromPath(store.path);
  const bool hides = store.isPermissionFree();
  w->appendUInt8(kHeaderVersion);
  w->appendUInt8(toStoredSwap12A(store.kind));
  w->appendUInt8(store.nameFromFile ? 1 : 0);
  w->appendShortString(store.nameFromFile ? placed.name : store.name);
  w->appendUInt8(toStoredInstKind(store.instType));
  w->appendInt16(codeMap().storeInstrumentCode(store.program));
  w->appendInt16(codeMap().storeCategory(store.category));
  w->appendInt16(toStoredKeep4(store.distPermission));
  // Hidden texts are written as empty strings rather than left out, so the fields after them keep
  // their place.
  w->appendShortString(hides ? qoStr("") : store.rightsNotice);
  w->appendShortString(hides ? qoStr("") : store.contact);
  w->appendString(store.memo);
  w->appendShortString(placed.folder);
  w->appendUInt8(store.extraFlag ? 1 : 0);
  w->appendShortString(store.distSpace);
  return 0;
}

int suObjWriter::writeInstHeader(qoByteBuffer* w, const suPresetStore& store) {
  if (!w) return 0;
  // The block therefore opens with two bytes, marker 1 and then header version 7.
  w->appendUInt8(1);
  return writeInstInfo(w, store);
}

int suObjWriter::writeInstBody(qoByteBuffer* w, const suInstFile& inst) {
  if (!w) return 0;
  // The kind picks the form; a document without the kind's lists (the
  // workstation's look-up stand-ins) has nothing to store.
  if (inst.kind == 1) {
    const suContentInstFile* doc = dynamic_cast<const suContentInstFile*>(&inst);
    return doc ? writeKind1Body(w, doc->contents) : 0;
  }
  if (inst.kind == 5 || inst.kind == 6) {
    const suPerfInstFile* doc = dynamic_cast<const suPerfInstFile*>(&inst);
    return doc ? writePerfBody(w, doc->sweep, doc->perfMode, doc->sets, doc->items) : 0;
  }
  return 0;
}

int suObjWriter::writeKind1Body(qoByteBuffer* w, const suContentList& contents) {
  if (!w) return 0;
  // This 0 belongs to the body; the list adds its own version, so the bytes start 0, 1 and then
  // the count.
  w->appendUInt8(0);
  return writeContentList(w, contents);
}
