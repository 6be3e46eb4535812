/*
 * Gives the window and preset-item hooks defaults that do nothing and answer true; keyFrequencies
 * is left to the implementer.
 */
#include "suRenderContext.h"

suRenderContext::~suRenderContext() {}

bool suRenderContext::showAmbienceWindow(suVqsInst*, const char*) { return true; }

bool suRenderContext::showParamWindow(suVqsInst*, int, const char*, bool) { return true; }

bool suRenderContext::addHostItems(qoChoiceList&, suInstFile*) { return true; }

bool suRenderContext::assignHostItem(int, suVqsInst*) { return true; }
