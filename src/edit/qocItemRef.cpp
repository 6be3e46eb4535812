#include "qocItemRef.h"

qocItemRef::qocItemRef() : row(-1), partIndex(-1), barIndex(-1), item(nullptr), firstBar(-1), lastBar(-1) {}

qocItemRef::~qocItemRef() {}
