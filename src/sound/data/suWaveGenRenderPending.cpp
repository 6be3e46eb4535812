// Stand-ins for the generators' rendering side until suWaveGenRender.cpp
// joins the library; CMakeLists leaves this file out of the build as soon
// as that file exists. Each renders nothing and says so.

#include "qoTrace.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suNoiseGen.h"
#include "suPcmGen.h"
#include "suSpectrumGen.h"

// Logs the calling line and answers false, so each body below is one expression. The line is
// passed in because __LINE__ has to expand at the call; expanded here it would give the same
// number for every operation.
static bool suWaveGenNotBuilt(int line) {
  traceLog("E:%s:%d\n", "suWaveGenRenderPending", line);
  return false;
}

bool suWaveGen::drawPreview(qoDraw*, int, int, uint32_t) { return suWaveGenNotBuilt(__LINE__); }
bool suWaveGen::render(double) { return suWaveGenNotBuilt(__LINE__); }
// The call stands on a line of its own, so the trace gives that line, not the signature's.
bool suWaveGen::renderFromWave(const suWaveItem*, const waveSample*, double) {
  return suWaveGenNotBuilt(__LINE__);
}
bool suSpectrumGen::drawPreview(qoDraw*, int, int, uint32_t) {
  return suWaveGenNotBuilt(__LINE__);
}
bool suSpectrumGen::render(double) { return suWaveGenNotBuilt(__LINE__); }
// The helper answers false, so this is 0.0 frames; the conditional turns its bool into the double
// the signature needs.
double suSpectrumGen::renderFrameCount() const { return suWaveGenNotBuilt(__LINE__) ? 1.0 : 0.0; }
bool suDiscGen::render(double) { return suWaveGenNotBuilt(__LINE__); }
// The disc builders fail one by one with their own line, so a trace tells which was called.
bool suDiscGen::buildMembranePartials() { return suWaveGenNotBuilt(__LINE__); }
bool suDiscGen::buildTablePartials() { return suWaveGenNotBuilt(__LINE__); }
bool suDiscGen::buildPrimePartials() { return suWaveGenNotBuilt(__LINE__); }
bool suDiscGen::buildPowerPartials() { return suWaveGenNotBuilt(__LINE__); }
bool suNoiseGen::render(double) { return suWaveGenNotBuilt(__LINE__); }
bool suPcmGen::render(double) { return suWaveGenNotBuilt(__LINE__); }
bool suBasicWaveGen::drawPreview(qoDraw*, int, int, uint32_t) {
  return suWaveGenNotBuilt(__LINE__);
}
bool suBasicWaveGen::render(double) { return suWaveGenNotBuilt(__LINE__); }
double suBasicWaveGen::renderFrameCount() const {
  return suWaveGenNotBuilt(__LINE__) ? 1.0 : 0.0;
}
// The table value is 0.0 at every position, and each call logs an entry.
double suBasicWaveGen::tableValue(double) const { return suWaveGenNotBuilt(__LINE__) ? 1.0 : 0.0; }
bool suBasicWaveGen::buildTable() { return suWaveGenNotBuilt(__LINE__); }
