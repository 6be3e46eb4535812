/*
 * Starts a pane 200 high, open, hidden and without a draggable bar.
 */
#include "qocSplitFrame.h"

qocSplitFrame::qocSplitFrame()
    : id(0), gap(4), size(200), iconHeight(20), iconized(false), sizable(false), shown(false) {}

qocSplitFrame::~qocSplitFrame() {}
