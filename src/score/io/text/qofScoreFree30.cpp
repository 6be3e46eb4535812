#include "qofScoreFree30.h"

qofScoreFree30::qofScoreFree30() {}

qofScoreFree30::~qofScoreFree30() {}
