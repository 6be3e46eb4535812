#pragma once

#include "qoPtrList.h"
#include "qoStr.h"

// A list of qoStr values, held by value in the same list container: every
// slot of the block is a constructed value (a new slot starts null), values
// are stored by assignment and read as copies, a slot beyond the count keeps
// its last value, and clear destroys every value. Sorting exchanges whole
// values. Other value element types use qoPtrList<T> in the same way.
typedef qoPtrArray<qoStr> qoStrArray;
typedef qoPtrList<qoStr> qoStrList;
