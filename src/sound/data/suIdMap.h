#pragma once
// Old identifier -> new identifier, filled while a tone is copied so that
// what referred to an entry of the original refers to its copy. Interface
// thread.

#include <cstdint>
#include <map>

class suIdMap {
public:
  suIdMap();
  virtual ~suIdMap();

  // A later entry for the same identifier replaces the earlier one. True.
  virtual bool set(int32_t from, int32_t to);
  // The new identifier; 0 (none) for 0 and for an identifier the map does
  // not hold: the entry was not copied, so nothing may refer to it.
  virtual int32_t translate(int32_t id) const;

private:
  std::map<int32_t, int32_t> m_ids;
};
