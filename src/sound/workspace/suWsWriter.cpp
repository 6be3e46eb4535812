#include "suWsWriter.h"
// To be built.
