#include "mdefExFormat.h"

mdefExFormat::mdefExFormat() {}

mdefExFormat::~mdefExFormat() {}
