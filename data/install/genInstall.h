#pragma once
// The writers of the install tree's generated pictures, tables and folders.
// Each takes the stage folder (Windows form), creates the folders it writes
// into and answers false after printing what failed.

#include "qoStr.h"

class qoBitmap;

bool writeToolIcons(qoStr stage);
bool writeMainSwitches(qoStr stage);
bool writeMenuIcons(qoStr stage);
bool writeLogo(qoStr stage);
bool writeAboutLogo(qoStr stage);
bool writePullMenu(qoStr stage);
bool writeSettings(qoStr stage);
bool makeFactoryFolders(qoStr stage);

// Creates folder with its parents; prints the failure.
bool makeFolder(qoStr folder);
// Saves the picture; prints the failure.
bool saveBitmap(qoBitmap& picture, qoStr path);
