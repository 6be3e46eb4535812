/*
 * Starts a channel's state with the given index, all else zero.
 */
#include "midiChannelState.h"

midiChannelState::midiChannelState(int channelIndex) : channel(channelIndex), mode(0), extendFx(0) {}

midiChannelState::~midiChannelState() {}
