#pragma once
// One cell of the mixer slot bar, known by its kind number: 0 labels,
// separator and audio items; 3 to 6 the add items; 7 a module slot; 8 to
// 11 the SND, AUX, MST and INS effect entries; 12 the part item. Every
// item knows its rectangle in the bar and its owner window (the bar),
// measures and draws itself, answers hit tests and the mouse (coordinates
// relative to its own origin; buttons 1 left, 2 right, 4 middle), shows a
// status text while the pointer is over it and posts numbered commands to
// the owner, which carries them out. The rack owns every item. Interface
// thread only.

#include <windows.h>

#include "qoPoint.h"
#include "qoStr.h"

class qoBitmap;
class qoDraw;
class qoWin;
class suRack;

class muiSlotItem {
public:
  // Slot items draw in the bar's font: "ＭＳ Ｐゴシック" size 8.
  static const char* const kFontFace;
  static const int kFontPoints = 8;
  // The bar's arrangement gives every item this height.
  static const int kHeight = 18;
  // The text colour of the section labels.
  static const COLORREF kLabelColour = 0x3C3C3C;
  // The "キャンセル" entry of every item menu; it does nothing.
  static const int kCancelCommand = 663;

  explicit muiSlotItem(int kindNumber = 0);
  muiSlotItem(const muiSlotItem&) = delete;
  muiSlotItem& operator=(const muiSlotItem&) = delete;
  virtual ~muiSlotItem();

  // Kind, owner window, position, width and height of the other. True.
  virtual bool copyFrom(const muiSlotItem& other);
  // The width the item needs, its texts measured in the font selected into
  // the surface. 20 here.
  virtual int measureWidth(qoDraw* surface);
  // A one-pixel outline with cut corners over (x, y, w, h - 1) in the
  // system's button-shadow colour. True.
  virtual bool paint(qoDraw* target, int x, int y, int w, int h);
  // The picture centred in the box, keyed. True; nothing without one.
  virtual bool drawIcon(qoDraw* target, int x, int y, int w, int h, qoBitmap* picture);
  // The picture centred on the point, added at value percent. True.
  virtual bool drawLamp(qoDraw* target, int cx, int cy, qoBitmap* picture, int value);
  // Inside the item's rectangle (bar coordinates).
  virtual bool hitTest(int x, int y) const;
  virtual bool onDoubleClick(int x, int y, int button, int modifiers);
  virtual bool onMouseDown(int x, int y, int button, int modifiers);
  virtual bool onMouseUp(int x, int y, int button, int modifiers);
  // The status text emptied. True.
  virtual bool onMouseMove(int x, int y);
  // False when already captured; else the item becomes the owner's
  // captured item and the owner window takes the mouse. True.
  virtual bool captureMouse();
  // False when not captured; else the owner forgets the item and the
  // mouse is released (only when the owner still holds it). True.
  virtual bool releaseMouse();
  // The owner lost the mouse to another window while the item held it
  // (WM_CAPTURECHANGED): the item forgets its capture without releasing
  // the mouse another window now holds. True.
  virtual bool onCaptureLost();
  // The rack calls these on its audio items and module slots when it
  // becomes active or inactive. True.
  virtual bool activateItem();
  virtual bool deactivate();
  // WM_COMMAND posted to the owner window: the command in the low word,
  // the owner's control identifier in the high word, the parameter as
  // lParam. True; nothing without an owner window.
  virtual bool postCommand(int command, LPARAM parameter);

  int kind;
  qoPoint position;  // top-left corner in the bar
  qoSize size;       // set by the bar's arrangement (height 18)
  qoWin* owner;      // the bar (not owned); none
  bool captured;     // the item holds the mouse capture

protected:
  // The rack whose colours, pictures and pressed item the item shows: the
  // program-wide one here.
  virtual suRack* lookRack() const;
  // Whether the item is its look rack's pressed item.
  bool isPressed() const;
  // The sound-source controller's status text. True.
  static bool showStatus(qoStr text);
  // The framed cell's ground: the background filled, a sunken frame over
  // the box and a raised one inside it. True.
  bool paintCell(qoDraw* target, int x, int y, int w, int h, COLORREF back);
  // The item's name in the cell at nameX, centred vertically (one pixel
  // lower). True.
  bool paintName(qoDraw* target, int nameX, int y, int h, qoStr name, COLORREF colour);
  // The width of a text in the surface's font (0 for none).
  static int textWidth(qoDraw* surface, qoStr text);
  // The width of a picture (0 for none).
  static int pictureWidth(const qoBitmap* picture);
  // The controller's LED and lit-LED pictures ("\slot-led.bmp",
  // "\slot-led-lamp.bmp"); none without a controller.
  static qoBitmap* ledPicture();
  static qoBitmap* ledLampPicture();
};
