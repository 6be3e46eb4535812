/*
 * Gives voices a virtual destructor, so deleting through the base runs the derived one.
 */
#include "suVqsVoice.h"

suVqsVoice::~suVqsVoice() {}
