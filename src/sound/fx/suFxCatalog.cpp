/*
 * Keeps the list of effect types that can be offered and turns a chosen one into a working unit.
 * build fills the catalogue from a fixed table; the lookups and the drop-down fillers then read
 * it, and createEffect switches on the type code of a descriptor to construct the matching class.
 * cloneEffect builds on createEffect, adding the format, data and parameters of an existing unit.
 * The catalogue owns its descriptors, so pointers from the lookups last only until the next clear
 * or build.
 */
#include "suFxCatalog.h"

#include <new>

#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoFindFile.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "suFx.h"
#include "suFx2BandEq.h"
#include "suFx3BandEq.h"
#include "suFxChorus.h"
#include "suFxCompressor.h"
#include "suFxConvolution.h"
#include "suFxDelay.h"
#include "suFxDesc.h"
#include "suFxDistortion.h"
#include "suFxDrive.h"
#include "suFxFilter.h"
#include "suFxFlanger.h"
#include "suFxLimiter.h"
#include "suFxMaximizer.h"
#include "suFxPhaser.h"
#include "suFxReverb.h"
#include "suFxWsLink.h"
#include "suSoundUiUtil.h"

namespace {

// The effect types in catalogue order.
const struct {
  // Must have a matching case in newUnitOfType, or the type is listed but createEffect returns
  // null for it.
  int typeCode;
  // Groups related types and need not be unique: 4 covers both equalisers, 11 both Drive and the
  // entry after it.
  int catalogCode;
  // Also the last part of the preset folder path and a key in find and indexOf, so a changed
  // spelling leads to another folder and breaks matches with descriptors that carry the old one.
  const char* longName;
  const char* shortName;
} kCatalogTypes[] = {
    {1, 1, "Compressor", "Comp"},
    {2, 2, "Limiter", "Limit"},
    {3, 3, "Maximizer", "Maxim"},
    {4, 4, "2 Band Equalizer", "2BandEQ"},
    {5, 4, "3 Band Equalizer", "3BandEQ"},
    {12, 10, "Filter", "Filter"},
    {7, 5, "Reverb", "Reverb"},
    {8, 6, "Chorus", "Chorus"},
    {9, 7, "Delay", "Delay"},
    {11, 9, "Phaser", "Phaser"},
    {10, 8, "Flanger", "Flanger"},
    {13, 11, "Drive", "Drive"},
    {14, 11, "Distotion", "Dist"},  // the stored name, misspelt as it stands
    {15, 12, "Convolution", "Conv"},
};

// The unit class of a type code; null for a code without one.
suFx* newUnitOfType(int typeCode) {
  // With nothrow, a failed allocation gives null, which createEffect handles like an unknown code.
  switch (typeCode) {
    case 1: return new (std::nothrow) suFxCompressor();
    case 2: return new (std::nothrow) suFxLimiter();
    case 3: return new (std::nothrow) suFxMaximizer();
    case 4: return new (std::nothrow) suFx2BandEq();
    case 5: return new (std::nothrow) suFx3BandEq();
    case 7: return new (std::nothrow) suFxReverb();
    case 8: return new (std::nothrow) suFxChorus();
    case 9: return new (std::nothrow) suFxDelay();
    case 10: return new (std::nothrow) suFxFlanger();
    case 11: return new (std::nothrow) suFxPhaser();
    case 12: return new (std::nothrow) suFxFilter();
    case 13: return new (std::nothrow) suFxDrive();
    case 14: return new (std::nothrow) suFxDistortion();
    case 15: return new (std::nothrow) suFxConvolution();
    default: return nullptr;  // 6 is no type
  }
}

}  // namespace

suFxCatalog::suFxCatalog() {}

suFxCatalog::~suFxCatalog() { clear(); }

bool suFxCatalog::clear() {
  for (int i = 0; i < m_entries.count(); ++i) delete m_entries.get(i);
  m_entries.clear();
  return true;
}

bool suFxCatalog::build() {
  clear();
  for (const auto& type : kCatalogTypes) {
    suFxDesc* desc = addNew();
    // Entries added so far stay in the list when this fails.
    if (!desc) return false;
    desc->source = "default";
    desc->longName = type.longName;
    desc->shortName = type.shortName;
    desc->typeCode = type.typeCode;
    desc->catalogCode = type.catalogCode;
  }
  return true;
}

suFxDesc* suFxCatalog::addNew() {
  suFxDesc* desc = new (std::nothrow) suFxDesc();
  if (!desc) {
    traceLog("E:%s:%d\n", "suFxCatalog", __LINE__);
    return nullptr;
  }
  m_entries.append(desc);
  // Confirms that the list really took the pointer; if not, nothing owns the descriptor and it is
  // deleted here. The count is tested first so that last is not asked of an empty list.
  if (m_entries.count() == 0 || m_entries.last() != desc) {
    delete desc;
    traceLog("E:%s:%d\n", "suFxCatalog", __LINE__);
    return nullptr;
  }
  return desc;
}

suFxDesc* suFxCatalog::at(int index) const {
  if (index < 0 || index >= m_entries.count()) return nullptr;
  return m_entries.get(index);
}

int suFxCatalog::count() const { return m_entries.count(); }

suFxDesc* suFxCatalog::find(int typeCode, const qoStr& source, const qoStr& longName) const {
  for (int i = 0; i < m_entries.count(); ++i) {
    suFxDesc* d = m_entries.get(i);
    if (d->typeCode == typeCode && d->source == source && d->longName == longName) return d;
  }
  return nullptr;
}

suFxDesc* suFxCatalog::findByLongName(const qoStr& text) const {
  for (int i = 0; i < m_entries.count(); ++i) {
    if (m_entries.get(i)->longName == text) return m_entries.get(i);
  }
  return nullptr;
}

suFxDesc* suFxCatalog::findBySource(const qoStr& source, int typeCode) const {
  for (int i = 0; i < m_entries.count(); ++i) {
    suFxDesc* d = m_entries.get(i);
    if (d->source == source && d->typeCode == typeCode) return d;
  }
  return nullptr;
}

suFxDesc* suFxCatalog::findByShortName(const qoStr& text) const {
  for (int i = 0; i < m_entries.count(); ++i) {
    if (m_entries.get(i)->shortName == text) return m_entries.get(i);
  }
  return nullptr;
}

suFxDesc* suFxCatalog::findByCatalogCode(int code) const {
  if (code == 0) return nullptr;
  for (int i = 0; i < m_entries.count(); ++i) {
    // The first match in table order wins: code 4 gives the two-band equaliser, 11 gives Drive.
    if (m_entries.get(i)->catalogCode == code) return m_entries.get(i);
  }
  return nullptr;
}

int suFxCatalog::indexOf(const suFxDesc* desc) const {
  if (!desc) return -1;
  for (int i = 0; i < m_entries.count(); ++i) {
    const suFxDesc* d = m_entries.get(i);
    // Compares by value rather than by address, so the descriptor copy held inside a unit finds
    // its catalogue entry too. After build, the three-band equaliser gives index 4.
    if (d->source == desc->source && d->longName == desc->longName && d->typeCode == desc->typeCode) return i;
  }
  return -1;
}

qoStr suFxCatalog::presetFolder(const suFxDesc* desc) const {
  if (!desc) return qoStr("");
  // The long name in the path comes from the catalogue entry found here, not from the descriptor
  // passed in.
  const suFxDesc* entry = findBySource(desc->source, desc->typeCode);
  if (!entry) return qoStr("");
  muiMain* host = muiMain::instance();
  qoStr root = host ? host->effectPresetFolder() : qoStr("");
  // Without a sound folder the path would begin with "\": a folder at the
  // root of the current drive, where nothing may be listed or written.
  if (root.length() == 0) return qoStr("");
  return root + "\\" + entry->source + "\\" + entry->longName;
}

bool suFxCatalog::fillList(qoChoiceList& list, bool withNone) const {
  return fillListByCatalogCode(list, 0, withNone);
}

bool suFxCatalog::fillListByCatalogCode(qoChoiceList& list, int code, bool withNone) const {
  list.clear();
  if (withNone) list.add(qoStr("no effect"), qoStr("0"), 0);
  for (int i = 0; i < m_entries.count(); ++i) {
    const suFxDesc* d = m_entries.get(i);
    // Skipped entries still count in i, so a filtered list keeps catalogue positions: code 11
    // lists the values 12 and 13, not 1 and 2.
    if (code != 0 && d->catalogCode != code) continue;
    // The value names the entry: at (value - 1); 0 is no effect.
    list.add(d->longName, qoStr(i + 1), 0);
  }
  return true;
}

bool suFxCatalog::fillPresetList(qoChoiceList& list, const suFxDesc* desc) const {
  list.clear();
  list.add(qoStr("default"), qoStr(""), 0);
  qoStr folder = presetFolder(desc);
  // Only an empty path gives false; an existing path without presets gives true with "default"
  // alone.
  if (folder.length() == 0) return false;
  qoStrList files;
  qoFindFile finder;
  // A folder that does not exist yet simply holds no preset.
  finder.listFiles(&files, folder, qoStr("*.prs"));
  finder.sortByName(&files);
  for (int i = 0; i < files.count(); ++i) {
    qoStr path = files.get(i);
    // The pattern also matches longer extensions through short names.
    if (path.extension() != "prs") continue;
    qoStr title = path.fileTitle();
    if (title == "default") continue;
    list.add(title, path, 0);
  }
  return true;
}

suFx* createEffect(const suFxDesc* desc, int channels, bool wetOnly, bool power) {
  if (!desc) return nullptr;
  if (desc->source != "default") return nullptr;
  suFx* unit = newUnitOfType(desc->typeCode);
  if (!unit) return nullptr;
  // Replaces the descriptor that the unit's constructor filled in with the caller's.
  unit->descriptor.assign(*desc);
  unit->setWetOnly(wetOnly);
  unit->resetToDefaults();
  unit->setChannels(channels);
  // Set after the reset so that the caller's choice of power stands, whatever the default is.
  unit->setSwitch(unit->paramForRole(suFx::kRolePower), power ? 1 : 0);
  return unit;
}

suFx* cloneEffect(const suFx* source) {
  if (!source) return nullptr;
  suFx* copy = createEffect(&source->descriptor, source->channels, source->wetOnly(), source->power != 0);
  if (!copy) return nullptr;
  // Attached to the rack's workstation, which gives it its output rate and
  // block length; without a rack (tools, tests) it takes the source's own
  // workstation and format.
  suWs* ws = rackWorkstation();
  // The fallback also covers a workstation that refuses the unit, not just a missing one.
  if (!ws || !attachEffect(ws, copy)) {
    copy->setFormat(source->sampleRate, source->blockFrames);
    copy->setWorkstation(source->workstation);
  }
  copy->copyDataFrom(source);
  copy->copyParamsFrom(source);
  copy->descriptor.name = source->descriptor.name;
  // Comes last, once format, data and parameters are in place.
  copy->prepare();
  return copy;
}
