#include "qocLayoutLine.h"

qocLayoutLine::qocLayoutLine() : lineIndex(0), firstBar(0), lastBar(-1), width(0), height(0) {}

qocLayoutLine::~qocLayoutLine() {}
