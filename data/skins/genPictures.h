#pragma once

#include "qoStr.h"

class qoBitmap;

// One generated picture: its file name and the drawing that fills it.
struct genPicture {
  const char* name;
  bool (*draw)(qoBitmap&);
};

// Draws each picture and saves it into folder; answers the number of files
// that could not be drawn or written (each named on stderr).
int writePictures(const qoStr& folder, const genPicture* pictures, int count);
