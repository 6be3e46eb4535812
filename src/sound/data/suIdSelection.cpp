/*
 * Collects identifiers in the order added, searching the whole vector before each insertion.
 */
#include "suIdSelection.h"

#include <algorithm>

suIdSelection::suIdSelection() {}

suIdSelection::~suIdSelection() {}

bool suIdSelection::contains(int32_t id) const {
  return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

bool suIdSelection::add(int32_t id) {
  if (!contains(id)) m_ids.push_back(id);
  return true;
}
