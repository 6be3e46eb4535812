/*
 * A new key starts with note 128, just past MIDI's 0..127.
 */
#include "qofDrumChannelKey.h"

qofDrumChannelKey::qofDrumChannelKey() : portKind(0), port(0), channel(0), key(0), note(128) {}

qofDrumChannelKey::~qofDrumChannelKey() {}
