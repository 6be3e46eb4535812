#pragma once
// The layout metrics shared by the panels of one style, so every panel gets
// the same gaps, row height and text font.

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
