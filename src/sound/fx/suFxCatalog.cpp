#include "suFxCatalog.h"

#include <new>

#include "qoTrace.h"
#include "suFx.h"
#include "suFxDesc.h"

suFxCatalog::suFxCatalog() {}

suFxCatalog::~suFxCatalog() { clear(); }

bool suFxCatalog::clear() {
  for (int i = 0; i < m_entries.count(); ++i) delete m_entries.get(i);
  m_entries.clear();
  return true;
}

bool suFxCatalog::build() {
  clear();
  // The effect types add their entries (type code, catalogue code, long and
  // short name, source "default") as their classes arrive; until then the
  // catalogue is empty and every lookup answers none.
  return true;
}

suFxDesc* suFxCatalog::addNew() {
  suFxDesc* desc = new (std::nothrow) suFxDesc();
  if (!desc) {
    traceLog("E:%s:%d\n", "suFxCatalog", __LINE__);
    return nullptr;
  }
  m_entries.append(desc);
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
    if (m_entries.get(i)->catalogCode == code) return m_entries.get(i);
  }
  return nullptr;
}

int suFxCatalog::indexOf(const suFxDesc* desc) const {
  if (!desc) return -1;
  for (int i = 0; i < m_entries.count(); ++i) {
    const suFxDesc* d = m_entries.get(i);
    if (d->source == desc->source && d->longName == desc->longName && d->typeCode == desc->typeCode) return i;
  }
  return -1;
}

suFx* createEffect(const suFxDesc* desc, int channels, bool wetOnly, bool power) {
  if (!desc) return nullptr;
  if (desc->source != "default") return nullptr;
  suFx* unit = nullptr;
  switch (desc->typeCode) {
    // One case per effect type, each making its unit class, as the types
    // arrive. Every other code (6 included) makes nothing.
    default:
      return nullptr;
  }
  unit->descriptor.assign(*desc);
  unit->setWetOnly(wetOnly);
  unit->resetToDefaults();
  unit->setChannels(channels);
  unit->setSwitch(unit->paramForRole(suFx::kRolePower), power ? 1 : 0);
  return unit;
}

suFx* cloneEffect(const suFx* source) {
  if (!source) return nullptr;
  suFx* copy = createEffect(&source->descriptor, source->channels, source->wetOnly(), source->power != 0);
  if (!copy) return nullptr;
  // Attached as the workstation's attach operation would: its format and
  // pointer, taken from the source, since this layer may not call it.
  copy->setFormat(source->sampleRate, source->blockFrames);
  copy->setWorkstation(source->workstation);
  copy->copyDataFrom(source);
  copy->copyParamsFrom(source);
  copy->descriptor.name = source->descriptor.name;
  copy->prepare();
  return copy;
}
