/*
 * Supplies the shared part of the modulation effects: descriptor, switch labels and the handling
 * of old stored controls. Old values wait in the legacy slots after setStored, and upgradeGains
 * later hands the two gain slots to the base for conversion.
 */
#include "suFxModulation.h"

#include <cmath>
#include <cstdint>

#include "suParamValue.h"

suFxModulation::suFxModulation(int typeCode, int catalogCode, const char* name, const suFxParamRow* rows,
                               int count, const int* legacyIds)
    : dryWet(0.0), m_legacyIds(legacyIds) {
  descriptor.typeCode = typeCode;
  descriptor.catalogCode = catalogCode;
  descriptor.longName = name;
  descriptor.shortName = name;
  descriptor.source = "default";
  for (int& l : legacy) l = 0;
  // No defaults are set here, as rows may point to fields of the derived type, which are not yet
  // constructed.
  setParamTable(rows, count);
  choices.append(0, qoStr("OFF"));
  choices.append(1, qoStr("ON"));
}

suFxModulation::~suFxModulation() {}

bool suFxModulation::resetStoredParams() {
  for (int i = 0; i < m_rowCount; ++i) {
    if (m_rows[i].storedForm != suFxParamRow::kStoredNone) resetParam(m_rows[i].id);
  }
  return true;
}

suFxChoiceList* suFxModulation::choiceLabels(int id) { return id == kIdPower ? &choices : nullptr; }

qoStr suFxModulation::valueText(int id) const {
  if (id != kIdPower) return suFx::valueText(id);
  const suFxChoiceEntry* e = choices.findKey(power);
  return e ? e->text : qoStr("");
}

bool suFxModulation::capabilityFlag() const { return true; }

bool suFxModulation::setStored(int id, const suParamValue& value) {
  for (const int* l = m_legacyIds; l && *l; ++l) {
    if (*l == id && id > 0 && id < kLegacySlots) {
      // The cast restores the sign: a stored byte of 193 becomes -63. The test above keeps the
      // index inside the array.
      legacy[id] = static_cast<int8_t>(value.getByte());
      return true;
    }
  }
  return suFx::setStored(id, value);
}

bool suFxModulation::prepare() { return prepareBlocks(); }

bool suFxModulation::release() { return releaseBlocks(); }

bool suFxModulation::upgradeGains(int fromVersion, bool fromControls, bool halve) {
  return suFx::upgradeGains(fromVersion, fromControls, legacy[kIdInputGain], legacy[kIdOutputGain], halve);
}
