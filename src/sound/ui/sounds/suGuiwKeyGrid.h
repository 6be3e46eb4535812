#pragma once

#include <windows.h>

#include <cstdint>

#include "qoCtrl.h"
#include "qoStr.h"

class qoDraw;

// The 128 MIDI keys of an instrument as a grid of cells, one octave (C..B)
// per row, key 0 top left. Each cell shows whether a sound lives on the key
// (enabled or not) or whether the key is played by another key's sound, and
// the number (key) of the sound that plays it. A press makes a key current;
// the owner reads `selectedKey` after it. The grid knows no instrument: its
// owner fills the cells. Colours come from the owner colour set (background,
// label text, highlight, highlight text, selection frame). Interface thread
// only.
class suGuiwKeyGrid : public qoCtrl {
public:
  static constexpr int kKeys = 128;
  // Cell states.
  static constexpr int kEmpty = 0;
  static constexpr int kSound = 1;       // a sound lives here, enabled
  static constexpr int kMutedSound = 2;  // a sound lives here, disabled
  static constexpr int kMapped = 3;      // played by another key's sound
  // What a played-by-the-selected-sound cell gets added, and the frame of
  // the sounding key (both 0x00BBGGRR).
  static constexpr COLORREF kPlayedTint = 0x3C3228;
  static constexpr COLORREF kSoundingFrame = 0x0050FF;
  static constexpr COLORREF kMutedFill = 0x464646;
  static constexpr COLORREF kUpperShine = 0x1E1E1E;

  // Range 0..127, 12 x 11 cells, margins 20, cells cleared, nothing
  // selected or sounding, cell size 0 until placed.
  suGuiwKeyGrid();
  ~suGuiwKeyGrid() override;

  // 0 not handled (outside the cells, or the grid has no cell size yet),
  // 1 a double click, 8 a single click. A press on one of the four places
  // after key 127 selects nothing but is still answered 1 or 8.
  int onMouseDown(qoCtrlEvent* event) override;
  // Places the grid; cell width = (width - 20) / 12, height =
  // (height - 20) / 11 (0 when the grid is smaller than its margins).
  bool setRect(const qoRect& r) override;
  // The cells, then octave numbers and column headings. (The drawing
  // operation of the base that draws at a position.)
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // Top-left pixel of the key's cell in window coordinates; false (0, 0)
  // outside 0..127.
  virtual bool cellOrigin(int key, int& x, int& y);
  // The painters of one cell's drawn rectangle (x, y, w, h).
  virtual bool drawMappedCell(qoDraw* draw, int key, int x, int y, int w, int h);
  virtual bool drawSoundCell(qoDraw* draw, int key, int x, int y, int w, int h);
  virtual bool drawMutedCell(qoDraw* draw, int key, int x, int y, int w, int h);
  virtual bool drawFlagMark(qoDraw* draw, int x, int y, int w, int h);
  // The active key range, stored unchecked; true. (The base's value range
  // is not used by the grid.)
  bool setRange(int low, int high) override;
  // Clears the selection, then stores the key; true only for 0..127.
  virtual bool select(int key);
  virtual bool clearSelection();
  // Clears the mark, then stores the key; true only for 0..127.
  virtual bool setSoundingKey(int key);
  virtual bool clearSoundingKey();
  // State, number and flag of every cell 0.
  virtual bool clearCells();
  // The following answer false (or 0, empty) outside 0..127.
  virtual bool setCell(int key, int number, int state);
  virtual bool setCellState(int key, int state);
  virtual int cellState(int key);
  virtual bool setCellFlag(int key, bool flag);
  virtual bool cellFlag(int key);
  virtual bool setCellNumber(int key, int number);
  // The cell's number as "%03d".
  virtual qoStr cellText(int key);

  int selectedKey() const { return m_selected; }
  int soundingKey() const { return m_sounding; }
  int rangeLow() const { return m_rangeLow; }
  int rangeHigh() const { return m_rangeHigh; }
  int cellWidth() const { return m_cellWidth; }
  int cellHeight() const { return m_cellHeight; }

  static constexpr int kColumns = 12;
  static constexpr int kRows = 11;
  static constexpr int kLeftMargin = 20;
  static constexpr int kTopMargin = 20;

private:
  int32_t m_rangeLow;
  int32_t m_rangeHigh;
  uint8_t m_state[kKeys];
  uint8_t m_number[kKeys];
  uint8_t m_flag[kKeys];
  // Whether the owner gave the cell a number: a cleared cell's 0 names no
  // sound, and must not read as played by key 0's.
  uint8_t m_numbered[kKeys];
  int32_t m_cellWidth;
  int32_t m_cellHeight;
  int32_t m_selected;
  int32_t m_sounding;
};
