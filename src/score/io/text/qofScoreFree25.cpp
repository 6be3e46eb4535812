#include "qofScoreFree25.h"

qofScoreFree25::qofScoreFree25() {}

qofScoreFree25::~qofScoreFree25() {}
