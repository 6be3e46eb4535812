#pragma once
// The sounds of the factory instruments: for each member of the set, the
// sample key nodes of its key map, synthesised from a recipe.

#include "qoStr.h"

class suKeyMap;

class genVoices {
public:
  // The memo its header carries.
  static qoStr description(int index);
  // Fills the member's key map (empty, as newKeyMap makes it) with its
  // nodes, fill mode and release. False when a node cannot be made.
  static bool fill(int index, suKeyMap& map);
  // Sample frames made so far (the set's size is 8 bytes a frame).
  static long long framesMade();
};
