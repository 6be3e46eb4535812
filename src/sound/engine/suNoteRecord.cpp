/*
 * Both constructors store their values unchecked; the default one delegates with key 69.
 */
#include "suNoteRecord.h"

suNoteRecord::suNoteRecord() : suNoteRecord(69, 1.0) {}

suNoteRecord::suNoteRecord(int32_t keyNumber, double velocityValue)
    : key(keyNumber), velocity(velocityValue), level27(1.0), level37(1.0), level48(1.0), level59(1.0) {}
