#pragma once
// The layout metrics of a panel style and the placement of drawn control
// elements in rows with them, so every panel gets the same gaps, row height
// and text font. x, y are the position of the next element; every placed
// element is one row high.

class qoCtrl;
class qoFontMetrics;

class qoPanelLayout {
public:
  qoPanelLayout();
  qoPanelLayout(const qoPanelLayout&) = delete;
  qoPanelLayout& operator=(const qoPanelLayout&) = delete;
  virtual ~qoPanelLayout();

  // Measures the text font ("ＭＳ Ｐゴシック", 10 points) and sets the
  // default metrics; user value 0.
  virtual bool reset();
  // Height of n rows with the margins: n x row pitch + 2 x cell gap - row gap.
  virtual int rowsHeight(int n);
  // One integer the owner keeps here; answers it.
  virtual int setUserValue(int value);
  virtual int userValue();
  virtual int nextRow(int y);
  // The placements answer the x of the next element.
  // (x, y, width, row height); x + width.
  virtual int placeCell(int x, int y, qoCtrl* element, int width);
  // As placeCell, then the cell gap.
  virtual int placeCellGap(int x, int y, qoCtrl* element, int width);
  // The same as placeCell.
  virtual int placeCell2(int x, int y, qoCtrl* element, int width);
  // Right to left: (x - width, y, width, row height); x - width - cell gap.
  virtual int placeCellLeft(int x, int y, qoCtrl* element, int width);
  // A 16-wide icon cell, then element 2 right after it.
  virtual int placeIconCell(int x, int y, qoCtrl* icon, qoCtrl* element, int width);
  // Element 1, then a 24-wide button right after it, then the cell gap.
  virtual int placeCellButton(int x, int y, qoCtrl* element, qoCtrl* button, int width);
  // Element 1 then element 2 side by side, then the cell gap.
  virtual int placePair(int x, int y, int width1, int width2, qoCtrl* element1,
                        qoCtrl* element2);
  // As placePair, each element only when given; answers the next row's y.
  virtual int placePairRow(int x, int y, int width1, int width2, qoCtrl* element1,
                           qoCtrl* element2);

  int cellGap;
  // Further metrics read by the panels.
  int valueA;
  int valueB;
  int valueC;
  int rowHeight;
  int rowGap;
  int valueD;
  int rowPitch;
  int valueE;
  int valueF;
  // Measures and fits the panels' texts; owned.
  qoFontMetrics* metrics;

private:
  int user;
};
