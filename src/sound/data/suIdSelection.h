#pragma once
// A set of identifiers the tone editor gathers while the user picks layers
// one after another (pick1 / pick2 of suToneLayerSet add the previous
// choice). Each identifier is held once. Interface thread.

#include <cstdint>
#include <vector>

class suIdSelection {
public:
  suIdSelection();
  virtual ~suIdSelection();

  virtual bool contains(int32_t id) const;
  // Adds id unless it is held already. True.
  virtual bool add(int32_t id);
  int count() const { return int(m_ids.size()); }

private:
  std::vector<int32_t> m_ids;
};
