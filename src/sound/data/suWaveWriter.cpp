#include "suWaveWriter.h"

suWaveWriter::suWaveWriter() {}

suWaveWriter::~suWaveWriter() {}
