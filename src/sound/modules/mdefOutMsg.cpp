/*
 * Sets both numbers to 0 and the four references to null.
 */
#include "mdefOutMsg.h"

mdefOutMsg::mdefOutMsg()
    : kind(0), dataEntryMode(0), exFormat(nullptr), portTable(nullptr), channelTable(nullptr),
      noteTable(nullptr) {}

mdefOutMsg::~mdefOutMsg() {}
