/*
 * Makes an empty group, ready for readers and editors to fill.
 */
#include "suWsGroup.h"

suWsGroup::suWsGroup() {}
