#include "suInstFile.h"

suInstFile::suInstFile() : kind(0) {}

suInstFile::suInstFile(int kind) : kind(kind) {}

suInstFile::~suInstFile() {}

bool suInstFile::setOutputFormat(double, int, int) { return true; }

bool suInstFile::setInputFormat(double, int, int) { return true; }
