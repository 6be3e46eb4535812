/*
 * Supplies the empty constructor and destructor that the group-list codecs share.
 */
#include "suWsGroupCodec.h"

suWsGroupCodec::suWsGroupCodec() {}

suWsGroupCodec::~suWsGroupCodec() {}
