/*
 * Starts a record without data; destroying it does not free data.
 */
#include "qoTextBitmap.h"

qoTextBitmap::qoTextBitmap() : data(nullptr), value1(0), value2(4) {}

qoTextBitmap::~qoTextBitmap() {}
