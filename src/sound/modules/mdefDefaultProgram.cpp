/*
 * Builds default-program records, plain sets of five numbers that own nothing; without arguments
 * all five are 0.
 */
#include "mdefDefaultProgram.h"

mdefDefaultProgram::mdefDefaultProgram() : id(0), mode(0), program(0), bankMsb(0), bankLsb(0) {}

mdefDefaultProgram::mdefDefaultProgram(int idValue, int modeValue, int programValue, int msb, int lsb)
    : id(idValue), mode(modeValue), program(programValue), bankMsb(msb), bankLsb(lsb) {}

mdefDefaultProgram::~mdefDefaultProgram() {}
