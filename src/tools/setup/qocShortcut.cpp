/*
 * Starts a shortcut empty, with mode filter 0, which admits every install mode.
 */
#include "qocShortcut.h"

qocShortcut::qocShortcut() : title(""), target(""), number(0), linkPath(""), modeFilter(0) {}

qocShortcut::~qocShortcut() {}
