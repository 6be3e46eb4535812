#include "qocLayoutItemSorter.h"

qocLayoutItemSorter::qocLayoutItemSorter()
    : part(nullptr), previousBarNumber(-1), currentPosition(0), attackPosition(0), barStarted(false) {}

qocLayoutItemSorter::~qocLayoutItemSorter() {}
