/*
 * Creates and destroys a template whose two texts manage themselves.
 */
#include "mdefExFmt.h"

mdefExFmt::mdefExFmt() {}

mdefExFmt::~mdefExFmt() {}
