/*
 * Starts a width and height at zero; the destructor does nothing.
 */
#include "qoDSize.h"

qoDSize::qoDSize() : width(0.0), height(0.0) {}

qoDSize::~qoDSize() {}
