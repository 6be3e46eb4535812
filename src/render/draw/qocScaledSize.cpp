/*
 * Stores the step size and the scale factors as given, unchecked.
 */
#include "qocScaledSize.h"

qocScaledSize::qocScaledSize() : x(0), y(0), sx(1.0), sy(1.0) {}

qocScaledSize::qocScaledSize(int x, int y, double sx, double sy) : x(x), y(y), sx(sx), sy(sy) {}

qocScaledSize::~qocScaledSize() {}
