/*
 * Keeps an atomic count of the blocks constructed and not yet destroyed.
 */
#include "suSampleBlock.h"

std::atomic<int32_t> suSampleBlock::s_live{0};

suSampleBlock::suSampleBlock() { ++s_live; }

suSampleBlock::~suSampleBlock() { --s_live; }

int32_t suSampleBlock::liveCount() { return s_live.load(); }
