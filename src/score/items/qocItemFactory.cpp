/*
 * Creates score items from a type code, a coded file kind, a stored header or record, or a line of
 * text. Each route reduces its input to a type code and ends in createByCode, the one place that
 * picks the class. The stream and record routes then fill in places in the score; the text route
 * applies the keyword's presets and after them the text's own properties. Input that names no
 * class gives null. One shared factory is reached through instance() and exists between
 * createGlobal and destroyGlobal.
 */
#include "qocItemFactory.h"

#include <new>

#include "qoFsFmt.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemAbb.h"
#include "qocItemAccent.h"
#include "qocItemArp.h"
#include "qocItemArt.h"
#include "qocItemArtSoft.h"
#include "qocItemArtVib.h"
#include "qocItemAtk.h"
#include "qocItemBreath.h"
#include "qocItemChord.h"
#include "qocItemClef.h"
#include "qocItemCoda.h"
#include "qocItemCresc.h"
#include "qocItemDC.h"
#include "qocItemDS.h"
#include "qocItemDynamic.h"
#include "qocItemFadeIn.h"
#include "qocItemFadeOut.h"
#include "qocItemFermata.h"
#include "qocItemFine.h"
#include "qocItemGlis.h"
#include "qocItemListesso.h"
#include "qocItemListessoA.h"
#include "qocItemLongBend.h"
#include "qocItemLongOut.h"
#include "qocItemLongTempo.h"
#include "qocItemLoop.h"
#include "qocItemMemo.h"
#include "qocItemMute.h"
#include "qocItemNote.h"
#include "qocItemNoteKey.h"
#include "qocItemOct.h"
#include "qocItemOut.h"
#include "qocItemOutRamp.h"
#include "qocItemOutValue.h"
#include "qocItemPartKey.h"
#include "qocItemPed.h"
#include "qocItemPedSenza.h"
#include "qocItemPrRest.h"
#include "qocItemPrShow.h"
#include "qocItemPrUnits.h"
#include "qocItemReh.h"
#include "qocItemRep.h"
#include "qocItemRest.h"
#include "qocItemRestMes.h"
#include "qocItemSegno.h"
#include "qocItemSfz.h"
#include "qocItemSig.h"
#include "qocItemSlur.h"
#include "qocItemSymbol.h"
#include "qocItemTCresc.h"
#include "qocItemTLegatis.h"
#include "qocItemTLegato.h"
#include "qocItemTai.h"
#include "qocItemTempo.h"
#include "qocItemTempoA.h"
#include "qocItemText.h"
#include "qocItemTo.h"
#include "qocItemTr.h"
#include "qocItemTrans.h"
#include "qocItemTrem.h"
#include "qocItemUnison.h"
#include "qocItemVolta.h"
#include "qocItemX.h"
#include "qofCodeTable.h"
#include "qofDataRec195.h"

namespace {

// One preset of an alias: a property set through setProperty, a parameter
// switch turned on, or a parameter value.
enum PresetKind { kEnd = 0, kProperty, kSwitchOn, kParam };

// The kind decides which other members applyPresets reads; the macros below leave the rest at 0 or
// null. Presets that a table row does not fill are zero-initialised, and their kind is then kEnd,
// so that enumerator has to keep the value 0 for the lists to end.
struct Preset {
  PresetKind kind;
  int number;         // parameter number (kSwitchOn, kParam)
  int amount;         // parameter value (kParam)
  const char* key;    // property key and value (kProperty)
  const char* value;
};

// One row of the table: the word, the code for createByCode and the alias's presets. A row may use
// all five places and then holds no kEnd, as "stacc.s1" does with a property and two pairs of
// switch and value; the loop in applyPresets then stops at the array's bound. A sixth preset needs
// a larger array.
struct Keyword {
  const char* word;
  int typeCode;
  Preset presets[5];  // applied in order up to the first kEnd
};

// These initialisers are positional, in the member order of Preset: kind, number, amount, key,
// value. Adding or moving a member means changing all three macros.
#define PROP(k, v) {kProperty, 0, 0, k, v}
#define SWITCH(n) {kSwitchOn, n, 0, nullptr, nullptr}
// Sends the value alone; the switch is a preset of its own, which is why "t.stacc" lists both
// SWITCH(3) and PARAM(3, 50).
#define PARAM(n, v) {kParam, n, v, nullptr, nullptr}

// Keywords make their class with its defaults; aliases add their presets.
// The kinds 25 and 26 have no keyword, and 37, 38, 39, 41, 42 and 46 only
// aliases.
const Keyword kKeywords[] = {
    {"pr.units", 3, {}},
    {"pr.rest", 4, {}},
    {"pr.show", 5, {}},
    {"sig", 6, {}},
    {"sig.22", 6, {PROP("sig", "2/2"), PROP("disp", "symbol")}},
    {"sig.44", 6, {PROP("sig", "4/4"), PROP("disp", "symbol")}},
    {"reh", 7, {}},
    {"tempo", 8, {}},
    {"tempo.a", 9, {}},
    {"long.tempo", 10, {}},
    {"listesso", 11, {}},
    {"t.listesso", 12, {}},
    {"fine", 13, {}},
    {"dc", 14, {}},
    {"dc.senzarep", 14, {PROP("rep", "senza")}},
    {"dc.conrep", 14, {PROP("rep", "con")}},
    {"dc.alfine", 14, {PROP("rep", "al.fine")}},
    {"ds", 15, {}},
    {"ds.senzarep", 15, {PROP("rep", "senza")}},
    {"ds.conrep", 15, {PROP("rep", "con")}},
    {"ds.alfine", 15, {PROP("rep", "al.fine")}},
    {"segno", 16, {}},
    {"to", 17, {}},
    {"coda", 18, {}},
    {"volta", 19, {}},
    {"rep", 20, {}},
    {"chord", 21, {}},
    {"trans", 22, {}},
    {"x", 23, {}},
    {"abb", 24, {}},
    {"tai", 27, {}},
    {"tr", 28, {}},
    {"trem", 29, {}},
    {"arp", 30, {}},
    {"arp.u", 30, {PROP("dir", "u")}},
    {"arp.d", 30, {PROP("dir", "d")}},
    {"atk", 31, {}},
    {"atk.s", 31, {PROP("short", "")}},
    {"ped.senza", 32, {}},
    {"ped", 33, {}},
    {"ped.sos", 33, {PROP("text", "sostenuto ped.")}},
    {"ped.freeze", 33, {PROP("text", "freeze ped.")}},
    {"dynamic", 35, {}},
    {"text", 36, {}},
    {"t.legato", 37, {PROP("text", "legato"), SWITCH(3), PARAM(3, 100)}},
    {"t.stacc.m", 37, {PROP("text", "m.stacc."), SWITCH(3), PARAM(3, 75)}},
    {"t.stacc", 37, {PROP("text", "stacc."), SWITCH(3), PARAM(3, 50)}},
    {"t.stacc.s", 37, {PROP("text", "stacc.s."), SWITCH(3), PARAM(3, 25)}},
    {"t.legatis", 38, {PROP("text", "legatis."), SWITCH(3), PARAM(3, 128)}},
    {"mute", 39, {PROP("text", "mute"), SWITCH(3), PARAM(3, 0)}},
    {"out", 40, {}},
    {"sord.con", 41, {PROP("text", "con sord.")}},
    {"sord.senza", 41, {PROP("text", "senza sord.")}},
    {"u.c", 41, {PROP("text", "u.c.")}},
    {"t.c", 41, {PROP("text", "t.c.")}},
    {"vib", 42, {PROP("text", "vibrato")}},
    {"vib.non", 42, {PROP("text", "non vibrato")}},
    {"art", 43, {}},
    {"loop", 44, {}},
    {"sfz", 45, {}},
    {"tenuto", 46, {PROP("symbol", "tenuto"), SWITCH(5), PARAM(5, 100)}},
    {"stacc", 46, {PROP("symbol", "stacc"), SWITCH(5), PARAM(5, 50)}},
    {"stacc.s1", 46, {PROP("symbol", "stacc.s1"), SWITCH(5), PARAM(5, 25), SWITCH(3), PARAM(3, 25)}},
    {"stacc.s2", 46, {PROP("symbol", "stacc.s2"), SWITCH(5), PARAM(5, 50), SWITCH(3), PARAM(3, 25)}},
    {"stacc.m", 46, {PROP("symbol", "stacc.m"), SWITCH(5), PARAM(5, 75)}},
    {"accent", 46, {PROP("symbol", "accent"), SWITCH(3), PARAM(3, 25)}},
    // Parameter 5 is set without turning its switch on.
    {"accent2", 46, {PROP("symbol", "accent2"), SWITCH(3), PARAM(3, 30), PARAM(5, 80)}},
    {"symbol", 47, {}},
    {"circle", 47, {PROP("symbol", "circle")}},
    {"plus", 47, {PROP("symbol", "plus")}},
    {"breath", 48, {}},
    {"fermata", 49, {}},
    {"glis", 50, {}},
    {"cresc", 51, {}},
    {"decresc", 51, {PROP("decresc", "1")}},
    {"t.cresc", 52, {}},
    {"t.decresc", 52, {PROP("decresc", "1")}},
    {"fade.in", 53, {}},
    {"fade.out", 54, {}},
    {"slur", 56, {}},
    {"clef", 57, {}},
    {"clef.g", 57, {PROP("clef", "g")}},
    {"clef.g.u", 57, {PROP("clef", "g.u")}},
    {"clef.g.d", 57, {PROP("clef", "g.d")}},
    {"clef.f", 57, {PROP("clef", "f")}},
    {"clef.f.u", 57, {PROP("clef", "f.u")}},
    {"clef.f.d", 57, {PROP("clef", "f.d")}},
    {"clef.c", 57, {PROP("clef", "c")}},
    {"clef.perc", 57, {PROP("clef", "perc")}},
    {"part.key", 58, {}},
    {"note.key", 59, {}},
    {"oct", 60, {}},
    {"unison", 61, {}},
    {"memo", 62, {}},
    {"long.out", 63, {}},
    {"long.bend", 64, {}},
    {"rest.mes", 65, {}},
    {"rest", 66, {}},
    {"note", 67, {}},
};

#undef PROP
#undef SWITCH
#undef PARAM

// Compares the whole word row by row, so "clef.g.u" finds its own row and not the one of "clef.g".
// The result points into the constant table and must not be deleted; null means that no row has
// this word.
const Keyword* findKeyword(const qoStr& word) {
  for (const Keyword& entry : kKeywords)
    if (word == entry.word) return &entry;
  return nullptr;
}

// Works through the item's setters, so an alias is no more than a series of ordinary calls.
// "tenuto" gives setProperty("symbol", "tenuto"), setParamSwitch(5, 1) and setParam(5, 100);
// "decresc" ends in qocItemCresc::setProperty and sets its decresc to 1. The setters' results are
// not looked at, so compare the key and number of a new preset with what the class accepts.
void applyPresets(qocItem* item, const Keyword& entry) {
  for (const Preset& preset : entry.presets) {
    if (preset.kind == kEnd) break;
    if (preset.kind == kProperty) {
      item->setProperty(qoStr(preset.key), qoStr(preset.value));
    } else if (preset.kind == kSwitchOn) {
      item->setParamSwitch(preset.number, 1);
    } else {
      item->setParam(preset.number, preset.amount);
    }
  }
}

// Null before createGlobal and after destroyGlobal, the two functions that write it.
qocItemFactory* g_factory = nullptr;

}  // namespace

qocItemFactory::qocItemFactory() {}

qocItemFactory::~qocItemFactory() {}

// The caller owns the new item. The class sets its typeCode in its own constructor, for example 51
// in qocItemCresc and 35 in qocItemDynamic, so the case here, that constructor and the code in the
// keyword table have to agree. A new class needs a case here before any of the routes below can
// make it.
qocItem* qocItemFactory::createByCode(int typeCode) {
  qocItem* item = nullptr;
  switch (typeCode) {
    case 3: item = new (std::nothrow) qocItemPrUnits(); break;
    case 4: item = new (std::nothrow) qocItemPrRest(); break;
    case 5: item = new (std::nothrow) qocItemPrShow(); break;
    case 6: item = new (std::nothrow) qocItemSig(); break;
    case 7: item = new (std::nothrow) qocItemReh(); break;
    case 8: item = new (std::nothrow) qocItemTempo(); break;
    case 9: item = new (std::nothrow) qocItemTempoA(); break;
    case 10: item = new (std::nothrow) qocItemLongTempo(); break;
    case 11: item = new (std::nothrow) qocItemListesso(); break;
    case 12: item = new (std::nothrow) qocItemListessoA(); break;
    case 13: item = new (std::nothrow) qocItemFine(); break;
    case 14: item = new (std::nothrow) qocItemDC(); break;
    case 15: item = new (std::nothrow) qocItemDS(); break;
    case 16: item = new (std::nothrow) qocItemSegno(); break;
    case 17: item = new (std::nothrow) qocItemTo(); break;
    case 18: item = new (std::nothrow) qocItemCoda(); break;
    case 19: item = new (std::nothrow) qocItemVolta(); break;
    case 20: item = new (std::nothrow) qocItemRep(); break;
    case 21: item = new (std::nothrow) qocItemChord(); break;
    case 22: item = new (std::nothrow) qocItemTrans(); break;
    case 23: item = new (std::nothrow) qocItemX(); break;
    case 24: item = new (std::nothrow) qocItemAbb(); break;
    case 25: item = new (std::nothrow) qocItemOutValue(); break;
    case 26: item = new (std::nothrow) qocItemOutRamp(); break;
    case 27: item = new (std::nothrow) qocItemTai(); break;
    case 28: item = new (std::nothrow) qocItemTr(); break;
    case 29: item = new (std::nothrow) qocItemTrem(); break;
    case 30: item = new (std::nothrow) qocItemArp(); break;
    case 31: item = new (std::nothrow) qocItemAtk(); break;
    case 32: item = new (std::nothrow) qocItemPedSenza(); break;
    case 33: item = new (std::nothrow) qocItemPed(); break;
    case 35: item = new (std::nothrow) qocItemDynamic(); break;
    case 36: item = new (std::nothrow) qocItemText(); break;
    case 37: item = new (std::nothrow) qocItemTLegato(); break;
    case 38: item = new (std::nothrow) qocItemTLegatis(); break;
    case 39: item = new (std::nothrow) qocItemMute(); break;
    case 40: item = new (std::nothrow) qocItemOut(); break;
    case 41: item = new (std::nothrow) qocItemArtSoft(); break;
    case 42: item = new (std::nothrow) qocItemArtVib(); break;
    case 43: item = new (std::nothrow) qocItemArt(); break;
    case 44: item = new (std::nothrow) qocItemLoop(); break;
    case 45: item = new (std::nothrow) qocItemSfz(); break;
    case 46: item = new (std::nothrow) qocItemAccent(); break;
    case 47: item = new (std::nothrow) qocItemSymbol(); break;
    case 48: item = new (std::nothrow) qocItemBreath(); break;
    case 49: item = new (std::nothrow) qocItemFermata(); break;
    case 50: item = new (std::nothrow) qocItemGlis(); break;
    case 51: item = new (std::nothrow) qocItemCresc(); break;
    case 52: item = new (std::nothrow) qocItemTCresc(); break;
    case 53: item = new (std::nothrow) qocItemFadeIn(); break;
    case 54: item = new (std::nothrow) qocItemFadeOut(); break;
    case 56: item = new (std::nothrow) qocItemSlur(); break;
    case 57: item = new (std::nothrow) qocItemClef(); break;
    case 58: item = new (std::nothrow) qocItemPartKey(); break;
    case 59: item = new (std::nothrow) qocItemNoteKey(); break;
    case 60: item = new (std::nothrow) qocItemOct(); break;
    case 61: item = new (std::nothrow) qocItemUnison(); break;
    case 62: item = new (std::nothrow) qocItemMemo(); break;
    case 63: item = new (std::nothrow) qocItemLongOut(); break;
    case 64: item = new (std::nothrow) qocItemLongBend(); break;
    case 65: item = new (std::nothrow) qocItemRestMes(); break;
    case 66: item = new (std::nothrow) qocItemRest(); break;
    case 67: item = new (std::nothrow) qocItemNote(); break;
    default: return nullptr;  // 34, 55 and codes outside 3..67 name no class
  }
  // An unknown code has already returned through the default without a log line, so null at this
  // point means that the allocation failed.
  if (!item) traceLog("E:%s:%d\n", "qocItemFactory", 1);
  return item;
}

qocItem* qocItemFactory::createFromFileCode(int fileKind) {
  int typeCode = m_codec.decodeItemKind(fileKind);
  // 0 is taken as no kind at all. The default in createByCode would turn it down as well.
  if (typeCode == 0) return nullptr;
  return createByCode(typeCode);
}

// The header holds a 32-bit position, an 8-bit row and a 16-bit type index, and has to be read in
// that order. The index comes last yet picks the class, so position and row wait in locals until
// the item exists.
qocItem* qocItemFactory::createFromStream(qoFsFmt& header, qoFsFmt& data, qoFsFmt& params) {
  // Rewinding makes the reads start at the first byte, wherever the caller left the streams.
  header.setPosition(0);
  data.setPosition(0);
  params.setPosition(0);
  int position = header.readInt32();
  int row = header.readInt8();
  int index = header.readInt16();
  qofCodeTable table;
  // The stored index is not a type code; the table translates it first. If the resulting code
  // names no class, null is returned and the values read are dropped.
  qocItem* item = createByCode(table.indexToItemType(index));
  if (!item) return nullptr;
  item->startPos = position;
  item->startRow = row;
  return item;
}

// The record's itemType is used as a type code directly, without the table that createFromStream
// needs. Start and end are each copied as bar, position and row.
qocItem* qocItemFactory::createFromRecord(qofDataRec195& record) {
  // This moves the position of the record's two data streams, so the record cannot be passed as
  // const.
  record.data1.setPosition(0);
  record.data2.setPosition(0);
  qocItem* item = createByCode(record.itemType);
  if (!item) return nullptr;
  item->startBar = record.startBar;
  item->endBar = record.endBar;
  item->startPos = record.startPos;
  item->startRow = record.startRow;
  item->endPos = record.endPos;
  item->endRow = record.endRow;
  return item;
}

// For "dc.alfine" the table gives code 14, createByCode makes a qocItemDC and the preset sets
// "rep" to "al.fine"; what follows the keyword in the text is then applied as properties. An
// unknown keyword gives null with no log line. The caller owns the item.
qocItem* qocItemFactory::createFromText(qoStr itemText) {
  // itemText is the function's own parameter and lives until the return, so this pointer stays
  // valid while the text is read.
  const char* text = itemText.text();
  qoStr word;
  const char* rest = readField(text, &word);
  const Keyword* entry = findKeyword(word);
  if (!entry) return nullptr;
  qocItem* item = createByCode(entry->typeCode);
  if (!item) return nullptr;
  // The presets have to come first so that the text has the last word: a "decresc" property
  // written after the keyword "decresc" replaces the preset 1. In the other order the alias would
  // overwrite what the text asked for.
  applyPresets(item, *entry);
  item->setPropertiesFromText(qoStr(rest));
  return item;
}

// Null unless createGlobal has succeeded, so a caller has to be sure of that or check.
qocItemFactory* qocItemFactory::instance() {
  return g_factory;
}

// Calling this again replaces the factory: the old one is deleted first, and pointers from earlier
// instance() calls must no longer be used. On a failed allocation the result is false and
// instance() gives null.
bool qocItemFactory::createGlobal() {
  destroyGlobal();
  g_factory = new (std::nothrow) qocItemFactory();
  return g_factory != nullptr;
}

// May be called when there is no factory, as createGlobal does the first time, since deleting null
// does nothing. Resetting the pointer keeps a second call from deleting the same object again.
// Items handed out earlier stay with their owners; the methods here keep no list of them.
bool qocItemFactory::destroyGlobal() {
  delete g_factory;
  g_factory = nullptr;
  return true;
}
