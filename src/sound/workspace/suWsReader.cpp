#include "suWsReader.h"
// To be built.
