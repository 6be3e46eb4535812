#include "qocPart.h"

qocPart::qocPart() : partIndex(0), kind(2), staffTopA(0) {}

qocPart::~qocPart() {}
