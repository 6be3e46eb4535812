/*
 * Each number gets a defined value, so an entry is readable before filling.
 */
#include "qofDrumEntry.h"

qofDrumEntry::qofDrumEntry()
    : note(0),
      staffPosition(0),
      type(0),
      partIndex(0),
      head(2),
      stem(-1),
      instrumentKey(0),
      audioNote(0),
      index(0),
      mark(0) {}

qofDrumEntry::~qofDrumEntry() {}
