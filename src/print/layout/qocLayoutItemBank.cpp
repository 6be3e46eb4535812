#include "qocLayoutItemBank.h"

qocLayoutItemBank::qocLayoutItemBank() {}

qocLayoutItemBank::~qocLayoutItemBank() {}
