/*
 * Marks the base binding as kind 1, the channel column, and adds no state or behaviour of its own.
 */
#include "mdefChannelBinding.h"

mdefChannelBinding::mdefChannelBinding() : mdefKind(1) {}

mdefChannelBinding::~mdefChannelBinding() {}
