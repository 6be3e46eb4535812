#pragma once
// The palette (symbol) menu model: a bar of category icons, and per
// category a picture whose grid of cells holds its entries. build reads
// every picture from the palette menu folder (kind 6); the contents are
// those of qocMenuContents. Cells are indexed column by column: index =
// column x rows + row. The application object owns the one instance. Log
// tag "qocMenu". Interface thread.
//
// A missing category icon or picture is shown as start-up error 8 or 9 and
// the build answers false: the program entry ends start-up, not the menu.

#include "qoBitmap.h"
#include "qoPtrList.h"
#include "qoPoint.h"
#include "qoStr.h"

// One category, and the bar (the menu's root).
class qocMenuNode {
public:
  qocMenuNode();
  qocMenuNode(const qocMenuNode&) = delete;
  qocMenuNode& operator=(const qocMenuNode&) = delete;

  virtual ~qocMenuNode();
  virtual int pictureWidth();
  virtual int pictureHeight();
  // x / cell width when x >= 0 and that column exists; else -1.
  virtual int columnAt(int x);
  // true adds the id unless present; false removes every occurrence. True.
  virtual bool setDisabled(int entryId, bool disabled);
  virtual bool isDisabled(int entryId);

  unsigned char style;  // 1 "menu-%04d.bmp", 2 "menu-%04d-classic.bmp"
  int id;
  qoStr name;
  qoBitmap icon;
  qoBitmap picture;
  qoSize cellSize;
  qoSize grid;  // width columns, height rows
  qoPtrList<int> disabledEntries;
};

class qocMenuEntry {
public:
  qocMenuEntry(int category, int id, int column, int row);
  virtual ~qocMenuEntry();

  int id;
  int category;
  qoPoint cell;  // x column, y row in the category's picture
};

class qocMenu {
public:
  qocMenu();
  qocMenu(const qocMenu&) = delete;
  qocMenu& operator=(const qocMenu&) = delete;

  // Style 0 creates nothing and answers true. Otherwise loads folder +
  // "\icon-%04d.bmp" and the picture; a failure shows start-up error 8
  // (icon) or 9 (picture), keeps nothing and answers false.
  virtual bool addCategory(qoStr folder, int style, int id, int cellWidth, int cellHeight,
                           int columns, int rows, qoStr name);
  // True.
  virtual bool addEntry(int category, int id, int column, int row);
  // Deletes the entries of category 2100; true.
  virtual bool removeGraphEntries();
  virtual ~qocMenu();
  // Deletes every category and entry; true.
  virtual bool clear();
  // Loads "check.bmp", "face.bmp" and "face-menu.bmp" (errors 72, 77, 82),
  // the categories and entries, then composes the bar picture (739). False
  // after any failure.
  virtual bool build();
  virtual int barWidth();
  virtual int barHeight();
  // The bar face tiled over the target, the bar picture between two grips
  // at (x + 8, y + 2), the open category's cell shaded, a raised frame
  // around the target. True.
  virtual bool drawBar(qoDraw* target, int x, int y, int width, int height);
  // Nothing while no category is open. Otherwise the picture face tiled,
  // the category's picture at (x, y), its disabled entries embossed grey,
  // the hover cell shaded, a double raised frame. True.
  virtual bool drawOpenCategory(qoDraw* target, int x, int y, int width, int height,
                                qocMenuNode* node, int hoverCell);
  // No such category: setDisabled does nothing (true), isDisabled is true.
  virtual bool setDisabled(int category, int entryId, bool disabled);
  virtual bool isDisabled(int category, int entryId);
  virtual qocMenuNode* findCategory(int id);
  virtual qocMenuEntry* findEntry(int id);
  virtual qocMenuEntry* findEntryAt(int category, int column, int row);

  qocMenuNode root;
  qoPtrList<qocMenuNode*> categories;
  qoPtrList<qocMenuEntry*> entries;
  int openCategory;  // index into categories; -1 none
  int hoverCell;     // -1 none
  qoBitmap barFace;
  qoBitmap pictureFace;
  qoBitmap checkPicture;
  int tallestPicture;

protected:
  // The folder build reads from: the palette menu folder of the path
  // service.
  virtual qoStr folder();
};
