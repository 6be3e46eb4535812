/*
 * Adds no behaviour of its own; construction and clean-up are the base's.
 */
#include "midiStripGroup.h"

midiStripGroup::midiStripGroup() = default;

midiStripGroup::~midiStripGroup() = default;
