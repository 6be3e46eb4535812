#include "qowScreen.h"

qowScreen::qowScreen() {}

qowScreen::~qowScreen() {}
