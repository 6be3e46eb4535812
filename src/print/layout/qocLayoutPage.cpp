/*
 * Starts a page empty: lastLine is inclusive, so 0 to -1 holds no line.
 */
#include "qocLayoutPage.h"

qocLayoutPage::qocLayoutPage()
    : pageIndex(0), firstLine(0), lastLine(-1), topSpace(0), bottomSpace(0), contentHeight(0) {}

qocLayoutPage::~qocLayoutPage() {}
