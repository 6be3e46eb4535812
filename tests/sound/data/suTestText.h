#pragma once
// A text of the sound data as a std::string, for comparisons in tests that
// share one unity batch.

#include <string>

#include "qoStr.h"

inline std::string str(const qoStr& s) { return s.text() ? s.text() : ""; }
