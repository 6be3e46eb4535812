/*
 * Starts a column with no id, no width and centred cells.
 */
#include "qowListColumn.h"

qowListColumn::qowListColumn() : id(-1), title(""), left(0), width(0), align(4) {}

qowListColumn::~qowListColumn() {}
