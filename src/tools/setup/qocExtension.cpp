/*
 * Starts a registration empty, with a filter that fits every mode.
 */
#include "qocExtension.h"

qocExtension::qocExtension()
    : typeName(""), extension(""), program(""), iconIndex(0), modeFilter(0) {}

qocExtension::~qocExtension() {}
