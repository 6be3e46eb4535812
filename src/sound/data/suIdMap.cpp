/*
 * Maps old identifiers to new ones, with 0 standing for no identifier.
 */
#include "suIdMap.h"

suIdMap::suIdMap() {}

suIdMap::~suIdMap() {}

bool suIdMap::set(int32_t from, int32_t to) {
  m_ids[from] = to;
  return true;
}

int32_t suIdMap::translate(int32_t id) const {
  if (id == 0) return 0;
  auto found = m_ids.find(id);
  return found == m_ids.end() ? 0 : found->second;
}
