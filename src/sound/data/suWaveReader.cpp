#include "suWaveReader.h"

suWaveReader::suWaveReader() {}

suWaveReader::~suWaveReader() {}
