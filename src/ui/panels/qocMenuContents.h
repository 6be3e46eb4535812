#pragma once
// The fixed contents of the palette menu: its categories in bar order and
// its entries, category by category. Plain tables with no dependencies, so
// the build-time generator that draws the category pictures compiles the
// same tables the menu is built from.

struct qocMenuCategoryDesc {
  int id;
  const char* name;
  int style;  // 0 not created, 1 "menu-%04d.bmp", 2 "menu-%04d-classic.bmp"
  int cellWidth;
  int cellHeight;
  int columns;
  int rows;
};

struct qocMenuEntryDesc {
  int category;
  int id;
  int column;
  int row;
};

// Both answer the first element and set *count.
const qocMenuCategoryDesc* qocMenuCategories(int* count);
const qocMenuEntryDesc* qocMenuEntries(int* count);
